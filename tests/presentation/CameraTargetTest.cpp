/*
 * Checks how the camera target follows the hero: sticking and easing, look-ahead and dash offsets,
 * lock zones, the fall catcher, quakes and damp times. SetUp provides a room, a hero and an
 * initialised hub; a test then writes the target's fields, places things and steps Frames before
 * it reads anything back. The target keeps state between frames, so the order of placing and
 * stepping is part of what is tested. Expected numbers rest on a frame of 0.02 seconds.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/Body2D.h"
#include "hero/HeroControllerStates.h"
#include "tests/presentation/CameraFixture.h"

namespace {

using TargetMode = CameraTarget::TargetMode;

// A 100 x 80 room with a still hero; the camera stays frozen, so only the target and its fall
// catcher move things.
class CameraTargetTest : public cameratest::CameraTest {
 protected:
  void SetUp() override {
    CameraTest::SetUp();
    MakeRoom(100, 80);
    StillHero({30.0f, 20.0f});
    hub->SceneInit();
    PlaceCamera(30.0f, 20.0f);
  }
};

TEST_F(CameraTargetTest, AHeroRunningPastTheTargetIsStuckToAtOnce) {
  PlaceTarget(10.0f, 20.0f);
  target->stickToHeroX = false;
  PlaceHero(5.0f, 20.0f);
  Frames(1);
  // From 5 to 6 the hero stays on the low side of a target easing down from 10, so neither frame
  // counts as passing it.
  PlaceHero(6.0f, 20.0f);
  Frames(1);
  const float eased = TargetAt().x;
  EXPECT_GT(eased, 6.0f) << "still behind the target: eased towards it, not stuck";
  EXPECT_LT(eased, 10.0f);
  EXPECT_FALSE(target->stickToHeroX);

  PlaceHero(eased + 3.0f, 20.0f);
  Frames(1);
  EXPECT_TRUE(target->stickToHeroX);
  EXPECT_FLOAT_EQ(TargetAt().x, eased + 3.0f) << "passed in one frame: on the hero";
  PlaceHero(eased + 6.0f, 20.0f);
  Frames(1);
  EXPECT_FLOAT_EQ(TargetAt().x, eased + 6.0f) << "sticking is not cleared by moving on";
}

TEST_F(CameraTargetTest, ATargetWithinTheSnapDistanceSticks) {
  PlaceTarget(10.0f, 20.0f);
  target->stickToHeroX = false;
  PlaceHero(10.1f, 20.0f);
  Frames(1);
  EXPECT_TRUE(target->stickToHeroX);
  EXPECT_FLOAT_EQ(TargetAt().x, 10.1f);
}

TEST_F(CameraTargetTest, LookAheadGrowsWithFacingAndIsCutAtLockEdges) {
  target->xLookAhead = 3.0f;
  hero->cState->facingRight = true;
  Frames(10);
  EXPECT_NEAR(target->xOffset, 10 * 6.0f * 0.02f, 1e-4f) << "6 units a second";
  // 50 frames at 0.12 each would reach 6.0 if nothing stopped the growth at 3.0.
  Frames(40);
  EXPECT_FLOAT_EQ(target->xOffset, 3.0f) << "never past the look-ahead";

  struct Case {
    const char* name;
    float lockMin, lockMax;
    float expectedEdge;
  };
  // The target sits on the hero at 30.5 inside the lock; its offset may not reach out of it.
  const std::vector<Case> cases = {
      {"range narrower than the look-ahead", 30.0f, 31.0f, 31.0f},
      {"inverted range: the lower edge wins", 32.0f, 31.0f, 32.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlaceHero(30.5f, 20.0f);
    PlaceTarget(30.5f, 20.0f);
    // Set again for each case. From 30.5 a full offset of 3 would reach 33.5, past both upper
    // edges; with the target still at 30.5 the cases leave offsets of 0.5 and 1.5.
    target->xOffset = 3.0f;
    target->mode = TargetMode::LOCK_ZONE;
    target->xLockMin = c.lockMin;
    target->xLockMax = c.lockMax;
    target->yLockMin = 0.0f;
    target->yLockMax = 70.0f;
    Frames(5);
    EXPECT_NEAR(TargetAt().x + target->xOffset, c.expectedEdge, 1e-4f);
  }
}

TEST_F(CameraTargetTest, DashOffsetNeedsFiveUnitsASecond) {
  struct Case {
    float velocityX;
    bool facingRight, superDashing;
    float expected;
  };
  target->dashLookAhead = 4.0f;
  target->superDashLookAhead = 7.0f;
  // The speed limit holds for the plain dash only: a super dash gives its full 7 at 2 units a
  // second and even at rest. The last row also shows that the sign comes from the facing, as its
  // velocity is 0.
  const std::vector<Case> cases = {
      {4.9f, true, false, 0.0f},   {-4.9f, false, false, 0.0f}, {5.1f, true, false, 4.0f},
      {-5.1f, false, false, -4.0f}, {2.0f, true, true, 7.0f},   {0.0f, false, true, -7.0f},
  };
  hero->cState->dashing = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "velocity " << c.velocityX << " super " << c.superDashing);
    heroBody->SetVelocity({c.velocityX, 0.0f});
    hero->cState->facingRight = c.facingRight;
    target->SetSuperDash(c.superDashing);
    Frames(1);
    EXPECT_FLOAT_EQ(target->dashOffset, c.expected);
  }
}

TEST_F(CameraTargetTest, FallCatcherBuildsSpeedOverFramesThenTiesTheCameraToTheHero) {
  PlaceHero(30.0f, 20.0f);
  PlaceCamera(30.0f, 60.0f);
  hero->cState->falling = true;
  // Speed before frame i is 80 x 0.02 x i = 1.6 i; the camera drops by that x 0.02 each frame.
  Frames(5);
  EXPECT_NEAR(target->fallCatcher, 8.0f, 1e-4f);
  // The camera moves by the speed from before the frame's increase, hence the sum from 0: 10 x
  // 0.032 = 0.32, which leaves it at 59.68.
  EXPECT_NEAR(CameraAt().y, 60.0f - 0.032f * (0 + 1 + 2 + 3 + 4), 1e-4f);
  EXPECT_FLOAT_EQ(TargetAt().y, CameraAt().y) << "the target rides with the camera";
  Frames(10);
  EXPECT_NEAR(target->fallCatcher, 24.0f, 1e-3f);
  // 15 frames give 24.0, still below 25, so one more whole step of 1.6 is added and the speed
  // overshoots to 25.6.
  Frames(1);
  EXPECT_NEAR(target->fallCatcher, 25.6f, 1e-3f) << "the first value of 25 or more";
  Frames(5);
  EXPECT_NEAR(target->fallCatcher, 25.6f, 1e-3f) << "stops growing";
  EXPECT_FALSE(target->fallStick);

  // At 25.6 x 0.02 = 0.512 a frame, 200 frames cover about 102 units, far more than the 40 or less
  // that remain.
  Frames(200);
  EXPECT_TRUE(target->fallStick);
  EXPECT_FLOAT_EQ(target->fallCatcher, 0.0f);
  EXPECT_FLOAT_EQ(CameraAt().y, 20.1f);
  EXPECT_FLOAT_EQ(TargetAt().y, 20.1f);

  hero->cState->falling = false;
  Frames(1);
  EXPECT_FALSE(target->fallStick) << "landing lets go";
}

TEST_F(CameraTargetTest, FallCatcherLeavesTheCameraOnALockBottomWithinTheMargin) {
  PlaceHero(30.0f, 20.0f);
  PlaceCamera(30.0f, 40.0f);
  hero->cState->falling = true;
  target->mode = TargetMode::LOCK_ZONE;
  target->xLockMin = 0.0f;
  target->xLockMax = 85.4f;
  // The camera at 40 is 0.05 above this lock bottom, close enough to keep the catcher from
  // starting although the hero falls 20 units below.
  target->yLockMin = 39.95f;
  target->yLockMax = 71.7f;
  Frames(30);
  EXPECT_FLOAT_EQ(CameraAt().y, 40.0f);
  EXPECT_FLOAT_EQ(target->fallCatcher, 0.0f);
}

TEST_F(CameraTargetTest, QuakingInFreeModeStillFollowsTheHerosHeight) {
  target->mode = TargetMode::FREE;
  PlaceTarget(12.0f, 30.0f);
  PlaceHero(30.0f, 7.0f);
  Frames(1);
  EXPECT_EQ(TargetAt(), (engine::Vec3{12.0f, 30.0f, 0.0f})) << "free: the target stays";
  target->SetQuake(true);
  Frames(1);
  // Only the height is taken from the hero; x stays 12 although he stands at 30.
  EXPECT_EQ(TargetAt(), (engine::Vec3{12.0f, 7.0f, 0.0f}));
}

TEST_F(CameraTargetTest, SlowDampTimesReturnToNormalFrameByFrame) {
  target->dampTimeNormal = 0.2f;
  target->dampTimeX = 0.25f;
  target->dampTimeY = 0.1f;
  // 0.05 seconds run out in the third frame of 0.02, so the easing of the damp times first shows
  // in the fourth.
  target->slowTimer = 0.05f;
  Frames(3);
  EXPECT_FLOAT_EQ(target->dampTimeX, 0.25f) << "held while the slow timer runs";
  Frames(2);
  EXPECT_NEAR(target->dampTimeX, 0.25f - 2 * 0.007f, 1e-6f) << "0.007 a frame";
  EXPECT_FLOAT_EQ(target->dampTimeY, 0.2f) << "below normal snaps back to it";
}

TEST_F(CameraTargetTest, WithoutAHeroOrOutsideGameplayTheTargetGoesFree) {
  EnterScene("Menu_Title");
  hub->SceneInit();
  EXPECT_EQ(target->mode, TargetMode::FREE);
  EXPECT_FALSE(target->isGameplayScene);
}

}  // namespace
