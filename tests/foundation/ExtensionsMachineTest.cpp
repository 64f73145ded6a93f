/*
 * Checks how an event name is looked up in a machine and the machines nested in it, and how an
 * event is sent down that nesting. The tests put machines on one object and nest them by hand
 * through SubMachines, where the flag beside each reference marks the entry active or not.
 * Reactions land in a journal that Take returns and empties, so a Take after the starting frame
 * clears the ground for the sends that follow.
 */
#include "foundation/Extensions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/fsm/Machine.h"
#include "tests/foundation/FsmBridgeKit.h"

namespace bridgetest {
namespace {

using Strings = std::vector<std::string>;

class ExtensionsMachineTest : public BridgeTest {};

TEST_F(ExtensionsMachineTest, IsEventValidOnEmptyNamesAndMissingComponents) {
  engine::SceneObject& o = Make("O");
  engine::Machine& m = AddMachine(o, R"({"name": "M", "events": ["OPEN"]})");
  const engine::Ref<engine::Machine> none;
  // The last argument decides what an empty name yields: false when it is true, no value when it
  // is false. A missing machine yields no value even with true.
  EXPECT_EQ(Extensions::IsEventValid(engine::Ref<engine::Machine>(&m), "", true), std::optional<bool>(false));
  EXPECT_EQ(Extensions::IsEventValid(engine::Ref<engine::Machine>(&m), "", false), std::nullopt);
  EXPECT_FALSE(Extensions::IsEventValid(engine::Ref<engine::Machine>(&m), ""));
  EXPECT_EQ(Extensions::IsEventValid(none, "OPEN", true), std::nullopt);
  EXPECT_FALSE(Extensions::IsEventValid(none, "OPEN"));
  EXPECT_TRUE(Extensions::IsEventValid(engine::Ref<engine::Machine>(&m), "OPEN"));
  EXPECT_FALSE(Extensions::IsEventValid(engine::Ref<engine::Machine>(&m), "open"));
}

TEST_F(ExtensionsMachineTest, EventOfANestedMachineIsFound) {
  engine::SceneObject& o = Make("O");
  engine::Machine& parent = AddMachine(o, R"({"name": "Parent", "events": ["OPEN"]})");
  engine::Machine& empty = AddMachine(o, R"({"name": "Empty"})");
  engine::Machine& nested = AddMachine(o, NotingMachine("Nested", "nested", "DEEP"));
  parent.SubMachines().push_back({engine::Ref<engine::Machine>(&empty), true});
  // DEEP lies two levels down, below a machine without events and behind an inactive entry, so the
  // search has to pass through both.
  empty.SubMachines().push_back({engine::Ref<engine::Machine>(&nested), false});
  EXPECT_TRUE(Extensions::IsEventInFsmRecursive(parent, "OPEN"));
  EXPECT_TRUE(Extensions::IsEventInFsmRecursive(parent, "DEEP"));  // declarations count, active or not
  EXPECT_FALSE(Extensions::IsEventInFsmRecursive(parent, "NOWHERE"));
  EXPECT_TRUE(Extensions::IsEventValid(engine::Ref<engine::Machine>(&parent), "DEEP"));
}

TEST_F(ExtensionsMachineTest, SendEventRecursiveGoesToTheFirstReactingNestedMachine) {
  engine::SceneObject& o = Make("O");
  engine::Machine& parent = AddMachine(o, NotingMachine("Parent", "parent", "PING"));
  engine::Machine& deaf = AddMachine(o, NotingMachine("Deaf", "deaf", "OTHER"));
  engine::Machine& inactive = AddMachine(o, NotingMachine("Inactive", "inactive", "PING"));
  engine::Machine& first = AddMachine(o, NotingMachine("First", "first", "PING"));
  engine::Machine& second = AddMachine(o, NotingMachine("Second", "second", "PING"));
  EXPECT_FALSE(Extensions::SendEventRecursive(parent, "PING")) << "not started";
  Frames(1);
  Take();
  parent.SubMachines().push_back({engine::Ref<engine::Machine>(&deaf), true});
  parent.SubMachines().push_back({engine::Ref<engine::Machine>(&inactive), false});
  parent.SubMachines().push_back({engine::Ref<engine::Machine>(&first), true});
  parent.SubMachines().push_back({engine::Ref<engine::Machine>(&second), true});

  // Deaf does not handle PING and Inactive is switched off, so First takes it. The send stops
  // there: neither Second nor Parent notes anything.
  EXPECT_TRUE(Extensions::SendEventRecursive(parent, "PING"));
  EXPECT_EQ(Take(), Strings{"first"});
  EXPECT_TRUE(Extensions::SendEventRecursive(engine::Ref<engine::Machine>(&parent), "PING"));
  EXPECT_EQ(Take(), Strings{"first"});  // same state entered again: its loop count changed
  EXPECT_FALSE(Extensions::SendEventRecursive(engine::Ref<engine::Machine>(), "PING"));

  // With no nested machine left to react, the event falls to the parent itself.
  parent.SubMachines().clear();
  EXPECT_TRUE(Extensions::SendEventRecursive(parent, "PING"));
  EXPECT_EQ(Take(), Strings{"parent"});
  EXPECT_FALSE(Extensions::SendEventRecursive(parent, "UNHANDLED")) << "nothing changed";
  EXPECT_TRUE(Take().empty());
}

}  // namespace
}  // namespace bridgetest
