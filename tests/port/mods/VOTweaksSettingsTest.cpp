/*
 * Checks how the tweak settings get to and from disk, and how the player's values are put back
 * when tweaks are hidden, reset or switched off. The record is loaded at the first access of a run
 * and not read again, so a test that plants a file does so before it touches VOTweaks, and Restart
 * begins a new run. Saved text is read back and parsed to compare keys, order and values. The
 * later tests add player data and follow its original values through a snapshot, the tweak and the
 * revert.
 */
#include "port/mods/VOTweaks.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/platform/Files.h"
#include "persistence/PlayerData.h"
#include "tests/port/mods/TweaksFixture.h"

namespace {

using modstest::TweaksTest;

// The file's keys, in the order the file keeps them.
const std::vector<std::string> StateKeys = {
    "menuVisible", "master",        "skinsOff",    "charmCosts",   "unlimitedCharms", "nailMul",
    "runSpeed",    "autoMap",       "innateCompass", "innateGeoMagnet", "journalOneKill", "keepGeo",
    "oneHitKills", "charmsAnywhere", "stateSlot",  "damageRecv",   "benchTeleport",   "unlimitedSoul",
    "dmgCap",      "geoMul",        "hpBars",      "dmgNumbers",   "bossRetry",       "secretRadar",
    "fastTrans",   "blackBg",       "benches",     "snaps"};

// Takes ordered_json because the plain json type sorts its keys, which would hide a change of
// order in the file.
std::vector<std::string> Keys(const nlohmann::ordered_json& object) {
  std::vector<std::string> keys;
  for (const auto& item : object.items()) keys.push_back(item.key());
  return keys;
}

using VOTweaksFileTest = TweaksTest;

TEST_F(VOTweaksFileTest, FirstRunWithoutFileHasDefaultsAndWritesNothing) {
  const VOTweaks::State& s = VOTweaks::S();
  EXPECT_FALSE(VOTweaks::EffectiveOn());
  EXPECT_FALSE(VOTweaks::MenuVisible());
  EXPECT_EQ(s.nailMul, 1);
  EXPECT_EQ(s.geoMul, 1);
  EXPECT_EQ(s.stateSlot, 1);
  EXPECT_TRUE(s.benches.empty());
  EXPECT_TRUE(s.snaps.empty());
  // The wait of 1.2 s gives a periodic save the chance to run, so a missing file means that
  // nothing was written unasked.
  Tick(12);
  EXPECT_FALSE(engine::Files::FileExists(TweaksFile())) << "nothing changed, so nothing is written";
  for (const std::string& line : log.Texts()) EXPECT_EQ(line.find("VOTWEAKS"), std::string::npos) << line;
}

// Most fields get a value other than their default, so a field lost on the way shows up. The
// second bench has type 0 and faces left, to show that zero and false survive as well.
TEST_F(VOTweaksFileTest, RecordReadsBackEqualAfterARestart) {
  VOTweaks::State& s = VOTweaks::S();
  s.menuVisible = 1;
  s.master = 1;
  s.skinsOff = 1;
  s.charmCosts = 2;
  s.nailMul = 5;
  s.stateSlot = 3;
  s.damageRecv = 2;
  s.geoMul = 10;
  s.blackBg = 1;
  s.benches.push_back({"Town_Bench", "RestBench", 1, true});
  s.benches.push_back({"Room_A", "RestBench (1)", 0, false});
  VOTweaks::SlotSnap snap;
  snap.slot = 2;
  snap.charmSlots = 7;
  // Charm numbers start at 1 and the list at 0, so charm c sits at index c - 1. The remainder
  // gives charm 1 a cost of 1, charm 39 a cost of 3, and charms 4 and 40 a cost of 0, which the
  // checks below read at indexes 0, 38, 3 and 39.
  for (int c = 1; c <= 40; ++c) snap.charmCosts.push_back(c % 4);
  snap.hasMap = 0;
  snap.hasQuill = 1;
  snap.cost1 = 1;
  snap.cost2 = 2;
  snap.weEquipped1 = 1;
  s.snaps.push_back(snap);
  VOTweaks::Save();
  // The text is kept before the restart so the last check can compare a second save with it byte
  // for byte.
  const std::string written = FileText();

  Restart();
  // The state is fetched again, because the new run has to fill it from the file.
  const VOTweaks::State& back = VOTweaks::S();
  EXPECT_EQ(back.menuVisible, 1);
  EXPECT_EQ(back.skinsOff, 1);
  EXPECT_EQ(back.charmCosts, 2);
  EXPECT_EQ(back.nailMul, 5);
  EXPECT_EQ(back.stateSlot, 3);
  EXPECT_EQ(back.damageRecv, 2);
  EXPECT_EQ(back.geoMul, 10);
  EXPECT_EQ(back.blackBg, 1);
  ASSERT_EQ(back.benches.size(), 2u);
  EXPECT_EQ(back.benches[0].scene, "Town_Bench");
  EXPECT_EQ(back.benches[0].marker, "RestBench");
  EXPECT_EQ(back.benches[0].type, 1);
  EXPECT_TRUE(back.benches[0].facingRight);
  EXPECT_EQ(back.benches[1].marker, "RestBench (1)");
  EXPECT_FALSE(back.benches[1].facingRight);
  ASSERT_EQ(back.snaps.size(), 1u);
  const VOTweaks::SlotSnap& got = back.snaps[0];
  EXPECT_EQ(got.slot, 2);
  EXPECT_EQ(got.charmSlots, 7);
  ASSERT_EQ(got.charmCosts.size(), 40u);
  EXPECT_EQ(got.charmCosts[0], 1);
  EXPECT_EQ(got.charmCosts[3], 0);
  EXPECT_EQ(got.charmCosts[39], 0);
  EXPECT_EQ(got.charmCosts[38], 3);
  EXPECT_EQ(got.hasMap, 0);
  EXPECT_EQ(got.hasQuill, 1);
  EXPECT_EQ(got.cost1, 1);
  EXPECT_EQ(got.cost2, 2);
  EXPECT_EQ(got.weEquipped1, 1);
  EXPECT_EQ(got.weEquipped2, 0);

  VOTweaks::Save();
  EXPECT_EQ(FileText(), written) << "a record read back writes the same file";
}

TEST_F(VOTweaksFileTest, FileIsIndentedWithOneKeyPerFieldInOrder) {
  VOTweaks::State& s = VOTweaks::S();
  s.benches.push_back({"Room_A", "RestBench", 2, true});
  // This creates the profile's snapshot without taking any values, which leaves the placeholders
  // that the last checks look for.
  VOTweaks::snapGet(*data);
  VOTweaks::Save();
  const std::string text = FileText();
  EXPECT_NE(text.find("\n    \"menuVisible\": 0"), std::string::npos) << text;
  const auto json = nlohmann::ordered_json::parse(text);
  // Comparing the whole list catches a missing, added or moved key at once.
  EXPECT_EQ(Keys(json), StateKeys);
  const auto& bench = json["benches"][0];
  EXPECT_EQ(Keys(bench), (std::vector<std::string>{"scene", "marker", "type", "facingRight"}));
  EXPECT_TRUE(bench["facingRight"].is_boolean());
  const auto& snap = json["snaps"][0];
  EXPECT_EQ(Keys(snap), (std::vector<std::string>{"slot", "charmSlots", "charmCosts", "hasMap", "hasQuill", "cost1",
                                                  "cost2", "weEquipped1", "weEquipped2"}));
  EXPECT_TRUE(snap["charmCosts"].is_array());
  EXPECT_TRUE(snap["charmCosts"].empty()) << "not taken: an empty array";
  // -1 marks a value that was never taken, since 0 could be a real one.
  EXPECT_EQ(snap["charmSlots"], -1);
}

// The text lacks its closing brace, but both switches in it are 1. If the readable part were
// applied, EffectiveOn would be true, so false shows that a broken file is dropped as a whole.
TEST_F(VOTweaksFileTest, FileThatDoesNotParseIsKeptAsBadAndDefaultsApply) {
  const std::string broken = "{\"menuVisible\": 1, \"master\": 1,";
  WriteFile(broken);
  EXPECT_FALSE(VOTweaks::EffectiveOn());
  EXPECT_EQ(VOTweaks::S().nailMul, 1);
  ASSERT_EQ(log.Texts().size(), 1u) << ::testing::PrintToString(log.Texts());
  // rfind with position 0 tests for a prefix. The rest of the line is the parser's own message and
  // is not compared.
  EXPECT_EQ(log.Texts()[0].rfind("VOTWEAKS state load err ", 0), 0u) << log.Texts()[0];
  const auto kept = engine::Files::ReadAllText(TweaksFile() + ".bad");
  ASSERT_TRUE(kept);
  EXPECT_EQ(*kept, broken);

  // Not read again in this run; the next save replaces it and the copy stays.
  VOTweaks::SetMenuVisible(true);
  const auto json = nlohmann::ordered_json::parse(FileText());
  EXPECT_EQ(json["menuVisible"], 1);
  // The broken text had master at 1, so the 0 here comes from the defaults.
  EXPECT_EQ(json["master"], 0);
  EXPECT_EQ(*engine::Files::ReadAllText(TweaksFile() + ".bad"), broken);
}

TEST_F(VOTweaksFileTest, WithoutItsBadCopyAnUnreadableFileIsNotSavedOverInThatRun) {
  const std::string broken = "{\"menuVisible\": 1, \"master\": 1,";
  WriteFile(broken);
  // A folder where the copy should go: the copy fails.
  ASSERT_TRUE(engine::Files::CreateFolder(TweaksFile() + ".bad"));
  // This first access triggers the load and with it the failing copy.
  EXPECT_EQ(VOTweaks::S().nailMul, 1);
  bool said = false;
  for (const std::string& line : log.Texts()) {
    // The text inside the brackets is the reason for the failure, so only what stands before and
    // after it is compared.
    said |= line.starts_with("VOTWEAKS tweaks.json.bad could not be written (") &&
            line.ends_with("); tweaks.json is left as it is for this run");
  }
  EXPECT_TRUE(said) << ::testing::PrintToString(log.Texts());
  // Both ways of saving are tried, through the menu switch and through Save itself. Either would
  // replace the user's text with defaults if the block did not hold.
  VOTweaks::SetMenuVisible(true);
  VOTweaks::S().stateSlot = 3;
  VOTweaks::Save();
  EXPECT_EQ(FileText(), broken) << "the only copy of what the user wrote stays";

  // The next run copies it and saves as usual.
  Restart();
  // The folder has to go before the next access, because loading and copying happen there.
  // SetMenuVisible then loads, makes the copy and saves.
  ASSERT_TRUE(engine::Files::DeleteFolder(TweaksFile() + ".bad"));
  VOTweaks::SetMenuVisible(true);
  EXPECT_EQ(*engine::Files::ReadAllText(TweaksFile() + ".bad"), broken);
  EXPECT_EQ(nlohmann::ordered_json::parse(FileText())["menuVisible"], 1);
}

TEST_F(VOTweaksFileTest, AFilePastItsSizeCapIsNotReadAndCountsAsUnreadable) {
  // Valid, but padded past 4 MiB: no tweaks file is that large.
  WriteFile(R"({"menuVisible": 1, "master": 1, "nailMul": 3})" + std::string(4 * 1048576, ' '));
  // Spaces after the closing brace are legal JSON, so the size alone makes this file unreadable.
  // Its switches are on and its nailMul is 3, yet the defaults are what comes back.
  EXPECT_FALSE(VOTweaks::EffectiveOn());
  EXPECT_EQ(VOTweaks::S().nailMul, 1);
  EXPECT_TRUE(log.Texts().at(0).starts_with("VOTWEAKS state load err ")) << log.Texts().at(0);
  EXPECT_TRUE(engine::Files::FileExists(TweaksFile() + ".bad"));
}

TEST_F(VOTweaksFileTest, FileOfAnotherShapeCountsAsNotParsing) {
  for (const std::string text : {"[1, 2]", "null", ""}) {
    SCOPED_TRACE(text);
    // Each row needs a run of its own, because a file is read once per run. The log and the old
    // copy are cleared too, so a row cannot pass on what the row before it left behind.
    Restart();
    log.Clear();
    (void)engine::Files::DeleteFile(TweaksFile() + ".bad");
    WriteFile(text);
    EXPECT_EQ(VOTweaks::S().stateSlot, 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1) << ::testing::PrintToString(log.Texts());
    EXPECT_TRUE(engine::Files::FileExists(TweaksFile() + ".bad"));
  }
}

// Values are not clamped on loading: -4, 7 and 9 come back as they stand. An unknown key and a
// cost list of three entries do not make the file bad either, and fields missing from the snapshot
// get their -1.
TEST_F(VOTweaksFileTest, MissingKeysKeepDefaultsAndOutOfRangeValuesAreKeptAsWritten) {
  WriteFile(R"({"menuVisible": 1, "master": 1, "nailMul": -4, "geoMul": 7, "damageRecv": 9, "unknown": 3,
               "snaps": [{"slot": 1, "charmCosts": [1, 2, 3]}]})");
  const VOTweaks::State& s = VOTweaks::S();
  EXPECT_TRUE(VOTweaks::EffectiveOn());
  EXPECT_EQ(s.nailMul, -4);
  EXPECT_EQ(s.geoMul, 7);
  EXPECT_EQ(s.damageRecv, 9);
  EXPECT_EQ(s.stateSlot, 1);
  ASSERT_EQ(s.snaps.size(), 1u);
  EXPECT_EQ(s.snaps[0].charmSlots, -1);
  EXPECT_EQ(s.snaps[0].cost2, -1);
  EXPECT_FALSE(engine::Files::FileExists(TweaksFile() + ".bad"));
}

