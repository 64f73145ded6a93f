// The title scene's menus: engage, main, no-save, profiles, play modes, extras, credits and the
// quit prompt, and the hand-over to a new or a loaded game.

#include <utility>

#include "engine/anim/StateAnimator.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/fsm/Machine.h"
#include "engine/render/SpriteDraw.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiCanvasGroup.h"
#include "engine/ui/UiEventSystem.h"
#include "flow/GameManager.h"
#include "foundation/TimeScaleIndependentUpdate.h"
#include "input/InputHandler.h"
#include "persistence/GameSettings.h"
#include "persistence/Platform.h"
#include "presentation/CameraController.h"
#include "presentation/audio/MenuAudioController.h"
#include "ui/menus/MainMenuOptions.h"
#include "ui/menus/MenuScreen.h"
#include "ui/menus/UIManager.h"
#include "ui/menus/UIManagerSteps.h"
#include "ui/widgets/MenuStyles.h"
#include "ui/widgets/PreselectOption.h"
#include "ui/widgets/SaveSlotButton.h"

using GlobalEnums::MainMenuState;
using namespace uimanager;

namespace {

// This must match the key under which the index was stored. If nothing is found, the default 0 is
// used and the first slot is highlighted.
constexpr const char* LastProfileIndexKey = "lastProfileIndex";
constexpr const char* PermadeathRecord = "RecPermadeathMode";
constexpr const char* BossRushRecord = "RecBossRushMode";
constexpr const char* CreditsScene = "Menu_Credits";
// The subtitle is driven by named events, so the text passed in must match an event the machine
// knows. Without a machine nothing is sent.
void SendSubtitle(const UIManager& ui, const char* eventName) {
  if (engine::Machine* machine = ui.subtitleFSM.Get()) machine->SendEvent(eventName);
}

void SetActive(const engine::Ref<engine::SpriteDraw>& sprite) {
  if (engine::SpriteDraw* target = sprite.Get()) target->Object().SetActive(true);
}

// Activates the object and does not touch its alpha; the callers start the fade separately.
void SetActive(const engine::Ref<engine::UiCanvasGroup>& group) {
  if (engine::UiCanvasGroup* target = group.Get()) target->Object().SetActive(true);
}

void SetInteractable(const engine::Ref<engine::UiCanvasGroup>& group, bool interactable) {
  if (engine::UiCanvasGroup* target = group.Get()) target->interactable = interactable;
}

// Lets a MenuScreen's own group be passed to the fade helpers, which take a group reference. A
// missing screen gives an empty reference.
engine::Ref<engine::UiCanvasGroup> OwnGroup(const engine::Ref<MenuScreen>& screen) {
  const MenuScreen* target = screen.Get();
  return RefTo(target != nullptr ? target->screenCanvasGroup() : nullptr);
}

// Without a game manager a record reads as 0, the same as a mode that has not been unlocked, so
// the play mode page is not offered.
int StatusRecord(UIManager& ui, const char* key) {
  GameManager* manager = Manager(ui);
  return manager != nullptr ? manager->GetStatusRecordInt(key) : 0;
}

// Real seconds on the game manager's time tool, so they pass while the game clock is stopped.
engine::Routine WaitUnscaled(UIManager& ui, float seconds) {
  GameManager* manager = Manager(ui);
  // The manager and its tool can each be missing; the engine's own real-time wait then takes over,
  // so the pause has the same length either way.
  if (TimeScaleIndependentUpdate* tool = manager != nullptr ? manager->timeTool.Get() : nullptr) {
    co_await tool->TimeScaleIndependentWaitForSeconds(seconds);
  } else {
    co_await engine::WaitRealSeconds(seconds);
  }
}

}  // namespace

// ---- Helpers ----

void UIManager::TakeInputHandler() {
  // The handler is taken over once and then kept. If the game manager is not there yet, the field
  // stays empty and the next menu routine tries again.
  if (ih) return;
  if (GameManager* manager = Manager(*this)) ih = manager->inputHandler;
}

void UIManager::PlayStartGameSound() {
  if (MenuAudioController* audio = uiAudioPlayer.Get()) audio->PlayStartGame();
}

