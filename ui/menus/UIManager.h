#pragma once

#include <memory>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "flow/GlobalEnums.h"
#include "ui/hud/CinematicSkipPopup.h"
#include "ui/GlobalEnums.UI.h"

class CheckpointSprite;
class ControllerDetect;
class GameManager;
class GameMenuOptions;
class GameSettings;
class HeroController;
class InputHandler;
class MainMenuOptions;
class MenuAchievementsList;
class MenuAudioController;
class BrightnessSetting;
class MenuAudioSlider;
class MenuButtonList;
class MenuFrameCapSetting;
class MenuLanguageSetting;
class MenuOptionHorizontal;
class MenuResolutionSetting;
class MenuScreen;
class MenuSetting;
class OverscanSetting;
class PlayerData;
class PreselectOption;
class ResolutionCountdownTimer;
class SaveSlotButton;
class UIButtonSkins;
class VantryOstrelInputModule;
namespace engine {
class Machine;
class Snapshot;
class SpriteDraw;
class StateAnimator;
class UiCanvas;
class UiCanvasGroup;
class UiCanvasScaler;
class UiEventSystem;
class UiHitTester;
class UiRect;
}  // namespace engine

// The menu manager: runs every menu page. One per run: the first one is kept across scene loads
// and any later one destroys its own object. A change of page is a routine that hides the old
// page and shows the new one in stages on unscaled time, so menus work while the game is paused.
class UIManager : public engine::Component {
 public:
  static constexpr float MENU_FADE_DELAY = 0.1f;
  static constexpr float MENU_FADE_ALPHA_TOLERANCE = 0.05f;
  static constexpr float MENU_FADE_FAILSAFE = 2.0f;
  static constexpr float MENU_MODAL_DIMMER_ALPHA = 0.8f;
  static constexpr float startMenuDelay = 1.0f;

  // The kept manager; searched for among the loaded objects when none is known (and then kept
  // across loads). Logs an error and answers null when there is none.
  static UIManager* instance();
  // The kept manager without a search or a log: for callers for which no menus is normal.
  static UIManager* UnsafeInstance();
  // True from the start of the profile menu's routine until that menu has fully appeared.
  static bool IsSaveProfileMenu();
  static void IsSaveProfileMenu(bool value);

  // ---- Services (SetupRefs) ----
  engine::Ref<GameManager> gm;
  std::shared_ptr<GameSettings> gs;
  engine::Ref<HeroController> hero_ctrl;
  std::shared_ptr<PlayerData> playerData;
  engine::Ref<InputHandler> ih;
  engine::Ref<MenuAudioController> uiAudioPlayer;
  engine::Ref<VantryOstrelInputModule> inputModule;
  // Alpha per second of unscaled time in every fade.
  float MENU_FADE_SPEED = 3.2f;
  GlobalEnums::UIState uiState = GlobalEnums::UIState::INACTIVE;
  GlobalEnums::MainMenuState menuState = GlobalEnums::MainMenuState::LOGO;
  engine::Ref<engine::UiEventSystem> eventSystem;
  engine::Ref<engine::UiCanvas> UICanvas;
  engine::Ref<engine::UiCanvasGroup> modalDimmer;
  engine::Ref<engine::UiCanvasScaler> canvasScaler;
  engine::Ref<engine::Snapshot> gameplaySnapshot;
  engine::Ref<engine::Snapshot> menuSilenceSnapshot;
  engine::Ref<engine::Snapshot> menuPauseSnapshot;

