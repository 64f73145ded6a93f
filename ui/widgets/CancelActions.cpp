/*
 * Maps a cancel action to the UI call that carries it out. Perform returns true for a handled
 * action, even if no UI manager exists and nothing happens, and false after logging an error for
 * one that is not available. The control argument matters for three actions, which are refused
 * when it is PreventDeselect.
 */
#include "ui/widgets/CancelActions.h"

#include "engine/core/Log.h"
#include "ui/menus/UIManager.h"
#include "ui/widgets/ContentPackDetailsUI.h"

namespace CancelActions {

namespace {

// Returns false so that a case can log and report failure in one statement.
bool NotImplemented() {
  engine::Log::Error(NotImplementedError);
  return false;
}

}  // namespace

bool Perform(GlobalEnums::CancelAction action, Control control) {
  using GlobalEnums::CancelAction;
  // There is no default label, so a value without a case drops to the error return at the bottom.
  // Each case returns by itself and none falls through into the next.
  switch (action) {
    // Counts as handled, so a control that ignores cancel logs no error.
    case CancelAction::DoNothing:
      return true;
    case CancelAction::GoToMainMenu:
      // A missing manager is passed over silently and the action still counts as handled; the
      // cases below do the same.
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
      // Runs ahead of the page change and does not depend on the manager being there.
      if (ContentPackDetailsUI* details = ContentPackDetailsUI::Instance()) details->UndoMenuStyle();
      if (UIManager* ui = UIManager::instance()) ui->UIGoToExtrasMenu();
      return true;
    case CancelAction::ApplyAdvancedVideoSettings:
      // The stand-alone cancel component never leads to these pages.
      if (control == Control::PreventDeselect) return NotImplemented();
      if (UIManager* ui = UIManager::instance()) ui->ApplyAdvancedVideoMenuSettings();
      return true;
    case CancelAction::ApplyAdvancedControllerSettings:
      if (control == Control::PreventDeselect) return NotImplemented();
      if (UIManager* ui = UIManager::instance()) ui->ApplyAdvancedControllerMenuSettings();
      return true;
    case CancelAction::GoToOptionsMenu:
      if (UIManager* ui = UIManager::instance()) ui->UIGoToOptionsMenu();
      return true;
    case CancelAction::GoToVideoMenu:
      if (UIManager* ui = UIManager::instance()) ui->UIGoToVideoMenu(false);
      return true;
    case CancelAction::LeaveOptionsMenu:
      if (UIManager* ui = UIManager::instance()) ui->UILeaveOptionsMenu();
      return true;
    case CancelAction::GoToControllerMenu:
      if (UIManager* ui = UIManager::instance()) ui->UIGoToControllerMenu();
      return true;
    // The apply cases only forward to the manager; true tells the caller that the action is known,
    // not that a setting was changed.
    case CancelAction::ApplyRemapGamepadSettings:
      if (UIManager* ui = UIManager::instance()) ui->ApplyRemapGamepadMenuSettings();
      return true;
    case CancelAction::ApplyAudioSettings:
      if (UIManager* ui = UIManager::instance()) ui->ApplyAudioMenuSettings();
      return true;
    case CancelAction::ApplyVideoSettings:
      if (UIManager* ui = UIManager::instance()) ui->ApplyVideoMenuSettings();
      return true;
    case CancelAction::ApplyGameSettings:
      if (UIManager* ui = UIManager::instance()) ui->ApplyGameMenuSettings();
      return true;
    case CancelAction::ApplyKeyboardSettings:
      if (UIManager* ui = UIManager::instance()) ui->ApplyKeyboardMenuSettings();
      return true;
    case CancelAction::ApplyControllerSettings:
      if (UIManager* ui = UIManager::instance()) ui->ApplyControllerMenuSettings();
      return true;
  }
  // Reached by a value that matches no case, such as an enumerator added without one or an
  // out-of-range number cast to the enum.
  return NotImplemented();
}

}  // namespace CancelActions