// Maps a profile number to its slot, with slot one for 1 and for any number outside 2 to 4. So 3
// gives the third slot, while 0, the default when no last profile is stored, gives the first.
SaveSlotButton* UIManager::SlotOfIndex(int index) const {
  switch (index) {
    case 2: return slotTwo.Get();
    case 3: return slotThree.Get();
    case 4: return slotFour.Get();
    default: return slotOne.Get();
  }
}

engine::Routine UIManager::HideMainMenuForSubmenu() {
  // The title and subtitle fade beside the menu and only the menu's own fade is awaited, so the
  // caller goes on as soon as the buttons are gone.
  Begin(FadeOutSprite(gameTitle));
  SendSubtitle(*this, "FADE OUT");
  co_await FadeOutCanvasGroup(mainMenuScreen);
}

// ---- Entries ----

void UIManager::UIGoToEngageMenu() { StartMenuAnimationRoutine(GoToEngageMenu()); }

void UIManager::UIExplicitSwitchUser() {
  // The caches are cleared before the engage menu opens, so that slot contents kept for the
  // previous user are dropped before another one can engage.
  for (const engine::Ref<SaveSlotButton>* slot : {&slotOne, &slotTwo, &slotThree, &slotFour}) {
    if (SaveSlotButton* button = slot->Get()) button->ClearCache();
  }
  UIGoToEngageMenu();
}

void UIManager::UIGoToMainMenu() { StartMenuAnimationRoutine(GoToMainMenu()); }

void UIManager::UIGoToNoSaveMenu() { StartMenuAnimationRoutine(GoToNoSaveMenu()); }

void UIManager::UIMainStartGame() {
  const Platform* platform = Platform::Current();
  // A missing platform counts as saving not allowed, so the game then starts without a slot and
  // the profile page is never shown.
  if (platform != nullptr && platform->IsSavingAllowedByEngagement()) {
    UIGoToProfileMenu();
    return;
  }
  // Nothing will be saved: the game gets no slot.
  if (GameManager* manager = Manager(*this)) manager->profileID = GameManager::NoSaveSlotID;
  // One unlocked mode is enough to offer the choice. If neither record equals 1 there is nothing
  // to choose, and a normal game starts directly.
  if (StatusRecord(*this, PermadeathRecord) == 1 || StatusRecord(*this, BossRushRecord) == 1) {
    UIGoToPlayModeMenu();
  } else {
    StartNewGame(false, false);
  }
}

void UIManager::UIGoToProfileMenu() { StartMenuAnimationRoutine(GoToProfileMenu()); }

// Leads back to where a start began: the profile page when saving is allowed, otherwise the main
// menu, because a player without slots never saw the profiles.
void UIManager::UIReturnToProfileMenu() {
  const Platform* platform = Platform::Current();
  if (platform != nullptr && platform->IsSavingAllowedByEngagement()) {
    UIGoToProfileMenu();
  } else {
    UIGoToMainMenu();
  }
}

void UIManager::UIGoToPlayModeMenu() { StartMenuAnimationRoutine(GoToPlayModeMenu()); }

void UIManager::UIStartNewGame() { StartNewGame(false, false); }

// Passes back the modes stored by the last StartNewGame, so a detour through calibration does not
// lose them. UIStartNewGame, by contrast, resets both to false.
void UIManager::UIStartNewGameContinue() { StartNewGame(permaDeath, bossRush); }

void UIManager::StartNewGame(bool newPermaDeath, bool newBossRush) {
  // Stored before the early returns below, because UIStartNewGameContinue and the later
  // OnSlotSpace both read these fields.
  permaDeath = newPermaDeath;
  bossRush = newBossRush;
  StopMenuInput(*this);
  // The first new game on this machine calibrates the screen first; the calibration pages
  // resume the start through UIStartNewGameContinue with the mode remembered above.
  GameManager* manager = Manager(*this);
  // The manager's own settings object comes first, then the game manager's. With neither, both
  // calibration checks are skipped.
  const GameSettings* settings = gs ? gs.get() : manager != nullptr ? manager->gameSettings.get() : nullptr;
  // Each call handles at most one calibration page, overscan first. With both values at 0, the
  // first call opens overscan; once that is set, the next opens brightness; once that is set too,
  // a third gets past both checks and asks for slot space.
  if (settings != nullptr && settings->overscanAdjusted == 0) {
    UIGoToOverscanMenu();
    return;
  }
  if (settings != nullptr && settings->brightnessAdjusted == 0) {
    UIGoToBrightnessMenu();
    return;
  }
  PlayStartGameSound();
  if (manager == nullptr) return;
  // The answer may arrive after this menu is gone. The callback holds a reference that it checks,
  // not a bare this pointer, and does nothing if the menu no longer exists.
  const engine::Ref<UIManager> self = RefTo(this);
  manager->EnsureSaveSlotSpace([self](bool hasSpace) {
    if (UIManager* ui = self.Get()) ui->OnSlotSpace(hasSpace);
  });
}

