#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "ui/localisation/Localization/LocalisedString.h"

class FixVerticalAlign;
class GameManager;
namespace engine {
class UiText;
}  // namespace engine

// The name of the controller vibration setting in the current language, kept current like
// AutoLocalizeTextUI. Without a text field (its own or its object's) it switches itself off.
class VibrationLocalisation : public engine::Component {
 public:
  engine::Ref<engine::UiText> textField;
  Tolvane::Localization::LocalisedString vibrationLocalisation{"MainMenu", "GAME_CONTROLLER_VIBRATION"};
  engine::Ref<FixVerticalAlign> textAligner;
  bool hasTextAligner = false;
  bool hasTextField = false;

  void UpdateText();

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Ref<GameManager> gm_;
  engine::Event<>::Token refreshToken_ = 0;
};
