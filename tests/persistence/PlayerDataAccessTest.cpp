/*
 * Checks how PlayerData fields are read and written by name, and what a call answers and logs when
 * the name is missing or the type does not fit. Two families of accessors are told apart: GetInt,
 * SetBool and their like reach the shared record behind PlayerData::instance() even when called on
 * another object, while GetVariable and SetVariable stay on the object they are called on. Both
 * fixtures reset that shared record around each test, because writes would otherwise leak from one
 * test into the next. The failure tables clear the captured log, make one call and compare the
 * exact text. The closing tests take the same generic path through GameManager, which holds the
 * shared record.
 */
#include "persistence/PlayerData.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bossrush/BossSequenceDoor.h"
#include "bossrush/BossStatue.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "flow/GameManager.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::LogLevel;

// Builds the line expected from a by-name write that finds no field of that name and type. An
// empty name is not special here: W("") reads "named , check variable name exists", with nothing
// between the space and the comma.
std::string W(const std::string& name) {
  return "PlayerData: Could not find field named " + name +
         ", check variable name exists and FSM variable string is correct.";
}

class PlayerDataAccessTest : public ::testing::Test {
 protected:
  // Passing nullptr drops the shared record, so the next instance() call hands out one with
  // new-game values. Tests that expect a flag to start false or geo to start at 0 depend on this.
  void SetUp() override { PlayerData::instance(nullptr); }
  // Resetting again afterwards keeps this test's writes from reaching other suites in the same
  // test program.
  void TearDown() override { PlayerData::instance(nullptr); }

  // Looks the record up on each call instead of keeping a reference, so it cannot go stale across
  // a reset.
  PlayerData& pd() { return PlayerData::instance(); }
  // As a fixture member it is built before SetUp runs, so a test that expects an empty log also
  // covers the reset itself.
  testsupport::LogCapture log;
};

// One write through the by-name setter, seen on the field itself and read back by name.
TEST_F(PlayerDataAccessTest, WritesReachTheFieldAndReadBack) {
  // Pairing the name with a member pointer proves that the name leads to the intended field. A get
  // and set that agreed on a wrong field would pass a by-name round trip alone.
  struct BoolRow {
    const char* name;
    bool PlayerData::*field;
  };
  for (const BoolRow& row : {BoolRow{"hasDash", &PlayerData::hasDash}, BoolRow{"mapCity", &PlayerData::mapCity},
                             BoolRow{"gotCharm_17", &PlayerData::gotCharm_17}}) {
    SCOPED_TRACE(row.name);
    // The flag has to start false, or the write below would prove nothing.
    EXPECT_FALSE(pd().GetBool(row.name));
    pd().SetBool(row.name, true);
    EXPECT_TRUE(pd().*row.field);
    EXPECT_TRUE(pd().GetBool(row.name));
  }

  struct IntRow {
    const char* name;
    int PlayerData::*field;
    int value;
  };
  // The -7 shows that a kill counter takes a negative value unchanged: the setter does not clamp.
  for (const IntRow& row : {IntRow{"geo", &PlayerData::geo, 1234}, IntRow{"killsBuzzer", &PlayerData::killsBuzzer, -7},
                            IntRow{"charmCost_36", &PlayerData::charmCost_36, 0}}) {
    SCOPED_TRACE(row.name);
    pd().SetInt(row.name, row.value);
    EXPECT_EQ(pd().*row.field, row.value);
    EXPECT_EQ(pd().GetInt(row.name), row.value);
  }

  // 3725.5 has an exact binary form, as do the vector components below, so exact comparison is
  // sound here.
  pd().SetFloat("playTime", 3725.5f);
  EXPECT_EQ(pd().playTime, 3725.5f);
  EXPECT_EQ(pd().GetFloat("playTime"), 3725.5f);

  pd().SetString("respawnScene", "Crossroads_04");
  EXPECT_EQ(pd().respawnScene, "Crossroads_04");
  EXPECT_EQ(pd().GetString("respawnScene"), "Crossroads_04");

  // A field left out of the saved form is still reachable by name.
  pd().SetVector3("hazardRespawnLocation", engine::Vec3(1.5f, -2.0f, 0.25f));
  EXPECT_EQ(pd().hazardRespawnLocation.x, 1.5f);
  const engine::Vec3 back = pd().GetVector3("hazardRespawnLocation");
  EXPECT_EQ(back.x, 1.5f);
  EXPECT_EQ(back.y, -2.0f);
  EXPECT_EQ(back.z, 0.25f);

  // Successful reads and writes must be silent; a single stray line at any level fails the test.
  EXPECT_TRUE(log.Entries().empty());
}

