/*
 * Checks how actions that turn an object toward a target, or along its own velocity, choose a
 * facing or angle and how long they hold it. A test arms an action on an object, fills in its
 * parameters and the pose or velocity, and only then calls Go, since the result of the entry pass
 * is often read straight after it. Frames advances time by 0.02 s per frame for effects that need
 * later passes, so the frame counts decide whether a pause is still running. Tests that loop over
 * cases destroy their objects at the end of a pass, so the next one starts with a fresh pair.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "actions/movement/CheckTargetDirection.h"
#include "actions/movement/FaceAngle.h"
#include "actions/movement/FaceAngleV2.h"
#include "actions/movement/FaceDirection.h"
#include "actions/movement/FaceObject.h"
#include "actions/movement/LookAt2dGameObjectSmooth.h"
#include "actions/movement/ZavirChildFly.h"
#include "engine/core/Destroy.h"
#include "tests/actions/SteeringTestKit.h"

namespace {

using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;

class FacingActionsTest : public actionstest::SteeringTest {
 protected:
  static engine::ObjectParam Obj(SceneObject& o) { return engine::ObjectParam(engine::Ref<SceneObject>(&o)); }
};

// Object A stands at x = 2 with scale x -3 or 3; the sign follows where B is.
TEST_F(FacingActionsTest, FaceObjectTreatsOneXAsTargetOnTheLeft) {
  struct Row {
    const char* name;
    float bx;
    bool spriteFacesRight;
    float scaleAfter;
  };
  const Row rows[] = {
      {"same x, right-facing art", 2.0f, true, -3.0f},
      {"same x, left-facing art", 2.0f, false, 3.0f},
      {"B right, right-facing art", 2.5f, true, 3.0f},
      {"B left, right-facing art", 1.5f, true, -3.0f},
      {"B right, left-facing art", 2.5f, false, -3.0f},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    SceneObject& a = Enemy(row.name, Vec3(2, 0, 0), false);
    // Starting at -3 means that rows expecting 3 prove a flip and rows expecting -3 prove that a
    // correct sign is left alone. The y scale of 2 shows that only x is touched.
    a.Transform().SetLocalScale(Vec3(-3, 2, 1));
    SceneObject& b = Marker("B", Vec3(row.bx, 5, 0));
    auto& face = Armed<FaceObject>(a);
    face.objectA = Obj(a);
    face.objectB = Obj(b);
    face.spriteFacesRight = engine::BoolParam(row.spriteFacesRight);
    Go(a);
    EXPECT_EQ(a.Transform().LocalScale(), Vec3(row.scaleAfter, 2, 1));
    // everyFrame is not set here, so the action is done after its entry pass.
    EXPECT_TRUE(face.finished);
    engine::DestroyNow(a);
    engine::DestroyNow(b);
  }
}

// A scale that drifted by a few bits is no turn for FaceObject (its clip goes on), but is one
// for the companion flier's exact comparison (its clip restarts); a real turn restarts both.
TEST_F(FacingActionsTest, FaceObjectComparesApproximatelyAndZavirChildFlyExactly) {
  for (int exact = 0; exact < 2; ++exact) {
    SCOPED_TRACE(exact != 0 ? "ZavirChildFly" : "FaceObject");
    SceneObject& a = Enemy("A", Vec3(0, 0, 0), false);
    SceneObject& b = Marker("B", Vec3(5, 0, 0));
    if (exact != 0) {
      auto& fly = Armed<ZavirChildFly>(a);
      fly.objectA = Obj(a);
      fly.objectB = Obj(b);
      fly.spriteFacesRight = engine::BoolParam(true);
      fly.playNewAnimation = true;
      fly.newAnimationClip = engine::StringParam(std::string("New"));
    } else {
      auto& face = Armed<FaceObject>(a);
      face.objectA = Obj(a);
      face.objectB = Obj(b);
      face.spriteFacesRight = engine::BoolParam(true);
      // Without this the action would end at entry, and neither the drifted scale nor B's later
      // move would be looked at.
      face.everyFrame = true;
      face.playNewAnimation = true;
      face.newAnimationClip = engine::StringParam(std::string("New"));
    }
    SpriteAnimator& animator = *a.Get<SpriteAnimator>();
    // B is on the right and the art faces right, so entry finds no turn to make and this clip
    // keeps running.
    animator.Play("Walk");
    Go(a);
    Frames(12);  // past the first frame change at 0.1 s
    // The clip must have left frame 0 by now, or a restart could not be told from a clip that
    // simply went on.
    ASSERT_GE(animator.CurrentFrame(), 1);
    // The literal rounds to the next float above 1, about 1.00000012, which is the smallest upward
    // drift an exact comparison can see.
    a.Transform().SetLocalScale(Vec3(1.0000001f, 1, 1));
    Frames(1);
    // No turn keeps the drifted scale; a turn writes the wanted one.
    EXPECT_EQ(a.Transform().LocalScale().x, exact != 0 ? 1.0f : 1.0000001f);
    if (exact != 0) {
      EXPECT_EQ(ClipOf(a), "New");
      EXPECT_EQ(animator.CurrentFrame(), 0);
    } else {
      EXPECT_EQ(ClipOf(a), "Walk");
      EXPECT_GE(animator.CurrentFrame(), 1);
    }
    // Puts both variants back on the same clip, past its first frame, before the real turn.
    animator.Play("Walk");
    Frames(12);
    b.Transform().SetPosition(Vec3(-5, 0, 0));
    Frames(1);
    // The result is exactly -1 and not -1.0000001, so the magnitude does not come from the drifted
    // scale that FaceObject left in place.
    EXPECT_EQ(a.Transform().LocalScale().x, -1.0f);
    EXPECT_EQ(ClipOf(a), "New");
    EXPECT_EQ(animator.CurrentFrame(), 0);
    engine::DestroyNow(a);
    engine::DestroyNow(b);
  }
}

// The companion flier switches to its fast clip above fastAnimSpeed and back below it, with
// pauseBetweenAnimChange (0.1 s) between switches.
TEST_F(FacingActionsTest, ZavirChildFlySwitchesClipsBySpeedWithAPause) {
  SceneObject& a = Enemy("A");
  SceneObject& b = Marker("B", Vec3(5, 0, 0));
  auto& fly = Armed<ZavirChildFly>(a);
  fly.objectA = Obj(a);
  fly.objectB = Obj(b);
  fly.fastAnimSpeed = engine::FloatParam(2.0f);
  fly.fastAnimationClip = engine::StringParam(std::string("Fast"));
  fly.normalAnimationClip = engine::StringParam(std::string("Normal"));
  fly.pauseBetweenAnimChange = engine::FloatParam(0.1f);
  // Leftward travel at 2.5 still exceeds the threshold of 2, so the size of the velocity counts
  // and not its sign.
  BodyOf(a).SetVelocity(Vec2(-2.5f, 0));
  Go(a);
  EXPECT_EQ(ClipOf(a), "Fast");
  BodyOf(a).SetVelocity(Vec2(2.0f, 0));  // at the threshold is not slow yet
  // Eight frames are 0.16 s, longer than the 0.1 s pause, so the pause cannot be what keeps the
  // fast clip here.
  Frames(8);
  EXPECT_EQ(ClipOf(a), "Fast");
  BodyOf(a).SetVelocity(Vec2(1.5f, 0));  // back to normal once the pause is over
  Frames(1);
  EXPECT_EQ(ClipOf(a), "Normal");
  BodyOf(a).SetVelocity(Vec2(-2.5f, 0));
  // Three frames after the switch to normal are 0.06 s, so the pause still blocks the fast clip.
  // The four frames below bring it to 0.14 s and let the switch through.
  Frames(3);
  EXPECT_EQ(ClipOf(a), "Normal");
  Frames(4);
  EXPECT_EQ(ClipOf(a), "Fast");
  EXPECT_FALSE(fly.finished);
}

// Scale magnitude 2 is kept; only its sign says the facing. A body at rest faces left.
TEST_F(FacingActionsTest, FaceDirectionFacesTheTravelDirectionAndLeftAtRest) {
  struct Row {
    const char* name;
    float vx;
    bool spriteFacesRight;
    float scaleAfter;
  };
  // Positive scale shows the art as drawn. Moving right with left-facing art therefore needs -2,
  // and rest, which counts as left, needs +2 for the same art.
  const Row rows[] = {
      {"at rest, right-facing art", 0.0f, true, -2.0f},
      {"at rest, left-facing art", 0.0f, false, 2.0f},
      {"moving right, right-facing art", 1.0f, true, 2.0f},
      {"moving left, right-facing art", -1.0f, true, -2.0f},
      {"moving right, left-facing art", 1.0f, false, -2.0f},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    SceneObject& o = Enemy(row.name);
    o.Transform().SetLocalScale(Vec3(2, 1, 1));
    auto& face = Armed<FaceDirection>(o);
    face.spriteFacesRight = engine::BoolParam(row.spriteFacesRight);
    BodyOf(o).SetVelocity(Vec2(row.vx, 0));
    Go(o);
    EXPECT_EQ(ScaleX(o), row.scaleAfter);
    engine::DestroyNow(o);
  }
}

TEST_F(FacingActionsTest, FaceDirectionHoldsForThePauseAfterATurn) {
  SceneObject& o = Enemy("Enemy_1");
  // The owner starts out facing left while moving right, so the entry pass makes a turn and that
  // turn starts the pause.
  o.Transform().SetLocalScale(Vec3(-2, 1, 1));
  auto& face = Armed<FaceDirection>(o);
  face.spriteFacesRight = engine::BoolParam(true);
  face.everyFrame = true;
  face.pauseBetweenTurns = true;
  face.pauseTime = engine::FloatParam(0.1f);
  face.playNewAnimation = true;
  face.newAnimationClip = engine::StringParam(std::string("New"));
  BodyOf(o).SetVelocity(Vec2(1, 0));
  Go(o);
  EXPECT_EQ(ScaleX(o), 2.0f);
  EXPECT_EQ(ClipOf(o), "New");
  BodyOf(o).SetVelocity(Vec2(-1, 0));
  Frames(4);  // 0.08 s of the pause
  EXPECT_EQ(ScaleX(o), 2.0f);
  // Eight frames in total are 0.16 s, past the 0.1 s pause, so the turn that was held back is now
  // made.
  Frames(4);
  EXPECT_EQ(ScaleX(o), -2.0f);
}

// The body's velocity (0, 1) points at 90 degrees; the offset adds 10. The parent is turned
// by 30, so local and world angles differ by that.
TEST_F(FacingActionsTest, FaceAngleTurnsToTheVelocityInLocalOrWorldTerms) {
  struct Row {
    const char* name;
    int version;
    bool worldSpace;
    float local, world;
  };
  // The goal is 90 + 10 = 100 degrees. Written as a local angle it gives 100 + 30 = 130 in the
  // world; written as a world angle it leaves 100 - 30 = 70 locally.
  const Row rows[] = {
      {"FaceAngle sets the local angle", 1, false, 100.0f, 130.0f},
      {"FaceAngleV2 in local terms", 2, false, 100.0f, 130.0f},
      {"FaceAngleV2 in world terms", 2, true, 70.0f, 100.0f},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    SceneObject& parent = Marker("Parent", Vec3(0, 0, 0));
    parent.Transform().SetEuler(Vec3(0, 0, 30));
    SceneObject& o = Enemy(row.name);
    o.Transform().SetParent(&parent.Transform());
    if (row.version == 1) {
      Armed<FaceAngle>(o).angleOffset = engine::FloatParam(10.0f);
    } else {
      auto& a = Armed<FaceAngleV2>(o);
      a.angleOffset = engine::FloatParam(10.0f);
      a.worldSpace = engine::BoolParam(row.worldSpace);
    }
    BodyOf(o).SetVelocity(Vec2(0, 1));
    Go(o);
    EXPECT_NEAR(o.Transform().LocalEuler().z, row.local, 1e-3f);
    EXPECT_NEAR(o.Transform().Euler().z, row.world, 1e-3f);
    engine::DestroyNow(o);
    engine::DestroyNow(parent);
  }
}

// The goal of 350 degrees lies above the start of 10 in [0, 360), so the owner turns up
// through 180 at 5 degrees a frame and settles on the goal.
TEST_F(FacingActionsTest, LookAt2dGameObjectSmoothTurnsUpThroughHalfATurn) {
  SceneObject& o = Enemy("Enemy_1", Vec3(1, 1, 0), false);
  o.Transform().SetEuler(Vec3(0, 0, 10));
  // The target lies 5 units from the owner at -10 degrees, which is 350 in [0, 360).
  const float rad = -10.0f * 3.14159265f / 180.0f;
  SceneObject& t = Marker("Target", Vec3(1 + 5 * std::cos(rad), 1 + 5 * std::sin(rad), 0));
  auto& look = Armed<LookAt2dGameObjectSmooth>(o);
  look.targetObject = Obj(t);
  look.rotationOffset = engine::FloatParam(0.0f);
  look.speed = engine::FloatParam(5.0f);
  Go(o);
  // Entry already takes the first step, from 10 to 15.
  EXPECT_NEAR(o.Transform().Euler().z, 15.0f, 1e-3f);
  float last = o.Transform().Euler().z;
  bool passedHalf = false;
  // From 15 to 350 takes 335 / 5 = 67 frames, so the remaining 13 check that the angle stays on
  // the goal.
  for (int frame = 0; frame < 80; ++frame) {
    Frames(1);
    const float z = o.Transform().Euler().z;
    // The shorter way, 20 degrees down through 0, would fail here.
    EXPECT_GE(z, last - 1e-3f) << "frame " << frame;
    // The window is open at both ends and the steps land on multiples of 5, so only the stop at
    // 180 falls inside it. A jump past the half turn would miss it.
    passedHalf = passedHalf || (z > 175.0f && z < 185.0f);
    last = z;
  }
  EXPECT_TRUE(passedHalf);
  EXPECT_NEAR(last, 350.0f, 1e-2f);
  EXPECT_FALSE(look.finished);
}

// Only "ABOVE" and "BELOW" lead anywhere, so the state shows whether either was sent.
TEST_F(FacingActionsTest, CheckTargetDirectionSendsNothingVerticalForALevelTarget) {
  struct Row {
    const char* name;
    Vec3 target;
    const char* state;
    bool right, left, above, below;
  };
  // An offset of zero on an axis counts as neither side: straight above sets neither right nor
  // left, and a target on the owner sets none of the four.
  const Row rows[] = {
      {"level on the right", Vec3(5, 0, 0), "Act", true, false, false, false},
      {"straight above", Vec3(0, 3, 0), "Above", false, false, true, false},
      {"below left", Vec3(-1, -1, 0), "Below", false, true, false, true},
      {"on the owner", Vec3(0, 0, 0), "Act", false, false, false, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    SceneObject& o = Marker(row.name, Vec3(0, 0, 0));
    SceneObject& t = Marker("Target", row.target);
    // The machine is built by hand because the action's state needs outgoing transitions for the
    // events under test.
    engine::Machine& m = o.AddComponent<engine::Machine>();
    m.AddState("Idle").AddTransition("GO", "Act");
    engine::State& act = m.AddState("Act");
    act.AddTransition("ABOVE", "Above");
    act.AddTransition("BELOW", "Below");
    m.AddState("Above");
    m.AddState("Below");
    auto& check = act.Add<CheckTargetDirection>();
    check.target = Obj(t);
    check.aboveEvent = engine::EventRef(std::string("ABOVE"));
    check.belowEvent = engine::EventRef(std::string("BELOW"));
    // RIGHT and LEFT have no transition, so sending them leaves the machine in Act, as in the row
    // with the level target.
    check.rightEvent = engine::EventRef(std::string("RIGHT"));
    check.leftEvent = engine::EventRef(std::string("LEFT"));
    // Outputs start opposite to what the check must store.
    check.rightBool = engine::BoolParam(!row.right);
    check.leftBool = engine::BoolParam(!row.left);
    check.aboveBool = engine::BoolParam(!row.above);
    check.belowBool = engine::BoolParam(!row.below);
    Frames(1);
    // No frame runs between this call and the checks, so entering Act, running the check and
    // following ABOVE or BELOW must all happen within it.
    m.SendEvent("GO");
    EXPECT_EQ(m.ActiveStateName(), row.state);
    // The outputs must be stored even when an event leaves Act: the row below left ends in Below
    // with both left and below true.
    EXPECT_EQ(check.rightBool.Value(), row.right);
    EXPECT_EQ(check.leftBool.Value(), row.left);
    EXPECT_EQ(check.aboveBool.Value(), row.above);
    EXPECT_EQ(check.belowBool.Value(), row.below);
    engine::DestroyNow(o);
    engine::DestroyNow(t);
  }
}

}  // namespace
