/*
 * Checks the list of known benches, the warp to a bench and the save state slots. Saving packs the
 * scene, the hero's position and both game records into one slot file. Loading replaces the live
 * records and starts a scene transition through the dream gate. For about two seconds the gate's
 * own data is borrowed for that warp and then put back, so tests that load more than once wait for
 * it to finish. Many checks compare shared pointers instead of values, because a load must swap
 * the record in each place that holds it, and a refused load must swap none.
 */
#include "port/mods/VOTweaks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Destroy.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Files.h"
#include "engine/scene/Scenes.h"
#include "flow/GameManager.h"
#include "hero/HeroController.h"
#include "persistence/PersistentBoolData.h"
#include "persistence/PlayerData.h"
#include "persistence/SceneData.h"
#include "port/companion/VODualScreen.h"
#include "tests/port/mods/TweaksFixture.h"
#include "ui/hud/GeoCounter.h"

namespace {

using modstest::TweaksTest;

int Count(const std::vector<std::string>& lines, const std::string& text) {
  return static_cast<int>(std::count(lines.begin(), lines.end(), text));
}

// For lines that end in an error text which the tests do not want to depend on.
int CountStarting(const std::vector<std::string>& lines, const std::string& prefix) {
  return static_cast<int>(
      std::count_if(lines.begin(), lines.end(), [&](const std::string& line) { return line.starts_with(prefix); }));
}

// A hero at (12.34, -5.67) in "Room_B", with scene data holding one world flag.
class VOTweaksStatesTest : public TweaksTest {
 protected:
  // The coordinates have two decimals so that the rounded position in the log differs from the
  // exact one in the file. The scene data goes to both the game manager and the shared instance,
  // and later tests check that the two still agree.
  void SetUp() override {
    TweaksTest::SetUp();
    engine::Scenes::Register("Room_B", [](engine::Scene&) {});
    MakeHero();
    hero->controlReqlinquished = false;
    heroObject->Transform().SetPosition({12.34f, -5.67f, 0.0f});
    gm->sceneName = "Room_B";
    scene = std::make_shared<SceneData>();
    scene->SaveMyState(std::make_shared<PersistentBoolData>(PersistentBoolData{"Lever_1", "Room_B", true, false}));
    gm->sceneData = scene;
    SceneData::instance(scene);
  }

  // A missing file gives an empty string, which then fails when the test parses it.
  std::string SlotText(int n) const {
    const auto text = engine::Files::ReadAllText(VOTweaks::StateSlotPath(n));
    return text ? *text : std::string();
  }
  // A failed ASSERT leaves only this helper and not the test that called it, so the test would go
  // on without the file.
  void WriteSlot(int n, const std::string& text) const {
    ASSERT_TRUE(engine::Files::WriteAllText(VOTweaks::StateSlotPath(n), text));
  }
  // Only sets where the hero would respawn. Recording waits for atBench, which the tests switch
  // themselves.
  void Bench(const std::string& sceneName, const std::string& marker) {
    data->respawnScene = sceneName;
    data->respawnMarkerName = marker;
  }

