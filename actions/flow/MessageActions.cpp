/*
 * Lets a state machine reach other objects and report on itself: actions here send events or named
 * messages, call a component's method by reflection, read who sent the event that led into the
 * state, and write log lines. Most of the work is done on entry. The method call is the longest
 * path: DoMethodCall finds the component and fills a cache, Invoke builds the argument and makes
 * the call, and Store puts the result into a bound variable. The sender actions read the record
 * that the machine keeps of the event it was entered by.
 */
#include "actions/flow/MessageActions.h"

#include <exception>
#include <optional>
#include <stdexcept>
#include <typeinfo>

#include "combat/Walker.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/fsm/Machine.h"
#include "engine/fsm/ParamKinds.h"
#include "engine/fsm/State.h"
#include "engine/fsm/Variable.h"
#include "engine/reflect/Instance.h"
#include "engine/reflect/Messages.h"
#include "engine/reflect/MethodCalls.h"
#include "engine/reflect/Reflect.h"
#include "engine/reflect/TypeInfo.h"
#include "foundation/FSMUtility.h"

REFLECT_ACTION(SendEventToGameObjectOptimized, engine::Action) {
  REFLECT_FIELD(target);
  REFLECT_FIELD(sendEvent);
  REFLECT_FIELD(everyFrame);
}

REFLECT_ACTION(SendEnemyMessage, engine::Action) {
  REFLECT_FIELD(Target);
  REFLECT_FIELD(EventString);
}

REFLECT_ACTION(SendMessageV2, engine::Action) {
  REFLECT_FIELD(gameObject);
  REFLECT_FIELD(delivery);
  REFLECT_FIELD(options);
  REFLECT_FIELD(functionCall);
  REFLECT_FIELD(everyFrame);
}

REFLECT_ACTION(SendMessageByTag, engine::Action) {
  REFLECT_FIELD(tag);
  REFLECT_FIELD(message);
}

REFLECT_ACTION(CallMethodProper, engine::Action) {
  REFLECT_FIELD(gameObject);
  REFLECT_FIELD(behaviour);
  REFLECT_FIELD(methodName);
  REFLECT_FIELD(parameters);
  REFLECT_FIELD(storeResult);
}

REFLECT_ACTION(GetEventSender, engine::Action) { REFLECT_FIELD(sentByGameObject); }

REFLECT_ACTION(DebugLogDeprecatedEvent, engine::LogAction) { REFLECT_FIELD(noteText); }

REFLECT_ENUM(DebugLogConsole::LogLevel, "DebugLogConsole.LogLevel") {
  REFLECT_ENUM_VALUE(Info);
  REFLECT_ENUM_VALUE(Warning);
  REFLECT_ENUM_VALUE(Error);
}

REFLECT_ACTION(DebugLogConsole, engine::Action) {
  REFLECT_FIELD(logLevel);
  REFLECT_FIELD(text);
}

namespace {

// The bool exists only so that the registration runs during static initialisation. The callback
// goes through AnyVarList, not straight from void* to ParamBase*, so that the compiler can adjust
// the pointer to the base part.
const bool anyVarListRegistered = engine::ParamKinds::Register(
    typeid(AnyVarList), [](void* p) -> engine::ParamBase* { return static_cast<AnyVarList*>(p); });

}  // namespace

// ---- SendEventToGameObjectOptimized ----

void SendEventToGameObjectOptimized::Reset() {
  target = engine::OwnerObject();
  sendEvent = engine::StringParam();
  everyFrame = false;
}

void SendEventToGameObjectOptimized::OnEnter() {
  Send();
  if (!everyFrame) Finish();
}

void SendEventToGameObjectOptimized::OnFrame() { Send(); }

void SendEventToGameObjectOptimized::Send() {
  engine::SceneObject* object = FSMUtility::GetSafe(target, *this);
  // No object means no event this time; with everyFrame set, the target is looked up again on the
  // next frame.
  if (object == nullptr) return;
  FSMUtility::SendEventToGameObject(object, sendEvent.Value(), false);
}

// ---- SendEnemyMessage ----

void SendEnemyMessage::Reset() {
  Target = engine::ObjectParam();
  EventString = engine::StringParam();
}

void SendEnemyMessage::OnEnter() {
  engine::SceneObject* target = Target.Get();
  // A missing target or a text of none falls through to Finish, so the machine is not held up.
  if (target != nullptr && !EventString.IsNone()) {
    const std::string text = EventString.Value();
    // The walker's two messages, compared exactly.
    const int direction = text == "GO LEFT" ? -1 : text == "GO RIGHT" ? 1 : 0;
    // Any other text leaves 0 and skips the walker lookup: "GO LEFT" gives -1, while "go left"
    // gives 0.
    if (direction != 0) {
      if (Walker* walker = target->Get<Walker>()) walker->RecieveGoMessage(direction);
    }
  }
  Finish();
}

// ---- SendMessageV2 ----

void SendMessageV2::Reset() {
  gameObject = engine::OwnerObject();
  delivery = 0;
  // Only 0 demands a receiver, so a reset action does not insist on one.
  options = 1;
  functionCall = engine::CallRecord();
  everyFrame = false;
}

