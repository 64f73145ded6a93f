// The option tree: the root, game options, audio, video with its advanced page and the
// resolution prompt, controller with its advanced and remap pages, keyboard, and the two
// calibration pages; the loads, resets and refreshes of the rows they show.

#include <utility>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/UiEventSystem.h"
#include "flow/GameManager.h"
#include "input/InputHandler.h"
#include "input/MappableControllerButton.h"
#include "input/MappableKey.h"
#include "input/UIButtonSkins.h"
#include "persistence/GameSettings.h"
#include "persistence/Platform.h"
#include "ui/localisation/ChangeFontByLanguage.h"
#include "ui/localisation/Localization/Language.h"
#include "ui/menus/GameMenuOptions.h"
#include "ui/menus/MainMenuOptions.h"
#include "ui/menus/MenuAudioSlider.h"
#include "ui/menus/MenuButtonList.h"
#include "ui/menus/MenuScreen.h"
#include "ui/menus/MenuSetting.h"
#include "ui/menus/UIManager.h"
#include "ui/menus/UIManagerSteps.h"
#include "ui/widgets/BrightnessSetting.h"
#include "ui/widgets/MenuFrameCapSetting.h"
#include "ui/widgets/MenuLanguageSetting.h"
#include "ui/widgets/MenuOptionHorizontal.h"
#include "ui/widgets/MenuResolutionSetting.h"
#include "ui/widgets/OverscanSetting.h"
#include "ui/widgets/ResolutionCountdownTimer.h"
#include "ui/widgets/SaveProfileHealthBar.h"
#include "ui/widgets/SaveSlotButton.h"

using GlobalEnums::MainMenuState;
using GlobalEnums::UIState;
using namespace uimanager;

namespace {

constexpr const char* DeprecatedError = "This function is now deprecated";

// The interface's own settings object wins over the game manager's. The result is null when
// neither exists, so every caller tests it before loading, resetting or saving.
GameSettings* Settings(UIManager& ui) {
  if (ui.gs) return ui.gs.get();
  GameManager* manager = Manager(ui);
  return manager != nullptr ? manager->gameSettings.get() : nullptr;
}

// An empty row reference is skipped, so a missing row does not keep the rest of its page from
// being refreshed. The row reads its value from the settings itself; alsoApply is handed on
// unchanged.
void Refresh(const engine::Ref<MenuSetting>& row, bool alsoApply) {
  if (MenuSetting* setting = row.Get()) setting->RefreshValueFromGameSettings(alsoApply);
}

void Refresh(const engine::Ref<MenuAudioSlider>& slider) {
  if (MenuAudioSlider* row = slider.Get()) row->RefreshValueFromSettings();
}

// Unlike Refresh, this pushes a value chosen by the caller into the row. The reset entries use it
// to hand over the fresh defaults, then refresh the rows afterwards.
void Update(const engine::Ref<MenuSetting>& row, int value) {
  if (MenuSetting* setting = row.Get()) setting->UpdateSetting(value);
}

// Call this after the settings were loaded or reset and before the rows are refreshed, so that
// whatever the platform changes is also what the rows show. Without a platform the settings stay
// as they are.
void AdjustGraphics(GameSettings& settings) {
  if (Platform* platform = Platform::Current()) platform->AdjustGraphicsSettings(settings);
}

// The counterpart of AdjustGraphics for the game options, with the same place in the order: after
// a load or reset, before the refresh.
void AdjustGame(GameSettings& settings) {
  if (Platform* platform = Platform::Current()) platform->AdjustGameSettings(settings);
}

// A rebind under way is given up before its page goes, so its old binding is what gets written.
void AbortKeyRebind(const UIManager& ui) {
  UIButtonSkins* skins = ui.uiButtonSkins.Get();
  // A missing skins object and an empty listeningKey both end up as null here, so leaving the
  // keyboard page with no rebind under way does nothing.
  if (MappableKey* listening = skins != nullptr ? skins->listeningKey.Get() : nullptr) {
    listening->StopActionListening();
    listening->AbortRebind();
  }
}

void AbortButtonRebind(const UIManager& ui) {
  UIButtonSkins* skins = ui.uiButtonSkins.Get();
  // The same double test as for keys, on the button that is listening for a new controller
  // binding.
  if (MappableControllerButton* listening = skins != nullptr ? skins->listeningButton.Get() : nullptr) {
    listening->StopActionListening();
    listening->AbortRebind();
  }
}

}  // namespace

// ---- Page entries ----

