/*
 * Holds a slider value and changes it through one private setter that limits it, drops unchanged
 * values and raises changed on request. Moves along the slider's axis become steps through
 * SetValue, while the others go to the base class for navigation. Limits apply when a value is
 * set, so editing minValue or maxValue leaves the stored value as it is until the next set.
 */
#include "engine/ui/UiSlider.h"

#include <algorithm>
#include <cmath>

#include "engine/reflect/Reflect.h"

REFLECT_ENUM(engine::UiSliderDirection, "UiSliderDirection") {
  REFLECT_ENUM_VALUE(LeftToRight);
  REFLECT_ENUM_VALUE(RightToLeft);
  REFLECT_ENUM_VALUE(BottomToTop);
  REFLECT_ENUM_VALUE(TopToBottom);
}

REFLECT_TYPE(engine::UiSlider, engine::UiSelectable) {
  REFLECT_FIELD(minValue);
  REFLECT_FIELD(maxValue);
  REFLECT_FIELD(wholeNumbers);
  REFLECT_FIELD(direction);
  REFLECT_PROPERTY(value, Value, SetValue);
  REFLECT_METHOD(SetValue);
  REFLECT_METHOD(SetValueQuiet);
}

namespace engine {

float UiSlider::Clamp(float value) const {
  // std::clamp requires lo <= hi, so swapped bounds are put in order first. A NaN or infinite
  // input falls back to the stored value.
  const float lo = std::min(minValue, maxValue);
  const float hi = std::max(minValue, maxValue);
  float v = std::isfinite(value) ? std::clamp(value, lo, hi) : value_;
  if (wholeNumbers) v = std::round(v);
  return v;
}

void UiSlider::Set(float value, bool notify) {
  const float v = Clamp(value);
  if (v == value_) return;
  value_ = v;
  if (notify) changed.Invoke(value_);
}

float UiSlider::NormalizedValue() const {
  if (minValue == maxValue) return 0.0f;
  // Swapped bounds work too: with minValue 10, maxValue 0 and value 4 this is -6 / -10 = 0.6, and
  // SetNormalizedValue(0.6) leads back to 4.
  return (value_ - minValue) / (maxValue - minValue);
}

void UiSlider::SetNormalizedValue(float normalized) {
  SetValue(minValue + (maxValue - minValue) * std::clamp(normalized, 0.0f, 1.0f));
}

void UiSlider::OnMove(UiAxisEventData& eventData) {
  if (!IsActiveAndEnabled() || !IsInteractable()) {
    UiSelectable::OnMove(eventData);
    return;
  }
  const bool horizontal = direction == UiSliderDirection::LeftToRight || direction == UiSliderDirection::RightToLeft;
  const bool reversed = direction == UiSliderDirection::RightToLeft || direction == UiSliderDirection::TopToBottom;
  int step = 0;
  if (horizontal && eventData.moveDir == UiMoveDirection::Right) step = 1;
  if (horizontal && eventData.moveDir == UiMoveDirection::Left) step = -1;
  if (!horizontal && eventData.moveDir == UiMoveDirection::Up) step = 1;
  if (!horizontal && eventData.moveDir == UiMoveDirection::Down) step = -1;
  if (step == 0) {
    UiSelectable::OnMove(eventData);
    return;
  }
  if (reversed) step = -step;
  // Without wholeNumbers a range of 0 to 50 moves by 5.
  const float amount = wholeNumbers ? 1.0f : (maxValue - minValue) * 0.1f;
  SetValue(value_ + float(step) * amount);
}

}  // namespace engine
