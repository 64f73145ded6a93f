/*
 * Keeps one menu manager alive across scene loads and turns game and UI states into menus being
 * shown, hidden or faded. SetUIStartState maps a game state to SetState, which starts the matching
 * menu change and then records the new uiState. Menu changes are coroutines that step through a
 * MenuScreen's parts with real-time waits, so they hold screens through Ref and look them up again
 * after a wait. They share isFadingMenu and the menu input switch, both of which must be restored
 * on the way out. SetupRefs has to run before code that relies on gm, gs or ih.
 */
#include "ui/menus/UIManager.h"

#include <algorithm>
#include <utility>

#include "engine/anim/AnimatorGraph.h"
#include "engine/anim/StateAnimator.h"
#include "engine/audio/Snapshot.h"
#include "engine/core/Destroy.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/fsm/Machine.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteDraw.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiCanvasGroup.h"
#include "engine/ui/UiCanvasScaler.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/ui/UiHitTester.h"
#include "engine/ui/UiRect.h"
#include "flow/GameManager.h"
#include "flow/QuitToMenu.h"
#include "foundation/EventRegister.h"
#include "foundation/Extensions.h"
#include "hero/HeroController.h"
#include "input/ControllerDetect.h"
#include "input/InputHandler.h"
#include "input/MappableControllerButton.h"
#include "input/UIButtonSkins.h"
#include "input/VantryOstrelInputModule.h"
#include "persistence/GameSettings.h"
#include "persistence/Platform.h"
#include "persistence/PlayerData.h"
#include "presentation/GameCameras.h"
#include "presentation/audio/MenuAudioController.h"
#include "ui/hud/CheckpointSprite.h"
#include "ui/hud/CinematicSkipPopup.h"
#include "ui/menus/GameMenuOptions.h"
#include "ui/menus/MenuAudioSlider.h"
#include "ui/menus/MenuSetting.h"
#include "ui/menus/MainMenuOptions.h"
#include "ui/menus/MenuAchievementsList.h"
#include "ui/menus/MenuButtonList.h"
#include "ui/menus/MenuScreen.h"
#include "ui/menus/UIManagerSteps.h"
#include "ui/widgets/BrightnessSetting.h"
#include "ui/widgets/MenuFrameCapSetting.h"
#include "ui/widgets/MenuLanguageSetting.h"
#include "ui/widgets/MenuOptionHorizontal.h"
#include "ui/widgets/MenuResolutionSetting.h"
#include "ui/widgets/OverscanSetting.h"
#include "ui/widgets/ResolutionCountdownTimer.h"
#include "ui/widgets/PreselectOption.h"
#include "ui/widgets/SaveSlotButton.h"

using GlobalEnums::GameState;
using GlobalEnums::MainMenuState;
using GlobalEnums::UIState;
using namespace uimanager;

namespace {

// Set by instance() or OnCreate, whichever runs first, and emptied by OnDestroy of the manager it
// names or by the module callback below.
engine::Ref<UIManager> g_instance;
bool g_isSaveProfileMenu = false;

// The bool gives the registration a static initializer to run in; nothing here reads its value.
const bool uiManagerRegistered = [] {
  // The instance and the profile flag belong to one engine run.
  engine::Engine::RegisterModule(engine::EngineModule{"UIManager", 1, nullptr, [] {
                                                        g_instance.Reset();
                                                        g_isSaveProfileMenu = false;
                                                      }});
  return true;
}();

}  // namespace

// ---- Life cycle and access ----

UIManager* UIManager::instance() {
  // The kept reference answers first, so the world search runs only while no live manager is
  // recorded.
  if (UIManager* kept = g_instance.Get()) return kept;
  UIManager* found = engine::World::FindFirst<UIManager>();
  if (found == nullptr) {
    engine::Log::Error("Couldn't find a UIManager, make sure one exists in the scene.");
    return nullptr;
  }
  // A manager found here may not have run OnCreate yet. When it does, it finds itself recorded,
  // skips both branches and goes straight on to the raycaster lookup.
  g_instance = RefTo(found);
  found->Object().KeepAcrossLoads();
  return found;
}

// Neither searches nor logs, so it returns null before a manager is recorded and after the kept
// one is destroyed. Callers must test the result.
UIManager* UIManager::UnsafeInstance() { return g_instance.Get(); }

// The flag lives beside the instance rather than in it, so it can be read and set with no manager
// present and keeps its value when one is destroyed.
bool UIManager::IsSaveProfileMenu() { return g_isSaveProfileMenu; }
void UIManager::IsSaveProfileMenu(bool value) { g_isSaveProfileMenu = value; }

// Three cases: no manager recorded, so this one takes the role; another one recorded, so this
// object is destroyed; or this one already recorded through instance(), so only the raycaster
// lookup is left.
void UIManager::OnCreate() {
  if (!g_instance) {
    g_instance = RefTo(this);
    Object().KeepAcrossLoads();
  } else if (g_instance.Get() != this) {
    // The title scene loaded again brings a second manager: the kept one stays as it is.
    engine::Destroy(Object());
    return;
  }
  graphicRaycaster = RefTo(Object().GetInChildren<engine::UiHitTester>(true));
}

