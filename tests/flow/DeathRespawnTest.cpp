#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/fsm/Machine.h"
#include "engine/platform/Files.h"
#include "engine/scene/Scenes.h"
#include "flow/GameManager.h"
#include "flow/SceneLoad.h"
#include "persistence/PlayerData.h"
#include "presentation/CameraController.h"
#include "tests/flow/GameManagerFixture.h"

namespace {

using engine::Files;
using engine::LogLevel;
using GlobalEnums::GameState;

class DeathRespawnTest : public flowtest::GameManagerTest {
 protected:
  void SetUp() override {
    GameManagerTest::SetUp();
    EnterScene("Room_A");
    manager = &MakeManager();
    Frames(1);
    manager->SetState(GameState::PLAYING);
    manager->profileID = 1;
    manager->playerData->respawnScene = "Room_B";
    log.Clear();
  }

  // Steps 0.1 s frames until `done` holds or `limit` frames have passed; returns the frames run.
  int StepUntil(const std::function<bool()>& done, int limit) {
    int frames = 0;
    while (!done() && frames < limit) {
      Frames(1, 0.1);
      ++frames;
    }
    return frames;
  }

  GameManager* manager = nullptr;
};

TEST_F(DeathRespawnTest, DeathSavesThenFadesAndAfterTheFadeTimeGoesByPermadeathMode) {
  // Rooms that load: a failed respawn would end the run before the checks below.
  engine::Scenes::Register("Room_B", [](engine::Scene&) {});
  engine::Scenes::Register("PermaDeath", [](engine::Scene&) {});
  struct Case {
    int permadeathMode;
    bool respawns;
    const char* nextScene;
  };
  for (const Case& row : {Case{0, true, "Room_B"}, Case{1, false, ""}, Case{2, false, "PermaDeath"}}) {
    SCOPED_TRACE(row.permadeathMode);
    manager->playerData->permadeathMode = row.permadeathMode;
    manager->playerData->isFirstGame = true;
    manager->nextSceneName = "";
    manager->RespawningHero = false;
    (void)Files::DeleteFile(Files::Combine(PersistentFolder(), "user1.dat"));
    int semiPersistentResets = 0;
    manager->ResetSemiPersistentObjects.Add([&] { ++semiPersistentResets; });

    manager->StartRoutine(manager->PlayerDead(0.0f));
    EXPECT_FALSE(manager->playerData->isFirstGame);
    EXPECT_EQ(semiPersistentResets, 1);
    // Seven 0.1 s frames stay inside the 0.8 s after the fade.
    Frames(7, 0.1);
    EXPECT_TRUE(Files::FileExists(Files::Combine(PersistentFolder(), "user1.dat"))) << "the death saved the slot";
    EXPECT_FALSE(manager->RespawningHero) << "nothing happens before the fade time has passed";
    EXPECT_EQ(manager->nextSceneName, "");
    Frames(5, 0.1);
    EXPECT_EQ(manager->RespawningHero, row.respawns);
    EXPECT_EQ(manager->nextSceneName, row.nextScene);
    if (row.respawns) {
      EXPECT_EQ(manager->loadVisualization, GameManager::SceneLoadVisualizations::Default);
      EXPECT_EQ(manager->targetScene, "Room_B");
      EXPECT_EQ(manager->entryGateName, "");
    }
    // Let a started transition end before the next row.
    StepUntil([&] { return !manager->IsInSceneTransition; }, 50);
    manager->ResetSemiPersistentObjects.Clear();
  }
}

TEST_F(DeathRespawnTest, HazardDeathWritesNoSaveAndTellsEveryMachineBeforeTheHeroReenters) {
  engine::Machine& watcher = engine::SceneObject::Create("Watcher").AddComponent<engine::Machine>();
  ASSERT_TRUE(watcher.LoadFromJson(
      R"({"name": "Watcher", "startState": "Idle", "states": [)"
      R"({"name": "Idle", "transitions": [{"event": "HAZARD RELOAD", "to": "Reloaded"}]}, {"name": "Reloaded"}]})"));
  int persistentSaves = 0;
  manager->SavePersistentObjects.Add([&] { ++persistentSaves; });
  std::string watcherWhenEntered;
  manager->OnFinishedEnteringScene.Add([&] { watcherWhenEntered = std::string(watcher.ActiveStateName()); });
  Frames(1);

  manager->StartRoutine(manager->PlayerDeadFromHazard(0.5f));
  EXPECT_EQ(persistentSaves, 1) << "the world state is kept in the scene data";
  Frames(12, 0.1);
  EXPECT_EQ(watcher.ActiveStateName(), "Idle") << "1.2 s is short of the wait and the fade";
  Frames(4, 0.1);
  EXPECT_EQ(watcher.ActiveStateName(), "Reloaded");
  EXPECT_EQ(watcherWhenEntered, "Reloaded") << "the hero re-enters after the machines heard the reload";
  EXPECT_TRUE(Files::ListFiles(PersistentFolder(), "user*").empty()) << "no save file";
  EXPECT_FALSE(manager->IsInSceneTransition) << "the scene stays";
  EXPECT_FALSE(manager->hazardRespawningHero) << "the entry clears the flag";
  EXPECT_EQ(manager->gameState, GameState::PLAYING);
}

TEST_F(DeathRespawnTest, HazardRespawnLocksTheCameraStartAgain) {
  CameraController& camera = engine::SceneObject::Create("CameraParent").AddComponent<CameraController>();
  manager->cameraCtrl = engine::Ref<CameraController>(&camera);
  camera.startLockedTimer = 0.0f;
  manager->HazardRespawn();
  EXPECT_FLOAT_EQ(camera.startLockedTimer, 0.5f);
  EXPECT_EQ(manager->entryGateName, "");
}

TEST_F(DeathRespawnTest, RespawnAfterAContinueUsesTheContinueLook) {
  engine::Scenes::Register("Room_B", [](engine::Scene&) {});
  manager->ReadyForRespawn(true);
  EXPECT_TRUE(manager->RespawningHero);
  EXPECT_EQ(manager->loadVisualization, GameManager::SceneLoadVisualizations::ContinueFromSave);
  EXPECT_EQ(manager->targetScene, "Room_B");
  StepUntil([&] { return !manager->IsInSceneTransition; }, 50);
}

TEST_F(DeathRespawnTest, DisengageOutsidePlayRunsTheNextStepAtOnce) {
  manager->SetState(GameState::MAIN_MENU);
  bool called = false;
  manager->OnDisengage([&] { called = true; });
  EXPECT_TRUE(called);
  EXPECT_FALSE(manager->isEmergencyReturningToMenu);
}

}  // namespace