// New-game values are not simply false and zero: some flags start true and killsBuzzer starts at
// 45. Code that zeroes a record therefore does not produce a new game.
TEST_F(PlayerDataAccessTest, ReadsNewGameValuesByName) {
  EXPECT_TRUE(pd().GetBool("mapRidozevir"));
  EXPECT_TRUE(pd().GetBool("killedCrawler"));
  EXPECT_EQ(pd().GetInt("killsBuzzer"), 45);
  EXPECT_EQ(pd().GetInt("maxHealthCap"), 9);
  EXPECT_EQ(pd().GetString("respawnMarkerName"), "Death Respawn Marker");
  EXPECT_EQ(pd().GetString("version"), "1.5.12620");
  EXPECT_TRUE(log.Entries().empty());
}

// Each failing call: what it answers and the single log line it writes (or none).
struct FailureCase {
  const char* label;
  std::function<std::string(PlayerData&)> call;  // the answer, as text; "" for writers
  // Compared as text so that one table can hold bool, int, float, string and vector answers. A
  // false bool becomes "0" through std::to_string.
  std::string answer;
  // An empty optional means the call must log nothing, and text is then not looked at.
  std::optional<LogLevel> level;
  std::string text;
};

// std::to_string prints six decimals, so a zero vector becomes "(0.000000,0.000000,0.000000)".
std::string Vec(engine::Vec3 v) {
  return "(" + std::to_string(v.x) + "," + std::to_string(v.y) + "," + std::to_string(v.z) + ")";
}

// A field of another type counts as missing, as does a static or a name in the wrong case:
// GetInt("Geo") fails although geo exists. The fallback depends on the type: false for bool, -9999
// for int and float, a single space for text and a zero vector for Vector3.
std::vector<FailureCase> FailureCases() {
  const std::string zero = Vec(engine::Vec3{});
  // The log level is part of the contract: failed GetBool calls and failed writes log at Info, the
  // other failed reads at Error. Two calls stay silent, GetBool with an empty name and
  // DecrementInt on a missing one. IncrementInt and IntAdd log just the write line, without the
  // Error line GetInt gives for the same name. The brackets around text answers make the single
  // space visible, so "[ ]" cannot be confused with an empty string.
  return {
      {"GetBool empty", [](PlayerData& p) { return std::to_string(p.GetBool("")); }, "0", std::nullopt, ""},
      {"GetBool missing", [](PlayerData& p) { return std::to_string(p.GetBool("noSuchFlag")); }, "0", LogLevel::Info,
       "PlayerData: Could not find bool named noSuchFlag in PlayerData"},
      {"GetBool on an int", [](PlayerData& p) { return std::to_string(p.GetBool("geo")); }, "0", LogLevel::Info,
       "PlayerData: Could not find bool named geo in PlayerData"},
      {"GetInt empty", [](PlayerData& p) { return std::to_string(p.GetInt("")); }, "-9999", LogLevel::Error,
       "PlayerData: Int with an EMPTY name requested."},
      {"GetInt missing", [](PlayerData& p) { return std::to_string(p.GetInt("noSuchInt")); }, "-9999", LogLevel::Error,
       "PlayerData: Could not find int named noSuchInt in PlayerData"},
      {"GetInt on a bool", [](PlayerData& p) { return std::to_string(p.GetInt("hasDash")); }, "-9999", LogLevel::Error,
       "PlayerData: Could not find int named hasDash in PlayerData"},
      {"GetInt on a static", [](PlayerData& p) { return std::to_string(p.GetInt("VOTW_dmgCap")); }, "-9999",
       LogLevel::Error, "PlayerData: Could not find int named VOTW_dmgCap in PlayerData"},
      {"GetInt wrong case", [](PlayerData& p) { return std::to_string(p.GetInt("Geo")); }, "-9999", LogLevel::Error,
       "PlayerData: Could not find int named Geo in PlayerData"},
      {"GetFloat empty", [](PlayerData& p) { return std::to_string(p.GetFloat("")); }, std::to_string(-9999.0f),
       LogLevel::Error, "PlayerData: Float with an EMPTY name requested."},
      {"GetFloat missing", [](PlayerData& p) { return std::to_string(p.GetFloat("noSuchFloat")); },
       std::to_string(-9999.0f), LogLevel::Error, "PlayerData: Could not find float named noSuchFloat in PlayerData"},
      {"GetString empty", [](PlayerData& p) { return "[" + p.GetString("") + "]"; }, "[ ]", LogLevel::Error,
       "PlayerData: String with an EMPTY name requested."},
      {"GetString missing", [](PlayerData& p) { return "[" + p.GetString("noSuchText") + "]"; }, "[ ]",
       LogLevel::Error, "PlayerData: Could not find string named noSuchText in PlayerData"},
      {"GetVector3 empty", [](PlayerData& p) { return Vec(p.GetVector3("")); }, zero, LogLevel::Error,
       "PlayerData: Could not find Vector3 named  in PlayerData"},
      {"GetVector3 missing", [](PlayerData& p) { return Vec(p.GetVector3("noSuchVector")); }, zero, LogLevel::Error,
       "PlayerData: Could not find Vector3 named noSuchVector in PlayerData"},
      {"SetBool missing", [](PlayerData& p) { p.SetBool("noSuchFlag", true); return std::string(); }, "",
       LogLevel::Info, W("noSuchFlag")},
      {"SetBool empty", [](PlayerData& p) { p.SetBool("", true); return std::string(); }, "", LogLevel::Info, W("")},
      {"SetInt missing", [](PlayerData& p) { p.SetInt("noSuchInt", 3); return std::string(); }, "", LogLevel::Info,
       W("noSuchInt")},
      {"SetInt on a float", [](PlayerData& p) { p.SetInt("playTime", 3); return std::string(); }, "", LogLevel::Info,
       W("playTime")},
      {"SetFloat missing", [](PlayerData& p) { p.SetFloat("noSuchFloat", 1.0f); return std::string(); }, "",
       LogLevel::Info, W("noSuchFloat")},
      {"SetString missing", [](PlayerData& p) { p.SetString("noSuchText", "x"); return std::string(); }, "",
       LogLevel::Info, W("noSuchText")},
      {"SetVector3 missing",
       [](PlayerData& p) { p.SetVector3("noSuchVector", engine::Vec3(1, 2, 3)); return std::string(); }, "",
       LogLevel::Info, W("noSuchVector")},
      {"IncrementInt missing", [](PlayerData& p) { p.IncrementInt("noSuchInt"); return std::string(); }, "",
       LogLevel::Info, W("noSuchInt")},
      {"DecrementInt missing", [](PlayerData& p) { p.DecrementInt("noSuchInt"); return std::string(); }, "",
       std::nullopt, ""},
      {"IntAdd missing", [](PlayerData& p) { p.IntAdd("noSuchInt", 4); return std::string(); }, "", LogLevel::Info,
       W("noSuchInt")},
  };
}

