/*
 * Steps a 2D physics world in frames of 0.02 s and compares velocities, positions and sleep state
 * with values worked out by hand. Most tests get one unit box from MakeBody, act on its body, run
 * frames and then read the body, its object's transform or both, since the two must agree after a
 * step. Tests that loop over cases call Engine::Init at the start of each pass, so nothing built
 * for one case can touch the next, and each pass makes its objects anew.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/physics/Body2D.h"
#include "engine/physics/BoxShape.h"
#include "engine/physics/CircleShape.h"
#include "engine/physics/Physics2D.h"
#include "tests/engine/physics/PhysicsTestKit.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::Body2D;
using engine::BodyType2D;
using engine::Vec2;

class BodyTest : public testsupport::EngineTest {
 protected:
  // A unit box with a body of the given type, no gravity.
  Body2D& MakeBody(BodyType2D type, Vec2 at = {0, 0}) {
    // Gravity belongs to the whole world, so a test that needs it must set it after this call, as
    // GravityScaleAndPositionWriteBack does.
    engine::Physics2D::SetGravity({0, 0});
    auto& o = engine::SceneObject::Create("body");
    o.Transform().SetPosition({at.x, at.y, 0});
    auto& b = o.AddComponent<Body2D>();
    b.SetType(type);
    o.AddComponent<engine::BoxShape>();
    return b;
  }
};

TEST_F(BodyTest, ForcesAndImpulsesFollowNewtonPerStep) {
  struct Case {
    const char* name;
    std::function<void(Body2D&)> act;
    Vec2 velocityAfterOneStep;
    Vec2 velocityAfterTwoSteps;
  };
  // Mass 2: a force of 10 for one step adds 10 / 2 * 0.02 = 0.1; an impulse of 1 adds 0.5 at once.
  const Case cases[] = {
      {"force acts in the next step only", [](Body2D& b) { b.AddForce({10, 0}); }, {0.1f, 0}, {0.1f, 0}},
      {"impulse", [](Body2D& b) { b.AddForce({0, 1}, engine::ForceMode2D::Impulse); }, {0, 0.5f}, {0, 0.5f}},
      {"force at the centre point", [](Body2D& b) { b.AddForceAtPosition({10, 0}, {0, 0}); }, {0.1f, 0}, {0.1f, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Engine::Init();
    Body2D& b = MakeBody(BodyType2D::Dynamic);
    b.SetMass(2);
    c.act(b);
    Frames(1);
    EXPECT_NEAR(b.Velocity().x, c.velocityAfterOneStep.x, 1e-5);
    EXPECT_NEAR(b.Velocity().y, c.velocityAfterOneStep.y, 1e-5);
    // The second step adds nothing: a force that was kept would bring the velocity to 0.2.
    Frames(1);
    EXPECT_NEAR(b.Velocity().x, c.velocityAfterTwoSteps.x, 1e-5);
    EXPECT_NEAR(b.Velocity().y, c.velocityAfterTwoSteps.y, 1e-5);
  }
}

TEST_F(BodyTest, GravityScaleAndPositionWriteBack) {
  Body2D& b = MakeBody(BodyType2D::Dynamic, {1, 2});
  engine::Physics2D::SetGravity({0, -10});
  b.SetGravityScale(0.5f);
  // Gravity of -10 at scale 0.5 adds -5 * 0.02 = -0.1 per step. Moving with the old velocity
  // instead of the new one would give a drop of 0.002 after two steps, not 0.006.
  Frames(2);
  // Semi-implicit Euler: v1 = -0.1, y1 = 2 - 0.002; v2 = -0.2, y2 = y1 - 0.004.
  EXPECT_NEAR(b.Velocity().y, -0.2f, 1e-5);
  EXPECT_NEAR(b.Object().Transform().Position().y, 2 - 0.006f, 1e-5);
  EXPECT_NEAR(b.Object().Transform().Position().x, 1, 1e-6);
}

TEST_F(BodyTest, AngularVelocityIsInDegreesPerSecond) {
  Body2D& b = MakeBody(BodyType2D::Kinematic);
  b.SetAngularVelocity(90);
  Frames(5);  // 0.1 s
  EXPECT_NEAR(b.AngularVelocity(), 90, 1e-3);
  // 90 degrees a second for 0.1 s is 9 degrees. Box2D itself works in radians, so a missed
  // conversion would show here.
  EXPECT_NEAR(b.Rotation(), 9, 1e-3);
  EXPECT_NEAR(b.Object().Transform().Euler().z, 9, 1e-3);
}

TEST_F(BodyTest, MovePositionTakesEffectInTheNextStep) {
  for (BodyType2D type : {BodyType2D::Kinematic, BodyType2D::Dynamic}) {
    SCOPED_TRACE(int(type));
    engine::Engine::Init();
    Body2D& b = MakeBody(type);
    b.MovePosition({0.5f, 0.25f});
    EXPECT_EQ(b.Position(), Vec2(0, 0));
    Frames(1);
    EXPECT_NEAR(b.Position().x, 0.5f, 1e-5);
    EXPECT_NEAR(b.Object().Transform().Position().y, 0.25f, 1e-5);
    // Covering 0.5 in one 0.02 s step takes a speed of 25, which would carry the body on to 1.0 if
    // it were kept.
    Frames(1);
    EXPECT_NEAR(b.Position().x, 0.5f, 1e-5) << "the move does not leave a velocity behind";
  }
}

TEST_F(BodyTest, ConstraintsFreezeAxes) {
  struct Case {
    uint32_t constraints;
    Vec2 expected;
  };
  // Velocity (1, 1) for 5 steps moves 0.1 along each free axis.
  const Case cases[] = {{engine::FreezeNone, {0.1f, 0.1f}},
                        {engine::FreezePositionX, {0, 0.1f}},
                        {engine::FreezePositionY, {0.1f, 0}},
                        {engine::FreezePositionX | engine::FreezePositionY, {0, 0}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.constraints);
    engine::Engine::Init();
    Body2D& b = MakeBody(BodyType2D::Dynamic);
    b.SetConstraints(c.constraints);
    b.SetVelocity({1, 1});
    Frames(5);
    EXPECT_NEAR(b.Position().x, c.expected.x, 1e-5);
    EXPECT_NEAR(b.Position().y, c.expected.y, 1e-5);
  }
  engine::Engine::Init();
  Body2D& spinner = MakeBody(BodyType2D::Dynamic);
  spinner.SetFixedRotation(true);
  spinner.AddTorque(5);
  Frames(3);
  // Exact equality holds because a body with fixed rotation does not turn at all, whatever the
  // torque.
  EXPECT_EQ(spinner.Rotation(), 0.0f);
}

TEST_F(BodyTest, NotSimulatedBodiesStayAndAreNotSeen) {
  Body2D& b = MakeBody(BodyType2D::Dynamic, {0, 5});
  b.SetVelocity({3, 0});
  b.SetSimulated(false);
  // At speed 3 a simulated body would have moved 0.18 in these three steps.
  Frames(3);
  EXPECT_EQ(b.Object().Transform().Position().x, 0.0f);
  EXPECT_FALSE(engine::Physics2D::Raycast({0, 10}, {0, -1}));
  // The ray finds the box again at once, with no step run in between.
  b.SetSimulated(true);
  EXPECT_TRUE(engine::Physics2D::Raycast({0, 10}, {0, -1}));
}

TEST_F(BodyTest, TransformMovedByCodeReachesTheBodyBeforeTheStep) {
  Body2D& b = MakeBody(BodyType2D::Kinematic);
  b.SetVelocity({1, 0});
  Frames(1);
  b.Object().Transform().SetPosition({10, 0, 0});
  // The body already reports the new position before a step. If the step started from the old one,
  // the result would be 0.04 and not 10.02.
  EXPECT_NEAR(b.Position().x, 10, 1e-6);
  Frames(1);
  EXPECT_NEAR(b.Object().Transform().Position().x, 10.02f, 1e-5);
}

TEST_F(BodyTest, SleepsAtRestAndWakesOnForce) {
  Body2D& b = MakeBody(BodyType2D::Dynamic);
  EXPECT_FALSE(b.IsSleeping());
  Frames(40);  // more than Box2D's half second of rest
  EXPECT_TRUE(b.IsSleeping());
  b.AddForce({1, 0});
  // The force wakes the body at the call, not at the next step.
  EXPECT_FALSE(b.IsSleeping());
}

// A stack of three boxes asleep on the ground, then something that wakes part of it. The
// simulation wakes touching bodies along with the one woken, without telling anyone: every body
// it moves must still have its transform follow.
TEST_F(BodyTest, TransformsFollowEveryBodyTheSimulationWakes) {
  struct Room {
    engine::SceneObject* ground = nullptr;
    std::vector<Body2D*> stack;  // bottom first
  };
  // The type is not set, as a new body is dynamic. Gravity is left as Init sets it: without it,
  // taking the ground away would move nothing.
  auto dynamicBox = [](const char* name, Vec2 at) -> Body2D& {
    auto& o = engine::SceneObject::Create(name);
    o.Transform().SetPosition({at.x, at.y, 0});
    auto& b = o.AddComponent<Body2D>();
    o.AddComponent<engine::BoxShape>();
    return b;
  };
  struct Case {
    const char* name;
    std::function<void(Room&)> wake;
  };
  const Case cases[] = {
      {"a ball lands on the top box",
       [&](Room&) {
         auto& ball = engine::SceneObject::Create("ball");
         ball.Transform().SetPosition({0.3f, 6, 0});
         ball.AddComponent<Body2D>().SetVelocity({0, -8});
         ball.AddComponent<engine::CircleShape>().SetRadius(0.3f);
       }},
      {"an impulse on the bottom box",
       [](Room& r) { r.stack[0]->AddForce({3, 0}, engine::ForceMode2D::Impulse); }},
      {"the bottom box is moved by code",
       [](Room& r) { r.stack[0]->Object().Transform().SetPosition({0.3f, 0.5f, 0}); }},
      {"the top box is given a velocity", [](Room& r) { r.stack[2]->SetVelocity({1, 2}); }},
      {"the ground goes away", [](Room& r) { r.ground->SetActive(false); }},
      {"the ground grows under the stack",
       [](Room& r) { r.ground->Get<engine::BoxShape>()->SetSize({20, 1.3f}); }},
      {"a kinematic pusher moves into the middle box",
       [&](Room&) {
         // Its right side starts at x = -2.5 and the middle box's left side is at -0.5, so at
         // speed 3 it arrives after about 0.67 s, within the 90 frames watched.
         Body2D& pusher = dynamicBox("pusher", {-3, 1.5f});
         pusher.SetType(BodyType2D::Kinematic);
         pusher.SetVelocity({3, 0});
       }},
      {"the top box leaves the simulation and comes back higher up",
       [](Room& r) {
         r.stack[2]->SetSimulated(false);
         r.stack[2]->Object().Transform().SetPosition({0, 5, 0});
         r.stack[2]->SetSimulated(true);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Engine::Init();
    Room room;
    room.ground = &engine::SceneObject::Create("ground");
    room.ground->Transform().SetPosition({0, -0.5f, 0});
    room.ground->AddComponent<engine::BoxShape>().SetSize({20, 1});
    for (int i = 0; i < 3; ++i) room.stack.push_back(&dynamicBox("box", {0, 0.5f + float(i)}));
    Frames(150);
    // The case means something only if the whole stack is asleep before the wake.
    for (const Body2D* b : room.stack) ASSERT_TRUE(b->IsSleeping());
    std::vector<Vec2> rest;
    for (const Body2D* b : room.stack) rest.push_back(b->Position());

    c.wake(room);
    bool middleWoke = false;
    float moved = 0.0f;
    std::string firstMismatch;
    for (int frame = 0; frame < 90 && firstMismatch.empty(); ++frame) {
      Frames(1);
      for (size_t i = 0; i < room.stack.size(); ++i) {
        const Body2D& b = *room.stack[i];
        const engine::Vec3 t = b.Object().Transform().Position();
        const Vec2 p = b.Position();
        moved = std::max(moved, (p - rest[i]).Magnitude());
        // No case acts on the middle box directly, so its waking is the simulation's own doing.
        middleWoke = middleWoke || (i == 1 && !b.IsSleeping());
        // The step that puts a body to sleep may still move it by a hair.
        const float slack = b.IsSleeping() ? 1e-3f : 0.0f;
        // An awake body has no slack: its transform must equal its position exactly.
        if (std::abs(t.x - p.x) > slack || std::abs(t.y - p.y) > slack) {
          firstMismatch = "box " + std::to_string(i) + " at frame " + std::to_string(frame);
          break;
        }
      }
    }
    EXPECT_EQ(firstMismatch, "") << "a transform left behind by its body";
    // Without these two checks a case in which nothing woke or moved would pass, as the transforms
    // would agree trivially.
    EXPECT_TRUE(middleWoke);
    EXPECT_GT(moved, 1e-3f);
  }
}

TEST_F(BodyTest, NonFiniteValuesAreRefused) {
  Body2D& b = MakeBody(BodyType2D::Dynamic);
  const float nan = std::nanf("");
  b.SetVelocity({1, 0});
  b.SetVelocity({nan, 0});
  b.SetPosition({nan, 1});
  b.MovePosition({0, INFINITY});
  b.AddForce({nan, nan});
  b.SetMass(0);
  b.SetGravityScale(nan);
  // Refused calls leave the earlier value in place, a mass of 0 included, and the body moves on at
  // speed 1 to 0.02.
  EXPECT_EQ(b.Velocity(), Vec2(1, 0));
  EXPECT_EQ(b.Mass(), 1.0f);
  EXPECT_EQ(b.GravityScale(), 1.0f);
  Frames(1);
  EXPECT_NEAR(b.Position().x, 0.02f, 1e-6);
  EXPECT_GE(log.Count(engine::LogLevel::Error), 5);
}

TEST_F(BodyTest, InterpolationIsStored) {
  Body2D& b = MakeBody(BodyType2D::Dynamic);
  b.SetInterpolation(2);
  EXPECT_EQ(b.Interpolation(), 2);
}

}  // namespace
