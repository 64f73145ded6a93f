#include "flow/GameManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/input/DeviceManager.h"
#include "engine/input/InputDevice.h"
#include "engine/reflect/MethodCalls.h"
#include "engine/reflect/Reflect.h"
#include "flow/SceneManager.h"
#include "persistence/GameSettings.h"
#include "tests/flow/GameManagerFixture.h"
#include "ui/hud/CinematicSkipPopup.h"
#include "ui/menus/UIManager.h"

// The world map's rebuild as the grub list reaches it: by name on the map's object.
class MapRebuildProbe : public engine::Component {
 public:
  std::vector<bool> calls;
  void SetupMap(bool withGrubs) { calls.push_back(withGrubs); }
};

REFLECT_TYPE(MapRebuildProbe, engine::Component) { REFLECT_METHOD(SetupMap); }

namespace {

using engine::LogLevel;
using engine::Variant;
using flowtest::GameManagerTest;
using GlobalEnums::GameState;

class GameManagerFacadesTest : public GameManagerTest {
 protected:
  void SetUp() override {
    GameManagerTest::SetUp();
    manager = &MakeManager();
    // Its set-up reports the camera hub these tests have not.
    log.Clear();
  }
  std::optional<Variant> Call(std::string_view method, const Variant& arg) {
    return engine::CallMethod(*manager, method, &arg);
  }
  GameManager* manager = nullptr;
};

TEST_F(GameManagerFacadesTest, ByNameReadsAndWritesReachThePlayerData) {
  ASSERT_TRUE(Call("SetPlayerDataInt", Variant::List({"geo", 250})));
  EXPECT_EQ(PlayerData::instance().geo, 250);
  ASSERT_TRUE(Call("IntAdd", Variant::List({"geo", -50})));
  ASSERT_TRUE(Call("IncrementPlayerDataInt", Variant("geo")));
  EXPECT_EQ(Call("GetPlayerDataInt", Variant("geo")), Variant(201));
  ASSERT_TRUE(Call("SetPlayerDataBool", Variant::List({"hasDreamGate", true})));
  EXPECT_EQ(Call("GetPlayerDataBool", Variant("hasDreamGate")), Variant(true));
  ASSERT_TRUE(Call("SetPlayerDataString", Variant::List({"respawnMarkerName", "Bench_1"})));
  EXPECT_EQ(Call("GetPlayerDataString", Variant("respawnMarkerName")), Variant("Bench_1"));
  ASSERT_TRUE(Call("SetPlayerDataVector3", Variant::List({"hazardRespawnLocation", engine::Vec3{1, 2, 3}})));
  EXPECT_EQ(Call("GetPlayerDataVector3", Variant("hazardRespawnLocation")), Variant(engine::Vec3{1, 2, 3}));
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(GameManagerFacadesTest, UnknownNamesGiveTheNeutralValuesAndTheirLogLines) {
  EXPECT_EQ(Call("GetPlayerDataBool", Variant("noSuchBool")), Variant(false));
  EXPECT_EQ(Call("GetPlayerDataInt", Variant("noSuchInt")), Variant(-9999));
  EXPECT_EQ(Call("GetPlayerDataFloat", Variant("noSuchFloat")), Variant(-9999.0f));
  EXPECT_EQ(Call("GetPlayerDataString", Variant("noSuchString")), Variant(" "));
  EXPECT_EQ(Call("GetPlayerDataVector3", Variant("noSuchVector")), Variant(engine::Vec3{}));
  const PlayerData before = PlayerData::instance();
  ASSERT_TRUE(Call("SetPlayerDataInt", Variant::List({"noSuchInt", 3})));
  EXPECT_EQ(PlayerData::instance().geo, before.geo);
  // The player data's own texts: reads of bools and every write at information level, other
  // reads at error level.
  EXPECT_TRUE(log.Contains(LogLevel::Info, "PlayerData: Could not find bool named noSuchBool in PlayerData"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "PlayerData: Could not find int named noSuchInt in PlayerData"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "PlayerData: Could not find float named noSuchFloat in PlayerData"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "PlayerData: Could not find string named noSuchString in PlayerData"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "PlayerData: Could not find Vector3 named noSuchVector in PlayerData"));
  EXPECT_EQ(log.Count(LogLevel::Error), 4);
}

TEST_F(GameManagerFacadesTest, ATwoArgumentCallWithoutAListChangesNothing) {
  const int geo = PlayerData::instance().geo;
  ASSERT_TRUE(Call("SetPlayerDataInt", Variant("geo")));
  ASSERT_TRUE(Call("SetPlayerDataInt", Variant::List({"geo", 2.5f})));
  EXPECT_EQ(PlayerData::instance().geo, geo);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "GameManager: a call by name needs a list of two arguments, not String"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "GameManager: a call by name needs a list of two arguments, not List"));
}