  // ---- Title and profiles ----
  engine::Ref<engine::UiCanvasGroup> mainMenuScreen;
  engine::Ref<MainMenuOptions> mainMenuButtons;
  engine::Ref<engine::SpriteDraw> gameTitle;
  engine::Ref<engine::Machine> subtitleFSM;
  engine::Ref<PreselectOption> saveProfilePreselect;
  engine::Ref<engine::UiCanvasGroup> saveProfileScreen;
  engine::Ref<engine::UiCanvasGroup> saveProfileTitle;
  engine::Ref<engine::UiCanvasGroup> saveProfileControls;
  engine::Ref<engine::StateAnimator> saveProfileTopFleur;
  engine::Ref<PreselectOption> saveSlots;
  engine::Ref<SaveSlotButton> slotOne;
  engine::Ref<SaveSlotButton> slotTwo;
  engine::Ref<SaveSlotButton> slotThree;
  engine::Ref<SaveSlotButton> slotFour;

  // ---- Option pages ----
  engine::Ref<MenuScreen> optionsMenuScreen;
  engine::Ref<MenuScreen> gameOptionsMenuScreen;
  engine::Ref<GameMenuOptions> gameMenuOptions;
  engine::Ref<MenuLanguageSetting> languageSetting;
  engine::Ref<MenuSetting> backerCreditsSetting;
  engine::Ref<MenuSetting> nativeAchievementsSetting;
  engine::Ref<MenuSetting> controllerRumbleSetting;
  engine::Ref<MenuSetting> hudSetting;
  engine::Ref<MenuSetting> cameraShakeSetting;
  engine::Ref<MenuSetting> switchFrameCapSetting;
  engine::Ref<MenuScreen> audioMenuScreen;
  engine::Ref<MenuAudioSlider> masterSlider;
  engine::Ref<MenuAudioSlider> musicSlider;
  engine::Ref<MenuAudioSlider> soundSlider;
  engine::Ref<MenuScreen> videoMenuScreen;
  engine::Ref<MenuScreen> advancedVideoMenuScreen;
  engine::Ref<MenuResolutionSetting> resolutionOption;
  engine::Ref<ResolutionCountdownTimer> countdownTimer;
  engine::Ref<MenuOptionHorizontal> fullscreenMenuOption;
  engine::Ref<MenuSetting> fullscreenOption;
  engine::Ref<MenuSetting> vsyncOption;
  engine::Ref<MenuFrameCapSetting> frameCapOption;
  engine::Ref<MenuSetting> particlesOption;
  engine::Ref<MenuSetting> shadersOption;
  engine::Ref<MenuSetting> ditheringOption;
  engine::Ref<MenuSetting> noiseOption;
  engine::Ref<MenuScreen> gamepadMenuScreen;
  engine::Ref<MenuScreen> advancedGamepadMenuScreen;
  engine::Ref<MenuButtonList> advancedGamepadButtons;
  engine::Ref<MenuSetting> controllerRumbleSettingAdvanced;
  engine::Ref<MenuSetting> nativeInputSetting;
  engine::Ref<MenuSetting> xInputSetting;
  engine::Ref<MenuSetting> mFiSetting;
  engine::Ref<ControllerDetect> controllerDetect;
  engine::Ref<MenuScreen> remapGamepadMenuScreen;
  engine::Ref<MenuScreen> keyboardMenuScreen;
  engine::Ref<MenuScreen> overscanMenuScreen;
  engine::Ref<OverscanSetting> overscanSetting;
  engine::Ref<MenuScreen> brightnessMenuScreen;
  engine::Ref<BrightnessSetting> brightnessSetting;
  engine::Ref<MenuScreen> achievementsMenuScreen;
  // Kept active by DisableScreens.
  engine::Ref<engine::SceneObject> achievementsPopupPanel;
  engine::Ref<MenuScreen> extrasMenuScreen;
  engine::Ref<MenuScreen> extrasContentMenuScreen;
  engine::Ref<MenuScreen> playModeMenuScreen;
  // The pause menu's animator, with the bool "clear".
  engine::Ref<engine::StateAnimator> pauseMenuAnimator;
  engine::Ref<MenuScreen> pauseMenuScreen;
  engine::Ref<MenuScreen> engageMenuScreen;
  // True once the user has passed the engage menu.
  bool didLeaveEngageMenu = false;
  engine::Ref<MenuScreen> noSaveMenuScreen;
  engine::Ref<MenuScreen> quitGamePrompt;
  engine::Ref<MenuScreen> returnMainMenuPrompt;
  engine::Ref<MenuScreen> resolutionPrompt;
  engine::Ref<CinematicSkipPopup> cinematicSkipPopup;
  // Glyphs and the mapping widgets of the controller and keyboard pages.
  engine::Ref<UIButtonSkins> uiButtonSkins;

