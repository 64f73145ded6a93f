/*
 * Steps a GameManager through frames in a small hand-built world and checks what it leaves behind
 * in its public fields, its events, the log and the active scene. The fixture supplies the pieces
 * the tests share: MakeManager builds the manager, Frames advances time, and platform and log can
 * be set and read. A test usually builds the objects the manager will look up, makes the manager,
 * forces a game state or an engagement state, and then steps enough frames for the per-frame watch
 * and the routines to act. Scene builders and event listeners write into one list, so a single
 * comparison checks both the order and the number of calls.
 */
#include "flow/GameManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Destroy.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/fsm/Machine.h"
#include "engine/input/DeviceManager.h"
#include "engine/input/DeviceStyle.h"
#include "engine/scene/Scenes.h"
#include "foundation/EventRegister.h"
#include "input/InputHandler.h"
#include "persistence/GameConfig.h"
#include "presentation/CameraController.h"
#include "presentation/GameCameras.h"
#include "tests/flow/GameManagerFixture.h"
#include "ui/hud/StandaloneLoadingSpinner.h"
#include "ui/menus/UIManager.h"
#include "ui/widgets/MenuStyles.h"
#include "ui/widgets/SaveSlotButton.h"

namespace {

using engine::LogLevel;
using flowtest::GameManagerTest;
using GlobalEnums::GameState;
using GlobalEnums::MainMenuState;
using States = Platform::EngagementStates;

// Set-up is expected to finish inside MakeManager: the instance, the shared data and the
// platform's disengage handler are checked before a frame is stepped.
TEST_F(GameManagerTest, TheFirstManagerRegistersAndASecondOneDestroysItself) {
  GameManager& first = MakeManager();
  EXPECT_EQ(GameManager::UnsafeInstance(), &first);
  EXPECT_EQ(first.gameState, GameState::INACTIVE);
  EXPECT_TRUE(first.startedOnThisScene);
  EXPECT_EQ(first.playerData.get(), &PlayerData::instance());
  EXPECT_EQ(first.sceneData.get(), &SceneData::instance());
  EXPECT_NE(first.gameSettings, nullptr);
  EXPECT_EQ(platform->DisengageHandler(), &first);

  // Held through a Ref, which tests false once its object is destroyed; a plain reference could
  // not be asked that. One frame is stepped before the check, so the second manager has that long
  // to go.
  engine::Ref<GameManager> second(&MakeManager("_GameManager (again)"));
  Frames(1);
  EXPECT_FALSE(second) << "a title scene loaded again must not bring a second manager";
  EXPECT_EQ(GameManager::instance(), &first);
  // Only the first manager's set-up asks for the camera hub, which this title has not.
  EXPECT_EQ(log.Texts(LogLevel::Error),
            std::vector<std::string>{"Couldn't find GameCameras, make sure one exists in the scene."});
}

TEST_F(GameManagerTest, MissingHandlersAreLoggedAndSetUpGoesOn) {
  // Adds the component to a bare object instead of calling MakeManager, so neither handler is
  // there to be found. The disengage handler checked last shows that set-up ran on past both
  // errors.
  GameManager& manager = engine::SceneObject::Create("_GameManager").AddComponent<GameManager>();
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Couldn't find InputHandler component."));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Couldn't find AchievementHandler component."));
  EXPECT_EQ(platform->DisengageHandler(), &manager);
}

// The hub, its camera controller and the inventory machine all exist before the manager is made,
// because the references are checked straight after set-up with no frame in between. The inventory
// hangs under HudCamera, which hangs under the hub.
TEST_F(GameManagerTest, SetUpTakesTheCameraHubAndTheInventoryMachine) {
  engine::SceneObject& hub = engine::SceneObject::Create("_GameCameras");
  auto& cameras = hub.AddComponent<GameCameras>();
  auto& controller = engine::SceneObject::Create("CameraParent").AddComponent<CameraController>();
  cameras.cameraController = engine::Ref<CameraController>(&controller);
  engine::SceneObject& hud = engine::SceneObject::Create("HudCamera");
  hud.Transform().SetParent(&hub.Transform());
  engine::SceneObject& inventory = engine::SceneObject::Create("Inventory");
  inventory.Transform().SetParent(&hud.Transform());
  auto& machine = inventory.AddComponent<engine::Machine>();

  GameManager& manager = MakeManager();
  EXPECT_EQ(manager.gameCams.Get(), &cameras);
  EXPECT_EQ(manager.cameraCtrl.Get(), &controller);
  EXPECT_EQ(manager.inventoryFSM.Get(), &machine);
}

// One row of the timer table: the forced state, the length of a single frame in seconds, and
// whether that frame is added to the session timer.
struct TimerCase {
  GameState state;
  float frame;
  bool counts;
};

// The limit on a frame's length is strict: 0.99 s is counted, giving 3.99, while a frame of
// exactly 1.0 s leaves the timer at 3. States outside the three level states leave it at 3 however
// short the frame is.
TEST_F(GameManagerTest, ThePlayTimerCountsShortFramesInTheLevelStatesOnly) {
  const TimerCase cases[] = {
      {GameState::PLAYING, 0.99f, true},         {GameState::PLAYING, 1.0f, false},
      {GameState::PLAYING, 2.5f, false},         {GameState::ENTERING_LEVEL, 0.5f, true},
      {GameState::EXITING_LEVEL, 0.5f, true},    {GameState::MAIN_MENU, 0.5f, false},
      {GameState::PAUSED, 0.5f, false},          {GameState::CUTSCENE, 0.5f, false},
      {GameState::LOADING, 0.5f, false},         {GameState::INACTIVE, 0.5f, false},
  };
  GameManager& manager = MakeManager();
  Frames(1);
  for (const TimerCase& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.state));
    SCOPED_TRACE(c.frame);
    manager.SetState(c.state);
    // Put back to 3 for each row. Without this the counted rows would add up and the expected
    // value would depend on the order of the table.
    manager.sessionPlayTimer = 3.0f;
    Frames(1, c.frame);
    EXPECT_FLOAT_EQ(manager.sessionPlayTimer, c.counts ? 3.0f + c.frame : 3.0f);
  }
}

