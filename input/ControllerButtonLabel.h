#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/input/InputControlType.h"

namespace engine {
class UiText;
}
class InputHandler;
class UIManager;

// A label over the controller picture: names the action bound to its button, or shows a
// fixed key of the "MainMenu" sheet.
class ControllerButtonLabel : public engine::Component {
 public:
  engine::Ref<engine::UiText> buttonText;
  std::string overrideLabelKey;
  engine::InputControlType controllerButton = engine::InputControlType::None;
  engine::Ref<InputHandler> ih;
  engine::Ref<UIManager> ui;

  void ShowCurrentBinding();

  void OnCreate() override;
  void OnEnable() override;
};