// Takes the answer about slot space. With space, the menu fades and the game starts. Without it,
// the player ends up on the profile page: taken there from another page, or kept there with input
// switched back on and the slot selected again.
void UIManager::OnSlotSpace(bool hasSpace) {
  GameManager* manager = Manager(*this);
  if (hasSpace) {
    // The profile page consists of separate groups and slots and is not a MenuScreen, so it needs
    // its own hide routine.
    if (menuState == MainMenuState::SAVE_PROFILES) {
      Begin(HideSaveProfileMenu());
    } else {
      Begin(HideCurrentMenu());
    }
    PlayStartGameSound();
    if (MenuStyles* styles = MenuStyles::Instance()) styles->StopAudio();
    // The hide above was started and not awaited, so the new game begins while the menu is still
    // fading.
    if (manager != nullptr) manager->StartNewGame(permaDeath, bossRush);
    return;
  }
  if (menuState != MainMenuState::SAVE_PROFILES) {
    UIReturnToProfileMenu();
    return;
  }
  // StartNewGame had switched input off; without this the player would be stuck on the profile
  // page.
  StartMenuInput(*this);
  engine::UiEventSystem* es = eventSystem ? eventSystem.Get() : engine::UiEventSystem::Current();
  if (es == nullptr) return;
  // The old selection is dropped first, so nothing stays selected if the slot looked up next is
  // missing.
  es->SetSelected(nullptr);
  if (SaveSlotButton* slot = SlotOfIndex(manager != nullptr ? manager->profileID : 1)) es->SetSelected(&slot->Object());
}

void UIManager::ContinueGame() {
  StopMenuInput(*this);
  PlayStartGameSound();
  if (MenuStyles* styles = MenuStyles::Instance()) styles->StopAudio();
  // This only takes the menu away, with input left off; no save is loaded here. Pages other than
  // the profiles are not hidden.
  if (menuState == MainMenuState::SAVE_PROFILES) Begin(HideSaveProfileMenu());
}

void UIManager::ReloadSaves() {
  GameManager* manager = Manager(*this);
  for (const engine::Ref<SaveSlotButton>* slot : {&slotOne, &slotTwo, &slotThree, &slotFour}) {
    // Slots are reset with the current game manager; empty slot references are passed over.
    if (SaveSlotButton* button = slot->Get()) button->ResetButton(manager);
  }
}

void UIManager::UIGoToExtrasMenu() { StartMenuAnimationRoutine(GoToExtrasMenu()); }

void UIManager::UIGoToExtrasContentMenu() { StartMenuAnimationRoutine(GoToExtrasContentMenu()); }

void UIManager::UIGoToMenuCredits() { StartMenuAnimationRoutine(GoToMenuCredits()); }

void UIManager::UIShowQuitGamePrompt() { StartMenuAnimationRoutine(GoToQuitGamePrompt()); }

void UIManager::QuitGame() {
  StopMenuInput(*this);
  // The quit routine belongs to the game manager but is run as a menu animation here. Input stays
  // off, so nothing else can be chosen on the way out.
  if (GameManager* manager = Manager(*this)) StartMenuAnimationRoutine(manager->QuitGame());
}

// ---- Routines ----

