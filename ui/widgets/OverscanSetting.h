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

// The overscan page: its slider (in hundredths) shrinks the picture through the camera hub.
class OverscanSetting : public engine::Component {
 public:
  std::shared_ptr<GameSettings> gs;
  engine::Ref<engine::UiSlider> slider;
  engine::Ref<MenuButton> doneButton;
  engine::Ref<MenuButton> backButton;
  engine::Ref<engine::UiText> textUI;

  void OnStart() override;
  void UpdateValue();
  void UpdateTextValue(float value);
  void SetOverscan(float value);
  // The stored value onto the slider, without raising its change event.
  void RefreshValueFromSettings();
  void DoneMode();
  void NormalMode();

 private:
  GameSettings* Settings();
};