// A duplicate stops at the first test, so it registers no events and loads no settings. SetupRefs
// comes next because the menu scene test below reads gm.
void UIManager::OnStart() {
  if (g_instance.Get() != this) return;
  SetupRefs();
  GameManager* manager = gm.Get();
  if (manager != nullptr && manager->IsMenuScene()) {
    // IsFadingMenu reports true until this moment. With the clock at 10 and a delay of 0.5, that
    // lasts until 10.5 even if no fade is running.
    startMenuTime = engine::Time::Now() + startMenuDelay;
    // The teardown is still fading the run out: the title starts blanked until it ends.
    if (QuitToMenu::IsQuitting()) EventRegister::SendEvent("ACTIVATE MENU BLANKER");
    const Platform* platform = Platform::Current();
    // Shared data that is mounted can be read through LoadGameSettings now. Otherwise
    // LoadStoredSettings is used, and OnSaveStoreStateChanged calls LoadGameSettings when a mount
    // is reported.
    if (platform != nullptr && platform->IsSharedDataMounted()) {
      LoadGameSettings();
    } else {
      LoadStoredSettings();
    }
    PreInitAchievementsList();
    ConfigureMenu();
  }
  // Outside the menu scene test, so a manager first started in another scene also hears about the
  // save store.
  RegisterSaveStoreChangedEvent();
  if (graphicRaycaster && InputHandler::Instance != nullptr) {
    // Hit testing follows the cursor: while it is hidden the raycaster is off. The Ref is read on
    // each call, so a raycaster destroyed in the meantime is skipped.
    InputHandler::Instance->OnCursorVisibilityChange.Add(*this, [this](bool visible) {
      if (engine::UiHitTester* raycaster = graphicRaycaster.Get()) raycaster->SetEnabled(visible);
    });
  }
  const Platform* platform = Platform::Current();
  if (platform != nullptr && platform->WillPreloadSaveFiles()) {
    // Slots that are unset are passed over, so fewer than four buttons is a valid setup.
    for (const engine::Ref<SaveSlotButton>* slot : {&slotOne, &slotTwo, &slotThree, &slotFour}) {
      if (SaveSlotButton* button = slot->Get()) button->Prepare(gm.Get(), false);
    }
  }
}

// Also runs for a duplicate. That one never registered, so the unregister call returns early, and
// the comparison keeps it from clearing the reference to the kept manager.
void UIManager::OnDestroy() {
  UnregisterSaveStoreChangedEvent();
  if (g_instance.Get() == this) g_instance.Reset();
}

// A duplicate awaiting destruction must not gather references, hence the test.
void UIManager::SceneInit() {
  if (g_instance.Get() == this) SetupRefs();
}

// Can be called repeatedly, and is: at start and again from SceneInit. Manager-owned references
// are refreshed every time, while the title logo and the canvas camera are looked up only when
// empty.
void UIManager::SetupRefs() {
  GameManager* manager = GameManager::instance();
  gm = RefTo(manager);
  // With no GameManager, gm is now empty but gs, playerData and ih keep what an earlier call
  // stored.
  if (manager == nullptr) return;
  gs = manager->gameSettings;
  playerData = manager->playerData;
  ih = manager->inputHandler;
  // Refreshed only in gameplay scenes; elsewhere hero_ctrl keeps its previous Ref, which has to be
  // tested before use.
  if (manager->IsGameplayScene()) hero_ctrl = RefTo(HeroController::SilentInstance());
  // The search goes by object name, so renaming LogoTitle in the scene leaves gameTitle empty
  // unless it was assigned beforehand.
  if (manager->IsMenuScene() && !gameTitle) {
    if (engine::SceneObject* logo = engine::World::FindByName("LogoTitle")) {
      gameTitle = RefTo(logo->Get<engine::SpriteDraw>());
    }
  }
  engine::UiCanvas* canvas = UICanvas.Get();
  // A camera already assigned to the canvas is respected; the main game camera only fills a gap.
  if (canvas != nullptr && !canvas->worldCamera) {
    if (GameCameras* cams = GameCameras::instance()) canvas->worldCamera = cams->mainCamera;
  }
}

// ---- States ----

bool UIManager::IsFadingMenu() const { return isFadingMenu || engine::Time::Now() < startMenuTime; }

// Picks the menu change from the old and new state together, and stores the new state last. Moving
// between PLAYING and PAUSED has its own routines; other changes depend on the target state alone.
void UIManager::SetState(UIState newState) {
  if (!gm) gm = RefTo(GameManager::UnsafeInstance());
  if (newState == uiState) {
    // Asking for the home state again opens the main menu again, without the engagement check
    // below. Any other repeated state does nothing.
    if (newState == UIState::MAIN_MENU_HOME) UIGoToMainMenu();
    return;
  }
  // Both tests need the old uiState, so they are taken before anything can change it.
  const bool closingPause = uiState == UIState::PAUSED && newState == UIState::PLAYING;
  const bool openingPause = uiState == UIState::PLAYING && newState == UIState::PAUSED;
  if (closingPause) {
    UIClosePauseMenu();
  } else if (openingPause) {
    // Its first step runs before uiState changes; it reads the old state to fade the dimmer in.
    UIGoToPauseMenu();
  } else {
    switch (newState) {
      case UIState::INACTIVE:
      case UIState::LOADING:
      case UIState::CUTSCENE:
      // Four states share this: none of them shows a menu, so leftover screens are switched off.
      // PLAYING arrives here when the old state was not PAUSED.
      case UIState::PLAYING: DisableScreens(); break;
      case UIState::MAIN_MENU_HOME: {
        const Platform* platform = Platform::Current();
        // Until the platform reports an engaged user, the home state leads to the engage menu. A
        // null platform counts as not engaged.
        if (platform != nullptr && platform->EngagementState() == Platform::EngagementStates::Engaged) {
          didLeaveEngageMenu = true;
          UIGoToMainMenu();
        } else {
          UIGoToEngageMenu();
        }
        break;
      }
      case UIState::PAUSED:
      // Reaching PAUSED from a state other than PLAYING, or OPTIONS from any, records the state
      // but opens no screen.
      case UIState::OPTIONS: break;
    }
  }
  uiState = newState;
}