TEST_F(PlayerDataAccessTest, MissingNamesAnswerNeutralValuesAndLogOnce) {
  // A separate record that no call touches, used as the new-game reference at the end.
  const PlayerData untouched;
  for (const FailureCase& row : FailureCases()) {
    SCOPED_TRACE(row.label);
    // Each row is judged on its own output, so lines from the row before must go first.
    log.Clear();
    EXPECT_EQ(row.call(pd()), row.answer);
    if (!row.level) {
      EXPECT_TRUE(log.Entries().empty());
      continue;
    }
    // Asserts rather than expects, because the next lines index entry 0. A failure here ends the
    // whole test, so later rows do not run.
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].level, *row.level);
    EXPECT_EQ(log.Entries()[0].text, row.text);
  }
  // Nothing was written anywhere: the shared record still reads as a new game.
  EXPECT_EQ(pd().playTime, untouched.playTime);
  // These two fields exist but were addressed with the wrong type: SetInt("playTime", 3) must not
  // have converted and stored the 3.
  EXPECT_EQ(pd().geo, untouched.geo);
}

// Follows one value through the modifiers: 5 + 10 - 1 = 14, two increments give 16, and adding -20
// gives -4. The result is not held at zero, so a caller that must not overspend has to check
// first.
TEST_F(PlayerDataAccessTest, ReadModifyWriteOnGeo) {
  pd().SetInt("geo", 5);
  pd().IntAdd("geo", 10);
  pd().DecrementInt("geo");
  EXPECT_EQ(pd().geo, 14);
  pd().IncrementInt("geo");
  pd().IncrementInt("geo");
  EXPECT_EQ(pd().GetInt("geo"), 16);
  pd().IntAdd("geo", -20);
  EXPECT_EQ(pd().geo, -4);
  EXPECT_TRUE(log.Entries().empty());
}

