// Scene data of sliders: the registered fields as usual, and "changed", the persistent
// listeners the slider raises when its value moves:
//
//   "changed": [{"target": {"ref": "Path/To/Object"}, "component": "Type", "method": "Name"}]
//
// A listener without "argument" receives the slider's new value; one with an argument gets
// that literal instead, as a button's listener does.

#include <string>

#include <nlohmann/json.hpp>

#include "engine/scene/ComponentReaders.h"
#include "engine/scene/FieldWriter.h"
#include "engine/ui/UiListenerReader.h"
#include "engine/ui/UiSlider.h"

namespace engine {

namespace {

bool ReadSlider(Component& component, const FieldWriter::FieldList& fields, const FieldWriter::FindPath& findPath,
                std::string& why) {
  auto* slider = dynamic_cast<UiSlider*>(&component);
  if (slider == nullptr) {
    why = "not a slider";
    return false;
  }
  FieldWriter::FieldList rest;
  const nlohmann::ordered_json* changed = nullptr;
  for (const auto& field : fields) {
    if (field.first == "changed") {
      changed = &field.second;
    } else {
      rest.push_back(field);
    }
  }
  // The fields first, so a stored "value" raises no listener while the scene is read.
  std::string failedField;
  if (!FieldWriter().WriteAll(component, rest, findPath, failedField, why)) {
    why = "field \"" + failedField + "\": " + why;
    return false;
  }
  if (changed == nullptr) return true;
  if (!changed->is_array()) {
    why = "\"changed\" must be a list of listeners";
    return false;
  }
  for (const auto& entry : *changed) {
    UiPersistentListener listener;
    if (!ReadUiListener(entry, findPath, "changed", UiListenerMode::EventDefined, listener, why)) return false;
    slider->changed.AddPersistentListener(std::move(listener));
  }
  return true;
}

const bool registered = ComponentReaders::Register("UiSlider", &ReadSlider);

}  // namespace

}  // namespace engine