void SendMessageV2::OnFrame() {
  // The object is resolved for each send, so with everyFrame set a target that appears later still
  // gets the message.
  if (engine::SceneObject* object = gameObject.Resolve(*this)) {
    const engine::Variant arg = functionCall.Argument();
    // A null pointer stands for a call without an argument, used both when the record has none and
    // when its value is none. The pointer refers to the local arg, which outlives the sends below.
    const engine::Variant* argument = functionCall.HasArgument() && !arg.IsNone() ? &arg : nullptr;
    const bool requireReceiver = options == 0;
    switch (delivery) {
      case 1: engine::MessageUpwards(*object, functionCall.method, argument, requireReceiver); break;
      case 2: engine::MessageDownwards(*object, functionCall.method, argument, requireReceiver); break;
      // Values other than 1 and 2 address the object alone.
      default: engine::Message(*object, functionCall.method, argument, requireReceiver); break;
    }
  }
  if (!everyFrame) Finish();
}

// ---- SendMessageByTag ----

void SendMessageByTag::Reset() {
  tag = engine::StringParam();
  message = engine::StringParam();
}

void SendMessageByTag::OnEnter() {
  // The text is copied before the first send, so a receiver that changes the message variable does
  // not alter what later objects get.
  const std::string name = message.Value();
  // Receivers may destroy or retag objects: take the list first, then skip the gone ones.
  std::vector<engine::Ref<engine::SceneObject>> found;
  for (engine::SceneObject* object : engine::World::FindAllWithTag(tag.Value())) {
    found.emplace_back(object);
  }
  for (const engine::Ref<engine::SceneObject>& object : found) {
    // The tag is not tested again, so an object retagged by an earlier receiver still gets the
    // message. The argument is null and a receiver is demanded.
    if (engine::SceneObject* live = object.Get()) engine::Message(*live, name, nullptr, true);
  }
}

// ---- AnyVarList ----

AnyVarList::AnyVarList(std::vector<engine::AnyVar> list) : items(std::move(list)) { present_ = true; }

engine::Variant AnyVarList::ReadVariant() const {
  // Entries are read in order into values of their own, so the result is a snapshot: later changes
  // to the bound variables do not change which values were collected.
  std::vector<engine::Variant> out;
  out.reserve(items.size());
  for (const engine::AnyVar& item : items) out.push_back(item.Get());
  return engine::Variant::List(std::move(out));
}

// ---- CallMethodProper ----

void CallMethodProper::Reset() {
  gameObject = engine::OwnerObject();
  behaviour = engine::StringParam();
  methodName = engine::StringParam();
  parameters = AnyVarList();
  storeResult = engine::AnyVar();
}

void CallMethodProper::OnEnter() {
  DoMethodCall();
  Finish();
}

void CallMethodProper::DoMethodCall() {
  // Without a behaviour name there is nothing to look up; this and the other early returns leave
  // storeResult as it was.
  if (behaviour.IsNone() || behaviour.Value().empty()) return;
  engine::SceneObject* object = gameObject.Resolve(*this);
  if (object == nullptr) return;
  const std::string typeName = behaviour.Value();
  engine::Component* component = object->Get(typeName);
  if (component == nullptr) {
    // The lookup is by type name at run time, so a wrong name shows up only as this warning.
    Log(engine::LogLevel::Warning, "CallMethodProper: " + object->name + " missing behaviour: " + typeName);
    return;
  }
  // A cached component that was destroyed since cannot be called: look up afresh.
  if (!cachedMethod_.empty() && !cachedComponent_) cachedMethod_.clear();
  // An empty cachedMethod_ marks the cache as unfilled. The name is looked up on the first call
  // and again after the cached component has gone; in between, the stored component, names and
  // argument flag are reused.
  if (cachedMethod_.empty()) {
    const std::string name = methodName.Value();
    const engine::Instance self = engine::Instance::OfObject(*component);
    const std::vector<const engine::Method*> overloads =
        self ? self.Type()->FindMethods(name) : std::vector<const engine::Method*>();
    // An instance without type information ends up here too, since its overload list is left
    // empty. Nothing is cached, so the next entry tries again.
    if (overloads.empty()) {
      Log(engine::LogLevel::Error, "Method Name is invalid: " + name + "\n");
      return;
    }
    cachedComponent_ = engine::Ref<engine::Component>(component);
    cachedType_ = typeName;
    cachedMethod_ = name;
    methodTakesArgument_ = false;
    // One overload with parameters is enough: a method with a plain form and a form taking one
    // value gives true, and the choice between them is left to the call.
    for (const engine::Method* m : overloads) methodTakesArgument_ = methodTakesArgument_ || m->ParamCount() > 0;
  }
  // A failed call returns an empty value, which Store treats like a method without a result: the
  // bound variable is cleared.
  Store(Invoke());
}

