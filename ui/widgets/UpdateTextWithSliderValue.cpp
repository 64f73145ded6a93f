/*
 * Writes a slider's current value as plain text, once at start and again on each call of
 * UpdateValue.
 */
#include "ui/widgets/UpdateTextWithSliderValue.h"

#include "engine/core/Format.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/Reflect.h"
#include "engine/ui/UiSlider.h"
#include "engine/ui/UiText.h"

REFLECT_TYPE(UpdateTextWithSliderValue, engine::Component) {
  REFLECT_FIELD(slider);
  REFLECT_FIELD(textUI);
  REFLECT_METHOD(UpdateValue);
}

void UpdateTextWithSliderValue::OnStart() {
  // Replaces any text assigned beforehand, and must precede UpdateValue, which does nothing while
  // either reference is empty.
  textUI = engine::Ref<engine::UiText>(Object().Get<engine::UiText>());
  UpdateValue();
}

void UpdateTextWithSliderValue::UpdateValue() {
  engine::UiText* text = textUI.Get();
  const engine::UiSlider* source = slider.Get();
  if (text == nullptr || source == nullptr) return;
  text->text = engine::Format("{0}", source->Value());
}