  // ---- Run state ----
  // True while the pause menu is being opened.
  bool ignoreUnpause = false;
  bool isFadingMenu = false;
  // Scaled game time until which the menus count as fading.
  float startMenuTime = 0.0f;
  engine::RoutineHandle togglePauseCo;
  engine::RoutineHandle goToPauseMenuCo;
  // Pointer hits on the menus; enabled exactly while the cursor shows.
  engine::Ref<engine::UiHitTester> graphicRaycaster;
  // Menu changes under way; the game flow leaves the menus alone while any runs.
  int menuAnimationCounter = 0;
  bool registeredSaveStoreChangedEvent = false;
  // Play mode chosen for the new game being started.
  bool permaDeath = false;
  bool bossRush = false;

  // ---- Life cycle ----
  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;
  // Called by the game manager at every scene start.
  void SceneInit();
  void SetupRefs();

  // ---- States ----
  bool IsFadingMenu() const;
  bool IsAnimatingMenus() const { return menuAnimationCounter > 0; }
  void SetState(GlobalEnums::UIState newState);
  // MAIN_MENU gives MAIN_MENU_HOME, LOADING LOADING, ENTERING_LEVEL and PLAYING give PLAYING,
  // CUTSCENE CUTSCENE; the other game states change nothing.
  void SetUIStartState(GlobalEnums::GameState gameState);
  void SetMenuState(GlobalEnums::MainMenuState newState) { menuState = newState; }

  // ---- Menu changes ----
  // Runs `routine` inside the counting worker; answers the worker's handle.
  engine::RoutineHandle StartMenuAnimationRoutine(engine::Routine routine);
  engine::Routine StartMenuAnimationWorker(engine::Routine routine);
  engine::Routine ShowMenu(engine::Ref<MenuScreen> menu);
  engine::Routine HideMenu(engine::Ref<MenuScreen> menu);
  // Hides the page of the current menu state, first saving that page's settings group.
  engine::Routine HideCurrentMenu();
  void HideMenuInstant(MenuScreen* menu);

  // ---- Title menus and game start ----
  // Seconds between the profile menu's slots appearing, and before its controls appear.
  static constexpr float SaveSlotStagger = 0.165f;
  static constexpr float SaveControlsDelay = 0.695f;
  static constexpr float CreditsFadeSeconds = 2.5f;

  // The menu changes the game flow asks for while watching the platform's engagement.
  void UIGoToEngageMenu();
  // Forgets every slot's summary, then the engage menu.
  void UIExplicitSwitchUser();
  void UIGoToMainMenu();
  void UIGoToNoSaveMenu();
  void UIMainStartGame();
  void UIGoToProfileMenu();
  void UIReturnToProfileMenu();
  void UIGoToPlayModeMenu();
  void StartNewGame(bool permaDeath, bool bossRush);
  void UIStartNewGame();
  // Resumes a start stopped at a calibration page, with the mode chosen before.
  void UIStartNewGameContinue();
  void UIGoToExtrasMenu();
  void UIGoToExtrasContentMenu();
  void UIGoToMenuCredits();
  void UIShowQuitGamePrompt();
  void QuitGame();
  // Resets every slot, animated while the profile menu shows or is opening.
  void ReloadSaves();
  engine::Routine GoToEngageMenu();
  engine::Routine GoToMainMenu();
  // A plainer showing of the main menu; the caller starts it.
  engine::Routine ShowMainMenuHome();
  engine::Routine GoToNoSaveMenu();
  engine::Routine GoToProfileMenu();
  engine::Routine GoToPlayModeMenu();
  engine::Routine GoToExtrasMenu();
  engine::Routine GoToExtrasContentMenu();
  engine::Routine GoToMenuCredits();
  engine::Routine GoToQuitGamePrompt();
  // Slots one to four not yet read are read one at a time, in order.
  engine::Routine PrepareSaveFilesInOrder();
  // Leaves menuState and menu input to the caller.
  engine::Routine HideSaveProfileMenu();

