#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class UiSlider;
class UiText;
}  // namespace engine

// Mirrors a slider's value in the text on its own object.
class UpdateTextWithSliderValue : public engine::Component {
 public:
  engine::Ref<engine::UiSlider> slider;
  engine::Ref<engine::UiText> textUI;

  void OnStart() override;
  // Bound to the slider's change event.
  void UpdateValue();
};