TEST_F(GameManagerTest, PlayTimeStartsFromThePlayerDataAtEachReset) {
  GameManager& manager = MakeManager();
  Frames(1);
  PlayerData::instance().playTime = 100.0f;
  manager.ResetGameTimer();
  manager.SetState(GameState::PLAYING);
  Frames(3, 0.25);
  EXPECT_FLOAT_EQ(manager.PlayTime(), 100.75f);
  PlayerData::instance().playTime = 7.0f;
  manager.ResetGameTimer();
  EXPECT_FLOAT_EQ(manager.PlayTime(), 7.0f);
}

// The reading falls to zero as soon as isLoading is cleared, with no frame needed. The second load
// must not go on from the first: it reads 0.25 after its one frame, where a carried-over count
// would give 1.75.
TEST_F(GameManagerTest, TheLoadDurationReadsZeroBetweenLoadsAndRestartsForEachLoad) {
  GameManager& manager = MakeManager();
  Frames(1);
  manager.isLoading = true;
  Frames(3, 0.5);
  EXPECT_FLOAT_EQ(manager.CurrentLoadDuration(), 1.5f);
  manager.isLoading = false;
  EXPECT_FLOAT_EQ(manager.CurrentLoadDuration(), 0.0f);
  Frames(1, 0.5);
  manager.isLoading = true;
  Frames(1, 0.25);
  EXPECT_FLOAT_EQ(manager.CurrentLoadDuration(), 0.25f);
}