  // ---- Pause menu and the return to the title ----
  void UIGoToPauseMenu();
  void UIClosePauseMenu();
  // Ignored while the pause menu is still appearing.
  void TogglePauseGame();
  void UIClearPauseMenu();
  void UnClearPauseMenu();
  void UIShowReturnMenuPrompt();
  void UILeaveExitToMenuPrompt();
  void UIReturnToMainMenu();
  engine::Routine GoToPauseMenu();
  engine::Routine GoToReturnMenuPrompt();
  engine::Routine LeaveExitToMenuPrompt();
  engine::Routine ReturnToMainMenu();

  // ---- Option pages and stored settings ----
  // Each page entry runs its routine in the counting worker unless said otherwise. A row's
  // change is applied at once; a page's settings group is written when HideCurrentMenu leaves it.
  void UIGoToOptionsMenu();
  void UILeaveOptionsMenu();
  void UIGoToGameOptionsMenu();
  void UIGoToAudioMenu();
  // `rollbackRes`: the resolution prompt's countdown ran out and the old resolution comes back.
  void UIGoToVideoMenu(bool rollbackRes);
  // Started directly, outside the worker.
  void UIGoToAdvancedVideoMenu();
  void UIShowResolutionPrompt(bool startTimer);
  void UIGoToControllerMenu();
  void UIGoToAdvancedControllerMenu();
  void UIGoToRemapControllerMenu();
  void UIGoToKeyboardMenu();
  void UIGoToOverscanMenu();
  void UIGoToBrightnessMenu();
  engine::Routine GoToOptionsMenu();
  engine::Routine LeaveOptionsMenu();
  engine::Routine GoToGameOptionsMenu();
  engine::Routine GoToAudioMenu();
  engine::Routine GoToVideoMenu(bool rollbackRes);
  engine::Routine GoToAdvancedVideoMenu();
  engine::Routine GoToResolutionPrompt(bool startTimer);
  engine::Routine GoToControllerMenu();
  engine::Routine GoToAdvancedControllerMenu();
  engine::Routine GoToRemapControllerMenu();
  engine::Routine GoToKeyboardMenu();
  engine::Routine GoToOverscanMenu();
  engine::Routine GoToBrightnessMenu();

  // Apply buttons: each leaves its page, which writes the page's group on the way.
  void ApplyAudioMenuSettings();
  void ApplyVideoMenuSettings();
  void ApplyAdvancedVideoMenuSettings();
  void ApplyControllerMenuSettings();
  void ApplyAdvancedControllerMenuSettings();
  void ApplyRemapGamepadMenuSettings();
  void ApplyKeyboardMenuSettings();
  void ApplyGameMenuSettings();
  void ApplyBrightnessSettings();
  void ApplyOverscanSettings(bool goToBrightness);

  // Reset buttons.
  void DefaultAudioMenuSettings();
  void DefaultVideoMenuSettings();
  void DefaultAdvancedVideoMenuSettings();
  void DefaultGamepadMenuSettings();
  void DefaultAdvancedGamepadMenuSettings();
  void DefaultKeyboardMenuSettings();
  void DefaultGameMenuSettings();

