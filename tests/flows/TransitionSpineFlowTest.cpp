/*
 * Runs room changes end to end, from the leave through the load to the entry, and checks that
 * hero, camera, fade and game manager agree afterwards. The fixture builds a camera and a fade
 * machine that outlive the rooms, and enters Room_C. Tests then start a gate transition, respawn,
 * continue, warp or quit, step frames until a condition holds, and compare state. Loads that fail
 * either keep the old room or end at the title. A return to the title brings a new game manager,
 * so those tests fetch the instance again instead of using the fixture's pointer.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>
#include <nlohmann/json.hpp>

#include "engine/core/Destroy.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/fsm/Machine.h"
#include "engine/input/InputScript.h"
#include "engine/input/Key.h"
#include "engine/platform/Files.h"
#include "engine/scene/Scenes.h"
#include "engine/sprites/TileMap.h"
#include "engine/ui/UiCanvasGroup.h"
#include "flow/GameManager.h"
#include "flow/QuitToMenu.h"
#include "flow/TransitionPoint.h"
#include "foundation/EventRegister.h"
#include "hero/HeroController.h"
#include "hero/HeroControllerStates.h"
#include "persistence/PlayerData.h"
#include "persistence/SaveStats.h"
#include "port/mods/VOTweaks.h"
#include "presentation/CameraController.h"
#include "tests/flows/HeroJourneyFixture.h"
#include "ui/menus/UIManager.h"

namespace {

using engine::Files;
using engine::InputScript;
using engine::Key;
using GlobalEnums::GameState;

// Remembers the last fade in its state: FADE OUT moves Normal to Faded and FADE SCENE IN moves it
// back. A test can thus tell from the state name whether a fade-out was followed by a fade-in.
constexpr const char* FadeMachine = R"({"name": "Camera Fade", "startState": "Normal", "states": [
  {"name": "Normal", "transitions": [{"event": "FADE OUT", "to": "Faded"}]},
  {"name": "Faded", "transitions": [{"event": "FADE SCENE IN", "to": "Normal"}]}]})";

// The journey's rooms with a camera that follows the hero and a fade machine beside it, as the
// camera hub carries them. The hero starts on Room_C's floor with the game playing.
class TransitionSpineFlowTest : public flowstest::HeroJourneyTest {
 protected:
  void SetUp() override {
    HeroJourneyTest::SetUp();
    // A fatal assertion in the base SetUp returns from that function alone, so the failure has to
    // be asked for here before the manager is used.
    if (HasFatalFailure()) return;
    engine::SceneObject& cameraObject = engine::SceneObject::Create("CameraParent");
    // The object has to survive the room changes, because camera, fade and manager->cameraCtrl
    // point into it for the whole test.
    cameraObject.KeepAcrossLoads();
    camera = &cameraObject.AddComponent<CameraController>();
    camera->mode = CameraController::CameraMode::FOLLOWING;
    fade = &cameraObject.AddComponent<engine::Machine>();
    ASSERT_TRUE(fade->LoadFromJson(FadeMachine));
    manager->cameraCtrl = engine::Ref<CameraController>(camera);
    // A room that is fetched and then refused while its objects are made.
    engine::Scenes::Register("Broken_Room", [](engine::Scene&) { throw std::runtime_error("bad room data"); });
    auto first = std::make_shared<GameManager::SceneLoadInfo>();
    first->SceneName = "Room_C";
    first->EntryGateName = "right1";
    first->IsFirstLevelForPlayer = true;
    manager->BeginSceneTransition(first);
    ASSERT_NO_FATAL_FAILURE(ArriveIn("Room_C"));
  }

  // Builds a new info for a leave to the right and an entry at left1. The scene name is not
  // checked here, so the failure tests can pass names that do not load.
  std::shared_ptr<GameManager::SceneLoadInfo> RightGateTo(const std::string& scene) {
    auto info = std::make_shared<GameManager::SceneLoadInfo>();
    info->SceneName = scene;
    info->EntryGateName = "left1";
    info->HeroLeaveDirection = GlobalEnums::GatePosition::right;
    info->WaitForSceneTransitionCameraFade = true;
    return info;
  }

  // The title after a return to the menu, with its own game manager.
  bool AtTitle() {
    // The instance is looked up on each call because the title has a manager other than the
    // fixture's. The active scene alone is not enough: Menu_Title can be active while the quit is
    // still running. The null check has to come before gameState is read.
    GameManager* current = GameManager::UnsafeInstance();
    return engine::Scenes::Active().Name() == "Menu_Title" && !QuitToMenu::IsQuitting() && current != nullptr &&
           current->gameState == GameState::MAIN_MENU;
  }

  CameraController* camera = nullptr;
  engine::Machine* fade = nullptr;
};

struct FailureCase {
  const char* what;
  std::function<void(GameManager&)> start;
};

// Whatever fails and wherever: the old room plays on and the hero is the player's again.
TEST_F(TransitionSpineFlowTest, FailedLoadsLeaveTheOldRoomPlayingWithTheHeroInHand) {
  const FailureCase cases[] = {
      {"gate to a missing scene, at the fetch",
       [this](GameManager& gm) { gm.BeginSceneTransition(RightGateTo("No_Such_Room")); }},
      {"gate to a scene refused while it is built, at activation",
       [this](GameManager& gm) { gm.BeginSceneTransition(RightGateTo("Broken_Room")); }},
      {"dream gate warp without a dream gate scene, at the fetch",
       [](GameManager& gm) {
         gm.playerData->dreamGateScene = "";
         gm.WarpToDreamGate();
       }},
      {"ChangeToScene to a missing scene, before the load",
       [](GameManager& gm) { gm.ChangeToScene("No_Such_Room", "left1", 0.0f); }},
      {"LoadScene to a missing scene, before the load", [](GameManager& gm) { gm.LoadScene("No_Such_Room"); }},
      {"LoadSceneAdditive to a missing scene, before the load",
       [](GameManager& gm) { gm.StartRoutine(gm.LoadSceneAdditive("No_Such_Room")); }},
      {"LoadSceneAdditive to a scene refused while it is built, at activation",
       [](GameManager& gm) { gm.StartRoutine(gm.LoadSceneAdditive("Broken_Room")); }},
  };
  // The rows run in one game, each starting from what the row before left behind, so a state that
  // one failure does not restore would also spoil the rows after it.
  for (const FailureCase& row : cases) {
    SCOPED_TRACE(row.what);
    log.Clear();
    row.start(*manager);
    Frames(30, flowstest::Dt);
    // After 30 frames the failure has to be dealt with. The position taken then is compared 20
    // frames later, which would show a hero still walking out through the gate.
    const float settledX = At().x;
    Frames(20, flowstest::Dt);

    EXPECT_EQ(manager->gameState, GameState::PLAYING);
    EXPECT_EQ(engine::Scenes::Active().Name(), "Room_C");
    EXPECT_NE(engine::World::FindByName("Bench"), nullptr) << "the old room is whole";
    EXPECT_EQ(engine::Scenes::ByName("Broken_Room"), nullptr);

    EXPECT_TRUE(hero->acceptingInput);
    EXPECT_EQ(hero->transitionState, HeroTransitionState::WAITING_TO_TRANSITION);
    EXPECT_FALSE(hero->cState->transitioning);
    EXPECT_EQ(hero->damageMode, DamageMode::FULL_DAMAGE);
    EXPECT_FALSE(manager->playerData->isInvincible);
    EXPECT_TRUE(hero->CanTakeDamage());
    EXPECT_NEAR(At().x, settledX, 0.01f) << "stands still instead of walking out";

    EXPECT_EQ(camera->mode, CameraController::CameraMode::FOLLOWING);
    EXPECT_EQ(fade->ActiveStateName(), "Normal") << "the room is faded back in";

    EXPECT_FALSE(manager->IsInSceneTransition);
    EXPECT_FALSE(manager->isLoading);
    EXPECT_EQ(manager->sceneLoad, nullptr);
    EXPECT_FALSE(manager->waitForManualLevelStart);
    EXPECT_FALSE(manager->RespawningHero);
    EXPECT_GT(log.Count(engine::LogLevel::Error), 0) << "the failure is reported";
  }

  // The hero walks on through the right gate into Room_D.
  InputScript::Press(Key::RightArrow);
  // The key is held until the gate starts the transition and released before the arrival, so that
  // the input does not carry the hero on in Room_D.
  ASSERT_TRUE(StepUntil([&] { return manager->IsInSceneTransition; }, 300)) << "x " << At().x;
  InputScript::Release(Key::RightArrow);
  ASSERT_NO_FATAL_FAILURE(ArriveIn("Room_D"));
}

TEST_F(TransitionSpineFlowTest, RespawnThatCannotLoadEndsAtTheTitleWithTheDeathSaveKept) {
  manager->playerData->respawnScene = "No_Such_Room";
  // A value to recognise the save by: the slot read at the end must hold 77, which shows that the
  // death was written and kept.
  manager->playerData->geo = 77;
  manager->StartRoutine(manager->PlayerDead(0.0f));
  ASSERT_TRUE(StepUntil([&] { return AtTitle(); }, 800)) << ::testing::PrintToString(log.Texts(engine::LogLevel::Error));
  GameManager* title = GameManager::UnsafeInstance();
  EXPECT_FALSE(title->RespawningHero);
  EXPECT_FALSE(title->IsInSceneTransition);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "The failed load leaves no room to play in; returning to the main menu."));

  std::optional<SaveStats> stats;
  // The callback may run in a later frame, so three frames pass first. stats stays empty both when
  // no answer came and when the slot has no stats, and has_value fails for either.
  title->GetSaveStatsForSlot(1, [&](std::optional<SaveStats> s) { stats = s; });
  Frames(3);
  ASSERT_TRUE(stats.has_value()) << "the slot the death wrote is still there";
  EXPECT_EQ(stats->geo, 77);
}

TEST_F(TransitionSpineFlowTest, DeathDuringARunningTransitionRespawnsOnceThatTransitionEnds) {
  // The respawn room differs from the transition's target, which makes the order visible: Room_D
  // has to become active first, then Room_C.
  hero->SetBenchRespawn("Bench", "Room_C", 1, true);
  manager->BeginSceneTransition(RightGateTo("Room_D"));
  ASSERT_TRUE(manager->IsInSceneTransition);
  // Asked for while the transition is still running. The absence of the refusal message right
  // after the call shows that the respawn was not attempted at once and turned down.
  manager->ReadyForRespawn(false);
  EXPECT_FALSE(log.Contains(engine::LogLevel::Error,
                            "Cannot scene transition to Room_C, while a scene transition is in progress"));
  ASSERT_TRUE(StepUntil([&] { return engine::Scenes::Active().Name() == "Room_D"; }));
  ASSERT_NO_FATAL_FAILURE(ArriveIn("Room_C"));
  EXPECT_NEAR(At().x, 5.0f, 0.05f) << "at the bench";
  EXPECT_FALSE(manager->RespawningHero);
}

// Room_C's map is 40 x 38 tiles, Room_D's 40 x 30: the size follows the room after every kind
// of entry.
TEST_F(TransitionSpineFlowTest, RoomSizeFollowsTheRoomThroughGateRespawnAndContinue) {
  EXPECT_EQ(manager->sceneWidth, 40.0f);
  EXPECT_EQ(manager->sceneHeight, 38.0f) << "after the first transition into Room_C";

  InputScript::Press(Key::RightArrow);
  ASSERT_TRUE(StepUntil([&] { return manager->IsInSceneTransition; }, 300));
  InputScript::Release(Key::RightArrow);
  ASSERT_NO_FATAL_FAILURE(ArriveIn("Room_D"));
  EXPECT_EQ(manager->sceneHeight, 30.0f) << "through a gate";
  ASSERT_NE(manager->tilemap.Get(), nullptr);
  EXPECT_EQ(manager->tilemap->Object().Scene()->Name(), "Room_D");

  hero->SetBenchRespawn("Bench", "Room_C", 1, true);
  manager->StartRoutine(manager->PlayerDead(0.0f));
  ASSERT_TRUE(StepUntil([&] { return manager->RespawningHero; }, 300));
  ASSERT_NO_FATAL_FAILURE(ArriveIn("Room_C"));
  EXPECT_EQ(manager->sceneHeight, 38.0f) << "through a respawn";

  // Saved with Room_D as the respawn room, quit, and continued from the title.
  manager->playerData->respawnScene = "Room_D";
  manager->playerData->respawnMarkerName = "";
  // Three outcomes are kept apart: empty while the callback has not run, false for a failed save,
  // true for a good one. The comparison below accepts true alone.
  std::optional<bool> saved;
  manager->StartRoutine(manager->ReturnToMainMenu(GameManager::ReturnToMainMenuSaveModes::SaveAndCancelOnFail,
                                                  [&](bool ok) { saved = ok; }));
  ASSERT_TRUE(StepUntil([&] { return AtTitle(); }, 800));
  ASSERT_EQ(saved, std::optional<bool>(true));
  GameManager* title = GameManager::UnsafeInstance();
  EXPECT_EQ(title->sceneHeight, 0.0f) << "a new game manager with no room yet";
  title->LoadGameFromUI(1);
  // The instance is read anew on every step, as the manager may change during the continue. It is
  // used only once Room_D is active, because the name comparison comes first and stops the rest.
  ASSERT_TRUE(StepUntil([&] {
    GameManager* current = GameManager::UnsafeInstance();
    return engine::Scenes::Active().Name() == "Room_D" && !current->IsInSceneTransition &&
           current->gameState == GameState::PLAYING;
  }, 800));
  EXPECT_EQ(GameManager::UnsafeInstance()->sceneHeight, 30.0f) << "through a continue";
}

// A saved respawn room that no longer loads: the continue gives up at the title, with the full
// menus and nothing pending.
TEST_F(TransitionSpineFlowTest, ContinueIntoAMissingRespawnRoomFailsBackToTheMainMenu) {
  manager->playerData->respawnScene = "No_Such_Room";
  std::optional<bool> saved;
  manager->StartRoutine(manager->ReturnToMainMenu(GameManager::ReturnToMainMenuSaveModes::SaveAndCancelOnFail,
                                                  [&](bool ok) { saved = ok; }));
  ASSERT_TRUE(StepUntil([&] { return AtTitle(); }, 800));
  ASSERT_EQ(saved, std::optional<bool>(true));
  GameManager* title = GameManager::UnsafeInstance();
  ASSERT_NE(UIManager::instance(), nullptr);
  ASSERT_NE(UIManager::instance()->saveProfileScreen.Get(), nullptr) << "the title's slot page";

  title->LoadGameFromUI(1);
  // AtTitle may still hold just after the continue starts, so waiting for it alone could pass
  // before anything was loaded. The logged error proves that the continue got going and gave up;
  // the second wait covers the return.
  ASSERT_TRUE(StepUntil(
      [&] { return log.Contains(engine::LogLevel::Error, "The failed load leaves no room to play in; returning to the main menu."); },
      800))
      << "the continue gave up";
  ASSERT_TRUE(StepUntil([&] { return AtTitle(); }, 800));
  GameManager* again = GameManager::UnsafeInstance();
  EXPECT_EQ(again->gameState, GameState::MAIN_MENU);
  EXPECT_FALSE(again->RespawningHero);
  EXPECT_FALSE(again->isLoading);
  UIManager* menus = UIManager::instance();
  ASSERT_NE(menus, nullptr);
  EXPECT_NE(menus->saveProfileScreen.Get(), nullptr) << "the slot page is back: the menus are not lean";
  EXPECT_TRUE(Files::FileExists(Files::Combine(PersistentFolder(), "user1.dat"))) << "the slot is kept";
}

// A continue whose hero scene cannot load gives up at the title without touching the slot.
TEST_F(TransitionSpineFlowTest, ContinueWhoseHeroSceneFailsToLoadEndsAtTheTitleWithTheSlotUntouched) {
  manager->playerData->geo = 41;
  std::optional<bool> saved;
  manager->StartRoutine(manager->ReturnToMainMenu(GameManager::ReturnToMainMenuSaveModes::SaveAndCancelOnFail,
                                                  [&](bool ok) { saved = ok; }));
  ASSERT_TRUE(StepUntil([&] { return AtTitle(); }, 800));
  ASSERT_EQ(saved, std::optional<bool>(true));
  const std::string slotPath = Files::Combine(PersistentFolder(), "user1.dat");
  // Read once the save has finished and before the continue starts, so that the later byte
  // comparison would catch changed contents even if geo were still the same.
  const auto before = Files::ReadAllBytes(slotPath);
  ASSERT_TRUE(before.Ok());
  engine::Scenes::Register("Ostrel_Pickup", [](engine::Scene&) { throw std::runtime_error("no hero here"); });

  GameManager::UnsafeInstance()->LoadGameFromUI(1);
  const char* const givingUp = "The hero's scene could not be loaded; returning to the main menu.";
  ASSERT_TRUE(StepUntil([&] { return log.Contains(engine::LogLevel::Error, givingUp); }, 800));
  ASSERT_TRUE(StepUntil([&] { return AtTitle(); }, 800));
  EXPECT_EQ(HeroController::SilentInstance(), nullptr);
  UIManager* menus = UIManager::instance();
  ASSERT_NE(menus, nullptr);
  EXPECT_NE(menus->saveProfileScreen.Get(), nullptr) << "the title's menus are whole again";
  const auto after = Files::ReadAllBytes(slotPath);
  ASSERT_TRUE(after.Ok());
  EXPECT_EQ(*after, *before) << "nothing was saved on the way back";
}

// "HeroCtrl-LeavingScene" is the proxy machine's signal; the hero's other machines (its moves)
// keep their states through every kind of room change.
TEST_F(TransitionSpineFlowTest, OnlyTheProxyMachineHearsThatTheHeroLeaves) {
  // One definition serves both machines, so they differ in name and nothing else. The transitions
  // are global: the leave signal and RESET work from either state, which lets the rows reuse the
  // machines.
  constexpr const char* Listener = R"({"name": "%s", "startState": "Idle",
    "globalTransitions": [{"event": "HeroCtrl-LeavingScene", "to": "Left"}, {"event": "RESET", "to": "Idle"}],
    "states": [{"name": "Idle"}, {"name": "Left"}]})";
  // Puts the name in place of the two characters of %s. The text must contain that mark, since
  // replace throws when find returns npos.
  auto listenerJson = [&](const char* name) {
    std::string text = Listener;
    text.replace(text.find("%s"), 2, name);
    return text;
  };
  engine::Machine* templateProxy = engine::Machine::Locate(heroObject, "ProxyFSM");
  ASSERT_NE(templateProxy, nullptr);
  // Removed at once and before the new machine is added, so that a lookup by the name ProxyFSM
  // cannot find the old one.
  engine::DestroyNow(*templateProxy);
  engine::Machine& proxy = heroObject->AddComponent<engine::Machine>();
  ASSERT_TRUE(proxy.LoadFromJson(listenerJson("ProxyFSM")));
  engine::Machine& move = heroObject->AddComponent<engine::Machine>();
  ASSERT_TRUE(move.LoadFromJson(listenerJson("Move Watcher")));
  Frames(1, flowstest::Dt);

  struct Row {
    const char* what;
    const char* room;
    std::function<void()> leave;
  };
  // The order matters because the rows form one route: Room_C to Room_D, back to Room_C, then to
  // Room_D again. The last row needs Room_C's right1 gate, so it has to start there.
  const Row rows[] = {
      {"gate transition", "Room_D", [this] { manager->BeginSceneTransition(RightGateTo("Room_D")); }},
      {"ChangeToScene", "Room_C", [this] { manager->ChangeToScene("Room_C", "right1", 0.0f); }},
      {"TransitionScene", "Room_D",
       [this] {
         TransitionPoint* gate = engine::World::FindByName("right1")->Get<TransitionPoint>();
         manager->StartRoutine(manager->TransitionScene(engine::Ref<TransitionPoint>(gate)));
       }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    proxy.SendEvent("RESET");
    move.SendEvent("RESET");
    // No frame passes between the leave and the two checks, so the signal has to be sent during
    // the call itself. The other machine is checked again after the arrival, as the entry could
    // disturb it too.
    row.leave();
    EXPECT_EQ(proxy.ActiveStateName(), "Left");
    EXPECT_EQ(move.ActiveStateName(), "Idle");
    ASSERT_NO_FATAL_FAILURE(ArriveIn(row.room));
    EXPECT_EQ(move.ActiveStateName(), "Idle");
  }
}

// A hero that leaves in a super dash or a quake comes into the next room in that move: the
// entry hands over to the move's machine instead of walking or dropping in.
TEST_F(TransitionSpineFlowTest, SuperDashAndQuakeExitsAreEnteredInThatMove) {
  // Records which entry event arrived. It sits on an object of its own that is kept across loads,
  // so its state can still be read in the next room.
  engine::SceneObject& recorder = engine::SceneObject::Create("Proxy Recorder");
  recorder.KeepAcrossLoads();
  engine::Machine& proxy = recorder.AddComponent<engine::Machine>();
  ASSERT_TRUE(proxy.LoadFromJson(R"({"name": "ProxyFSM", "startState": "Idle", "states": [
    {"name": "Idle", "transitions": [{"event": "HeroCtrl-EnterSuperDash", "to": "SuperDash"},
                                     {"event": "HeroCtrl-EnterQuake", "to": "Quake"}]},
    {"name": "SuperDash", "transitions": [{"event": "RESET", "to": "Idle"}]},
    {"name": "Quake", "transitions": [{"event": "RESET", "to": "Idle"}]}]})"));
  // The hero sends its proxy events through this reference, so the recorder hears them in place of
  // the machine on the hero.
  hero->proxyFSM = engine::Ref<engine::Machine>(&proxy);

  struct Row {
    const char* move;
    const char* room;
    const char* gate;
    GlobalEnums::GatePosition side;
    const char* expected;
  };
  const Row rows[] = {
      // Down out of Room_C into Room_D's top gate, then back into Room_C's right gate.
      {"spellQuake", "Room_D", "top1", GlobalEnums::GatePosition::bottom, "Quake"},
      {"superDashing", "Room_C", "right1", GlobalEnums::GatePosition::left, "SuperDash"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.move);
    proxy.SendEvent("RESET");
    // The flag has to be set before the transition begins and is cleared right after that call.
    // The exit move must therefore be remembered inside BeginSceneTransition, or the entry would
    // no longer know of it.
    hero->SetCState(row.move, true);
    auto info = std::make_shared<GameManager::SceneLoadInfo>();
    info->SceneName = row.room;
    info->EntryGateName = row.gate;
    info->HeroLeaveDirection = row.side;
    manager->BeginSceneTransition(info);
    // The move's own machine would end it; here the flag goes once the hero has left.
    hero->SetCState(row.move, false);
    ASSERT_TRUE(StepUntil([&] {
      return engine::Scenes::Active().Name() == row.room && manager->gameState == GameState::PLAYING &&
             !manager->IsInSceneTransition;
    }));
    EXPECT_EQ(proxy.ActiveStateName(), row.expected);
    EXPECT_FALSE(hero->acceptingInput) << "the move keeps control";
    EXPECT_TRUE(hero->controlReqlinquished);
    EXPECT_FALSE(hero->exitedSuperDashing);
    EXPECT_FALSE(hero->exitedQuake);
    // Nothing in this test ends the move and gives control back, so it is done by hand; otherwise
    // the next row would begin with a hero that is not in control.
    hero->RegainControl();
  }
}

TEST_F(TransitionSpineFlowTest, DreamGateWarpEntersTheHeroAtTheStoredPointAsADream) {
  // The warp reads its target from the player data: room Room_D, point (6, 4). The step described
  // below moves the hero 8.3 x 0.02 = 0.166 units, which is why the x check allows 0.2.
  manager->playerData->dreamGateScene = "Room_D";
  manager->playerData->dreamGateX = 6.0f;
  manager->playerData->dreamGateY = 4.0f;
  manager->WarpToDreamGate();
  EXPECT_TRUE(hero->IsEnteringDream()) << "a dream look marks the hero";
  EXPECT_EQ(manager->entryGateName, "dreamGate");
  ASSERT_TRUE(StepUntil([&] {
    return engine::Scenes::Active().Name() == "Room_D" && manager->gameState == GameState::PLAYING &&
           !manager->IsInSceneTransition;
  }));
  // The warp names no side, so the leave walks on at the last entry's speed for the one step
  // between the placement and the entry (8.3 units/s over 0.02 s).
  EXPECT_NEAR(At().x, 6.0f, 0.2f);
  EXPECT_FALSE(hero->IsEnteringDream()) << "cleared when the entry finishes";
  EXPECT_EQ(manager->sceneHeight, 30.0f);
  EXPECT_EQ(manager->sceneName, "Room_D") << "boss retry and save states key on it";
}

TEST_F(TransitionSpineFlowTest, AStateLoadNamesTheRoomItWarpedTo) {
  ASSERT_EQ(manager->sceneName, "Room_C");
  // Puts the hero at a known x before saving, so that the position after the load can be compared
  // with the saved one.
  Place(5.0f, flowstest::StandHeight);
  Frames(2, flowstest::Dt);
  ASSERT_TRUE(VOTweaks::SaveState(3));
  const auto saved = engine::Files::ReadAllText(VOTweaks::StateSlotPath(3));
  ASSERT_TRUE(saved);
  EXPECT_EQ(nlohmann::json::parse(*saved, nullptr, false).value("scene", ""), "Room_C") << *saved;

  // Leaves the saved room first. Without this the load would start in Room_C, and the room name at
  // the end would prove nothing.
  manager->ChangeToScene("Room_D", "door1", 0.0f);
  ASSERT_NO_FATAL_FAILURE(ArriveIn("Room_D"));
  ASSERT_EQ(manager->sceneName, "Room_D");
  ASSERT_TRUE(VOTweaks::LoadState(3));
  ASSERT_TRUE(StepUntil([&] {
    return engine::Scenes::Active().Name() == "Room_C" && manager->gameState == GameState::PLAYING &&
           !manager->IsInSceneTransition;
  }));
  EXPECT_EQ(manager->sceneName, "Room_C");
  EXPECT_NEAR(At().x, 5.0f, 0.2f);
}

TEST_F(TransitionSpineFlowTest, ChangeToSceneResetsTheHeroStateAndEntersThroughTheNamedDoor) {
  hero->cState->lookingUp = true;
  hero->cState->recoiling = true;
  hero->cState->nearBench = true;
  manager->ChangeToScene("Room_D", "door1", 0.0f);
  EXPECT_FALSE(hero->cState->lookingUp) << "the state flags are reset at once";
  EXPECT_FALSE(hero->cState->recoiling);
  EXPECT_TRUE(hero->cState->nearBench) << "a flag the reset leaves alone";
  EXPECT_EQ(manager->gameState, GameState::EXITING_LEVEL);
  ASSERT_NO_FATAL_FAILURE(ArriveIn("Room_D"));
  EXPECT_EQ(hero->GetEntryGateName(), "door1");
  EXPECT_NEAR(At().x, 5.0f, 0.05f);
  EXPECT_EQ(manager->sceneHeight, 30.0f);
  EXPECT_EQ(engine::Scenes::ByName("Room_C"), nullptr);
}

TEST_F(TransitionSpineFlowTest, AdditiveLoadReplacesTheRoomAndEntersAtTheGate) {
  // LoadSceneAdditive is given just a scene name, so the gate to enter by has to be in
  // entryGateName beforehand.
  manager->entryGateName = "left1";
  manager->StartRoutine(manager->LoadSceneAdditive("Room_D"));
  ASSERT_NO_FATAL_FAILURE(ArriveIn("Room_D"));
  EXPECT_EQ(engine::Scenes::ByName("Room_C"), nullptr) << "the old room is unloaded";
  EXPECT_EQ(hero->GetEntryGateName(), "left1");
  EXPECT_EQ(manager->sceneHeight, 30.0f);
}

TEST_F(TransitionSpineFlowTest, OldGateRoutineLogsItselfAndStillChangesRooms) {
  engine::SceneObject* gateObject = engine::World::FindByName("right1");
  ASSERT_NE(gateObject, nullptr);
  TransitionPoint* gate = gateObject->Get<TransitionPoint>();
  ASSERT_NE(gate, nullptr);
  ASSERT_EQ(gate->targetScene, "Room_D");
  // The gate goes with Room_C.
  const std::string entryPoint = gate->entryPoint;
  manager->StartRoutine(manager->TransitionScene(engine::Ref<TransitionPoint>(gate)));
  // StartRoutine runs the routine up to its first wait before it returns, so the error, the state
  // change and the stored gate can be checked without stepping a frame.
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "TransitionScene(TransitionPoint) is no longer supported"));
  EXPECT_EQ(manager->gameState, GameState::EXITING_LEVEL);
  EXPECT_FALSE(manager->hasFinishedEnteringScene);
  EXPECT_EQ(manager->callingGate.Get(), gate);
  EXPECT_EQ(manager->entryGateName, entryPoint);
  EXPECT_EQ(hero->transitionState, HeroTransitionState::EXITING_SCENE);
  // Still within the delay: at 0.02 s a frame, 20 frames are 0.4 s.
  Frames(20, flowstest::Dt);
  EXPECT_EQ(engine::Scenes::Active().Name(), "Room_C") << "the load waits 0.5 s";
  ASSERT_NO_FATAL_FAILURE(ArriveIn("Room_D"));
  EXPECT_EQ(hero->GetEntryGateName(), entryPoint);
  EXPECT_EQ(manager->callingGate.Get(), nullptr) << "gone with its room";
}

// The title made while the quit-to-menu teardown still runs starts blanked; the teardown fades
// the blanker when it is done.
TEST_F(TransitionSpineFlowTest, QuitToTheTitleBlanksItUntilTheTeardownEnds) {
  std::vector<std::string> heard;
  // One listener per event, kept across loads so that it still hears the event after the room is
  // gone. name is captured by value, since the loop variable changes.
  for (const char* name : {"ACTIVATE MENU BLANKER", "FADE MENU BLANKER"}) {
    engine::SceneObject& object = engine::SceneObject::Create(name);
    object.KeepAcrossLoads();
    EventRegister& listener = object.AddComponent<EventRegister>();
    listener.SwitchEvent(name);
    listener.OnReceivedEvent.Add([&heard, name] { heard.push_back(name); });
  }
  manager->StartRoutine(manager->ReturnToMainMenu(GameManager::ReturnToMainMenuSaveModes::DontSave, nullptr));
  ASSERT_TRUE(StepUntil([&] { return AtTitle(); }, 800));
  // Comparing the whole list checks the order and also that neither event was heard twice.
  EXPECT_EQ(heard, (std::vector<std::string>{"ACTIVATE MENU BLANKER", "FADE MENU BLANKER"}));
}

}  // namespace
