#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class GameSettings;
class MenuButton;
namespace engine {
class UiSlider;
class UiText;
}  // namespace engine

// The brightness page: its slider drives the camera's brightness effect and the stored value.
// The page ends with "done" on the first start and with "back" otherwise.
class BrightnessSetting : public engine::Component {
 public:
  std::shared_ptr<GameSettings> gs;
  // Between the slider value and the percentage shown.
  float valueMultiplier = 1.0f;
  engine::Ref<engine::UiSlider> slider;
  engine::Ref<MenuButton> doneButton;
  engine::Ref<MenuButton> backButton;
  engine::Ref<engine::UiText> textUI;

  void OnStart() override;
  void UpdateValue();
  void UpdateTextValue(float value);
  void SetBrightness(float value);
  // The stored value onto the slider, raising its change event so the camera follows.
  void RefreshValueFromSettings();
  void DoneMode();
  void NormalMode();

 private:
  GameSettings* Settings();
};

// Leaves the slider only for the one button the page shows.
void PointSliderAt(engine::UiSlider* slider, MenuButton* button);