engine::Variant CallMethodProper::Invoke() {
  // Relies on DoMethodCall having just checked or refilled cachedComponent_, as the reference is
  // used without a test.
  engine::Component& component = *cachedComponent_;
  // Stays unset when no overload takes parameters or when the list is empty, and the call is then
  // made without an argument.
  std::optional<engine::Variant> argument;
  if (methodTakesArgument_) {
    // Each entry is read at the moment of the call (bound entries read their variables).
    if (parameters.Length() == 1) {
      // A single entry is passed bare, several as one list: one entry 5 passes 5, while 5 and 7
      // pass one value holding both.
      argument = parameters.items[0].Get();
    } else if (parameters.Length() > 1) {
      argument = parameters.ReadVariant();
    }
  }
  try {
    std::optional<engine::Variant> result =
        engine::CallMethod(component, cachedMethod_, argument ? &*argument : nullptr);
    // An unset result means that no form of the method accepted the argument, which differs from a
    // method that ran and returned nothing. The throw is caught just below, so a mismatch is
    // logged in the same way as an exception from the method.
    if (!result) {
      const std::string given = argument ? std::string(argument->TypeName()) : std::string("no argument");
      throw std::invalid_argument(cachedType_ + "." + cachedMethod_ + " does not take " + given);
    }
    return *result;
  } catch (const std::exception& e) {
    Log(engine::LogLevel::Error, "CallMethodProper error on " + Machine().Object().name + " -> " + e.what());
  } catch (...) {
    Log(engine::LogLevel::Error, "CallMethodProper error on " + Machine().Object().name + " -> unknown error");
  }
  // Reached only after a logged failure; exceptions do not leave the action, so OnEnter still gets
  // to Finish.
  return engine::Variant();
}

void CallMethodProper::Store(const engine::Variant& result) {
  // Without a bound variable the result is dropped, but the call has already been made for its
  // effects.
  if (!storeResult.IsBound()) return;
  if (result.IsNone()) {
    // An empty result clears the variable to its kind's neutral value.
    const engine::Variable neutral("result", storeResult.Type());
    (void)storeResult.Set(neutral.Get());
    return;
  }
  // Set reports whether the value fits the variable's type; a misfit is only warned about.
  if (!storeResult.Set(result)) {
    Log(engine::LogLevel::Warning, "CallMethodProper: a result of type " + std::string(result.TypeName()) +
                                       " does not fit the " + std::string(storeResult.TypeName()) + " variable \"" +
                                       storeResult.name + "\"");
  }
}

// ---- GetEventSender ----

void GetEventSender::Reset() { sentByGameObject = engine::ObjectParam(); }

void GetEventSender::OnEnter() {
  const engine::EventSender& sender = Machine().EnteredBySender();
  engine::Machine* from = sender.machine.Get();
  // Stores an empty reference when the sender has no live machine, so an object from an earlier
  // entry does not linger.
  sentByGameObject.SetValue(engine::Ref<engine::SceneObject>(from != nullptr ? &from->Object() : nullptr));
  Finish();
}

// ---- DebugLogDeprecatedEvent ----

void DebugLogDeprecatedEvent::Reset() {
  logLevel = 0;
  sendToLog = true;
  noteText = engine::StringParam(std::string());
}

void DebugLogDeprecatedEvent::OnEnter() {
  const engine::EventSender& sent = Machine().EnteredBySender();
  std::string sender;
  // Native senders are told apart first, since they too may have no machine and would otherwise be
  // reported as unknown.
  if (sent.IsNative()) {
    sender = "<native-code>";
  } else {
    // The sending machine may be gone by now; its parts are then unknown.
    engine::Machine* from = sent.machine.Get();
    const std::string objectName = from != nullptr ? from->Object().name : std::string("<unknown-game-object>");
    const std::string machineName = from != nullptr ? from->Name() : std::string();
    const std::string stateName = sent.state.empty() ? std::string("<unknown-state>") : sent.state;
    const std::string actionName = sent.actionType.empty() ? std::string("<unknown-action>") : sent.actionType;
    // With the machine gone but its state and action recorded as Idle and Send, this gives
    // "<unknown-game-object>..Idle.Send"; the empty machine name leaves two dots.
    sender = objectName + "." + machineName + "." + stateName + "." + actionName;
  }
  const std::string receiver =
      Machine().Object().name + "." + Machine().Name() + "." + std::string(Machine().ActiveStateName());
  std::string line = "Entry to " + receiver + " (sent by " + sender + ") is deprecated";
  const std::string note = noteText.Value();
  // The note is added after a colon only when there is one, so the line does not end in a bare
  // colon.
  if (!note.empty()) line += ": " + note;
  Log(engine::LogLevel::Error, line);
  Finish();
}

// ---- DebugLogConsole ----

void DebugLogConsole::Reset() {
  logLevel = LogLevel::Info;
  text = engine::StringParam(std::string());
}

void DebugLogConsole::OnEnter() {
  const std::string line = text.Value();
  // Empty text writes no line at all, whatever the level.
  if (!line.empty()) {
    switch (logLevel) {
      case LogLevel::Info: Log(engine::LogLevel::Info, line); break;
      case LogLevel::Warning: Log(engine::LogLevel::Warning, line); break;
      case LogLevel::Error: Log(engine::LogLevel::Error, line); break;
      // A stored number outside the three levels logs nothing.
      default: break;
    }
  }
  Finish();
}