engine::Routine UIManager::GoToEngageMenu() {
  TakeInputHandler();
  StopMenuInput(*this);
  didLeaveEngageMenu = false;
  // The old engagement is cleared before the page appears, so that the menu waits for a fresh one.
  if (Platform* platform = Platform::Current()) platform->ClearEngagement();
  switch (menuState) {
    case MainMenuState::SAVE_PROFILES: co_await HideSaveProfileMenu(); break;
    case MainMenuState::MAIN_MENU:
      // The title logo stays up.
      SetInteractable(mainMenuScreen, false);
      co_await FadeOutCanvasGroup(mainMenuScreen);
      break;
    default: co_await HideCurrentMenu(); break;
  }
  // Stopped a second time because the hide above spans several frames, in which input may have
  // been switched on again.
  StopMenuInput(*this);
  SetActive(gameTitle);
  if (MenuStyles* styles = MenuStyles::Instance()) styles->UpdateTitle();
  // Stays empty when there is no engage screen, and is then passed on to the fade as it is.
  engine::Ref<engine::UiCanvasGroup> engageGroup;
  if (MenuScreen* engage = engageMenuScreen.Get()) {
    engage->Object().SetActive(true);
    engageGroup = OwnGroup(engageMenuScreen);
  }
  // The title, subtitle, ornaments and heading all start together; only the fade of the page's own
  // group is awaited below.
  Begin(FadeInSprite(gameTitle));
  SendSubtitle(*this, "FADE IN");
  if (MenuScreen* engage = engageMenuScreen.Get()) {
    if (engine::StateAnimator* fleur = engage->topFleur.Get()) ShowTrigger(*fleur, true);
    if (engine::StateAnimator* fleur = engage->bottomFleur.Get()) ShowTrigger(*fleur, true);
    if (engage->title) Begin(FadeInCanvasGroup(engage->title));
  }
  co_await FadeInCanvasGroup(engageGroup);
  co_await engine::NextFrame{};
  // Menu input stays stopped: the game flow leaves this menu once the user is engaged.
  menuState = MainMenuState::ENGAGE_MENU;
}

engine::Routine UIManager::GoToMainMenu() {
  TakeInputHandler();
  StopMenuInput(*this);
  switch (menuState) {
    // These pages are MenuScreens and share one way of hiding. The profiles need their own, and
    // any other state, such as the first entry, has nothing to hide.
    case MainMenuState::OPTIONS_MENU:
    case MainMenuState::ACHIEVEMENTS_MENU:
    case MainMenuState::QUIT_GAME_PROMPT:
    case MainMenuState::PLAY_MODE_MENU:
    case MainMenuState::EXTRAS_MENU:
    case MainMenuState::ENGAGE_MENU:
    case MainMenuState::NO_SAVE_MENU: co_await HideCurrentMenu(); break;
    case MainMenuState::SAVE_PROFILES: co_await HideSaveProfileMenu(); break;
    default: break;
  }
  StopMenuInput(*this);
  SetActive(gameTitle);
  SetActive(mainMenuScreen);
  if (MenuStyles* styles = MenuStyles::Instance()) styles->UpdateTitle();
  Begin(FadeInSprite(gameTitle));
  SendSubtitle(*this, "FADE IN");
  co_await FadeInCanvasGroup(mainMenuScreen);
  // Becomes interactable after the fade, so half-visible buttons cannot be pressed. It also undoes
  // the lock set when the engage menu was opened from here.
  SetInteractable(mainMenuScreen, true);
  StartMenuInput(*this);
  // The highlight waits one frame after input was switched on, and the state is recorded last,
  // when the menu is ready to use.
  co_await engine::NextFrame{};
  if (MainMenuOptions* buttons = mainMenuButtons.Get()) buttons->HighlightDefault(false);
  menuState = MainMenuState::MAIN_MENU;
}

// Brings the main menu up without hiding another page or fading the title. Unlike GoToMainMenu it
// records the state at the start, so the menu counts as current while it is still fading in.
engine::Routine UIManager::ShowMainMenuHome() {
  StopMenuInput(*this);
  menuState = MainMenuState::MAIN_MENU;
  if (engine::UiCanvasGroup* menu = mainMenuScreen.Get()) menu->alpha = 0.0f;
  if (engine::UiCanvas* canvas = UICanvas.Get()) canvas->Object().SetActive(true);
  SetActive(mainMenuScreen);
  // The reference is looked up again every frame, because the group may be destroyed during the
  // wait; the loop then simply ends.
  while (engine::UiCanvasGroup* menu = mainMenuScreen.Get()) {
    if (menu->alpha >= 1.0f) break;
    // Unscaled time keeps the fade going while the game clock is stopped. The check after it saves
    // a needless frame at the end: with steps of 0.4, alpha goes 0.4, 0.8, 1.2, leaves the loop
    // and is set to exactly 1 below.
    menu->alpha += engine::Time::UnscaledDelta() * MENU_FADE_SPEED;
    if (menu->alpha >= 1.0f) break;
    co_await engine::NextFrame{};
  }
  if (engine::UiCanvasGroup* menu = mainMenuScreen.Get()) {
    menu->alpha = 1.0f;
    menu->interactable = true;
  }
  StartMenuInput(*this);
  co_await engine::NextFrame{};
  if (MainMenuOptions* buttons = mainMenuButtons.Get()) buttons->HighlightDefault(false);
}

