#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include "input/ControllerImage.h"
#include "persistence/GlobalEnums.Persistence.h"

namespace engine {
class UiCanvasGroup;
class UiImage;
class UiSelectable;
}  // namespace engine
class GameManager;
class InputHandler;
class MenuButton;
class MenuButtonList;
class MenuScreen;
class PreselectOption;
class UIManager;

// On the controller menu's picture: shows the picture of the connected controller's family
// with its labels, or asks for a controller and hides the remap button. It looks again on
// every device notice while enabled.
class ControllerDetect : public engine::Component {
 public:
  engine::Ref<GameManager> gm;
  engine::Ref<UIManager> ui;
  engine::Ref<InputHandler> ih;
  engine::Ref<engine::UiImage> controllerImage;
  engine::Ref<engine::UiCanvasGroup> controllerPrompt;
  engine::Ref<engine::UiSelectable> remapButton;
  engine::Ref<engine::UiSelectable> applyButton;
  // In search order: the first match for the family and platform wins.
  std::vector<ControllerImage> controllerImages;
  // The picture's anchored vertical position when created.
  float profileYPos = 0.0f;
  // Held for the controller menu; this component does not use them.
  engine::Ref<MenuScreen> remapDialog, menuControls, remapControls;
  engine::Ref<PreselectOption> controllerMenuPreselect, remapMenuPreselect;
  engine::Ref<MenuButton> remapApplyButton, defaultsButton;
  // The menu button list above the picture, taken at creation.
  engine::Ref<MenuButtonList> menuButtonList;

  void ShowController(GlobalEnums::GamepadType gamepadType);

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void LookForActiveController();
  void HideButtonLabels();

  int activeToken_ = -1;
  int attachedToken_ = -1;
  int detachedToken_ = -1;
};
