/*
 * Drives the machine actions that send an event through EventRegister, or add and remove
 * registers, and checks who hears the event and at which moment. Sender wraps an action list in a
 * small machine, and the tests move that machine with SendEvent and let time pass with Frames.
 * Listen gives an object a register that writes its label to the shared journal, and Take returns
 * the labels noted since the last call. Each machine gets one frame before its first event.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Destroy.h"
#include "foundation/EventRegister.h"
#include "tests/foundation/FsmBridgeKit.h"

namespace bridgetest {
namespace {

using Strings = std::vector<std::string>;

// A sender machine: "GO" enters the state running `actions`, "LEAVE" leaves it for Idle.
std::string Sender(const std::string& actions) {
  // The action text goes into the JSON unquoted, so callers must pass a complete array, brackets
  // included.
  return R"({"name": "Sender", "startState": "Idle", "states": [
      {"name": "Idle", "transitions": [{"event": "GO", "to": "Send"}]},
      {"name": "Send", "actions": )" + actions + R"(, "transitions": [{"event": "LEAVE", "to": "Idle"}]}]})";
}

class EventRegisterActionsTest : public BridgeTest {
 protected:
  // SwitchEvent subscribes the register, and each delivery then appends the label, so journal
  // order is delivery order. The callback outlives this call and therefore holds its own copy of
  // the label.
  static void Listen(engine::SceneObject& object, const std::string& eventName, const std::string& label) {
    EventRegister& r = object.AddComponent<EventRegister>();
    r.SwitchEvent(eventName);
    r.OnReceivedEvent.Add([label] { Journal().push_back(label); });
  }
};

TEST_F(EventRegisterActionsTest, SendActionsDeliverOnEntry) {
  struct Row {
    const char* name;
    std::string action;
    Strings expected;
  };
  // The plain action spells its field eventName, the V2 action EventName. For V2, leaving
  // ExcludeTarget out and setting it to a null object differ: the first skips the sender's object,
  // the second skips nobody.
  const std::vector<Row> rows = {
      {"plain", R"({"type": "SendEventToRegister", "fields": {"eventName": "HUD IN"}})", {"self", "other"}},
      // The exclusion defaults to the sender's own object.
      {"v2, default exclusion", R"({"type": "SendEventToRegisterV2", "fields": {"EventName": "HUD IN"}})", {"other"}},
      {"v2, other excluded",
       R"({"type": "SendEventToRegisterV2", "fields": {"EventName": "HUD IN",
           "ExcludeTarget": {"option": 1, "gameObject": {"ref": "Other"}}}})",
       {"self"}},
      {"v2, empty exclusion",
       R"({"type": "SendEventToRegisterV2", "fields": {"EventName": "HUD IN",
           "ExcludeTarget": {"option": 1, "gameObject": null}}})",
       {"self", "other"}},
      {"v2, name from a variable",
       R"({"type": "SendEventToRegisterV2", "fields": {"EventName": {"var": "Name"},
           "ExcludeTarget": {"option": 1, "gameObject": null}}})",
       {"self", "other"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    engine::SceneObject& self = Make("Self");
    engine::SceneObject& other = Make("Other");
    // Self subscribes first, which is why "self" comes first in the expected lists.
    Listen(self, "HUD IN", "self");
    Listen(other, "HUD IN", "other");
    std::string json = Sender("[" + row.action + "]");
    // Each row gets the variable, though only the last one reads it. The inserted text ends in a
    // comma because "startState" follows it.
    json.insert(json.find("\"startState\""), R"("variables": [{"type": "string", "name": "Name", "value": "HUD IN"}], )");
    engine::Machine& m = AddMachine(self, json);
    Frames(1);
    m.SendEvent("GO");
    // No frame runs between GO and this check: the state's actions must have sent the event before
    // SendEvent returned.
    EXPECT_EQ(Take(), row.expected);
    // Both objects go at once, so the next row starts without old subscriptions and with a single
    // object called "Other" for the reference to find.
    engine::DestroyNow(self);
    engine::DestroyNow(other);
  }
}

TEST_F(EventRegisterActionsTest, OnExitSendsWhenTheStateIsLeft) {
  engine::SceneObject& self = Make("Self");
  Listen(Make("Other"), "HUD OUT", "other");
  engine::Machine& m = AddMachine(self, Sender(R"([{"type": "SendEventToRegisterOnExit", "fields": {"EventName": "HUD OUT"}}])"));
  Frames(1);
  m.SendEvent("GO");
  Frames(2);
  // Entering the state and staying in it for two frames must send nothing; only LEAVE does.
  EXPECT_TRUE(Take().empty());
  m.SendEvent("LEAVE");
  EXPECT_EQ(Take(), Strings{"other"});
}

TEST_F(EventRegisterActionsTest, DelaySendsOnTheFirstFrameStepWithTheTimeUsedUp) {
  struct Row {
    const char* name;
    const char* delay;
    int framesBefore;  // per-frame steps that only count down
  };
  // 0.02 s frames: 0.05 s runs down 0.05, 0.03, 0.01, then is below 0 at the fourth step.
  const std::vector<Row> rows = {{"zero", "0", 0}, {"negative", "-1", 0}, {"0.05 s", "0.05", 3}, {"0.04 s", "0.04", 2}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    engine::SceneObject& self = Make("Self");
    engine::SceneObject& other = Make("Other");
    Listen(other, "SHOW BOUND NAIL", "other");
    engine::Machine& m = AddMachine(self, Sender(std::string(R"([{"type": "SendEventToRegisterDelay",
        "fields": {"EventName": "SHOW BOUND NAIL", "delay": )") + row.delay + "}}]"));
    Frames(1);
    m.SendEvent("GO");
    EXPECT_TRUE(Take().empty()) << "never on entry";
    for (int i = 0; i < row.framesBefore; ++i) {
      Frames(1, 0.02);
      EXPECT_TRUE(Take().empty()) << "step " << i + 1;
    }
    Frames(1, 0.02);
    EXPECT_EQ(Take(), Strings{"other"});
    // The machine stays in the Send state here, so this shows that the action does not fire again
    // while its state goes on.
    Frames(3, 0.02);
    EXPECT_TRUE(Take().empty()) << "once";
    engine::DestroyNow(self);
    engine::DestroyNow(other);
  }
}

TEST_F(EventRegisterActionsTest, AddAndRemoveRegisterActions) {
  engine::SceneObject& self = Make("Self");
  engine::SceneObject& other = Make("Other");
  AddMachine(other, NotingMachine("M", "other got it", "DREAM ORB COLLECT"));
  // The Add state asks twice for the same register on Other, which must end as one, and once for a
  // register with an empty name on Self, which must end as none. FINISHED leads back to Idle, the
  // only state that handles REMOVE; without it the second half of the test would not start.
  engine::Machine& m = AddMachine(self, R"({"name": "Regs", "startState": "Idle", "states": [
      {"name": "Idle", "transitions": [{"event": "ADD", "to": "Add"}, {"event": "REMOVE", "to": "Remove"}]},
      {"name": "Add", "actions": [
        {"type": "AddEventRegister", "fields": {"target": {"option": 1, "gameObject": {"ref": "Other"}},
                                                "eventName": "DREAM ORB COLLECT"}},
        {"type": "AddEventRegister", "fields": {"target": {"option": 1, "gameObject": {"ref": "Other"}},
                                                "eventName": "DREAM ORB COLLECT"}},
        {"type": "AddEventRegister", "fields": {"target": {"option": 0}, "eventName": ""}}],
       "transitions": [{"event": "FINISHED", "to": "Idle"}]},
      {"name": "Remove", "actions": [
        {"type": "RemoveEventRegister", "fields": {"Target": {"option": 1, "gameObject": {"ref": "Other"}},
                                                   "EventName": "DREAM ORB COLLECT"}}],
       "transitions": [{"event": "FINISHED", "to": "Idle"}]}]})");
  Frames(1);
  m.SendEvent("ADD");
  EXPECT_EQ(other.GetAll<EventRegister>().size(), 1u);
  EXPECT_TRUE(self.GetAll<EventRegister>().empty());
  EventRegister::SendEvent("DREAM ORB COLLECT");
  // The added register has no target, so it hands the event to the machine on its own object, and
  // that machine writes the note.
  EXPECT_EQ(Take(), Strings{"other got it"});
  m.SendEvent("REMOVE");
  // Removal takes effect when the frame runs, so the count is read only after it.
  Frames(1);
  EXPECT_TRUE(other.GetAll<EventRegister>().empty());
  EventRegister::SendEvent("DREAM ORB COLLECT");
  EXPECT_TRUE(Take().empty());
}

}  // namespace
}  // namespace bridgetest