  std::shared_ptr<SceneData> scene;
};

// Sitting for several ticks and sitting down again at the same bench both leave one entry, while a
// second marker in the same scene gets its own. The hero stands up before the marker changes, so
// each bench is a separate sitting.
TEST_F(VOTweaksStatesTest, EachBenchSatAtIsRecordedOnceAndBenchForGivesTheFirstOfAScene) {
  Bench("Room_A", "Bench_1");
  data->respawnType = 1;
  data->respawnFacingRight = true;
  data->atBench = true;
  Tick(3);
  data->atBench = false;
  Tick();
  data->atBench = true;
  Tick(2);
  data->atBench = false;
  Tick();
  Bench("Room_A", "Bench_2");
  data->respawnType = 0;
  data->respawnFacingRight = false;
  data->atBench = true;
  Tick();

  EXPECT_EQ(Count(log.Texts(), "VOTWEAKS bench recorded Room_A/Bench_1 (1 known)"), 1) << "the tweaks need not be on";
  EXPECT_EQ(Count(log.Texts(), "VOTWEAKS bench recorded Room_A/Bench_2 (2 known)"), 1);
  ASSERT_EQ(VOTweaks::S().benches.size(), 2u);
  const std::optional<VOTweaks::BenchRec> first = VOTweaks::BenchFor("Room_A");
  ASSERT_TRUE(first.has_value());
  EXPECT_EQ(first->marker, "Bench_1");
  EXPECT_EQ(first->type, 1);
  EXPECT_TRUE(first->facingRight);
  EXPECT_FALSE(VOTweaks::BenchFor("Room_C").has_value());

  RestartIntoGame();
  ASSERT_EQ(VOTweaks::S().benches.size(), 2u) << "the benches are kept in the tweaks file";
  EXPECT_EQ(VOTweaks::S().benches[1].marker, "Bench_2");
}

TEST_F(VOTweaksStatesTest, ABenchMadeUpByCharmsAnywhereIsNotRecorded) {
  VOTweaks::State& s = On();
  s.charmsAnywhere = 1;
  Bench("Room_B", "Bench_3");
  // With charmsAnywhere on, opening the inventory sets atBench although the hero sits nowhere. The
  // assertion on atBench below makes sure that this did happen, as otherwise the empty list would
  // prove nothing.
  VODualScreen::GameInventoryOpen = true;
  Tick(3);
  ASSERT_TRUE(data->atBench);
  EXPECT_TRUE(VOTweaks::S().benches.empty());
  EXPECT_FALSE(log.Contains("VOTWEAKS bench recorded Room_B/Bench_3 (1 known)"));
}

TEST_F(VOTweaksStatesTest, BenchWarpMakesTheBenchTheRespawnPointAndRespawnsThere) {
  // No bench means no warp, which is what BenchFor hands over for a scene without a known one.
  EXPECT_FALSE(VOTweaks::BenchWarp(std::nullopt));
  const VOTweaks::BenchRec rec{"Room_B", "Bench_9", 2, true};
  ASSERT_TRUE(VOTweaks::BenchWarp(rec));
  EXPECT_EQ(data->respawnScene, "Room_B");
  EXPECT_EQ(data->respawnMarkerName, "Bench_9");
  EXPECT_EQ(data->respawnType, 2);
  EXPECT_TRUE(data->respawnFacingRight);
  EXPECT_TRUE(gm->RespawningHero);
  EXPECT_TRUE(gm->IsInSceneTransition);
  EXPECT_TRUE(log.Contains("VOTWEAKS bench warp -> Room_B/Bench_9"));
}

TEST_F(VOTweaksStatesTest, ASaveStateHoldsSceneHeroPositionAndBothRecordsButNoMadeUpBench) {
  VOTweaks::State& s = On();
  s.charmsAnywhere = 1;
  VODualScreen::GameInventoryOpen = true;
  data->geo = 321;
  // The tick sets the made-up atBench that the saved record must leave out. The live record keeps
  // it, so the flag is cleared in what is written and not in the game.
  Tick();
  ASSERT_TRUE(data->atBench);

  ASSERT_TRUE(VOTweaks::SaveState(1));
  EXPECT_TRUE(data->atBench) << "the live record keeps its flag";
  EXPECT_TRUE(VOTweaks::HasStateSlot(1));
  EXPECT_TRUE(log.Contains("VOTWEAKS state 1 SAVED scene=Room_B pos=(12.3,-5.7)"));
  const std::string text = SlotText(1);
  EXPECT_EQ(text.find('\n'), std::string::npos) << "not indented";
  const auto envelope = nlohmann::ordered_json::parse(text);
  std::vector<std::string> keys;
  for (const auto& item : envelope.items()) keys.push_back(item.key());
  EXPECT_EQ(keys, (std::vector<std::string>{"scene", "x", "y", "pd", "sd"}));
  EXPECT_EQ(envelope["scene"], "Room_B");
  // The file keeps the full coordinates, and only the log line rounds them to one decimal.
  EXPECT_NEAR(envelope["x"].get<double>(), 12.34, 1e-4);
  EXPECT_NEAR(envelope["y"].get<double>(), -5.67, 1e-4);
  // Both records are stored as strings that hold JSON, so the envelope is parsed first and the
  // text inside it a second time.
  const auto pd = nlohmann::json::parse(envelope["pd"].get<std::string>());
  EXPECT_EQ(pd["geo"], 321);
  EXPECT_EQ(pd["atBench"], false);
  const auto sd = nlohmann::json::parse(envelope["sd"].get<std::string>());
  ASSERT_EQ(sd["persistentBoolItems"].size(), 1u);
  EXPECT_EQ(sd["persistentBoolItems"][0]["id"], "Lever_1");

  gm->sceneData = nullptr;
  ASSERT_TRUE(VOTweaks::SaveState(2));
  EXPECT_EQ(nlohmann::json::parse(SlotText(2))["sd"], "") << "no scene data, no text";
}

TEST_F(VOTweaksStatesTest, LoadingAStateInstallsItsRecordsEverywhereAndWarpsThroughTheDreamGate) {
  engine::SceneObject& counterObject = engine::SceneObject::Create("Geo Counter");
  GeoCounter& counter = counterObject.AddComponent<GeoCounter>();
  // The counter keeps its own pointer to the player data. If the load did not replace it, the
  // counter would go on reading the old record.
  counter.playerData = data;
  hero->geoCounter = engine::Ref<GeoCounter>(&counter);
  data->geo = 321;
  ASSERT_TRUE(VOTweaks::SaveState(3));
  // The live value moves away from the saved 321, and the scene data is replaced by an empty one
  // below, so what is found after the load can only come from the slot.
  data->geo = 5;
  auto later = std::make_shared<SceneData>();
  gm->sceneData = later;
  SceneData::instance(later);

  ASSERT_TRUE(VOTweaks::LoadState(3));
  const std::shared_ptr<PlayerData> loaded = gm->playerData;
  ASSERT_NE(loaded, data);
  EXPECT_EQ(loaded->geo, 321);
  EXPECT_EQ(PlayerData::sharedInstance(), loaded);
  EXPECT_EQ(hero->playerData, loaded);
  EXPECT_EQ(counter.playerData, loaded);
  ASSERT_NE(gm->sceneData, later);
  EXPECT_EQ(SceneData::sharedInstance(), gm->sceneData);
  // This serves only as a search key, and its activated is false. The true on the entry found
  // comes from the saved flag.
  PersistentBoolData lever{"Lever_1", "Room_B", false, false};
  ASSERT_NE(gm->sceneData->FindMyState(lever), nullptr);
  EXPECT_TRUE(gm->sceneData->FindMyState(lever)->activated);
  EXPECT_EQ(gm->targetScene, "Room_B");
  EXPECT_EQ(gm->entryGateName, "dreamGate");
  EXPECT_TRUE(gm->IsInSceneTransition);
  EXPECT_TRUE(log.Contains("VOTWEAKS state 3 LOADING scene=Room_B pos=(12.3,-5.7)"));
}

TEST_F(VOTweaksStatesTest, TheDreamGatePointsAtTheSavedPlaceForTwoSecondsThenAtItsOwn) {
  struct Case {
    const char* name;
    bool hasDreamGate;
    const char* ownScene;
    float ownX, ownY;
    const char* after;  // the gate's scene once the restore has run
  };
  const Case cases[] = {
      {"own gate", true, "Room_C", 3.0f, 4.0f, "Room_C"},
      // The scrub waits for the restore, then clears a gate the player never had.
      {"no gate", false, "Room_C", 3.0f, 4.0f, ""},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.name);
    gm->sceneName = "Room_B";
    // This reference is for the time before the load. LoadState installs a new record, so the
    // checks further down fetch it again from the game manager.
    PlayerData& pd = *gm->playerData;
    pd.hasDreamGate = true;
    pd.dreamGateScene = row.ownScene;
    pd.dreamGateX = row.ownX;
    pd.dreamGateY = row.ownY;
    ASSERT_TRUE(VOTweaks::SaveState(5));
    gm->playerData->hasDreamGate = row.hasDreamGate;  // as if saved so: the flag is in the record
    // The second save replaces the first in the same slot, now with the row's own flag in the
    // record.
    ASSERT_TRUE(VOTweaks::SaveState(5));
    ASSERT_TRUE(VOTweaks::LoadState(5));
    // At 1.8 s the borrowed gate must still point at the saved place. This matters most without a
    // gate of one's own, as a stale scene name is otherwise cleared at the next tick. Three more
    // ticks make 2.1 s and pass the moment of the restore.
    Tick(18);  // 1.8 s of real time
    PlayerData& loaded = *gm->playerData;
    EXPECT_EQ(loaded.dreamGateScene, "Room_B");
    EXPECT_FLOAT_EQ(loaded.dreamGateX, 12.34f);
    EXPECT_FLOAT_EQ(loaded.dreamGateY, -5.67f);
    Tick(3);
    EXPECT_EQ(loaded.dreamGateScene, row.after);
    if (row.hasDreamGate) {
      EXPECT_FLOAT_EQ(loaded.dreamGateX, row.ownX);
      EXPECT_FLOAT_EQ(loaded.dreamGateY, row.ownY);
    }
    EXPECT_EQ(log.Contains("VOTWEAKS clearing stale dreamGateScene 'Room_C' (hasDreamGate=false)"), !row.hasDreamGate);
    Tick(40);  // let the warp finish before the next row
    log.Clear();
  }
}