TEST_F(VOTweaksFileTest, FailedSaveLogsAndKeepsTheRecord) {
  // A folder where the file should be: the atomic write cannot put the file in place.
  ASSERT_TRUE(engine::Files::CreateFolder(TweaksFile()));
  // Only the save may log here. The folder in the file's place must not count as an unreadable
  // file when this access loads the state.
  VOTweaks::S().stateSlot = 4;
  VOTweaks::Save();
  ASSERT_EQ(log.Texts().size(), 1u) << ::testing::PrintToString(log.Texts());
  EXPECT_EQ(log.Texts()[0].rfind("VOTWEAKS state save err ", 0), 0u) << log.Texts()[0];
  EXPECT_EQ(VOTweaks::S().stateSlot, 4);
  // The planted folder has the very name searched for, so the check relies on ListFiles leaving
  // folders out. What it looks for is a temporary file from the failed write.
  const auto leftovers = engine::Files::ListFiles(PersistentFolder());
  for (const std::string& file : leftovers) {
    EXPECT_EQ(file.find("tweaks.json"), std::string::npos) << "no half-written file left: " << file;
  }
}

TEST_F(VOTweaksFileTest, DerivedSwitchesReadOnlyTheirFields) {
  struct Row {
    int menuVisible, master, blackBg, skinsOff;
    bool effective, black, skins;
  };
  // Only the value 1 counts as on, which the last row shows with 2 in two of its fields. The third
  // row has the menu hidden: EffectiveOn and BlackBg are then off, while SkinsSuppressed stays on,
  // because skins do not depend on the menu.
  const Row rows[] = {
      {0, 0, 0, 0, false, false, false}, {1, 0, 1, 0, false, false, false}, {0, 1, 1, 1, false, false, true},
      {1, 1, 0, 0, true, false, false},  {1, 1, 1, 1, true, true, true},    {1, 2, 1, 2, false, false, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(::testing::Message() << row.menuVisible << row.master << row.blackBg << row.skinsOff);
    VOTweaks::State& s = VOTweaks::S();
    s.menuVisible = row.menuVisible;
    s.master = row.master;
    s.blackBg = row.blackBg;
    s.skinsOff = row.skinsOff;
    EXPECT_EQ(VOTweaks::MenuVisible(), row.menuVisible == 1);
    EXPECT_EQ(VOTweaks::EffectiveOn(), row.effective);
    EXPECT_EQ(VOTweaks::BlackBg(), row.black);
    EXPECT_EQ(VOTweaks::SkinsSuppressed(), row.skins);
  }
}

using VOTweaksMenuTest = TweaksTest;

TEST_F(VOTweaksMenuTest, HidingSavesBeforeTheRevertAndKeepsTheValues) {
  VOTweaks::State& s = On();
  s.nailMul = 3;
  VOTweaks::SetMenuVisible(true);
  // No player data: the revert stops before its own save, so only the hide's save is on disk.
  gm->playerData = nullptr;
  log.Clear();
  VOTweaks::SetMenuVisible(false);
  const auto json = nlohmann::ordered_json::parse(FileText());
  EXPECT_EQ(json["menuVisible"], 0);
  EXPECT_EQ(json["master"], 1);
  EXPECT_EQ(json["nailMul"], 3);
  // The missing revert line confirms that the revert stopped early, so the file read above is the
  // one the hide wrote.
  EXPECT_EQ(log.Texts(), (std::vector<std::string>{"VOTWEAKS menu hidden -> vanilla"}));
}

TEST_F(VOTweaksMenuTest, ShowingAgainReappliesTheSameTweaks) {
  data->nailSmithUpgrades = 1;
  VOTweaks::State& s = On();
  s.nailMul = 2;
  Tick();
  // The unmodified damage at this upgrade is 9, and nailMul doubles it.
  EXPECT_EQ(data->nailDamage, 18);
  VOTweaks::SetMenuVisible(false);
  // The original damage is back as soon as the menu is hidden, with no tick in between. The ticks
  // below then show that it is not multiplied again while hidden.
  EXPECT_EQ(data->nailDamage, 9);
  EXPECT_EQ(s.nailMul, 2);
  EXPECT_EQ(s.master, 1);
  Tick(6);
  EXPECT_EQ(data->nailDamage, 9) << "hidden menu: vanilla";
  VOTweaks::SetMenuVisible(true);
  EXPECT_TRUE(log.Contains("VOTWEAKS menu visible"));
  Tick(6);
  EXPECT_EQ(data->nailDamage, 18);
}

// Every tweak is moved off its default first, so each field that the reset misses fails under its
// own key.
TEST_F(VOTweaksMenuTest, ResetKeepsSwitchesSlotBenchesAndSnapshots) {
  VOTweaks::State& s = On();
  s.skinsOff = 1;
  s.stateSlot = 3;
  s.charmCosts = 2;
  s.unlimitedCharms = 1;
  s.nailMul = 5;
  s.runSpeed = 2;
  s.autoMap = 1;
  s.innateCompass = 1;
  s.innateGeoMagnet = 1;
  s.journalOneKill = 1;
  s.keepGeo = 1;
  s.oneHitKills = 1;
  s.charmsAnywhere = 1;
  s.damageRecv = 2;
  s.benchTeleport = 1;
  s.unlimitedSoul = 1;
  s.dmgCap = 1;
  s.geoMul = 10;
  s.hpBars = 1;
  s.dmgNumbers = 1;
  s.bossRetry = 1;
  s.secretRadar = 1;
  s.fastTrans = 1;
  s.blackBg = 1;
  s.benches.push_back({"Room_A", "RestBench", 1, true});
  // The tick applies the tweaks and so takes the snapshot of the charm costs, which has to outlive
  // the reset.
  Tick();
  ASSERT_EQ(s.snaps.size(), 1u);
  log.Clear();

  VOTweaks::ResetTweaks();
  const auto json = nlohmann::ordered_json::parse(FileText());
  for (const std::string& key : StateKeys) {
    if (key == "benches" || key == "snaps") continue;
    SCOPED_TRACE(key);
    int expected = 0;
    // The first three of these are switches that the reset keeps at 1. The two multipliers are
    // really reset, but their default is 1, since that leaves a value unchanged.
    if (key == "menuVisible" || key == "master" || key == "skinsOff" || key == "nailMul" || key == "geoMul") expected = 1;
    if (key == "stateSlot") expected = 3;
    EXPECT_EQ(json[key], expected);
  }
  EXPECT_EQ(json["benches"].size(), 1u);
  EXPECT_EQ(json["snaps"].size(), 1u);
  EXPECT_EQ(json["snaps"][0]["charmCosts"].size(), 40u);
  // The revert comes before the reset.
  EXPECT_EQ(log.Texts(),
            (std::vector<std::string>{"VOTWEAKS reverted to vanilla", "VOTWEAKS reset to defaults (master/skins kept)"}));
}

using VOTweaksSnapshotTest = TweaksTest;

// Snapshots are kept per profileID. If both profiles shared one, the revert would write the costs
// of profile 1 into the save of profile 2.
TEST_F(VOTweaksSnapshotTest, TwoProfilesKeepTwoSnapshots) {
  data->profileID = 1;
  data->charmCost_6 = 2;
  data->charmSlots = 4;
  VOTweaks::State& s = On();
  s.charmCosts = 2;
  s.unlimitedCharms = 1;
  Tick();
  EXPECT_EQ(data->charmCost_6, 0);
  EXPECT_EQ(data->charmSlots, 99);

  // Another save is loaded: profile 2, with costs and notches of its own.
  auto other = std::make_shared<PlayerData>();
  other->profileID = 2;
  other->charmCost_6 = 3;
  other->charmSlots = 6;
  gm->playerData = other;
  // The game manager and the shared instance have to point to the same record, as they would after
  // a real load.
  PlayerData::instance(other);
  Tick(5);
  EXPECT_EQ(other->charmCost_6, 0);
  ASSERT_EQ(s.snaps.size(), 2u);
  EXPECT_EQ(s.snaps[0].slot, 1);
  // Index 5 is charm 6.
  EXPECT_EQ(s.snaps[0].charmCosts[5], 2);
  EXPECT_EQ(s.snaps[0].charmSlots, 4);
  EXPECT_EQ(s.snaps[1].slot, 2);
  EXPECT_EQ(s.snaps[1].charmCosts[5], 3);
  EXPECT_EQ(s.snaps[1].charmSlots, 6);

  s.master = 0;
  Tick();
  EXPECT_EQ(other->charmCost_6, 3) << "profile 2 gets its own vanilla values";
  EXPECT_EQ(other->charmSlots, 6);
  EXPECT_EQ(data->charmCost_6, 0) << "the other profile's record is not touched";
}

TEST_F(VOTweaksSnapshotTest, SnapshotsTakenBeforeARestartAreRestoredAfterIt) {
  data->charmCost_6 = 2;
  VOTweaks::State& s = On();
  s.charmCosts = 1;
  Tick();
  ASSERT_EQ(data->charmCost_6, 1);

  // The app is closed while the tweak holds, and the game's own save kept cost 1. The next run
  // applies the tweak again without taking a new snapshot, so the revert still knows cost 2.
  RestartIntoGame();
  // This stands for the game's own save having stored the tweaked cost. A snapshot taken now would
  // record 1 as the original, and the revert below would then give 1 instead of 2.
  data->charmCost_6 = 1;
  Tick();
  ASSERT_EQ(data->charmCost_6, 1);
  VOTweaks::S().master = 0;
  Tick();
  EXPECT_EQ(data->charmCost_6, 2);
}

}  // namespace