engine::Routine UIManager::GoToNoSaveMenu() {
  TakeInputHandler();
  StopMenuInput(*this);
  co_await HideCurrentMenu();
  StopMenuInput(*this);
  if (MenuScreen* screen = noSaveMenuScreen.Get()) screen->Object().SetActive(true);
  co_await ShowMenu(noSaveMenuScreen);
  menuState = MainMenuState::NO_SAVE_MENU;
  StartMenuInput(*this);
}

engine::Routine UIManager::GoToProfileMenu() {
  StopMenuInput(*this);
  IsSaveProfileMenu(true);
  // However the routine ends, the flag must not stay up: it makes every later reload animate.
  struct ClearFlag {
    // The object lives in the routine's own frame, so its destructor also runs when the routine is
    // dropped while waiting.
    ~ClearFlag() { UIManager::IsSaveProfileMenu(false); }
  } clearFlag;
  switch (menuState) {
    case MainMenuState::PLAY_MODE_MENU:
      co_await HideCurrentMenu();
      StopMenuInput(*this);
      break;
    // Entering the page while it is already up hides nothing and goes straight to showing it
    // afresh.
    case MainMenuState::SAVE_PROFILES: break;
    case MainMenuState::MAIN_MENU: co_await HideMainMenuForSubmenu(); break;
    default: co_await HideCurrentMenu(); break;
  }
  int lastIndex = 0;
  if (Platform* platform = Platform::Current()) lastIndex = platform->LocalSharedData().GetInt(LastProfileIndexKey, 0);
  if (PreselectOption* preselect = saveProfilePreselect.Get()) preselect->SetDefaultHighlight(SlotOfIndex(lastIndex));
  Begin(FadeInCanvasGroup(saveProfileScreen));
  if (engine::StateAnimator* fleur = saveProfileTopFleur.Get()) ShowTrigger(*fleur, true);
  Begin(FadeInCanvasGroup(saveProfileTitle));
  // A second fade of the same group: the screen comes in at twice the rate.
  Begin(FadeInCanvasGroup(saveProfileScreen));
  // The files are read beside the animation and not awaited, so a slow read does not hold up the
  // page. A slot shown below may therefore still be reading.
  Begin(PrepareSaveFilesInOrder());
  co_await engine::WaitSeconds(SaveSlotStagger);
  for (const engine::Ref<SaveSlotButton>* slot : {&slotOne, &slotTwo, &slotThree, &slotFour}) {
    if (SaveSlotButton* button = slot->Get()) button->ShowRelevantModeForSaveFileState();
    // Slots appear one after another. With the wait before the loop and one after each of the four
    // slots, five staggers pass before the delay for the controls begins.
    co_await engine::WaitSeconds(SaveSlotStagger);
  }
  co_await WaitUnscaled(*this, SaveControlsDelay);
  Begin(FadeInCanvasGroup(saveProfileControls));
  // Input comes on once the slots are shown and the controls start to fade in; the first highlight
  // follows a frame later.
  StartMenuInput(*this);
  co_await engine::NextFrame{};
  if (PreselectOption* slots = saveSlots.Get()) slots->HighlightDefault(false);
  menuState = MainMenuState::SAVE_PROFILES;
}

engine::Routine UIManager::PrepareSaveFilesInOrder() {
  for (const engine::Ref<SaveSlotButton>* slot : {&slotOne, &slotTwo, &slotThree, &slotFour}) {
    SaveSlotButton* button = slot->Get();
    // Slots already read, or being read, are left alone, so opening the page again does not repeat
    // the work.
    if (button == nullptr || button->saveFileState != SaveSlotButton::SaveFileStates::NotStarted) continue;
    button->Prepare(Manager(*this), false);
    const engine::Ref<SaveSlotButton> reading = *slot;
    // Waits for this slot before starting the next, so this routine has one read under way at a
    // time. A slot destroyed meanwhile ends the wait.
    while (reading.Get() != nullptr && reading.Get()->saveFileState == SaveSlotButton::SaveFileStates::OperationInProgress) {
      co_await engine::NextFrame{};
    }
  }
}