TEST_F(GameManagerFacadesTest, SceneListsHoldEachBaseSceneOnce) {
  EnterScene("Crossroads_04_boss");
  manager->AddToBenchList();
  manager->AddToBenchList();
  manager->AddToCocoonList();
  EnterScene("Crossroads_04");
  manager->AddToBenchList();
  EXPECT_EQ(PlayerData::instance().scenesEncounteredBench, std::vector<std::string>{"Crossroads_04"});
  EXPECT_EQ(PlayerData::instance().scenesEncounteredCocoon, std::vector<std::string>{"Crossroads_04"});
  ASSERT_TRUE(Call("AddToScenesVisited", Variant("Room_A")));
  ASSERT_TRUE(Call("AddToScenesVisited", Variant("Room_A")));
  EXPECT_EQ(Call("GetIsSceneVisited", Variant("Room_A")), Variant(true));
  EXPECT_EQ(std::count(PlayerData::instance().scenesVisited.begin(), PlayerData::instance().scenesVisited.end(),
                       "Room_A"),
            1);
}

TEST_F(GameManagerFacadesTest, TheMapIsRebuiltOnlyForANewGrubScene) {
  engine::SceneObject& map = engine::SceneObject::Create("Game_Map");
  auto& probe = map.AddComponent<MapRebuildProbe>();
  ASSERT_TRUE(Call("SetGameMap", Variant(engine::Ref<engine::SceneObject>(&map))));
  EnterScene("Room_A");
  manager->AddToGrubList();
  manager->AddToGrubList();
  EXPECT_EQ(probe.calls, std::vector<bool>{true});
  EXPECT_EQ(PlayerData::instance().scenesGrubRescued, std::vector<std::string>{"Room_A"});
}

TEST_F(GameManagerFacadesTest, OvercharmFollowsSlotsAndFilledNotches) {
  PlayerData& data = PlayerData::instance();
  data.charmSlots = 5;
  data.charmSlotsFilled = 5;
  data.overcharmed = true;
  manager->RefreshOvercharm();
  EXPECT_FALSE(data.overcharmed);
  data.charmSlotsFilled = 6;
  manager->RefreshOvercharm();
  EXPECT_TRUE(data.overcharmed);
}

TEST_F(GameManagerFacadesTest, MapZonesAreSetByTheirExactName) {
  PlayerData::instance().mapZone = GlobalEnums::MapZone::CLIFFS;
  ASSERT_TRUE(Call("SetMapZoneToSpecific", Variant("TOWN")));
  EXPECT_EQ(PlayerData::instance().mapZone, GlobalEnums::MapZone::TOWN);
  ASSERT_TRUE(Call("SetMapZoneToSpecific", Variant("town")));
  EXPECT_EQ(PlayerData::instance().mapZone, GlobalEnums::MapZone::TOWN);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Couldn't convert town to a MapZone"));

  auto& settings = engine::SceneObject::Create("_SceneManager").AddComponent<SceneManager>();
  settings.mapZone = GlobalEnums::MapZone::GREEN_PATH;
  manager->sm = engine::Ref<SceneManager>(&settings);
  EXPECT_EQ(Call("GetCurrentMapZone", Variant()), Variant("GREEN_PATH"));
  manager->SetCurrentMapZoneAsRespawn();
  EXPECT_EQ(PlayerData::instance().mapZone, GlobalEnums::MapZone::GREEN_PATH);
}