// ENTERING_LEVEL is treated as PLAYING already, so the menus are gone before play begins. Game
// states not listed leave uiState alone.
void UIManager::SetUIStartState(GameState gameState) {
  switch (gameState) {
    case GameState::MAIN_MENU: SetState(UIState::MAIN_MENU_HOME); break;
    case GameState::LOADING: SetState(UIState::LOADING); break;
    case GameState::ENTERING_LEVEL:
    case GameState::PLAYING: SetState(UIState::PLAYING); break;
    case GameState::CUTSCENE: SetState(UIState::CUTSCENE); break;
    default: break;
  }
}

// ---- Menu changes ----

namespace {

// Prefers the manager's own reference and falls back to the GameManager's, so saving can work
// before SetupRefs has filled gs. The result can still be null.
GameSettings* Settings(const UIManager& ui) {
  if (ui.gs) return ui.gs.get();
  GameManager* manager = GameManager::UnsafeInstance();
  return manager != nullptr ? manager->gameSettings.get() : nullptr;
}

// Wraps the pointer in a Ref so that a fade can notice the group being destroyed between frames.
engine::Ref<engine::UiCanvasGroup> OwnGroup(const MenuScreen& screen) { return RefTo(screen.screenCanvasGroup()); }

}  // namespace

// The opposite trigger is cleared first. A "hide" still pending from a quick back-and-forth could
// otherwise fire after "show" and leave the ornament in the wrong state.
void UIManager::ShowTrigger(engine::StateAnimator& animator, bool show) {
  animator.ClearTrigger(show ? "hide" : "show");
  animator.SetTrigger(show ? "show" : "hide");
}

// Wraps a menu change so that it is counted while it runs. A change started in another way is not
// included in menuAnimationCounter.
engine::RoutineHandle UIManager::StartMenuAnimationRoutine(engine::Routine routine) {
  return StartRoutine(StartMenuAnimationWorker(std::move(routine)));
}

engine::Routine UIManager::StartMenuAnimationWorker(engine::Routine routine) {
  // The count goes down however the worker ends (finished, stopped, its host gone), so a
  // stopped menu change cannot leave IsAnimatingMenus true.
  struct CountDown {
    // A Ref rather than a plain pointer, because the coroutine frame may be torn down after the
    // manager is gone; the decrement is then skipped.
    engine::Ref<UIManager> self;
    ~CountDown() {
      if (UIManager* ui = self.Get()) --ui->menuAnimationCounter;
    }
  };
  // No wait lies between the increment and the guard, so each count taken is given back once. Two
  // overlapping changes raise the counter to 2, and the first to end leaves it at 1.
  ++menuAnimationCounter;
  CountDown countDown{RefTo(this)};
  co_await std::move(routine);
}

// Reveals a screen in stages: its own group and title, then the top fleur, then content, controls
// and bottom fleur. A screen with a top fleur takes three MENU_FADE_DELAY waits, one without it
// takes two. Input is off until the last wait is over.
engine::Routine UIManager::ShowMenu(engine::Ref<MenuScreen> menu) {
  isFadingMenu = true;
  StopMenuInput(*this);
  if (MenuScreen* screen = menu.Get()) {
    // Fades passed to Begin are not awaited, so they run side by side while the fixed delays set
    // the pace.
    if (engine::Ref<engine::UiCanvasGroup> own = OwnGroup(*screen)) Begin(FadeInCanvasGroup(own));
    if (screen->title) Begin(FadeInCanvasGroup(screen->title));
    if (screen->topFleur) {
      co_await engine::WaitRealSeconds(MENU_FADE_DELAY);
      // The screen may have been destroyed during the wait, so menu is tested again instead of
      // reusing the earlier pointer.
      if (engine::StateAnimator* fleur = menu ? menu->topFleur.Get() : nullptr) ShowTrigger(*fleur, true);
    }
  }
  co_await engine::WaitRealSeconds(MENU_FADE_DELAY);
  if (MenuScreen* screen = menu.Get()) {
    if (screen->content) Begin(FadeInCanvasGroup(screen->content));
    if (screen->controls) Begin(FadeInCanvasGroup(screen->controls));
    if (engine::StateAnimator* fleur = screen->bottomFleur.Get()) ShowTrigger(*fleur, true);
    if (MenuButtonList* list = screen->Object().Get<MenuButtonList>()) list->SetupActive();
  }
  co_await engine::WaitRealSeconds(MENU_FADE_DELAY);
  StartMenuInput(*this);
  co_await engine::NextFrame{};
  // The default entry is highlighted one frame after input returns, and isFadingMenu stays true
  // until that is done.
  if (MenuScreen* screen = menu.Get()) screen->HighlightDefault();
  isFadingMenu = false;
}