TEST_F(VOTweaksStatesTest, AStaleDreamGateIsClearedAtTheNextTick) {
  data->hasDreamGate = false;
  data->dreamGateScene = "Room_C";
  data->dreamGateX = 1.0f;
  data->dreamGateY = 2.0f;
  Tick();
  EXPECT_EQ(data->dreamGateScene, "");
  EXPECT_EQ(data->dreamGateX, 0.0f);
  EXPECT_EQ(data->dreamGateY, 0.0f);
  // The position is cleared together with the name, and the line is logged once.
  EXPECT_EQ(Count(log.Texts(), "VOTWEAKS clearing stale dreamGateScene 'Room_C' (hasDreamGate=false)"), 1);
}

TEST_F(VOTweaksStatesTest, AnEmptySceneDataTextKeepsTheCurrentSceneData) {
  for (const char* sd : {"", "null"}) {
    SCOPED_TRACE(sd);
    // Neither text holds scene data, so the load goes through with the new player data and leaves
    // the current scene data in both places.
    nlohmann::ordered_json envelope{{"scene", "Room_B"}, {"x", 1.0}, {"y", 2.0}, {"pd", "{\"geo\":77}"}, {"sd", sd}};
    WriteSlot(1, envelope.dump());
    ASSERT_TRUE(VOTweaks::LoadState(1));
    EXPECT_EQ(gm->playerData->geo, 77);
    EXPECT_EQ(gm->sceneData, scene);
    EXPECT_EQ(SceneData::sharedInstance(), scene);
    // The warp and the gate's restore need to end before the next row loads again.
    Tick(40);
  }
}

