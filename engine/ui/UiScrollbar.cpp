/*
 * Keeps a scrollbar's value and steps it on directional input. Both public setters end in Set,
 * which clamps, snaps and drops unchanged values before it raises changed. OnMove turns moves
 * along the bar's axis into SetValue calls and hands the rest to UiSelectable.
 */
#include "engine/ui/UiScrollbar.h"

#include <algorithm>
#include <cmath>

#include "engine/reflect/Reflect.h"

REFLECT_ENUM(engine::UiScrollbarDirection, "UiScrollbarDirection") {
  REFLECT_ENUM_VALUE(BottomToTop);
  REFLECT_ENUM_VALUE(TopToBottom);
  REFLECT_ENUM_VALUE(LeftToRight);
  REFLECT_ENUM_VALUE(RightToLeft);
}

REFLECT_TYPE(engine::UiScrollbar, engine::UiSelectable) {
  REFLECT_FIELD(size);
  REFLECT_FIELD(numberOfSteps);
  REFLECT_FIELD(direction);
  REFLECT_PROPERTY(value, Value, SetValue);
  REFLECT_METHOD(SetValue);
  REFLECT_METHOD(SetValueQuiet);
}

namespace engine {

void UiScrollbar::Set(float value, bool notify) {
  if (!std::isfinite(value)) return;
  float v = std::clamp(value, 0.0f, 1.0f);
  // With 5 steps the positions are 0, 0.25, 0.5, 0.75 and 1, so 0.6 becomes round(2.4) / 4 = 0.5.
  // The test above 1 also keeps the divisor from being zero.
  if (numberOfSteps > 1) v = std::round(v * float(numberOfSteps - 1)) / float(numberOfSteps - 1);
  if (v == value_) return;
  value_ = v;
  if (notify) changed.Invoke(value_);
}

void UiScrollbar::OnMove(UiAxisEventData& eventData) {
  if (!IsActiveAndEnabled() || !IsInteractable()) {
    UiSelectable::OnMove(eventData);
    return;
  }
  const bool vertical = direction == UiScrollbarDirection::BottomToTop || direction == UiScrollbarDirection::TopToBottom;
  const bool reversed = direction == UiScrollbarDirection::TopToBottom || direction == UiScrollbarDirection::RightToLeft;
  int step = 0;
  if (vertical && eventData.moveDir == UiMoveDirection::Up) step = 1;
  if (vertical && eventData.moveDir == UiMoveDirection::Down) step = -1;
  if (!vertical && eventData.moveDir == UiMoveDirection::Right) step = 1;
  if (!vertical && eventData.moveDir == UiMoveDirection::Left) step = -1;
  if (step == 0) {
    UiSelectable::OnMove(eventData);
    return;
  }
  // On a reversed bar a move Up or Right lowers the value.
  if (reversed) step = -step;
  const float amount = numberOfSteps > 1 ? 1.0f / float(numberOfSteps - 1) : 0.1f;
  SetValue(value_ + float(step) * amount);
}

}  // namespace engine