// Uses menuState to find the screen to close, and saves that page's settings on the way out. It
// must therefore run before menuState is moved on to the next menu, or the wrong page is saved and
// hidden.
engine::Routine UIManager::HideCurrentMenu() {
  isFadingMenu = true;
  GameSettings* settings = Settings(*this);
  InputHandler* input = MenuInput(*this);
  engine::Ref<MenuScreen> menu;
  switch (menuState) {
    case MainMenuState::OPTIONS_MENU: menu = optionsMenuScreen; break;
    case MainMenuState::GAMEPAD_MENU:
      // The controller page's rows live in the game-options group.
      if (settings != nullptr) settings->SaveGameOptionsSettings();
      menu = gamepadMenuScreen;
      break;
    case MainMenuState::ADVANCED_GAMEPAD_MENU:
      if (settings != nullptr) settings->SaveGameControllerSettings();
      menu = advancedGamepadMenuScreen;
      break;
    case MainMenuState::KEYBOARD_MENU:
      // Bindings are copied into the settings before the save; in the reverse order the save would
      // miss the latest changes. The gamepad remap case follows the same order.
      if (input != nullptr) input->SendKeyBindingsToGameSettings();
      if (settings != nullptr) settings->SaveKeyboardSettings();
      menu = keyboardMenuScreen;
      break;
    case MainMenuState::AUDIO_MENU:
      if (settings != nullptr) settings->SaveAudioSettings();
      menu = audioMenuScreen;
      break;
    case MainMenuState::VIDEO_MENU:
      if (settings != nullptr) settings->SaveVideoSettings();
      menu = videoMenuScreen;
      break;
    case MainMenuState::ADVANCED_VIDEO_MENU:
      if (settings != nullptr) settings->SaveVideoSettings();
      menu = advancedVideoMenuScreen;
      break;
    case MainMenuState::EXIT_PROMPT: menu = returnMainMenuPrompt; break;
    case MainMenuState::OVERSCAN_MENU: menu = overscanMenuScreen; break;
    case MainMenuState::GAME_OPTIONS_MENU:
      if (settings != nullptr) settings->SaveGameOptionsSettings();
      menu = gameOptionsMenuScreen;
      break;
    case MainMenuState::ACHIEVEMENTS_MENU: menu = achievementsMenuScreen; break;
    case MainMenuState::QUIT_GAME_PROMPT: menu = quitGamePrompt; break;
    case MainMenuState::RESOLUTION_PROMPT: menu = resolutionPrompt; break;
    case MainMenuState::BRIGHTNESS_MENU:
      if (settings != nullptr) settings->SaveBrightnessSettings();
      menu = brightnessMenuScreen;
      break;
    case MainMenuState::PAUSE_MENU: menu = pauseMenuScreen; break;
    case MainMenuState::PLAY_MODE_MENU: menu = playModeMenuScreen; break;
    case MainMenuState::EXTRAS_MENU: menu = extrasMenuScreen; break;
    case MainMenuState::REMAP_GAMEPAD_MENU:
      if (UIButtonSkins* skins = uiButtonSkins.Get()) {
        // A button still waiting for a key press is stopped and its rebind aborted before the
        // bindings are collected below.
        if (MappableControllerButton* listening = skins->listeningButton.Get()) {
          listening->StopActionListening();
          listening->AbortRebind();
        }
      }
      if (input != nullptr) input->SendButtonBindingsToGameSettings();
      // Needs the input handler as well as the settings, because the save depends on the active
      // gamepad type.
      if (settings != nullptr && input != nullptr) settings->SaveGamepadSettings(input->activeGamepadType);
      menu = remapGamepadMenuScreen;
      break;
    case MainMenuState::ENGAGE_MENU: menu = engageMenuScreen; break;
    case MainMenuState::NO_SAVE_MENU: menu = noSaveMenuScreen; break;
    case MainMenuState::LOGO:
    case MainMenuState::MAIN_MENU:
    case MainMenuState::SAVE_PROFILES:
    case MainMenuState::EXTRAS_CONTENT_MENU: break;
  }
  // The main menu and the profile menu are hidden by their own routines; input stays as it was.
  if (!menu) {
    // An unassigned screen Ref ends here too. Its settings have been saved by then, but there is
    // nothing to fade.
    isFadingMenu = false;
    co_return;
  }
  // Input is stopped only once there is a screen to hide, so the early exit above has nothing to
  // restore.
  StopMenuInput(*this);
  // Each stage waits only if its part exists. A screen with title, top fleur and bottom fleur
  // takes three delays, while a bare one goes straight to fading its own group.
  if (MenuScreen* screen = menu.Get(); screen != nullptr && screen->title) {
    Begin(FadeOutCanvasGroup(screen->title));
    co_await engine::WaitRealSeconds(MENU_FADE_DELAY);
  }
  if (MenuScreen* screen = menu.Get(); screen != nullptr && screen->topFleur) {
    if (engine::StateAnimator* fleur = screen->topFleur.Get()) ShowTrigger(*fleur, false);
    co_await engine::WaitRealSeconds(MENU_FADE_DELAY);
  }
  if (MenuScreen* screen = menu.Get()) {
    if (screen->content) Begin(FadeOutCanvasGroup(screen->content));
    if (screen->controls) Begin(FadeOutCanvasGroup(screen->controls));
    if (engine::StateAnimator* fleur = screen->bottomFleur.Get()) {
      ShowTrigger(*fleur, false);
      co_await engine::WaitRealSeconds(MENU_FADE_DELAY);
    }
  }
  if (MenuScreen* screen = menu.Get()) {
    // Awaited, unlike the part fades, so input returns only after the whole screen has faded and
    // been deactivated.
    if (engine::Ref<engine::UiCanvasGroup> own = OwnGroup(*screen)) co_await FadeOutCanvasGroup(own);
  }
  StartMenuInput(*this);
  isFadingMenu = false;
}

// Hides the screen it is given and saves no settings, unlike HideCurrentMenu. The first delay runs
// even without a title, and the bottom fleur is triggered after its wait instead of before it.
engine::Routine UIManager::HideMenu(engine::Ref<MenuScreen> menu) {
  isFadingMenu = true;
  StopMenuInput(*this);
  if (MenuScreen* screen = menu.Get(); screen != nullptr && screen->title) Begin(FadeOutCanvasGroup(screen->title));
  co_await engine::WaitRealSeconds(MENU_FADE_DELAY);
  if (MenuScreen* screen = menu.Get(); screen != nullptr && screen->topFleur) {
    if (engine::StateAnimator* fleur = screen->topFleur.Get()) ShowTrigger(*fleur, false);
    co_await engine::WaitRealSeconds(MENU_FADE_DELAY);
  }
  if (MenuScreen* screen = menu.Get()) {
    if (screen->content) Begin(FadeOutCanvasGroup(screen->content));
    if (screen->controls) Begin(FadeOutCanvasGroup(screen->controls));
    if (screen->bottomFleur) {
      co_await engine::WaitRealSeconds(MENU_FADE_DELAY);
      if (engine::StateAnimator* fleur = menu ? menu->bottomFleur.Get() : nullptr) ShowTrigger(*fleur, false);
    }
  }
  if (MenuScreen* screen = menu.Get()) {
    if (engine::Ref<engine::UiCanvasGroup> own = OwnGroup(*screen)) co_await FadeOutCanvasGroup(own);
  }
  StartMenuInput(*this);
  isFadingMenu = false;
}

