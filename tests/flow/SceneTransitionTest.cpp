/*
 * These tests run room loads, both through the game manager and through a bare SceneLoad, and
 * check the order of the phases and what happens around them: asset release, cameras, preloads,
 * boss scenes, persistent objects and failures. A load moves on only while Frames runs, so a test
 * first attaches its handlers and sets the permissions, then runs more frames than the load needs
 * and compares what was recorded. Two of the fixtures build scenes from registered functions,
 * while the data folder fixture also reads rooms from JSON. Pending additive loads and preloads
 * are kept in static lists shared by all scenes, which is why several tests check that they end up
 * empty.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/platform/Memory.h"
#include "engine/render/Camera.h"
#include "engine/scene/Assets.h"
#include "engine/scene/Scenes.h"
#include "flow/GameManager.h"
#include "flow/SceneAdditiveLoadConditional.h"
#include "flow/SceneLoad.h"
#include "flow/ScenePreloader.h"
#include "flow/WorldInfo.h"
#include "presentation/GameCameras.h"
#include "hero/HeroController.h"
#include "tests/flow/GameManagerFixture.h"
#include "tests/support/DataFolder.h"
#include "world/props/ResetDynamicHierarchy.h"

namespace {

// 64-bit on purpose: 2100 * MiB is 2202009600, already past the largest signed 32-bit value,
// 2147483647.
constexpr int64_t MiB = 1024 * 1024;

// Supplies a manager and a small world of three rooms in two zones, enough for one move within a
// zone and one across zones.
class SceneTransitionTest : public flowtest::GameManagerTest {
 protected:
  void SetUp() override {
    GameManagerTest::SetUp();
    // Both are static, so a boss scene queued or a flag left set by an earlier test would
    // otherwise leak into this one.
    SceneAdditiveLoadConditional::additiveSceneLoads.clear();
    SceneAdditiveLoadConditional::loadInSequence = false;
    manager = &MakeManager();
    world = std::make_unique<WorldInfo>();
    world->Scenes = {
        {"Crossroads_01", {}, static_cast<int32_t>(WorldInfo::ZoneTags::Crossroads)},
        {"Crossroads_02", {}, static_cast<int32_t>(WorldInfo::ZoneTags::Crossroads)},
        {"Ruins_01", {}, static_cast<int32_t>(WorldInfo::ZoneTags::Ruins)},
    };
    // The manager only refers to the world; the unique_ptr owns it and keeps it until the fixture
    // object is destroyed, which is after TearDown.
    manager->worldInfo = engine::Ref<WorldInfo>(world.get());
  }

  void TearDown() override {
    // The faked figures are global to the engine, so they are dropped here before another test
    // reads memory.
    engine::Memory::ResetForTests();
    GameManagerTest::TearDown();
  }

  void UseMemory(int64_t bytes) {
    engine::Memory::SetReservedBytesForTests(bytes);
    // With nothing unused, the whole reserved amount counts as in use, so the figures in the log
    // lines equal the bytes passed in.
    engine::Memory::SetUnusedReservedBytesForTests(0);
  }

  GameManager* manager = nullptr;
  std::unique_ptr<WorldInfo> world;
};

// One row of the release rule: the faked memory use, the two room names, the expected answer and
// the expected log line.
struct MemoryCase {
  const char* name;
  int64_t bytes;
  const char* source;
  const char* destination;
  bool release;
  const char* logLine;  // empty: nothing logged
};

// Two limits decide, and both have to be exceeded, not just reached. Above 2500 MiB assets are
// released on any move; above 2100 MiB only when the zone changes. So 2500 MiB exactly with a zone
// change is still reported under the low limit, and within one zone it releases nothing. An
// unknown room name never counts as a zone change, but it does not stop the high limit.
TEST_F(SceneTransitionTest, AssetReleaseDependsOnMemoryUseAndZoneChange) {
  const MemoryCase cases[] = {
      {"2100 MiB, same zone", 2100 * MiB, "Crossroads_01", "Crossroads_02", false, ""},
      {"2100 MiB exactly, zone change", 2100 * MiB, "Crossroads_01", "Ruins_01", false, ""},
      {"just above 2100 MiB, same zone", 2100 * MiB + 1, "Crossroads_01", "Crossroads_02", false, ""},
      {"just above 2100 MiB, zone change", 2100 * MiB + 1, "Crossroads_01", "Ruins_01", true,
       "Memory exceeds low memory limit (2202009601/2202009600), and this is a zone transition."},
      {"2500 MiB exactly, zone change", 2500 * MiB, "Crossroads_01", "Ruins_01", true,
       "Memory exceeds low memory limit (2621440000/2202009600), and this is a zone transition."},
      {"2500 MiB exactly, same zone", 2500 * MiB, "Crossroads_01", "Crossroads_02", false, ""},
      {"above 2500 MiB, same zone", 2500 * MiB + 1, "Crossroads_01", "Crossroads_02", true,
       "Memory exceeds high memory limit (2621440001/2621440000)."},
      {"unknown scene name, low limit passed", 2400 * MiB, "Crossroads_01", "Unlisted_Room", false, ""},
      {"unknown scene name, high limit passed", 2600 * MiB, "Unlisted_Room", "Ruins_01", true,
       "Memory exceeds high memory limit (2726297600/2621440000)."},
      {"letter case ignored in the lookup", 2200 * MiB, "crossroads_01", "RUINS_01", true,
       "Memory exceeds low memory limit (2306867200/2202009600), and this is a zone transition."},
  };
  for (const MemoryCase& row : cases) {
    SCOPED_TRACE(row.name);
    // Cleared for each row, since the rows without a log line expect a count of zero.
    log.Clear();
    UseMemory(row.bytes);
    EXPECT_EQ(manager->IsUnloadAssetsRequired(row.source, row.destination), row.release);
    if (std::string(row.logLine).empty()) {
      EXPECT_EQ(log.Count(engine::LogLevel::Info), 0);
    } else {
      EXPECT_TRUE(log.Contains(engine::LogLevel::Info, row.logLine));
    }
  }
}

TEST_F(SceneTransitionTest, DestinationInSeveralZonesIsNoZoneTransition) {
  // Two zone bits are set, and neither is the Crossroads one of the source room. Even so the move
  // does not count as a zone change, because the destination has no single zone.
  world->Scenes.push_back({"Border_01", {},
                           static_cast<int32_t>(WorldInfo::ZoneTags::Ruins) |
                               static_cast<int32_t>(WorldInfo::ZoneTags::Waterways)});
  // 2400 MiB lies between the two limits, so the answer depends on the zones alone.
  UseMemory(2400 * MiB);
  EXPECT_FALSE(manager->IsUnloadAssetsRequired("Crossroads_01", "Border_01"));
}

TEST_F(SceneTransitionTest, EndOfGameSceneFollowsTheEndingState) {
  // Both scenes are registered empty, because the test only asks which one becomes active.
  engine::Scenes::Register("End_Game_Completion", [](engine::Scene&) {});
  engine::Scenes::Register("Cinematic_VaVuvaravi", [](engine::Scene&) {});
  manager->playerData = std::make_shared<PlayerData>();
  // The switch lies between 7 and 8; the rows on either side of it pin the boundary.
  const std::pair<int, const char*> rows[] = {{0, "End_Game_Completion"}, {7, "End_Game_Completion"},
                                              {8, "Cinematic_VaVuvaravi"}, {9, "Cinematic_VaVuvaravi"}};
  for (const auto& [state, scene] : rows) {
    SCOPED_TRACE(state);
    manager->playerData->vaVuvaraviState = state;
    manager->LoadVeVuzozidScene();
    Frames(1);
    EXPECT_EQ(engine::Scenes::Active().Name(), scene);
    EXPECT_EQ(manager->nextSceneName, scene);
  }
}

// A loader driven by hand: each phase's flags and events, and a throwing subscriber that the
// guard passes over.
class SceneLoadTest : public SceneTransitionTest {
 protected:
  void SetUp() override {
    SceneTransitionTest::SetUp();
    // Built from code, with no tile map, gates or settings, so that a load of it exercises the
    // loader and little else.
    engine::Scenes::Register("Room_1", [](engine::Scene& scene) { engine::SceneObject::CreateIn(scene, "Thing"); });
  }
};

TEST_F(SceneLoadTest, ThrowingSubscriberIsLoggedAndTheLoadGoesOnToFinish) {
  auto load = std::make_shared<SceneLoad>(*manager, "Room_1");
  std::vector<std::string> seen;
  // Added before the other Complete handler, because the order of subscription decides who is cut
  // off by the exception.
  load->Complete.Add([] { throw std::runtime_error("broken listener"); });
  load->Complete.Add([&seen] { seen.push_back("Complete second"); });
  load->StartCalled.Add([&seen] { seen.push_back("StartCalled"); });
  // Records the flag as well as the event: the load has to be marked finished before Finish is
  // raised, since listeners may look at it.
  load->Finish.Add([&seen, &load] { seen.push_back(load->IsFinished ? "Finish finished" : "Finish early"); });
  load->FetchComplete.Add([&seen] { seen.push_back("FetchComplete"); });
  load->WillActivate.Add([&seen] { seen.push_back("WillActivate"); });
  // Both permissions are given before Begin, so the load is never held back and runs through in
  // the frames below.
  load->IsFetchAllowed = true;
  load->IsActivationAllowed = true;
  load->Begin();
  Frames(6, 0.1);
  // "Complete second" is missing: the exception ends the whole Complete event, so later
  // subscribers of that event are skipped. The guard sits around each event and not each handler,
  // and the phases after it still run.
  EXPECT_EQ(seen, (std::vector<std::string>{"FetchComplete", "WillActivate", "StartCalled", "Finish finished"}));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                           "Exception in responders to SceneLoad.Complete. Attempting to continue load regardless."));
  EXPECT_TRUE(log.Contains("broken listener"));
  // A phase that never ran has no duration at all, which is different from a duration of zero.
  EXPECT_FALSE(load->GetDuration(SceneLoad::Phases::LoadBoss).has_value()) << "no boss scenes were queued";
  EXPECT_TRUE(load->GetDuration(SceneLoad::Phases::Fetch).has_value());
  EXPECT_NE(engine::Scenes::ByName("Room_1"), nullptr);
}

TEST_F(SceneLoadTest, ActivationWaitsForThePermissionAndReadsTheRequirementsAfterActivation) {
  auto load = std::make_shared<SceneLoad>(*manager, "Room_1");
  // The requirements are set as late as ActivationComplete and still take effect, so the loader
  // must not read them any earlier. This lets a handler decide once the new scene is there.
  load->ActivationComplete.Add([&load] {
    load->IsUnloadAssetsRequired = true;
    load->IsGarbageCollectRequired = true;
  });
  load->IsFetchAllowed = true;
  // The counters keep running over time, so the test compares them with a reading taken before the
  // load.
  const int collectsBefore = engine::Memory::CollectCount();
  const int releasesBefore = engine::Assets::ReleaseCount();
  load->Begin();
  // Fetching is allowed but activation is not, so the load gets as far as it can and then waits,
  // for about a second of game time.
  Frames(10, 0.1);
  EXPECT_EQ(engine::Scenes::ByName("Room_1"), nullptr) << "held at 0.9 until activation is allowed";
  EXPECT_FALSE(load->IsFinished);
  load->IsActivationAllowed = true;
  Frames(6, 0.1);
  EXPECT_TRUE(load->IsFinished);
  EXPECT_NE(engine::Scenes::ByName("Room_1"), nullptr);
  // Exactly one collection and one release: the flags ask for the work once, and the load does not
  // repeat it.
  EXPECT_EQ(engine::Memory::CollectCount(), collectsBefore + 1);
  EXPECT_EQ(engine::Assets::ReleaseCount(), releasesBefore + 1);
  const std::optional<float> blocked = load->GetDuration(SceneLoad::Phases::ActivationBlocked);
  ASSERT_TRUE(blocked.has_value());
  // The ten frames last 1 s in all; the bound of 0.9 leaves one of them for the fetch that comes
  // before the wait.
  EXPECT_GE(*blocked, 0.9f) << "the blocked phase spans the frames without permission";
}

TEST_F(SceneLoadTest, CutsceneRequestKeepsItsStateAndWithoutFadeWaitActivationIsAllowedAtOnce) {
  manager->SetState(GlobalEnums::GameState::CUTSCENE);
  // A name from an earlier transition, put there so that the check below can tell an overwritten
  // value from an untouched one.
  manager->entryGateName = "old_gate";
  auto info = std::make_shared<GameManager::SceneLoadInfo>();
  info->SceneName = "Room_1";
  manager->BeginSceneTransition(info);
  // Other transitions move the state to EXITING_LEVEL; a request made during a cutscene must leave
  // it alone. No frame has run yet, so this is the state right after the call.
  EXPECT_EQ(manager->gameState, GlobalEnums::GameState::CUTSCENE);
  EXPECT_EQ(manager->entryGateName, "") << "a request without an entry gate stores the empty name";
  ASSERT_NE(manager->sceneLoad, nullptr);
  // With no fade to wait for, both permissions are already set when BeginSceneTransition returns.
  EXPECT_TRUE(manager->sceneLoad->IsActivationAllowed) << "nothing waits for the camera fade";
  EXPECT_TRUE(manager->sceneLoad->IsFetchAllowed);
}

// The platform turns the main camera off while a load runs at high priority; the HUD camera
// then clears the screen to black.
TEST_F(SceneLoadTest, HighPriorityLoadTurnsTheMainCameraOffUntilTheTransitionEnds) {
  // The hub and its cameras live across loads, as the title's camera hub does.
  engine::SceneObject& hub = engine::SceneObject::Create("_GameCameras");
  GameCameras& cameras = hub.AddComponent<GameCameras>();
  engine::SceneObject& mainObject = engine::SceneObject::Create("tk2dCamera");
  engine::SceneObject& hudObject = engine::SceneObject::Create("HudCamera");
  // Each camera is a root object of its own, so each has to be kept; otherwise it would go with
  // the old room and leave the hub's reference empty.
  mainObject.KeepAcrossLoads();
  hudObject.KeepAcrossLoads();
  engine::Camera& main = mainObject.AddComponent<engine::Camera>();
  engine::Camera& hud = hudObject.AddComponent<engine::Camera>();
  // The HUD camera starts with a mode and a colour that differ from what the load sets, so that
  // both changes can be seen.
  hud.clearMode = engine::ClearMode::DepthOnly;
  hud.clearColor = engine::Color(0.2f, 0.3f, 0.4f, 1.0f);
  cameras.mainCamera = engine::Ref<engine::Camera>(&main);
  cameras.hudCamera = engine::Ref<engine::Camera>(&hud);

  auto info = std::make_shared<GameManager::SceneLoadInfo>();
  info->SceneName = "Room_1";
  manager->BeginSceneTransition(info);
  // Checked before any frame runs: the switch happens inside BeginSceneTransition, so no frame is
  // drawn with the main camera still on.
  EXPECT_FALSE(main.Enabled()) << "activation is allowed at once: a high-priority load";
  EXPECT_EQ(hud.clearMode, engine::ClearMode::SolidColor);
  EXPECT_EQ(hud.clearColor, engine::Color(0.0f, 0.0f, 0.0f, 1.0f));
  Frames(10, 0.1);
  ASSERT_FALSE(manager->IsInSceneTransition);
  EXPECT_TRUE(main.Enabled());
  // The clear mode has to go back, or the HUD camera would paint over the room once the main
  // camera draws again.
  EXPECT_EQ(hud.clearMode, engine::ClearMode::DepthOnly);
}

// A gate's load waits for the camera fade at normal priority with the main camera on; once the
// activation is allowed it turns high priority, and the platform's hook turns the camera off
// until the transition ends.
TEST_F(SceneLoadTest, AGateLoadTurnsTheMainCameraOffOnlyOnceItGoesHighPriority) {
  engine::SceneObject& hub = engine::SceneObject::Create("_GameCameras");
  GameCameras& cameras = hub.AddComponent<GameCameras>();
  engine::SceneObject& mainObject = engine::SceneObject::Create("tk2dCamera");
  mainObject.KeepAcrossLoads();
  engine::Camera& main = mainObject.AddComponent<engine::Camera>();
  cameras.mainCamera = engine::Ref<engine::Camera>(&main);
  // Adding the hub is enough to set this static hook; no frame has run yet. Without it the load
  // would have no way to reach the camera.
  ASSERT_TRUE(static_cast<bool>(Platform::switchMainCamera)) << "the hub hooks itself into the platform";

  auto info = std::make_shared<GameManager::SceneLoadInfo>();
  info->SceneName = "Room_1";
  // This flag makes it a gate's load: activation stays forbidden until the fade is over.
  info->WaitForSceneTransitionCameraFade = true;
  std::vector<bool> cameraAtActivation;
  manager->BeginSceneTransition(info);
  ASSERT_NE(manager->sceneLoad, nullptr);
  // Attaching the handler after the transition has begun is early enough, because WillActivate
  // cannot be raised before activation is allowed some frames later.
  manager->sceneLoad->WillActivate.Add([&] { cameraAtActivation.push_back(main.Enabled()); });
  EXPECT_TRUE(main.Enabled()) << "the fade runs with the camera on";
  // 0.2 s in, the fade is still running, so the permission is still missing and the camera has to
  // be on.
  Frames(2, 0.1);
  EXPECT_TRUE(main.Enabled());
  EXPECT_FALSE(manager->sceneLoad->IsActivationAllowed);
  Frames(10, 0.1);
  ASSERT_FALSE(manager->IsInSceneTransition);
  // A single false also shows that WillActivate was raised exactly once.
  EXPECT_EQ(cameraAtActivation, std::vector<bool>{false}) << "off while the load runs at high priority";
  EXPECT_TRUE(main.Enabled()) << "on again when the transition ends";
}

// A room with a held preload, and a next room whose conditional boss scene queues itself for
// the loader's boss phase.
TEST_F(SceneLoadTest, PreloadsAreReleasedAndQueuedBossScenesLoadInTheBossPhase) {
  engine::Scenes::Register("Hall_1", [](engine::Scene& scene) {
    engine::SceneObject& object = engine::SceneObject::CreateIn(scene, "Preloader");
    // The scene name is set right after the component is added, before a frame gives the component
    // the chance to act on it.
    object.AddComponent<ScenePreloader>().sceneNameToLoad = "Hall_2_preload";
  });
  engine::Scenes::Register("Hall_2_preload", [](engine::Scene& scene) { engine::SceneObject::CreateIn(scene, "Far"); });
  engine::Scenes::Register("Hall_2", [](engine::Scene& scene) {
    engine::SceneObject& object = engine::SceneObject::CreateIn(scene, "Boss Loader");
    object.AddComponent<SceneAdditiveLoadConditional>().sceneNameToLoad = "Hall_2_boss";
  });
  engine::Scenes::Register("Hall_2_boss", [](engine::Scene& scene) { engine::SceneObject::CreateIn(scene, "Boss"); });
  engine::Scenes::Load("Hall_1");
  Frames(4, 0.1);
  // The preload started with Hall_1 and is now waiting. It has to be in this list, since the
  // release at the next transition works from it.
  ASSERT_EQ(ScenePreloader::pendingOperations.size(), 1u);
  EXPECT_EQ(engine::Scenes::ByName("Hall_2_preload"), nullptr) << "a preload is held at 0.9";

  int bossEvents = 0;
  manager->OnLoadedBoss.Add([&bossEvents] { ++bossEvents; });
  // Both flags start at the opposite of the expected value, so a handler that is never called
  // makes the test fail.
  bool bossSeenAtStartCalled = true;
  bool preloadSeenAtWillActivate = false;
  // The static event hands over the load as the transition begins, which lets the handlers be
  // attached before its phases run.
  GameManager::SceneTransitionBegan.Add([&](SceneLoad& load) {
    load.WillActivate.Add([&] { preloadSeenAtWillActivate = engine::Scenes::ByName("Hall_2_preload") != nullptr; });
    load.StartCalled.Add([&] { bossSeenAtStartCalled = engine::Scenes::ByName("Hall_2_boss") != nullptr; });
  });
  auto info = std::make_shared<GameManager::SceneLoadInfo>();
  info->SceneName = "Hall_2";
  info->EntryGateName = "left1";
  manager->BeginSceneTransition(info);
  // More frames than in the plain tests, since the preload, the room and the boss scene load one
  // after another.
  Frames(15, 0.1);
  EXPECT_FALSE(manager->IsInSceneTransition);
  EXPECT_TRUE(preloadSeenAtWillActivate) << "pending preloads are released before the fetch";
  EXPECT_FALSE(bossSeenAtStartCalled) << "the boss scene waits for the boss phase";
  EXPECT_NE(engine::Scenes::ByName("Hall_2_boss"), nullptr);
  EXPECT_TRUE(log.Contains("Additively loaded scene: Hall_2_boss in sequence"));
  // The manager passes the boss event on once for the whole boss phase.
  EXPECT_EQ(bossEvents, 1);
  // While this flag is set, conditional loads queue themselves for the loader. Left on, a later
  // one would wait for a boss phase that is not coming.
  EXPECT_FALSE(SceneAdditiveLoadConditional::loadInSequence) << "cleared by the boss phase";
  // The unload needs one more frame after the transition has ended before the scene is really
  // gone.
  Frames(1, 0.1);
  EXPECT_EQ(engine::Scenes::ByName("Hall_2_preload"), nullptr) << "preloads are unloaded at the end";
  EXPECT_TRUE(ScenePreloader::pendingOperations.empty());
  EXPECT_TRUE(ScenePreloader::completedOperations.empty());
}

// The notice before a room change: every kind of load, each heard as the scene it activates.
// A room is replaced by a single load, the manager's own additive load and a gate transition;
// a scene beside it (a boss room, a released preload, a conditional boss load) keeps it.
TEST_F(SceneLoadTest, NextSceneWillActivateIsHeardOnlyBeforeASceneThatReplacesTheRoom) {
  engine::Scenes::Register("Hall_1", [](engine::Scene& scene) {
    engine::SceneObject& object = engine::SceneObject::CreateIn(scene, "Preloader");
    object.AddComponent<ScenePreloader>().sceneNameToLoad = "Hall_2_preload";
  });
  engine::Scenes::Register("Hall_2_preload", [](engine::Scene& scene) { engine::SceneObject::CreateIn(scene, "Far"); });
  engine::Scenes::Register("Hall_2", [](engine::Scene& scene) {
    engine::SceneObject& object = engine::SceneObject::CreateIn(scene, "Boss Loader");
    object.AddComponent<SceneAdditiveLoadConditional>().sceneNameToLoad = "Hall_2_boss";
  });
  engine::Scenes::Register("Hall_2_boss", [](engine::Scene& scene) { engine::SceneObject::CreateIn(scene, "Boss"); });
  engine::Scenes::Register("Side_Room", [](engine::Scene& scene) { engine::SceneObject::CreateIn(scene, "Beside"); });
  engine::Scenes::Register("Room_2", [](engine::Scene& scene) { engine::SceneObject::CreateIn(scene, "Thing"); });
  // One list takes both the notices and the loaded scenes, so the order between them can be
  // compared and not just their number.
  std::vector<std::string> heard;
  manager->NextSceneWillActivate.Add([&heard] { heard.push_back("will activate"); });
  engine::Scenes::loaded.Add([&heard](engine::Scene& scene, engine::LoadMode) { heard.push_back(scene.Name()); });

  engine::Scenes::Load("Hall_1");
  Frames(4, 0.1);
  ASSERT_EQ(ScenePreloader::pendingOperations.size(), 1u) << "the preload is held";
  // Loaded beside the room, so its name must appear in the list without a notice in front of it.
  engine::Scenes::Load("Side_Room", engine::LoadMode::Additive);
  Frames(2, 0.1);
  auto info = std::make_shared<GameManager::SceneLoadInfo>();
  info->SceneName = "Hall_2";
  manager->BeginSceneTransition(info);
  Frames(15, 0.1);
  ASSERT_FALSE(manager->IsInSceneTransition);
  ASSERT_NE(engine::Scenes::ByName("Hall_2_boss"), nullptr);
  manager->LoadScene("Room_2");
  Frames(2, 0.1);
  // Despite its name, this routine replaces the room: the new scene is loaded beside the old one,
  // which is then unloaded. That is why it gives the notice.
  manager->StartRoutine(manager->LoadSceneAdditive("Room_1"));
  Frames(4, 0.1);
  ASSERT_EQ(engine::Scenes::Active().Name(), "Room_1");
  ASSERT_EQ(engine::Scenes::ByName("Room_2"), nullptr) << "the additive load replaced the room";

  // Four notices, one each in front of Hall_1, Hall_2, Room_2 and Room_1, the scenes that became
  // the room. Hall_2_preload was started before Side_Room but comes after it, because it was held
  // until the transition let it go.
  EXPECT_EQ(heard, (std::vector<std::string>{"will activate", "Hall_1", "Side_Room", "Hall_2_preload",
                                             "will activate", "Hall_2", "Hall_2_boss", "will activate", "Room_2",
                                             "will activate", "Room_1"}));
}

// A prop that came apart: its loose part stays where play left it while scenes load beside the
// room; only a room change puts back what survives it.
TEST_F(SceneLoadTest, LoosePartsOfAPropStayPutThroughALoadBesideTheRoom) {
  engine::Scenes::Register("Hall_1", [](engine::Scene& scene) {
    engine::SceneObject& cart = engine::SceneObject::CreateIn(scene, "Cart");
    engine::SceneObject& wheel = engine::SceneObject::CreateIn(scene, "Wheel");
    wheel.Transform().SetParent(&cart.Transform(), false);
    wheel.Transform().SetLocalPosition({1.0f, 0.0f, 0.0f});
    // Added after the wheel has been attached, so that the component finds the complete hierarchy
    // whenever it records its parts.
    cart.AddComponent<ResetDynamicHierarchy>();
  });
  engine::Scenes::Register("Side_Room", [](engine::Scene& scene) { engine::SceneObject::CreateIn(scene, "Beside"); });
  // A prop of the persistent set lives through the room change.
  engine::SceneObject& lantern = engine::SceneObject::Create("Lantern");
  // Only the lantern itself is kept by name; the glass is its child and survives with it.
  lantern.KeepAcrossLoads();
  engine::SceneObject& glass = engine::SceneObject::Create("Glass");
  glass.Transform().SetParent(&lantern.Transform(), false);
  glass.Transform().SetLocalPosition({0.0f, 1.0f, 0.0f});
  ResetDynamicHierarchy& lanternReset = lantern.AddComponent<ResetDynamicHierarchy>();
  engine::Scenes::Load("Hall_1");
  Frames(2, 0.1);
  engine::SceneObject* wheel = engine::World::FindByName("Wheel");
  ASSERT_NE(wheel, nullptr);
  ResetDynamicHierarchy* cartReset = engine::World::FindByName("Cart")->Get<ResetDynamicHierarchy>();
  cartReset->Disconnect(wheel, false);
  // Both loose parts are moved well away from where they began, so a reset that came too early
  // would show up in the positions.
  wheel->Transform().SetPosition({6.0f, -2.0f, 0.0f});
  lanternReset.Disconnect(&glass, false);
  glass.Transform().SetPosition({-4.0f, 3.0f, 0.0f});
  // Looks for the component in the static list of props that are waiting to be put back.
  auto listed = [](ResetDynamicHierarchy& reset) {
    const auto& list = ResetDynamicHierarchy::activeResets.List();
    return std::find(list.begin(), list.end(), engine::Ref<ResetDynamicHierarchy>(&reset)) != list.end();
  };

  engine::Scenes::Load("Side_Room", engine::LoadMode::Additive);
  Frames(2, 0.1);
  ASSERT_NE(engine::Scenes::ByName("Side_Room"), nullptr);
  EXPECT_EQ(wheel->Transform().Position(), engine::Vec3(6.0f, -2.0f, 0.0f));
  EXPECT_EQ(glass.Transform().Position(), engine::Vec3(-4.0f, 3.0f, 0.0f));
  // Still listed after the additive load: the props were left alone, and they have not been
  // forgotten either.
  EXPECT_TRUE(listed(*cartReset));
  EXPECT_TRUE(listed(lanternReset));

  auto info = std::make_shared<GameManager::SceneLoadInfo>();
  info->SceneName = "Room_1";
  manager->BeginSceneTransition(info);
  Frames(10, 0.1);
  ASSERT_EQ(engine::Scenes::Active().Name(), "Room_1");
  // The local position shows that the glass is back under the lantern, at the offset it had at the
  // start.
  EXPECT_EQ(glass.Transform().LocalPosition(), engine::Vec3(0.0f, 1.0f, 0.0f)) << "put back at the room change";
  // The lantern has been put back and the cart's room is gone, so nothing may stay listed; an
  // entry left here would refer to a prop that no longer exists.
  EXPECT_EQ(ResetDynamicHierarchy::activeResets.Count(), 0);
}

// Menus and cinematics have no tile map: the refresh says so and the last room's size stays.
TEST_F(SceneLoadTest, EnteringANonGameplaySceneRefreshesTheTileMapAndKeepsTheOldSize) {
  engine::Scenes::Register("End_Credits",
                           [](engine::Scene& scene) { engine::SceneObject::CreateIn(scene, "Credits"); });
  // The two ways into a scene run different code, and both have to refresh the tile map.
  struct Row {
    const char* what;
    std::function<void()> enter;
  };
  const Row rows[] = {
      {"gate transition",
       [this] {
         auto info = std::make_shared<GameManager::SceneLoadInfo>();
         info->SceneName = "End_Credits";
         manager->BeginSceneTransition(info);
       }},
      {"additive load", [this] { manager->StartRoutine(manager->LoadSceneAdditive("End_Credits")); }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    engine::Scenes::Load("Room_1");
    Frames(2, 0.1);
    // Written after Room_1 has loaded, so that nothing in that load can replace them. If the
    // refresh wrote a size of its own, 40 x 30 would be lost.
    manager->sceneWidth = 40.0f;
    manager->sceneHeight = 30.0f;
    // From here on the log holds just what the row's own way of entering reports.
    log.Clear();
    row.enter();
    Frames(10, 0.1);
    ASSERT_EQ(engine::Scenes::Active().Name(), "End_Credits");
    std::vector<std::string> tileMapLines;
    for (const std::string& text : log.Texts(engine::LogLevel::Error)) {
      if (text.find("tilemap") != std::string::npos) tileMapLines.push_back(text);
    }
    // The search tries two fallbacks and then gives up, with one line for each step. Each line
    // appears once, so the refresh ran once and not twice.
    EXPECT_EQ(tileMapLines,
              (std::vector<std::string>{"Using fallback 1 to find tilemap. Scene End_Credits requires manual fixing.",
                                        "Using fallback 2 to find tilemap. Scene End_Credits requires manual fixing.",
                                        "Failed to find tilemap in End_Credits entirely."}));
    EXPECT_FLOAT_EQ(manager->sceneWidth, 40.0f);
    EXPECT_FLOAT_EQ(manager->sceneHeight, 30.0f);
    EXPECT_EQ(manager->gameState, GlobalEnums::GameState::CUTSCENE);
  }
}

// A persistent object whose listener throws must not cut a room change off half way.
TEST_F(SceneLoadTest, AThrowingPersistentListenerIsLoggedAndTheRoomChangeGoesOn) {
  engine::Scenes::Register("Room_2", [](engine::Scene& scene) { engine::SceneObject::CreateIn(scene, "Thing"); });
  // Stays subscribed for both rows, so each way of leaving a room meets the exception anew.
  manager->SavePersistentObjects.Add([] { throw std::runtime_error("lever broke"); });
  struct Row {
    const char* what;
    const char* room;
    std::function<void(const char*)> start;
  };
  // The rows lead to different rooms, so the second cannot pass just because the first one's room
  // is still active.
  const Row rows[] = {
      {"gate transition", "Room_1",
       [this](const char* room) {
         auto info = std::make_shared<GameManager::SceneLoadInfo>();
         info->SceneName = room;
         manager->BeginSceneTransition(info);
       }},
      {"ChangeToScene", "Room_2", [this](const char* room) { manager->ChangeToScene(room, "", 0.0f); }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    log.Clear();
    row.start(row.room);
    // No frame has run yet: the listeners are called inside the start call, and so is the guard
    // around them. The exception's own text is logged separately, at its own level.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "Error while SavePersistentObjects, attempting to continue regardless."));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Exception, "lever broke"));
    EXPECT_EQ(manager->gameState, GlobalEnums::GameState::EXITING_LEVEL) << "the leave went on";
    Frames(10, 0.1);
    EXPECT_EQ(engine::Scenes::Active().Name(), row.room);
    EXPECT_FALSE(manager->IsInSceneTransition);
  }
}

// Loads that end without a room: one unknown to the build (refused at the fetch) and one whose
// file is refused while its objects are made (fetched, then refused at activation).
class DataFolderSceneTest : public flowtest::GameManagerTest {
 protected:
  engine::EngineConfig Config() override {
    engine::EngineConfig config = GameManagerTest::Config();
    // Fixture members are built before SetUp runs, so the folder already exists when the engine is
    // configured with its path.
    config.dataFolder = data.Path();
    return config;
  }

  void SetUp() override {
    GameManagerTest::SetUp();
    manager = &MakeManager();
    // The file is valid JSON, but it names a field that SceneManager does not have. The fault is
    // therefore only met when the components are filled, after the fetch has succeeded.
    data.Write("scenes/Refused_Room.json",
               R"({"objects": [{"name": "Thing", "components": [{"type": "SceneManager", "fields": {"noSuchField": 1}}]}]})");
    // Gives each pass a room to stay in and a preload that is still held when the failing load
    // begins.
    engine::Scenes::Register("Old_Room", [](engine::Scene& scene) {
      engine::SceneObject& object = engine::SceneObject::CreateIn(scene, "Preloader");
      object.AddComponent<ScenePreloader>().sceneNameToLoad = "Far_preload";
    });
    engine::Scenes::Register("Far_preload", [](engine::Scene& scene) { engine::SceneObject::CreateIn(scene, "Far"); });
  }

  testsupport::DataFolder data{"sceneload"};
  GameManager* manager = nullptr;
};

TEST_F(DataFolderSceneTest, FailedLoadActivatesNothingKeepsTheOldRoomAndReleasesPreloadsAtOnce) {
  const char* const targets[] = {"No_Such_Room", "Refused_Room"};
  for (const char* target : targets) {
    SCOPED_TRACE(target);
    engine::Scenes::Load("Old_Room");
    Frames(3, 0.1);
    // Makes sure there is a held preload to release; without one, the checks on its release would
    // pass for no reason.
    ASSERT_EQ(ScenePreloader::pendingOperations.size(), 1u);

    auto load = std::make_shared<SceneLoad>(*manager, target);
    std::vector<std::string> seen;
    load->FetchComplete.Add([&seen] { seen.push_back("FetchComplete"); });
    load->ActivationComplete.Add([&seen] { seen.push_back("ActivationComplete"); });
    load->Complete.Add([&seen] { seen.push_back("Complete"); });
    // The checks run inside the handler, because what counts is the state that a Finish listener
    // sees: the failure is already marked and the preloads are already let go.
    load->Finish.Add([&seen, &load] {
      seen.push_back("Finish");
      EXPECT_TRUE(load->IsFailed);
      EXPECT_TRUE(ScenePreloader::completedOperations.empty()) << "released before Finish";
    });
    load->IsFetchAllowed = true;
    load->IsActivationAllowed = true;
    load->Begin();
    Frames(8, 0.1);
    ASSERT_TRUE(load->IsFinished);
    // Finish is raised for a failed load too, so whoever waits for it is not left hanging.
    // FetchComplete is recorded but not checked, since the two targets fail on different sides of
    // the fetch.
    EXPECT_EQ(seen.back(), "Finish");
    // Listeners of these two events may rely on the new room being there, so neither event is
    // raised when there is none.
    EXPECT_EQ(std::count(seen.begin(), seen.end(), "ActivationComplete"), 0);
    EXPECT_EQ(std::count(seen.begin(), seen.end(), "Complete"), 0);
    EXPECT_EQ(engine::Scenes::ByName(target), nullptr);
    EXPECT_EQ(engine::Scenes::Active().Name(), "Old_Room") << "the old room stays active";
    EXPECT_EQ(engine::Scenes::ByName("Far_preload"), nullptr) << "the finished preload went with the failure";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             std::string("SceneLoad: the scene ") + target + " could not be loaded; the load ends here."));
  }
}

// Data the hero and the controller menu hold without using it is part of their stored form:
// a room that writes it loads.
TEST_F(DataFolderSceneTest, HeldButUnusedFieldsOfTheHeroAndTheControllerMenuLoad) {
  // References are stored as null and offsets as two-number arrays; whole numbers such as 30 are
  // accepted for float fields.
  data.Write("scenes/Held_Fields.json", R"({"objects": [
    {"name": "Hero_1", "components": [{"type": "HeroController", "fields": {
      "JUMP_TIME": 0.3, "BACK_DASH_SPEED": 12, "SUPER_DASH_SPEED": 30, "MAX_FALL_VELOCITY_UNDERWATER": 5,
      "slashOffset": [1.5, -0.5], "spell1Offset": [0, 2], "slashPrefab": null, "dashParticleSystem": null,
      "hazardCorpe": null, "nailArtCharge": null, "heroLight": null}}]},
    {"name": "Controller Picture", "components": [{"type": "ControllerDetect", "fields": {
      "remapDialog": null, "menuControls": null, "controllerMenuPreselect": null, "defaultsButton": null}}]}]})");
  engine::Scenes::Load("Held_Fields");
  Frames(1);
  // Other errors are let through, because a hero alone in a bare room may report missing parts.
  // Only a field the loader does not know would matter here.
  for (const std::string& text : log.Texts(engine::LogLevel::Error)) {
    EXPECT_EQ(text.find("unknown field"), std::string::npos) << text;
  }
  ASSERT_NE(engine::Scenes::ByName("Held_Fields"), nullptr) << "a refused room would not be loaded";
  engine::SceneObject* heroObject = engine::World::FindByName("Hero_1");
  ASSERT_NE(heroObject, nullptr);
  const HeroController* hero = heroObject->Get<HeroController>();
  ASSERT_NE(hero, nullptr);
  // The values are read back to show that the fields are really stored and not merely tolerated by
  // the loader.
  EXPECT_FLOAT_EQ(hero->JUMP_TIME, 0.3f);
  EXPECT_FLOAT_EQ(hero->SUPER_DASH_SPEED, 30.0f);
  EXPECT_EQ(hero->slashOffset, engine::Vec2(1.5f, -0.5f));
}

// The two checks treat letter case differently: the gameplay name test compares exactly, so
// "menu_title" passes as gameplay, while the scene lookup ignores case.
TEST(WorldInfoTest, GameplayNamesAndCaseInsensitiveLookup) {
  EXPECT_FALSE(WorldInfo::NameLooksLikeGameplayScene("Menu_Title"));
  EXPECT_FALSE(WorldInfo::NameLooksLikeGameplayScene("Room_1_BOSS"));
  EXPECT_FALSE(WorldInfo::NameLooksLikeGameplayScene("Room_1_boss_defeated"));
  EXPECT_TRUE(WorldInfo::NameLooksLikeGameplayScene("Crossroads_01"));
  EXPECT_TRUE(WorldInfo::NameLooksLikeGameplayScene("menu_title")) << "the list compares exactly";
  WorldInfo world;
  // The names differ only in case, and the tags 1 and 2 show which entry was returned. The order
  // of the list decides between them.
  world.Scenes = {{"Room_A", {}, 1}, {"ROOM_A", {}, 2}};
  const WorldInfo::SceneInfo* found = world.GetSceneInfo("room_a");
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->ZoneTags, 1) << "the first of two case variants wins";
  EXPECT_EQ(world.GetSceneInfo("Room_B"), nullptr);
}

}  // namespace
