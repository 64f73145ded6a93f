/*
 * Plays the hero through the sample movement room with scripted keys and compares positions,
 * speeds and state flags with values worked out from the hero's own constants, so a retuned
 * constant moves the expectation too. A test places the hero, presses or releases keys and lets
 * Run advance frames; a frame does its physics step before it reads the keys, so a press takes
 * effect on the body one frame later. Speeds read after a step therefore often lack one step of
 * gravity. Later tests call the ground, wall, roof and contact probes directly. Tests with several
 * cases share one hero and one room, so they release keys and let the hero settle between cases.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/InputKey.h"
#include "engine/input/InputScript.h"
#include "engine/input/Key.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/Contact2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Shape2D.h"
#include "engine/scene/Assets.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Scenes.h"
#include "input/HeroActions.h"
#include "persistence/PlayerData.h"
#include "tests/hero/HeroMovementFixture.h"
#include "world/NoHardLanding.h"
#include "world/NonSlider.h"

namespace herotest {
namespace {

using engine::InputScript;
using engine::Key;
using engine::LogLevel;
using engine::Vec2;

// The rise of a body whose upward speed is set to `speed` for `held` steps and then flies
// free, integrated as the simulation does (speed first, then position), in closed steps.
// With `cut` the upward speed is set to 0 after the held steps.
float ExpectedRise(float speed, int held, float gravity, float dt, bool cut = false) {
  // Gravity is taken off before the move, so a held step adds (speed - gravity * dt) * dt. With
  // speed 10, held 2, gravity 50 and dt 0.02, the two held steps move at 9 and the free ones at 8
  // down to 1: 54 * 0.02 = 1.08. With the cut only the held steps count, 0.36. Without the cut,
  // gravity must be above zero or the loop has no end.
  float v = 0.0f;
  float rise = 0.0f;
  for (int step = 0;; ++step) {
    if (step < held) v = speed;
    if (cut && step == held) break;
    v -= gravity * dt;
    if (v <= 0.0f) break;
    rise += v * dt;
  }
  return rise;
}

TEST_F(HeroMovementTest, TheHeroStandsOnTheRoomFloor) {
  EXPECT_TRUE(hero->cState->onGround);
  EXPECT_EQ(hero->hero_state, ActorStates::idle);
  EXPECT_NEAR(Position().y, StandHeight, 0.03f);
  EXPECT_TRUE(hero->CheckTouchingGround());
}

TEST_F(HeroMovementTest, RunningMovesAtRunSpeedAndTurnsTheHero) {
  InputScript::Press(Key::RightArrow);
  // Two frames let the key be read and the run begin, so the measured ten steps are all at full
  // speed.
  Run(2);
  const float start = Position().x;
  Run(10);
  EXPECT_NEAR(Position().x - start, hero->RUN_SPEED * 10 * Dt, 1e-3f);
  EXPECT_EQ(hero->hero_state, ActorStates::running);
  EXPECT_TRUE(hero->cState->facingRight);
  EXPECT_LT(heroObject->Transform().LocalScale().x, 0.0f) << "facing right mirrors the hero";
  InputScript::Release(Key::RightArrow);
  Run(2);
  EXPECT_EQ(hero->hero_state, ActorStates::idle);
  EXPECT_FLOAT_EQ(body->Velocity().x, 0.0f);
}

TEST_F(HeroMovementTest, AHeldJumpRisesForItsStepsAndTheFullArc) {
  const float ground = Position().y;
  InputScript::Press(Key::Z);
  Run();
  EXPECT_TRUE(hero->cState->jumping);
  const float peak = PeakOver(60);
  // WorldGravity points down and is negative; ExpectedRise subtracts its gravity and needs the
  // positive amount, scaled as the body's own gravity is.
  const float g = -WorldGravity.y * hero->DEFAULT_GRAVITY;
  // JUMP_STEPS + 1 steps of push: the jump ends once the count exceeds JUMP_STEPS.
  EXPECT_NEAR(peak - ground, ExpectedRise(hero->JUMP_SPEED, hero->JUMP_STEPS + 1, g, Dt), 0.03f);
  EXPECT_TRUE(hero->cState->onGround) << "back down within the second";
}

TEST_F(HeroMovementTest, AnEarlyReleaseCutsTheJumpOnceTheMinimumIsReached) {
  const float ground = Position().y;
  InputScript::Press(Key::Z);
  Run();
  InputScript::Release(Key::Z);
  // The release is looked at every frame while the button stays up: the cut waits for the
  // minimum number of steps.
  Run(hero->JUMP_STEPS_MIN - 1);
  EXPECT_TRUE(hero->cState->jumping);
  // The press frame only starts the jump, so JUMP_STEPS_MIN pushes end with this frame, the one
  // numbered JUMP_STEPS_MIN + 1. The cut follows the physics step, which is why the speed reads
  // exactly 0 and not one step of gravity below it.
  Run();
  EXPECT_FALSE(hero->cState->jumping);
  EXPECT_FLOAT_EQ(body->Velocity().y, 0.0f);
  const float peak = PeakOver(40);
  const float g = -WorldGravity.y * hero->DEFAULT_GRAVITY;
  EXPECT_NEAR(peak - ground, ExpectedRise(hero->JUMP_SPEED, hero->JUMP_STEPS_MIN, g, Dt, true), 0.03f);
}

TEST_F(HeroMovementTest, AJumpPressedInTheAirIsKeptForTwoStepsBeforeLanding) {
  // Without the double jump the press can only wait for the ground.
  data->hasDoubleJump = false;
  struct Case {
    int stepsBeforeLanding;
    bool jumps;
  };
  const Case cases[] = {{1, true}, {2, true}, {4, false}, {8, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "pressed " << c.stepsBeforeLanding << " steps before landing");
    // A key still held from the last case would not count as a new press.
    InputScript::ReleaseAll();
    Place({-14.0f, StandHeight + 3.0f});
    Run();
    // Find the landing frame of a plain drop from this height.
    const int landing = RunUntilGrounded(200);
    // Keeps the frame count of the second drop from going negative.
    ASSERT_GT(landing, c.stepsBeforeLanding);
    Run(20);
    InputScript::ReleaseAll();
    Place({-14.0f, StandHeight + 3.0f});
    Run();
    // The second drop repeats the first, with the press timed from its end. For a landing at frame
    // 30 and a press 2 steps before it, 27 frames run here; the press is read in frame 28, after
    // its physics step, and frames 29 and 30 remain before the ground.
    Run(landing - c.stepsBeforeLanding - 1);
    ASSERT_FALSE(hero->cState->onGround);
    InputScript::Press(Key::Z);
    Run(c.stepsBeforeLanding + 1);
    Run(3);
    // Either sign of a jump will do: the state flag, or a clear upward speed.
    EXPECT_EQ(hero->cState->jumping || body->Velocity().y > 1.0f, c.jumps);
    Run(60);
  }
}

TEST_F(HeroMovementTest, WalkingOffALedgeAllowsAJumpForTwoSteps) {
  struct Case {
    int stepsAfter;
    bool jumps;
  };
  // The buffer is read after the step whose contact ended and after the next one; the second
  // read is the frame after the one that saw the ledge.
  const Case cases[] = {{0, true}, {1, false}, {3, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.stepsAfter << " steps after leaving the platform");
    InputScript::ReleaseAll();
    hero->doubleJumped = true;  // a double jump must not stand in for the ledge jump
    // The platform ends at x 2, so from 1.5 a short run to the right carries the hero over the
    // edge.
    Place({1.5f, 4.25f + StandHeight + 0.02f});
    Run(5);
    ASSERT_TRUE(hero->cState->onGround);
    InputScript::Press(Key::RightArrow);
    int guard = 0;
    while (hero->cState->onGround && guard++ < 60) Run();
    // A full buffer also shows that the loop above stopped because the ground was lost and not
    // because the guard ran out.
    ASSERT_EQ(hero->ledgeBufferSteps, hero->LEDGE_BUFFER_STEPS) << "the buffer starts as the contact ends";
    Run(c.stepsAfter);
    InputScript::Press(Key::Z);
    Run(2);
    EXPECT_EQ(hero->cState->jumping, c.jumps);
    InputScript::ReleaseAll();
    // Enough frames to fall from the platform to the floor and settle before the next case.
    Run(80);
    hero->doubleJumped = false;
  }
}

TEST_F(HeroMovementTest, AHeadBumpEndsTheJumpAndBlocksLedgeJumps) {
  Place({0.0f, StandHeight + 0.02f});
  Run(5);
  InputScript::Press(Key::Z);
  bool bumped = false;
  for (int i = 0; i < 30 && !bumped; ++i) {
    Run();
    bumped = hero->headBumpSteps > 0;
  }
  ASSERT_TRUE(bumped) << "the platform's underside stops the rise";
  EXPECT_FALSE(hero->cState->jumping);
  // The box is 0.64 high from its centre, and the centre sits 0.08 below the position, so the head
  // is 0.56 above it. The platform is 0.5 thick under its top at 4.25, which puts the underside at
  // 3.75.
  EXPECT_LE(Position().y + 0.64f - 0.08f, 3.75f + 0.03f);
  // With the bump recent, the ledge buffer does not allow a jump.
  hero->ledgeBufferSteps = 2;
  EXPECT_FALSE(hero->CanJump());
  // The count falls by one a frame, so the block on ledge jumps is over after HEAD_BUMP_STEPS
  // frames.
  Run(hero->HEAD_BUMP_STEPS);
  EXPECT_EQ(hero->headBumpSteps, 0);
}

TEST_F(HeroMovementTest, TheDoubleJumpPushesFromItsFifthStep) {
  InputScript::Press(Key::Z);
  // The button has to come up in the air before the second press, since a held key would only
  // continue the first jump.
  Run(8);
  InputScript::Release(Key::Z);
  Run(2);
  ASSERT_FALSE(hero->cState->onGround);
  InputScript::Press(Key::Z);
  Run();
  ASSERT_TRUE(hero->cState->doubleJumping);
  EXPECT_TRUE(hero->doubleJumped);
  // The frame that started the double jump is not recorded, so index 0 is its first step and index
  // 4 the fifth.
  std::vector<float> speeds;
  for (int i = 0; i < 6; ++i) {
    Run();
    speeds.push_back(body->Velocity().y);
  }
  // Read after the step: the set speed less one step of gravity.
  const float pushed = hero->JUMP_SPEED * 1.1f - (-WorldGravity.y * hero->DEFAULT_GRAVITY) * static_cast<float>(Dt);
  // The margin of 1 keeps a slow rise left over from the first jump from passing for a push.
  for (int i = 0; i < 4; ++i) EXPECT_LT(speeds[static_cast<size_t>(i)], pushed - 1.0f) << "step " << i;
  EXPECT_NEAR(speeds[4], pushed, 1e-3f);
  EXPECT_NEAR(speeds[5], pushed, 1e-3f);
  // A spent double jump waits for the ground.
  InputScript::Release(Key::Z);
  Run();
  EXPECT_FALSE(hero->CanDoubleJump());
}

TEST_F(HeroMovementTest, AWallSlideCatchesTheFallAndAWallJumpKicksOff) {
  // High on the right wall: the box is 0.25 wide to each side, so it meets the wall at x 19.75
  // after 0.75 units of run, with plenty of height left to slide.
  Place({19.0f, 12.0f});
  InputScript::Press(Key::RightArrow);
  int guard = 0;
  while (!hero->cState->wallSliding && guard++ < 100) Run();
  ASSERT_TRUE(hero->cState->wallSliding);
  EXPECT_TRUE(hero->wallSlidingR);
  EXPECT_TRUE(hero->cState->facingRight);
  Run(30);
  // Gravity still acts during the slide. The slide speed is set at the start of a step and read
  // after it, one pull lower.
  const float gravityStep = -WorldGravity.y * hero->DEFAULT_GRAVITY * static_cast<float>(Dt);
  EXPECT_NEAR(body->Velocity().y, hero->WALLSLIDE_SPEED - gravityStep, 1e-4f) << "held at the slide speed";
  EXPECT_FALSE(hero->cState->onGround);

  // The kick-off slows linearly to the run speed over the long lock, away from the wall.
  // ("Right" let go: pressing back toward the wall would end the lock early.)
  InputScript::Release(Key::RightArrow);
  Run();
  InputScript::Press(Key::Z);
  Run();
  EXPECT_TRUE(hero->wallLocked);
  EXPECT_FALSE(hero->cState->wallSliding);
  EXPECT_FALSE(hero->cState->facingRight);
  std::vector<float> speeds;
  // One pass more than the long lock, so both ends of the slowdown are read: index 0 at full
  // kick-off speed and the last index at run speed.
  for (int i = 0; i <= hero->WJLOCK_STEPS_LONG; ++i) {
    Run();
    speeds.push_back(body->Velocity().x);
  }
  // With a kick-off of 16, a run speed of 8 and 10 lock steps, decel would be 0.8: step 0 reads
  // -16, step 5 reads -12 and step 10 reads -8. The sign is negative because the jump leaves a
  // wall on the right.
  const float decel = (hero->WJ_KICKOFF_SPEED - hero->RUN_SPEED) / static_cast<float>(hero->WJLOCK_STEPS_LONG);
  for (size_t i = 0; i < speeds.size(); ++i) {
    SCOPED_TRACE(testing::Message() << "lock step " << i);
    EXPECT_NEAR(speeds[i], -(hero->WJ_KICKOFF_SPEED - decel * static_cast<float>(i)), 1e-3f);
  }
  EXPECT_NEAR(speeds.back(), -hero->RUN_SPEED, 1e-3f);
  EXPECT_FALSE(hero->wallLocked);
}

TEST_F(HeroMovementTest, PressingBackTowardTheWallEndsTheLockAfterTheShortSteps) {
  Place({19.0f, 12.0f});
  InputScript::Press(Key::RightArrow);
  int guard = 0;
  while (!hero->cState->wallSliding && guard++ < 100) Run();
  ASSERT_TRUE(hero->cState->wallSliding);
  InputScript::Press(Key::Z);
  Run();
  ASSERT_TRUE(hero->wallLocked);
  // "Right" is still held: the lock holds until the short count is reached.
  int freed = 0;
  // The bound of 20 turns a lock that never ends into a failed check and not a hanging test.
  while (hero->wallLocked && freed < 20) {
    Run();
    ++freed;
  }
  // The counter is not reset when the lock ends, so it still tells at which step that happened.
  EXPECT_EQ(hero->wallLockSteps, hero->WJLOCK_STEPS_SHORT);
  EXPECT_LT(freed, hero->WJLOCK_STEPS_LONG);
}

TEST_F(HeroMovementTest, ANonSliderWallIsNeverTouched) {
  // The marker component goes on the wall before the hero gets there, because the contact is
  // judged by what the wall carries.
  Room("Wall_Right")->AddComponent<NonSlider>();
  Place({19.0f, 12.0f});
  InputScript::Press(Key::RightArrow);
  Run(15);
  // The slide is ruled out on the ground as well, so the result only counts while the hero is
  // still falling.
  ASSERT_FALSE(hero->cState->onGround);
  EXPECT_FALSE(hero->cState->touchingWall);
  EXPECT_FALSE(hero->cState->wallSliding);
  EXPECT_TRUE(hero->cState->touchingNonSlider);
}

TEST_F(HeroMovementTest, ADashCoversItsTimeAtDashSpeedThenStops) {
  // Taken before the press, so the distance below covers the whole dash.
  const float start = Position().x;
  InputScript::Press(Key::C);
  Run();
  EXPECT_TRUE(hero->cState->dashing);
  EXPECT_FLOAT_EQ(body->GravityScale(), hero->DEFAULT_GRAVITY) << "gravity goes off in the first dash step";
  int steps = 0;
  while (hero->cState->dashing && steps < 40) {
    Run();
    ++steps;
    if (hero->cState->dashing) {
      EXPECT_FLOAT_EQ(body->GravityScale(), 0.0f);
    }
  }
  // 0.26 s of steps pass DASH_TIME (0.25): 13 pushing steps, and the 14th ends the dash while
  // the body still carries the speed through it.
  EXPECT_EQ(steps, 14);
  // The distance is measured after three more frames, so a hero that kept drifting past the 14
  // steps (0.28 s at dash speed) would fail the check.
  Run(3);
  EXPECT_NEAR(start - Position().x, hero->DASH_SPEED * 14 * Dt, 0.01f) << "a hero facing left dashes left";
  EXPECT_FLOAT_EQ(body->GravityScale(), hero->DEFAULT_GRAVITY);
  EXPECT_GT(hero->dashCooldownTimer, 0.0f);
  EXPECT_FALSE(hero->CanDash()) << "the cool-down";
  InputScript::Release(Key::C);
  // The cool-down is turned into whole frames; the extra one covers the fraction lost in the cast.
  Run(static_cast<int>(hero->DASH_COOLDOWN / Dt) + 1);
  EXPECT_TRUE(hero->CanDash());
}

TEST_F(HeroMovementTest, OneAirDashUntilLanding) {
  InputScript::Press(Key::Z);
  Run(5);
  InputScript::Press(Key::C);
  Run();
  EXPECT_TRUE(hero->cState->dashing);
  EXPECT_TRUE(hero->airDashed);
  InputScript::Release(Key::C);
  // One frame more than the 14 steps a dash lasts, while the hero is still in the air.
  Run(15);
  EXPECT_FALSE(hero->cState->dashing);
  ASSERT_FALSE(hero->cState->onGround);
  // With the cool-down out of the way, only the spent air dash can refuse the next one. It also
  // lets CanDash turn true right after the landing.
  hero->dashCooldownTimer = 0.0f;
  EXPECT_FALSE(hero->CanDash());
  RunUntilGrounded(200);
  EXPECT_FALSE(hero->airDashed);
  EXPECT_TRUE(hero->CanDash());
}

TEST_F(HeroMovementTest, ALongFallEndsInAHardLandingUnlessTheGroundIsSoft) {
  struct Case {
    const char* name;
    float height;
    bool softFloor;
    bool hard;
  };
  // The soft case has to stay last: the component it puts on the floor is not taken off again, and
  // a hard landing tested after it would no longer happen.
  const Case cases[] = {{"short fall", 4.0f, false, false},
                        {"long fall", 25.0f, false, true},
                        {"long fall on soft ground", 25.0f, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.softFloor) Room("Floor")->AddComponent<NoHardLanding>();
    Place({-14.0f, StandHeight + c.height});
    Run();
    float fastest = 0.0f;
    int guard = 0;
    // A hard landing shows in hero_state and a plain one in the ground flag, so either ends the
    // fall.
    while (!hero->cState->onGround && hero->hero_state != ActorStates::hard_landing && guard++ < 300) {
      Run();
      // Falling speeds are negative, so the smallest value is the fastest.
      fastest = std::min(fastest, body->Velocity().y);
    }
    // Read after the step: the cap less one step of gravity.
    const float gravityStep = -WorldGravity.y * hero->DEFAULT_GRAVITY * static_cast<float>(Dt);
    EXPECT_GE(fastest, -hero->MAX_FALL_VELOCITY - gravityStep - 1e-3f) << "the fall speed is capped";
    EXPECT_EQ(hero->hero_state == ActorStates::hard_landing, c.hard);
    if (c.hard) {
      EXPECT_TRUE(hero->hardLanded);
      hero->move_input = 0.0f;
      InputScript::Press(Key::RightArrow);
      // Stops two frames short of the end of the landing, with the key held throughout: the hero
      // must neither move nor change state. The five frames after the release then carry it past
      // the end.
      Run(static_cast<int>(hero->HARD_LANDING_TIME / Dt) - 2);
      EXPECT_EQ(hero->hero_state, ActorStates::hard_landing) << "no run while the landing lasts";
      EXPECT_FLOAT_EQ(body->Velocity().x, 0.0f);
      InputScript::Release(Key::RightArrow);
      Run(5);
      EXPECT_EQ(hero->hero_state, ActorStates::idle);
      EXPECT_TRUE(hero->cState->onGround);
    }
    Run(20);
  }
}

TEST_F(HeroMovementTest, TheFloatingFailSafeEndsARunningKnockBackBeforeLanding) {
  // Hovering just over the floor without the ground flag: the probe reaches the floor, and
  // without gravity nothing moves.
  Place({-14.0f, StandHeight + 0.1f});
  body->SetGravityScale(0.0f);
  hero->cState->onGround = false;
  hero->cState->recoiling = true;
  // Time is left on the knock-back, more than one frame uses up, so a zero after the single Run
  // can only come from the fail-safe ending it.
  hero->recoilTimer = 0.1f;
  hero->damageMode = DamageMode::HAZARD_ONLY;
  ASSERT_EQ(hero->hero_state, ActorStates::idle);
  // Starting at the limit lets the fail-safe act in the very next frame and spares the wait.
  hero->floatingBufferTimer = hero->FLOATING_CHECK_TIME;
  Run();
  EXPECT_TRUE(hero->cState->onGround) << "the fail-safe lands the hero";
  EXPECT_FALSE(hero->cState->recoiling);
  EXPECT_FLOAT_EQ(hero->recoilTimer, 0.0f) << "the knock-back was ended, not only its flag";
  EXPECT_EQ(hero->damageMode, DamageMode::FULL_DAMAGE);
  EXPECT_FLOAT_EQ(hero->floatingBufferTimer, 0.0f);
}

TEST_F(HeroMovementTest, TheConveyorCarriesAStandingHero) {
  Place({12.0f, 0.5f + StandHeight + 0.02f});
  Run(5);
  ASSERT_TRUE(hero->cState->onConveyor);
  const float start = Position().x;
  Run(10);
  // The belt moves at 3 units a second: ten steps of 0.02 s carry the hero 0.6, from about x 12 to
  // 12.6, still well short of the belt's end at 15.
  EXPECT_NEAR(Position().x - start, 3.0f * 10 * Dt, 1e-3f);
  // Leaving the belt clears the flags and keeps the speed.
  InputScript::Press(Key::Z);
  Run(3);
  EXPECT_FALSE(hero->cState->onConveyor);
  EXPECT_FLOAT_EQ(hero->conveyorSpeed, 3.0f);
}

TEST_F(HeroMovementTest, RunningOverALowStepLiftsTheHeroAndATallBlockStopsIt) {
  // Right toward the low step.
  Place({4.5f, StandHeight + 0.02f});
  Run(3);
  InputScript::Press(Key::RightArrow);
  Run(30);
  EXPECT_GT(Position().x, 6.5f) << "lifted onto the step";
  bool heightLogged = false;
  for (const std::string& text : log.Texts(LogLevel::Info)) {
    // A search limited to position 0 tests for a prefix. Stopping at "0.1" accepts 0.15 as well as
    // a measured height a little below it.
    if (text.rfind("Bump Height: 0.1", 0) == 0) heightLogged = true;
  }
  EXPECT_TRUE(heightLogged) << "the step's height, 0.15, is logged";
  InputScript::ReleaseAll();
  // Left toward the tall block.
  Place({-5.0f, StandHeight + 0.02f});
  Run(3);
  InputScript::Press(Key::LeftArrow);
  Run(30);
  // The block's right side is at x -6.5 and half the box is 0.25, so the hero stops near -6.25;
  // 0.02 is allowed for contact.
  EXPECT_GT(Position().x, -6.5f + 0.25f - 0.02f) << "stopped at the block's side";
  EXPECT_TRUE(hero->cState->touchingWall);
}

TEST_F(HeroMovementTest, LookingUpNeedsTheDelay) {
  InputScript::Press(Key::UpArrow);
  Run(static_cast<int>(hero->LOOK_ANIM_DELAY / Dt) + 2);
  EXPECT_TRUE(hero->cState->lookingUpAnim);
  EXPECT_FALSE(hero->cState->lookingUp);
  // Only the rest of the longer delay is waited for, because the same key press has already used
  // up the animation delay. The animation flag comes first and the look itself second; letting go
  // clears the look and its timer.
  Run(static_cast<int>((hero->LOOK_DELAY - hero->LOOK_ANIM_DELAY) / Dt) + 2);
  EXPECT_TRUE(hero->cState->lookingUp);
  InputScript::Release(Key::UpArrow);
  Run();
  EXPECT_FALSE(hero->cState->lookingUp);
  EXPECT_FLOAT_EQ(hero->lookDelayTimer, 0.0f);
}

// ---- Probes against the room ----

TEST_F(HeroMovementTest, ProbesReadTheRoom) {
  struct Case {
    const char* name;
    Vec2 at;
    bool ground, leftWall, rightWall, roof;
  };
  // Positions are the hero's; the box is 0.5 wide and spans y - 0.72 .. y + 0.56.
  const Case cases[] = {
      {"open floor", {-14.0f, StandHeight + 0.015f}, true, false, false, false},
      {"mid-air", {-14.0f, 10.0f}, false, false, false, false},
      // The slanted roof rays reach the wall above a hero that clings to it.
      {"against the left wall", {-19.7f, 10.0f}, false, true, false, true},
      {"against the right wall", {19.7f, 10.0f}, false, false, true, true},
      {"standing under the platform", {0.0f, StandHeight + 0.015f}, true, false, false, false},
      {"just under the platform", {0.0f, 3.75f - 0.56f - 0.5f}, false, false, false, true},
      {"beside the platform's corner", {2.6f, 2.0f}, false, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Without gravity the hero stays where it is placed. Some gaps are only hundredths of a unit
    // wide, and a fall would change what the probes reach.
    body->SetGravityScale(0.0f);
    Place(c.at);
    EXPECT_EQ(hero->CheckTouchingGround(), c.ground);
    EXPECT_EQ(hero->CheckStillTouchingWall(CollisionSide::left, true), c.leftWall);
    EXPECT_EQ(hero->CheckStillTouchingWall(CollisionSide::right, true), c.rightWall);
    // The roof probe has a short reach: with 0.5 of air above the head it answers yes, but on the
    // floor under the same platform, with almost 2.5, it answers no. Beside the corner nothing is
    // straight overhead, and the slanted ray finds the platform.
    EXPECT_EQ(hero->CheckNearRoof(), c.roof);
  }
}

TEST_F(HeroMovementTest, TouchedSidesAreListedTopRightBottomLeft) {
  body->SetGravityScale(0.0f);
  // The box touches two sides here: its left edge is at -19.75 - 0.25 = -20, on the wall, and its
  // lower edge at 0, on the floor. The list is compared in order, so bottom must come before left.
  Place({-19.75f, StandHeight});
  EXPECT_EQ(hero->CheckTouching(8), (std::vector<CollisionSide>{CollisionSide::bottom, CollisionSide::left}));
  EXPECT_EQ(hero->CheckTouchingAdvanced(8), (std::vector<CollisionSide>{CollisionSide::bottom, CollisionSide::left}));
  EXPECT_TRUE(hero->CheckTouching(0).empty()) << "nothing on the default layer";
  // Leaves 0.05 between the head and the underside, so only the top is in reach.
  Place({0.0f, 3.75f - 0.56f - 0.05f});
  EXPECT_EQ(hero->CheckTouching(8), (std::vector<CollisionSide>{CollisionSide::top}));
}

TEST_F(HeroMovementTest, TheGroundPointStandsTheHeroOnTheFloor) {
  const engine::Vec3 point = hero->FindGroundPoint({-10.0f, 5.0f}, false);
  EXPECT_FLOAT_EQ(point.x, -10.0f);
  // Half the box, plus the 0.08 its centre lies below the position, plus a lift of 0.01 that keeps
  // the hero clear of the floor.
  EXPECT_NEAR(point.y, 0.64f + 0.08f + 0.01f, 1e-5f);
  EXPECT_FLOAT_EQ(point.z, heroObject->Transform().Position().z);
  EXPECT_NEAR(hero->FindGroundPointY(-10.0f, 5.0f, false), point.y, 1e-6f);
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(HeroMovementTest, AGroundSearchWithoutGroundLogsAndKeepsTheReferencePoint) {
  // The floor is 15 units below, out of the normal reach but within the extended one. A failed
  // search gives back the reference point, so a caller cannot tell it from a hit by the value
  // alone; the log has to say it.
  const engine::Vec3 point = hero->FindGroundPoint({-10.0f, 15.0f}, false);
  EXPECT_EQ(log.Texts(LogLevel::Error),
            std::vector<std::string>{"FindGroundPoint: Could not find ground point below (-10.00, 15.00), check "
                                     "reference position is not too high (more than 10 tiles)."});
  EXPECT_FLOAT_EQ(point.x, -10.0f) << "never the origin";
  EXPECT_FLOAT_EQ(point.y, 15.0f);
  log.Clear();
  const engine::Vec3 extended = hero->FindGroundPoint({-10.0f, 15.0f}, true);
  EXPECT_FLOAT_EQ(extended.x, -10.0f) << "the extended reach finds the floor";
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
  // The variant that returns only y fails in the same way but writes the point without decimals,
  // so its text is checked separately.
  EXPECT_FLOAT_EQ(hero->FindGroundPointY(-10.0f, 15.0f, false), 15.0f);
  EXPECT_EQ(log.Texts(LogLevel::Error),
            std::vector<std::string>{"FindGroundPoint: Could not find ground point below (-10,15), check reference "
                                     "position is not too high (more than 10 tiles)."});
}

TEST_F(HeroMovementTest, InvalidSidesAreLogged) {
  for (CollisionSide side : {CollisionSide::top, CollisionSide::bottom, CollisionSide::other}) {
    log.Clear();
    // Only left and right are valid here. The other sides must answer false and log once per
    // probe, which makes two equal lines after the clear.
    EXPECT_FALSE(hero->CheckStillTouchingWall(side, false));
    EXPECT_FALSE(hero->CheckForBump(side));
    EXPECT_EQ(log.Texts(LogLevel::Error),
              (std::vector<std::string>{"Invalid CollisionSide specified.", "Invalid CollisionSide specified."}));
  }
}

TEST_F(HeroMovementTest, ContactDirectionsFollowTheNormal) {
  struct Case {
    Vec2 normal;
    CollisionSide expected;
    bool logged;
  };
  const Case cases[] = {{{0.0f, 1.0f}, CollisionSide::bottom, false},  {{0.0f, 0.5f}, CollisionSide::bottom, false},
                        {{0.0f, -0.5f}, CollisionSide::top, false},    {{-1.0f, 0.0f}, CollisionSide::right, false},
                        {{1.0f, 0.2f}, CollisionSide::left, false},    {{0.0f, 0.0f}, CollisionSide::bottom, true}};
  // The contacts are built by hand between the hero and the floor, so the floor's place in the
  // room has no say and only the normal decides.
  engine::Shape2D* floor = Room("Floor")->Get<engine::Shape2D>();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.normal.x << "," << c.normal.y);
    log.Clear();
    engine::Contact2D contact;
    contact.SetColliders(heroObject->Get<engine::Shape2D>(), floor);
    contact.AddPoint({{0.0f, 0.0f}, c.normal, 0.0f});
    // The normal points from the touched surface to the hero, so the side is its opposite: (1,
    // 0.2) points right and means a surface on the left, and (0, -0.5) points down and means one
    // above. A zero normal has no direction; it falls back to bottom and logs an error.
    EXPECT_EQ(hero->FindCollisionDirection(contact), c.expected);
    EXPECT_EQ(log.Count(LogLevel::Error), c.logged ? 1 : 0);
  }
  EXPECT_TRUE(log.Contains("ERROR: unable to determine direction of collision - contact points at (0,0)"));
}

}  // namespace
}  // namespace herotest
