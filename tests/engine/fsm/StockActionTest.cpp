/*
 * Runs the ready-made actions through machines loaded from JSON, so that field names, variable
 * bindings and references are tested along with the behaviour. Load puts such a machine on an
 * object, Frames starts it, and the result is read from the active state, the variables or the
 * log. Counter is a small component that records which of its methods were reached by name.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/reflect/Reflect.h"
#include "tests/engine/fsm/FsmTestKit.h"

namespace fsmtest {

// A component with by-name methods for the call and message actions.
class Counter : public engine::Component {
 public:
  int total = 0;
  std::vector<std::string> heard;
  int Add(int n) {
    // The running total is both kept and returned, so a test can compare the stored result of a
    // call with the component's own state.
    total += n;
    return total;
  }
  void Ping() { heard.push_back("Ping"); }
  void Say(std::string text) { heard.push_back(text); }
};

}  // namespace fsmtest

// FsmCounter is the name that the data uses in "behaviour" and that appears in warnings. The
// methods listed below can be called by name.
REFLECT_TYPE_NAMED(fsmtest::Counter, engine::Component, "FsmCounter") {
  REFLECT_METHOD(Add);
  REFLECT_METHOD(Ping);
  REFLECT_METHOD(Say);
}

namespace {

using engine::LogLevel;
using engine::Machine;
using engine::SceneObject;
using fsmtest::Counter;

class StockActionTest : public fsmtest::FsmTest {
 protected:
  Machine& Load(SceneObject& o, const std::string& text) {
    auto& m = o.AddComponent<Machine>();
    // ASSERT_TRUE cannot be used here, because it returns without a value and this function
    // returns a reference.
    EXPECT_TRUE(m.LoadFromJson(text));
    return m;
  }
};

TEST_F(StockActionTest, WaitFinishesAfterItsTimeAndSendsItsEvent) {
  SceneObject& o = SceneObject::Create("Waiter");
  Machine& m = Load(o, R"({"states": [
      {"name": "W", "actions": [{"type": "Wait", "fields": {"time": 0.09, "finishEvent": "DONE"}}],
       "transitions": [{"event": "DONE", "to": "After"}]},
      {"name": "After"}]})");
  // 0.02 s frames: 0.08 s after four OnFrames, 0.10 s (past 0.09) after the fifth.
  Frames(4);
  // After four frames 0.08 s have passed, which is less than 0.09 s, so the state must not have
  // changed yet.
  EXPECT_EQ(m.ActiveStateName(), "W");
  Frames(1);
  EXPECT_EQ(m.ActiveStateName(), "After");
}

TEST_F(StockActionTest, SendEventActionSendsNowOrAfterItsDelay) {
  struct Case {
    const char* name;
    const char* delay;
    int framesBefore;  // frames after which the event has not yet arrived
  };
  // With frames of 0.02 s, a delay of 0.06 s is reached in the third frame. Two frames must leave
  // the machine in S and the next one moves it to T.
  const Case cases[] = {{"now", "0", 0}, {"after 0.06 s", "0.06", 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Engine::Init(Config());
    SceneObject& o = SceneObject::Create("Sender");
    // The delay is pasted into the JSON as a bare number, so the text in the table must be a valid
    // JSON number.
    Machine& m = Load(o, std::string(R"({"states": [
        {"name": "S", "actions": [{"type": "SendEventAction", "fields": {"sendEvent": "GO", "delay": )") + c.delay +
                            R"(}}], "transitions": [{"event": "GO", "to": "T"}]}, {"name": "T"}]})");
    // Skipped for the immediate case: before the first frame the machine has no active state, so S
    // could not be expected.
    if (c.framesBefore > 0) {
      Frames(c.framesBefore);
      EXPECT_EQ(m.ActiveStateName(), "S");
    }
    Frames(1);
    EXPECT_EQ(m.ActiveStateName(), "T");
  }
}

TEST_F(StockActionTest, CompareActionsSendTheMatchingEvent) {
  struct Case {
    const char* name;
    const char* action;
    const char* expected;
  };
  // The variables are F = 1, I = 3 and B = true. 1 and 1.05 differ by 0.05, within the tolerance
  // of 0.1, so EQ is sent. 1 is less than 2 and gives LT, and 3 is greater than 2 and gives GT.
  // BoolTest has two outcomes and reuses EQ and LT for them.
  const Case cases[] = {
      {"float equal within tolerance", R"({"type": "FloatCompare", "fields": {"float1": {"var": "F"}, "float2": 1.05,
          "tolerance": 0.1, "equal": "EQ", "lessThan": "LT", "greaterThan": "GT"}})", "Eq"},
      {"float less", R"({"type": "FloatCompare", "fields": {"float1": {"var": "F"}, "float2": 2,
          "equal": "EQ", "lessThan": "LT", "greaterThan": "GT"}})", "Lt"},
      {"int greater", R"({"type": "IntCompare", "fields": {"integer1": {"var": "I"}, "integer2": 2,
          "equal": "EQ", "lessThan": "LT", "greaterThan": "GT"}})", "Gt"},
      {"bool true", R"({"type": "BoolTest", "fields": {"boolVariable": {"var": "B"}, "isTrue": "EQ", "isFalse": "LT"}})", "Eq"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Engine::Init(Config());
    SceneObject& o = SceneObject::Create("Judge");
    Machine& m = Load(o, std::string(R"({"variables": [{"type": "float", "name": "F", "value": 1},
        {"type": "int", "name": "I", "value": 3}, {"type": "bool", "name": "B", "value": true}],
      "states": [{"name": "S", "actions": [)") + c.action + R"(],
        "transitions": [{"event": "EQ", "to": "Eq"}, {"event": "LT", "to": "Lt"}, {"event": "GT", "to": "Gt"}]},
        {"name": "Eq"}, {"name": "Lt"}, {"name": "Gt"}]})");
    // The comparison runs on entry, so its event has already moved the machine by the end of the
    // first frame.
    Frames(1);
    EXPECT_EQ(m.ActiveStateName(), c.expected);
  }
}

TEST_F(StockActionTest, SetAndGetVariables) {
  SceneObject& o = SceneObject::Create("Holder");
  SceneObject& other = SceneObject::Create("Other");
  auto& source = other.AddComponent<Machine>();
  source.SetName("Stats");
  source.Variables().Add("Hits", engine::VarType::Int);
  // The value is set before the other machine runs, because that machine reads it while entering
  // its first state.
  ASSERT_TRUE(source.Variables().SetInt("Hits", 4));
  Machine& m = Load(o, R"({"variables": [{"type": "float", "name": "F"}, {"type": "int", "name": "Copied"},
        {"type": "string", "name": "Name"}, {"type": "vector2", "name": "Dir"}],
      "states": [{"name": "S", "actions": [
        {"type": "SetFloatValue", "fields": {"floatVariable": {"var": "F"}, "floatValue": 2.5}},
        {"type": "SetStringValue", "fields": {"stringVariable": {"var": "Name"}, "stringValue": "Entry Door"}},
        {"type": "SetVariable", "fields": {"variable": {"var": "Dir"}, "value": {"type": "vector2", "value": [0, -1]}}},
        {"type": "SetVariable", "fields": {"variable": {"var": "F"}, "value": {"type": "int", "value": 1}}},
        {"type": "GetMachineVariable", "fields": {"gameObject": {"option": 1, "gameObject": {"ref": "Other"}},
            "machineName": "Stats", "variableName": "Hits", "storeValue": {"var": "Copied"}}}
      ]}]})");
  Frames(1);
  // F is set to 2.5 first, and the later attempt to put an Int into it is refused. The value stays
  // 2.5 and does not become 1.
  EXPECT_FLOAT_EQ(m.Variables().GetFloat("F"), 2.5f);
  EXPECT_EQ(m.Variables().GetString("Name"), "Entry Door");
  EXPECT_EQ(m.Variables().GetVec2("Dir"), engine::Vec2(0, -1));
  EXPECT_EQ(m.Variables().GetInt("Copied"), 4);
  // The one refused assignment gives the only warning, and the actions after it still run: Copied
  // was filled by the last one.
  EXPECT_EQ(log.Texts(LogLevel::Warning),
            std::vector<std::string>{"SetVariable: Int value does not fit Float variable \"F\""});
}

TEST_F(StockActionTest, CallMethodAndSendMessageReachRegisteredMethods) {
  SceneObject& o = SceneObject::Create("Caller");
  SceneObject& target = SceneObject::Create("Target");
  auto& counter = target.AddComponent<Counter>();
  Machine& m = Load(o, R"({"variables": [{"type": "int", "name": "Result"}],
      "states": [{"name": "S", "actions": [
        {"type": "CallMethodByName", "fields": {"gameObject": {"option": 1, "gameObject": {"ref": "Target"}},
            "behaviour": "FsmCounter", "call": {"method": "Add", "parameterType": "int", "intValue": 5},
            "storeResult": {"var": "Result"}}},
        {"type": "CallMethodByName", "fields": {"gameObject": {"option": 1, "gameObject": {"ref": "Target"}},
            "behaviour": "FsmCounter", "call": {"method": "Add", "parameterType": "float", "floatValue": 1}}},
        {"type": "SendMessageAction", "fields": {"gameObject": {"option": 1, "gameObject": {"ref": "Target"}},
            "call": {"method": "Say", "parameterType": "string", "stringValue": "hello"}}},
        {"type": "SendMessageAction", "fields": {"gameObject": {"option": 1, "gameObject": {"ref": "Target"}},
            "call": {"method": "Ping"}}}
      ]}]})");
  Frames(1);
  // Add(5) takes the total from 0 to 5. The second call passes a float to a method that takes an
  // int and is refused without converting, so the total does not become 6.
  EXPECT_EQ(counter.total, 5);
  EXPECT_EQ(m.Variables().GetInt("Result"), 5);
  // The messages arrive in the order of the actions. Ping is sent without a parameter type and
  // reaches the method that takes none.
  EXPECT_EQ(counter.heard, (std::vector<std::string>{"hello", "Ping"}));
  EXPECT_EQ(log.Texts(LogLevel::Warning),
            std::vector<std::string>{"CallMethodByName: FsmCounter.Add cannot be called with Single"});
}

TEST_F(StockActionTest, ActivateAndCreateObjects) {
  SceneObject& o = SceneObject::Create("Maker");
  SceneObject& lamp = SceneObject::Create("Lamp");
  SceneObject& spark = SceneObject::Create("Spark");
  Machine& m = Load(o, R"({"variables": [{"type": "gameObject", "name": "Made"}],
      "states": [{"name": "S", "actions": [
        {"type": "ActivateObject", "fields": {"gameObject": {"option": 1, "gameObject": {"ref": "Lamp"}},
            "activate": false, "resetOnExit": true}},
        {"type": "CreateObject", "fields": {"gameObject": {"ref": "Spark"}, "position": [1, 2, 0],
            "storeObject": {"var": "Made"}}}
      ], "transitions": [{"event": "GO", "to": "T"}]}, {"name": "T"}]})");
  Frames(1);
  // The lamp was created active, so this is the work of the action and not its starting state.
  EXPECT_FALSE(lamp.OwnActive());
  SceneObject* made = m.Variables().GetGameObject("Made");
  ASSERT_NE(made, nullptr);
  // The stored object must be a new copy and not the object it was copied from.
  EXPECT_NE(made, &spark);
  EXPECT_EQ(made->name, "Spark(Clone)");
  EXPECT_EQ(made->Transform().Position(), engine::Vec3(1, 2, 0));
  // Leaving S triggers resetOnExit, which gives the lamp back the active state it had before the
  // action.
  m.SendEvent("GO");
  EXPECT_TRUE(lamp.OwnActive());
}

}  // namespace
