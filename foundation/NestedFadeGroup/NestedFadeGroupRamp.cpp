/*
 * Drives the own alpha of a fade component from a ramp and loads that ramp, events included, from
 * scene data. The ramp hooks find the group, remember its alpha and write the scaled target, while
 * a reader registered by type name fills the fields and attaches the listeners. The first reset
 * has to come before the first value update, or an already ramped alpha would be remembered as the
 * start.
 */
#include "foundation/NestedFadeGroup/NestedFadeGroupRamp.h"

#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/SceneObject.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/ComponentReaders.h"
#include "engine/ui/UiListenerReader.h"
#include "foundation/NestedFadeGroup/NestedFadeGroupBase.h"

namespace Tolvane {

void NestedFadeGroupRamp::OnCreate() {
  if (!group) group = Object().Get<NestedFadeGroupBase>();
}

void NestedFadeGroupRamp::UpdateValues(float multiplier) {
  // With alpha 0.8 and a multiplier of 0.5 the group gets 0.4; without a group nothing is written.
  if (NestedFadeGroupBase* g = group.Get()) g->SetAlphaSelf(alpha * multiplier);
}

void NestedFadeGroupRamp::ResetValues() {
  NestedFadeGroupBase* g = group.Get();
  if (g == nullptr) return;
  // The optional tells a remembered alpha of 0 from nothing remembered yet.
  if (startAlpha) {
    g->SetAlphaSelf(*startAlpha);
  } else {
    startAlpha = g->AlphaSelf();
  }
}

}  // namespace Tolvane

REFLECT_TYPE(Tolvane::NestedFadeGroupRamp, Tolvane::SharedUtils::RampBase) {
  REFLECT_FIELD(alpha);
  REFLECT_FIELD(group);
  REFLECT_PROPERTY(Alpha, Alpha, SetAlpha);
}

namespace {

// The ramp's events sit in their own record in scene data:
//   "Events": {"OnRampStart": [listeners], "OnRampEnd": [listeners]}
bool ReadRamp(engine::Component& component, const engine::FieldWriter::FieldList& fields,
              const engine::FieldWriter::FindPath& findPath, std::string& why) {
  auto* ramp = dynamic_cast<Tolvane::NestedFadeGroupRamp*>(&component);
  if (ramp == nullptr) {
    why = "not a fade-group ramp";
    return false;
  }
  // "Events" is kept back from the general reader, which gets the other fields; its record is
  // handled below.
  engine::FieldWriter::FieldList rest;
  const nlohmann::ordered_json* events = nullptr;
  for (const auto& field : fields) {
    if (field.first == "Events") {
      events = &field.second;
    } else {
      rest.push_back(field);
    }
  }
  if (!engine::ReadFieldsAndListeners(component, rest, findPath, {}, engine::UiListenerMode::Void, why)) return false;
  if (events == nullptr) return true;
  if (!events->is_object()) {
    why = "\"Events\" must be a record of event lists";
    return false;
  }
  for (const auto& [name, list] : events->items()) {
    engine::UiEvent* event = name == "OnRampStart" ? &ramp->Events.OnRampStart
                             : name == "OnRampEnd" ? &ramp->Events.OnRampEnd
                                                   : nullptr;
    // An unknown event name fails the read, though listeners added before it stay on the ramp.
    if (event == nullptr) {
      why = "\"Events\" has no event \"" + name + "\"";
      return false;
    }
    if (!engine::ReadUiListeners(
            list, findPath, name, engine::UiListenerMode::Void,
            [event](engine::UiPersistentListener&& listener) { event->AddPersistentListener(std::move(listener)); }, why)) {
      return false;
    }
  }
  return true;
}

const bool rampReaderRegistered = engine::ComponentReaders::Register("Tolvane.NestedFadeGroupRamp", &ReadRamp);

}  // namespace
