/*
 * Drives the movement actions against a live 2D body and checks the velocity, scale or body
 * settings they leave behind. Most tests build a body, arm one action in a state behind an idle
 * one, set its fields and perhaps a velocity, then send the event that enters the state. What
 * entry does is read straight away, and what the physics step does is read after a further frame.
 * Tables of rows cover the variants, with a new object for each row. The last two tests build
 * their machines differently: one chains two states, the other loads its machine from JSON.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "actions/movement/AccelerateVelocity.h"
#include "actions/movement/AddForce2dAsAngle.h"
#include "actions/movement/AddForce2dV2.h"
#include "actions/movement/Decelerate.h"
#include "actions/movement/DecelerateV2.h"
#include "actions/movement/DecelerateXY.h"
#include "actions/movement/FireAtTarget.h"
#include "actions/movement/ProjectileSquash.h"
#include "actions/movement/SetAngularVelocity2d.h"
#include "actions/movement/SetExtrapolate.h"
#include "actions/movement/SetInterpolateNone.h"
#include "actions/movement/SetRigidbodySimulated2D.h"
#include "engine/core/Destroy.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "tests/actions/ActionsTestKit.h"

namespace {

using engine::LogLevel;
using engine::Machine;
using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;

// Compares the axes separately, so a failure tells which one is off. The failure is reported at
// these lines and not at the caller, which is why the table tests name their row with
// SCOPED_TRACE. Tests with very small velocities pass a tighter tolerance.
void ExpectNear(Vec2 got, Vec2 want, float tolerance = 1e-4f) {
  EXPECT_NEAR(got.x, want.x, tolerance);
  EXPECT_NEAR(got.y, want.y, tolerance);
}

// A machine that idles until the test sends "GO": the action state is then entered inside
// SendEvent, so one entry application can be read before any physics step.
class ForceActionsTest : public actionstest::ActionsTest {
 protected:
  // Puts "Idle" and "Act" on the object's machine and returns the action inside "Act", so the
  // caller can fill in its fields before Go enters the state.
  template <class A>
  A& Armed(SceneObject& o) {
    Machine& m = MachineOn(o);
    m.AddState("Idle").AddTransition("GO", "Act");
    // Replaced on each call, so Go drives the machine armed last. In the row loops the previous
    // object is already destroyed, so Armed has to come before Go in every row.
    machine_ = &m;
    return m.AddState("Act").Add<A>();
  }
  // The frame lets the machine start in "Idle", whose transition is the one that answers "GO".
  // That frame also steps physics, so a velocity set before Go passes through one step before the
  // action sees it.
  void Go() {
    Frames(1);
    machine_->SendEvent("GO");
  }

 private:
  Machine* machine_ = nullptr;
};

// A force of F acting for one 0.02 s step on a mass of 1 adds F / 50 to the velocity.
TEST_F(ForceActionsTest, AddForce2dV2BuildsItsForceFromVectorThenVector3ThenXAndY) {
  struct Row {
    const char* name;
    // An empty optional means that the row does not give this field. The sources override each
    // other per axis: with x at 25 over a vector3 of (150, 200, 7), the force is (25, 200), and
    // the 7 in z is dropped.
    std::optional<Vec2> vector;
    std::optional<Vec3> vector3;
    std::optional<float> x, y;
    Vec2 force;
  };
  const Row rows[] = {
      {"vector alone", Vec2(50, -100), {}, {}, {}, Vec2(50, -100)},
      {"vector3 over vector", Vec2(50, -100), Vec3(150, 200, 7), {}, {}, Vec2(150, 200)},
      {"x over vector3", Vec2(50, -100), Vec3(150, 200, 7), 25.0f, {}, Vec2(25, 200)},
      {"all four given", Vec2(50, -100), Vec3(150, 200, 7), 25.0f, -75.0f, Vec2(25, -75)},
      {"x and y alone", {}, {}, 10.0f, 20.0f, Vec2(10, 20)},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    SceneObject& o = Flier(row.name);
    auto& a = Armed<AddForce2dV2>(o);
    // The vector is set to none explicitly when the row has no value, while the other three fields
    // are simply left as constructed.
    a.vector = row.vector ? engine::Vec2Param(*row.vector) : engine::Vec2Param::None();
    if (row.vector3) a.vector3 = engine::Vec3Param(*row.vector3);
    if (row.x) a.x = engine::FloatParam(*row.x);
    if (row.y) a.y = engine::FloatParam(*row.y);
    Go();
    EXPECT_TRUE(a.finished);
    // Entry only hands the force to the body; the velocity changes in the step of this frame. For
    // "vector alone", (50, -100) becomes (1, -2).
    Frames(1);
    ExpectNear(BodyOf(o).Velocity(), Vec2(row.force.x / 50.0f, row.force.y / 50.0f));
    Frames(1);  // applied once only
    ExpectNear(BodyOf(o).Velocity(), Vec2(row.force.x / 50.0f, row.force.y / 50.0f));
    engine::DestroyNow(o);
  }
}

// Three conditions of a cap are told apart: absent, present with a value, and present but none. A
// none cap still counts as present and limits to its stored 0, so (3, 4) becomes (0, 4). The
// maxSpeed cap works on the length: (3, 4) has length 5, so a cap of 2.5 halves both axes to (1.5,
// 2).
TEST_F(ForceActionsTest, AddForce2dV2CapsApplyWheneverTheFieldIsPresent) {
  struct Row {
    const char* name;
    engine::FloatParam maxSpeedX;
    engine::FloatParam maxSpeed;
    Vec2 after;
  };
  const Row rows[] = {
      {"absent caps", engine::FloatParam(), engine::FloatParam(), Vec2(3, 4)},
      {"maxSpeedX present at 0", engine::FloatParam(0.0f), engine::FloatParam(), Vec2(0, 4)},
      {"maxSpeedX none reads its stored 0", engine::FloatParam::None(), engine::FloatParam(), Vec2(0, 4)},
      {"maxSpeedX 1", engine::FloatParam(1.0f), engine::FloatParam(), Vec2(1, 4)},
      {"maxSpeed 2.5 scales the length", engine::FloatParam(), engine::FloatParam(2.5f), Vec2(1.5f, 2)},
      {"maxSpeed above the speed", engine::FloatParam(), engine::FloatParam(9.0f), Vec2(3, 4)},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    SceneObject& o = Flier(row.name);
    auto& a = Armed<AddForce2dV2>(o);
    // A zero force leaves the caps as the only thing that can change the velocity.
    a.vector = engine::Vec2Param(Vec2(0, 0));
    a.maxSpeedX = row.maxSpeedX;
    a.maxSpeed = row.maxSpeed;
    a.everyFrame = engine::BoolParam(true);
    Frames(1);
    BodyOf(o).SetVelocity(Vec2(3, 4));
    Go();
    ExpectNear(BodyOf(o).Velocity(), row.after);
    // With everyFrame on, the cap runs again in these frames; the result must hold still and not
    // shrink further.
    Frames(3);
    ExpectNear(BodyOf(o).Velocity(), row.after);
    engine::DestroyNow(o);
  }
}

// Here a none cap is skipped, unlike in AddForce2dV2, so x keeps its 3. On entry y is cut from 4
// to 1. The force of 100 at 90 degrees then adds 100 / 50 = 2 in the step, which gives 3: the cap
// trims the velocity found on entry, not the result of the force.
TEST_F(ForceActionsTest, AddForce2dAsAngleSkipsCapsThatAreNone) {
  SceneObject& o = Flier();
  auto& a = Armed<AddForce2dAsAngle>(o);
  a.angle = engine::FloatParam(90.0f);
  a.speed = engine::FloatParam(100.0f);
  a.maxSpeedX = engine::FloatParam::None();
  a.maxSpeedY = engine::FloatParam(1.0f);
  Frames(1);
  BodyOf(o).SetVelocity(Vec2(3, 4));
  Go();
  ExpectNear(BodyOf(o).Velocity(), Vec2(3, 1));
  Frames(1);
  ExpectNear(BodyOf(o).Velocity(), Vec2(3, 3));  // the force of the entry acts in the step
}

TEST_F(ForceActionsTest, AccelerateVelocityAddsPerStepUpToItsCap) {
  SceneObject& o = Flier();
  auto& a = Armed<AccelerateVelocity>(o);
  a.xAccel = engine::FloatParam(1.0f);
  a.xMaxSpeed = engine::FloatParam(2.5f);
  Go();
  EXPECT_FALSE(a.finished);
  ExpectNear(BodyOf(o).Velocity(), Vec2(0, 0));  // entry only caches the body
  BodyOf(o).SetVelocity(Vec2(0, 7));
  // The third step would reach 3 and is cut to the cap of 2.5, where the fourth step stays.
  const float expected[] = {1.0f, 2.0f, 2.5f, 2.5f};
  for (float x : expected) {
    Frames(1);
    ExpectNear(BodyOf(o).Velocity(), Vec2(x, 7));  // y is none: untouched
  }
}

TEST_F(ForceActionsTest, BrakesSlowEachComponentWithoutCrossingZero) {
  struct Row {
    const char* name;
    int kind;  // 0 Decelerate, 1 DecelerateV2, 2 DecelerateXY
    // What the factor means depends on the kind: Decelerate subtracts it from the size of each
    // component, the other two multiply by it. With 0.5, Decelerate takes (2, -1.25) to (1.5,
    // -0.75), and DecelerateV2 takes (2, -1) to (1, -0.5). A result that would change sign becomes
    // 0, as with 2 times -2. DecelerateXY also turns tiny results into 0: 0.0015 halves to 0.00075
    // and is dropped.
    float factor;
    Vec2 before, once, twice;
  };
  const Row rows[] = {
      {"Decelerate stops small components", 0, 0.5f, Vec2(0.3f, -0.3f), Vec2(0, 0), Vec2(0, 0)},
      {"Decelerate steps toward zero", 0, 0.5f, Vec2(2, -1.25f), Vec2(1.5f, -0.75f), Vec2(1, -0.25f)},
      {"DecelerateV2 halves", 1, 0.5f, Vec2(2, -1), Vec2(1, -0.5f), Vec2(0.5f, -0.25f)},
      {"DecelerateV2 stops a flipped sign", 1, -2.0f, Vec2(2, -1), Vec2(0, 0), Vec2(0, 0)},
      {"DecelerateXY snaps tiny results", 2, 0.5f, Vec2(0.0015f, 4), Vec2(0, 2), Vec2(0, 1)},
      {"DecelerateXY stops a flipped sign", 2, -1.0f, Vec2(1, -1), Vec2(0, 0), Vec2(0, 0)},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    SceneObject& o = Flier(row.name);
    // Points at the action through its base type, so the shared checks below can read finished for
    // all three kinds. It is valid only until the row's object is destroyed.
    engine::Action* a = nullptr;
    if (row.kind == 0) {
      auto& d = Armed<Decelerate>(o);
      d.deceleration = engine::FloatParam(row.factor);
      a = &d;
    } else if (row.kind == 1) {
      auto& d = Armed<DecelerateV2>(o);
      d.deceleration = engine::FloatParam(row.factor);
      a = &d;
    } else {
      auto& d = Armed<DecelerateXY>(o);
      d.decelerationX = engine::FloatParam(row.factor);
      d.decelerationY = engine::FloatParam(row.factor);
      a = &d;
    }
    Frames(1);
    BodyOf(o).SetVelocity(row.before);
    Go();
    // Entry already brakes once, before any frame has run in "Act"; the next frame brakes a second
    // time.
    ExpectNear(BodyOf(o).Velocity(), row.once, 1e-6f);
    Frames(1);
    ExpectNear(BodyOf(o).Velocity(), row.twice, 1e-6f);
    EXPECT_FALSE(a->finished);
    engine::DestroyNow(o);
  }
}

TEST_F(ForceActionsTest, DecelerateXYLeavesAnAxisThatIsNone) {
  SceneObject& o = Flier();
  auto& d = Armed<DecelerateXY>(o);
  d.decelerationX = engine::FloatParam::None();
  d.decelerationY = engine::FloatParam(0.5f);
  Frames(1);
  // An x of 0.0005 is below the 0.00075 that DecelerateXY drops to 0 in the table above, so it
  // survives only if the axis is not touched at all.
  BodyOf(o).SetVelocity(Vec2(0.0005f, 3));
  Go();
  ExpectNear(BodyOf(o).Velocity(), Vec2(0.0005f, 1.5f), 1e-7f);
}

// The shooter at (1, 1) and the hero at (4, 5) are (3, 4) apart, a distance of 5, so a speed of 10
// gives (6, 8). The offset (-3, 0, 5) moves the aim to (1, 5), straight up, and its z has no
// effect. A spread reaches that many degrees to either side: from 90 degrees, a draw of 1 turns
// the shot to 180 and a draw of 0 turns it to 0.
TEST_F(ForceActionsTest, FireAtTargetAimsAtTheTargetPointAndSpreadsOnlyWhenGiven) {
  struct Row {
    const char* name;
    Vec3 offset;
    engine::FloatParam spread;
    float unit;  // the scripted draw, used only with a spread
    Vec2 velocity;
  };
  const Row rows[] = {
      {"straight at the target", Vec3(0, 0, 0), engine::FloatParam(), 1.0f, Vec2(6, 8)},
      {"spread none", Vec3(0, 0, 0), engine::FloatParam::None(), 1.0f, Vec2(6, 8)},
      {"at the offset point", Vec3(-3, 0, 5), engine::FloatParam(), 1.0f, Vec2(0, 10)},
      {"spread of 90 at its top end", Vec3(-3, 0, 0), engine::FloatParam(90.0f), 1.0f, Vec2(-10, 0)},
      {"spread of 90 at its low end", Vec3(-3, 0, 0), engine::FloatParam(90.0f), 0.0f, Vec2(10, 0)},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    SceneObject& o = Flier("Enemy_1");
    o.Transform().SetPosition(Vec3(1, 1, 0));
    SceneObject& hero = SceneObject::Create("Hero_A");
    hero.Transform().SetPosition(Vec3(4, 5, 0));
    auto& f = Armed<FireAtTarget>(o);
    f.target = engine::ObjectParam(engine::Ref<SceneObject>(&hero));
    f.speed = engine::FloatParam(10.0f);
    f.position = engine::Vec3Param(row.offset);
    f.spread = row.spread;
    Frames(1);
    // Scripted just before Go so that the draw is there when the action enters. Rows without a
    // spread leave it unused, and ClearScript below keeps it from reaching the next row.
    engine::Random::Script({row.unit});
    Go();
    ExpectNear(BodyOf(o).Velocity(), row.velocity);
    // The action also writes the velocity it computed to its own x and y fields.
    ExpectNear(Vec2(f.x.Value(), f.y.Value()), row.velocity);
    EXPECT_TRUE(f.finished);
    engine::Random::ClearScript();
    engine::DestroyNow(o);
    engine::DestroyNow(hero);
  }
}

// Only the length of the velocity matters, not its direction: (6, -8) and (0, 10) are both speed
// 10, which gives 1.14 in x and 0.86 in y. The modifier then multiplies both, so 2 gives 2.28 and
// 1.72. The starting z of 3 must come through unchanged.
TEST_F(ForceActionsTest, ProjectileSquashStretchesAlongTheSpeed) {
  struct Row {
    const char* name;
    Vec2 velocity;
    float modifier;
    Vec3 scale;
  };
  const Row rows[] = {
      {"at rest", Vec2(0, 0), 1.5f, Vec3(1.5f, 1.5f, 3)},
      {"speed 10", Vec2(6, -8), 1.0f, Vec3(1.14f, 0.86f, 3)},
      {"speed 10 scaled", Vec2(0, 10), 2.0f, Vec3(2.28f, 1.72f, 3)},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    SceneObject& o = Flier(row.name);
    o.Transform().SetLocalScale(Vec3(1, 1, 3));
    auto& s = Armed<ProjectileSquash>(o);
    s.scaleModifier = engine::FloatParam(row.modifier);
    Frames(1);
    BodyOf(o).SetVelocity(row.velocity);
    Go();
    const Vec3 got = o.Transform().LocalScale();
    EXPECT_NEAR(got.x, row.scale.x, 1e-5f);
    EXPECT_NEAR(got.y, row.scale.y, 1e-5f);
    EXPECT_FLOAT_EQ(got.z, row.scale.z);
    engine::DestroyNow(o);
  }
}

TEST_F(ForceActionsTest, ProjectileSquashLimitsTheStretch) {
  SceneObject& o = Flier();
  auto& s = Armed<ProjectileSquash>(o);
  s.stretchMinX = 1.5f;   // raises the x stretch of a slow body
  s.stretchMaxY = 0.5f;   // and lowers its y
  Frames(1);
  // Speed 10 alone would stretch to 1.14 and 0.86, so both limits have to act for the results
  // below.
  BodyOf(o).SetVelocity(Vec2(10, 0));
  Go();
  EXPECT_NEAR(o.Transform().LocalScale().x, 1.5f, 1e-5f);
  EXPECT_NEAR(o.Transform().LocalScale().y, 0.5f, 1e-5f);
}

// The only way from "A" to "B" is FINISHED, so ending in "B" shows that the setters in "A"
// finished. One frame covers both states, and the checks read what is left after "B" has run.
TEST_F(ForceActionsTest, BodySettersChangeTheBodyAndFinish) {
  SceneObject& o = Flier();
  Machine& m = MachineOn(o);
  engine::State& a = m.AddState("A");
  auto& spin = a.Add<SetAngularVelocity2d>();
  spin.angularVelocity = engine::FloatParam(90.0f);
  a.Add<SetExtrapolate>();
  auto& sim = a.Add<SetRigidbodySimulated2D>();
  sim.isSimulated = engine::BoolParam(false);
  a.AddTransition("FINISHED", "B");
  engine::State& b = m.AddState("B");
  b.Add<SetInterpolateNone>();
  auto& keep = b.Add<SetAngularVelocity2d>();
  // A none value must leave the spin alone, so the 90 set in "A" is still there at the end.
  keep.angularVelocity = engine::FloatParam::None();
  Frames(1);
  EXPECT_EQ(m.ActiveStateName(), "B");
  EXPECT_FLOAT_EQ(BodyOf(o).AngularVelocity(), 90.0f);
  EXPECT_EQ(BodyOf(o).Interpolation(), 0);
  EXPECT_FALSE(BodyOf(o).Simulated());
}

TEST_F(ForceActionsTest, BadFieldsInMachineDataAreLoggedAndTheRestLoads) {
  // Created inactive so that the machine gets its states from JSON before it starts; SetActive
  // below wakes it with the data in place.
  SceneObject& o = engine::SceneObject::CreateIn(engine::World::ActiveScene(), "Enemy_1", false);
  // Without gravity, the pushed velocity is the only motion the final check can see.
  o.AddComponent<engine::Body2D>().SetGravityScale(0.0f);
  Machine& m = MachineOn(o);
  // The load still succeeds with two bad fields in the data: each is reported and left out, and
  // the other fields of the same action are kept.
  ASSERT_TRUE(m.LoadFromJson(R"({
    "name": "Control", "startState": "Push",
    "states": [{"name": "Push", "actions": [{"type": "AddForce2dV2", "fields": {
      "vector": {"x": 50, "y": 0}, "spin": 3, "everyFrame": "often", "maxSpeedY": {"none": true}}}]}]})"));
  o.SetActive(true);
  Frames(2);
  const std::string where = "Action \"AddForce2dV2\" in state \"Push\" of machine \"Control\" on \"Enemy_1\": ";
  // The whole list is compared, so an extra message or a different order fails too. The messages
  // come in the order of the fields in the data.
  EXPECT_EQ(log.Texts(), (std::vector<std::string>{where + "field \"spin\": unknown field of AddForce2dV2",
                                                   where + "field \"everyFrame\": expects Boolean, got \"often\""}));
  EXPECT_EQ(log.Count(LogLevel::Warning), 2);
  // vector applied once (everyFrame kept its false), y pinned by the present none cap
  ExpectNear(BodyOf(o).Velocity(), Vec2(1, 0));
}

}  // namespace