// Does its work within the call, with no waits and no change to isFadingMenu. Input is stopped and
// started again even for a null menu. The screen's own group goes last, since deactivating it ends
// the hiding.
void UIManager::HideMenuInstant(MenuScreen* menu) {
  StopMenuInput(*this);
  if (menu != nullptr) {
    if (engine::UiCanvasGroup* title = menu->title.Get()) HideCanvasGroup(*title);
    if (engine::StateAnimator* fleur = menu->topFleur.Get()) ShowTrigger(*fleur, false);
    if (engine::UiCanvasGroup* content = menu->content.Get()) HideCanvasGroup(*content);
    if (engine::UiCanvasGroup* controls = menu->controls.Get()) HideCanvasGroup(*controls);
    if (engine::UiCanvasGroup* own = menu->screenCanvasGroup()) HideCanvasGroup(*own);
  }
  StartMenuInput(*this);
}

// ---- Canvas operations ----

void UIManager::ShowCanvasGroup(engine::UiCanvasGroup& group) {
  // Sets at once the state that FadeInCanvasGroup arrives at: active, interactable and fully
  // opaque.
  group.Object().SetActive(true);
  group.interactable = true;
  group.alpha = 1.0f;
}

// The instant counterpart of FadeOutCanvasGroup, with the same end state. Deactivating the object
// also takes its children out of the scene.
void UIManager::HideCanvasGroup(engine::UiCanvasGroup& group) {
  group.interactable = false;
  group.alpha = 0.0f;
  group.Object().SetActive(false);
}

void UIManager::ShowCanvas(engine::UiCanvas& canvas) { canvas.Object().SetActive(true); }

// Switches off the canvas object itself, whereas DisableChildren leaves the canvas active and
// switches off what is below it.
void UIManager::HideCanvas(engine::UiCanvas& canvas) { canvas.Object().SetActive(false); }

void UIManager::EnableChildren(engine::UiRect& parent) { Extensions::SetActiveChildren(parent.Object(), true); }

void UIManager::EnableChildren(engine::UiCanvas& parent) { Extensions::SetActiveChildren(parent.Object(), true); }

void UIManager::DisableChildren(engine::UiCanvas& parent) { Extensions::SetActiveChildren(parent.Object(), false); }

// Returns -1 when the animator has no graph or the graph has no clip of that name, so test for a
// negative value before using it as a duration.
float UIManager::GetAnimationClipLength(const engine::StateAnimator& animator, std::string_view clipName) const {
  const engine::AnimatorGraph* graph = animator.Graph().Get();
  if (graph == nullptr) return -1.0f;
  return graph->ClipLength(clipName).value_or(-1.0f);
}

engine::Routine UIManager::FadeInCanvasGroup(engine::Ref<engine::UiCanvasGroup> group) {
  co_await FadeInCanvasGroupAlpha(std::move(group), 1.0f);
}

// Restarts from alpha 0 even if the group was partly visible. The group becomes interactable only
// at the end, so a half-faded menu takes no clicks through it.
engine::Routine UIManager::FadeInCanvasGroupAlpha(engine::Ref<engine::UiCanvasGroup> group, float endAlpha) {
  // Caps the target at full opacity. A target of 0 or less skips the loop and still leaves the
  // group active and interactable.
  endAlpha = std::min(endAlpha, 1.0f);
  engine::UiCanvasGroup* target = group.Get();
  if (target == nullptr) co_return;
  // Cleared before activation so the group does not flash at its old alpha for a frame.
  target->alpha = 0.0f;
  target->Object().SetActive(true);
  float loopFailsafe = 0.0f;
  while (target->alpha < endAlpha) {
    // Unscaled time keeps the fade moving while the game is paused with a time scale of 0. At a
    // speed of 4 and frames of 0.05 s, each pass adds 0.2.
    const float delta = engine::Time::UnscaledDelta();
    target->alpha += delta * MENU_FADE_SPEED;
    loopFailsafe += delta;
    if (target->alpha >= endAlpha - MENU_FADE_ALPHA_TOLERANCE) {
      target->alpha = endAlpha;
      break;
    }
    // Bounds the fade by elapsed unscaled seconds. Leaving early is harmless to the result, as the
    // line after the loop sets the exact target.
    if (loopFailsafe >= MENU_FADE_FAILSAFE) break;
    co_await engine::NextFrame{};
    // The group can be destroyed while the routine is suspended, so the pointer is fetched again
    // every frame.
    target = group.Get();
    if (target == nullptr) co_return;
  }
  target->alpha = endAlpha;
  target->interactable = true;
  target->Object().SetActive(true);
  // One more frame passes before an awaiting caller resumes, by which time the final state is in
  // place.
  co_await engine::NextFrame{};
}

