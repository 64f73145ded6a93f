/*
 * Checks the helpers that connect game code to machines: a pool of reusable machine lists, sending
 * events to an object or its subtree, finding machines, resolving an action's target, and reading
 * or writing variables by name. Machines are built from JSON, and their actions write to a shared
 * journal that Take returns and empties. Tests that expect reactions run one frame first, because
 * the machines have to start before they respond. The last test guards the registered names that
 * scene data depends on.
 */
#include "foundation/FSMUtility.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/fsm/OwnerObject.h"
#include "engine/reflect/Reflect.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/reflect/TypeRegistry.h"
#include "tests/foundation/FsmBridgeKit.h"

namespace bridgetest {

// Notes the name of the object its owner setting resolves to ("none" for nothing), on entry.
class Resolve : public engine::Action {
 public:
  // Filled from the "target" entry under "fields" in the machine's JSON, through the registration
  // below.
  engine::OwnerObject target;
  void OnEnter() override {
    // Both forms of GetSafe are tried on the same setting, so one entry into this action adds two
    // journal lines: the object's name, then whether its transform was found.
    engine::SceneObject* o = FSMUtility::GetSafe(target, *this);
    Journal().push_back(o != nullptr ? o->name : "none");
    engine::Transform* t = FSMUtility::GetSafe<engine::Transform>(target, *this);
    Journal().push_back(t != nullptr ? "transform" : "no transform");
    Finish();
  }
};

}  // namespace bridgetest

// The quoted name is what the JSON gives as an action's "type", and the registered field name is
// the key under "fields". Changing either means changing the JSON that uses it.
REFLECT_ACTION_NAMED(bridgetest::Note, engine::Action, "BridgeNote") {
  REFLECT_FIELD(text);
}
REFLECT_ACTION_NAMED(bridgetest::Resolve, engine::Action, "BridgeResolve") {
  REFLECT_FIELD(target);
}

