/*
 * Exercises a UIManager on a hand-stepped clock: its states, fades, page changes, settings saves
 * and clean-up. The fixture hangs the manager on a canvas, lets one frame pass, and gives the
 * tests helpers that build pages and step frames. Tests start the manager's routines themselves or
 * call SetState, then read the result from its public fields, the canvas groups, the input
 * handler, the event system or the captured log. A routine runs to its first wait inside the start
 * call, using the length of the last frame, so values checked before the next frame already
 * include one step.
 */
#include "ui/menus/UIManager.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Destroy.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteDraw.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiCanvasGroup.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/ui/UiSelectable.h"
#include "input/InputHandler.h"
#include "persistence/GameSettings.h"
#include "presentation/GameCameras.h"
#include "tests/flow/GameManagerFixture.h"
#include "ui/menus/MenuScreen.h"
#include "ui/menus/ModalDialog.h"
#include "ui/widgets/PreselectOption.h"

using GlobalEnums::GameState;
using GlobalEnums::MainMenuState;
using GlobalEnums::UIState;
using engine::LogLevel;

namespace {

// A page with its own group, a title, a body, a control strip and a default item.
struct TestPage {
  // These are plain pointers into scene objects and own nothing; they dangle once the page's
  // object is destroyed.
  MenuScreen* screen = nullptr;
  engine::UiCanvasGroup* own = nullptr;
  engine::UiCanvasGroup* title = nullptr;
  engine::UiCanvasGroup* content = nullptr;
  engine::UiCanvasGroup* controls = nullptr;
  engine::UiSelectable* item = nullptr;
};

// The new group hangs below `parent`, so it goes when the parent object is destroyed. The scene
// object holds the component; the caller only borrows the reference.
engine::UiCanvasGroup& Group(engine::SceneObject& parent, const char* name, float alpha) {
  engine::SceneObject& object = engine::SceneObject::Create(name);
  object.Transform().SetParent(&parent.Transform(), false);
  auto& group = object.AddComponent<engine::UiCanvasGroup>();
  group.alpha = alpha;
  return group;
}

class UIManagerTest : public flowtest::GameManagerTest {
 protected:
  // The order matters: the base fixture comes first, the game manager and event system exist
  // before the UIManager, and the canvas reference is set before the frame that lets the new
  // components start. That frame also fixes the last frame length at 0.1 s, which a fade started
  // right after set-up uses for its first step.
  void SetUp() override {
    GameManagerTest::SetUp();
    manager = &MakeManager();
    engine::SceneObject::Create("EventSystem").AddComponent<engine::UiEventSystem>();
    engine::SceneObject& canvasObject = engine::SceneObject::Create("UICanvas");
    canvas = &canvasObject.AddComponent<engine::UiCanvas>();
    ui = &canvasObject.AddComponent<UIManager>();
    ui->UICanvas = engine::Ref<engine::UiCanvas>(canvas);
    Frames(1, Step);
    input = manager->inputHandler.Get();
  }

  // One alpha goes to all four groups: pass 0 for a page that is about to be shown and 1 for one
  // that is about to be hidden. The item sits below the content group and is also the page's
  // default highlight, which ShowMenu is expected to select.
  TestPage MakePage(const char* name, float alpha) {
    TestPage page;
    engine::SceneObject& object = engine::SceneObject::Create(name);
    object.Transform().SetParent(&canvas->Transform(), false);
    page.own = &object.AddComponent<engine::UiCanvasGroup>();
    page.own->alpha = alpha;
    page.screen = &object.AddComponent<MenuScreen>();
    page.title = &Group(object, "Title", alpha);
    page.content = &Group(object, "Content", alpha);
    page.controls = &Group(object, "Controls", alpha);
    engine::SceneObject& item = engine::SceneObject::Create("Item");
    item.Transform().SetParent(&page.content->Transform(), false);
    page.item = &item.AddComponent<engine::UiSelectable>();
    page.screen->title = engine::Ref<engine::UiCanvasGroup>(page.title);
    page.screen->content = engine::Ref<engine::UiCanvasGroup>(page.content);
    page.screen->controls = engine::Ref<engine::UiCanvasGroup>(page.controls);
    page.screen->defaultHighlight = engine::Ref<engine::UiSelectable>(page.item);
    return page;
  }