void UIManager::UIGoToOptionsMenu() { StartMenuAnimationRoutine(GoToOptionsMenu()); }

void UIManager::UILeaveOptionsMenu() { StartMenuAnimationRoutine(LeaveOptionsMenu()); }

void UIManager::UIGoToGameOptionsMenu() { StartMenuAnimationRoutine(GoToGameOptionsMenu()); }

void UIManager::UIGoToAudioMenu() { StartMenuAnimationRoutine(GoToAudioMenu()); }

void UIManager::UIGoToVideoMenu(bool rollbackRes) { StartMenuAnimationRoutine(GoToVideoMenu(rollbackRes)); }

// Goes through Begin, as does the way back in ApplyAdvancedVideoMenuSettings; the other page
// entries here use StartMenuAnimationRoutine.
void UIManager::UIGoToAdvancedVideoMenu() { Begin(GoToAdvancedVideoMenu()); }

void UIManager::UIShowResolutionPrompt(bool startTimer) { StartMenuAnimationRoutine(GoToResolutionPrompt(startTimer)); }

void UIManager::UIGoToControllerMenu() { StartMenuAnimationRoutine(GoToControllerMenu()); }

void UIManager::UIGoToAdvancedControllerMenu() { StartMenuAnimationRoutine(GoToAdvancedControllerMenu()); }

void UIManager::UIGoToRemapControllerMenu() { StartMenuAnimationRoutine(GoToRemapControllerMenu()); }

void UIManager::UIGoToKeyboardMenu() { StartMenuAnimationRoutine(GoToKeyboardMenu()); }

void UIManager::UIGoToOverscanMenu() { StartMenuAnimationRoutine(GoToOverscanMenu()); }

void UIManager::UIGoToBrightnessMenu() { StartMenuAnimationRoutine(GoToBrightnessMenu()); }

// ---- Page routines ----
// Each reads the page fields when it runs, so a page put in a field meanwhile is the one shown.

engine::Routine UIManager::GoToOptionsMenu() {
  // Input goes off before the first wait, so that a press during the fades cannot start a second
  // page change.
  StopMenuInput(*this);
  // menuState still names the page being left, and that decides how it is hidden. A state without
  // a case hides nothing, and the options page is simply shown.
  switch (menuState) {
    case MainMenuState::GAMEPAD_MENU:
    case MainMenuState::AUDIO_MENU:
    case MainMenuState::VIDEO_MENU:
    case MainMenuState::GAME_OPTIONS_MENU:
    case MainMenuState::PAUSE_MENU: co_await HideCurrentMenu(); break;
    case MainMenuState::KEYBOARD_MENU:
      // This has to come before HideCurrentMenu, because hiding the page is what writes its
      // bindings.
      AbortKeyRebind(*this);
      co_await HideCurrentMenu();
      break;
    // The main menu is a canvas group and not a MenuScreen, and its title and subtitle fade along
    // with it, so it has its own way of hiding.
    case MainMenuState::MAIN_MENU: co_await HideMainMenuForSubmenu(); break;
    default: break;
  }
  co_await ShowMenu(optionsMenuScreen);
  // The state changes once the new page is up. From the audio page, for example, it reads
  // AUDIO_MENU through both fades and OPTIONS_MENU afterwards. Input comes back after that, so a
  // press finds the state that matches the screen.
  menuState = MainMenuState::OPTIONS_MENU;
  StartMenuInput(*this);
}

engine::Routine UIManager::LeaveOptionsMenu() {
  co_await HideCurrentMenu();
  // The options page serves both the title and the paused game. menuState cannot tell the two
  // apart, so uiState decides where leaving leads.
  if (uiState == UIState::PAUSED) {
    UIGoToPauseMenu();
  } else {
    UIGoToMainMenu();
  }
}

engine::Routine UIManager::GoToGameOptionsMenu() {
  // There is no switch on the state here: whichever page is current gets hidden. The audio and the
  // two advanced pages below follow the same three steps of hide, show and record.
  co_await HideCurrentMenu();
  co_await ShowMenu(gameOptionsMenuScreen);
  menuState = MainMenuState::GAME_OPTIONS_MENU;
}

engine::Routine UIManager::GoToAudioMenu() {
  co_await HideCurrentMenu();
  co_await ShowMenu(audioMenuScreen);
  menuState = MainMenuState::AUDIO_MENU;
}