namespace bridgetest {
namespace {

using Strings = std::vector<std::string>;

// Takes every spare list out of the pool, so a test sees the pool from empty.
std::vector<FSMUtility::FsmList> DrainPool() {
  // Obtaining from an empty pool still returns a list, so the loop has to watch the count. The
  // lists are held until the caller drops the result, which frees them without putting them back.
  std::vector<FSMUtility::FsmList> held;
  while (FSMUtility::FsmListPoolCount() > 0) held.push_back(FSMUtility::ObtainFsmList());
  return held;
}

class FSMUtilityTest : public BridgeTest {};

// The count climbs from 1 to 20 over the first twenty releases and stays there for the last five,
// whose lists are dropped.
TEST_F(FSMUtilityTest, PoolKeepsAtMostTwentyLists) {
  DrainPool();
  for (int i = 0; i < 25; ++i) {
    FSMUtility::ReleaseFsmList(FSMUtility::FsmList());
    EXPECT_EQ(FSMUtility::FsmListPoolCount(), std::min(i + 1, 20));
  }
  EXPECT_EQ(FSMUtility::FsmListPoolSizeMax, 20);
}

// The two lists are told apart by capacity, 7 against 130, since the pool empties a list but keeps
// its storage. Swapping the two releases would swap which one comes back first.
TEST_F(FSMUtilityTest, PoolHandsOutTheLastListPutBackEmptied) {
  DrainPool();
  FSMUtility::FsmList a;
  a.reserve(7);
  FSMUtility::FsmList b;
  b.reserve(130);
  engine::SceneObject& o = Make("Holder");
  // Puts an entry into b, so the later check for an empty list proves that the pool cleared it.
  b.emplace_back(&AddMachine(o, NotingMachine("M", "m")));
  FSMUtility::ReleaseFsmList(std::move(a));
  FSMUtility::ReleaseFsmList(std::move(b));

  FSMUtility::FsmList first = FSMUtility::ObtainFsmList();
  EXPECT_TRUE(first.empty());
  EXPECT_GE(first.capacity(), 130u);  // b's storage: the last one put back
  FSMUtility::FsmList second = FSMUtility::ObtainFsmList();
  EXPECT_GE(second.capacity(), 7u);
  EXPECT_LT(second.capacity(), 130u);
  EXPECT_EQ(FSMUtility::FsmListPoolCount(), 0);
  // The pool has run out by now, so this list is newly made and has no storage yet.
  FSMUtility::FsmList fresh = FSMUtility::ObtainFsmList();
  EXPECT_EQ(fresh.capacity(), 0u);
}

// Parent with two machines; children A (with grandchild A1) and B, each with one machine.
struct Tree {
  // These pointers only refer to objects living in the active scene; the struct does not own them.
  engine::SceneObject* parent;
  engine::SceneObject* a;
  engine::SceneObject* a1;
  engine::SceneObject* b;
};

// A is attached to the parent before B, and that sibling order is what the expected "a", "a1", "b"
// sequence rests on.
Tree MakeTree() {
  Tree t{};
  t.parent = &engine::SceneObject::CreateIn(engine::World::ActiveScene(), "Parent", true);
  t.a = &engine::SceneObject::CreateIn(engine::World::ActiveScene(), "A", true);
  t.a1 = &engine::SceneObject::CreateIn(engine::World::ActiveScene(), "A1", true);
  t.b = &engine::SceneObject::CreateIn(engine::World::ActiveScene(), "B", true);
  t.a->Transform().SetParent(&t.parent->Transform());
  t.a1->Transform().SetParent(&t.a->Transform());
  t.b->Transform().SetParent(&t.parent->Transform());
  return t;
}

TEST_F(FSMUtilityTest, SendReachesEveryMachineParentBeforeChildrenDepthFirst) {
  Tree t = MakeTree();
  AddMachine(*t.parent, NotingMachine("First", "parent.first"));
  AddMachine(*t.parent, NotingMachine("Second", "parent.second"));
  AddMachine(*t.a, NotingMachine("M", "a"));
  AddMachine(*t.a1, NotingMachine("M", "a1"));
  AddMachine(*t.b, NotingMachine("M", "b"));
  // Starts the machines. It has to come after the whole tree is populated and before the first
  // send.
  Frames(1);

  struct Row {
    const char* name;
    bool recursive;
    Strings expected;
  };
  const std::vector<Row> rows = {
      {"own machines only", false, {"parent.first", "parent.second"}},
      {"whole subtree", true, {"parent.first", "parent.second", "a", "a1", "b"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Both rows use the same tree, so each machine on the parent must react to PING a second time
    // when the recursive row runs.
    FSMUtility::SendEventToGameObject(t.parent, "PING", row.recursive);
    EXPECT_EQ(Take(), row.expected);
  }
  // The event form, sent to a child: its own subtree only.
  FSMUtility::SendEventToGameObject(t.a, engine::EventId::Find("PING"), true);
  EXPECT_EQ(Take(), (Strings{"a", "a1"}));
}

// Builds a chain of seven objects, L0 to L6. Each pass adds a machine to the current object before
// stepping down, so L6 stays without one and the send also has to cope with a level that has no
// machines.
TEST_F(FSMUtilityTest, RecursiveSendUsesOneListAtATime) {
  engine::SceneObject* top = &Make("L0");
  engine::SceneObject* at = top;
  for (int depth = 1; depth <= 6; ++depth) {
    AddMachine(*at, NotingMachine("M", "L" + std::to_string(depth - 1)));
    at = &Make("L" + std::to_string(depth), at);
  }
  Frames(1);
  // Emptied just before the send, so the count checked afterwards comes from this send alone.
  // Lists kept during the descent would leave one for each level instead of one in total.
  DrainPool();
  FSMUtility::SendEventToGameObject(top, "PING", true);
  EXPECT_EQ(Take(), (Strings{"L0", "L1", "L2", "L3", "L4", "L5"}));
  // Each level put its list back before descending, so the one list made went round.
  EXPECT_EQ(FSMUtility::FsmListPoolCount(), 1);
}

TEST_F(FSMUtilityTest, SendToMissingObjectOrUnknownEventDoesNothing) {
  engine::SceneObject& o = Make("O");
  AddMachine(o, NotingMachine("M", "o"));
  // The machine is running and would note a PING, so an empty journal means that none of the three
  // sends reached it.
  Frames(1);
  FSMUtility::SendEventToGameObject(nullptr, "PING", true);
  FSMUtility::SendEventToGameObject(&o, "NO SUCH EVENT EVER", true);
  FSMUtility::SendEventToGameObject(&o, "", true);
  EXPECT_TRUE(Take().empty());
}

TEST_F(FSMUtilityTest, LocateGivesTheFirstMachineOfADuplicatedName) {
  engine::SceneObject& o = Make("O");
  // Added ahead of the two namesakes, this machine is what GetFSM returns, and it shows that a
  // search by name does not simply take the first machine on the object.
  engine::Machine& other = AddMachine(o, NotingMachine("Other", "x"));
  engine::Machine& first = AddMachine(o, NotingMachine("Same", "y"));
  engine::Machine& second = AddMachine(o, NotingMachine("Same", "z"));
  // Guards the checks below: if both additions gave the same machine, they could not tell the
  // first from the second.
  ASSERT_NE(&first, &second);
  EXPECT_EQ(FSMUtility::LocateFSM(&o, "Same"), &first);
  EXPECT_EQ(FSMUtility::LocateMyFSM(&o, "Same"), &first);
  EXPECT_EQ(FSMUtility::LocateFSM(&o, "Other"), &other);
  EXPECT_EQ(FSMUtility::LocateFSM(&o, "same"), nullptr);  // names are case-sensitive
  EXPECT_EQ(FSMUtility::LocateFSM(nullptr, "Same"), nullptr);
  EXPECT_TRUE(FSMUtility::ContainsFSM(&o, "Same"));
  EXPECT_FALSE(FSMUtility::ContainsFSM(&o, "Missing"));
  EXPECT_FALSE(FSMUtility::ContainsFSM(nullptr, "Same"));
  EXPECT_EQ(FSMUtility::GetFSM(&o), &other);
  EXPECT_EQ(FSMUtility::GetFSM(&Make("Bare")), nullptr);
}

TEST_F(FSMUtilityTest, GetSafeResolvesTheOwnerSetting) {
  engine::SceneObject& owner = Make("Owner");
  // Created before the machine whose JSON refers to it by name.
  Make("Given");
  // Option 0 means the object that carries the machine, and option 1 the object named in the
  // setting, given either through a variable or directly. The variable holding null resolves to
  // nothing, and so to no transform.
  AddMachine(owner, R"({"name": "R", "variables": [
      {"type": "gameObject", "name": "Empty", "value": null},
      {"type": "gameObject", "name": "Held", "value": {"ref": "Given"}}],
    "states": [{"name": "S", "actions": [
      {"type": "BridgeResolve", "fields": {"target": {"option": 0}}},
      {"type": "BridgeResolve", "fields": {"target": {"option": 1, "gameObject": {"var": "Empty"}}}},
      {"type": "BridgeResolve", "fields": {"target": {"option": 1, "gameObject": {"var": "Held"}}}},
      {"type": "BridgeResolve", "fields": {"target": {"option": 1, "gameObject": {"ref": "Given"}}}}]}]})");
  Frames(1);
  // Four actions with two entries each, in the order the state lists them.
  EXPECT_EQ(Take(), (Strings{"Owner", "transform", "none", "no transform", "Given", "transform", "Given", "transform"}));
}

TEST_F(FSMUtilityTest, FindsTheMachineThatCarriesThePersistentValue) {
  engine::SceneObject& o = Make("O");
  engine::Machine& none = AddMachine(o, R"({"name": "Plain"})");
  // Has both variable names but with the types swapped, so a search that matched on name alone
  // would stop here.
  engine::Machine& wrongKind = AddMachine(o, R"({"name": "WrongKind", "variables": [
      {"type": "int", "name": "Activated"}, {"type": "bool", "name": "Value"}]})");
  engine::Machine& flag = AddMachine(o, R"({"name": "Flag", "variables": [{"type": "bool", "name": "Activated"}]})");
  engine::Machine& counter = AddMachine(o, R"({"name": "Counter", "variables": [{"type": "int", "name": "Value"}]})");

