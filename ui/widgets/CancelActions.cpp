#include "ui/widgets/CancelActions.h"

#include "engine/core/Log.h"
#include "ui/menus/UIManager.h"

namespace CancelActions {

namespace {

bool NotImplemented() {
  engine::Log::Error(NotImplementedError);
  return false;
}

}  // namespace

bool Perform(GlobalEnums::CancelAction action, Control control) {
  using GlobalEnums::CancelAction;
  switch (action) {
    case CancelAction::DoNothing:
      return true;
    case CancelAction::GoToMainMenu:
      if (UIManager* ui = UIManager::instance()) ui->UIGoToMainMenu();
      return true;
    case CancelAction::GoToExplicitSwitchUser:
      // Only the engage menu: the slot summaries stay cached on this way back.
      if (UIManager* ui = UIManager::instance()) ui->UIGoToEngageMenu();
      return true;
    case CancelAction::GoToExitPrompt:
      if (UIManager* ui = UIManager::instance()) ui->UIShowQuitGamePrompt();
      return true;
    case CancelAction::GoToProfileMenu:
      if (UIManager* ui = UIManager::instance()) ui->UIGoToProfileMenu();
      return true;
    case CancelAction::ReturnToProfileMenu:
      if (UIManager* ui = UIManager::instance()) ui->UIReturnToProfileMenu();
      return true;
    case CancelAction::GoToPauseMenu:
      if (UIManager* ui = UIManager::instance()) ui->UIGoToPauseMenu();
      return true;
    case CancelAction::GoToExtrasMenu:
      // The stand-alone cancel component never leads to the extras page.
      if (control == Control::PreventDeselect) return NotImplemented();
      if (UIManager* ui = UIManager::instance()) ui->UIGoToExtrasMenu();
      return true;
    case CancelAction::ApplyAdvancedVideoSettings:
    case CancelAction::ApplyAdvancedControllerSettings:
      // The stand-alone cancel component never leads to these pages.
      if (control == Control::PreventDeselect) return NotImplemented();
      // The UI manager has no advanced pages yet.
      return NotImplemented();
    case CancelAction::GoToOptionsMenu:
    case CancelAction::GoToVideoMenu:
    case CancelAction::LeaveOptionsMenu:
    case CancelAction::GoToControllerMenu:
    case CancelAction::ApplyRemapGamepadSettings:
    case CancelAction::ApplyAudioSettings:
    case CancelAction::ApplyVideoSettings:
    case CancelAction::ApplyGameSettings:
    case CancelAction::ApplyKeyboardSettings:
    case CancelAction::ApplyControllerSettings:
      // The UI manager does not run these page changes yet; until it does they count as unknown.
      return NotImplemented();
  }
  return NotImplemented();
}

}  // namespace CancelActions
