/*
 * Keeps persistent listeners as data and turns them into method calls through reflection each time
 * the event is raised. They run in list order, and a missing target, an unknown method or a
 * std::exception in one does not keep the later ones from running. Copying can pass the references
 * they hold through a remap.
 */
#include "engine/ui/UiEventBase.h"

#include <exception>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/reflect/MethodCalls.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

namespace {

// A named component type is returned without checking that it has the method; a mismatch only
// shows when the call fails. Without a type, the first component with a method of that name wins,
// whatever argument it takes.
Component* FindReceiver(SceneObject& target, const UiPersistentListener& listener) {
  if (!listener.componentType.empty()) return target.Get(listener.componentType);
  for (const auto& c : target.Components()) {
    const TypeInfo* type = TypeRegistry::Instance().OfObject(*c);
    if (type != nullptr && type->HasMethod(listener.methodName)) return c.get();
  }
  return nullptr;
}

}  // namespace

void UiEventBase::CopyPersistentFrom(const UiEventBase& source, const RefRemap& remap) {
  // Without this, copying an event onto itself would remap its own listeners.
  if (&source == this) return;
  persistent_ = source.persistent_;
  if (!remap) return;
  for (UiPersistentListener& listener : persistent_) {
    if (SceneObject* target = listener.target.Get()) {
      listener.target = Ref<SceneObject>(dynamic_cast<SceneObject*>(remap(target)));
    }
    // The argument can refer to an object or component too, and needs the same remap as the
    // target, or the copied listener would still pass the source's reference.
    if (auto object = listener.argument.AsObjectRef(); object && object->Get() != nullptr) {
      listener.argument = Variant(Ref<SceneObject>(dynamic_cast<SceneObject*>(remap(object->Get()))));
    } else if (auto component = listener.argument.AsComponentRef(); component && component->Get() != nullptr) {
      listener.argument = Variant(Ref<Component>(dynamic_cast<Component*>(remap(component->Get()))));
    }
  }
}

std::string UiEventBase::PersistentMethodName(int index) const {
  if (index < 0 || index >= int(persistent_.size())) return {};
  return persistent_[size_t(index)].methodName;
}

void UiEventBase::InvokePersistent(const Variant* eventArgument) const {
  // Copy: a listener may change the list it was raised from.
  const std::vector<UiPersistentListener> listeners = persistent_;
  for (const UiPersistentListener& l : listeners) {
    if (!l.enabled || l.methodName.empty()) continue;
    SceneObject* target = l.target.Get();
    if (target == nullptr) continue;
    Component* receiver = FindReceiver(*target, l);
    const Variant* arg = nullptr;
    if (l.mode == UiListenerMode::EventDefined) {
      // Stays null when the event carries no value, as with UiEvent, and the method is then called
      // without an argument.
      arg = eventArgument;
    } else if (l.mode != UiListenerMode::Void) {
      arg = &l.argument;
    }
    // Stays empty both when no receiver was found and when CallMethod made no call, so one warning
    // covers both. A listener that threw is already logged and skips the warning.
    std::optional<Variant> result;
    if (receiver != nullptr) {
      try {
        result = CallMethod(*receiver, l.methodName, arg);
      } catch (const std::exception& e) {
        Log::Exception(Format("UiEvent listener \"{0}\" threw: {1}", l.methodName, e.what()), receiver);
        continue;
      }
    }
    if (!result) {
      Log::Warning(Format("UiEvent: no method \"{0}\" taking {1} on {2} of \"{3}\"", l.methodName,
                          arg != nullptr ? arg->TypeName() : std::string_view("no argument"),
                          l.componentType.empty() ? std::string_view("any component") : std::string_view(l.componentType),
                          target->name),
                   target);
    }
  }
}

}  // namespace engine
