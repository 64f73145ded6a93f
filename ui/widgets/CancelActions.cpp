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
      if (UIManager* ui = UIManager::instance()) ui->UIGoToEngageMenu();
      return true;
    case CancelAction::GoToExtrasMenu:
    case CancelAction::ApplyAdvancedVideoSettings:
    case CancelAction::ApplyAdvancedControllerSettings:
      // The stand-alone cancel component never leads to these pages.
      if (control == Control::PreventDeselect) return NotImplemented();
      // The UI manager has no extras page and no advanced pages yet.
      return NotImplemented();
    case CancelAction::GoToOptionsMenu:
    case CancelAction::GoToVideoMenu:
    case CancelAction::GoToPauseMenu:
    case CancelAction::LeaveOptionsMenu:
    case CancelAction::GoToExitPrompt:
    case CancelAction::GoToProfileMenu:
    case CancelAction::GoToControllerMenu:
    case CancelAction::ApplyRemapGamepadSettings:
    case CancelAction::ApplyAudioSettings:
    case CancelAction::ApplyVideoSettings:
    case CancelAction::ApplyGameSettings:
    case CancelAction::ApplyKeyboardSettings:
    case CancelAction::ApplyControllerSettings:
    case CancelAction::ReturnToProfileMenu:
      // The UI manager does not run these page changes yet; until it does they count as unknown.
      return NotImplemented();
  }
  return NotImplemented();
}

}  // namespace CancelActions
