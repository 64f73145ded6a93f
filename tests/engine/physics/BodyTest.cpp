#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/physics/Body2D.h"
#include "engine/physics/BoxShape.h"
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
    Frames(1);
    EXPECT_NEAR(b.Velocity().x, c.velocityAfterTwoSteps.x, 1e-5);
    EXPECT_NEAR(b.Velocity().y, c.velocityAfterTwoSteps.y, 1e-5);
  }
}

TEST_F(BodyTest, GravityScaleAndPositionWriteBack) {
  Body2D& b = MakeBody(BodyType2D::Dynamic, {1, 2});
  engine::Physics2D::SetGravity({0, -10});
  b.SetGravityScale(0.5f);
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
  EXPECT_EQ(spinner.Rotation(), 0.0f);
}

TEST_F(BodyTest, NotSimulatedBodiesStayAndAreNotSeen) {
  Body2D& b = MakeBody(BodyType2D::Dynamic, {0, 5});
  b.SetVelocity({3, 0});
  b.SetSimulated(false);
  Frames(3);
  EXPECT_EQ(b.Object().Transform().Position().x, 0.0f);
  EXPECT_FALSE(engine::Physics2D::Raycast({0, 10}, {0, -1}));
  b.SetSimulated(true);
  EXPECT_TRUE(engine::Physics2D::Raycast({0, 10}, {0, -1}));
}

TEST_F(BodyTest, TransformMovedByCodeReachesTheBodyBeforeTheStep) {
  Body2D& b = MakeBody(BodyType2D::Kinematic);
  b.SetVelocity({1, 0});
  Frames(1);
  b.Object().Transform().SetPosition({10, 0, 0});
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
  EXPECT_FALSE(b.IsSleeping());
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