// Everything in a slot has to be read and checked before anything in the game is replaced. Text
// that cannot be parsed or has the wrong shape logs one error, while a state that lacks its scene
// or player data is refused silently.
TEST_F(VOTweaksStatesTest, ABadStateFileChangesNothing) {
  struct Case {
    const char* name;
    std::string text;
    bool logged;  // an error line; a state that holds nothing is refused without one
  };
  // The quotes carry backslashes in the file too, because this JSON sits inside a JSON string.
  const std::string goodPd = "{\\\"geo\\\":77}";
  const Case cases[] = {
      {"not JSON", "{\"scene\":", true},
      {"not an object", "[1,2]", true},
      {"an empty file", "", false},
      {"a null state", " null\n", false},
      {"no scene", "{\"x\":1,\"y\":2,\"pd\":\"" + goodPd + "\",\"sd\":\"\"}", false},
      {"an empty scene", "{\"scene\":\"\",\"pd\":\"" + goodPd + "\",\"sd\":\"\"}", false},
      {"no player data", "{\"scene\":\"Room_B\",\"x\":1,\"y\":2,\"sd\":\"\"}", false},
      {"player data null", "{\"scene\":\"Room_B\",\"pd\":\"null\",\"sd\":\"\"}", false},
      {"player data not JSON", "{\"scene\":\"Room_B\",\"pd\":\"{geo\",\"sd\":\"\"}", true},
      {"player data not an object", "{\"scene\":\"Room_B\",\"pd\":\"[3]\",\"sd\":\"\"}", true},
      // The player data is fine: the scene data must still stop the whole load.
      {"scene data not JSON", "{\"scene\":\"Room_B\",\"pd\":\"" + goodPd + "\",\"sd\":\"{\\\"geoRocks\\\":\"}", true},
      {"scene data not an object", "{\"scene\":\"Room_B\",\"pd\":\"" + goodPd + "\",\"sd\":\"7\"}", true},
  };
  // The player owns this gate, so the clearing of stale gates leaves it alone and any change to it
  // would have to come from a load.
  data->hasDreamGate = true;
  data->dreamGateScene = "Room_C";
  for (const Case& row : cases) {
    SCOPED_TRACE(row.name);
    WriteSlot(4, row.text);
    log.Clear();
    EXPECT_FALSE(VOTweaks::LoadState(4));
    EXPECT_EQ(CountStarting(log.Texts(), "VOTWEAKS state load err "), row.logged ? 1 : 0);
    if (!row.logged) {
      EXPECT_TRUE(log.Texts().empty()) << testing::PrintToString(log.Texts());
    }
    EXPECT_EQ(gm->playerData, data);
    EXPECT_EQ(PlayerData::sharedInstance(), data);
    EXPECT_EQ(hero->playerData, data);
    EXPECT_EQ(gm->sceneData, scene);
    EXPECT_EQ(SceneData::sharedInstance(), scene);
    EXPECT_FALSE(gm->IsInSceneTransition);
    // The good player data in the table says 77, so 0 shows that no part of it was applied.
    EXPECT_EQ(data->geo, 0);
    EXPECT_EQ(data->dreamGateScene, "Room_C");
    // 2.5 s is longer than the delay of the gate's restore, so a restore left behind by a refused
    // load would have run by now.
    Tick(25);
    EXPECT_EQ(data->dreamGateScene, "Room_C") << "no restore was left pending";
  }
}