// Each listener adds its own event's name and the operations are called in the same order as the
// listeners are added. Comparing whole lists therefore catches an operation that raises the wrong
// event, raises it twice or raises nothing.
TEST_F(GameManagerTest, TheSmallOperationsRaiseTheirLevelEvents) {
  GameManager& manager = MakeManager();
  std::vector<std::string> heard;
  manager.SavePersistentObjects.Add([&] { heard.push_back("SavePersistentObjects"); });
  manager.ResetSemiPersistentObjects.Add([&] { heard.push_back("ResetSemiPersistentObjects"); });
  manager.DestroyPersonalPools.Add([&] { heard.push_back("DestroyPersonalPools"); });
  manager.OnLoadedBoss.Add([&] { heard.push_back("OnLoadedBoss"); });
  manager.RefreshLanguageText.Add([&] { heard.push_back("RefreshLanguageText"); });
  manager.RefreshParticleLevel.Add([&] { heard.push_back("RefreshParticleLevel"); });
  manager.SaveLevelState();
  manager.ResetSemiPersistentItems();
  manager.DoDestroyPersonalPools();
  manager.LoadedBoss();
  manager.RefreshLocalization();
  manager.RefreshParticleSystems();
  EXPECT_EQ(heard, (std::vector<std::string>{"SavePersistentObjects", "ResetSemiPersistentObjects",
                                             "DestroyPersonalPools", "OnLoadedBoss", "RefreshLanguageText",
                                             "RefreshParticleLevel"}));
}

// Adds a title scene whose builder writes into the same list as the event listeners, so a test can
// tell whether an event came before or after the scene was built.
class EmergencyReturnTest : public GameManagerTest {
 protected:
  void SetUp() override {
    GameManagerTest::SetUp();
    // The return loads this scene by name, so it has to be registered before a test sets one off.
    engine::Scenes::Register("Quit_To_Menu", [this](engine::Scene&) { heard.push_back("Quit_To_Menu built"); });
  }
  // Shared by the scene builder and the listeners a test adds; its order is the order in which
  // things happened.
  std::vector<std::string> heard;
};

// Covers the whole return from a paused game: the order of events, the stopped input, the frozen
// camera and the spinner. Nothing here calls the return directly; the manager has to notice the
// changed engagement during its frames.
TEST_F(EmergencyReturnTest, LosingEngagementWhilePausedStartsExactlyOneReturn) {
  GameManager& manager = MakeManager();
  engine::SceneObject& cameraObject = engine::SceneObject::Create("CameraParent");
  cameraObject.KeepAcrossLoads();  // as the camera hub is
  auto& camera = cameraObject.AddComponent<CameraController>();
  camera.mode = CameraController::CameraMode::FOLLOWING;
  // Set by hand because this world has no camera hub for set-up to take the controller from.
  manager.cameraCtrl = engine::Ref<CameraController>(&camera);
  // The template is created in the asset scene, apart from the world's own objects, so the search
  // at the end is expected to count the spawned copy and not the template.
  engine::SceneObject& spinnerTemplate = engine::SceneObject::CreateIn(engine::World::AssetScene(), "Spinner", true);
  manager.standaloneLoadingSpinnerPrefab =
      engine::Ref<StandaloneLoadingSpinner>(&spinnerTemplate.AddComponent<StandaloneLoadingSpinner>());
  manager.UnloadingLevel.Add([&] { heard.push_back("UnloadingLevel"); });
  manager.DestroyPersonalPools.Add([&] { heard.push_back("DestroyPersonalPools"); });
  manager.NextSceneWillActivate.Add([&] { heard.push_back("NextSceneWillActivate"); });
  Frames(1);
  manager.SetState(GameState::PAUSED);
  platform->engagement = States::NotEngaged;
  // Engagement stays lost through all five frames, so a watch without a guard would have several
  // chances to start the return again.
  Frames(5);
  EXPECT_TRUE(manager.isEmergencyReturningToMenu);
  EXPECT_TRUE(manager.waitForManualLevelStart);
  // The level is told to unload and the pools are dropped while the old scene still stands. The
  // activation notice comes after the new scene is built.
  EXPECT_EQ(heard, (std::vector<std::string>{"UnloadingLevel", "DestroyPersonalPools", "Quit_To_Menu built",
                                             "NextSceneWillActivate"}));
  EXPECT_EQ(engine::Scenes::Active().Name(), "Quit_To_Menu");
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Engagement is not set up right, returning to menu..."));
  const std::vector<std::string> texts = log.Texts();
  // Counted, because a Contains check would also pass if the return had started on several frames.
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "Performing emergency return to menu..."), 1);
  EXPECT_FALSE(manager.inputHandler->acceptingInput);
  EXPECT_EQ(camera.mode, CameraController::CameraMode::FROZEN);
  // Freezing the camera must keep the earlier mode, so FOLLOWING has to be found here and not lost
  // or overwritten by a second freeze.
  EXPECT_EQ(camera.prevMode, CameraController::CameraMode::FOLLOWING);
  const std::vector<StandaloneLoadingSpinner*> spinners = engine::World::FindAll<StandaloneLoadingSpinner>();
  ASSERT_EQ(spinners.size(), 1u) << "one spinner, kept across the menu scene's load";
  EXPECT_EQ(spinners[0]->lastGameManager.Get(), &manager);
}

