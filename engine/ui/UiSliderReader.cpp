// Scene data of sliders: the uiSliderReaderRegistered fields as usual, and "changed", the persistent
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
#include "engine/scene/TreeCopy.h"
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
  return ReadFieldsAndListeners(
      component, fields, findPath, "changed", UiListenerMode::EventDefined,
      [slider](UiPersistentListener&& listener) { slider->changed.AddPersistentListener(std::move(listener)); }, why);
}

void CopySliderListeners(const Component& source, Component& target, const RefRemap& remap) {
  static_cast<UiSlider&>(target).changed.CopyPersistentFrom(static_cast<const UiSlider&>(source).changed, remap);
}

const bool uiSliderReaderRegistered = ComponentReaders::Register("UiSlider", &ReadSlider) &&
                        TreeCopy::RegisterExtraCopy("UiSlider", &CopySliderListeners);

}  // namespace

}  // namespace engine
