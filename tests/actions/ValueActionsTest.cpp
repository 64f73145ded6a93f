/*
 * Checks actions that compute, compare or store values, mostly by entering an action's state once
 * and reading what it wrote. Results are read from the action's own parameter or, where it is
 * bound by name, from the variables reached through Vars. Actions that send events are wired so
 * that DONE leads to the state Done and LEAVE to Idle; remaining in Act therefore means that
 * nothing was sent. Outputs are often preset to the opposite of the expected result, which tells a
 * written value from an untouched one. Repeating actions are told apart by how many frames and
 * physics steps the clock is made to run.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "actions/data/BoolFlipEveryFrame.h"
#include "actions/data/BoolTestMulti.h"
#include "actions/data/FloatAddV2.h"
#include "actions/data/FloatDivideV2.h"
#include "actions/data/FloatInRange.h"
#include "actions/data/FloatMultiplyV2.h"
#include "actions/data/FloatSquareRoot.h"
#include "actions/data/FloatTestToBool.h"
#include "actions/data/IntAddV2.h"
#include "actions/data/IntCompareToBool.h"
#include "actions/data/IntTestToBool.h"
#include "actions/data/KeepFloatPositive.h"
#include "actions/data/RandomFloatV2.h"
#include "actions/data/SetFloatToHighest.h"
#include "actions/data/SetFloatToSmallest.h"
#include "actions/data/SetIntToSmallest.h"
#include "actions/data/SetVector2XY.h"
#include "actions/data/Vector3Compare.h"
#include "engine/core/Destroy.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "tests/actions/ArmedMachine.h"

namespace {

using engine::BoolParam;
using engine::FloatParam;
using engine::IntParam;
using engine::LogLevel;
using engine::SceneObject;
using engine::VarType;
using engine::Vec2;
using engine::Vec3;

// Adds nothing to the shared machine fixture; it gives these tests a suite name of their own.
class ValueActionsTest : public actionstest::ArmedMachineTest {};

TEST_F(ValueActionsTest, PickersGiveValue2OnATie) {
  struct Row {
    float v1, v2, highest, smallest;
  };
  const Row rows[] = {{1, 2, 2, 1}, {2, 1, 2, 1}, {-0.0f, 0.0f, 0.0f, 0.0f}};
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << row.v1 << " " << row.v2);
    SceneObject& o = Inactive("Enemy_1");
    auto& high = Arm<SetFloatToHighest>(o);
    high.value1 = FloatParam(row.v1);
    high.value2 = FloatParam(row.v2);
    Go();
    EXPECT_EQ(high.floatVariable.Value(), row.highest);
    SceneObject& p = Inactive("Enemy_2");
    auto& low = Arm<SetFloatToSmallest>(p);
    low.value1 = FloatParam(row.v1);
    low.value2 = FloatParam(row.v2);
    Go();
    EXPECT_EQ(low.floatVariable.Value(), row.smallest);
    // Both objects go before the next row, which creates new ones under the same names.
    engine::DestroyNow(o);
    engine::DestroyNow(p);
  }
  // -0 and 0 compare equal, so the tie shows in the sign: value2 is taken.
  SceneObject& q = Inactive("Enemy_3");
  // With 0 and -0 neither value is smaller, and a pick that returned its first argument on a tie,
  // as std::min does, would give +0. EXPECT_EQ cannot tell the two zeros apart, so the sign bit is
  // read instead.
  auto& low = Arm<SetFloatToSmallest>(q);
  low.value1 = FloatParam(0.0f);
  low.value2 = FloatParam(-0.0f);
  Go();
  EXPECT_TRUE(std::signbit(low.floatVariable.Value()));

  SceneObject& r = Inactive("Enemy_4");
  auto& ints = Arm<SetIntToSmallest>(r);
  ints.value1 = IntParam(4);
  ints.value2 = IntParam(3);
  Go();
  EXPECT_EQ(ints.intVariable.Value(), 3);
}

TEST_F(ValueActionsTest, FloatTestToBoolCanBeEqualAndLessAtOnce) {
  SceneObject& o = Inactive("Enemy_1");
  auto& a = Arm<FloatTestToBool>(o);
  a.float1 = FloatParam(1.0f);
  a.float2 = FloatParam(1.05f);
  a.tolerance = FloatParam(0.1f);
  // Preset to true, so the false expected below must have been written by the action.
  a.greaterThanBool = BoolParam(true);
  // The difference of 0.05 is within the tolerance of 0.1, so equal is set; 1.0 is also below
  // 1.05, so less is set as well. The less test does not take the tolerance into account, and code
  // that reads these outputs must not treat them as exclusive.
  Go();
  EXPECT_TRUE(a.equalBool.Value());
  EXPECT_TRUE(a.lessThanBool.Value());
  EXPECT_FALSE(a.greaterThanBool.Value());
}

TEST_F(ValueActionsTest, FloatInRangeIncludesItsEndsAndSkipsANoneValue) {
  struct Row {
    const char* name;
    FloatParam value;
    bool inside;
    const char* state;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Not a number fails each comparison with the ends and so counts as outside, with the false
  // event sent. A none value is different: the action skips its work, which leaves the preset true
  // in place and the machine in Act.
  const Row rows[] = {
      {"at the upper end", FloatParam(2.0f), true, "Done"},
      {"at the lower end", FloatParam(1.0f), true, "Done"},
      {"above", FloatParam(2.01f), false, "Idle"},
      {"not a number", FloatParam(nan), false, "Idle"},
      {"none", FloatParam::None(), true, "Act"},  // nothing written, nothing sent
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    SceneObject& o = Inactive("Enemy_1");
    auto& a = Arm<FloatInRange>(o);
    a.floatVariable = row.value;
    a.lowerValue = FloatParam(1.0f);
    a.upperValue = FloatParam(2.0f);
    // Starts as true so that the outside rows must write false, and so that the none row can show
    // the value was left alone.
    a.boolVariable = BoolParam(true);
    a.trueEvent = engine::EventRef("DONE");
    a.falseEvent = engine::EventRef("LEAVE");
    Go();
    EXPECT_EQ(a.boolVariable.Value(), row.inside);
    EXPECT_EQ(StateName(), row.state);
    engine::DestroyNow(o);
  }
}

TEST_F(ValueActionsTest, IntCompareToBoolWritesOnlyTheOutputsGiven) {
  SceneObject& o = Inactive("Enemy_1");
  auto& a = Arm<IntCompareToBool>(o);
  Vars().Add("Less", VarType::Bool);
  Vars().Add("Equal", VarType::Bool);
  // A witness: 1 and 2 are not equal, so an action that wrote to this variable in spite of the
  // none parameter would turn it to false.
  Vars().SetBool("Equal", true);
  a.integer1 = IntParam(1);
  a.integer2 = IntParam(2);
  a.lessThanBool = BoolParam::FromVariable("Less");
  a.equalBool = BoolParam::None();
  a.greaterThanBool = BoolParam::None();
  // Set after None, since assigning None replaces the whole parameter. The action would have to
  // write false here, so a remaining true proves that the output was skipped.
  a.greaterThanBool.value = true;
  Go();
  EXPECT_TRUE(Vars().GetBool("Less"));
  EXPECT_TRUE(Vars().GetBool("Equal"));  // not bound: untouched
  EXPECT_TRUE(a.greaterThanBool.value);

  SceneObject& p = Inactive("Enemy_2");
  auto& b = Arm<IntTestToBool>(p);
  b.int1 = IntParam(1);
  b.int2 = IntParam(2);
  b.equalBool = BoolParam::None();
  // The same preset as above with the opposite expectation: this action does not ask whether an
  // output is none and stores into the parameter's own value field. That is why the assertions
  // read the field directly.
  b.equalBool.value = true;
  b.greaterThanBool = BoolParam::None();
  b.greaterThanBool.value = true;
  Go();
  EXPECT_FALSE(b.equalBool.value);  // IntTestToBool writes all three
  EXPECT_TRUE(b.lessThanBool.value);
  EXPECT_FALSE(b.greaterThanBool.value);
}

TEST_F(ValueActionsTest, KeepFloatPositiveAndSquareRoot) {
  SceneObject& o = Inactive("Enemy_1");
  auto& a = Arm<KeepFloatPositive>(o);
  // The sign is dropped and the size kept: -3 becomes 3, where a lower limit at zero would have
  // given 0.
  a.floatVariable = FloatParam(-3.0f);
  Go();
  EXPECT_EQ(a.floatVariable.Value(), 3.0f);

  SceneObject& p = Inactive("Enemy_2");
  auto& root = Arm<FloatSquareRoot>(p);
  root.floatVariable = FloatParam(9.0f);
  // A result must be given for the root to be stored; the last part of the test shows what happens
  // with none.
  root.result = FloatParam(0.0f);
  Go();
  EXPECT_EQ(root.result.Value(), 3.0f);

  SceneObject& q = Inactive("Enemy_3");
  auto& skipped = Arm<FloatSquareRoot>(q);
  skipped.floatVariable = FloatParam(9.0f);
  skipped.result = FloatParam::None();
  // Cannot be a square root, so finding it unchanged shows that nothing was stored. A write would
  // have left 3 here.
  skipped.result.value = -1.0f;
  Go();
  EXPECT_EQ(skipped.result.value, -1.0f);
}

// Frames of 0.01 s under physics steps of 0.02 s: one step every other frame. Either way the
// variable grows by 2 per second of game time; the entry adds one frame's worth.
TEST_F(ValueActionsTest, FloatAddV2PerSecondGrowsAlikePerFrameAndPerStep) {
  for (bool fixedUpdate : {false, true}) {
    SCOPED_TRACE(fixedUpdate ? "per physics step" : "per frame");
    SceneObject& o = Inactive("Enemy_1");
    auto& a = Arm<FloatAddV2>(o);
    Vars().Add("Timer", VarType::Float);
    a.floatVariable = FloatParam::FromVariable("Timer");
    a.add = FloatParam(2.0f);
    a.perSecond = true;
    a.everyFrame = true;
    a.fixedUpdate = fixedUpdate;
    // Needed for any growth at all: a fresh activeBool is false and makes the action add nothing.
    a.activeBool = BoolParam(true);
    // Set before Go, because the entry adds one frame's worth in both modes: 2 * 0.01 = 0.02.
    Clock().Step(0.01);
    Go();
    const float afterEntry = Vars().GetFloat("Timer");
    EXPECT_NEAR(afterEntry, 0.02f, 1e-6f);
    // Per frame this makes 100 additions of 2 * 0.01; per physics step it makes 50 additions of 2
    // * 0.02. Both come to 2, provided each mode uses the length of its own step. The entry's
    // share is subtracted below, and the tolerance covers the rounding of the many small sums.
    Frames(100);  // one second
    EXPECT_NEAR(Vars().GetFloat("Timer") - afterEntry, 2.0f, 1e-3f);
    engine::DestroyNow(o);
  }
}

TEST_F(ValueActionsTest, FloatAddV2AddsNothingWhileActiveBoolIsFalse) {
  struct Row {
    const char* name;
    BoolParam activeBool;
    float after;
  };
  // The entry makes a single addition, 1 + 2 = 3, when the action is active. A none parameter
  // counts as active, so only a false that is really given, or left as the default, holds the
  // addition back.
  const Row rows[] = {
      {"fresh: false", BoolParam(false), 1.0f},
      {"true", BoolParam(true), 3.0f},
      {"none", BoolParam::None(), 3.0f},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    SceneObject& o = Inactive("Enemy_1");
    auto& a = Arm<FloatAddV2>(o);
    a.floatVariable = FloatParam(1.0f);
    a.add = FloatParam(2.0f);
    a.activeBool = row.activeBool;
    Go();
    EXPECT_EQ(a.floatVariable.Value(), row.after);
    engine::DestroyNow(o);
  }
}

// Two physics steps in every frame tell the step kinds apart.
TEST_F(ValueActionsTest, MultiplyAndDivideRunInTheStepThatFixedUpdateChooses) {
  Clock().ForcePhysicsSteps(2);
  for (bool fixedUpdate : {false, true}) {
    SCOPED_TRACE(fixedUpdate);
    SceneObject& o = Inactive("Enemy_1");
    auto& a = Arm<FloatMultiplyV2>(o);
    a.floatVariable = FloatParam(1.0f);
    a.multiplyBy = FloatParam(2.0f);
    a.everyFrame = true;
    a.fixedUpdate = fixedUpdate;
    Go();
    EXPECT_EQ(a.floatVariable.Value(), 2.0f);
    // The entry has doubled once already. Four frames double four more times, 2^5 = 32; with two
    // physics steps in each frame there are eight more, 2^9 = 512. Work done in both kinds of
    // step, or in the wrong one, would miss these powers.
    Frames(4);
    EXPECT_EQ(a.floatVariable.Value(), fixedUpdate ? 512.0f : 32.0f);
    engine::DestroyNow(o);
  }
  SceneObject& p = Inactive("Enemy_2");
  auto& d = Arm<FloatDivideV2>(p);
  d.floatVariable = FloatParam(1.0f);
  // Dividing by zero is passed on as floating-point infinity; the action neither skips the
  // division nor replaces the result.
  d.divideBy = FloatParam(0.0f);
  Go();
  EXPECT_TRUE(std::isinf(d.floatVariable.Value()));
}

TEST_F(ValueActionsTest, RandomAndIntAddRepeatOnlyInPhysicsSteps) {
  Clock().ForcePhysicsSteps(2);
  SceneObject& o = Inactive("Enemy_1");
  auto& add = Arm<IntAddV2>(o);
  add.intVariable = IntParam(0);
  add.add = IntParam(1);
  add.everyFrame = true;
  Go();
  // One addition from the entry and two in each of the four frames make 1 + 4 * 2 = 9. Repeating
  // per frame would give only 5.
  Frames(4);
  EXPECT_EQ(add.intVariable.Value(), 9);

  SceneObject& p = Inactive("Enemy_2");
  auto& r = Arm<RandomFloatV2>(p);
  r.min = FloatParam(-1.0f);
  r.max = FloatParam(3.0f);
  r.storeResult = FloatParam(0.0f);
  r.everyFrame = true;
  Go();
  // With no physics steps, just the new entry below can use up the first scripted draw, which
  // keeps the second one for the single step allowed later. A draw u maps to -1 + 4u, so 1 gives 3
  // and 0 gives -1.
  Clock().ForcePhysicsSteps(0);
  engine::Random::Script({1.0f, 0.0f});
  M().SendEvent("LEAVE");
  M().SendEvent("GO");
  EXPECT_EQ(r.storeResult.Value(), 3.0f);  // both ends can be drawn
  Frames(1);
  EXPECT_EQ(r.storeResult.Value(), 3.0f);  // a frame without a step draws nothing
  Clock().ForcePhysicsSteps(1);
  Frames(1);
  EXPECT_EQ(r.storeResult.Value(), -1.0f);
  engine::Random::ClearScript();
}

TEST_F(ValueActionsTest, IntAddWrapsAroundAtTheIntRange) {
  struct Row {
    int start, add, expected;
  };
  // The lowest int is written as -2147483647 - 1 because 2147483648 does not fit an int before the
  // minus sign is applied. Signed overflow is undefined in C++, so the wrap expected here cannot
  // be left to a plain int addition.
  const Row rows[] = {{2147483647, 1, -2147483647 - 1}, {-2147483647 - 1, -1, 2147483647}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.start);
    SceneObject& o = Inactive("Enemy_1");
    auto& add = Arm<IntAddV2>(o);
    add.intVariable = IntParam(row.start);
    add.add = IntParam(row.add);
    Go();
    EXPECT_EQ(add.intVariable.Value(), row.expected);
    engine::DestroyNow(o);
  }
}

TEST_F(ValueActionsTest, BoolTestMultiNeedsListsOfOneLength) {
  using List = engine::ArrayParam<BoolParam>;
  struct Row {
    const char* name;
    List variables, states;
    const char* state;
  };
  // In the row with lengths 2 and 3 the first two entries agree, so comparing only up to the
  // shorter length would wrongly send DONE. Two empty lists have no differing entry either, yet
  // they send nothing and leave the machine in Act.
  const Row rows[] = {
      {"all match", List({BoolParam(true), BoolParam(false)}), List({BoolParam(true), BoolParam(false)}), "Done"},
      {"one differs", List({BoolParam(true), BoolParam(true)}), List({BoolParam(true), BoolParam(false)}), "Idle"},
      {"lengths 2 and 3", List({BoolParam(true), BoolParam(false)}),
       List({BoolParam(true), BoolParam(false), BoolParam(true)}), "Act"},
      {"empty", List(), List(), "Act"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    SceneObject& o = Inactive("Enemy_1");
    auto& a = Arm<BoolTestMulti>(o);
    a.boolVariables = row.variables;
    a.boolStates = row.states;
    a.trueEvent = engine::EventRef("DONE");
    a.falseEvent = engine::EventRef("LEAVE");
    Go();
    EXPECT_EQ(StateName(), row.state);
    engine::DestroyNow(o);
  }
}

TEST_F(ValueActionsTest, SetVector2XYReplacesOnlyTheGivenParts) {
  struct Row {
    const char* name;
    engine::Vec2Param value;
    FloatParam x, y;
    Vec2 after;
  };
  // The whole vector is applied first and the single parts after it: (5, 6) with y 9 ends as (5,
  // 9). Whatever is none keeps what the variable held, as in the last row, where y stays 2.
  const Row rows[] = {
      {"nothing given", engine::Vec2Param::None(), FloatParam::None(), FloatParam::None(), Vec2(1, 2)},
      {"a vector", engine::Vec2Param(Vec2(5, 6)), FloatParam::None(), FloatParam::None(), Vec2(5, 6)},
      {"a vector and y", engine::Vec2Param(Vec2(5, 6)), FloatParam::None(), FloatParam(9.0f), Vec2(5, 9)},
      {"x alone", engine::Vec2Param::None(), FloatParam(-1.0f), FloatParam::None(), Vec2(-1, 2)},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    SceneObject& o = Inactive("Enemy_1");
    auto& a = Arm<SetVector2XY>(o);
    Vars().Add("Aim", VarType::Vec2);
    // Puts the variable back to (1, 2) for each row, so that a part left alone can be recognised.
    Vars().SetVec2("Aim", Vec2(1, 2));
    a.vector2Variable = engine::Vec2Param::FromVariable("Aim");
    a.vector2Value = row.value;
    a.x = row.x;
    a.y = row.y;
    Go();
    EXPECT_EQ(Vars().GetVec2("Aim"), row.after);
    engine::DestroyNow(o);
  }
}

TEST_F(ValueActionsTest, Vector3CompareWithinTolerance) {
  struct Row {
    Vec3 b;
    const char* state;
  };
  // The first vector differs by 0.05 in x, inside the tolerance of 0.1. The second differs by 0.2
  // in z alone, which is enough to make the vectors unequal.
  const Row rows[] = {{Vec3(1.05f, 2, 3), "Done"}, {Vec3(1, 2, 3.2f), "Idle"}};
  for (const Row& row : rows) {
    SceneObject& o = Inactive("Enemy_1");
    auto& a = Arm<Vector3Compare>(o);
    a.vector3Variable1 = engine::Vec3Param(Vec3(1, 2, 3));
    a.vector3Variable2 = engine::Vec3Param(row.b);
    a.tolerance = FloatParam(0.1f);
    a.equal = engine::EventRef("DONE");
    a.notEqual = engine::EventRef("LEAVE");
    Go();
    EXPECT_EQ(StateName(), row.state);
    engine::DestroyNow(o);
  }
  // ErrorCheck needs no object or machine, so a bare action will do. One event of the two is
  // enough to clear the message.
  Vector3Compare silent;
  EXPECT_EQ(silent.ErrorCheck(), "Action sends no events!");
  silent.notEqual = engine::EventRef("LEAVE");
  EXPECT_EQ(silent.ErrorCheck(), "");
}

TEST_F(ValueActionsTest, BoolFlipEveryFrame) {
  SceneObject& o = Inactive("Enemy_1");
  auto& a = Arm<BoolFlipEveryFrame>(o);
  a.boolVariable = BoolParam(false);
  a.everyFrame = true;
  Go();
  EXPECT_TRUE(a.boolVariable.Value());
  // The entry has already flipped once, to true. Three more flips give false, true, false; an odd
  // number of frames is needed, as an even one would end on true and look like no flipping at all.
  Frames(3);
  EXPECT_FALSE(a.boolVariable.Value());
}

}  // namespace