  // The rows show the settings in memory; some rows also apply what they show.
  void RefreshAudioControls();
  void RefreshVideoControls();
  void RefreshAdvancedGamepadControls();
  void RefreshGameOptionsControls();
  void RefreshKeyboardControls();

  // Loads from storage, then the rows.
  void LoadAudioSettings();
  void LoadVideoSettings();
  void LoadAdvancedControllerSettings();
  void LoadGameOptionsSettings();
  // The calibration flags, then every group the option pages show.
  void LoadStoredSettings();
  // The stored settings and the stored language; texts are redrawn when the language changed.
  void LoadGameSettings();

  void ConfigureMenu();
  void SaveOverscanSettings();
  void SaveBrightnessSettings();
  // V-sync and a frame cap exclude each other: each switches the other off.
  void DisableFrameCapSetting();
  void DisableVsyncSetting();

  // ---- Achievements page ----
  engine::Ref<MenuAchievementsList> menuAchievementsList;
  void UIGoToAchievementsMenu();
  engine::Routine GoToAchievementsMenu();
  // Now when the platform knows the achievement states, else once it reports them.
  void PreInitAchievementsList();

  // ---- Canvas operations ----
  // Object active, interactable, alpha 1.
  void ShowCanvasGroup(engine::UiCanvasGroup& group);
  // Not interactable, alpha 0, object inactive.
  void HideCanvasGroup(engine::UiCanvasGroup& group);
  void ShowCanvas(engine::UiCanvas& canvas);
  void HideCanvas(engine::UiCanvas& canvas);
  void EnableChildren(engine::UiRect& parent);
  void EnableChildren(engine::UiCanvas& parent);
  void DisableChildren(engine::UiCanvas& parent);
  // Length of the first clip of that name in the animator's graph; -1 when there is none.
  float GetAnimationClipLength(const engine::StateAnimator& animator, std::string_view clipName) const;
  engine::Routine FadeInCanvasGroup(engine::Ref<engine::UiCanvasGroup> group);
  engine::Routine FadeInCanvasGroupAlpha(engine::Ref<engine::UiCanvasGroup> group, float endAlpha);
  engine::Routine FadeOutCanvasGroup(engine::Ref<engine::UiCanvasGroup> group);
  engine::Routine FadeInSprite(engine::Ref<engine::SpriteDraw> sprite);
  engine::Routine FadeOutSprite(engine::Ref<engine::SpriteDraw> sprite);
  // Every direct child of the menu canvas off but "PauseMenuScreen"; the achievement popups on.
  void DisableScreens();

  // ---- Audio ----
  void AudioGoToPauseMenu(float duration);
  void AudioGoToGameplay(float duration);
  void FadeOutMenuAudio(float duration);

  // ---- Cutscene prompt ----
  void ShowCutscenePrompt(CinematicSkipPopup::Texts text);
  void HideCutscenePrompt();

  // Drops the title-only pages once a game starts.
  void MakeMenuLean();

  // ---- Leaving the menus for a saved game, and the save icon ----
  engine::Ref<CheckpointSprite> checkpointSprite;
  // A saved game is being continued: menu input stops and the slot menu goes away.
  void ContinueGame();

  // ---- Save store ----
  void RegisterSaveStoreChangedEvent();
  void UnregisterSaveStoreChangedEvent();
  void OnSaveStoreStateChanged(bool mounted);

 private:
  // Begins a fade as its own routine so the stages of a page run side by side.
  engine::RoutineHandle Begin(engine::Routine routine) { return StartRoutine(std::move(routine)); }
  static void ShowTrigger(engine::StateAnimator& animator, bool show);
  void TakeInputHandler();
  void OnSlotSpace(bool hasSpace);
  void PlayStartGameSound();
  SaveSlotButton* SlotOfIndex(int index) const;
  // The hide of the main menu the title routines share: logo and subtitle out, menu faded.
  engine::Routine HideMainMenuForSubmenu();

  int saveStoreToken_ = 0;
};