engine::Routine UIManager::HideSaveProfileMenu() {
  Begin(FadeOutCanvasGroup(saveProfileTitle));
  if (engine::StateAnimator* fleur = saveProfileTopFleur.Get()) ShowTrigger(*fleur, false);
  for (const engine::Ref<SaveSlotButton>* slot : {&slotOne, &slotTwo, &slotThree, &slotFour}) {
    // The wait comes before each slot, and missing slots still cost their share. With the double
    // wait after the loop, six staggers pass before the controls start to fade.
    co_await engine::WaitRealSeconds(SaveSlotStagger);
    if (SaveSlotButton* button = slot->Get()) button->HideSaveSlot();
  }
  co_await engine::WaitRealSeconds(2.0 * SaveSlotStagger);
  // These two fades are awaited in turn, so the screen that carries the slots goes last, and
  // callers can show the next page once it is gone.
  co_await FadeOutCanvasGroup(saveProfileControls);
  co_await FadeOutCanvasGroup(saveProfileScreen);
}

engine::Routine UIManager::GoToPlayModeMenu() {
  StopMenuInput(*this);
  switch (menuState) {
    case MainMenuState::SAVE_PROFILES: co_await HideSaveProfileMenu(); break;
    case MainMenuState::MAIN_MENU: co_await HideMainMenuForSubmenu(); break;
    default: break;
  }
  co_await ShowMenu(playModeMenuScreen);
  menuState = MainMenuState::PLAY_MODE_MENU;
  StartMenuInput(*this);
}

engine::Routine UIManager::GoToExtrasMenu() {
  StopMenuInput(*this);
  switch (menuState) {
    // Hides the content page by name and not through HideCurrentMenu, since this case already
    // knows which page is up.
    case MainMenuState::EXTRAS_CONTENT_MENU: co_await HideMenu(extrasContentMenuScreen); break;
    case MainMenuState::MAIN_MENU: co_await HideMainMenuForSubmenu(); break;
    // An unexpected origin is logged and the page is still shown, without hiding anything first.
    default: engine::Log::Error(EnteringNotImplemented, this); break;
  }
  co_await ShowMenu(extrasMenuScreen);
  menuState = MainMenuState::EXTRAS_MENU;
  StartMenuInput(*this);
}

engine::Routine UIManager::GoToExtrasContentMenu() {
  StopMenuInput(*this);
  // The content page is reached from the extras page. From elsewhere an error is logged, nothing
  // is hidden, and the page opens all the same.
  if (menuState == MainMenuState::EXTRAS_MENU) {
    co_await HideMenu(extrasMenuScreen);
  } else {
    engine::Log::Error(EnteringNotImplemented, this);
  }
  co_await ShowMenu(extrasContentMenuScreen);
  menuState = MainMenuState::EXTRAS_CONTENT_MENU;
  StartMenuInput(*this);
}

engine::Routine UIManager::GoToMenuCredits() {
  StopMenuInput(*this);
  co_await HideCurrentMenu();
  GameManager* manager = Manager(*this);
  if (CameraController* camera = manager != nullptr ? manager->cameraCtrl.Get() : nullptr) {
    camera->FadeOut(GlobalEnums::CameraFadeType::START_FADE);
  }
  // Gives the camera fade time to run before the scene is replaced. Input is not switched back on
  // and menuState is not updated, because this menu is being left for another scene.
  co_await engine::WaitSeconds(CreditsFadeSeconds);
  // The game manager is looked up again, since it may have gone during the wait.
  if (GameManager* loader = Manager(*this)) loader->LoadScene(CreditsScene);
}

engine::Routine UIManager::GoToQuitGamePrompt() {
  StopMenuInput(*this);
  // The prompt belongs to the main menu, whose title and subtitle fade with it. From any other
  // state the error is logged and the prompt still opens.
  if (menuState == MainMenuState::MAIN_MENU) {
    co_await HideMainMenuForSubmenu();
  } else {
    engine::Log::Error(SwitchingNotImplemented, this);
  }
  co_await ShowMenu(quitGamePrompt);
  menuState = MainMenuState::QUIT_GAME_PROMPT;
  StartMenuInput(*this);
}
