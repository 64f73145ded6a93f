/*
 * Runs five small combat components through simulated frames and checks them from outside by
 * velocity, rotation, scale, active flag and state. The fixture turns gravity off and offers a
 * camera and a finishing piece; the tests add the rest. Time passes through Frames at 0.02 s a
 * frame, so durations are checked as frame counts. Fields that a component reads on enable are set
 * while its object is inactive.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "combat/DestroyOutOfBounds.h"
#include "combat/FaceAngleSimple.h"
#include "combat/FinishingRigidBody.h"
#include "combat/HiveOstrelStinger.h"
#include "combat/KeepRotation.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/BoxShape.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteDraw.h"
#include "tests/support/TestWorld.h"

namespace {

// Euler angles may come back in either turn; compare them in 0..360.
float Wrap360(float degrees) {
  // fmod keeps the sign of its dividend: -80 stays -80 here, and the next line makes it 280.
  const float a = std::fmod(degrees, 360.0f);
  return a < 0.0f ? a + 360.0f : a;
}

class SmallBehavioursTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::Physics2D::SetGravity(engine::Vec2(0.0f, 0.0f));
  }

  // An orthographic camera looking at the origin.
  static engine::Camera& MakeCamera() {
    engine::SceneObject& o = engine::SceneObject::Create("Camera");
    o.Transform().SetPosition(engine::Vec3(0.0f, 0.0f, -10.0f));
    engine::Camera& camera = o.AddComponent<engine::Camera>();
    camera.ortho = true;
    return camera;
  }

  // A resting (sleeping is up to the simulation) piece with a body, a box and a sprite.
  static FinishingRigidBody& MakePiece(engine::SceneObject*& out) {
    engine::SceneObject& o = engine::SceneObject::Create("Piece_1");
    // The scale of 2 is the baseline of the shrink checks: half shrunk reads 1, a restored piece
    // reads 2.
    o.Transform().SetLocalScale(engine::Vec3(2.0f, 2.0f, 1.0f));
    o.AddComponent<engine::Body2D>();
    o.AddComponent<engine::BoxShape>().SetSize(engine::Vec2(0.5f, 0.5f));
    o.AddComponent<engine::SpriteDraw>();
    out = &o;
    return o.AddComponent<FinishingRigidBody>();
  }
};

TEST_F(SmallBehavioursTest, StingerFliesItsLifetimeAndRestartsFromItsFirstPlace) {
  engine::SceneObject& o = engine::SceneObject::Create("Stinger_1");
  o.Transform().SetLocalPosition(engine::Vec3(2.0f, 3.0f, 0.0f));
  o.AddComponent<engine::Body2D>();
  o.SetActive(false);  // tuned before its first enable, as placed objects are
  auto& stinger = o.AddComponent<HiveOstrelStinger>();
  // Degrees counter-clockwise from +x: 90 gives the velocity (0, 20), with a tolerance because a
  // float cosine of 90 degrees is not exactly 0.
  stinger.direction = 90.0f;
  stinger.time = 0.1f;
  o.SetActive(true);
  Frames(1);
  EXPECT_NEAR(o.Get<engine::Body2D>()->Velocity().x, 0.0f, 1e-4f);
  EXPECT_NEAR(o.Get<engine::Body2D>()->Velocity().y, 20.0f, 1e-4f);
  // The frame already run counts. 0.1 s is 5 frames, the 5..7 window absorbs rounding, and the
  // limit of 50 ends the loop if the stinger stays on.
  int frames = 1;
  while (o.OwnActive() && frames < 50) {
    Frames(1);
    ++frames;
  }
  EXPECT_FALSE(o.OwnActive());
  EXPECT_GE(frames, 5);
  EXPECT_LE(frames, 7);
  EXPECT_GT(o.Transform().LocalPosition().y, 3.5f);

  o.SetActive(true);  // from the pool again
  // Read before another frame runs, so the return to the first place has to happen in the enable
  // itself.
  EXPECT_EQ(o.Transform().LocalPosition(), engine::Vec3(2.0f, 3.0f, 0.0f));
  Frames(3);
  EXPECT_TRUE(o.OwnActive());  // a full lifetime again
}

TEST_F(SmallBehavioursTest, RotationLockAndVelocityFacing) {
  engine::SceneObject& parent = engine::SceneObject::Create("Parent");
  engine::SceneObject& child = engine::SceneObject::Create("Child");
  child.Transform().SetParent(&parent.Transform());
  child.AddComponent<KeepRotation>().angle = 30.0f;
  Frames(1);
  child.Transform().SetLocalEuler(engine::Vec3(0.0f, 0.0f, 100.0f));
  Frames(1);
  EXPECT_NEAR(Wrap360(child.Transform().LocalEuler().z), 30.0f, 1e-3f);

  engine::SceneObject& o = engine::SceneObject::Create("Shard_1");
  auto& body = o.AddComponent<engine::Body2D>();
  body.SetVelocity(engine::Vec2(0.0f, -2.0f));
  o.SetActive(false);
  auto& face = o.AddComponent<FaceAngleSimple>();
  face.angleOffset = 10.0f;
  o.SetActive(true);  // faces once on enable
  // Velocity (0, -2) points at -90 degrees; the offset of 10 makes -80, which wraps to 280.
  EXPECT_NEAR(Wrap360(o.Transform().LocalEuler().z), 280.0f, 1e-3f);
  body.SetVelocity(engine::Vec2(-1.0f, 0.0f));
  Frames(1);
  EXPECT_NEAR(Wrap360(o.Transform().LocalEuler().z), 280.0f, 1e-3f);  // not every frame
  face.everyFrame = true;
  Frames(1);
  EXPECT_NEAR(Wrap360(o.Transform().LocalEuler().z), 190.0f, 1e-3f);
}

TEST_F(SmallBehavioursTest, OutOfBoundsSwitchesOffBelowMinusOne) {
  engine::SceneObject& o = engine::SceneObject::Create("Debris_1");
  o.AddComponent<DestroyOutOfBounds>();
  // The limit itself is still inside: -1 stays on, -1.01 is switched off.
  o.Transform().SetPosition(engine::Vec3(0.0f, -1.0f, 0.0f));
  Frames(1);
  EXPECT_TRUE(o.OwnActive());
  o.Transform().SetPosition(engine::Vec3(0.0f, -1.01f, 0.0f));
  Frames(1);
  EXPECT_FALSE(o.OwnActive());
}

TEST_F(SmallBehavioursTest, FinishingPieceCountsRestAcrossMovesThenShrinks) {
  MakeCamera();
  engine::SceneObject* o = nullptr;
  FinishingRigidBody& piece = MakePiece(o);
  piece.waitDuration = 1.0f;
  engine::Body2D& body = *o->Get<engine::Body2D>();
  // Let it fall asleep, rest a while, move, rest again: the rest adds up.
  int restingFrames = 0;
  for (int i = 0; i < 400 && piece.State() == FinishingRigidBody::States::Ready; ++i) {
    // One frame of motion wakes the body in the middle of its rest. If waking reset the rest, far
    // more than 52 resting frames would pass before the shrink.
    if (i == 60) body.SetVelocity(engine::Vec2(0.5f, 0.0f));
    if (i == 61) body.SetVelocity(engine::Vec2(0.0f, 0.0f));
    if (body.IsSleeping()) ++restingFrames;
    Frames(1);
  }
  ASSERT_EQ(piece.State(), FinishingRigidBody::States::Shrinking);
  EXPECT_GE(restingFrames, 49);  // 1 s of rest at 0.02 s a frame
  EXPECT_LE(restingFrames, 52);
  // 25 frames take the scale from 2 to about 1, so about 50 finish the shrink; the 30 that follow
  // run past its end.
  Frames(25);
  EXPECT_NEAR(o->Transform().LocalScale().x, 1.0f, 0.1f);  // about half through the shrink
  Frames(30);
  EXPECT_FALSE(o->OwnActive());
  EXPECT_EQ(piece.State(), FinishingRigidBody::States::Concluded);
  EXPECT_EQ(o->Transform().LocalScale(), engine::Vec3(2.0f, 2.0f, 1.0f));  // restored
}

TEST_F(SmallBehavioursTest, MovingPieceNeverShrinks) {
  MakeCamera();
  engine::SceneObject* o = nullptr;
  FinishingRigidBody& piece = MakePiece(o);
  piece.waitDuration = 0.2f;
  piece.persistOffScreen = true;
  engine::Body2D& body = *o->Get<engine::Body2D>();
  for (int i = 0; i < 200; ++i) {
    // Flipping the sign each frame keeps the body awake yet near the origin, 0.006 units forth and
    // back. The 200 frames are 4 s, far beyond the 0.2 s wait.
    body.SetVelocity(engine::Vec2(0.0f, (i % 2 == 0) ? 0.3f : -0.3f));
    Frames(1);
  }
  EXPECT_EQ(piece.State(), FinishingRigidBody::States::Ready);
  EXPECT_TRUE(o->OwnActive());
}

TEST_F(SmallBehavioursTest, TenFramesOffScreenConcludeEvenWhileShrinking) {
  MakeCamera();
  engine::SceneObject* o = nullptr;
  FinishingRigidBody& piece = MakePiece(o);
  piece.waitDuration = 0.0f;
  for (int i = 0; i < 200 && piece.State() != FinishingRigidBody::States::Shrinking; ++i) Frames(1);
  ASSERT_EQ(piece.State(), FinishingRigidBody::States::Shrinking);
  // Too long to finish in the 15 frames (0.3 s) that follow, so the off-screen count is what ends
  // the piece.
  piece.shrinkDuration = 100.0f;
  Frames(5);
  ASSERT_LT(o->Transform().LocalScale().x, 2.0f);
  o->Transform().SetPosition(engine::Vec3(1000.0f, 0.0f, 0.0f));
  Frames(9);
  EXPECT_TRUE(o->OwnActive());
  Frames(1);
  EXPECT_FALSE(o->OwnActive());
  EXPECT_EQ(o->Transform().LocalScale(), engine::Vec3(2.0f, 2.0f, 1.0f));

  // Back on screen in between: the count starts again.
  o->Transform().SetPosition(engine::Vec3(1000.0f, 0.0f, 0.0f));
  o->SetActive(true);
  piece.waitDuration = 100.0f;
  // 8 frames off screen, 1 on and 9 off make 17 off in all. A count that carried over would have
  // passed ten, so staying active shows the reset.
  Frames(8);
  o->Transform().SetPosition(engine::Vec3(0.0f, 0.0f, 0.0f));
  Frames(1);
  o->Transform().SetPosition(engine::Vec3(1000.0f, 0.0f, 0.0f));
  Frames(9);
  EXPECT_TRUE(o->OwnActive());
  Frames(1);
  EXPECT_FALSE(o->OwnActive());
}

TEST_F(SmallBehavioursTest, NothingCountsWhilePaused) {
  engine::SceneObject* o = nullptr;
  FinishingRigidBody& piece = MakePiece(o);  // no camera: off screen from the start
  piece.waitDuration = 0.0f;
  engine::Time::SetTimeScale(0.0f);
  // Four times the ten off-screen frames that conclude a piece, and the zero wait would allow a
  // shrink too.
  Frames(40);
  EXPECT_TRUE(o->OwnActive());
  EXPECT_EQ(piece.State(), FinishingRigidBody::States::Ready);
  engine::Time::SetTimeScale(1.0f);
  Frames(10);
  EXPECT_FALSE(o->OwnActive());
}

}  // namespace
