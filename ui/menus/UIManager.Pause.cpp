// The pause menu over the frozen game, its return-to-title prompt and the return itself. The
// game manager owns pausing; these entries only open and close the menus around it.

#include <memory>
#include <utility>

#include "engine/anim/StateAnimator.h"
#include "engine/core/Log.h"
#include "engine/ui/UiCanvasGroup.h"
#include "flow/GameManager.h"
#include "input/InputHandler.h"
#include "persistence/Platform.h"
#include "persistence/PlayerData.h"
#include "ui/menus/MenuScreen.h"
#include "ui/menus/UIManager.h"
#include "ui/menus/UIManagerSteps.h"

using GlobalEnums::MainMenuState;
using GlobalEnums::UIState;
using namespace uimanager;

namespace {

const PlayerData* Data(UIManager& ui) {
  if (ui.playerData) return ui.playerData.get();
  GameManager* manager = Manager(ui);
  return manager != nullptr ? manager->playerData.get() : nullptr;
}

}  // namespace

void UIManager::UIGoToPauseMenu() { goToPauseMenuCo = StartMenuAnimationRoutine(GoToPauseMenu()); }

void UIManager::UIClosePauseMenu() {
  StopMenuInput(*this);
  // The page fades beside the dimmer; only the dimmer counts as a menu change.
  Begin(HideCurrentMenu());
  StartMenuAnimationRoutine(FadeOutCanvasGroup(modalDimmer));
}

void UIManager::TogglePauseGame() {
  if (ignoreUnpause) return;
  GameManager* manager = Manager(*this);
  if (manager == nullptr) return;
  togglePauseCo = StartRoutine(manager->PauseGameToggleByMenu());
}

void UIManager::UIClearPauseMenu() {
  if (engine::StateAnimator* animator = pauseMenuAnimator.Get()) animator->SetBool("clear", true);
}

void UIManager::UnClearPauseMenu() {
  if (engine::StateAnimator* animator = pauseMenuAnimator.Get()) animator->SetBool("clear", false);
}

void UIManager::UIShowReturnMenuPrompt() { StartMenuAnimationRoutine(GoToReturnMenuPrompt()); }

void UIManager::UILeaveExitToMenuPrompt() { StartMenuAnimationRoutine(LeaveExitToMenuPrompt()); }

void UIManager::UIReturnToMainMenu() { StartMenuAnimationRoutine(ReturnToMainMenu()); }

engine::Routine UIManager::GoToPauseMenu() {
  StopMenuInput(*this);
  ignoreUnpause = true;
  if (uiState != UIState::PAUSED) {
    // Just paused: SetState records PAUSED only after this first step.
    Begin(FadeInCanvasGroupAlpha(modalDimmer, MENU_MODAL_DIMMER_ALPHA));
  } else if (menuState == MainMenuState::OPTIONS_MENU || menuState == MainMenuState::EXIT_PROMPT) {
    co_await HideCurrentMenu();
  }
  co_await ShowMenu(pauseMenuScreen);
  menuState = MainMenuState::PAUSE_MENU;
  StartMenuInput(*this);
  ignoreUnpause = false;
}

engine::Routine UIManager::GoToReturnMenuPrompt() {
  StopMenuInput(*this);
  if (menuState == MainMenuState::PAUSE_MENU) {
    co_await HideCurrentMenu();
  } else {
    engine::Log::Error(SwitchingNotImplemented);
  }
  co_await ShowMenu(returnMainMenuPrompt);
  menuState = MainMenuState::EXIT_PROMPT;
  StartMenuInput(*this);
}

engine::Routine UIManager::LeaveExitToMenuPrompt() {
  co_await HideCurrentMenu();
  if (uiState == UIState::PAUSED) UnClearPauseMenu();
}

engine::Routine UIManager::ReturnToMainMenu() {
  if (const PlayerData* data = Data(*this); data != nullptr && data->disablePause) co_return;
  StopMenuInput(*this);
  const Platform* platform = Platform::Current();
  const bool willSave = platform != nullptr && platform->IsSavingAllowedByEngagement();
  GameManager* manager = Manager(*this);
  if (manager == nullptr) {
    // Nothing to return through: the prompt stays usable.
    StartMenuInput(*this);
    co_return;
  }
  auto answered = std::make_shared<bool>(false);
  const auto mode = willSave ? GameManager::ReturnToMainMenuSaveModes::SaveAndCancelOnFail
                             : GameManager::ReturnToMainMenuSaveModes::SaveAndContinueOnFail;
  engine::Ref<UIManager> self = RefTo(this);
  manager->StartRoutine(manager->ReturnToMainMenu(mode, [self, answered, willSave](bool willComplete) {
    *answered = true;
    UIManager* ui = self.Get();
    if (ui == nullptr) return;
    if (willComplete || !willSave) {
      ui->Begin(ui->HideCurrentMenu());
      return;
    }
    // The save failed and the return is off: the user stays on the prompt.
    StartMenuInput(*ui);
    if (MenuScreen* prompt = ui->returnMainMenuPrompt.Get()) prompt->HighlightDefault();
  }));
  while (!*answered) co_await engine::NextFrame{};
}