// Both listeners throw, and each failure must leave two log entries: an error naming the step and
// the exception's own text. The return then has to reach the title scene as if nothing had been
// thrown.
TEST_F(EmergencyReturnTest, AFaultyListenerIsLoggedAndTheReturnGoesOn) {
  GameManager& manager = MakeManager();
  manager.UnloadingLevel.Add([] { throw std::runtime_error("camera gone"); });
  manager.DestroyPersonalPools.Add([] { throw std::runtime_error("pool gone"); });
  // A machine unrelated to the manager, with one transition on QUIT TO MENU. Its move from Idle to
  // Leaving shows that the event is sent to machines at large, even though the unload listener has
  // thrown.
  engine::Machine& menuWatcher = engine::SceneObject::Create("Watcher").AddComponent<engine::Machine>();
  ASSERT_TRUE(menuWatcher.LoadFromJson(
      R"({"name": "Watcher", "startState": "Idle", "states": [)"
      R"({"name": "Idle", "transitions": [{"event": "QUIT TO MENU", "to": "Leaving"}]}, {"name": "Leaving"}]})"));
  Frames(1);
  // The platform's disengage notice leaves play only while playing or paused.
  manager.SetState(GameState::PLAYING);
  bool called = false;
  // Calls the platform's notice directly. The events and the machine broadcast happen inside this
  // call, while the callback and the scene change need the frames stepped further down.
  manager.OnDisengage([&] { called = true; });
  EXPECT_EQ(menuWatcher.ActiveStateName(), "Leaving") << "every machine hears that play is left";
  EXPECT_FALSE(called) << "the callback waits for the next frame";
  EXPECT_TRUE(
      log.Contains(LogLevel::Error, "Error while UnloadingLevel in QuitToMenu, attempting to continue regardless."));
  EXPECT_TRUE(log.Contains(LogLevel::Exception, "camera gone"));
  EXPECT_TRUE(log.Contains(LogLevel::Error,
                           "Error while DestroyingPersonalPools in QuitToMenu, attempting to continue regardless."));
  EXPECT_TRUE(log.Contains(LogLevel::Exception, "pool gone"));
  Frames(2);
  EXPECT_TRUE(called);
  EXPECT_EQ(engine::Scenes::Active().Name(), "Quit_To_Menu");
}

// Fixes the place of the notice within a load: after the builder has run and before the loaded
// event. Listeners may therefore count on the new scene's objects existing, but not on loaded
// handlers having run.
TEST_F(GameManagerTest, NextSceneWillActivateIsRaisedOnceBeforeASingleLoadActivates) {
  GameManager& manager = MakeManager();
  std::vector<std::string> heard;
  manager.NextSceneWillActivate.Add([&] { heard.push_back("will activate"); });
  engine::Scenes::Register("Room_A", [&](engine::Scene&) { heard.push_back("built"); });
  engine::Scenes::loaded.Add([&](engine::Scene& scene, engine::LoadMode) { heard.push_back("loaded " + scene.Name()); });
  engine::Scenes::Load("Room_A");
  Frames(2);
  EXPECT_EQ(heard, (std::vector<std::string>{"built", "will activate", "loaded Room_A"}));
}

