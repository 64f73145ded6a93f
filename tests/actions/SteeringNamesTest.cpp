// The stored interface of the steering and facing actions: type names, field names in order,
// and the values a new action and a reset one start with.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "actions/movement/WalkLeftRight.h"
#include "engine/fsm/Action.h"
#include "engine/fsm/OwnerObject.h"
#include "engine/fsm/ParamBase.h"
#include "engine/fsm/ParamKinds.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/reflect/ValueType.h"
#include "tests/actions/ActionsTestKit.h"

namespace {

// Absent (no default), a literal float or bool parameter, an owner setting on the owner, or a
// plain field whose value is not checked here (bools and floats set in scene data).
struct Empty {};
struct Owner {};
// Used as well where a new and a reset action differ, since each row holds a single start for
// both.
struct Plain {};
using Start = std::variant<Empty, Owner, Plain, float, bool>;

// The alternative held by `start` picks the check, not just the value: 0.0f demands a float
// parameter and false a bool one. Literals in the table therefore have to carry the right type.
struct FieldRow {
  const char* name;
  Start start;
};

// `fields` is the full list in stored order, with inherited fields ahead of the type's own.
struct TypeRow {
  const char* type;
  std::vector<FieldRow> fields;
};

// The table is built on the first call and kept, so the reference stays valid for the whole run.
const std::vector<TypeRow>& Types() {
  // Short names that keep the rows readable; they are copied into the table.
  const Start e = Empty{};
  const Start o = Owner{};
  const Start p = Plain{};
  static const std::vector<TypeRow> rows = {
      {"ChaseObject",
       {{"gameObject", o}, {"target", e}, {"speedMax", 0.0f}, {"acceleration", 0.0f}, {"targetSpread", e},
        {"spreadResetTimeMin", e}, {"spreadResetTimeMax", e}}},
      {"ChaseObjectV2",
       {{"gameObject", o}, {"target", e}, {"speedMax", 0.0f}, {"accelerationForce", 0.0f}, {"offsetX", 0.0f},
        {"offsetY", 0.0f}}},
      {"ChaseObjectVertical", {{"gameObject", o}, {"target", e}, {"speedMax", 0.0f}, {"acceleration", 0.0f}}},
      {"ChaseObjectGround",
       {{"gameObject", o}, {"target", e}, {"speedMax", 0.0f}, {"acceleration", 0.0f}, {"animateTurnAndRun", p},
        {"runAnimation", e}, {"turnAnimation", e}, {"turnRange", e}}},
      {"RunAway",
       {{"gameObject", o}, {"target", e}, {"speedMax", 0.0f}, {"acceleration", 0.0f}, {"animateTurnAndRun", p},
        {"runAnimation", e}, {"turnAnimation", e}}},
      {"DistanceFly",
       {{"gameObject", o}, {"target", e}, {"distance", e}, {"speedMax", 0.0f}, {"acceleration", 0.0f},
        {"targetsHeight", p}, {"height", e}}},
      {"DistanceFlyV2",
       {{"gameObject", o}, {"target", e}, {"distance", e}, {"speedMax", 0.0f}, {"acceleration", 0.0f},
        {"targetsHeight", p}, {"height", e}, {"stayLeft", e}, {"stayRight", e}}},
      {"DistanceFlySmooth",
       {{"gameObject", o}, {"target", e}, {"distance", e}, {"speedMax", 0.0f}, {"accelerationForce", 0.0f},
        {"targetRadius", e}, {"deceleration", e}, {"offset", e}}},
      {"SmoothFlyTo",
       {{"gameObject", o}, {"target", e}, {"distance", e}, {"speedMax", 0.0f}, {"accelerationForce", 0.0f},
        {"targetRadius", e}, {"deceleration", e}, {"offset", e}}},
      {"GhostMovement",
       {{"gameObject", o}, {"xPosMin", e}, {"xPosMax", e}, {"accel_x", e}, {"speedMax_x", e}, {"yPosMin", e},
        {"yPosMax", e}, {"accel_y", e}, {"speedMax_y", e}, {"target", e}, {"direction_x", e}, {"direction_y", e}}},
      {"DistanceWalk",
       {{"gameObject", o}, {"target", e}, {"distance", e}, {"speed", 0.0f}, {"range", e}, {"changeAnimation", p},
        {"spriteFacesRight", p}, {"forwardAnimation", e}, {"backAnimation", e}}},
      {"FaceObject",
       {{"objectA", e}, {"objectB", e}, {"spriteFacesRight", false}, {"playNewAnimation", p},
        {"newAnimationClip", e}, {"resetFrame", p}, {"everyFrame", p}}},
      {"ZavirChildFly",
       {{"objectA", e}, {"objectB", e}, {"spriteFacesRight", false}, {"playNewAnimation", p},
        {"newAnimationClip", e}, {"resetFrame", p}, {"fastAnimSpeed", e}, {"fastAnimationClip", e},
        {"normalAnimationClip", e}, {"pauseBetweenAnimChange", e}}},
      {"FaceDirection",
       {{"gameObject", o}, {"spriteFacesRight", false}, {"playNewAnimation", p}, {"newAnimationClip", e},
        {"everyFrame", p}, {"pauseBetweenTurns", p}, {"pauseTime", e}}},
      {"FaceAngle", {{"gameObject", o}, {"angleOffset", 0.0f}, {"everyFrame", p}}},
      {"FaceAngleV2", {{"gameObject", o}, {"angleOffset", 0.0f}, {"everyFrame", p}, {"worldSpace", e}}},
      {"LookAt2dGameObjectSmooth",
       {{"gameObject", o}, {"targetObject", e}, {"rotationOffset", e}, {"speed", e}, {"debug", false},
        {"debugLineColor", p}}},
      {"CheckTargetDirection",
       {{"gameObject", o}, {"target", e}, {"aboveEvent", p}, {"belowEvent", p}, {"rightEvent", p},
        {"leftEvent", p}, {"aboveBool", e}, {"belowBool", e}, {"rightBool", e}, {"leftBool", e}, {"x", e},
        {"y", e}, {"everyFrame", p}}},
  };
  return rows;
}

// Checks one field of one action against its row. The fatal assertions return from this function
// alone, so a bad field does not keep the caller from checking the remaining ones.
void CheckStart(engine::Action& action, const engine::Field& field, const Start& start) {
  // The cast to void* gives the address of the complete object, which is what a field's address is
  // worked out from. A plain Action pointer need not be the same address if the base sits
  // elsewhere in the object.
  void* address = field.Address(dynamic_cast<void*>(&action));
  ASSERT_NE(address, nullptr);
  // For plain fields it is enough that the field exists and has an address.
  if (std::holds_alternative<Plain>(start)) return;
  if (std::holds_alternative<Owner>(start)) {
    // The type is confirmed before the cast below, because a cast from void* would accept whatever
    // lies at that address.
    ASSERT_EQ(field.Type().Record(), engine::TypeRegistry::Instance().Find(typeid(engine::OwnerObject)));
    const auto& owner = *static_cast<const engine::OwnerObject*>(address);
    EXPECT_EQ(owner.option, 0);
    EXPECT_TRUE(owner.gameObject.IsAbsent());
    return;
  }
  // Gives a common view of the different parameter types, or null when the field is not a
  // parameter at all.
  const engine::ParamBase* param = engine::ParamKinds::View(*field.Type().cppType, address);
  ASSERT_NE(param, nullptr) << "not a parameter";
  if (std::holds_alternative<Empty>(start)) {
    EXPECT_TRUE(param->IsAbsent());
  } else if (const float* f = std::get_if<float>(&start)) {
    EXPECT_FALSE(param->IsAbsent() || param->IsNone());
    EXPECT_EQ(param->Kind(), engine::VarType::Float);
    EXPECT_FLOAT_EQ(param->ReadVariant().AsFloat().value_or(-1234.0f), *f);
  } else if (const bool* b = std::get_if<bool>(&start)) {
    EXPECT_FALSE(param->IsAbsent() || param->IsNone());
    EXPECT_EQ(param->Kind(), engine::VarType::Bool);
    // Compared as optionals, so an unreadable value is not mistaken for false.
    EXPECT_EQ(param->ReadVariant().AsBool(), std::optional<bool>(*b));
  }
}

class SteeringNamesTest : public actionstest::ActionsTest {};

TEST_F(SteeringNamesTest, TypesFieldsAndStartingValuesMatchTheStoredNames) {
  for (const TypeRow& row : Types()) {
    SCOPED_TRACE(row.type);
    const engine::TypeInfo* type = engine::TypeRegistry::Instance().Find(row.type);
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(type->Kind(), engine::TypeKind::Action);
    // Inherited fields count too (SmoothFlyTo is DistanceFlySmooth under another name), base first.
    std::vector<std::string> names;
    std::vector<const engine::TypeInfo*> chain;
    // Walks from the type up to its root and puts each step at the front, which leaves the root
    // first. For SmoothFlyTo this places the fields of DistanceFlySmooth ahead of its own.
    for (const engine::TypeInfo* t = type; t != nullptr; t = t->Base()) chain.insert(chain.begin(), t);
    for (const engine::TypeInfo* t : chain) {
      for (const engine::Field& f : t->Fields()) names.emplace_back(f.Name());
    }
    std::vector<std::string> expected;
    for (const FieldRow& f : row.fields) expected.emplace_back(f.name);
    // Compares order as well as names, so moving a field fails just as renaming it does.
    EXPECT_EQ(names, expected);
    // Each pass makes its own action, so "reset" is tried on an untouched one. Both passes use the
    // same expectations: Reset must lead to the values a new action already has.
    for (const char* when : {"new", "reset"}) {
      SCOPED_TRACE(when);
      std::unique_ptr<engine::Action> action = type->CreateAs<engine::Action>();
      ASSERT_NE(action, nullptr);
      if (std::string(when) == "reset") action->Reset();
      for (const FieldRow& f : row.fields) {
        SCOPED_TRACE(f.name);
        // Looked up by name from the most derived type, so this has to find inherited fields too.
        const engine::Field* field = type->FindField(f.name);
        ASSERT_NE(field, nullptr);
        CheckStart(*action, *field, f.start);
      }
    }
  }
}

// The walker has no reset: a new one starts with its walking defaults and the stored layer name.
TEST_F(SteeringNamesTest, WalkLeftRightStartsWithItsDefaults) {
  const engine::TypeInfo* type = engine::TypeRegistry::Instance().Find("WalkLeftRight");
  ASSERT_NE(type, nullptr);
  std::vector<std::string> names;
  // Reads the fields declared by the type itself, without walking its bases as the table test
  // does.
  for (const engine::Field& f : type->Fields()) names.emplace_back(f.Name());
  const std::vector<std::string> expected = {"gameObject", "walkSpeed", "spriteFacesLeft", "groundLayer",
                                             "turnDelay", "nextTurnTime", "walkAnimName", "turnAnimName",
                                             "startLeft", "startRight", "keepDirection", "scaleX_pos",
                                             "scaleX_neg"};
  EXPECT_EQ(names, expected);
  // Created directly, without Reset, so the values below are the ones the class's own
  // initialisation gives.
  const WalkLeftRight walker;
  EXPECT_FLOAT_EQ(walker.walkSpeed, 4.0f);
  EXPECT_FLOAT_EQ(walker.turnDelay, 1.0f);
  EXPECT_FLOAT_EQ(walker.nextTurnTime, 0.0f);
  EXPECT_FALSE(walker.spriteFacesLeft);
  EXPECT_EQ(walker.groundLayer.Value(), "Terrain");
}

// A new facing action restarts its clip on a turn; Reset clears that.
TEST_F(SteeringNamesTest, FaceObjectResetClearsResetFrame) {
  // Both types hold this field as a plain bool whose value depends on whether Reset has run. The
  // table cannot express that, which is why it is checked apart.
  for (const char* name : {"FaceObject", "ZavirChildFly"}) {
    SCOPED_TRACE(name);
    const engine::TypeInfo* type = engine::TypeRegistry::Instance().Find(name);
    ASSERT_NE(type, nullptr);
    std::unique_ptr<engine::Action> action = type->CreateAs<engine::Action>();
    const engine::Field* field = type->FindField("resetFrame");
    ASSERT_NE(field, nullptr);
    // Points into the live action, so the same pointer shows the value before and after Reset. It
    // is valid for as long as `action` owns the object.
    const bool* resetFrame = static_cast<const bool*>(field->Address(dynamic_cast<void*>(action.get())));
    EXPECT_TRUE(*resetFrame);
    action->Reset();
    EXPECT_FALSE(*resetFrame);
  }
}

}  // namespace
