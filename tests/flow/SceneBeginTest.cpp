/*
 * Exercises how a room begins: finding its references, entry gate and tile map, placing the hero
 * and bringing it in until the manager announces that the entry is finished. Most tests register
 * gates in one or more loaded scenes, set the manager's entry gate name and call its steps in the
 * order of a real transition. The hero's entry is a routine with timed waits, so tests step small
 * frames and compare position, states and the number of notices. That number matters throughout: a
 * gate entry has to announce itself once, while a respawn does so twice.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Destroy.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/sprites/TileMap.h"
#include "flow/SceneManager.h"
#include "flow/TransitionPoint.h"
#include "tests/flow/SceneEntryFixture.h"
#include "ui/menus/UIManager.h"

namespace {

using GlobalEnums::GameState;

class SceneBeginTest : public flowtest::SceneEntryTest {
 protected:
  // A second loaded room beside Room_A, the one being entered.
  engine::Scene& NextRoom(const std::string& name = "Room_B") {
    engine::Scene& scene = engine::World::AddScene(name, -1);
    // Adding a scene does not make it the active one. The gate search goes by this name, so tests
    // that start the room also activate the scene themselves.
    manager->nextSceneName = name;
    return scene;
  }

  // Binds the hero, begins the scene and lets the hero in, as the end of a transition does.
  void StartRoom() {
    // The order matters: the hero has to be bound before the last call can place it and start its
    // entry.
    manager->SetupSceneRefs(false);
    manager->BeginScene();
    manager->OnNextLevelReady();
  }

  // A hero high above the room entering it through the gate `gateName` at `at`; `entries` counts
  // the manager's finished-entering notices.
  void EnterThroughGate(const std::string& gateName, engine::Vec2 at) {
    MakeHero({0.0f, 50.0f});
    Frames(1);
    TransitionPoint& gate = MakeGate(gateName, at);
    manager->OnFinishedEnteringScene.Add([this] { ++entries; });
    // The routine runs up to its first wait inside this call, so the hero already stands at the
    // gate when the helper returns.
    hero->StartRoutine(hero->EnterScene(engine::Ref<TransitionPoint>(&gate), 0.0f));
  }

  // Terrain just under the hero's feet.
  void FloorUnderTheHero() {
    engine::SceneObject& floor = engine::SceneObject::Create("Floor");
    floor.SetLayer(8);
    // The floor is 1 unit high with its centre 0.95 below the hero, so its top lies 0.45 below the
    // hero's position. It is built from where the hero is now and does not follow it, so call this
    // at the moment the ground is needed.
    floor.Transform().SetPosition({HeroAt().x, HeroAt().y - 0.95f, 0.0f});
    floor.AddComponent<engine::BoxShape>().SetSize({40.0f, 1.0f});
  }

  int entries = 0;
};

TEST_F(SceneBeginTest, FindTransitionPointTakesTheFirstRegisteredMatchInTheFilterScene) {
  engine::Scene& roomA = engine::World::ActiveScene();
  engine::Scene& roomB = NextRoom();
  // This gate is registered first so that it can serve as the fallback when no name matches.
  TransitionPoint& other = MakeGate("right1", {0.0f, 0.0f}, &roomA);
  TransitionPoint& inA = MakeGate("left1", {1.0f, 0.0f}, &roomA);
  TransitionPoint& inB = MakeGate("left1", {2.0f, 0.0f}, &roomB);

  // Without a filter scene both left1 gates match and the earlier registration wins. With Room_B
  // as the filter, the one in Room_A is passed over.
  EXPECT_EQ(GameManager::FindTransitionPoint("left1", nullptr, false), &inA);
  EXPECT_EQ(GameManager::FindTransitionPoint("left1", &roomB, false), &inB);
  EXPECT_EQ(GameManager::FindTransitionPoint("top1", nullptr, false), nullptr);
  EXPECT_EQ(GameManager::FindTransitionPoint("top1", nullptr, true), &other) << "fallback: first registered";
  // The fallback takes its gate from this same static list, so an empty list gives null even when
  // the fallback is allowed.
  TransitionPoint::TransitionPoints.clear();
  EXPECT_EQ(GameManager::FindTransitionPoint("top1", nullptr, true), nullptr);
}

TEST_F(SceneBeginTest, EntryPointIsTheGatePlusItsOffsetOrTheStoredPointOfARespawn) {
  MakeHero();
  Frames(1);
  TransitionPoint& gate = MakeGate("left1", {-10.0f, -3.0f});
  gate.entryOffset = {2.0f, 0.5f};
  // Gate plus offset: -10 + 2 = -8 and -3 + 0.5 = -2.5.
  EXPECT_EQ(manager->FindEntryPoint("left1", nullptr), (engine::Vec2{-8.0f, -2.5f}));

  // The stored points win over a gate that does exist. Each state is undone before the next one is
  // set, so that the cases do not mask each other.
  manager->hazardRespawningHero = true;
  data->hazardRespawnLocation = {4.0f, 5.0f, 0.0f};
  EXPECT_EQ(manager->FindEntryPoint("left1", nullptr), (engine::Vec2{4.0f, 5.0f}));
  manager->hazardRespawningHero = false;

  manager->entryGateName = "dreamGate";
  data->dreamGateX = 7.0f;
  data->dreamGateY = 8.0f;
  EXPECT_EQ(manager->FindEntryPoint("dreamGate", nullptr), (engine::Vec2{7.0f, 8.0f}));
  manager->entryGateName = "left1";

  manager->RespawningHero = true;
  data->respawnMarkerName = "Bench Marker";
  // A respawn without its marker gives no point at all; it does not fall back to the left1 gate,
  // although that gate is in the room.
  EXPECT_EQ(manager->FindEntryPoint("left1", nullptr), std::nullopt) << "no respawn marker in the room";
  engine::SceneObject& marker = MakeRoot("Bench Marker");
  marker.tag = "RespawnPoint";
  marker.Transform().SetPosition({3.0f, 1.0f, 0.0f});
  EXPECT_EQ(manager->FindEntryPoint("left1", nullptr), (engine::Vec2{3.0f, 1.0f}));
}

TEST_F(SceneBeginTest, HeroIsPlacedAtTheNamedGateElseTheFirstGateElseOffScene) {
  MakeHero({1.0f, 1.0f});
  // The small depth value has to survive every placement, which changes only x and y.
  hero->Transform().SetPosition({1.0f, 1.0f, 0.004f});
  Frames(1);
  manager->entryGateName = "left1";
  manager->PositionHeroAtSceneEntrance();
  EXPECT_EQ(HeroAt(), (engine::Vec3{-20000.0f, 20000.0f, 0.004f})) << "no gate at all";

  TransitionPoint& first = MakeGate("right1", {10.0f, -3.0f});
  first.entryOffset = {-3.0f, 0.0f};
  manager->PositionHeroAtSceneEntrance();
  // Position plus offset: 10 - 3 = 7.
  EXPECT_EQ(HeroAt(), (engine::Vec3{7.0f, -3.0f, 0.004f})) << "an unknown name takes the first registered gate";

  // The other gate was registered earlier, so landing at -10 + 3 = -7 shows that a matching name
  // goes before the registration order.
  TransitionPoint& named = MakeGate("left1", {-10.0f, -3.0f});
  named.entryOffset = {3.0f, 0.0f};
  manager->PositionHeroAtSceneEntrance();
  EXPECT_EQ(HeroAt(), (engine::Vec3{-7.0f, -3.0f, 0.004f}));
}

TEST_F(SceneBeginTest, GateSearchVisitsRootsInOrderSoAnEarlierRootWinsOverTheGatesFolder) {
  MakeHero();
  Frames(1);
  engine::Scene& next = NextRoom();
  // Decor is created before the gates folder and so comes first among the scene's roots. The gate
  // in the folder is registered first, which shows that this search follows the order of the roots
  // and not the order of registration.
  engine::SceneObject& decor = MakeRoot("Decor", &next);
  engine::SceneObject& folder = MakeRoot("_Transition Gates", &next);
  TransitionPoint& inFolder = MakeGate("left1", {-10.0f, -3.0f}, &next, &folder);
  TransitionPoint& inDecor = MakeGate("left1", {5.0f, -3.0f}, &next, &decor);
  (void)inFolder;
  engine::World::SetActiveScene(next);
  // The lines about how the gate was found are checked below with verbose mode switched on.
  manager->verboseMode = true;
  manager->entryGateName = "left1";
  StartRoom();
  Frames(1);
  EXPECT_EQ(hero->sceneEntryGate.Get(), &inDecor);
  EXPECT_TRUE(log.Contains("Searching for entry gate left1 in the next scene: Room_B"));
  EXPECT_TRUE(log.Contains("SUCCESS - Found as a child of a random scene object, can't win em all"));
  EXPECT_EQ(manager->gameState, GameState::ENTERING_LEVEL) << "the hero is walking in";
}

TEST_F(SceneBeginTest, GateSearchLogsEachWayItFoundTheGate) {
  struct Case {
    const char* root;
    bool gateIsRoot;
    const char* line;
  };
  const Case cases[] = {
      {"left1", true, "SUCCESS - Found as root object"},
      {"_Transition Gates", false, "SUCCESS - Found in _Transition Gates folder"},
  };
  MakeHero();
  Frames(1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    // Each row gets a scene of its own. The first row's left1 is not removed, so the second row
    // also shows that the search keeps to the next scene.
    engine::Scene& next = NextRoom(std::string("Room_") + c.root);
    TransitionPoint* gate = nullptr;
    if (c.gateIsRoot) {
      // Without a parent the gate itself becomes a root of the scene, which is the first place
      // where the search can succeed.
      gate = &MakeGate("left1", {0.0f, 0.0f}, &next);
    } else {
      gate = &MakeGate("left1", {0.0f, 0.0f}, &next, &MakeRoot(c.root, &next));
    }
    engine::World::SetActiveScene(next);
    manager->verboseMode = true;
    manager->entryGateName = "left1";
    log.Clear();
    StartRoom();
    Frames(1);
    EXPECT_EQ(hero->sceneEntryGate.Get(), gate);
    EXPECT_TRUE(log.Contains(c.line));
  }
}

TEST_F(SceneBeginTest, UnknownEntryNamePlacesAtTheFirstGateAndFailsTheSearch) {
  MakeHero();
  Frames(1);
  engine::Scene& next = NextRoom();
  TransitionPoint& only = MakeGate("right1", {10.0f, -3.0f}, &next, &MakeRoot("_Transition Gates", &next));
  only.entryOffset = {-3.0f, 0.0f};
  engine::World::SetActiveScene(next);
  manager->entryGateName = "left9";
  int entered = 0;
  manager->OnFinishedEnteringScene.Add([&entered] { ++entered; });
  StartRoom();
  Frames(5, 0.1);
  // Placement and search treat an unknown name differently. Placement falls back to the first
  // gate, 10 - 3 = 7, but the search wants the exact name and fails, so no entry routine starts,
  // the state stays at entering and no notice is sent.
  EXPECT_FLOAT_EQ(HeroAt().x, 7.0f);
  EXPECT_FLOAT_EQ(HeroAt().y, -3.0f);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Searching in next scene for TransitionGate failed."));
  EXPECT_EQ(manager->gameState, GameState::ENTERING_LEVEL) << "left until the next transition";
  EXPECT_EQ(entered, 0);
}

TEST_F(SceneBeginTest, MissingEntryGateNameFinishesTheEntryWhereTheHeroStands) {
  MakeHero({2.0f, 2.0f});
  Frames(1);
  manager->entryGateName = "";
  int entered = 0;
  manager->OnFinishedEnteringScene.Add([&entered] { ++entered; });
  // No frame is stepped after this call: with an empty name the manager logs the error, switches
  // to playing and sends its notice before returning.
  manager->OnNextLevelReady();
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                           "No entry gate has been defined in the Game Manager, unable to move hero into position."));
  EXPECT_EQ(manager->gameState, GameState::PLAYING);
  EXPECT_TRUE(manager->hasFinishedEnteringScene);
  EXPECT_EQ(entered, 1);
}

TEST_F(SceneBeginTest, GateEntryWalksTheHeroInAndReportsOnce) {
  MakeHero();
  Frames(1);
  engine::Scene& next = NextRoom();
  TransitionPoint& gate = MakeGate("left1", {-10.0f, -3.0f}, &next, &MakeRoot("_Transition Gates", &next));
  // The entry point is -10 + 3 = -7, and one unit further out gives the -8 checked below.
  gate.entryOffset = {3.0f, 0.0f};
  engine::World::SetActiveScene(next);
  manager->entryGateName = "left1";
  int entered = 0;
  manager->OnFinishedEnteringScene.Add([&entered] { ++entered; });
  StartRoom();
  Frames(1, 0.05);
  // A left gate puts the hero one unit outside its entry point, facing right.
  EXPECT_NEAR(HeroAt().x, -8.0f, 1e-3f);
  EXPECT_LT(hero->Transform().LocalScale().x, 0.0f);
  EXPECT_EQ(manager->gameState, GameState::ENTERING_LEVEL);
  EXPECT_FALSE(hero->acceptingInput);
  // 0.165 + 0.2 s in the opening, then 1/8 + 0.33 s of walking: in by 0.82 s.
  Frames(10, 0.05);
  EXPECT_EQ(entered, 0) << "still walking in";
  EXPECT_GT(HeroAt().x, -8.0f + 0.5f) << "walking at the run speed";
  // Now 19 frames or 0.95 s have passed, which leaves room for waits that end on the frame after
  // their time.
  Frames(8, 0.05);
  EXPECT_EQ(entered, 1);
  EXPECT_EQ(manager->gameState, GameState::PLAYING);
  EXPECT_TRUE(hero->acceptingInput);
  EXPECT_GT(HeroAt().x, -8.0f) << "walked to the right";
  // Further frames would bring out a second notice if the routine sent one late.
  Frames(10, 0.05);
  EXPECT_EQ(entered, 1);
}

TEST_F(SceneBeginTest, RespawnFinishesAtOnceAndAgainWhenTheHeroIsUp) {
  MakeHero();
  Frames(1);
  engine::SceneObject& marker = MakeRoot("Death Respawn Marker");
  marker.tag = "RespawnPoint";
  marker.Transform().SetPosition({3.0f, 1.0f, 0.0f});
  data->respawnMarkerName = "Death Respawn Marker";
  manager->RespawningHero = true;
  manager->needFirstFadeIn = true;
  int entered = 0;
  manager->OnFinishedEnteringScene.Add([&entered] { ++entered; });
  StartRoom();
  // No frame has run yet. Listeners have to cope with two notices for one respawn: this one from
  // the manager's own call and a later one when the hero's routine ends.
  EXPECT_EQ(entered, 1) << "finished at once";
  EXPECT_FALSE(manager->RespawningHero);
  EXPECT_FALSE(manager->needFirstFadeIn);
  Frames(3, 0.1);
  EXPECT_EQ(entered, 2) << "and again when the respawn routine ends";
  EXPECT_FLOAT_EQ(HeroAt().x, 3.0f);
  EXPECT_FLOAT_EQ(HeroAt().y, 1.0f);
  // The marker is found by its tag and name, and its position is used even though the object lacks
  // the RespawnMarker component; the lack is only logged.
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Spawn point does not contain a RespawnMarker"));
}

TEST_F(SceneBeginTest, DreamReturnTakesTheStoredGateOnlyInItsZoneAndAlwaysClearsIt) {
  struct Case {
    GlobalEnums::MapZone zone;
    const char* gate;
  };
  const Case cases[] = {{GlobalEnums::MapZone::CORVESSA, "left1"}, {GlobalEnums::MapZone::GREEN_PATH, "door_dreamReturn"}};
  engine::SceneObject& settings = MakeRoot("_SceneManager");
  settings.tag = "SceneManager";
  SceneManager& room = settings.AddComponent<SceneManager>();
  Frames(1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.gate);
    // Both values are set again for each row, because the call replaces the entry gate in the
    // first zone and empties the stored gate in either.
    room.mapZone = c.zone;
    manager->sm = engine::Ref<SceneManager>(&room);
    manager->entryGateName = "door_dreamReturn";
    data->bossReturnEntryGate = "left1";
    manager->EnterHero(true);
    EXPECT_EQ(manager->entryGateName, c.gate);
    EXPECT_EQ(data->bossReturnEntryGate, "");
  }
}

TEST_F(SceneBeginTest, TileMapComesFromATaggedRootThenTheFallbacks) {
  // These sizes show what happens when no tile map is found: the earlier values stay instead of
  // being reset.
  manager->sceneWidth = 5.0f;
  manager->sceneHeight = 6.0f;
  manager->RefreshTilemapInfo("Room_A");
  // The first line is the manager's set-up asking for the camera hub, which this room has not.
  EXPECT_EQ(log.Texts(engine::LogLevel::Error),
            (std::vector<std::string>{"Couldn't find GameCameras, make sure one exists in the scene.",
                                      "Using fallback 1 to find tilemap. Scene Room_A requires manual fixing.",
                                      "Using fallback 2 to find tilemap. Scene Room_A requires manual fixing.",
                                      "Failed to find tilemap in Room_A entirely."}));
  EXPECT_FLOAT_EQ(manager->sceneWidth, 5.0f) << "kept";

  log.Clear();
  engine::SceneObject& holder = MakeRoot("Level");
  engine::SceneObject& nested = engine::SceneObject::Create("TileMap");
  // As a child this map is not seen by the search through the roots, so it takes the first
  // fallback, which logs its error but does find it.
  nested.Transform().SetParent(&holder.Transform());
  nested.tag = "TileMap";
  engine::TileMap& nestedMap = nested.AddComponent<engine::TileMap>();
  nestedMap.width = 40;
  nestedMap.height = 30;
  manager->RefreshTilemapInfo("Room_A");
  EXPECT_EQ(log.Texts(engine::LogLevel::Error),
            (std::vector<std::string>{"Using fallback 1 to find tilemap. Scene Room_A requires manual fixing."}));
  EXPECT_EQ(manager->tilemap.Get(), &nestedMap);
  EXPECT_FLOAT_EQ(manager->sceneWidth, 40.0f);

  log.Clear();
  // The nested map is still there, but a tagged root is found without any fallback. The object's
  // name plays no part, since Tiles differs from the tag.
  engine::SceneObject& root = MakeRoot("Tiles");
  root.tag = "TileMap";
  engine::TileMap& rootMap = root.AddComponent<engine::TileMap>();
  rootMap.width = 64;
  rootMap.height = 32;
  manager->RefreshTilemapInfo("Room_A");
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
  EXPECT_EQ(manager->tilemap.Get(), &rootMap);
  EXPECT_FLOAT_EQ(manager->sceneWidth, 64.0f);
  EXPECT_FLOAT_EQ(manager->sceneHeight, 32.0f);
}

TEST_F(SceneBeginTest, PlainLoadStartsTheLevelButNotDuringATransition) {
  // Activating a scene is what makes the manager start a level by itself. During a transition this
  // flag holds it back, because the transition starts the level on its own; otherwise the level
  // would start twice.
  manager->waitForManualLevelStart = true;
  engine::World::SetActiveScene(engine::World::AddScene("Room_C", -1));
  EXPECT_FALSE(log.Contains("Performing automatic level start."));
  manager->waitForManualLevelStart = false;
  // With no gate name the entry finishes inside the activation, so the playing state can be
  // checked without stepping a frame.
  manager->entryGateName = "";
  engine::World::SetActiveScene(engine::World::AddScene("Room_D", -1));
  EXPECT_TRUE(log.Contains("Performing automatic level start."));
  EXPECT_EQ(manager->sceneName, "Room_D");
  EXPECT_EQ(manager->gameState, GameState::PLAYING) << "no entry gate: entered where it stands";
}

TEST_F(SceneBeginTest, FirstLevelWaitsForItsManualStartAtTheTopGate) {
  MakeHero();
  Frames(1);
  // The reference is set by hand, because no scene set-up has run here to bind the hero, and the
  // call below marks the hero as entering the first level.
  manager->hero_ctrl = engine::Ref<HeroController>(hero);
  manager->OnWillActivateFirstLevel();
  // This is the flag that keeps the manager from starting the level by itself when the scene
  // becomes active.
  EXPECT_TRUE(manager->waitForManualLevelStart);
  EXPECT_TRUE(hero->isEnteringFirstLevel);
  EXPECT_EQ(manager->gameState, GameState::PLAYING);
  EXPECT_EQ(manager->entryGateName, "top1");
}

TEST_F(SceneBeginTest, BeginningARoomLetsTheMenusTakeItsHero) {
  engine::SceneObject& object = engine::SceneObject::Create("UIManager");
  object.KeepAcrossLoads();
  UIManager& menus = object.AddComponent<UIManager>();
  Frames(1);
  ASSERT_EQ(menus.hero_ctrl.Get(), nullptr) << "the menus started before the hero came";
  MakeHero();
  // No other step of the room's start is called here, so the menus must get the hero from this
  // one.
  manager->BeginScene();
  EXPECT_EQ(menus.hero_ctrl.Get(), hero);
}

TEST_F(SceneBeginTest, HeroEntersByTheGateSideAndReportsWhenIn) {
  struct Case {
    const char* gate;
    engine::Vec2 placed;
    float facing;  // sign of the x scale; 0: not checked
    float inBy;    // seconds until the entry finishes
  };
  // Gates at the origin without offset; 0.165 s in the opening, 0.2 s before moving, then the
  // side's own motion (a run of 1/8 + 0.33 s, a 0.33 s drop, 0.4 + 0.33 s at a door).
  const Case cases[] = {
      {"top1", {0.0f, 0.0f}, 0.0f, 0.695f},
      {"right1", {1.0f, 0.0f}, 1.0f, 0.82f},
      {"left1", {-1.0f, 0.0f}, -1.0f, 0.82f},
      {"door1", {0.0f, 0.0f}, 0.0f, 0.73f},
      // A gate without a side still lets the hero in, at once.
      {"Gate_9", {0.0f, 0.0f}, 0.0f, 0.0f},
  };
  MakeHero({0.0f, 50.0f});
  Frames(1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.gate);
    TransitionPoint& gate = MakeGate(c.gate, {0.0f, 0.0f});
    // The hero is moved away and the state set back for each row, since the row before left it at
    // its gate with the state at playing.
    hero->Transform().SetPosition({0.0f, 50.0f, 0.0f});
    manager->SetState(GameState::ENTERING_LEVEL);
    int entered = 0;
    const int token = manager->OnFinishedEnteringScene.Add([&entered] { ++entered; });
    hero->StartRoutine(hero->EnterScene(engine::Ref<TransitionPoint>(&gate), 0.0f));
    EXPECT_NEAR(HeroAt().x, c.placed.x, 1e-4f);
    EXPECT_NEAR(HeroAt().y, c.placed.y, 1e-4f);
    if (c.facing != 0.0f) {
      EXPECT_EQ(hero->Transform().LocalScale().x > 0.0f, c.facing > 0.0f);
    }
    // For the top gate 0.695 / 0.05 is cut to 13 steps. After 12 of them, at 0.6 s, the hero must
    // not be in yet; the 6 frames further down bring it to 0.9 s. A gate without a side has 0
    // steps and skips the early check.
    const int steps = static_cast<int>(c.inBy / 0.05f);
    if (steps > 1) {
      Frames(steps - 1, 0.05);
      EXPECT_EQ(entered, 0) << "not in before " << c.inBy << " s";
      EXPECT_FALSE(hero->acceptingInput);
    }
    // Each wait ends on the first frame past it, so the report may come a few frames late.
    Frames(6, 0.05);
    EXPECT_EQ(entered, 1);
    EXPECT_EQ(manager->gameState, GameState::PLAYING);
    EXPECT_TRUE(hero->acceptingInput);
    EXPECT_EQ(hero->transitionState, HeroTransitionState::WAITING_TO_TRANSITION);
    // The listener refers to this row's own counter, so it has to be removed before the counter
    // goes out of scope.
    manager->OnFinishedEnteringScene.Remove(token);
    engine::DestroyNow(gate.Object());
  }
}

TEST_F(SceneBeginTest, HeroRisingThroughABottomGateIsInOnceItLands) {
  EnterThroughGate("bot1", {0.0f, -5.0f});
  // The gate has no offset, so the height is -5 + 3 = -2.
  EXPECT_NEAR(HeroAt().y, -2.0f, 1e-4f) << "three units above the entry point";
  // After a full second the hero is still dropping. Unlike the top gate's drop, this one is not
  // ended by time; it waits for ground.
  Frames(20, 0.05);
  EXPECT_EQ(hero->transitionState, HeroTransitionState::DROPPING_DOWN);
  EXPECT_EQ(entries, 0);
  // Ground under the dropping hero: the entry ends on the landing contact, once.
  FloorUnderTheHero();
  // The loop stops at the first notice and gives up after 60 frames, or 3 s, so a landing that
  // never comes fails the test and does not hang it.
  for (int frame = 0; frame < 60 && entries == 0; ++frame) Frames(1, 0.05);
  EXPECT_EQ(entries, 1);
  EXPECT_TRUE(hero->cState->onGround);
  Frames(5, 0.05);
  EXPECT_EQ(entries, 1) << "reported once";
}

// The drop of a bottom gate ends on ground the hero already stands on when it starts, not only
// on a contact that begins while it drops.
TEST_F(SceneBeginTest, HeroAlreadyOnTheGroundWhenABottomGateDropStartsIsIn) {
  EnterThroughGate("bot1", {0.0f, -5.0f});
  // The rise has no speed here, so the hero stays on this floor from the first step on.
  FloorUnderTheHero();
  // Six frames are 0.3 s, still short of the 0.365 s before the drop, so standing on the floor
  // during the rise must not end the entry.
  Frames(6, 0.05);
  EXPECT_EQ(entries, 0) << "0.165 s in the opening and 0.2 s before the drop";
  // Each wait ends on the first frame past it, so the drop starts a few frames late.
  for (int frame = 0; frame < 10 && entries == 0; ++frame) Frames(1, 0.05);
  EXPECT_EQ(entries, 1);
  EXPECT_EQ(hero->transitionState, HeroTransitionState::WAITING_TO_TRANSITION);
  EXPECT_EQ(manager->gameState, GameState::PLAYING);
  Frames(5, 0.05);
  EXPECT_EQ(entries, 1) << "reported once";
}

// A top-gate drop that lands before its 0.33 s is in at the landing, and the end of the wait
// does not report it again.
TEST_F(SceneBeginTest, TopGateDropThatLandsEarlyReportsTheEntryOnce) {
  EnterThroughGate("top1", {0.0f, 0.0f});
  // Single frames are stepped to stop on the first one in which the hero drops. The floor is
  // placed from the hero's position at that moment, so overshooting would change the case.
  for (int frame = 0; frame < 20 && hero->transitionState != HeroTransitionState::DROPPING_DOWN; ++frame) {
    Frames(1, 0.05);
  }
  // Makes sure the loop ended because the drop began and not because it ran out of frames.
  ASSERT_EQ(hero->transitionState, HeroTransitionState::DROPPING_DOWN);
  ASSERT_EQ(entries, 0);
  // Ground under the hero as the drop begins: it lands in the next step.
  FloorUnderTheHero();
  Frames(1, 0.05);
  EXPECT_EQ(entries, 1) << "in at the landing";
  EXPECT_EQ(manager->gameState, GameState::PLAYING);
  // Past the drop's 0.33 s.
  Frames(10, 0.05);
  EXPECT_EQ(entries, 1) << "reported once";
  EXPECT_EQ(hero->transitionState, HeroTransitionState::WAITING_TO_TRANSITION);
  EXPECT_TRUE(hero->acceptingInput);
}

TEST_F(SceneBeginTest, EntryWithoutAGateFinishesAtOnceWhereTheHeroStands) {
  MakeHero({2.0f, 3.0f});
  Frames(1);
  // An empty reference and one whose gate has been destroyed must behave alike.
  for (const bool destroyedGate : {false, true}) {
    SCOPED_TRACE(destroyedGate ? "gate destroyed" : "no gate given");
    engine::Ref<TransitionPoint> gate;
    if (destroyedGate) {
      TransitionPoint& made = MakeGate("left1", {-10.0f, 0.0f});
      gate = engine::Ref<TransitionPoint>(&made);
      // The gate is destroyed at once, so the reference is already dead when the routine starts.
      engine::DestroyNow(made.Object());
    }
    manager->SetState(GameState::ENTERING_LEVEL);
    int entered = 0;
    const int token = manager->OnFinishedEnteringScene.Add([&entered] { ++entered; });
    hero->StartRoutine(hero->EnterScene(gate, 0.0f));
    // The whole entry runs inside the StartRoutine call, with no frame in between, and the hero is
    // not moved towards the old gate at -10.
    EXPECT_EQ(entered, 1);
    EXPECT_EQ(manager->gameState, GameState::PLAYING);
    EXPECT_TRUE(hero->acceptingInput);
    EXPECT_EQ(hero->transitionState, HeroTransitionState::WAITING_TO_TRANSITION);
    EXPECT_FLOAT_EQ(HeroAt().x, 2.0f);
    EXPECT_FLOAT_EQ(HeroAt().y, 3.0f);
    manager->OnFinishedEnteringScene.Remove(token);
  }
}

TEST_F(SceneBeginTest, BindingAGameplayRoomWithoutAHeroSaysSo) {
  struct Row {
    const char* room;
    bool logged;
  };
  for (const Row row : {Row{"Room_C", true}, Row{"Menu_Title", false}}) {
    SCOPED_TRACE(row.room);
    engine::World::SetActiveScene(engine::World::AddScene(row.room, -1));
    // Activating the scene can log messages of its own, so the log is emptied here and the check
    // sees just those of the binding.
    log.Clear();
    manager->SetupSceneRefs(false);
    // A menu scene is expected to have no hero, so the same lack is logged only for the gameplay
    // room.
    EXPECT_EQ(log.Contains(engine::LogLevel::Error, "Couldn't find a Hero, make sure one exists in the scene."),
              row.logged);
    EXPECT_EQ(manager->hero_ctrl.Get(), nullptr);
  }
}

TEST_F(SceneBeginTest, ADisabledManagerDoesNotStartAPlainlyLoadedLevel) {
  manager->waitForManualLevelStart = false;
  manager->entryGateName = "";
  // The two settings above are the ones under which an enabled manager starts the level by itself,
  // so being disabled is all that holds it back here.
  manager->SetEnabled(false);
  engine::World::SetActiveScene(engine::World::AddScene("Room_C", -1));
  EXPECT_FALSE(log.Contains("Performing automatic level start."));
  EXPECT_NE(manager->sceneName, "Room_C");
  EXPECT_NE(manager->gameState, GameState::PLAYING);
}

}  // namespace
