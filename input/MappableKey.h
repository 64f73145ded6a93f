#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/UiText.h"

#include "input/GlobalEnums.Input.h"
#include "input/InputHandler.h"

namespace engine {
class InputAction;
class UiImage;
}  // namespace engine
class GameManager;
class UIButtonSkins;

// A key rebinding widget of the keyboard menu: shows the key or mouse button of its action.
// This part draws the binding and answers the glyph skins' abort; listening for a new key comes
// with the menu buttons.
class MappableKey : public engine::Component {
 public:
  engine::Ref<GameManager> gm;
  engine::Ref<InputHandler> ih;
  engine::Ref<UIButtonSkins> uibs;
  bool active = false;
  bool isListening = false;
  InputHandler::KeyOrMouseBinding currentBinding;
  float sqrX = 32.0f;
  float sqrWidth = 65.0f;
  bool sqrBestFit = true;
  int sqrFontSize = 46;
  int sqrMinFont = 20;
  int sqrMaxFont = 46;
  engine::UiHorizontalOverflow sqrHOverflow = engine::UiHorizontalOverflow::Wrap;
  engine::TextAlignment sqrAlignment = engine::TextAlignment::Middle;
  float wideX = 0.0f;
  float wideWidth = 137.0f;
  bool wideBestFit = false;
  int wideFontSize = 34;
  engine::UiHorizontalOverflow wideHOverflow = engine::UiHorizontalOverflow::Wrap;
  engine::TextAlignment wideAlignment = engine::TextAlignment::Middle;
  float blankX = 0.0f;
  float blankWidth = 162.0f;
  bool blankBestFit = false;
  int blankFontSize = 46;
  engine::UiHorizontalOverflow blankOverflow = engine::UiHorizontalOverflow::Overflow;
  engine::TextAlignment blankAlignment = engine::TextAlignment::MiddleRight;
  GlobalEnums::HeroActionButton actionButtonType = GlobalEnums::HeroActionButton::JUMP;
  engine::Ref<engine::UiText> keymapText;
  engine::Ref<engine::UiImage> keymapSprite;

  // Looked up each time, for the reason the controller widget gives.
  engine::InputAction* playerAction() const;

  void GetBinding();
  // Shows the key cap of currentBinding, or the unmapped text without one.
  void ShowCurrentBinding();
  void AbortRebind();
  void StopActionListening();

  void OnEnable() override;
  void OnStart() override;

 private:
  void Setup();
};