engine::Routine UIManager::GoToAdvancedControllerMenu() {
  co_await HideCurrentMenu();
  co_await ShowMenu(advancedGamepadMenuScreen);
  menuState = MainMenuState::ADVANCED_GAMEPAD_MENU;
}

engine::Routine UIManager::GoToAdvancedVideoMenu() {
  co_await HideCurrentMenu();
  co_await ShowMenu(advancedVideoMenuScreen);
  menuState = MainMenuState::ADVANCED_VIDEO_MENU;
}

engine::Routine UIManager::GoToKeyboardMenu() {
  co_await HideCurrentMenu();
  // The page is started and not awaited, so it fades in while the key widgets are being filled.
  // Awaiting it would leave the bindings unfilled until the fade was over.
  Begin(ShowMenu(keyboardMenuScreen));
  // One key widget shows its binding per frame.
  if (UIButtonSkins* skins = uiButtonSkins.Get()) co_await skins->ShowCurrentKeyboardMappings();
  // Recorded when the mappings are done, whether or not the fade has ended. Without a skins object
  // this follows directly on starting the page.
  menuState = MainMenuState::KEYBOARD_MENU;
}

engine::Routine UIManager::GoToRemapControllerMenu() {
  co_await HideCurrentMenu();
  // As on the keyboard page, the fade runs beside the filling of the button widgets, and the state
  // waits for the widgets.
  Begin(ShowMenu(remapGamepadMenuScreen));
  if (UIButtonSkins* skins = uiButtonSkins.Get()) co_await skins->ShowCurrentButtonMappings();
  menuState = MainMenuState::REMAP_GAMEPAD_MENU;
}

engine::Routine UIManager::GoToControllerMenu() {
  StopMenuInput(*this);
  switch (menuState) {
    case MainMenuState::REMAP_GAMEPAD_MENU:
      // As with a key rebind, the listening button gives up before the remap page is hidden, so a
      // half-made binding is not what the page leaves behind.
      AbortButtonRebind(*this);
      co_await HideCurrentMenu();
      break;
    case MainMenuState::ADVANCED_GAMEPAD_MENU:
    case MainMenuState::OPTIONS_MENU: co_await HideCurrentMenu(); break;
    default: break;
  }
  co_await ShowMenu(gamepadMenuScreen);
  menuState = MainMenuState::GAMEPAD_MENU;
}

// rollbackRes matters only when the resolution prompt is the page being left. False keeps the new
// resolution and fades the prompt out; true removes the prompt at once and returns to the former
// resolution. From other pages either value has the same effect.
engine::Routine UIManager::GoToVideoMenu(bool rollbackRes) {
  StopMenuInput(*this);
  switch (menuState) {
    case MainMenuState::OPTIONS_MENU:
    case MainMenuState::ADVANCED_VIDEO_MENU:
    case MainMenuState::OVERSCAN_MENU:
    case MainMenuState::BRIGHTNESS_MENU: co_await HideCurrentMenu(); break;
    case MainMenuState::RESOLUTION_PROMPT:
      // The change was accepted, so the prompt leaves through HideCurrentMenu like an ordinary
      // page and the resolution is not touched.
      if (!rollbackRes) {
        co_await HideCurrentMenu();
        break;
      }
      // The countdown ran out: the prompt goes at once and nothing stays selected until the
      // video page highlights its default.
      HideMenuInstant(resolutionPrompt.Get());
      if (MenuScreen* video = videoMenuScreen.Get()) video->Object().SetActive(true);
      // The event system assigned to this manager is preferred, and the current one stands in when
      // the field is empty. Both can be missing, in which case the selection is left alone.
      if (engine::UiEventSystem* es = eventSystem ? eventSystem.Get() : engine::UiEventSystem::Current()) {
        es->SetSelected(nullptr);
      }
      if (MenuResolutionSetting* resolution = resolutionOption.Get()) resolution->RollbackResolution();
      break;
    default: break;
  }
  co_await ShowMenu(videoMenuScreen);
  menuState = MainMenuState::VIDEO_MENU;
}

engine::Routine UIManager::GoToResolutionPrompt(bool startTimer) {
  StopMenuInput(*this);
  // The prompt is meant to be opened from the video page. From elsewhere an error is logged and
  // the prompt is still shown, with the former page not hidden by this routine.
  if (menuState == MainMenuState::VIDEO_MENU) {
    // HideMenu, not HideCurrentMenu: the video settings are written only once the change holds.
    co_await HideMenu(videoMenuScreen);
  } else {
    engine::Log::Error(SwitchingNotImplemented, this);
  }
  co_await ShowMenu(resolutionPrompt);
  menuState = MainMenuState::RESOLUTION_PROMPT;
  // The countdown starts after the prompt has been shown, so the fade does not eat into the time
  // for answering. With startTimer false the prompt waits without a limit set here.
  if (ResolutionCountdownTimer* timer = countdownTimer.Get(); timer != nullptr && startTimer) timer->StartTimer();
  StartMenuInput(*this);
}