TEST_F(VOTweaksStatesTest, AStateFilePastItsSizeCapIsNotRead) {
  // A good state, padded past 64 MiB: no state the app writes is that large.
  const nlohmann::ordered_json envelope{
      {"scene", "Room_B"}, {"x", 1.0}, {"y", 2.0}, {"pd", "{\"geo\":77}"}, {"sd", ""}};
  std::string text = envelope.dump();
  // One byte over the limit. Trailing spaces keep the JSON valid, so the size alone is the reason
  // for the refusal.
  text.resize(size_t(64) * 1048576 + 1, ' ');
  WriteSlot(2, text);
  log.Clear();
  EXPECT_FALSE(VOTweaks::LoadState(2));
  EXPECT_EQ(CountStarting(log.Texts(), "VOTWEAKS state load err "), 1);
  EXPECT_EQ(gm->playerData, data);
  EXPECT_EQ(PlayerData::sharedInstance(), data);
  EXPECT_EQ(hero->playerData, data);
  EXPECT_EQ(gm->sceneData, scene);
  EXPECT_EQ(data->geo, 0);
  EXPECT_FALSE(gm->IsInSceneTransition);

  // The same state within the cap loads.
  text.resize(envelope.dump().size());
  // Cutting the padding off gives back the original text, which shows that nothing else in it was
  // at fault.
  WriteSlot(2, text);
  EXPECT_TRUE(VOTweaks::LoadState(2));
  EXPECT_EQ(gm->playerData->geo, 77);
  Tick(40);
}

TEST_F(VOTweaksStatesTest, AMissingSlotLoadsNothingAndDeletingAnEmptySlotSucceeds) {
  log.Clear();
  EXPECT_FALSE(VOTweaks::HasStateSlot(3));
  EXPECT_FALSE(VOTweaks::LoadState(3));
  EXPECT_EQ(gm->playerData, data);
  EXPECT_FALSE(gm->IsInSceneTransition);
  // An empty slot is a normal case, so trying to load it logs nothing.
  EXPECT_TRUE(log.Texts().empty());

  EXPECT_EQ(VOTweaks::StateSlotPath(9), engine::Files::Combine(PersistentFolder(), "tweakstate_9.json"));
  ASSERT_TRUE(VOTweaks::SaveState(2));
  EXPECT_TRUE(VOTweaks::DeleteStateSlot(2));
  EXPECT_FALSE(VOTweaks::HasStateSlot(2));
  // Nothing was ever saved in slot 4. Deleting it still succeeds and logs, since the slot is empty
  // afterwards either way.
  EXPECT_TRUE(VOTweaks::DeleteStateSlot(4));
  EXPECT_TRUE(log.Contains("VOTWEAKS state 2 DELETED"));
  EXPECT_TRUE(log.Contains("VOTWEAKS state 4 DELETED"));
}

TEST_F(VOTweaksStatesTest, NoStateIsSavedOrLoadedWithoutAHero) {
  // Slot 1 is filled while the hero exists, so the load below is refused for want of a hero and
  // not for want of a file.
  ASSERT_TRUE(VOTweaks::SaveState(1));
  engine::DestroyNow(*heroObject);
  // The fixture's pointer would dangle once the object is destroyed.
  hero = nullptr;
  EXPECT_FALSE(VOTweaks::SaveState(2));
  EXPECT_FALSE(VOTweaks::HasStateSlot(2));
  EXPECT_FALSE(VOTweaks::LoadState(1));
  EXPECT_EQ(gm->playerData, data);
}

}  // namespace
