/*
 * Follows a run through its longer changes: time passing in the world, the return to the title
 * with its save modes, and the end of the beta. The fixture sets up a playing room with scene
 * settings and a title scene to return to. The return is a routine that tries the save, reports
 * the result through a callback, waits out a fade and then unloads the level and loads the title.
 * The tests step frames between these stages and compare the report, the unload event and the
 * active scene.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/physics/Body2D.h"
#include "engine/input/InputScript.h"
#include "engine/input/Key.h"
#include "engine/scene/Scenes.h"
#include "bossrush/BossScene.h"
#include "bossrush/BossSequence.h"
#include "bossrush/BossSequenceController.h"
#include "flow/GameManager.h"
#include "flow/SceneManager.h"
#include "foundation/TimeController.h"
#include "hero/HeroAnimationController.h"
#include "hero/HeroController.h"
#include "input/InputHandler.h"
#include "persistence/GameConfig.h"
#include "persistence/PlayerData.h"
#include "persistence/SaveGameData.h"
#include "persistence/Stores/SaveSlotFormat.h"
#include "tests/flow/GameManagerFixture.h"

namespace {

using GlobalEnums::GameState;
using GlobalEnums::MapZone;
using Modes = GameManager::ReturnToMainMenuSaveModes;

// Starts each test in Room_A in the PLAYING state, with the title scene registered so that a
// return has somewhere to go.
class RunLifecycleTest : public flowtest::GameManagerTest {
 protected:
  void SetUp() override {
    GameManagerTest::SetUp();
    engine::Scenes::Register("Quit_To_Menu", [](engine::Scene&) {});
    EnterScene("Room_A");
    engine::SceneObject& settings = engine::SceneObject::Create("_SceneManager");
    settings.tag = "SceneManager";
    roomSettings = &settings.AddComponent<SceneManager>();
    manager = &MakeManager();
    Frames(1);
    // The settings are linked by hand, so a test can change the room's map zone through
    // roomSettings and the manager will see it.
    manager->sm = engine::Ref<SceneManager>(roomSettings);
    manager->SetState(GameState::PLAYING);
  }

  void TearDown() override {
    config.reset();
    GameManagerTest::TearDown();
  }

  GameManager* manager = nullptr;
  SceneManager* roomSettings = nullptr;
  std::unique_ptr<GameConfig> config;
};

// Runs the same prepared player through a town room and a room elsewhere. Most of the changes
// happen in both, but those that would move or remove people the player can see in town wait until
// the player is somewhere else.
TEST_F(RunLifecycleTest, TimePassesChangesTheWorldButLeavesTownPeopleInTown) {
  for (MapZone zone : {MapZone::TOWN, MapZone::CROSSROADS}) {
    SCOPED_TRACE(static_cast<int>(zone));
    roomSettings->mapZone = zone;
    PlayerData& pd = *manager->playerData;
    // Starts the second zone from a clean record; otherwise the changes of the first pass would
    // still be set and its checks would pass by themselves.
    pd.Reset();
    pd.brettaRescued = true;
    pd.brettaSeenBench = true;
    // A position that the move cannot produce, since it yields 0 or 1. Finding 7 afterwards proves
    // that she was left alone.
    pd.brettaPosition = 7;
    pd.legEaterLeft = pd.defeatedNightmareZavir = pd.divineFinalConvo = pd.divineInTown = true;
    pd.nailsmithCliff = true;
    pd.hasDashSlash = true;
    pd.defeatedDungDefender = true;
    pd.vuzuSpokenCity = true;
    pd.xunFlowerGiven = true;
    manager->TimePasses();
    EXPECT_TRUE(pd.bankerTheftCheck);
    EXPECT_TRUE(pd.dungDefenderEncounterReady);
    // Neither flag was set beforehand. The sparing must be worked out before the step that depends
    // on it, or nailsmithSheo would need a second pass.
    EXPECT_TRUE(pd.nailsmithSpared);
    EXPECT_TRUE(pd.nailsmithSheo) << "spared in the same pass";
    EXPECT_TRUE(pd.vuzuLeftCity);
    EXPECT_TRUE(pd.extraFlowerAppear);
    EXPECT_FALSE(pd.fatGrubKing);
    EXPECT_FALSE(pd.nailsmithCorpseAppeared);
    if (zone == MapZone::TOWN) {
      EXPECT_EQ(pd.brettaPosition, 7);
      EXPECT_FALSE(pd.brettaSeenBenchDiary);
      EXPECT_TRUE(pd.divineInTown);
    } else {
      EXPECT_TRUE(pd.brettaPosition == 0 || pd.brettaPosition == 1);
      EXPECT_TRUE(pd.brettaSeenBenchDiary);
      EXPECT_FALSE(pd.brettaSeenBedDiary);
      EXPECT_FALSE(pd.divineInTown);
    }
  }
}

// Runs four returns on one manager. A failed save stops the return in SaveAndCancelOnFail but not
// in SaveAndContinueOnFail. DontSave still calls back, with false, so a caller waiting for the
// report is not left hanging.
TEST_F(RunLifecycleTest, ReturnToTheTitleAndItsSaveModes) {
  struct Case {
    Modes mode;
    bool saveFails;
    bool reported;
    bool leaves;
  };
  for (const Case& row : {Case{Modes::DontSave, false, false, true}, Case{Modes::SaveAndCancelOnFail, true, false, false},
                          Case{Modes::SaveAndContinueOnFail, true, false, true},
                          Case{Modes::SaveAndCancelOnFail, false, true, true}}) {
    SCOPED_TRACE(static_cast<int>(row.mode));
    SCOPED_TRACE(row.saveFails);
    // Earlier rows may have ended in the title scene, so each row goes back to the room and to
    // PLAYING first.
    EnterScene("Room_A");
    manager->SetState(GameState::PLAYING);
    // Having no save slot is what makes the save fail; the other rows use profile 0.
    manager->profileID = row.saveFails ? GameManager::NoSaveSlotID : 0;
    std::vector<std::string> steps;
    manager->UnloadingLevel.Add([&] { steps.push_back("unloading"); });
    std::optional<bool> reported;
    manager->StartRoutine(manager->ReturnToMainMenu(row.mode, [&](bool saved) {
      reported = saved;
      steps.push_back("reported");
    }));
    if (row.mode == Modes::DontSave) {
      EXPECT_EQ(reported, std::optional<bool>(false)) << "at once, before the fade";
    }
    Frames(3, 0.1);
    EXPECT_EQ(reported, std::optional<bool>(row.reported));
    // The wait counts unscaled time: a stopped game clock does not hold it.
    TimeController::SetGenericTimeScale(0.0f);
    // Another 2.5 s with the game clock at zero. A wait on scaled time would not end here, and the
    // rows that leave would still be in Room_A.
    Frames(25, 0.1);
    TimeController::SetGenericTimeScale(1.0f);
    if (row.leaves) {
      EXPECT_EQ(steps, (std::vector<std::string>{"reported", "unloading"}));
      EXPECT_TRUE(manager->waitForManualLevelStart);
      EXPECT_EQ(engine::Scenes::Active().Name(), "Quit_To_Menu");
    } else {
      EXPECT_EQ(steps, (std::vector<std::string>{"reported"})) << "play goes on";
      EXPECT_EQ(engine::Scenes::Active().Name(), "Room_A");
    }
    // The listener refers to locals of this pass, so it must be gone before they are. The flag
    // below is cleared so that the next row has to set it itself.
    manager->UnloadingLevel.Clear();
    manager->waitForManualLevelStart = false;
  }
}

// A run through a bound boss sequence took the player's charms off; the title's save must hold
// them again.
TEST_F(RunLifecycleTest, ReturningToTheTitleFromABoundBossRunSavesThePlayersOwnCharms) {
  PlayerData& pd = *manager->playerData;
  // Makes the manager's record the shared instance too, so the boss sequence and the save work on
  // the same player.
  PlayerData::instance(manager->playerData);
  pd.equippedCharms = {3, 11};
  // A charm is recorded twice, in the list and as a flag of its own. Both are set here and both
  // are checked in the save.
  pd.equippedCharm_3 = pd.equippedCharm_11 = true;
  auto scene = std::make_unique<BossScene>();
  scene->name = "Boss_A";
  scene->sceneName = "Scene_Boss_A";
  auto sequence = std::make_unique<BossSequence>();
  sequence->name = "Seq_A";
  // The sequence gets a bare pointer, while the scene stays owned by the test and outlives the
  // run.
  sequence->bossScenes.emplace_back(scene.get());
  BossSequenceController::SetupNewSequence(sequence.get(), BossSequenceController::ChallengeBindings::Charms,
                                           "bossDoorStateTier1", 0);
  // The restore works on the hero that wears the charms.
  engine::SceneObject& heroObject = engine::SceneObject::Create("Hero_1");
  heroObject.tag = "Player";
  // There is no floor in this world, so gravity is turned off to keep the hero in place.
  heroObject.AddComponent<engine::Body2D>().SetGravityScale(0.0f);
  heroObject.AddComponent<HeroAnimationController>();
  heroObject.AddComponent<HeroController>();
  Frames(1);
  // Takes the charms off. The two assertions after it matter: if the list were still full, the
  // save would hold the charms without any restore.
  BossSequenceController::ApplyBindings();
  ASSERT_TRUE(BossSequenceController::IsInSequence());
  ASSERT_TRUE(pd.equippedCharms.empty());

  manager->profileID = 2;
  std::optional<bool> reported;
  manager->StartRoutine(manager->ReturnToMainMenu(Modes::SaveAndCancelOnFail, [&](bool saved) { reported = saved; }));
  Frames(3, 0.1);
  ASSERT_EQ(reported, std::optional<bool>(true));
  std::optional<std::vector<uint8_t>> bytes;
  // The slot is read through a callback, and two frames are stepped before its answer is used.
  platform->ReadSaveSlot(2, [&](std::optional<std::vector<uint8_t>> read) { bytes = std::move(read); });
  Frames(2);
  ASSERT_TRUE(bytes.has_value());
  const auto decoded = SaveSlotFormat::DecodeRecord<SaveGameData>(*bytes, false);
  ASSERT_TRUE(decoded.record && decoded.record->playerData);
  EXPECT_EQ(decoded.record->playerData->equippedCharms, (std::vector<int>{3, 11}));
  EXPECT_TRUE(decoded.record->playerData->equippedCharm_11);
  EXPECT_FALSE(BossSequenceController::BoundCharms());
  // The sequence state is static and would otherwise carry over into later tests.
  BossSequenceController::Reset();
}

// After the beta's last room, one key returns to the title: the save is tried and the run
// leaves whatever its result, once, however many keys follow during the fade.
TEST_F(RunLifecycleTest, BetaEndReturnsToTheTitleOnTheFirstKeyOnly) {
  int unloads = 0;
  manager->UnloadingLevel.Add([&] { ++unloads; });
  InputHandler& input = *manager->inputHandler;
  Frames(2, 0.1);
  // Called with no key down, then left for 3 s, longer than the whole fade, to show that time
  // alone does not start the return.
  input.BetaEndInput();
  Frames(30, 0.1);
  EXPECT_EQ(engine::Scenes::Active().Name(), "Room_A") << "no key, no return";

  // A press has to pass through a frame before the input handler can see it, hence the step
  // between pressing and calling BetaEndInput.
  engine::InputScript::Press(engine::Key::A);
  Frames(1, 0.1);
  input.BetaEndInput();
  engine::InputScript::Release(engine::Key::A);
  Frames(1, 0.1);
  // A second key about 0.2 s later, while the first return is still fading. It must be ignored,
  // and the unload count of 1 proves it was, since the active scene would look the same after two
  // returns.
  engine::InputScript::Press(engine::Key::B);
  Frames(1, 0.1);
  input.BetaEndInput();
  engine::InputScript::Release(engine::Key::B);
  Frames(30, 0.1);
  EXPECT_EQ(engine::Scenes::Active().Name(), "Quit_To_Menu");
  EXPECT_EQ(unloads, 1) << "one return";
}

}  // namespace
