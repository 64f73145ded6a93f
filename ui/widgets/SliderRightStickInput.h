/*
 * Declares a component that joins selection callbacks with per-frame polling through the
 * isSelected flag.
 */
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/UiHandlers.h"

class InputHandler;
namespace engine {
class UiSlider;
}

// Lets the right stick push a selected slider to either end.
class SliderRightStickInput : public engine::Component, public engine::IUiSelectHandler, public engine::IUiDeselectHandler {
 public:
  // May be left empty: OnFrame then fills it from the component's own object.
  engine::Ref<engine::UiSlider> slider;
  // Smallest sideways deflection, in either direction, that moves the slider.
  float threshold = 0.7f;
  bool isSelected = false;
  bool hasInputHandler = false;
  engine::Ref<InputHandler> ih;

  void OnStart() override;
  void OnFrame() override;
  void OnDisable() override;
  void OnSelect(engine::UiEventData& eventData) override;
  void OnDeselect(engine::UiEventData& eventData) override;

  void SetSelected(bool value);
};