TEST_F(GameManagerFacadesTest, ControllerConnectionStateFollowsTheActiveDevice) {
  EXPECT_EQ(manager->GetControllerConnectionState(), GameManager::ControllerConnectionStates::DummyDevice);
  engine::InputDevice& pad = engine::DeviceManager::AttachTestDevice("Pad_1");
  engine::DeviceManager::Activate(pad);
  EXPECT_EQ(manager->GetControllerConnectionState(), GameManager::ControllerConnectionStates::ConnectedAndReady);
  manager->inputHandler = engine::Ref<InputHandler>();
  EXPECT_EQ(manager->GetControllerConnectionState(), GameManager::ControllerConnectionStates::PossiblyConnected);
}

TEST_F(GameManagerFacadesTest, TheSmallQueriesAnswerFromTheirSources) {
  manager->entryGateName = "left1";
  EXPECT_EQ(Call("GetEntryGateName", Variant()), Variant("left1"));
  EXPECT_EQ(Call("GetLanguageAsString", Variant()), Variant("EN"));
  manager->gameSettings->masterVolume = 5.0f;
  manager->gameSettings->soundVolume = 20.0f;
  EXPECT_FLOAT_EQ(manager->GetImplicitCinematicVolume(), 0.5f);
  manager->gameSettings->backerCredits = 1;
  manager->MatchBackerCreditsSetting();
  EXPECT_TRUE(PlayerData::instance().backerCredits);
  manager->SetState(GameState::PAUSED);
  EXPECT_EQ(Call("IsGamePaused", Variant()), Variant(true));
  // The story hooks are reachable by name and change nothing.
  EXPECT_TRUE(Call("StoryRecord_rodeStag", Variant("Stag_Town")));
  EXPECT_TRUE(Call("StoryRecord_bankDeposit", Variant(30)));
}

// A sequence that ends one frame after it is skipped.
class Sequence_1 : public GameManager::ISkippable {
 public:
  int skipped = 0;
  engine::Routine Skip() override {
    ++skipped;
    co_await engine::NextFrame{};
  }
};

TEST_F(GameManagerFacadesTest, ASkipOutsideACutsceneLeavesThePromptAndTheFlag) {
  auto& menus = engine::SceneObject::Create("UIManager").AddComponent<UIManager>();
  auto& popup = engine::SceneObject::Create("Skip Prompt").AddComponent<CinematicSkipPopup>();
  menus.cinematicSkipPopup = engine::Ref<CinematicSkipPopup>(&popup);
  popup.isShowing = true;
  manager->inputHandler->skippingCutscene = true;
  Sequence_1 sequence;
  manager->RegisterSkippable(&sequence);
  manager->SetState(GameState::PLAYING);
  manager->SkipCutscene();
  EXPECT_TRUE(popup.isShowing);
  EXPECT_TRUE(manager->inputHandler->skippingCutscene);
  EXPECT_EQ(sequence.skipped, 0);
  manager->DeregisterSkippable(&sequence);
}

TEST_F(GameManagerFacadesTest, ASkipInACutsceneEndsTheFirstSkippableThenClearsTheFlag) {
  auto& menus = engine::SceneObject::Create("UIManager").AddComponent<UIManager>();
  auto& popup = engine::SceneObject::Create("Skip Prompt").AddComponent<CinematicSkipPopup>();
  menus.cinematicSkipPopup = engine::Ref<CinematicSkipPopup>(&popup);
  popup.isShowing = true;
  Sequence_1 first;
  Sequence_1 second;
  manager->DeregisterSkippable(&first);  // before any registration: nothing to remove
  manager->RegisterSkippable(&first);
  manager->RegisterSkippable(&second);
  manager->SetState(GameState::CUTSCENE);
  manager->inputHandler->skippingCutscene = true;
  ASSERT_TRUE(Call("SkipCutscene", Variant()));
  EXPECT_FALSE(popup.isShowing);
  EXPECT_EQ(first.skipped, 1);
  EXPECT_EQ(second.skipped, 0);
  EXPECT_TRUE(manager->inputHandler->skippingCutscene) << "the flag waits for the skipped sequence to end";
  Frames(2);
  EXPECT_FALSE(manager->inputHandler->skippingCutscene);

  manager->DeregisterSkippable(&first);
  manager->DeregisterSkippable(&second);
  manager->inputHandler->skippingCutscene = true;
  manager->SkipCutscene();
  EXPECT_FALSE(manager->inputHandler->skippingCutscene) << "with nothing registered the flag clears at once";
}

}  // namespace
