/*
 * Runs the player-data actions inside a small state machine and checks what they read, write and
 * send. A test arms an action, fills in its parameters and calls Go to enter the state that holds
 * it; parameters must be in place by then. Results are read from Data(), from the action's own
 * output fields, from the log, or from StateName() when the action sends an event. The actions
 * either reach the manager through a given object or are armed without one, and both routes must
 * end at the same player data.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actions/data/PlayerDataActions.h"
#include "engine/core/Destroy.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Vec3.h"
#include "tests/actions/FlowActionsKit.h"

namespace actionstest {
namespace {

using engine::StringParam;

// Goes through std::string, so `s` must not be null.
StringParam Text(const char* s) { return StringParam(std::string(s)); }

// Holds one fresh manager per test. SetUp empties the log last, so a test sees just the lines its
// own steps cause.
class PlayerDataActionsTest : public FlowActionsTest {
 protected:
  // An action reaching the manager through its object, as scene data points it.
  template <class A>
  A& ThroughManager(std::initializer_list<const char*> events = {}) {
    // Each event name given here also names the state it leads to, which is why tests compare
    // StateName() with event names.
    A& a = Arm<A>(events);
    // Dereferences `manager`, so this helper is usable only while the manager lives; a test that
    // destroys it has to call Arm directly.
    a.gameObject = engine::OwnerObject::Given(&manager->Object());
    return a;
  }
  void SetUp() override {
    FlowActionsTest::SetUp();
    manager = &MakeManager();
    log.Clear();
  }
  // Not reset when a test destroys the manager's object, so it must not be followed after that.
  GameManager* manager = nullptr;
};

TEST_F(PlayerDataActionsTest, CountsAnIntFieldUpAndDown) {
  struct Row {
    const char* what;
    int start;
    int expected;
  };
  // The decrement row starts at 0 and expects -1, so the count is not clamped at zero. The last
  // row adds a negative amount: 10 + -3 = 7.
  for (const Row& row : {Row{"increment", 5, 6}, Row{"decrement", 0, -1}, Row{"add -3", 10, 7}}) {
    SCOPED_TRACE(row.what);
    Data().geo = row.start;
    // Copied into a std::string so that == compares the characters and not the addresses of the
    // literals.
    const std::string what = row.what;
    if (what == "increment") {
      ThroughManager<IncrementPlayerDataInt>().intName = Text("geo");
    } else if (what == "decrement") {
      ThroughManager<DecrementPlayerDataInt>().intName = Text("geo");
    } else {
      PlayerDataIntAdd& a = ThroughManager<PlayerDataIntAdd>();
      a.intName = Text("geo");
      a.amount = engine::IntParam(-3);
    }
    Go();
    EXPECT_EQ(Data().geo, row.expected);
  }
}

TEST_F(PlayerDataActionsTest, ReadsAndWritesFieldsByName) {
  // The setters run first because the getters further down read back the very values written here:
  // 12.5, "Town_03", (1, 2, 3), true and 300.
  SetPlayerDataFloat& setFloat = ThroughManager<SetPlayerDataFloat>();
  setFloat.floatName = Text("playTime");
  setFloat.value = engine::FloatParam(12.5f);
  Go();
  EXPECT_FLOAT_EQ(Data().playTime, 12.5f);

  SetPlayerDataString& setText = ThroughManager<SetPlayerDataString>();
  setText.stringName = Text("respawnScene");
  setText.value = Text("Town_03");
  Go();
  EXPECT_EQ(Data().respawnScene, "Town_03");

  SetPlayerDataVector3& setVector = ThroughManager<SetPlayerDataVector3>();
  setVector.vector3Name = Text("hazardRespawnLocation");
  setVector.value = engine::Vec3Param(engine::Vec3(1, 2, 3));
  Go();
  EXPECT_EQ(Data().hazardRespawnLocation, engine::Vec3(1, 2, 3));

  // No gameObject is assigned for the bool and int setters, yet their writes must land in the same
  // data.
  SetPlayerDataBool& setBool = Arm<SetPlayerDataBool>({});
  setBool.boolName = Text("hasDreamNail");
  setBool.value = engine::BoolParam(true);
  Go();
  EXPECT_TRUE(Data().hasDreamNail);

  SetPlayerDataInt& setInt = Arm<SetPlayerDataInt>({});
  setInt.intName = Text("geo");
  setInt.value = engine::IntParam(300);
  Go();
  EXPECT_EQ(Data().geo, 300);

  // Written without an object, read through one: 300 must come back either way.
  GetPlayerDataInt& getInt = ThroughManager<GetPlayerDataInt>();
  getInt.intName = Text("geo");
  Go();
  EXPECT_EQ(getInt.storeValue.Value(), 300);
  GetPlayerDataFloat& getFloat = ThroughManager<GetPlayerDataFloat>();
  getFloat.floatName = Text("playTime");
  Go();
  EXPECT_FLOAT_EQ(getFloat.storeValue.Value(), 12.5f);
  GetPlayerDataString& getText = ThroughManager<GetPlayerDataString>();
  getText.stringName = Text("respawnScene");
  Go();
  EXPECT_EQ(getText.storeValue.Value(), "Town_03");
  GetPlayerDataVector3& getVector = ThroughManager<GetPlayerDataVector3>();
  getVector.vector3Name = Text("hazardRespawnLocation");
  Go();
  EXPECT_EQ(getVector.storeValue.Value(), engine::Vec3(1, 2, 3));
  GetPlayerDataBool& getBool = Arm<GetPlayerDataBool>({});
  getBool.boolName = Text("hasDreamNail");
  Go();
  EXPECT_TRUE(getBool.storeValue.Value());
}

// A name no field bears reads the neutral value of its kind.
TEST_F(PlayerDataActionsTest, UnknownNamesReadNeutralValues) {
  GetPlayerDataInt& getInt = ThroughManager<GetPlayerDataInt>();
  getInt.intName = Text("noSuchField");
  Go();
  // The int fallback is -9999 rather than 0, so a missing name can be told from a field that holds
  // zero.
  EXPECT_EQ(getInt.storeValue.Value(), -9999);
  GetPlayerDataString& getText = ThroughManager<GetPlayerDataString>();
  getText.stringName = Text("noSuchField");
  Go();
  // The string fallback is one space, not an empty string.
  EXPECT_EQ(getText.storeValue.Value(), " ");
  GetPlayerDataBool& getBool = Arm<GetPlayerDataBool>({});
  getBool.boolName = Text("noSuchField");
  // Starts as true so that the false below proves the action wrote its output.
  getBool.storeValue = engine::BoolParam(true);
  Go();
  EXPECT_FALSE(getBool.storeValue.Value());
}

// An object without a manager: the action's line once per entry, the output untouched, the
// action unfinished.
TEST_F(PlayerDataActionsTest, AnObjectWithoutAManagerIsLoggedOncePerEntry) {
  engine::SceneObject& elsewhere = engine::SceneObject::Create("Door_1");
  GetPlayerDataInt& a = Arm<GetPlayerDataInt>({});
  a.gameObject = engine::OwnerObject::Given(&elsewhere);
  a.intName = Text("geo");
  // A value the action would not produce by itself; finding 77 at the end shows that the output
  // was never written.
  a.storeValue = engine::IntParam(77);
  Go();
  const std::string line =
      "GetPlayerDataInt: could not find a GameManager on this object, please refere to the GameManager global variable";
  // Compares the whole list and the whole text: a second info line or a changed word fails here.
  EXPECT_EQ(log.Texts(engine::LogLevel::Info), std::vector<std::string>{line});
  // Further frames in the same state must not repeat the line.
  Frames(3);
  EXPECT_EQ(log.Texts(engine::LogLevel::Info).size(), 1u);
  // Leaving and entering again is a new entry, so the count goes from 1 to 2.
  M().SendEvent("LEAVE");
  M().SendEvent("GO");
  EXPECT_EQ(log.Texts(engine::LogLevel::Info).size(), 2u);
  EXPECT_EQ(a.storeValue.Value(), 77);
  EXPECT_FALSE(a.finished);
}

TEST_F(PlayerDataActionsTest, BoolTestsSendByTheirFields) {
  Data().hasDreamNail = true;
  Data().hasJournal = false;
  struct Row {
    const char* trueBool;
    const char* falseBool;
    const char* expected;
  };
  // YES needs the first field true and the second false. The same name twice can never satisfy
  // both: true/true and false/false each give NO.
  for (const Row& row : {Row{"hasDreamNail", "hasJournal", "YES"}, Row{"hasDreamNail", "hasDreamNail", "NO"},
                         Row{"hasJournal", "hasJournal", "NO"}}) {
    SCOPED_TRACE(std::string(row.trueBool) + " " + row.falseBool);
    PlayerDataBoolTrueAndFalse& a = ThroughManager<PlayerDataBoolTrueAndFalse>({"YES", "NO"});
    a.trueBool = Text(row.trueBool);
    a.falseBool = Text(row.falseBool);
    a.isTrue = engine::EventRef("YES");
    a.isFalse = engine::EventRef("NO");
    Go();
    EXPECT_EQ(StateName(), row.expected);
  }
  PlayerDataBoolTest& test = ThroughManager<PlayerDataBoolTest>({"YES", "NO"});
  test.boolName = Text("hasDreamNail");
  test.isTrue = engine::EventRef("YES");
  test.isFalse = engine::EventRef("NO");
  Go();
  EXPECT_EQ(StateName(), "YES");
  // The tested value also stays readable on the action after the event has gone.
  EXPECT_TRUE(test.boolCheck);
}

TEST_F(PlayerDataActionsTest, AllTrueStopsAtTheFirstFalseField) {
  Data().hasDreamNail = true;
  Data().hasJournal = false;
  PlayerDataBoolAllTrue& a = ThroughManager<PlayerDataBoolAllTrue>({"ALL", "NOT"});
  // The third name matches no field: reading it would log.
  a.stringVariables = engine::ArrayParam<StringParam>({Text("hasDreamNail"), Text("hasJournal"), Text("noSuchBool")});
  a.trueEvent = engine::EventRef("ALL");
  a.falseEvent = engine::EventRef("NOT");
  // Starts as true, so the false found afterwards was stored by the action when it met
  // "hasJournal".
  a.storeResult = engine::BoolParam(true);
  Go();
  EXPECT_EQ(StateName(), "NOT");
  EXPECT_FALSE(a.storeResult.Value());
  // Silence about the third name shows that the loop ended at the second.
  EXPECT_FALSE(log.Contains("noSuchBool"));

  PlayerDataBoolAllTrue& all = ThroughManager<PlayerDataBoolAllTrue>({"ALL", "NOT"});
  all.stringVariables = engine::ArrayParam<StringParam>({Text("hasDreamNail")});
  all.trueEvent = engine::EventRef("ALL");
  all.falseEvent = engine::EventRef("NOT");
  Go();
  EXPECT_EQ(StateName(), "ALL");
  EXPECT_TRUE(all.storeResult.Value());
}

TEST_F(PlayerDataActionsTest, AllTrueWithAnEmptyListSendsNothing) {
  PlayerDataBoolAllTrue& a = ThroughManager<PlayerDataBoolAllTrue>({"ALL", "NOT"});
  // With no names there is no verdict: neither event goes, the state stays "Act" and the stored
  // true is still there.
  a.stringVariables = engine::ArrayParam<StringParam>(std::vector<StringParam>());
  a.trueEvent = engine::EventRef("ALL");
  a.falseEvent = engine::EventRef("NOT");
  a.storeResult = engine::BoolParam(true);
  Go();
  EXPECT_EQ(StateName(), "Act");
  EXPECT_TRUE(a.storeResult.Value());
}

// With everyFrame the test repeats with the manager kept from entry.
TEST_F(PlayerDataActionsTest, AllTrueEveryFrameFollowsTheField) {
  Data().hasDreamNail = false;
  PlayerDataBoolAllTrue& a = ThroughManager<PlayerDataBoolAllTrue>({"ALL"});
  a.stringVariables = engine::ArrayParam<StringParam>({Text("hasDreamNail")});
  a.trueEvent = engine::EventRef("ALL");
  a.everyFrame = true;
  Go();
  // Entry and two more frames all see false, so the machine waits in "Act"; one frame after the
  // field turns true the event goes.
  Frames(2);
  EXPECT_EQ(StateName(), "Act");
  Data().hasDreamNail = true;
  Frames(1);
  EXPECT_EQ(StateName(), "ALL");
}

TEST_F(PlayerDataActionsTest, InstanceActionsWithoutAManagerStayUnfinished) {
  // A frame runs after Destroy before the test goes on, and the log is emptied so that only the
  // action's own line is looked for.
  engine::Destroy(manager->Object());
  Frames(1);
  log.Clear();
  SetPlayerDataInt& a = Arm<SetPlayerDataInt>({});
  a.intName = Text("geo");
  a.value = engine::IntParam(3);
  Go();
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "GameManager could not be found"));
  EXPECT_FALSE(a.finished);
}

}  // namespace
}  // namespace actionstest
