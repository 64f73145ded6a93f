#pragma once

#include "engine/ui/UiEventOf.h"
#include "engine/ui/UiSelectable.h"

namespace engine {

enum class UiScrollbarDirection { BottomToTop = 0, TopToBottom = 1, LeftToRight = 2, RightToLeft = 3 };

// A handle position `value` in 0..1 (snapped to numberOfSteps positions when above 1) and the
// handle's `size` in 0..1. Same notify rules as UiSlider. Moves along its axis step the value
// by one step (a tenth without steps).
class UiScrollbar final : public UiSelectable {
 public:
  float size = 0.2f;
  int numberOfSteps = 0;
  UiScrollbarDirection direction = UiScrollbarDirection::BottomToTop;
  UiEventOf<float> changed;

  float Value() const noexcept { return value_; }
  void SetValue(float value) { Set(value, true); }
  void SetValueQuiet(float value) { Set(value, false); }

  void OnMove(UiAxisEventData& eventData) override;

 private:
  void Set(float value, bool notify);

  float value_ = 0.0f;
};

}  // namespace engine
