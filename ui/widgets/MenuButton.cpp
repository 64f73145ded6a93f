/*
 * Answers a submit or a click with the flash and the submit sound, and for the Proceed type also
 * gives up the selection. Clicks are routed through the virtual OnSubmit, so a subclass that
 * overrides it gets both kinds of press.
 */
#include "ui/widgets/MenuButton.h"

#include "engine/anim/StateAnimator.h"
#include "engine/reflect/Reflect.h"

const int MenuButton::_flashId = engine::StateAnimator::NameHash("Flash");

REFLECT_ENUM(MenuButton::MenuButtonType, "MenuButton.MenuButtonType") {
  REFLECT_ENUM_VALUE(Proceed);
  REFLECT_ENUM_VALUE(Activate);
}

REFLECT_TYPE(MenuButton, MenuSelectable) {
  REFLECT_FIELD(buttonType);
  REFLECT_FIELD(flashEffect);
}

void MenuButton::OnStart() { HookUpAudioPlayer(); }

void MenuButton::Flash() {
  if (engine::StateAnimator* flash = flashEffect.Get()) {
    // Clearing first leaves one pending flash at most when presses come quickly.
    flash->ClearTrigger(_flashId);
    flash->SetTrigger(_flashId);
  }
}

void MenuButton::OnSubmit(engine::UiEventData&) {
  switch (buttonType) {
    case MenuButtonType::Proceed:
      Flash();
      ForceDeselect();
      break;
    // Activate keeps the button selected, so it can be pressed again at once.
    case MenuButtonType::Activate:
      Flash();
      break;
  }
  PlaySubmitSound();
}

void MenuButton::OnPointerClick(engine::UiPointerEventData& eventData) { OnSubmit(eventData); }