  // The null entry has to be skipped without ending the search, since both matches come after it.
  std::vector<engine::Machine*> machines = {&none, nullptr, &wrongKind, &flag, &counter};
  EXPECT_EQ(FSMUtility::FindFSMWithPersistentBool(machines), &flag);
  EXPECT_EQ(FSMUtility::FindFSMWithPersistentInt(machines), &counter);
  std::vector<engine::Machine*> onlySecond = {&none, &flag};
  EXPECT_EQ(FSMUtility::FindFSMWithPersistentBool(onlySecond), &flag);
  // Neither machine has an int named Value, so the result is null.
  EXPECT_EQ(FSMUtility::FindFSMWithPersistentInt(onlySecond), nullptr);
}

TEST_F(FSMUtilityTest, VariablesByName) {
  engine::SceneObject& o = Make("O");
  engine::Machine& m = AddMachine(o, R"({"name": "Vars", "variables": [
      {"type": "bool", "name": "B", "value": true}, {"type": "int", "name": "I", "value": 4},
      {"type": "float", "name": "F", "value": 1.5}, {"type": "string", "name": "S", "value": "hi"},
      {"type": "vector3", "name": "V", "value": {"x": 1, "y": 2, "z": 3}}]})");
  EXPECT_TRUE(FSMUtility::GetBool(&m, "B"));
  EXPECT_EQ(FSMUtility::GetInt(&m, "I"), 4);
  EXPECT_FLOAT_EQ(FSMUtility::GetFloat(&m, "F"), 1.5f);
  EXPECT_EQ(FSMUtility::GetString(&m, "S"), "hi");
  const engine::Vec3 v = FSMUtility::GetVector3(&m, "V");
  EXPECT_EQ(v.x, 1.0f);
  EXPECT_EQ(v.y, 2.0f);
  EXPECT_EQ(v.z, 3.0f);

  // Written through the helpers but read back from the machine's own variables, so a setter and
  // getter that were wrong in the same way could not hide each other.
  FSMUtility::SetBool(&m, "B", false);
  FSMUtility::SetInt(&m, "I", -3);
  FSMUtility::SetFloat(&m, "F", 0.25f);
  FSMUtility::SetString(&m, "S", "bye");
  EXPECT_FALSE(m.Variables().GetBool("B"));
  EXPECT_EQ(m.Variables().GetInt("I"), -3);
  EXPECT_FLOAT_EQ(m.Variables().GetFloat("F"), 0.25f);
  EXPECT_EQ(m.Variables().GetString("S"), "bye");
  // Using declared variables with their right types must not warn.
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
}