TEST_F(GameManagerTest, TheEventRegisterAuditRunsOnTheNextSceneActivation) {
  // Not used by name. It is made so that a manager is present when the scene changes, since that
  // is when the audit is expected to run.
  GameManager& manager = MakeManager();
  (void)manager;
  engine::SceneObject& holder = engine::SceneObject::Create("Holder");
  // Switched off before the register is added, so the event is given to a register on an inactive
  // object. That leaves an audit pending, which is the state the load must clear.
  holder.SetActive(false);
  holder.AddComponent<EventRegister>().SwitchEvent("SHINY");
  EXPECT_TRUE(EventRegister::IsAuditScheduled());
  engine::Scenes::Register("Room_B", [](engine::Scene&) {});
  engine::Scenes::Load("Room_B");
  Frames(1);
  EXPECT_FALSE(EventRegister::IsAuditScheduled());
}

// One row of the menu table: what the platform reports, what the menus and the input look like
// before the watch runs, and the menu state and leave flag expected afterwards.
struct EngagementCase {
  const char* name;
  States engagement;
  bool preferencesLoaded;
  bool acceptingInput;
  bool leftEngageMenu;
  MainMenuState menuBefore;
  MainMenuState menuAfter;
  bool leftEngageMenuAfter;
};

// Joins the fixture with the table, so each row runs as a test of its own in a new world.
class MenuEngagementTest : public GameManagerTest, public ::testing::WithParamInterface<EngagementCase> {};

TEST_P(MenuEngagementTest, TheTitleMenuFollowsThePlatformsEngagement) {
  const EngagementCase& c = GetParam();
  auto& menus = engine::SceneObject::Create("UIManager").AddComponent<UIManager>();
  auto& slot = engine::SceneObject::Create("SlotOne").AddComponent<SaveSlotButton>();
  menus.slotOne = engine::Ref<SaveSlotButton>(&slot);
  GameManager& manager = MakeManager();
  // The menus read the slot at start; its answer comes a frame later.
  Frames(2);
  // Forced after the start-up frames, and the fields below after it, so that start-up work cannot
  // overwrite the values of the row.
  manager.SetState(GameState::MAIN_MENU);
  manager.inputHandler->acceptingInput = c.acceptingInput;
  menus.didLeaveEngageMenu = c.leftEngageMenu;
  menus.menuState = c.menuBefore;
  // Marks the slot as already read. If the menus forget their summaries the state changes to
  // NotStarted, and if they leave the slot alone it stays LoadedStats.
  slot.saveFileState = SaveSlotButton::SaveFileStates::LoadedStats;
  platform->engagement = c.engagement;
  platform->preferencesLoaded = c.preferencesLoaded;
  // The menu change is a routine: its state is set a frame after the watch starts it.
  Frames(3);
  EXPECT_EQ(menus.menuState, c.menuAfter);
  EXPECT_EQ(menus.didLeaveEngageMenu, c.leftEngageMenuAfter);
  // True only when the menu moves to the engage menu, not when it was already there.
  // LostWhileInTheMenus is the one row that moves; StillPending ends in the engage menu too, but
  // started in it, so its slot must keep its summary.
  const bool sentToEngage = c.menuAfter == MainMenuState::ENGAGE_MENU && c.menuBefore != MainMenuState::ENGAGE_MENU;
  EXPECT_EQ(slot.saveFileState == SaveSlotButton::SaveFileStates::NotStarted, sentToEngage)
      << "the slot summaries are forgotten exactly when the menu goes back to the engage menu";
  // Losing engagement at the title is settled by the menus. The full return with its scene load
  // belongs to play, so the flag must stay clear in each row.
  EXPECT_FALSE(manager.isEmergencyReturningToMenu);
}