// Starts from the current alpha, so a group at 0.5 fades in about half the time. One that is
// already transparent skips the loop but is still deactivated.
engine::Routine UIManager::FadeOutCanvasGroup(engine::Ref<engine::UiCanvasGroup> group) {
  engine::UiCanvasGroup* target = group.Get();
  if (target == nullptr) co_return;
  // Turned off before the first step, so a menu on its way out cannot be clicked.
  target->interactable = false;
  float loopFailsafe = 0.0f;
  while (target->alpha > MENU_FADE_ALPHA_TOLERANCE) {
    const float delta = engine::Time::UnscaledDelta();
    target->alpha -= delta * MENU_FADE_SPEED;
    loopFailsafe += delta;
    if (target->alpha <= MENU_FADE_ALPHA_TOLERANCE || loopFailsafe >= MENU_FADE_FAILSAFE) break;
    co_await engine::NextFrame{};
    target = group.Get();
    if (target == nullptr) co_return;
  }
  target->alpha = 0.0f;
  target->Object().SetActive(false);
  co_await engine::NextFrame{};
}

// Continues from the sprite's current alpha and does not touch the object's active flag, unlike
// the canvas group fades.
engine::Routine UIManager::FadeInSprite(engine::Ref<engine::SpriteDraw> sprite) {
  while (engine::SpriteDraw* target = sprite.Get()) {
    if (target->color.a >= 1.0f) break;
    target->color.a += engine::Time::UnscaledDelta() * MENU_FADE_SPEED;
    co_await engine::NextFrame{};
  }
  // Removes overshoot: a step of 0.08 from 0.97 gives 1.05, which is set back to 1. If the sprite
  // is gone, the loop has ended and this is skipped.
  if (engine::SpriteDraw* target = sprite.Get()) target->color.a = 1.0f;
  co_await engine::NextFrame{};
}

// Leaves the object active at alpha 0, so FadeInSprite can bring it back without activating
// anything.
engine::Routine UIManager::FadeOutSprite(engine::Ref<engine::SpriteDraw> sprite) {
  while (engine::SpriteDraw* target = sprite.Get()) {
    if (target->color.a <= 0.0f) break;
    target->color.a -= engine::Time::UnscaledDelta() * MENU_FADE_SPEED;
    co_await engine::NextFrame{};
  }
  if (engine::SpriteDraw* target = sprite.Get()) target->color.a = 0.0f;
  co_await engine::NextFrame{};
}

void UIManager::DisableScreens() {
  if (engine::UiCanvas* canvas = UICanvas.Get()) {
    engine::Transform& root = canvas->Transform();
    for (int i = 0; i < root.ChildCount(); ++i) {
      engine::SceneObject& child = root.Child(i)->Object();
      // Matched by name among the canvas's direct children. The pause screen is left as it is, and
      // renaming that object would get it switched off with the rest.
      if (child.name != "PauseMenuScreen") child.SetActive(false);
    }
  }
  // Runs after the loop because the panel may be one of the children just switched off, and
  // achievement popups are wanted during play too.
  if (engine::SceneObject* panel = achievementsPopupPanel.Get()) panel->SetActive(true);
}

// ---- Audio ----

void UIManager::AudioGoToPauseMenu(float duration) {
  // The duration goes straight to the blend, and an unset snapshot leaves the mix unchanged. The
  // two methods below work the same way.
  if (engine::Snapshot* snapshot = menuPauseSnapshot.Get()) snapshot->BlendTo(duration);
}

void UIManager::AudioGoToGameplay(float duration) {
  if (engine::Snapshot* snapshot = gameplaySnapshot.Get()) snapshot->BlendTo(duration);
}

void UIManager::FadeOutMenuAudio(float duration) {
  if (engine::Snapshot* snapshot = menuSilenceSnapshot.Get()) snapshot->BlendTo(duration);
}

// ---- Cutscene prompt ----

void UIManager::ShowCutscenePrompt(CinematicSkipPopup::Texts text) {
  if (CinematicSkipPopup* popup = cinematicSkipPopup.Get()) popup->Show(text);
}

void UIManager::HideCutscenePrompt() {
  if (CinematicSkipPopup* popup = cinematicSkipPopup.Get()) popup->Hide();
}

// ---- Other ----

void UIManager::MakeMenuLean() {
  engine::Log::Info("Making UI menu lean.");
  if (engine::UiCanvasGroup* profiles = saveProfileScreen.Get()) {
    // One Destroy on the profile screen, then every Ref to it and its parts is emptied, so later
    // tests find them unset.
    engine::Destroy(profiles->Object());
    saveProfileScreen.Reset();
    saveProfileTitle.Reset();
    saveProfileControls.Reset();
    saveProfileTopFleur.Reset();
    saveSlots.Reset();
    slotOne.Reset();
    slotTwo.Reset();
    slotThree.Reset();
    slotFour.Reset();
  }
  if (MenuScreen* achievements = achievementsMenuScreen.Get()) {
    engine::Destroy(achievements->Object());
    achievementsMenuScreen.Reset();
  }
  const Platform* platform = Platform::Current();
  // Where graphics settings can be displayed, the three pages below stay. A null platform does not
  // count as such, so they are removed.
  if (platform != nullptr && platform->WillDisplayGraphicsSettings()) return;
  // The list holds pointers to the member Refs, so Reset empties the members themselves and not
  // copies.
  for (engine::Ref<MenuScreen>* screen : {&videoMenuScreen, &brightnessMenuScreen, &overscanMenuScreen}) {
    if (MenuScreen* page = screen->Get()) {
      engine::Destroy(page->Object());
      screen->Reset();
    }
  }
}

// The flag makes a second call do nothing, which keeps the handler from being added twice and the
// token from being overwritten.
void UIManager::RegisterSaveStoreChangedEvent() {
  if (registeredSaveStoreChangedEvent) return;
  saveStoreToken_ = Platform::OnSaveStoreStateChanged.Add(*this, [this](bool mounted) { OnSaveStoreStateChanged(mounted); });
  registeredSaveStoreChangedEvent = true;
}