engine::Routine UIManager::GoToOverscanMenu() {
  StopMenuInput(*this);
  // The page left behind chooses the mode. From save profiles or play modes the overscan page is a
  // step on the way into a new game and gets DoneMode; from the video page it is an ordinary
  // setting and gets NormalMode. The mode is set before the old page fades, so the new page
  // already has it when it appears.
  switch (menuState) {
    case MainMenuState::SAVE_PROFILES:
      if (OverscanSetting* overscan = overscanSetting.Get()) overscan->DoneMode();
      co_await HideSaveProfileMenu();
      break;
    case MainMenuState::PLAY_MODE_MENU:
      if (OverscanSetting* overscan = overscanSetting.Get()) overscan->DoneMode();
      co_await HideCurrentMenu();
      break;
    case MainMenuState::VIDEO_MENU:
      if (OverscanSetting* overscan = overscanSetting.Get()) overscan->NormalMode();
      co_await HideCurrentMenu();
      break;
    default: break;
  }
  co_await ShowMenu(overscanMenuScreen);
  menuState = MainMenuState::OVERSCAN_MENU;
}

engine::Routine UIManager::GoToBrightnessMenu() {
  StopMenuInput(*this);
  switch (menuState) {
    case MainMenuState::SAVE_PROFILES:
      if (BrightnessSetting* brightness = brightnessSetting.Get()) brightness->DoneMode();
      co_await HideSaveProfileMenu();
      break;
    case MainMenuState::VIDEO_MENU:
      if (BrightnessSetting* brightness = brightnessSetting.Get()) brightness->NormalMode();
      co_await HideCurrentMenu();
      break;
    // The overscan page counts as part of a game start here: a start that has done overscan comes
    // through StartNewGame again and lands on brightness, which therefore gets DoneMode. Only the
    // video page leads to NormalMode.
    case MainMenuState::OVERSCAN_MENU:
    case MainMenuState::PLAY_MODE_MENU:
      if (BrightnessSetting* brightness = brightnessSetting.Get()) brightness->DoneMode();
      co_await HideCurrentMenu();
      break;
    default: break;
  }
  co_await ShowMenu(brightnessMenuScreen);
  menuState = MainMenuState::BRIGHTNESS_MENU;
}

// ---- Apply entries ----

void UIManager::ApplyAudioMenuSettings() { UIGoToOptionsMenu(); }

// The apply entries write nothing themselves. They only move to the parent page, and the routine
// they start hides the current page, which is where its settings get written.
void UIManager::ApplyVideoMenuSettings() { UIGoToOptionsMenu(); }

// False, because coming back from the advanced page must never undo a resolution.
void UIManager::ApplyAdvancedVideoMenuSettings() { Begin(GoToVideoMenu(false)); }

void UIManager::ApplyControllerMenuSettings() { UIGoToOptionsMenu(); }

void UIManager::ApplyAdvancedControllerMenuSettings() { UIGoToControllerMenu(); }

void UIManager::ApplyRemapGamepadMenuSettings() { UIGoToControllerMenu(); }

void UIManager::ApplyKeyboardMenuSettings() { UIGoToOptionsMenu(); }

void UIManager::ApplyGameMenuSettings() { UIGoToOptionsMenu(); }

void UIManager::ApplyBrightnessSettings() { UIGoToVideoMenu(false); }

// Logs and changes nothing; the argument is ignored. Overscan values are written by
// SaveOverscanSettings.
void UIManager::ApplyOverscanSettings(bool) { engine::Log::Error(DeprecatedError, this); }

// ---- Reset entries ----

void UIManager::DefaultAudioMenuSettings() {
  if (GameSettings* settings = Settings(*this)) settings->ResetAudioSettings();
  // Runs even without a settings object; the sliders are then refreshed from whatever they can
  // read themselves.
  RefreshAudioControls();
}

