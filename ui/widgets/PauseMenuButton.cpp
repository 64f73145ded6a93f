/*
 * Turns a submit, click or cancel on a pause entry into a call on the UI manager, followed by
 * shared feedback. OnStart has to run first, since it fills the references the handlers use.
 * Continue and cancel both depend on the input handler's pauseAllowed; Options and Quit do not.
 */
#include "ui/widgets/PauseMenuButton.h"

#include "engine/anim/StateAnimator.h"
#include "engine/reflect/Reflect.h"
#include "flow/GameManager.h"
#include "input/InputHandler.h"
#include "ui/menus/UIManager.h"

REFLECT_ENUM(PauseMenuButton::PauseButtonType, "PauseMenuButton.PauseButtonType") {
  REFLECT_ENUM_VALUE(Continue);
  REFLECT_ENUM_VALUE(Options);
  REFLECT_ENUM_VALUE(Quit);
}

REFLECT_TYPE(PauseMenuButton, MenuSelectable) {
  REFLECT_FIELD(flashEffect);
  REFLECT_FIELD(pauseButtonType);
}

void PauseMenuButton::OnStart() {
  GameManager* manager = GameManager::instance();
  gm = engine::Ref<GameManager>(manager);
  ih = manager != nullptr ? manager->inputHandler : engine::Ref<InputHandler>();
  ui = engine::Ref<UIManager>(UIManager::instance());
  HookUpAudioPlayer();
}

// A missing input handler counts as not allowed, so before OnStart neither Continue nor cancel
// does anything.
bool PauseMenuButton::PauseAllowed() const {
  const InputHandler* input = ih.Get();
  return input != nullptr && input->pauseAllowed;
}

void PauseMenuButton::Feedback() {
  if (engine::StateAnimator* flash = flashEffect.Get()) {
    // A Flash still pending from an earlier press is cleared before a fresh one is set.
    flash->ClearTrigger("Flash");
    flash->SetTrigger("Flash");
  }
  ForceDeselect();
  PlaySubmitSound();
}

void PauseMenuButton::OnSubmit(engine::UiEventData&) {
  switch (pauseButtonType) {
    case PauseButtonType::Continue:
      // Refused silently, without even the flash, while the game may not be unpaused.
      if (!PauseAllowed()) return;
      if (UIManager* menus = ui.Get()) menus->TogglePauseGame();
      Feedback();
      return;
    case PauseButtonType::Options:
      // With no UI manager nothing opens, but the feedback still runs.
      if (UIManager* menus = ui.Get()) menus->UIGoToOptionsMenu();
      Feedback();
      return;
    case PauseButtonType::Quit:
      if (UIManager* menus = ui.Get()) menus->UIShowReturnMenuPrompt();
      Feedback();
      return;
  }
}

void PauseMenuButton::OnPointerClick(engine::UiPointerEventData& eventData) { OnSubmit(eventData); }

// Toggles the pause from whichever entry receives the cancel, whatever its pauseButtonType.
void PauseMenuButton::OnCancel(engine::UiEventData&) {
  if (!PauseAllowed()) return;
  if (UIManager* menus = ui.Get()) menus->TogglePauseGame();
  Feedback();
}