  // Frames of `Step` until the routine ends; false when it outlives `limit` frames.
  bool RunUntilDone(const engine::RoutineHandle& handle, int limit = 100) {
    // A routine that ended inside its start call costs no frame here. The default limit is 100
    // frames of 0.1 s, so a stuck routine fails the test after 10 s of stepped time instead of
    // hanging it.
    for (int i = 0; i < limit && handle.IsRunning(); ++i) Frames(1, Step);
    return !handle.IsRunning();
  }

  // Frames until every menu change has ended; false when one outlives `limit` frames.
  bool Settle(int limit = 100) {
    // Watches the manager's own animation state instead of a handle, for calls such as SetState
    // that start the menu change themselves.
    for (int i = 0; i < limit && ui->IsAnimatingMenus(); ++i) Frames(1, Step);
    return !ui->IsAnimatingMenus();
  }

  // The alpha values expected in the fade tests rest on this length: 3.2 a second times 0.1 s is
  // 0.32 a frame.
  static constexpr double Step = 0.1;
  GameManager* manager = nullptr;
  engine::UiCanvas* canvas = nullptr;
  UIManager* ui = nullptr;
  InputHandler* input = nullptr;
};

TEST_F(UIManagerTest, SetUIStartStateMapsEveryGameState) {
  struct Row {
    GameState game;
    UIState expected;
  };
  const Row rows[] = {
      {GameState::MAIN_MENU, UIState::MAIN_MENU_HOME}, {GameState::LOADING, UIState::LOADING},
      {GameState::ENTERING_LEVEL, UIState::PLAYING},   {GameState::PLAYING, UIState::PLAYING},
      {GameState::CUTSCENE, UIState::CUTSCENE},        {GameState::INACTIVE, UIState::CUTSCENE},
      {GameState::PAUSED, UIState::CUTSCENE},          {GameState::EXITING_LEVEL, UIState::CUTSCENE},
      {GameState::PRIMER, UIState::CUTSCENE},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(static_cast<int>(row.game));
    // Every row starts from CUTSCENE, so the states that map to nothing leave it there.
    ui->uiState = UIState::CUTSCENE;
    ui->SetUIStartState(row.game);
    EXPECT_EQ(ui->uiState, row.expected);
  }
}

TEST_F(UIManagerTest, TitleStateFollowsTheEngagement) {
  ui->SetState(UIState::MAIN_MENU_HOME);
  ASSERT_TRUE(Settle());
  EXPECT_EQ(ui->menuState, MainMenuState::MAIN_MENU);
  EXPECT_TRUE(ui->didLeaveEngageMenu);

  // Writing the field moves the manager off the title state without running what SetState does on
  // entering LOADING. The engagement is changed before the next SetState because that call chooses
  // between the main menu and the engage menu.
  ui->uiState = UIState::LOADING;
  platform->engagement = Platform::EngagementStates::NotEngaged;
  ui->SetState(UIState::MAIN_MENU_HOME);
  ASSERT_TRUE(Settle());
  EXPECT_EQ(ui->menuState, MainMenuState::ENGAGE_MENU);
  EXPECT_FALSE(ui->didLeaveEngageMenu);
}

TEST_F(UIManagerTest, RepeatedStates) {
  ui->SetState(UIState::MAIN_MENU_HOME);
  ASSERT_TRUE(Settle());
  // Only the field changes and no options page is shown. If the second SetState were ignored as a
  // repeat, OPTIONS_MENU would still be there afterwards.
  ui->menuState = MainMenuState::OPTIONS_MENU;
  ui->SetState(UIState::MAIN_MENU_HOME);
  ASSERT_TRUE(Settle());
  EXPECT_EQ(ui->menuState, MainMenuState::MAIN_MENU) << "the title state again shows the main menu again";

  engine::SceneObject& page = engine::SceneObject::Create("OptionsPage");
  page.Transform().SetParent(&canvas->Transform(), false);
  ui->SetState(UIState::LOADING);
  EXPECT_FALSE(page.OwnActive()) << "entering LOADING disables the screens";
  // Switched on again by hand, so that a second pass of disabling would show up as an inactive
  // page.
  page.SetActive(true);
  ui->SetState(UIState::LOADING);
  EXPECT_TRUE(page.OwnActive()) << "a repeated state does nothing";

  ui->SetState(UIState::CUTSCENE);
  // Whatever entering CUTSCENE did to the page is undone here, so the last check sees the effect
  // of PAUSED alone.
  page.SetActive(true);
  ui->SetState(UIState::PAUSED);
  EXPECT_EQ(ui->uiState, UIState::PAUSED);
  EXPECT_TRUE(page.OwnActive()) << "PAUSED from a cutscene opens nothing and disables nothing";
}

TEST_F(UIManagerTest, DisableScreensKeepsThePauseMenuAndShowsThePopupPanel) {
  engine::SceneObject& options = engine::SceneObject::Create("OptionsPage");
  options.Transform().SetParent(&canvas->Transform(), false);
  // Built just like the options object apart from its name, so the name is what spares it from
  // DisableScreens. The popup panel is known to the manager by reference instead.
  engine::SceneObject& pause = engine::SceneObject::Create("PauseMenuScreen");
  pause.Transform().SetParent(&canvas->Transform(), false);
  engine::SceneObject& popups = engine::SceneObject::Create("AchievementPopups");
  popups.Transform().SetParent(&canvas->Transform(), false);
  ui->achievementsPopupPanel = engine::Ref<engine::SceneObject>(&popups);

  ui->DisableScreens();
  EXPECT_FALSE(options.OwnActive());
  EXPECT_TRUE(pause.OwnActive());
  EXPECT_TRUE(popups.OwnActive());
}

TEST_F(UIManagerTest, HideCurrentMenuSavesThePageGroup) {
  // The gamepad page's rows are kept in the game-options group; the advanced page's in the
  // controller group.
  struct Row {
    MainMenuState state;
    bool savesGameOptions;
    bool savesController;
  };
  const Row rows[] = {
      {MainMenuState::GAMEPAD_MENU, true, false},
      {MainMenuState::ADVANCED_GAMEPAD_MENU, false, true},
      {MainMenuState::GAME_OPTIONS_MENU, true, false},
      {MainMenuState::OPTIONS_MENU, false, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(static_cast<int>(row.state));
    // The store is emptied for each row; otherwise a value saved by an earlier row would be loaded
    // below and pass for this row's save.
    platform->LocalSharedData().DeleteAll();
    TestPage page = MakePage("Page", 1.0f);
    // A single page stands in for all four screens, so whichever one menuState selects, the same
    // object gets hidden and the rows differ only in what is saved.
    ui->gamepadMenuScreen = ui->advancedGamepadMenuScreen = ui->gameOptionsMenuScreen = ui->optionsMenuScreen =
        engine::Ref<MenuScreen>(page.screen);
    // One marker for each settings group: backerCredits is stored with the game options and
    // nativeInput with the controller settings.
    ui->gs->backerCredits = 1;
    ui->gs->nativeInput = true;
    ui->menuState = row.state;

    engine::RoutineHandle hide = ui->StartRoutine(ui->HideCurrentMenu());
    ASSERT_TRUE(RunUntilDone(hide));
    EXPECT_FALSE(page.own->Object().OwnActive());

    // A fresh object shows what reached the store, not what the manager holds in memory. For
    // GAMEPAD_MENU it loads backerCredits as 1 while nativeInput stays false; for
    // ADVANCED_GAMEPAD_MENU it is the other way round.
    GameSettings stored;
    stored.LoadGameOptionsSettings();
    stored.LoadControllerSettings();
    EXPECT_EQ(stored.backerCredits == 1, row.savesGameOptions);
    EXPECT_EQ(stored.nativeInput, row.savesController);
    // Destroyed at once, with no frame in between, so the next row starts without this page on the
    // canvas.
    engine::DestroyNow(page.screen->Object());
  }
}

TEST_F(UIManagerTest, HideCurrentMenuEndsAtOnceOnTheMainMenuWithInputAsItWas) {
  // Both starting values are tried, because a routine that stopped or restarted menu input would
  // still match one of them.
  for (bool accepting : {true, false}) {
    SCOPED_TRACE(accepting);
    ui->menuState = MainMenuState::MAIN_MENU;
    input->acceptingInput = accepting;
    ui->isFadingMenu = false;
    engine::RoutineHandle hide = ui->StartRoutine(ui->HideCurrentMenu());
    EXPECT_FALSE(hide.IsRunning()) << "ends inside the call";
    EXPECT_FALSE(ui->isFadingMenu);
    EXPECT_EQ(input->acceptingInput, accepting);
  }
}

TEST_F(UIManagerTest, CanvasGroupFadeInOnASteppedClock) {
  // At 3.2 alpha a second and 0.1 s frames: 0.32 inside the call, 0.64, then 0.96 snaps to 1;
  // one more frame passes before the fade ends. Paused or not makes no difference.
  for (float timeScale : {1.0f, 0.0f}) {
    SCOPED_TRACE(timeScale);
    engine::Time::SetTimeScale(timeScale);
    // The group starts at 0.7 and is inactive. Reading 0.32 after the call shows that the fade
    // switches the object on and counts up from 0, not from the alpha it found; from 0.7 the first
    // step would have passed 1.
    engine::UiCanvasGroup& group = Group(canvas->Object(), "Group", 0.7f);
    group.interactable = false;
    group.Object().SetActive(false);
    engine::RoutineHandle fade = ui->StartRoutine(ui->FadeInCanvasGroup(engine::Ref<engine::UiCanvasGroup>(&group)));
    EXPECT_TRUE(group.Object().OwnActive());
    EXPECT_NEAR(group.alpha, 0.32f, 1e-5f);
    Frames(1, Step);
    EXPECT_NEAR(group.alpha, 0.64f, 1e-5f);
    // The group takes input only once alpha has reached 1, not while it is still partly faded.
    EXPECT_FALSE(group.interactable);
    Frames(1, Step);
    EXPECT_EQ(group.alpha, 1.0f);
    EXPECT_TRUE(group.interactable);
    EXPECT_TRUE(fade.IsRunning()) << "one more frame before the end";
    Frames(1, Step);
    EXPECT_FALSE(fade.IsRunning());
  }
}

TEST_F(UIManagerTest, CanvasGroupFadeOutDeactivatesAtTheTolerance) {
  engine::UiCanvasGroup& group = Group(canvas->Object(), "Group", 1.0f);
  engine::RoutineHandle fade = ui->StartRoutine(ui->FadeOutCanvasGroup(engine::Ref<engine::UiCanvasGroup>(&group)));
  // Input to the group is cut in the first step, before it has faded, so a half-faded menu can't
  // be used. Alpha then runs 1, 0.68, 0.36 and 0.04.
  EXPECT_FALSE(group.interactable);
  EXPECT_NEAR(group.alpha, 0.68f, 1e-5f);
  Frames(1, Step);
  EXPECT_NEAR(group.alpha, 0.36f, 1e-5f);
  Frames(1, Step);
  EXPECT_EQ(group.alpha, 0.0f) << "0.04 is within the tolerance and snaps to 0";
  EXPECT_FALSE(group.Object().OwnActive());
  Frames(1, Step);
  EXPECT_FALSE(fade.IsRunning());
}

TEST_F(UIManagerTest, CanvasGroupFadeEndsAtTheFailsafe) {
  // At this speed a full fade would need 100 s, so reaching 1 within the test can only come from
  // the time limit.
  ui->MENU_FADE_SPEED = 0.01f;
  engine::Time::SetTimeScale(0.0f);
  engine::UiCanvasGroup& group = Group(canvas->Object(), "Group", 0.0f);
  group.interactable = false;
  // 0.25 s frames: the unscaled sum reaches 2 s at the seventh frame after the call.
  Frames(1, 0.25);
  ui->StartRoutine(ui->FadeInCanvasGroup(engine::Ref<engine::UiCanvasGroup>(&group)));
  Frames(6, 0.25);
  EXPECT_LT(group.alpha, 0.1f);
  EXPECT_FALSE(group.interactable);
  Frames(1, 0.25);
  EXPECT_EQ(group.alpha, 1.0f);
  EXPECT_TRUE(group.interactable);
}

TEST_F(UIManagerTest, ShowAndHideMenuCompleteWhilePaused) {
  engine::Time::SetTimeScale(0.0f);
  TestPage page = MakePage("Page", 0.0f);
  input->acceptingInput = true;

  // StartMenuAnimationRoutine, unlike a bare StartRoutine, counts the routine as a menu animation,
  // which is what IsAnimatingMenus reports. With the time scale at 0, the run can end only if its
  // fades and waits use unscaled time.
  engine::RoutineHandle show = ui->StartMenuAnimationRoutine(ui->ShowMenu(engine::Ref<MenuScreen>(page.screen)));
  EXPECT_TRUE(ui->IsAnimatingMenus());
  EXPECT_TRUE(ui->IsFadingMenu());
  EXPECT_FALSE(input->acceptingInput) << "menu input stops in the first step";
  ASSERT_TRUE(RunUntilDone(show));
  EXPECT_FALSE(ui->IsAnimatingMenus());
  EXPECT_FALSE(ui->IsFadingMenu());
  EXPECT_TRUE(input->acceptingInput);
  // The page's own group and its three parts all have to end opaque and interactable; one left
  // behind would make part of the page invisible or dead to input.
  for (engine::UiCanvasGroup* group : {page.own, page.title, page.content, page.controls}) {
    EXPECT_EQ(group->alpha, 1.0f) << group->Object().name;
    EXPECT_TRUE(group->interactable) << group->Object().name;
  }
  EXPECT_EQ(engine::UiEventSystem::Current()->Selected(), &page.item->Object()) << "the default item is selected";

  engine::RoutineHandle hide = ui->StartMenuAnimationRoutine(ui->HideMenu(engine::Ref<MenuScreen>(page.screen)));
  ASSERT_TRUE(RunUntilDone(hide));
  EXPECT_FALSE(page.own->Object().OwnActive());
  EXPECT_EQ(page.content->alpha, 0.0f);
  EXPECT_FALSE(ui->IsAnimatingMenus());
}

TEST_F(UIManagerTest, HighlightDefaultLeavesAnExistingSelection) {
  TestPage page = MakePage("Page", 1.0f);
  engine::SceneObject& other = engine::SceneObject::Create("Other");
  other.AddComponent<engine::UiSelectable>();
  // MenuScreen picks its default item only when nothing is selected, so a selection made
  // beforehand survives. ModalDialog behaves differently, as its own test shows.
  engine::UiEventSystem::Current()->SetSelected(&other);
  page.screen->HighlightDefault();
  EXPECT_EQ(engine::UiEventSystem::Current()->Selected(), &other);
}

TEST_F(UIManagerTest, AStoppedWorkerCountsDown) {
  TestPage page = MakePage("Page", 0.0f);
  // Neither routine is run to its end. The counter goes from 2 to 1 when one is stopped and to 0
  // when the host object goes inactive, so cutting a routine short must count down just as
  // finishing does. A count left above 0 would keep IsAnimatingMenus true and make Settle run into
  // its limit.
  engine::RoutineHandle show = ui->StartMenuAnimationRoutine(ui->ShowMenu(engine::Ref<MenuScreen>(page.screen)));
  ui->StartMenuAnimationRoutine(ui->ShowMenu(engine::Ref<MenuScreen>(page.screen)));
  EXPECT_EQ(ui->menuAnimationCounter, 2);
  ui->StopRoutine(show);
  EXPECT_EQ(ui->menuAnimationCounter, 1);
  ui->Object().SetActive(false);
  EXPECT_EQ(ui->menuAnimationCounter, 0) << "a host going inactive stops the worker too";
  EXPECT_FALSE(ui->IsAnimatingMenus());
}

TEST_F(UIManagerTest, ASecondManagerDestroysItself) {
  engine::SceneObject& panel = engine::SceneObject::Create("Popups");
  // Set on the first manager so that the test can tell whether the arrival and removal of the
  // second one disturbed its references.
  ui->achievementsPopupPanel = engine::Ref<engine::SceneObject>(&panel);
  engine::SceneObject& second = engine::SceneObject::Create("UICanvas (2)");
  second.AddComponent<UIManager>();
  // The duplicate is looked up by name after this frame, which gives it time to start, find the
  // first manager and remove itself.
  Frames(1, Step);
  EXPECT_EQ(engine::World::FindByName("UICanvas (2)"), nullptr);
  EXPECT_EQ(UIManager::instance(), ui);
  EXPECT_EQ(ui->achievementsPopupPanel.Get(), &panel) << "the first manager keeps its references";
}

TEST_F(UIManagerTest, MissingManagerIsLogged) {
  // Removes the fixture's manager at once, without waiting for a frame, so the next instance
  // lookup has none to find. It must return null and leave an error in the log.
  engine::DestroyNow(ui->Object());
  EXPECT_EQ(UIManager::instance(), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Couldn't find a UIManager, make sure one exists in the scene."));
}

TEST_F(UIManagerTest, MakeMenuLeanDropsTheTitleOnlyPages) {
  engine::UiCanvasGroup& profiles = Group(canvas->Object(), "SaveProfileScreen", 1.0f);
  ui->saveProfileScreen = engine::Ref<engine::UiCanvasGroup>(&profiles);
  // The title hangs below the profile screen and goes with it, so the manager's reference to it
  // must test as empty afterwards even though the title is a separate field.
  ui->saveProfileTitle = engine::Ref<engine::UiCanvasGroup>(&Group(profiles.Object(), "Title", 1.0f));
  TestPage achievements = MakePage("AchievementsScreen", 1.0f);
  ui->achievementsMenuScreen = engine::Ref<MenuScreen>(achievements.screen);
  TestPage video = MakePage("VideoScreen", 1.0f);
  ui->videoMenuScreen = engine::Ref<MenuScreen>(video.screen);
  // The slots' default selection may sit outside the profile screen; it is a profile
  // reference all the same.
  engine::SceneObject& slotList = engine::SceneObject::Create("SaveSlots");
  ui->saveSlots = engine::Ref<PreselectOption>(&slotList.AddComponent<PreselectOption>());

  ui->MakeMenuLean();
  // The pages are looked up by name only after a frame, when their destruction has taken effect.
  Frames(1, Step);
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Making UI menu lean."));
  EXPECT_EQ(engine::World::FindByName("SaveProfileScreen"), nullptr);
  EXPECT_EQ(engine::World::FindByName("AchievementsScreen"), nullptr);
  EXPECT_FALSE(ui->saveProfileTitle);
  EXPECT_FALSE(ui->saveSlots);
  EXPECT_NE(engine::World::FindByName("SaveSlots"), nullptr) << "only the reference goes";
  EXPECT_FALSE(ui->achievementsMenuScreen);
  EXPECT_TRUE(ui->videoMenuScreen) << "the desktop platform shows graphics settings";
}

TEST_F(UIManagerTest, SceneInitGivesACanvasWithoutAWorldCameraTheHubsMainCamera) {
  engine::SceneObject& hub = engine::SceneObject::Create("_GameCameras");
  auto& cameras = hub.AddComponent<GameCameras>();
  auto& main = engine::SceneObject::Create("Camera_Main").AddComponent<engine::Camera>();
  cameras.mainCamera = engine::Ref<engine::Camera>(&main);
  // Checks the precondition: SceneInit fills in a camera only where the canvas has none.
  ASSERT_EQ(canvas->worldCamera.Get(), nullptr);
  log.Clear();  // the set-up's scene start asked before there was a hub, and said so
  ui->SceneInit();
  EXPECT_EQ(canvas->worldCamera.Get(), &main);

  auto& own = engine::SceneObject::Create("Camera_Menu").AddComponent<engine::Camera>();
  canvas->worldCamera = engine::Ref<engine::Camera>(&own);
  // The hub still offers its main camera here, so keeping `own` shows that SceneInit doesn't
  // overwrite a camera already set. The error count below covers both SceneInit calls, as the log
  // was cleared before the first.
  ui->SceneInit();
  EXPECT_EQ(canvas->worldCamera.Get(), &own) << "a canvas with a camera keeps it";
  EXPECT_EQ(log.Count(LogLevel::Error), 0) << testing::PrintToString(log.Texts(LogLevel::Error));
}

TEST_F(UIManagerTest, SaveStoreHandlerIsSubscribedOnce) {
  EXPECT_TRUE(ui->registeredSaveStoreChangedEvent);
  // Set-up has already subscribed the handler, so this second call must add nothing. The single
  // unregister further down has to be enough to silence it; with a second subscription left over,
  // the last raise would load 1 again.
  ui->RegisterSaveStoreChangedEvent();
  ui->gs->backerCredits = 1;
  ui->gs->SaveGameOptionsSettings();
  // The value in memory now differs from the stored 1, so only a reload from the store can bring
  // it back.
  ui->gs->backerCredits = 0;
  Platform::OnSaveStoreStateChanged.Raise(true);
  EXPECT_EQ(ui->gs->backerCredits, 1) << "a mounted store reloads the stored settings";
  ui->UnregisterSaveStoreChangedEvent();
  ui->gs->backerCredits = 0;
  Platform::OnSaveStoreStateChanged.Raise(true);
  EXPECT_EQ(ui->gs->backerCredits, 0);
}

TEST_F(UIManagerTest, SpriteFadesKeepTheTintAndHaveNoTimeLimit) {
  engine::Time::SetTimeScale(0.0f);
  // Sprite fades use the same speed field as the canvas group fades. At 1 a second, each 0.1 s
  // frame moves alpha by 0.1, and the step inside the start call is the first of the ten.
  ui->MENU_FADE_SPEED = 1.0f;
  auto& sprite = engine::SceneObject::Create("LogoTitle").AddComponent<engine::SpriteDraw>();
  sprite.color = engine::Color(0.2f, 0.4f, 0.6f, 0.0f);
  engine::RoutineHandle fade = ui->StartRoutine(ui->FadeInSprite(engine::Ref<engine::SpriteDraw>(&sprite)));
  ASSERT_TRUE(RunUntilDone(fade)) << "ten frames of 0.1 s at speed 1, then one more";
  EXPECT_EQ(sprite.color.a, 1.0f);
  // Red and blue are compared exactly, since the fade should write alpha alone and leave the tint
  // as it was set.
  EXPECT_EQ(sprite.color.r, 0.2f);
  EXPECT_EQ(sprite.color.b, 0.6f);
  fade = ui->StartRoutine(ui->FadeOutSprite(engine::Ref<engine::SpriteDraw>(&sprite)));
  ASSERT_TRUE(RunUntilDone(fade));
  EXPECT_EQ(sprite.color.a, 0.0f);
}

TEST_F(UIManagerTest, HideMenuInstantHidesEveryPartInOneStep) {
  TestPage page = MakePage("Page", 1.0f);
  // Input starts switched off, so finding it on afterwards shows that HideMenuInstant turned it
  // on.
  input->acceptingInput = false;
  // A plain call, not a routine: everything is done when it returns, so no frame is stepped before
  // the checks. The title, content and controls are switched off as objects too, not just the page
  // that holds them.
  ui->HideMenuInstant(page.screen);
  for (engine::UiCanvasGroup* group : {page.own, page.title, page.content, page.controls}) {
    EXPECT_EQ(group->alpha, 0.0f) << group->Object().name;
    EXPECT_FALSE(group->Object().OwnActive()) << group->Object().name;
  }
  EXPECT_TRUE(input->acceptingInput) << "menu input is started again";
}

TEST_F(UIManagerTest, ModalDialogWithoutDefaultHighlightIsLogged) {
  auto& dialog = engine::SceneObject::Create("Dialog").AddComponent<ModalDialog>();
  // With no default item set, the dialog reports an error, which tells a forgotten reference apart
  // from a selection that was lost.
  dialog.HighlightDefault();
  EXPECT_TRUE(log.Contains(LogLevel::Error, "No default highlight item defined."));

  // With one it selects even over an existing selection.
  engine::SceneObject& other = engine::SceneObject::Create("Other");
  other.AddComponent<engine::UiSelectable>();
  engine::UiEventSystem::Current()->SetSelected(&other);
  engine::SceneObject& item = engine::SceneObject::Create("Item");
  dialog.defaultHighlight = engine::Ref<engine::UiSelectable>(&item.AddComponent<engine::UiSelectable>());
  // The dialog takes the selection from `other`, where MenuScreen would have left it alone, so
  // focus moves from the page behind into the dialog.
  dialog.HighlightDefault();
  EXPECT_EQ(engine::UiEventSystem::Current()->Selected(), &item);
}

}  // namespace