void UIManager::DefaultVideoMenuSettings() {
  GameSettings* settings = Settings(*this);
  // Unlike the audio reset, this stops here without settings, since the rows below are handed
  // values taken from that object.
  if (settings == nullptr) return;
  settings->ResetVideoSettings();
  // The platform corrects the defaults first. The values passed to the rows below are read after
  // this call, so they are the corrected ones.
  AdjustGraphics(*settings);
  if (MenuResolutionSetting* resolution = resolutionOption.Get()) resolution->ResetToDefaultResolution();
  Update(fullscreenOption, settings->fullScreen);
  // The full-screen row has a second widget with an apply button, which is brought up to date
  // after the new value has been pushed.
  if (MenuOptionHorizontal* fullscreen = fullscreenMenuOption.Get()) {
    fullscreen->RefreshMenuControls();
    fullscreen->UpdateApplyButton();
  }
  Update(vsyncOption, settings->vSync);
  // Refreshes the advanced rows too, because both video pages share this one refresh.
  RefreshVideoControls();
}

void UIManager::DefaultAdvancedVideoMenuSettings() {
  GameSettings* settings = Settings(*this);
  if (settings == nullptr) return;
  settings->ResetAdvancedVideoSettings();
  AdjustGraphics(*settings);
  Update(particlesOption, settings->particleEffectsLevel);
  // Rows take an integer, so the quality enum is passed as its number; a row's options must stand
  // in the order of the enum.
  Update(shadersOption, static_cast<int>(settings->shaderQuality));
  Update(ditheringOption, settings->dithering);
  // A flag becomes an option number: true gives 1, false gives 0.
  Update(noiseOption, settings->cameraNoise ? 1 : 0);
  RefreshVideoControls();
}

void UIManager::DefaultGamepadMenuSettings() {
  // The bindings are reset before the skins refresh, so that the button widgets draw the defaults
  // and not the old bindings.
  if (InputHandler* input = MenuInput(*this)) input->ResetDefaultControllerButtonBindings();
  if (UIButtonSkins* skins = uiButtonSkins.Get()) skins->RefreshButtonMappings();
}

void UIManager::DefaultAdvancedGamepadMenuSettings() {
  if (GameSettings* settings = Settings(*this)) settings->ResetControllerSettings();
  RefreshAdvancedGamepadControls();
}

void UIManager::DefaultKeyboardMenuSettings() {
  if (InputHandler* input = MenuInput(*this)) input->ResetDefaultKeyBindings();
  // Redraws the key widgets from the bindings just reset; doing it first would leave the old keys
  // on the page.
  if (UIButtonSkins* skins = uiButtonSkins.Get()) skins->RefreshKeyMappings();
}

void UIManager::DefaultGameMenuSettings() {
  GameSettings* settings = Settings(*this);
  if (settings == nullptr) return;
  settings->ResetGameOptionsSettings();
  AdjustGame(*settings);
  RefreshGameOptionsControls();
}

// ---- Refresh entries ----

void UIManager::RefreshAudioControls() {
  Refresh(masterSlider);
  Refresh(musicSlider);
  Refresh(soundSlider);
}

// Covers the rows of the plain and the advanced video page together, so a load or a reset of
// either calls just this. Full-screen and the advanced rows pass false and only show their value,
// while vsync passes true and applies it as well.
void UIManager::RefreshVideoControls() {
  if (MenuResolutionSetting* resolution = resolutionOption.Get()) resolution->RefreshControls();
  Refresh(fullscreenOption, false);
  Refresh(vsyncOption, true);
  if (OverscanSetting* overscan = overscanSetting.Get()) overscan->RefreshValueFromSettings();
  if (BrightnessSetting* brightness = brightnessSetting.Get()) brightness->RefreshValueFromSettings();
  if (MenuFrameCapSetting* frameCap = frameCapOption.Get()) frameCap->RefreshValueFromGameSettings();
  Refresh(particlesOption, false);
  Refresh(shadersOption, false);
  Refresh(ditheringOption, false);
  Refresh(noiseOption, false);
}

void UIManager::RefreshAdvancedGamepadControls() {
  Refresh(controllerRumbleSettingAdvanced, true);
  Refresh(nativeInputSetting, false);
  Refresh(xInputSetting, false);
  Refresh(mFiSetting, false);
  if (MenuButtonList* list = advancedGamepadButtons.Get()) list->SetupActive();
}