// The counters wrap in two's complement: INT_MAX + 2 gives INT_MIN + 1, and -1 + INT_MIN gives
// INT_MAX. Plain signed overflow is undefined in C++, so a rewrite of these methods has to keep
// arithmetic that wraps by definition.
TEST_F(PlayerDataAccessTest, CountersWrapAtThe32BitLimits) {
  struct Row {
    const char* label;
    int start;
    std::function<void(PlayerData&)> step;
    int expected;
  };
  const std::vector<Row> rows = {
      {"increment at max", INT_MAX, [](PlayerData& p) { p.IncrementInt("geo"); }, INT_MIN},
      {"decrement at min", INT_MIN, [](PlayerData& p) { p.DecrementInt("geo"); }, INT_MAX},
      {"add 2 at max", INT_MAX, [](PlayerData& p) { p.IntAdd("geo", 2); }, INT_MIN + 1},
      {"add min to -1", -1, [](PlayerData& p) { p.IntAdd("geo", INT_MIN); }, INT_MAX},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.label);
    // Sets the field directly so that the step under test is the only accessor involved.
    pd().geo = row.start;
    row.step(pd());
    EXPECT_EQ(pd().geo, row.expected);
  }
}

// The object a typed accessor is called on does not matter. Writes through other land in the
// shared record and leave other's own fields at their new-game values.
TEST_F(PlayerDataAccessTest, TypedAccessGoesToTheSharedRecord) {
  PlayerData other;
  other.SetBool("hasDash", true);
  other.SetInt("geo", 77);
  EXPECT_TRUE(pd().hasDash);
  EXPECT_EQ(pd().geo, 77);
  EXPECT_FALSE(other.hasDash);
  EXPECT_EQ(other.geo, 0);

  // Even a value set directly on other is not seen by its own GetInt, which still answers the
  // shared 77.
  other.geo = 500;
  EXPECT_EQ(other.GetInt("geo"), 77);
}

TEST_F(PlayerDataAccessTest, GenericReadOfValueRecords) {
  PlayerData& shared = pd();
  shared.statueStateVuzu.hasBeenSeen = true;
  shared.statueStateVuzu.completedTier2 = true;
  shared.statueStateVuzu.usingAltVersion = true;

  // Three of the seven flags were set, and checking all seven would reveal a value built from the
  // wrong members.
  const BossStatue::Completion vuzu = shared.GetVariable<BossStatue::Completion>("statueStateVuzu");
  EXPECT_TRUE(vuzu.hasBeenSeen);
  EXPECT_FALSE(vuzu.isUnlocked);
  EXPECT_FALSE(vuzu.completedTier1);
  EXPECT_TRUE(vuzu.completedTier2);
  EXPECT_FALSE(vuzu.completedTier3);
  EXPECT_FALSE(vuzu.seenTier3Unlock);
  EXPECT_TRUE(vuzu.usingAltVersion);
  EXPECT_TRUE(log.Entries().empty());

  // A type mismatch answers the requested type's None() value and logs an Error naming both types.
  // The names are those of the type table, such as Int32 for int and Single for float.
  const BossStatue::Completion wrong = shared.GetVariable<BossStatue::Completion>("geo");
  EXPECT_EQ(wrong, BossStatue::Completion::None());
  EXPECT_TRUE(log.Contains(LogLevel::Error, "PlayerData field: geo, type Int32 does not match type: Completion"));

  // Removes the mismatch error, since the check below expects the missing-field line to be the
  // only Error.
  log.Clear();
  const BossSequenceDoor::Completion none = shared.GetVariable<BossSequenceDoor::Completion>("noSuchDoor");
  EXPECT_EQ(none, BossSequenceDoor::Completion::None());
  EXPECT_EQ(log.Texts(LogLevel::Error), std::vector<std::string>{"PlayerData field: noSuchDoor does not exist!"});
}

