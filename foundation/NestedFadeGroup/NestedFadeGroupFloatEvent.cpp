/*
 * Registers the float-event binding with reflection and with the scene readers, so that its fields
 * and its onAlphaChanged listeners can be loaded together from scene data.
 */
#include "foundation/NestedFadeGroup/NestedFadeGroupFloatEvent.h"

#include <string>
#include <utility>

#include "engine/reflect/Reflect.h"
#include "engine/scene/ComponentReaders.h"
#include "engine/ui/UiListenerReader.h"

REFLECT_TYPE(Tolvane::NestedFadeGroupFloatEvent, Tolvane::NestedFadeGroupBase) {}

namespace {

bool ReadFloatEvent(engine::Component& component, const engine::FieldWriter::FieldList& fields,
                    const engine::FieldWriter::FindPath& findPath, std::string& why) {
  // The event lives in the derived class, so the cast is needed to reach it; another component
  // type fails with a reason and stays unread.
  auto* binding = dynamic_cast<Tolvane::NestedFadeGroupFloatEvent*>(&component);
  if (binding == nullptr) {
    why = "not a float-event fade binding";
    return false;
  }
  return engine::ReadFieldsAndListeners(
      component, fields, findPath, "onAlphaChanged", engine::UiListenerMode::EventDefined,
      [binding](engine::UiPersistentListener&& listener) {
        binding->onAlphaChanged.AddPersistentListener(std::move(listener));
      },
      why);
}

const bool nestedFadeGroupFloatEventRegistered = engine::ComponentReaders::Register("Tolvane.NestedFadeGroupFloatEvent", &ReadFloatEvent);

}  // namespace