// Engagement alone does not open the menu, since the preferences must be loaded too. In the same
// way, a lost engagement does not send the menu back while input is stopped. A pending engagement
// changes nothing in either direction.
INSTANTIATE_TEST_SUITE_P(
    Cases, MenuEngagementTest,
    ::testing::Values(
        EngagementCase{"LostWhileInTheMenus", States::NotEngaged, true, true, true, MainMenuState::MAIN_MENU,
                       MainMenuState::ENGAGE_MENU, false},
        EngagementCase{"LostWhileInputIsStopped", States::NotEngaged, true, false, true, MainMenuState::MAIN_MENU,
                       MainMenuState::MAIN_MENU, true},
        EngagementCase{"EngagedAtTheEngageMenu", States::Engaged, true, true, false, MainMenuState::ENGAGE_MENU,
                       MainMenuState::MAIN_MENU, true},
        EngagementCase{"EngagedButPreferencesNotLoaded", States::Engaged, false, true, false,
                       MainMenuState::ENGAGE_MENU, MainMenuState::ENGAGE_MENU, false},
        EngagementCase{"StillPending", States::EngagePending, true, true, false, MainMenuState::ENGAGE_MENU,
                       MainMenuState::ENGAGE_MENU, false}),
    [](const auto& info) { return std::string(info.param.name); });

// A platform whose engaged user brings preferences of its own reloads them on leaving the
// engage menu: the language, the pad's type and the title's style.
TEST_F(GameManagerTest, EngagingAUserWhosePreferencesSyncReloadsLanguagePadAndMenuStyle) {
  // Runs the same scenario without and with a sync. The first pass shows that the language, the
  // pad type and the style stay as they are unless the platform asks for a reload.
  for (const bool sync : {false, true}) {
    SCOPED_TRACE(sync);
    auto& menus = engine::SceneObject::Create("UIManager").AddComponent<UIManager>();
    GameManager& manager = MakeManager();
    // The title's two styles, the first one showing.
    engine::SceneObject& stylesRoot = engine::SceneObject::Create("MenuStyles");
    // Kept inactive while the styles and the default are filled in, and switched on only then, so
    // the component starts up with a complete list.
    stylesRoot.SetActive(false);
    auto& styles = stylesRoot.AddComponent<MenuStyles>();
    for (int i = 0; i < 2; ++i) {
      engine::SceneObject& look = engine::SceneObject::Create("Style_" + std::to_string(i));
      look.Transform().SetParent(&stylesRoot.Transform(), false);
      MenuStyles::MenuStyle style;
      style.styleObject = engine::Ref<engine::SceneObject>(&look);
      styles.styles.push_back(style);
    }
    // Style 0 shows at first. The version given here is the same one that is later stored as the
    // user's last version.
    styles.StyleDefault = MenuStyles::StyleSettings{0, "1.0.0.0"};
    stylesRoot.SetActive(true);
    Frames(1);
    engine::InputDevice& pad = engine::DeviceManager::AttachTestDevice("Pad_A", engine::DeviceStyle::PlayStation4);
    engine::DeviceManager::Activate(pad);
    Frames(1);
    ASSERT_EQ(styles.CurrentStyle(), 0);
    ASSERT_EQ(manager.inputHandler->activeGamepadType, GlobalEnums::GamepadType::PS4);
    // What the engaged user stored, and a pad type left from before.
    platform->LocalSharedData().SetString(MenuStyles::LastVersionKey, "1.0.0.0");
    // Picks the style that is not showing, so a reload is visible as a change from 0 to 1.
    platform->RoamingSharedData().SetInt(MenuStyles::MenuStyleKey, 1);
    // Wrong on purpose, since a PS4 pad is attached and active. The type can return to PS4 only if
    // the pad is looked at again.
    manager.inputHandler->activeGamepadType = GlobalEnums::GamepadType::NONE;

    manager.SetState(GameState::MAIN_MENU);
    menus.didLeaveEngageMenu = false;
    menus.menuState = MainMenuState::ENGAGE_MENU;
    platform->engagement = States::Engaged;
    platform->syncOnEngage = sync;
    // Drops what start-up logged, so the messages checked below come from this engagement.
    log.Clear();
    Frames(3);
    EXPECT_TRUE(menus.didLeaveEngageMenu);
    EXPECT_EQ(log.Contains(LogLevel::Info, "Syncing preferences..."), sync);
    // The restored language is matched by the start of its message, which leaves the test
    // independent of the code that was restored.
    const std::vector<std::string> infos = log.Texts(LogLevel::Info);
    const bool restored = std::any_of(infos.begin(), infos.end(),
                                      [](const std::string& text) { return text.starts_with("Restored language code '"); });
    EXPECT_EQ(restored, sync);
    EXPECT_EQ(manager.inputHandler->activeGamepadType,
              sync ? GlobalEnums::GamepadType::PS4 : GlobalEnums::GamepadType::NONE);
    EXPECT_EQ(styles.CurrentStyle(), sync ? 1 : 0);
    // Both passes share one test body, so the world is taken down by hand. A manager left alive
    // would make the one built in the next pass destroy itself.
    engine::DestroyNow(stylesRoot);
    engine::DestroyNow(menus.Object());
    engine::DestroyNow(manager.Object());
    // Removes the stored choice, so the second pass also begins with nothing stored and style 0
    // showing.
    platform->RoamingSharedData().DeleteKey(MenuStyles::MenuStyleKey);
    engine::DeviceManager::Detach(pad);
    Frames(1);
  }
}