TEST_F(FSMUtilityTest, UndeclaredVariableGivesNeutralValueAndWarnsOncePerMachineAndName) {
  engine::SceneObject& o = Make("O");
  engine::Machine& m = AddMachine(o, R"({"name": "Vars", "variables": [{"type": "int", "name": "I", "value": 4}]})");
  engine::Machine& other = AddMachine(o, R"({"name": "Other"})");

  EXPECT_FALSE(FSMUtility::GetBool(&m, "Missing"));
  // Repeats the read above and adds no warning.
  EXPECT_FALSE(FSMUtility::GetBool(&m, "Missing"));
  EXPECT_EQ(FSMUtility::GetFloat(&m, "I"), 0.0f);  // declared, but as an int
  EXPECT_EQ(FSMUtility::GetString(&m, "Gone"), "");
  const engine::Vec3 v = FSMUtility::GetVector3(&m, "Gone3");
  EXPECT_EQ(v.x + v.y + v.z, 0.0f);
  // A write to an undeclared name does not create the variable. It adds no warning either, even
  // though this asks for an int and the earlier reads for a bool: the type is not part of what
  // makes a warning new.
  FSMUtility::SetInt(&m, "Missing", 9);
  EXPECT_FALSE(m.Variables().Exists("Missing"));
  EXPECT_EQ(FSMUtility::GetInt(&other, "Missing"), 0);
  // Without a machine the read gives 0, and the write below is ignored. The two share one warning
  // because the name is the same.
  EXPECT_EQ(FSMUtility::GetInt(nullptr, "Missing"), 0);
  FSMUtility::SetFloat(nullptr, "Missing", 1.0f);

  // Missing (m), I, Gone, Gone3, Missing (other), Missing (no machine).
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 6) << testing::PrintToString(log.Texts());
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Machine \"Vars\" on \"O\" has no Bool variable \"Missing\""));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Machine \"Vars\" on \"O\" has no Float variable \"I\""));
  EXPECT_EQ(m.Variables().GetInt("I"), 4);
}

}  // namespace
}  // namespace bridgetest

namespace bridgetest {
namespace {

// Scene data names these types and fields; they are a stored interface.
TEST(FsmBridgeRegistryTest, ActionTypesAndFieldsAreRegisteredByTheirNames) {
  // Needs no world or machine, only the registry. Renaming a type or field in code without keeping
  // its registered name fails here.
  struct Row {
    const char* type;
    std::vector<const char*> fields;
  };
  const std::vector<Row> rows = {
      {"FSMUtility.CheckFsmStateAction", {"trueEvent", "falseEvent"}},
      {"FSMUtility.GetIntFsmStateAction", {"storeValue"}},
      {"FSMUtility.SetBoolFsmStateAction", {"setValue"}},
      {"SetStaticVariable", {"variableName", "setValue"}},
      {"GetStaticVariable", {"variableName", "storeValue"}},
      {"CheckStaticBool", {"variableName", "trueEvent", "falseEvent"}},
      {"CheckIsChineseBuild", {"trueEvent", "falseEvent"}},
      {"SendEventToRegister", {"eventName"}},
      {"SendEventToRegisterV2", {"EventName", "ExcludeTarget"}},
      {"SendEventToRegisterOnExit", {"EventName", "ExcludeTarget"}},
      {"SendEventToRegisterDelay", {"EventName", "delay", "ExcludeTarget"}},
      {"AddEventRegister", {"target", "eventName"}},
      {"RemoveEventRegister", {"Target", "EventName"}},
      {"EventRegister", {"subscribedEvent", "targetFsm"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.type);
    const engine::TypeInfo* type = engine::TypeRegistry::Instance().Find(row.type);
    // Ends the whole test at the first missing type, because the next line uses the pointer.
    // Missing fields are only recorded, so one run reports all of them for a type.
    ASSERT_NE(type, nullptr);
    for (const char* field : row.fields) EXPECT_NE(type->FindField(field), nullptr) << field;
  }
  // Checks the registered base type as well, which the field table alone would not reveal.
  EXPECT_TRUE(engine::TypeRegistry::Instance().IsA("CheckIsChineseBuild", "FSMUtility.CheckFsmStateAction"));
}

}  // namespace
}  // namespace bridgetest
