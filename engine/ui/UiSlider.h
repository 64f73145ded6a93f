#pragma once

#include "engine/ui/UiEventOf.h"
#include "engine/ui/UiSelectable.h"

namespace engine {

enum class UiSliderDirection { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

// A value between minValue and maxValue (rounded with wholeNumbers). SetValue raises `changed`
// when the stored value changes; SetValueQuiet stores without raising. A move along the
// slider's axis steps the value (by 1 with whole numbers, else a tenth of the range); a move
// across it navigates.
class UiSlider final : public UiSelectable {
 public:
  float minValue = 0.0f;
  float maxValue = 1.0f;
  bool wholeNumbers = false;
  UiSliderDirection direction = UiSliderDirection::LeftToRight;
  UiEventOf<float> changed;

  float Value() const noexcept { return value_; }
  void SetValue(float value) { Set(value, true); }
  void SetValueQuiet(float value) { Set(value, false); }
  // 0 at minValue, 1 at maxValue; 0 for an empty range.
  float NormalizedValue() const;
  void SetNormalizedValue(float normalized);

  void OnMove(UiAxisEventData& eventData) override;

 private:
  void Set(float value, bool notify);
  float Clamp(float value) const;

  float value_ = 0.0f;
};

}  // namespace engine