// Clearing and unlocking are both asked for. The records can end at 1 only if the clearing comes
// first; in the other order the unlocked values would be wiped again.
TEST_F(GameManagerTest, StatusModifiersResetFirstAndUnlockSecond) {
  platform->RoamingSharedData().SetInt("RecPermadeathMode", 0);
  platform->RoamingSharedData().SetInt("RecBossRushMode", 0);
  platform->LocalSharedData().SetInt("GameLangSet", 1);
  GameConfig config;
  config.clearRecordsOnStart = true;
  config.unlockPermadeathMode = true;
  config.unlockBossRushMode = true;
  config.clearPreferredLanguageSetting = true;
  GameManager& manager = MakeManager();
  // Assigned after the manager is made and before its first frame, so the flags are in place when
  // that frame acts on them.
  manager.gameConfig = engine::Ref<GameConfig>(&config);
  Frames(1);
  EXPECT_EQ(manager.GetStatusRecordInt("RecPermadeathMode"), 1);
  EXPECT_EQ(manager.GetStatusRecordInt("RecBossRushMode"), 1);
  EXPECT_FALSE(platform->LocalSharedData().HasKey("GameLangSet"));
}

// The first call finds no menu manager, logs an error and returns. The second finds one created
// since, so a failed search must not be remembered.
TEST_F(GameManagerTest, TheUIStateFollowsTheGameStateWhenAMenuManagerExists) {
  GameManager& manager = MakeManager();
  manager.SetState(GameState::CUTSCENE);
  manager.UpdateUIStateFromGameState();
  EXPECT_TRUE(log.Contains(LogLevel::Error, "GM: Could not find the UI manager in this scene."));

  auto& menus = engine::SceneObject::Create("UIManager").AddComponent<UIManager>();
  manager.UpdateUIStateFromGameState();
  EXPECT_EQ(menus.uiState, GlobalEnums::UIState::CUTSCENE);
  // EXITING_LEVEL has no menu state of its own here: the menu layer keeps CUTSCENE from the call
  // before.
  manager.SetState(GameState::EXITING_LEVEL);
  manager.UpdateUIStateFromGameState();
  EXPECT_EQ(menus.uiState, GlobalEnums::UIState::CUTSCENE) << "leaving a level keeps the menu layer's state";
}

}  // namespace
