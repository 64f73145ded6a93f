// Scene data names action types and their fields; these tables are that stored interface,
// with the values each field starts with. Later action families add their rows here.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "actions/movement/ProjectileSquash.h"
#include "engine/core/Vec3.h"
#include "engine/fsm/Action.h"
#include "engine/fsm/OwnerObject.h"
#include "engine/fsm/ParamBase.h"
#include "engine/fsm/ParamKinds.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/reflect/ValueType.h"
#include "tests/actions/ActionsTestKit.h"

namespace {

// How a field starts: a parameter with no default (absent), an optional one (none), an
// owner setting on the owner, a literal parameter value, or a plain field.
struct Empty {};
struct None {};
struct Owner {};
// Wraps the float so the variant can tell a bare float member from a float parameter, which a row
// writes as a plain literal.
struct Plain {
  float value;
};
using Start = std::variant<Empty, None, Owner, float, bool, Plain>;

// The literal's type picks the check: 0.0f expects a Float parameter, false a Bool one.
struct FieldRow {
  const char* name;
  Start start;
};

// The order of the fields counts, as the names are compared as one sequence.
struct TypeRow {
  const char* type;
  std::vector<FieldRow> fields;
};

const std::vector<TypeRow>& Types() {
  static const std::vector<TypeRow> rows = {
      {"AddForce2dV2",
       {{"gameObject", Owner{}}, {"atPosition", None{}}, {"vector", Empty{}}, {"x", None{}}, {"y", None{}},
        {"vector3", None{}}, {"maxSpeed", Empty{}}, {"maxSpeedX", Empty{}}, {"maxSpeedY", Empty{}},
        {"everyFrame", false}}},
      {"AddForce2dAsAngle",
       {{"gameObject", Owner{}}, {"atPosition", None{}}, {"angle", Empty{}}, {"speed", Empty{}},
        {"maxSpeed", Empty{}}, {"maxSpeedX", Empty{}}, {"maxSpeedY", Empty{}}, {"everyFrame", false}}},
      {"AccelerateVelocity",
       {{"gameObject", Owner{}}, {"xAccel", None{}}, {"yAccel", None{}}, {"xMaxSpeed", None{}},
        {"yMaxSpeed", None{}}}},
      {"Decelerate", {{"gameObject", Owner{}}, {"deceleration", 0.0f}}},
      {"DecelerateV2", {{"gameObject", Owner{}}, {"deceleration", 0.0f}}},
      {"DecelerateXY", {{"gameObject", Owner{}}, {"decelerationX", Empty{}}, {"decelerationY", Empty{}}}},
      {"SetVelocityAsAngle",
       {{"gameObject", Owner{}}, {"angle", None{}}, {"speed", None{}}, {"x", Empty{}}, {"y", Empty{}},
        {"everyFrame", false}}},
      {"FireAtTarget",
       {{"gameObject", Owner{}}, {"target", Empty{}}, {"speed", None{}}, {"position", Empty{}},
        {"spread", Empty{}}, {"x", Empty{}}, {"y", Empty{}}, {"everyFrame", false}}},
      {"SetAngularVelocity2d", {{"gameObject", Owner{}}, {"angularVelocity", Empty{}}, {"everyFrame", false}}},
      {"ProjectileSquash",
       {{"gameObject", Owner{}}, {"stretchFactor", 1.4f}, {"stretchMinX", Plain{0.5f}}, {"stretchMaxY", Plain{2.0f}},
        {"scaleModifier", 1.0f}, {"everyFrame", false}}},
      {"SetRigidbodySimulated2D", {{"gameObject", Owner{}}, {"isSimulated", true}}},
      {"SetInterpolate", {{"gameObject", Owner{}}}},
      {"SetInterpolateNone", {{"gameObject", Owner{}}}},
      {"SetExtrapolate", {{"gameObject", Owner{}}}},
      {"IdleBuzz",
       {{"gameObject", Owner{}}, {"waitMin", 0.0f}, {"waitMax", 0.0f}, {"speedMax", Empty{}},
        {"accelerationMax", 0.0f}, {"roamingRange", Empty{}}}},
      {"IdleBuzzV2",
       {{"gameObject", Owner{}}, {"waitMin", 0.0f}, {"waitMax", 0.0f}, {"speedMax", Empty{}},
        {"accelerationMax", 0.0f}, {"roamingRangeX", 0.0f}, {"roamingRangeY", 0.0f}, {"manualStartPos", None{}}}},
      {"IdleBuzzV3",
       {{"gameObject", Owner{}}, {"waitMin", 0.0f}, {"waitMax", 0.0f}, {"speedMax", Empty{}},
        {"accelerationMax", 0.0f}, {"roamingRangeX", 0.0f}, {"roamingRangeY", 0.0f}, {"manualStartPos", None{}},
        {"accelerationMin", Empty{}}}},
      {"PlayAudioEvent",
       {{"audioClip", Empty{}}, {"pitchMin", 1.0f}, {"pitchMax", 1.0f}, {"volume", 1.0f},
        {"audioPlayerPrefab", Empty{}}, {"spawnPoint", Owner{}}, {"spawnPosition", Empty{}}}},
  };
  return rows;
}

// Checks one field of `action` (registered as `type`) against its starting value.
void CheckStart(const engine::TypeInfo& type, engine::Action& action, const engine::Field& field, const Start& start) {
  // The cast gives the start of the whole derived object, which the field address is worked out
  // from; a pointer to the Action base need not be the same address.
  void* self = dynamic_cast<void*>(&action);
  void* address = field.Address(self);
  ASSERT_NE(address, nullptr);
  if (std::holds_alternative<Owner>(start)) {
    ASSERT_EQ(field.Type().Record(), engine::TypeRegistry::Instance().Find(typeid(engine::OwnerObject)));
    const auto& owner = *static_cast<const engine::OwnerObject*>(address);
    // Option 0 with no object named is the owner setting; option 1 would use the object given in
    // gameObject.
    EXPECT_EQ(owner.option, 0);
    EXPECT_TRUE(owner.gameObject.IsAbsent());
    return;
  }
  // A bare float is no parameter, so it is dealt with before the parameter view. The kind is
  // asserted first because reading another type through this cast would be undefined.
  if (const Plain* plain = std::get_if<Plain>(&start)) {
    ASSERT_EQ(field.Type().kind, engine::ValueKind::Float);
    EXPECT_FLOAT_EQ(*static_cast<const float*>(address), plain->value);
    return;
  }
  // One base view for parameters of different C++ types, chosen by the field's type, lets the
  // checks below stay the same for them.
  const engine::ParamBase* p = engine::ParamKinds::View(*field.Type().cppType, address);
  ASSERT_NE(p, nullptr) << "not a parameter";
  (void)type;
  if (std::holds_alternative<Empty>(start)) {
    EXPECT_TRUE(p->IsAbsent());
  } else if (std::holds_alternative<None>(start)) {
    EXPECT_TRUE(p->IsNone());
  } else if (const float* f = std::get_if<float>(&start)) {
    // Rules out absent and none before the value is read, so a parameter that merely reads as 0
    // cannot pass for one set to 0.
    EXPECT_FALSE(p->IsAbsent() || p->IsNone());
    EXPECT_EQ(p->Kind(), engine::VarType::Float);
    // No row lists -1234, so a variant that gives no float fails the comparison instead of being
    // read while empty.
    EXPECT_FLOAT_EQ(p->ReadVariant().AsFloat().value_or(-1234.0f), *f);
  } else if (const bool* b = std::get_if<bool>(&start)) {
    EXPECT_FALSE(p->IsAbsent() || p->IsNone());
    EXPECT_EQ(p->Kind(), engine::VarType::Bool);
    // Compared as optionals: an empty result differs from false as well as from true.
    EXPECT_EQ(p->ReadVariant().AsBool(), std::optional<bool>(*b));
  }
}

class ActionNamesTest : public actionstest::ActionsTest {};

// The registry knows each type by its bare name, with exactly these fields in this order, and
// a new action and a reset one both start with the listed values.
TEST_F(ActionNamesTest, TypesFieldsAndStartingValuesMatchTheStoredNames) {
  for (const TypeRow& row : Types()) {
    SCOPED_TRACE(row.type);
    const engine::TypeInfo* type = engine::TypeRegistry::Instance().Find(row.type);
    // Asserted because the pointer is used below; a failure ends the whole test, so the rows after
    // an unknown type go unchecked.
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(type->Kind(), engine::TypeKind::Action);
    std::vector<std::string> names;
    for (const engine::Field& f : type->Fields()) names.emplace_back(f.Name());
    std::vector<std::string> expected;
    for (const FieldRow& f : row.fields) expected.emplace_back(f.name);
    // A mismatch here does not stop the test, so the starting values are still checked.
    EXPECT_EQ(names, expected);
    for (const char* when : {"new", "reset"}) {
      SCOPED_TRACE(when);
      // A new object for each pass, so the call to Reset is the only difference between the two.
      std::unique_ptr<engine::Action> action = type->CreateAs<engine::Action>();
      ASSERT_NE(action, nullptr);
      // Made a string first because comparing two character pointers would compare addresses, not
      // text.
      if (std::string(when) == "reset") action->Reset();
      for (const FieldRow& f : row.fields) {
        SCOPED_TRACE(f.name);
        const engine::Field* field = type->FindField(f.name);
        ASSERT_NE(field, nullptr);
        // An assertion that fails inside the helper returns from the helper only, so the remaining
        // fields are still checked.
        CheckStart(*type, *action, *field, f.start);
      }
    }
  }
}

// Reset leaves the three stretch settings that only the constructor gives.
TEST_F(ActionNamesTest, ProjectileSquashResetKeepsItsStretchSettings) {
  // The five values set here all differ from the starting ones in the table (1.4, 0.5, 2, 1 and
  // false), so a kept value and a restored one cannot be confused.
  ProjectileSquash squash;
  squash.stretchFactor = engine::FloatParam(3.0f);
  squash.stretchMinX = 0.1f;
  squash.stretchMaxY = 5.0f;
  squash.scaleModifier = engine::FloatParam(2.0f);
  squash.everyFrame = engine::BoolParam(true);
  squash.Reset();
  EXPECT_FLOAT_EQ(squash.stretchFactor.Value(), 3.0f);
  EXPECT_FLOAT_EQ(squash.stretchMinX, 0.1f);
  EXPECT_FLOAT_EQ(squash.stretchMaxY, 5.0f);
  // These two do return to their starting values, 2 to 1 and true to false. The reset pass of the
  // table test still finds 1.4, 0.5 and 2 for the others because its action was newly made.
  EXPECT_FLOAT_EQ(squash.scaleModifier.Value(), 1.0f);
  EXPECT_FALSE(squash.everyFrame.Value());
}

}  // namespace
