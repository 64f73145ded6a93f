// The action contract, checked with the movement actions on real bodies: one scenario per
// rule, run as a table.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actions/movement/AddForce2dAsAngle.h"
#include "actions/movement/AddForce2dV2.h"
#include "actions/movement/IdleBuzz.h"
#include "actions/movement/SetInterpolate.h"
#include "actions/movement/SetVelocityAsAngle.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/fsm/VarType.h"
#include "tests/actions/ActionsTestKit.h"

namespace {

using engine::LogLevel;
using engine::Machine;
using engine::SceneObject;
using engine::Vec2;

constexpr const char* kMissing = "Missing rigid body 2D: Enemy_1";

// Each row builds its own objects in a fresh engine and checks what a scene would see.
class ContractRunner : public actionstest::ActionsTest {
 public:
  using ActionsTest::BodyOf;
  using ActionsTest::Flier;
  using ActionsTest::Frames;
  using ActionsTest::MachineOn;
  using ActionsTest::log;
};

void WakeInEveryState(ContractRunner& t) {
  // The pushing state is not the start state: its action's wake still sets the flag.
  SceneObject& o = t.Flier();
  Machine& m = ContractRunner::MachineOn(o);
  m.AddState("Idle").AddTransition("PUSH", "Push");
  auto& push = m.AddState("Push").Add<AddForce2dAsAngle>();
  push.angle = engine::FloatParam(0.0f);
  push.speed = engine::FloatParam(50.0f);
  push.everyFrame = engine::BoolParam(true);
  t.Frames(1);
  EXPECT_TRUE(m.PhysicsStepFlag());
  m.SendEvent("PUSH");
  t.Frames(2);  // entry and each step add 50 for one 0.02 s step: 1 unit/s per application
  EXPECT_NEAR(ContractRunner::BodyOf(o).Velocity().x, 3.0f, 1e-4f);
}

void FinishedInsideEnter(ContractRunner& t) {
  SceneObject& o = t.Flier();
  Machine& m = ContractRunner::MachineOn(o);
  engine::State& first = m.AddState("Smooth");
  first.Add<SetInterpolate>();
  first.AddTransition("FINISHED", "Next");
  m.AddState("Next");
  t.Frames(1);
  EXPECT_EQ(m.ActiveStateName(), "Next");
  EXPECT_EQ(ContractRunner::BodyOf(o).Interpolation(), 1);
}

void MissingBodyWarnsOncePerEntry(ContractRunner& t) {
  SceneObject& o = t.Flier("Enemy_1", false);
  Machine& m = ContractRunner::MachineOn(o);
  engine::State& push = m.AddState("Push");
  auto& force = push.Add<AddForce2dV2>();
  force.vector = engine::Vec2Param(Vec2(1.0f, 0.0f));
  force.everyFrame = engine::BoolParam(true);
  push.AddTransition("AGAIN", "Push");
  t.Frames(3);
  EXPECT_EQ(t.log.Texts(LogLevel::Warning), std::vector<std::string>{kMissing});
  m.SendEvent("AGAIN");
  t.Frames(2);
  EXPECT_EQ(t.log.Texts(LogLevel::Warning), (std::vector<std::string>{kMissing, kMissing}));
}

void WaitCountsThePhysicsStep(ContractRunner& t) {
  // Frames of 0.5 s hold two steps of 0.25 s. The wait of 0.5 s drawn on entry runs out after
  // two step-lengths (entry and the first step), so draws happen on entry, in step 2 and in
  // step 4: three draws of three numbers. Counting the frame's length would draw every step.
  engine::Time::SetFixedDelta(0.25f);
  engine::Random::Script(std::vector<float>(60, 0.5f));
  SceneObject& o = t.Flier();
  auto& buzz = ContractRunner::MachineOn(o).AddState("Buzz").Add<IdleBuzz>();
  buzz.waitMin = engine::FloatParam(0.5f);
  buzz.waitMax = engine::FloatParam(0.5f);
  buzz.speedMax = engine::FloatParam(10.0f);
  buzz.roamingRange = engine::FloatParam(100.0f);
  t.Frames(2, 0.5);
  EXPECT_EQ(60 - engine::Random::ScriptRemaining(), 9);
  engine::Random::ClearScript();
}

void GivenObjectThatIsEmpty(ContractRunner& t) {
  // Option 1 names the machine variable "Target": a first stay pushes Enemy_2, a second
  // stay with the variable emptied pushes nothing, not the body cached in the first.
  SceneObject& owner = t.Flier("Enemy_1");
  SceneObject& other = t.Flier("Enemy_2");
  Machine& m = ContractRunner::MachineOn(owner);
  m.Variables().Add("Target", engine::VarType::GameObject);
  m.Variables().SetGameObject("Target", &other);
  m.AddState("Idle").AddTransition("GO", "Push");
  engine::State& push = m.AddState("Push");
  // Set up before it joins: an action added to a created machine is bound as it joins.
  auto force = std::make_unique<AddForce2dV2>();
  force->gameObject.option = 1;
  force->gameObject.gameObject = engine::ObjectParam::FromVariable("Target");
  force->vector = engine::Vec2Param(Vec2(50.0f, 0.0f));
  force->everyFrame = engine::BoolParam(true);
  push.AddAction(std::move(force));
  push.AddTransition("AGAIN", "Push");
  t.Frames(1);
  m.SendEvent("GO");
  t.Frames(1);
  EXPECT_NEAR(ContractRunner::BodyOf(other).Velocity().x, 2.0f, 1e-4f);  // entry and one step: 1 each
  m.Variables().SetGameObject("Target", nullptr);
  m.SendEvent("AGAIN");
  t.Frames(2);
  EXPECT_NEAR(ContractRunner::BodyOf(other).Velocity().x, 2.0f, 1e-4f);
  EXPECT_EQ(ContractRunner::BodyOf(owner).Velocity(), Vec2(0.0f, 0.0f));
  EXPECT_EQ(t.log.Count(LogLevel::Warning), 0);
}

void ReplacesItsOwnParameters(ContractRunner& t) {
  SceneObject& o = t.Flier();
  Machine& m = ContractRunner::MachineOn(o);
  m.Variables().Add("Vx", engine::VarType::Float);
  m.Variables().SetFloat("Vx", 7.0f);
  auto made = std::make_unique<SetVelocityAsAngle>();
  made->angle = engine::FloatParam(90.0f);
  made->speed = engine::FloatParam(4.0f);
  made->x = engine::FloatParam::FromVariable("Vx");
  auto& set = static_cast<SetVelocityAsAngle&>(m.AddState("Launch").AddAction(std::move(made)));
  ASSERT_TRUE(set.x.IsBound());
  t.Frames(1);
  EXPECT_FLOAT_EQ(m.Variables().GetFloat("Vx"), 7.0f);
  EXPECT_FALSE(set.x.IsBound());
  EXPECT_NEAR(set.x.Value(), 0.0f, 1e-5f);
  EXPECT_FLOAT_EQ(set.y.Value(), 4.0f);
}

struct ContractRow {
  const char* rule;
  void (*run)(ContractRunner&);
};

class ActionContractTest : public ContractRunner, public ::testing::WithParamInterface<ContractRow> {};

TEST_P(ActionContractTest, ActionsKeepTheContract) {
  SCOPED_TRACE(GetParam().rule);
  GetParam().run(*this);
}

INSTANTIATE_TEST_SUITE_P(Rules, ActionContractTest,
                         ::testing::Values(ContractRow{"wake runs for the actions of every state", WakeInEveryState},
                                           ContractRow{"finishing inside entry raises FINISHED", FinishedInsideEnter},
                                           ContractRow{"a missing body warns once per entry", MissingBodyWarnsOncePerEntry},
                                           ContractRow{"waits count the current call's delta", WaitCountsThePhysicsStep},
                                           ContractRow{"option 1 with an empty object does nothing", GivenObjectThatIsEmpty},
                                           ContractRow{"an action may replace its own parameters", ReplacesItsOwnParameters}));

}  // namespace