void UIManager::RefreshGameOptionsControls() {
  if (MenuLanguageSetting* language = languageSetting.Get()) language->RefreshControls();
  Refresh(backerCreditsSetting, false);
  Refresh(nativeAchievementsSetting, false);
  // Rumble has a row here and another on the advanced controller page. Both are refreshed with
  // true, so each applies the value it reads.
  Refresh(controllerRumbleSetting, true);
  Refresh(cameraShakeSetting, true);
  Refresh(hudSetting, true);
  Refresh(switchFrameCapSetting, true);
}

void UIManager::RefreshKeyboardControls() {
  if (UIButtonSkins* skins = uiButtonSkins.Get()) skins->RefreshKeyMappings();
}

// ---- Load entries ----

void UIManager::LoadAudioSettings() {
  if (GameSettings* settings = Settings(*this)) settings->LoadAudioSettings();
  RefreshAudioControls();
}

void UIManager::LoadVideoSettings() {
  // All three groups are loaded before the platform adjusts them and before any row is refreshed,
  // because RefreshVideoControls also updates the overscan and brightness widgets.
  if (GameSettings* settings = Settings(*this)) {
    settings->LoadVideoSettings();
    settings->LoadOverscanSettings();
    settings->LoadBrightnessSettings();
    AdjustGraphics(*settings);
  }
  RefreshVideoControls();
}

void UIManager::LoadAdvancedControllerSettings() {
  if (GameSettings* settings = Settings(*this)) settings->LoadControllerSettings();
  RefreshAdvancedGamepadControls();
}

void UIManager::LoadGameOptionsSettings() {
  if (GameSettings* settings = Settings(*this)) {
    settings->LoadGameOptionsSettings();
    AdjustGame(*settings);
  }
  RefreshGameOptionsControls();
}

// Loads the stored groups one after the other, and each of the four calls also refreshes its own
// rows. Key and button bindings are not among them.
void UIManager::LoadStoredSettings() {
  if (GameSettings* settings = Settings(*this)) {
    settings->LoadOverscanConfigured();
    settings->LoadBrightnessConfigured();
  }
  LoadAudioSettings();
  LoadVideoSettings();
  LoadGameOptionsSettings();
  LoadAdvancedControllerSettings();
}

void UIManager::LoadGameSettings() {
  using Tolvane::Localization::Language;
  // Taken before anything is loaded, because the loads below may change the language and the
  // comparison needs the one shown so far.
  const auto before = Language::CurrentLanguage();
  LoadGameOptionsSettings();
  LoadStoredSettings();
  Language::LoadLanguage();
  // With an unchanged language the texts and fonts on screen are already right, so the search
  // through the whole world for font components is skipped.
  if (Language::CurrentLanguage() == before) return;
  if (GameManager* manager = Manager(*this)) manager->RefreshLocalization();
  // The fonts are set after the texts were refreshed, on every component found in the world and
  // not just those of the menus.
  for (ChangeFontByLanguage* font : engine::World::FindAll<ChangeFontByLanguage>()) font->SetFont();
}

// ---- Other entries ----

void UIManager::ConfigureMenu() {
  if (MainMenuOptions* buttons = mainMenuButtons.Get()) buttons->ConfigureNavigation();
  if (GameMenuOptions* options = gameMenuOptions.Get()) options->ConfigureNavigation();
  // The save slots matter only on the title's home menu; in other states the navigation set up
  // above is all there is to do.
  if (uiState != UIState::MAIN_MENU_HOME) return;
  for (const engine::Ref<SaveSlotButton>* slot : {&slotOne, &slotTwo, &slotThree, &slotFour}) {
    SaveSlotButton* button = slot->Get();
    // A missing slot and a slot without a health bar are both skipped, so the other slots still
    // get their units collected.
    if (SaveProfileHealthBar* masks = button != nullptr ? button->healthSlots.Get() : nullptr) masks->CollectUnits();
  }
}

void UIManager::SaveOverscanSettings() {
  if (GameSettings* settings = Settings(*this)) settings->SaveOverscanSettings();
}

void UIManager::SaveBrightnessSettings() {
  if (GameSettings* settings = Settings(*this)) settings->SaveBrightnessSettings();
}

void UIManager::DisableFrameCapSetting() {
  if (MenuFrameCapSetting* frameCap = frameCapOption.Get()) frameCap->DisableFrameCapSetting();
}

void UIManager::DisableVsyncSetting() {
  MenuSetting* vsync = vsyncOption.Get();
  if (vsync == nullptr) return;
  // The row is first set to 0 and then refreshed with false, which updates what it shows without
  // applying the value a second time.
  vsync->UpdateSetting(0);
  vsync->RefreshValueFromGameSettings(false);
}
