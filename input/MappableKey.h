#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Ref.h"
#include "engine/input/BindingListenOptions.h"
#include "engine/input/InputKey.h"
#include "engine/render/Sprite.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/UiText.h"

#include "input/GlobalEnums.Input.h"
#include "input/InputHandler.h"
#include "ui/widgets/MenuButton.h"

namespace engine {
class BindingSource;
class InputAction;
class UiImage;
}  // namespace engine
class GameManager;
class UIButtonSkins;
class UIManager;

// A key rebinding widget of the keyboard menu: shows the key or mouse button of its action and,
// when submitted or clicked, listens for a new key or mouse button. While it listens the action
// has no bindings at all; a new key or mouse button replaces the old one (a key taken from
// another action leaves that action) and the controller bindings come back. Escape, Return
// and the system keys are refused, and so is a controller press: each ends the listening and
// gives every old binding back, as cancel and abort do.
class MappableKey : public MenuButton {
 public:
  engine::Ref<GameManager> gm;
  engine::Ref<InputHandler> ih;
  engine::Ref<UIManager> ui;
  engine::Ref<UIButtonSkins> uibs;
  bool active = false;
  bool isListening = false;
  // The look before listening, restored on abort.
  int oldFontSize = 0;
  engine::TextAlignment oldAlignment = engine::TextAlignment::Middle;
  engine::Asset<engine::Sprite> oldSprite;
  std::string oldText;
  InputHandler::KeyOrMouseBinding currentBinding;
  std::vector<engine::InputKey> unmappableKeys;
  // Every binding of the action when listening began.
  std::vector<std::shared_ptr<engine::BindingSource>> oldBindings;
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
  void ListenForNewKey();
  // Only while listening: every old binding back, and the old look.
  void AbortRebind();
  void StopActionListening();

  void OnSubmit(engine::UiEventData& eventData) override;
  void OnPointerClick(engine::UiPointerEventData& eventData) override;
  void OnCancel(engine::UiEventData& eventData) override;

  void OnEnable() override;
  void OnStart() override;

 private:
  void Setup();
  void SetupUnmappableKeys();
  engine::BindingListenOptions ListenOptions();
  // Cancel, a refused candidate and a refusal by the package end the listening alike.
  void StopListeningForKey();
  bool OnBindingFound(engine::InputAction& action, const engine::BindingSource& binding);
  void OnBindingAdded(engine::InputAction& action, const engine::BindingSource& binding);
  void OnBindingRejected(engine::InputAction& action, const engine::BindingSource& binding,
                         engine::BindingSourceRejectionType reason);
  // The press that ends listening must not also start it again or back out of the menu.
  bool EndedListeningThisFrame() const;

  int finishedFrame_ = -1;
};
