/*
 * Sends a slider to its minimum or maximum while its object is selected and the right stick is
 * pushed sideways. The select, deselect and disable callbacks all go through SetSelected, which
 * also fetches the input handler; OnFrame then polls the stick.
 */
#include "ui/widgets/SliderRightStickInput.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Vec2.h"
#include "engine/reflect/Reflect.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/ui/UiSlider.h"
#include "flow/GameManager.h"
#include "input/InputHandler.h"

REFLECT_TYPE(SliderRightStickInput, engine::Component) {
  REFLECT_FIELD(slider);
  REFLECT_FIELD(threshold);
  REFLECT_METHOD(SetSelected);
}

void SliderRightStickInput::OnStart() {
  // If no select event has set the flag yet, the event system is asked whether this object is
  // already the selected one.
  if (isSelected) return;
  const engine::UiEventSystem* events = engine::UiEventSystem::Current();
  if (events != nullptr && events->Selected() == &Object()) SetSelected(true);
}

void SliderRightStickInput::SetSelected(bool value) {
  isSelected = value;
  if (!value) return;
  InputHandler* input = InputHandler::Instance;
  if (input == nullptr) {
    if (GameManager* manager = GameManager::instance()) input = manager->inputHandler.Get();
  }
  ih = engine::Ref<InputHandler>(input);
  // Nothing sets this back to false, so OnFrame still has to check the Ref itself.
  if (input != nullptr) hasInputHandler = true;
}

void SliderRightStickInput::OnSelect(engine::UiEventData&) { SetSelected(true); }

void SliderRightStickInput::OnDeselect(engine::UiEventData&) { SetSelected(false); }

void SliderRightStickInput::OnDisable() { SetSelected(false); }

void SliderRightStickInput::OnFrame() {
  // Only the selected slider follows the stick: the page's other sliders keep their values.
  if (!hasInputHandler || !isSelected) return;
  const InputHandler* input = ih.Get();
  if (input == nullptr) return;
  if (!slider) slider = engine::Ref<engine::UiSlider>(Object().Get<engine::UiSlider>());
  engine::UiSlider* target = slider.Get();
  if (target == nullptr) return;
  bool isRightStick = false;
  const engine::Vec2 stick = input->GetSticksInput(isRightStick);
  if (!isRightStick || std::fabs(stick.x) < threshold) return;
  // With a threshold of 0.7, a stick x of -0.8 jumps to minValue, 0.7 jumps to maxValue, and 0.5
  // changes nothing.
  target->SetValue(stick.x < 0.0f ? target->minValue : target->maxValue);
}
