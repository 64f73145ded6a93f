/*
 * Runs movement actions one at a time inside a small state machine and checks where the object is
 * after a known stretch of time. A test takes an object from Inactive or Placed, arms one action
 * on it, fills in the action's fields and then calls Go, which already carries out the entry step.
 * Frames moves the clock on from there, and the assertions read the transform or animator, the
 * action's finished flag and the name of the current state. Scripted random draws and the time
 * scale are set through static calls rather than on an object, so the tests that change them put
 * them back before they end.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "actions/movement/AnimSpeedLerp.h"
#include "actions/movement/ConstrainMovement.h"
#include "actions/movement/ObjectJitter.h"
#include "actions/movement/ObjectJitterLocal.h"
#include "actions/movement/ObjectJitterRealtime.h"
#include "actions/movement/ScaleTo.h"
#include "actions/movement/ShakePosition.h"
#include "actions/movement/ShakePositionV2.h"
#include "actions/movement/SmoothFollowTarget2D.h"
#include "actions/movement/TranslateContinuous.h"
#include "actions/movement/TranslateV2.h"
#include "engine/anim/StateAnimator.h"
#include "engine/core/Destroy.h"
#include "engine/core/Log.h"
#include "engine/core/Quat.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxShape.h"
#include "engine/render/Camera.h"
#include "flow/ConfigManager.h"
#include "tests/actions/ArmedMachine.h"

namespace {

using engine::LogLevel;
using engine::SceneObject;
using engine::Vec3;

// Compares each axis on its own, so a failure names the axis that is off. A tolerance of 0 demands
// the exact value; the tests use it where an object must be put back on its start rather than
// merely near it.
void ExpectNear(Vec3 got, Vec3 want, float tolerance = 1e-4f) {
  EXPECT_NEAR(got.x, want.x, tolerance);
  EXPECT_NEAR(got.y, want.y, tolerance);
  EXPECT_NEAR(got.z, want.z, tolerance);
}

// Adds placement helpers to the shared machine fixture. Placed builds on Inactive, so an object
// that has to be active without being armed, such as a parent, must be switched on by the test.
// Terrain centres its box on the given point: a centre of y -1.05 with height 1 puts the top at
// -0.55.
class TransformActionsTest : public actionstest::ArmedMachineTest {
 protected:
  SceneObject& Placed(const std::string& name, Vec3 at) {
    SceneObject& o = Inactive(name);
    o.Transform().SetPosition(at);
    return o;
  }
  // A static box of terrain (layer 8).
  static void Terrain(const std::string& name, engine::Vec2 centre, engine::Vec2 size) {
    SceneObject& o = SceneObject::Create(name);
    o.SetLayer(8);
    o.Transform().SetPosition(Vec3(centre.x, centre.y, 0.0f));
    o.AddComponent<engine::BoxShape>().SetSize(size);
  }
};

// Frames of 0.25 s; the entry counts one frame's time too. Start (1, 1, 1), target (3, 5, 1).
TEST_F(TransformActionsTest, ScaleToWaitsForItsDelayThenTweensAndLandsOnTheTarget) {
  struct Step {
    float timer;
    Vec3 scale;
    bool finished;
  };
  // The tween's share is (timer - delay) / duration. At 1.0 s it is 0, so the scale has not moved
  // yet; at 1.25 s it is 0.25 / 0.5 = 0.5, which gives 1 + 2 * 0.5 = 2 in x and 1 + 4 * 0.5 = 3 in
  // y. Reaching the end at 1.5 s does not finish the action; the next frame does.
  const Step steps[] = {
      {0.25f, Vec3(1, 1, 1), false},  // entry
      {0.5f, Vec3(1, 1, 1), false},  {0.75f, Vec3(1, 1, 1), false}, {1.0f, Vec3(1, 1, 1), false},
      {1.25f, Vec3(2, 3, 1), false},  // halfway
      {1.5f, Vec3(3, 5, 1), false},   // at the target, not yet past the end
      {1.75f, Vec3(3, 5, 1), true},
  };
  SceneObject& o = Inactive("Prop_1");
  auto& a = Arm<ScaleTo>(o);
  a.target = engine::Vec3Param(Vec3(3, 5, 1));
  a.delay = engine::FloatParam(1.0f);
  a.duration = engine::FloatParam(0.5f);
  // The frame length has to be set before Go, because the entry adds one frame's time to the timer
  // and the first row expects 0.25 there.
  Clock().Step(0.25);
  Go();
  bool first = true;
  for (const Step& s : steps) {
    SCOPED_TRACE(testing::Message() << "timer " << s.timer);
    // The first row describes the entry itself, so no frame may run before it is checked.
    if (!first) Frames(1);
    first = false;
    ExpectNear(o.Transform().LocalScale(), s.scale);
    EXPECT_EQ(a.finished, s.finished);
  }
}

TEST_F(TransformActionsTest, ScaleToCurvesAtHalfway) {
  struct Row {
    ScaleToCurves curve;
    float eased;
  };
  // The eased shares at half time: the quadratic curve gives 1 - (1 - 0.5)^2 = 0.75 and the
  // sinusoidal one sin(45 degrees) = 0.7071. From scale 1 to 3 the quadratic row therefore expects
  // 1 + 2 * 0.75 = 2.5.
  const Row rows[] = {
      {ScaleToCurves::Linear, 0.5f},
      {ScaleToCurves::QuadraticOut, 0.75f},
      {ScaleToCurves::SinusoidalOut, 0.70710678f},
  };
  // Half of the 1 s duration in a single frame, so the entry alone brings the tween to its
  // midpoint and no further frame is needed.
  Clock().Step(0.5);
  for (const Row& row : rows) {
    SCOPED_TRACE(int(row.curve));
    SceneObject& o = Inactive("Prop_1");
    auto& a = Arm<ScaleTo>(o);
    a.target = engine::Vec3Param(Vec3(3, 3, 3));
    a.duration = engine::FloatParam(1.0f);
    a.curve = row.curve;
    Go();  // the entry's update counts 0.5 s
    const float want = 1.0f + 2.0f * row.eased;
    ExpectNear(o.Transform().LocalScale(), Vec3(want, want, want));
    engine::DestroyNow(o);
  }
}

TEST_F(TransformActionsTest, ScaleToOfNoDurationJumpsOnceTheDelayIsOver) {
  struct Row {
    float delay;
    int framesToTarget;  // frames after the entry
  };
  // With a delay of 0.5 s the entry brings the timer to 0.25 and one frame brings it to 0.5, which
  // is already enough for the jump. Without a delay the entry itself jumps.
  const Row rows[] = {{0.0f, 0}, {0.5f, 1}};
  Clock().Step(0.25);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.delay);
    SceneObject& o = Inactive("Prop_1");
    auto& a = Arm<ScaleTo>(o);
    a.target = engine::Vec3Param(Vec3(2, 2, 2));
    a.duration = engine::FloatParam(0.0f);
    a.delay = engine::FloatParam(row.delay);
    Go();
    Frames(row.framesToTarget);
    ExpectNear(o.Transform().LocalScale(), Vec3(2, 2, 2));
    // Finishing may come a frame later than the jump, so the flag is read only after one more
    // frame, and the scale is read again to show that this frame leaves it alone.
    Frames(1);
    EXPECT_TRUE(a.finished);
    ExpectNear(o.Transform().LocalScale(), Vec3(2, 2, 2));
    // At timer 0.5 a plain (timer - delay) / duration would be 0 / 0, which is not a number; the
    // error count would show such a scale being passed on.
    EXPECT_EQ(log.Count(LogLevel::Error), 0);  // no non-finite scale was offered
    engine::DestroyNow(o);
  }
}

TEST_F(TransformActionsTest, LoopingShakeNeverEndsAndPutsTheObjectBackOnlyOnExit) {
  SceneObject& o = Placed("Enemy_1", Vec3(5, 5, 0));
  auto& a = Arm<ShakePosition>(o);
  a.extents = engine::Vec3Param(Vec3(1, 1, 0));
  a.duration = engine::FloatParam(0.1f);
  a.isLooping = engine::BoolParam(true);
  a.stopEvent = engine::EventRef("STOP");
  Go();
  // Offsets are random, so no single frame is required to differ from the start. One displaced
  // frame out of twenty is enough, while the bounds above the extents are checked in each of them.
  bool moved = false;
  for (int i = 0; i < 20; ++i) {  // four times the duration
    Frames(1);
    const Vec3 p = o.Transform().Position();
    EXPECT_LE(std::fabs(p.x - 5.0f), 1.0f);
    EXPECT_LE(std::fabs(p.y - 5.0f), 1.0f);
    if (p.x != 5.0f || p.y != 5.0f) moved = true;
  }
  EXPECT_TRUE(moved);
  EXPECT_FALSE(a.finished);
  // STOP is what would take the machine to Done, so still being in Act shows that the event was
  // not sent when the duration ran out.
  EXPECT_EQ(StateName(), "Act");
  // Leaving the state is what restores the position. The comparison after it has no tolerance,
  // because the stored start must come back unchanged and not as a sum of offsets.
  M().SendEvent("LEAVE");
  ExpectNear(o.Transform().Position(), Vec3(5, 5, 0), 0.0f);
}

TEST_F(TransformActionsTest, FadingShakeStopsAtItsDurationAndSendsTheStopEvent) {
  SceneObject& o = Placed("Enemy_1", Vec3(5, 5, 0));
  auto& a = Arm<ShakePosition>(o);
  a.extents = engine::Vec3Param(Vec3(1, 1, 0));
  a.duration = engine::FloatParam(0.1f);
  a.stopEvent = engine::EventRef("STOP");
  Go();
  // Even with the entry counted, three frames come to 0.08 s, which is short of the 0.1 s
  // duration.
  Frames(3);
  EXPECT_EQ(StateName(), "Act");
  Frames(3);  // the timer passes 0.1 s in the sixth update
  EXPECT_EQ(StateName(), "Done");
  ExpectNear(o.Transform().Position(), Vec3(5, 5, 0), 0.0f);
}

TEST_F(TransformActionsTest, CameraShakeFollowsThePlayersSetting) {
  using Shake = ConfigManager::CameraShakeSettings;
  struct Row {
    Shake setting;
    bool moves;
  };
  // With Off the action must stay in its state for the full duration and still send its event, so
  // that a machine waiting for STOP does not hang when the player has turned shaking off. On comes
  // last, so the loop leaves the setting at On.
  const Row rows[] = {{Shake::Off, false}, {Shake::On, true}};
  for (const Row& row : rows) {
    SCOPED_TRACE(int(row.setting));
    ConfigManager::CameraShakeSetting(row.setting);
    SceneObject& o = Placed("CameraParent", Vec3(2, 3, -10));
    auto& a = Arm<ShakePositionV2>(o);
    a.Extents = engine::Vec3Param(Vec3(2, 2, 0));
    a.Duration = engine::FloatParam(0.2f);
    a.IsCameraShake = engine::BoolParam(true);
    a.StopEvent = engine::EventRef("STOP");
    Go();
    bool moved = false;
    // Five frames are 0.1 s of the 0.2 s duration, so both settings are still in Act here. The six
    // frames below bring the total to 0.22 s and past the end.
    for (int i = 0; i < 5; ++i) {
      Frames(1);
      const Vec3 p = o.Transform().Position();
      if (p.x != 2.0f || p.y != 3.0f) moved = true;
    }
    EXPECT_EQ(moved, row.moves);
    EXPECT_EQ(StateName(), "Act");  // the timer still runs
    Frames(6);
    EXPECT_EQ(StateName(), "Done");
    ExpectNear(o.Transform().Position(), Vec3(2, 3, -10), 0.0f);
    engine::DestroyNow(o);
  }
}

// At 50 frames a second a limit of 10.5 updates lets one frame in five move the object (a limit
// of exactly 10 would leave it to rounding in the summed frame times); the frames between hold
// it still, but the timer still runs in them, so a 0.15 s shake ends at the second update after
// its entry.
TEST_F(TransformActionsTest, ShakeV2FpsLimitSkipsUpdatesButNotTheTimer) {
  SceneObject& o = Placed("Enemy_1", Vec3(5, 5, 0));
  auto& a = Arm<ShakePositionV2>(o);
  a.Extents = engine::Vec3Param(Vec3(1, 1, 0));
  a.Duration = engine::FloatParam(10.0f);
  a.IsLooping = engine::BoolParam(true);
  // The shortest gap between moves is 1 / 10.5 = 0.0952 s. Four frames of 0.02 s make 0.08 s and
  // are too few, five make 0.1 s and are enough, hence moves at frames 5, 10, 15 and 20.
  a.FpsLimit = engine::FloatParam(10.5f);
  Go();
  std::vector<int> movedAt;
  Vec3 last = o.Transform().Position();
  for (int frame = 1; frame <= 20; ++frame) {
    Frames(1, 0.02);
    const Vec3 p = o.Transform().Position();
    // Compares with the previous frame and not with the start: a skipped frame keeps the last
    // offset, so the object may well be away from its start without having moved.
    if (p.x != last.x || p.y != last.y) movedAt.push_back(frame);
    last = p;
  }
  EXPECT_EQ(movedAt, (std::vector<int>{5, 10, 15, 20}));
  engine::DestroyNow(o);

  SceneObject& q = Placed("Enemy_2", Vec3(5, 5, 0));
  auto& b = Arm<ShakePositionV2>(q);
  b.Extents = engine::Vec3Param(Vec3(1, 1, 0));
  b.Duration = engine::FloatParam(0.15f);
  b.FpsLimit = engine::FloatParam(10.5f);
  b.StopEvent = engine::EventRef("STOP");
  Go();
  // After nine frames 0.18 s have gone by, more than the 0.15 s duration, yet the state is still
  // Act: the end is noticed only in a frame that the limit lets through. The first such frame, the
  // fifth, came at 0.1 s and was too early; the tenth comes at 0.2 s and ends the shake.
  Frames(9, 0.02);
  EXPECT_EQ(StateName(), "Act");
  Frames(1, 0.02);
  EXPECT_EQ(StateName(), "Done") << "the skipped frames counted towards the duration";
  ExpectNear(q.Transform().Position(), Vec3(5, 5, 0), 0.0f);
}

// A duration of 0 shakes by nothing and sends the stop event in the entry's own update.
TEST_F(TransformActionsTest, ShakesOfNoDurationStopAtOnceWithoutAnOffset) {
  for (bool v2 : {false, true}) {
    SCOPED_TRACE(v2 ? "ShakePositionV2" : "ShakePosition");
    SceneObject& o = Placed("Enemy_1", Vec3(5, 5, 0));
    if (v2) {
      auto& a = Arm<ShakePositionV2>(o);
      a.Extents = engine::Vec3Param(Vec3(1, 1, 0));
      a.Duration = engine::FloatParam(0.0f);
      a.StopEvent = engine::EventRef("STOP");
    } else {
      auto& a = Arm<ShakePosition>(o);
      a.extents = engine::Vec3Param(Vec3(1, 1, 0));
      a.duration = engine::FloatParam(0.0f);
      a.stopEvent = engine::EventRef("STOP");
    }
    // No frame runs between this and the assertions, so Done can only come from an event sent
    // during the entry.
    Go();
    EXPECT_EQ(StateName(), "Done");
    const Vec3 p = o.Transform().Position();
    EXPECT_EQ(p, Vec3(5, 5, 0));
    engine::DestroyNow(o);
  }
}

// The two moves have separate causes: alwaysOnStart makes one on entry, and running once makes
// another before finishing. With perSecond off each adds the whole vector, so (1, 0.5) twice gives
// (2, 1). The two frames afterwards show that a finished action adds nothing more.
TEST_F(TransformActionsTest, TranslateV2OnceWithAlwaysOnStartTranslatesTwiceOnEntry) {
  SceneObject& o = Placed("Prop_1", Vec3(0, 0, 0));
  auto& a = Arm<TranslateV2>(o);
  a.vector = engine::Vec3Param(Vec3(1, 0.5f, 0));
  a.space = engine::Space::World;
  a.perSecond = false;
  a.everyFrame = false;
  a.alwaysOnStart = true;
  a.yMin = engine::FloatParam::None();  // a fresh limit of 0 would hold y at 0
  a.yMax = engine::FloatParam::None();
  Go();
  EXPECT_TRUE(a.finished);
  ExpectNear(o.Transform().Position(), Vec3(2, 1, 0));
  Frames(2);
  ExpectNear(o.Transform().Position(), Vec3(2, 1, 0));
}

TEST_F(TransformActionsTest, TranslateV2PerSecondKeepsYInsideItsLimits) {
  SceneObject& o = Placed("Prop_1", Vec3(0, 0, 0));
  auto& a = Arm<TranslateV2>(o);
  a.y = engine::FloatParam(-10.0f);  // 0.2 per 0.02 s frame
  a.x = engine::FloatParam(5.0f);
  a.space = engine::Space::World;
  a.yMin = engine::FloatParam(-0.5f);
  a.yMax = engine::FloatParam::None();
  Go();  // frames translate; the entry does not
  // Two frames add 2 * 5 * 0.02 = 0.2 in x and take 0.4 from y, still above the limit of -0.5.
  Frames(2);
  ExpectNear(o.Transform().Position(), Vec3(0.2f, -0.4f, 0));
  // Unlimited, y would now be -0.8. It is held at -0.5 while x goes on to 0.4, so reaching a y
  // limit neither stops the sideways movement nor finishes the action.
  Frames(2);
  ExpectNear(o.Transform().Position(), Vec3(0.4f, -0.5f, 0));
  EXPECT_FALSE(a.finished);
}

// A box of size 1 at the origin; each physics step (one per frame) moves it by (x, y).
TEST_F(TransformActionsTest, TranslateContinuousProbesOnlyAlongX) {
  Terrain("Floor", engine::Vec2(0, -1.05f), engine::Vec2(40, 1));  // top 0.05 below the box
  struct Row {
    const char* name;
    float x, y;
    Vec3 afterEntry;
    bool finished;
  };
  // The box reaches down to -0.5 and the floor's top is at -0.55, so a step of -0.1 is longer than
  // the gap. With x at 0 the probe looks down, finds the floor and ends the action without moving.
  // With any x in the step the floor is not looked for, and the whole step (0.1, -0.1) is taken.
  const Row rows[] = {
      {"down alone sees the floor", 0.0f, -0.1f, Vec3(0, 0, 0), true},
      {"diagonal looks along x only", 0.1f, -0.1f, Vec3(0.1f, -0.1f, 0), false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    SceneObject& o = Placed("Enemy_1", Vec3(0, 0, 0));
    o.AddComponent<engine::BoxShape>().SetSize(engine::Vec2(1, 1));
    auto& a = Arm<TranslateContinuous>(o);
    a.x = engine::FloatParam(row.x);
    a.y = engine::FloatParam(row.y);
    Go();
    ExpectNear(o.Transform().Position(), row.afterEntry);
    EXPECT_EQ(a.finished, row.finished);
    engine::DestroyNow(o);
  }
}

TEST_F(TransformActionsTest, TranslateContinuousStopsBeforeAWall) {
  Terrain("Wall", engine::Vec2(3, 0), engine::Vec2(1, 4));  // left face at x 2.5
  SceneObject& o = Placed("Enemy_1", Vec3(0, 0, 0));
  o.AddComponent<engine::BoxShape>().SetSize(engine::Vec2(1, 1));
  auto& a = Arm<TranslateContinuous>(o);
  a.x = engine::FloatParam(0.1f);
  Go();
  // Unhindered, forty steps of 0.1 would carry the box to about x = 4, beyond the wall, so
  // standing short of it shows that the probe stopped the movement.
  Frames(40);
  EXPECT_TRUE(a.finished);
  const float x = o.Transform().Position().x;
  // The box is 0.5 wide on each side, so it touches the wall at x = 2.0. The lower bound allows it
  // to stop up to 0.15, one and a half steps, before that.
  EXPECT_GE(x, 1.85f);
  EXPECT_LE(x + 0.5f, 2.5f + 1e-3f);  // never into the wall
}

TEST_F(TransformActionsTest, TranslateContinuousWithoutItsObjectOrBoxDoesNothing) {
  // Having no BoxShape, the object gives the action nothing to probe with. It must finish at once
  // and leave the position exactly as it was.
  SceneObject& bare = Placed("Enemy_1", Vec3(1, 1, 0));
  auto& a = Arm<TranslateContinuous>(bare);
  a.x = engine::FloatParam(0.1f);
  Go();
  EXPECT_TRUE(a.finished);
  ExpectNear(bare.Transform().Position(), Vec3(1, 1, 0), 0.0f);

  SceneObject& other = Inactive("Enemy_2");
  auto& b = Arm<TranslateContinuous>(other);
  // Only the action's target is null here; the object that carries the machine exists, so the
  // state is entered normally and the action has to deal with the missing target itself.
  b.gameObject = engine::OwnerObject::Given(nullptr);
  Go();
  EXPECT_TRUE(b.finished);
  EXPECT_TRUE(log.Contains("Tried to translate, but GameObject is null???? Wow."));
}

TEST_F(TransformActionsTest, ConstrainMovementLimitsEachFramesStep) {
  SceneObject& o = Placed("Enemy_1", Vec3(0, 0, 1));
  auto& a = Arm<ConstrainMovement>(o);
  a.xConstrain = engine::FloatParam(0.5f);
  a.yConstrain = engine::FloatParam(0.25f);
  Go();
  // Plays the part of something else moving the object between frames. The jump of (3, -3) is cut
  // to (0.5, -0.25), each axis by its own limit and with its sign kept; z has no limit and stays
  // at 1.
  o.Transform().SetPosition(Vec3(3, -3, 1));
  Frames(1);
  ExpectNear(o.Transform().Position(), Vec3(0.5f, -0.25f, 1));
  // The step is measured from where the last frame left the object, (0.5, -0.25). In x it is 0.1
  // and passes whole; in y it is 3.25 and is cut to 0.25, which ends at 0.
  o.Transform().SetPosition(Vec3(0.6f, 3, 1));
  Frames(1);
  ExpectNear(o.Transform().Position(), Vec3(0.6f, 0.0f, 1));
}

TEST_F(TransformActionsTest, ObjectJitterStaysAroundItsStartUnlessAllowedToWander) {
  struct Row {
    bool allowMovement;
    Vec3 after;
  };
  // Unit draws 1, 0, 0.5 give (+x, -y, 0) each step; two steps.
  const Row rows[] = {{false, Vec3(12, 9, 0)}, {true, Vec3(14, 8, 0)}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.allowMovement);
    SceneObject& o = Placed("Enemy_1", Vec3(10, 10, 0));
    auto& a = Arm<ObjectJitter>(o);
    a.x = engine::FloatParam(2.0f);
    a.y = engine::FloatParam(1.0f);
    a.allowMovement = engine::BoolParam(row.allowMovement);
    Go();
    // Scripted after Go, so that the six draws belong to the two frames, three axes each. A draw u
    // becomes (2u - 1) times the axis range: 1 gives +2 in x, 0 gives -1 in y and 0.5 gives 0 in
    // z. Anchored, both steps land on (12, 9); wandering, they add up to (14, 8).
    engine::Random::Script({1.0f, 0.0f, 0.5f, 1.0f, 0.0f, 0.5f});
    Frames(2);
    ExpectNear(o.Transform().Position(), row.after);
    EXPECT_FALSE(a.finished);
    engine::Random::ClearScript();
    engine::DestroyNow(o);
  }
}

// Paused, the real-time jitter keeps going at most once per 0.02 s of real time, and its
// countdown survives leaving and entering the state again.
TEST_F(TransformActionsTest, RealtimeJitterRunsOnRealTimeWhilePaused) {
  SceneObject& o = Placed("Enemy_1", Vec3(10, 10, 0));
  auto& a = Arm<ObjectJitterRealtime>(o);
  a.x = engine::FloatParam(2.0f);
  a.y = engine::FloatParam(1.0f);
  a.allowMovement = engine::BoolParam(false);
  Go();
  engine::Time::SetTimeScale(0.0f);
  // Three steps of three draws: offsets (+2, -1), then (-2, +1), then (+2, +1). Frames that must
  // not jitter also must not draw, or the later positions would come out wrong.
  engine::Random::Script({1.0f, 0.0f, 0.5f, 0.0f, 1.0f, 0.5f, 1.0f, 1.0f, 0.5f});
  Frames(1, 0.015);
  ExpectNear(o.Transform().Position(), Vec3(12, 9, 0));
  Frames(1, 0.015);  // 0.005 s left
  ExpectNear(o.Transform().Position(), Vec3(12, 9, 0));
  Frames(1, 0.015);
  ExpectNear(o.Transform().Position(), Vec3(8, 11, 0));  // around the start, not the last place
  // The third frame jittered and set the countdown to 0.02 s. The first frame after coming back
  // takes 0.015 s off it and so stays still; the second uses up the rest and moves the object by
  // (+2, +1) from (8, 11).
  M().SendEvent("LEAVE");
  M().SendEvent("GO");
  Frames(1, 0.015);  // the countdown went on from 0.02, not from 0
  ExpectNear(o.Transform().Position(), Vec3(8, 11, 0));
  Frames(1, 0.015);
  ExpectNear(o.Transform().Position(), Vec3(10, 12, 0));  // around where the new entry found it
  EXPECT_FALSE(a.finished);
  engine::Time::SetTimeScale(1.0f);
  engine::Random::ClearScript();
}

TEST_F(TransformActionsTest, RealtimeJitterThatMayWanderMovesAlongTheObjectsAxes) {
  SceneObject& o = Placed("Enemy_1", Vec3(10, 10, 0));
  o.Transform().SetRotation(engine::Quat::Euler(Vec3(0, 0, 90)));
  auto& a = Arm<ObjectJitterRealtime>(o);
  a.x = engine::FloatParam(2.0f);
  a.allowMovement = engine::BoolParam(true);
  Go();
  // Each step is +2 along the object's own x axis and 0 along the others. Turned by 90 degrees
  // that axis is the world's y, so two steps lead from (10, 10) to (10, 14). Frames of 0.03 s are
  // longer than the 0.02 s wait, so each one jitters.
  engine::Random::Script({1.0f, 0.5f, 0.5f, 1.0f, 0.5f, 0.5f});
  Frames(1, 0.03);
  Frames(1, 0.03);
  ExpectNear(o.Transform().Position(), Vec3(10, 14, 0));  // its x axis points up
  engine::Random::ClearScript();
}

// The local jitter stays around the local start: under a scaled parent the world step doubles.
TEST_F(TransformActionsTest, LocalJitterWorksInTheParentsFrame) {
  SceneObject& parent = Placed("Room_A", Vec3(100, 0, 0));
  parent.Transform().SetLocalScale(Vec3(2, 2, 1));
  // Placed made the parent through Inactive, and nothing is armed on it, so it has to be switched
  // on here.
  parent.SetActive(true);
  SceneObject& o = Inactive("Enemy_1");
  o.Transform().SetParent(&parent.Transform(), false);
  o.Transform().SetLocalPosition(Vec3(1, 1, 0));
  auto& a = Arm<ObjectJitterLocal>(o);
  a.x = engine::FloatParam(1.0f);
  a.z = engine::FloatParam(1.0f);
  Go();
  // The first step is (+1, 0, -1) in local units: (1, 1, 0) becomes (2, 1, -1). In the world x
  // goes from 100 + 2 * 1 = 102 to 100 + 2 * 2 = 104, while z moves by just 1 because the parent's
  // z scale is 1. The second step starts from (1, 1, 0) again.
  engine::Random::Script({1.0f, 0.5f, 0.0f, 0.0f, 0.5f, 1.0f});
  Frames(1);
  ExpectNear(o.Transform().LocalPosition(), Vec3(2, 1, -1));
  ExpectNear(o.Transform().Position(), Vec3(104, 2, -1));
  Frames(1);
  ExpectNear(o.Transform().LocalPosition(), Vec3(0, 1, 1));
  engine::Time::SetTimeScale(0.0f);
  // These draws would move x by +1 if a step ran, so an unwanted jitter during the pause would
  // show.
  engine::Random::Script({1.0f, 0.5f, 0.5f});
  Frames(3);
  ExpectNear(o.Transform().LocalPosition(), Vec3(0, 1, 1));  // paused, no physics step jitters it
  EXPECT_FALSE(a.finished);
  engine::Time::SetTimeScale(1.0f);
  engine::Random::ClearScript();
}

TEST_F(TransformActionsTest, AnimSpeedLerpRampsThenLeavesTheAnimatorStopped) {
  SceneObject& o = Inactive("Enemy_1");
  auto& animator = o.AddComponent<engine::StateAnimator>();
  animator.speed = 1.0f;
  auto& a = Arm<AnimSpeedLerp>(o);
  a.duration = engine::FloatParam(1.0f);
  a.toSpeed = engine::FloatParam(3.0f);
  Clock().Step(0.25);
  Go();
  // The first frame still shows the starting speed, and each later one adds 0.25 / 1 of the way
  // from 1 to 3, that is 0.5. The repeated 3 at the end shows that the speed is held there and
  // does not overshoot.
  const float speeds[] = {1.0f, 1.5f, 2.0f, 2.5f, 3.0f, 3.0f};
  for (float want : speeds) {
    Frames(1);
    EXPECT_NEAR(animator.speed, want, 1e-5f);
  }
  EXPECT_FALSE(a.finished);
  // The ramp does not finish by itself; leaving the state is what sets the speed to 0, neither
  // back to the original 1 nor kept at 3.
  M().SendEvent("LEAVE");
  EXPECT_EQ(animator.speed, 0.0f);
}

TEST_F(TransformActionsTest, AnimSpeedLerpOfNoDurationIsAtItsEndAtOnce) {
  SceneObject& o = Inactive("Enemy_1");
  auto& animator = o.AddComponent<engine::StateAnimator>();
  animator.speed = 1.0f;
  auto& a = Arm<AnimSpeedLerp>(o);
  a.duration = engine::FloatParam(0.0f);
  a.toSpeed = engine::FloatParam(2.0f);
  Go();
  // The speed is read after one frame, not right after the entry, because the action sets it in
  // its frame updates. The end value must come out exactly, with no division by the zero duration.
  Frames(1);
  EXPECT_EQ(animator.speed, 2.0f);
}

// One damped step of 0.02 s with smoothing time 0.1: w = 20, u = 0.4,
// e = 1 / (1 + 0.4 + 0.48 * 0.16 + 0.235 * 0.064) = 0.670313; the camera covers
// 1 - 1.4 * e = 0.061561 of the way, and starts afresh (no kept speed) the next frame.
TEST_F(TransformActionsTest, SmoothFollowTarget2DEasesTheCameraTowardTheTarget) {
  // Created once outside the loop, since both cameras hold a reference to it while they follow.
  SceneObject& hero = SceneObject::Create("Hero");
  hero.Transform().SetPosition(Vec3(1, 2, 0));
  for (bool ortho : {true, false}) {
    SCOPED_TRACE(ortho ? "orthographic" : "perspective");
    SceneObject& cam = Placed("CameraParent", Vec3(0, 0, -10));
    cam.AddComponent<engine::Camera>().ortho = ortho;
    auto& a = Arm<SmoothFollowTarget2D>(cam);
    a.targetObject = engine::ObjectParam(engine::Ref<SceneObject>(&hero));
    Go();
    Frames(1);
    // The camera keeps its own z of -10 although the target is at 0; only x and y are eased. Both
    // projections expect the same path.
    const float k = 1.0f - 1.4f / (1.0f + 0.4f + 0.48f * 0.16f + 0.235f * 0.064f);
    ExpectNear(cam.Transform().Position(), Vec3(k, 2 * k, -10), 1e-4f);
    Frames(1);
    // The second frame covers the share k of what is left: 0.0616 + 0.9384 * 0.0616 = 0.1193 in x
    // and twice that in y. A follow speed kept from the first frame would carry the camera
    // further.
    ExpectNear(cam.Transform().Position(), Vec3(k + (1 - k) * k, 2 * (k + (1 - k) * k), -10), 1e-4f);
    EXPECT_FALSE(a.finished);
    engine::DestroyNow(cam);
  }
}

}  // namespace