// The generic accessors do not convert, not even int to float. In the "door of statue" row both
// nested types are called Completion, so the message shows the same name twice; the check must
// therefore compare the types themselves and not these short names.
TEST_F(PlayerDataAccessTest, GenericMismatchNamesBothTypes) {
  struct Row {
    const char* label;
    std::function<void(PlayerData&)> call;
    std::string text;
  };
  const std::vector<Row> rows = {
      {"float of int", [](PlayerData& p) { EXPECT_EQ(p.GetVariable<float>("geo"), 0.0f); },
       "PlayerData field: geo, type Int32 does not match type: Single"},
      {"bool of float", [](PlayerData& p) { EXPECT_FALSE(p.GetVariable<bool>("playTime")); },
       "PlayerData field: playTime, type Single does not match type: Boolean"},
      {"int of text", [](PlayerData& p) { p.SetVariable<int>("respawnScene", 3); },
       "PlayerData field: respawnScene, type String does not match type: Int32"},
      {"door of statue",
       [](PlayerData& p) { p.SetVariable("statueStateZavir", BossSequenceDoor::Completion::None()); },
       "PlayerData field: statueStateZavir, type Completion does not match type: Completion"},
      {"missing write", [](PlayerData& p) { p.SetVariable<int>("noSuchInt", 3); },
       "PlayerData field: noSuchInt does not exist!"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.label);
    log.Clear();
    row.call(pd());
    // Texts filters by level, so exactly one Error is required, while lines at other levels would
    // go unnoticed.
    EXPECT_EQ(log.Texts(LogLevel::Error), std::vector<std::string>{row.text});
  }
  // The rejected SetVariable<int> must leave the new-game scene name in place.
  EXPECT_EQ(pd().respawnScene, "Tutorial_01");
}

// The counterpart of TypedAccessGoesToTheSharedRecord: here other changes and the shared record
// keeps its new-game values. Swapping one family of accessors for the other changes which record
// is written.
TEST_F(PlayerDataAccessTest, GenericAccessStaysOnTheCalledRecord) {
  PlayerData other;
  BossSequenceDoor::Completion door;
  door.completed = true;
  door.viewedBossSceneCompletions = {"Boss_Room_E"};
  other.SetVariable("bossDoorStateTier3", door);
  other.SetVariable<int>("geo", 42);

  EXPECT_TRUE(other.bossDoorStateTier3.completed);
  EXPECT_EQ(other.bossDoorStateTier3.viewedBossSceneCompletions, std::vector<std::string>{"Boss_Room_E"});
  EXPECT_EQ(other.GetVariable<int>("geo"), 42);
  EXPECT_FALSE(pd().bossDoorStateTier3.completed);
  EXPECT_EQ(pd().geo, 0);

  // The record is copied in: later changes to the caller's value stay out.
  door.viewedBossSceneCompletions.push_back("Boss_Room_F");
  EXPECT_EQ(other.bossDoorStateTier3.viewedBossSceneCompletions.size(), 1u);
}

class GameManagerPlayerDataTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    // The base fixture is set up first and torn down last, so the record is reset while the engine
    // test world exists.
    EngineTest::SetUp();
    PlayerData::instance(nullptr);
  }
  void TearDown() override {
    PlayerData::instance(nullptr);
    EngineTest::TearDown();
  }
};

TEST_F(GameManagerPlayerDataTest, PassThroughUsesTheHeldRecord) {
  GameManager* gm = &engine::SceneObject::Create("_GameManager").AddComponent<GameManager>();
  // The manager must hold the very same object, not a copy; otherwise writes through it would not
  // show up in PlayerData::instance().
  EXPECT_EQ(gm->playerData.get(), &PlayerData::instance());
  EXPECT_EQ(GameManager::instance(), gm);

  BossStatue::Completion statue;
  statue.isUnlocked = true;
  statue.completedTier1 = true;
  // The value goes through the manager and is then read both directly from the shared record and
  // back through the manager, so the two routes are shown to agree.
  gm->SetPlayerDataVariable("statueStateGalien", statue);
  EXPECT_TRUE(PlayerData::instance().statueStateGalien.completedTier1);
  EXPECT_EQ(gm->GetPlayerDataVariable<BossStatue::Completion>("statueStateGalien"), statue);

  // The fallback and the error text pass through the manager unchanged.
  EXPECT_EQ(gm->GetPlayerDataVariable<BossSequenceDoor::Completion>("statueStateGalien"),
            BossSequenceDoor::Completion::None());
  EXPECT_TRUE(
      log.Contains(LogLevel::Error, "PlayerData field: statueStateGalien, type Completion does not match type: Completion"));
}

// Depends on no GameManager being left over from another test. The lookup then answers null and
// logs an Error, so callers have to handle a null result.
TEST_F(GameManagerPlayerDataTest, InstanceWithoutAGameManagerLogs) {
  EXPECT_EQ(GameManager::instance(), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Couldn't find a Game Manager, make sure one exists in the scene."));
}

}  // namespace