// Clearing the flag allows a later registration, and a call without a prior registration returns
// at once.
void UIManager::UnregisterSaveStoreChangedEvent() {
  if (!registeredSaveStoreChangedEvent) return;
  Platform::OnSaveStoreStateChanged.Remove(saveStoreToken_);
  registeredSaveStoreChangedEvent = false;
}

// Unmounting is ignored. On a mount, settings are loaded before the saves are reloaded.
void UIManager::OnSaveStoreStateChanged(bool mounted) {
  if (!mounted) return;
  LoadGameSettings();
  ReloadSaves();
}

// Lists members by name, so renaming or removing one means changing its entry here. gm, gs,
// playerData, ih and hero_ctrl are not listed; SetupRefs fills them while running.
REFLECT_TYPE(UIManager, engine::Component) {
  REFLECT_FIELD(uiAudioPlayer);
  REFLECT_FIELD(inputModule);
  // The only fade constant listed; the delay, tolerance and failsafe values are not.
  REFLECT_FIELD(MENU_FADE_SPEED);
  REFLECT_FIELD(uiState);
  REFLECT_FIELD(menuState);
  REFLECT_FIELD(eventSystem);
  REFLECT_FIELD(UICanvas);
  REFLECT_FIELD(modalDimmer);
  REFLECT_FIELD(canvasScaler);
  REFLECT_FIELD(gameplaySnapshot);
  REFLECT_FIELD(menuSilenceSnapshot);
  REFLECT_FIELD(menuPauseSnapshot);
  REFLECT_FIELD(mainMenuScreen);
  REFLECT_FIELD(mainMenuButtons);
  // A value set here wins, since SetupRefs searches for the logo only when this is empty.
  REFLECT_FIELD(gameTitle);
  REFLECT_FIELD(subtitleFSM);
  REFLECT_FIELD(saveProfilePreselect);
  REFLECT_FIELD(saveProfileScreen);
  REFLECT_FIELD(saveProfileTitle);
  REFLECT_FIELD(saveProfileControls);
  REFLECT_FIELD(saveProfileTopFleur);
  REFLECT_FIELD(saveSlots);
  REFLECT_FIELD(slotOne);
  REFLECT_FIELD(slotTwo);
  REFLECT_FIELD(slotThree);
  REFLECT_FIELD(slotFour);
  REFLECT_FIELD(optionsMenuScreen);
  REFLECT_FIELD(gameOptionsMenuScreen);
  REFLECT_FIELD(gameMenuOptions);
  REFLECT_FIELD(languageSetting);
  REFLECT_FIELD(backerCreditsSetting);
  REFLECT_FIELD(nativeAchievementsSetting);
  REFLECT_FIELD(controllerRumbleSetting);
  REFLECT_FIELD(hudSetting);
  REFLECT_FIELD(cameraShakeSetting);
  REFLECT_FIELD(switchFrameCapSetting);
  REFLECT_FIELD(audioMenuScreen);
  REFLECT_FIELD(masterSlider);
  REFLECT_FIELD(musicSlider);
  REFLECT_FIELD(soundSlider);
  REFLECT_FIELD(videoMenuScreen);
  REFLECT_FIELD(advancedVideoMenuScreen);
  REFLECT_FIELD(resolutionOption);
  REFLECT_FIELD(countdownTimer);
  REFLECT_FIELD(fullscreenMenuOption);
  REFLECT_FIELD(fullscreenOption);
  REFLECT_FIELD(vsyncOption);
  REFLECT_FIELD(frameCapOption);
  REFLECT_FIELD(particlesOption);
  REFLECT_FIELD(shadersOption);
  REFLECT_FIELD(ditheringOption);
  REFLECT_FIELD(noiseOption);
  REFLECT_FIELD(gamepadMenuScreen);
  REFLECT_FIELD(advancedGamepadMenuScreen);
  REFLECT_FIELD(advancedGamepadButtons);
  REFLECT_FIELD(controllerRumbleSettingAdvanced);
  REFLECT_FIELD(nativeInputSetting);
  REFLECT_FIELD(xInputSetting);
  REFLECT_FIELD(mFiSetting);
  REFLECT_FIELD(controllerDetect);
  REFLECT_FIELD(remapGamepadMenuScreen);
  REFLECT_FIELD(keyboardMenuScreen);
  REFLECT_FIELD(overscanMenuScreen);
  REFLECT_FIELD(overscanSetting);
  REFLECT_FIELD(brightnessMenuScreen);
  REFLECT_FIELD(brightnessSetting);
  REFLECT_FIELD(achievementsMenuScreen);
  REFLECT_FIELD(checkpointSprite);
  REFLECT_FIELD(achievementsPopupPanel);
  REFLECT_FIELD(extrasMenuScreen);
  REFLECT_FIELD(extrasContentMenuScreen);
  REFLECT_FIELD(playModeMenuScreen);
  REFLECT_FIELD(pauseMenuAnimator);
  REFLECT_FIELD(pauseMenuScreen);
  REFLECT_FIELD(engageMenuScreen);
  REFLECT_FIELD(didLeaveEngageMenu);
  REFLECT_FIELD(noSaveMenuScreen);
  REFLECT_FIELD(quitGamePrompt);
  REFLECT_FIELD(returnMainMenuPrompt);
  REFLECT_FIELD(resolutionPrompt);
  REFLECT_FIELD(cinematicSkipPopup);
  REFLECT_FIELD(uiButtonSkins);
  REFLECT_FIELD(ignoreUnpause);
  REFLECT_FIELD(isFadingMenu);
  // Computed by OnStart in a menu scene, which replaces any value set here.
  REFLECT_FIELD(startMenuTime);
  // OnCreate overwrites this with the hit tester it finds among the object's children.
  REFLECT_FIELD(graphicRaycaster);
  REFLECT_FIELD(permaDeath);
  REFLECT_FIELD(bossRush);
  // The coroutine steps ShowMenu, HideMenu and HideCurrentMenu have no entries, nor do the canvas
  // and sprite fades.
  REFLECT_METHOD(SceneInit);
  REFLECT_METHOD(SetupRefs);
  REFLECT_METHOD(SetUIStartState);
  REFLECT_METHOD(SetState);
  REFLECT_METHOD(SetMenuState);
  REFLECT_METHOD(UIGoToEngageMenu);
  REFLECT_METHOD(UIGoToMainMenu);
  REFLECT_METHOD(UIGoToNoSaveMenu);
  REFLECT_METHOD(UIExplicitSwitchUser);
  REFLECT_METHOD(UIMainStartGame);
  REFLECT_METHOD(UIGoToProfileMenu);
  REFLECT_METHOD(UIReturnToProfileMenu);
  REFLECT_METHOD(UIGoToPlayModeMenu);
  REFLECT_METHOD(UIStartNewGame);
  REFLECT_METHOD(UIStartNewGameContinue);
  REFLECT_METHOD(UIGoToExtrasMenu);
  REFLECT_METHOD(UIGoToExtrasContentMenu);
  REFLECT_METHOD(UIGoToMenuCredits);
  REFLECT_METHOD(UIShowQuitGamePrompt);
  REFLECT_METHOD(QuitGame);
  REFLECT_METHOD(ReloadSaves);
  REFLECT_METHOD(LoadStoredSettings);
  REFLECT_METHOD(DisableScreens);
  REFLECT_METHOD(AudioGoToPauseMenu);
  REFLECT_METHOD(AudioGoToGameplay);
  REFLECT_METHOD(FadeOutMenuAudio);
  // Its partner ShowCutscenePrompt, which takes a Texts value, has no entry.
  REFLECT_METHOD(HideCutscenePrompt);
  REFLECT_METHOD(MakeMenuLean);
  REFLECT_METHOD(ContinueGame);
  REFLECT_FIELD(menuAchievementsList);
  REFLECT_METHOD(UIGoToPauseMenu);
  REFLECT_METHOD(UIClosePauseMenu);
  REFLECT_METHOD(TogglePauseGame);
  REFLECT_METHOD(UIClearPauseMenu);
  REFLECT_METHOD(UnClearPauseMenu);
  REFLECT_METHOD(UIShowReturnMenuPrompt);
  REFLECT_METHOD(UILeaveExitToMenuPrompt);
  REFLECT_METHOD(UIReturnToMainMenu);
  REFLECT_METHOD(UIGoToAchievementsMenu);
  REFLECT_METHOD(UIGoToOptionsMenu);
  REFLECT_METHOD(UILeaveOptionsMenu);
  REFLECT_METHOD(UIGoToGameOptionsMenu);
  REFLECT_METHOD(UIGoToAudioMenu);
  REFLECT_METHOD(UIGoToVideoMenu);
  REFLECT_METHOD(UIGoToAdvancedVideoMenu);
  REFLECT_METHOD(UIShowResolutionPrompt);
  REFLECT_METHOD(UIGoToControllerMenu);
  REFLECT_METHOD(UIGoToAdvancedControllerMenu);
  REFLECT_METHOD(UIGoToRemapControllerMenu);
  REFLECT_METHOD(UIGoToKeyboardMenu);
  REFLECT_METHOD(UIGoToOverscanMenu);
  REFLECT_METHOD(UIGoToBrightnessMenu);
  REFLECT_METHOD(ApplyAudioMenuSettings);
  REFLECT_METHOD(ApplyVideoMenuSettings);
  REFLECT_METHOD(ApplyAdvancedVideoMenuSettings);
  REFLECT_METHOD(ApplyControllerMenuSettings);
  REFLECT_METHOD(ApplyAdvancedControllerMenuSettings);
  REFLECT_METHOD(ApplyRemapGamepadMenuSettings);
  REFLECT_METHOD(ApplyKeyboardMenuSettings);
  REFLECT_METHOD(ApplyGameMenuSettings);
  REFLECT_METHOD(ApplyBrightnessSettings);
  REFLECT_METHOD(ApplyOverscanSettings);
  REFLECT_METHOD(DefaultAudioMenuSettings);
  REFLECT_METHOD(DefaultVideoMenuSettings);
  REFLECT_METHOD(DefaultAdvancedVideoMenuSettings);
  REFLECT_METHOD(DefaultGamepadMenuSettings);
  REFLECT_METHOD(DefaultAdvancedGamepadMenuSettings);
  REFLECT_METHOD(DefaultKeyboardMenuSettings);
  REFLECT_METHOD(DefaultGameMenuSettings);
  REFLECT_METHOD(RefreshAudioControls);
  REFLECT_METHOD(RefreshVideoControls);
  REFLECT_METHOD(RefreshAdvancedGamepadControls);
  REFLECT_METHOD(RefreshGameOptionsControls);
  REFLECT_METHOD(RefreshKeyboardControls);
  REFLECT_METHOD(LoadAudioSettings);
  REFLECT_METHOD(LoadVideoSettings);
  REFLECT_METHOD(LoadAdvancedControllerSettings);
  REFLECT_METHOD(LoadGameOptionsSettings);
  REFLECT_METHOD(LoadGameSettings);
  REFLECT_METHOD(ConfigureMenu);
  REFLECT_METHOD(SaveOverscanSettings);
  REFLECT_METHOD(SaveBrightnessSettings);
  REFLECT_METHOD(DisableFrameCapSetting);
  REFLECT_METHOD(DisableVsyncSetting);
}
