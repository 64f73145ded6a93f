#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/input/InputControlType.h"

#include "input/GlobalEnums.Input.h"

namespace engine {
class InputAction;
class UiImage;
class UiText;
}  // namespace engine
class GameManager;
class InputHandler;
class UIButtonSkins;

// A controller rebinding widget of the remap menu: shows the button of its action. This part
// draws the binding and answers the glyph skins' abort; listening for a new button comes with
// the menu buttons.
class MappableControllerButton : public engine::Component {
 public:
  bool verboseMode = false;
  engine::Ref<GameManager> gm;
  engine::Ref<InputHandler> ih;
  engine::Ref<UIButtonSkins> uibs;
  bool active = false;
  bool isListening = false;
  // The action's controller button as last read; None when it has none.
  engine::InputControlType currentBinding = engine::InputControlType::None;
  GlobalEnums::HeroActionButton actionButtonType = GlobalEnums::HeroActionButton::JUMP;
  engine::Ref<engine::UiText> buttonmapText;
  engine::Ref<engine::UiImage> buttonmapSprite;

  // The action of actionButtonType in the handler's current set. Looked up each time: the
  // handler makes a new set whenever it maps a controller, so a kept pointer would go stale.
  engine::InputAction* playerAction() const;

  void GetBinding();
  // Reads the binding and shows its picture, or the unmapped text without one.
  void ShowCurrentBinding();
  void AbortRebind();
  void StopActionListening();

  void OnEnable() override;
  void OnStart() override;

 private:
  void Setup();
};
