/*
 * Checks how the camera is placed on the hero at a scene start, on the hero's event or by a state
 * machine action. A placement waits for the next physics step, sets the target and then the
 * camera, and holds the camera frozen for a tenth of a second. After that it tells the hub's fade
 * machine that the level is loaded and gives back the earlier mode. Tests therefore call the
 * controller, run one frame to see the position, and run several more to see the mode return.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actions/presentation/CameraActions.h"
#include "engine/core/Time.h"
#include "engine/fsm/Machine.h"
#include "engine/fsm/State.h"
#include "hero/HeroControllerStates.h"
#include "presentation/CameraLockArea.h"
#include "tests/presentation/CameraFixture.h"

namespace {

using CameraMode = CameraController::CameraMode;
using TargetMode = CameraTarget::TargetMode;

// A 100 x 40 room (camera limits x 14.6..85.4, y 8.3..31.7) with a still hero, begun as the hub
// begins a scene, and a hub fade machine that goes to "Loaded" on "LEVEL LOADED".
class CameraPlacementTest : public cameratest::CameraTest {
 protected:
  void SetUp() override {
    CameraTest::SetUp();
    engine::SceneObject& fadeObject = engine::SceneObject::Create("Fade");
    fade = &fadeObject.AddComponent<engine::Machine>();
    fade->SetName("CameraFade");
    fade->AddState("Normal");
    fade->AddState("Loaded");
    fade->AddGlobalTransition("LEVEL LOADED", "Loaded");
    // The fade machine is reached through the hub, so a test can read its active state to learn
    // that the placement has finished.
    hub->cameraFadeFSM = engine::Ref<engine::Machine>(fade);
    manager->cameraCtrl = engine::Ref<CameraController>(controller);
    target->xLookAhead = 3.0f;
  }

  // Has to run before any placement, since SetUp makes neither room nor hero. The camera is put at
  // x 50, away from the hero positions used here, so that a placement shows as a move. Only one
  // frame runs, so the start lock is still on afterwards.
  void BeginRoom(engine::Vec2 heroAt, bool facingRight) {
    MakeRoom(100, 40);
    StillHero(heroAt);
    hero->cState->facingRight = facingRight;
    hub->SceneInit();
    PlaceCamera(50.0f, 20.0f);
    Frames(1);
  }

  engine::Machine* fade = nullptr;
};

TEST_F(CameraPlacementTest, TheCameraLandsOnTheTargetDirectlyOrOneUnitAheadOfIt) {
  // Without force the camera lands one unit ahead in the facing direction: from a hero at 40 that
  // is 41 facing right and 39 facing left.
  struct Case {
    const char* name;
    bool forceDirect;
    bool facingRight;
    float expectedX;
  };
  const std::vector<Case> cases = {
      {"force direct: no facing offset", true, true, 40.0f},
      {"facing right", false, true, 41.0f},
      {"facing left", false, false, 39.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    BeginRoom({40.0f, 20.0f}, c.facingRight);
    controller->PositionToHero(c.forceDirect);
    EXPECT_EQ(CameraAt(), (engine::Vec3{50.0f, 20.0f, -38.0f})) << "nothing moves before the physics step";
    Frames(1);
    EXPECT_EQ(CameraAt(), (engine::Vec3{c.expectedX, 20.0f, -38.0f}));
    EXPECT_EQ(controller->destination, CameraAt());
    EXPECT_EQ(controller->mode, CameraMode::FROZEN);
    EXPECT_TRUE(controller->teleporting);
    Frames(3);
    EXPECT_EQ(CameraAt(), (engine::Vec3{c.expectedX, 20.0f, -38.0f})) << "held while the camera settles";
    // Together with the frames before, this passes the tenth of a second that the camera is held.
    Frames(3);
    EXPECT_FALSE(controller->teleporting);
    EXPECT_EQ(controller->mode, CameraMode::FOLLOWING) << "a camera frozen before the placement follows after it";
  }
}

TEST_F(CameraPlacementTest, AtAHorizontalSceneLimitTheFacingDecides) {
  // The target is held at the limit while the hero stands beyond it. For a hero at 10 facing right
  // it is at 14.6, and one unit of look-ahead gives 15.6, which is off the limit, so the camera
  // goes to 10 + 1 = 11. With no look-ahead the sum stays 14.6 and the camera stays at the limit.
  // The right side mirrors this: 85.4 - 1 = 84.4, camera at 89.
  struct Case {
    const char* name;
    float heroX;
    bool facingRight;
    float lookAhead;
    float expectedX;
    const char* line;
  };
  // The target is clamped to the limit; targetDeltaX adds the one-unit start look-ahead.
  const std::vector<Case> cases = {
      {"left limit facing right: one unit right of the hero", 10.0f, true, 3.0f, 11.0f,
       "Not Touching Sides with Xoffset CT: 15.6 Hero: 10"},
      {"left limit facing right, no look-ahead: at the limit", 10.0f, true, 0.0f, 14.6f,
       "Xoffset still touching sides"},
      {"left limit facing the limit", 10.0f, false, 3.0f, 14.6f, "====> TEST 2a - Hero Facing Bounds"},
      {"right limit facing left: one unit left of the hero", 90.0f, false, 3.0f, 89.0f,
       "Not Touching Sides with Xoffset CT: 84.4 Hero: 90"},
      {"right limit facing the limit", 90.0f, true, 3.0f, 85.4f, "====> TEST 2a - Hero Facing Bounds"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    BeginRoom({c.heroX, 20.0f}, c.facingRight);
    target->xLookAhead = c.lookAhead;
    controller->verboseMode = true;
    controller->PositionToHero(false);
    Frames(1);
    // Reads the destination and not the camera, because 11 and 89 lie outside the scene limits and
    // the camera itself is pulled back inside within the same frame.
    EXPECT_FLOAT_EQ(controller->destination.x, c.expectedX) << "where the placement put the camera";
    EXPECT_TRUE(log.Contains("====> TEST 2 - At Horizontal Scene Bounds"));
    EXPECT_TRUE(log.Contains(c.line));
    EXPECT_FALSE(log.Contains("====> TEST 3 - Lock Zone Active"));
    EXPECT_TRUE(log.Contains("====> TEST 4 - No Lock Zone"));
    // The per-frame pass still keeps a frozen camera inside the scene.
    EXPECT_GE(CameraAt().x, 14.6f);
    EXPECT_LE(CameraAt().x, 85.4f);
  }
}

TEST_F(CameraPlacementTest, TheFadeMachineHearsLevelLoadedATenthOfASecondAfterThePlacement) {
  BeginRoom({40.0f, 20.0f}, true);
  controller->PositionToHero(true);
  Frames(1);
  ASSERT_TRUE(controller->teleporting);
  // Taken after the frame that placed the camera, because the settle time runs from the placement
  // and not from the call.
  const float placedAt = engine::Time::Now();
  int frames = 0;
  // The bound of 20 frames ends the loop if the event never comes; the assertion after it then
  // fails.
  while (fade->ActiveStateName() != "Loaded" && frames < 20) {
    EXPECT_TRUE(controller->teleporting);
    EXPECT_EQ(controller->mode, CameraMode::FROZEN);
    Frames(1);
    ++frames;
  }
  ASSERT_EQ(fade->ActiveStateName(), "Loaded");
  const float waited = engine::Time::Now() - placedAt;
  // The small allowance covers rounding in the summed frame times.
  EXPECT_GE(waited, 0.1f - 1e-4f);
  EXPECT_LT(waited, 0.1f + 0.02f) << "the first frame after the settle time";
  EXPECT_FALSE(controller->teleporting);
}

// The hero faces left, so an unforced placement would land at 39. Landing at 40 shows that the
// event places the camera directly.
TEST_F(CameraPlacementTest, TheHeroInPositionEventPlacesTheCamera) {
  BeginRoom({40.0f, 20.0f}, false);
  hero->heroInPosition.Raise(true);
  Frames(1);
  EXPECT_EQ(CameraAt(), (engine::Vec3{40.0f, 20.0f, -38.0f}));

  controller->SetEnabled(false);
  // Lets the first placement finish, so that it cannot be mistaken for an answer to the second
  // event.
  Frames(10);
  PlaceHero(60.0f, 20.0f);
  hero->heroInPosition.Raise(true);
  Frames(1);
  EXPECT_EQ(CameraAt(), (engine::Vec3{40.0f, 20.0f, -38.0f})) << "a disabled controller no longer listens";
}

TEST_F(CameraPlacementTest, OverlappingPlacementsEachRestoreTheModeTheyFound) {
  BeginRoom({40.0f, 20.0f}, true);
  controller->SetMode(CameraMode::PANNING);
  controller->PositionToHero(false);
  // The first placement has to have frozen the camera before the second begins, as the second then
  // finds FROZEN. A placement that finds FROZEN ends in FOLLOWING, so the modes run FROZEN,
  // PANNING, FOLLOWING.
  Frames(1);
  controller->PositionToHero(false);
  std::vector<CameraMode> seen = {controller->mode};
  for (int frame = 0; frame < 20; ++frame) {
    Frames(1);
    // Records changes only, so the expected list does not depend on how many frames each mode
    // lasts.
    if (seen.back() != controller->mode) seen.push_back(controller->mode);
  }
  // The first placement found PANNING, the second the first one's freeze.
  EXPECT_EQ(seen, (std::vector<CameraMode>{CameraMode::FROZEN, CameraMode::PANNING, CameraMode::FOLLOWING}));
}

TEST_F(CameraPlacementTest, StartPlacementOfTheTargetInsideALockZone) {
  // The hero's x is clamped to 30..50 to give the target's place, while the offset is limited by
  // the room left from where the target stood. At 49.5 only 50 - 49.5 = 0.5 is left of the
  // one-unit offset. With the hero left of the lock, the edge is 30 - 40 = -10 away, which the
  // look-ahead of 3 cuts to -3.
  struct Case {
    const char* name;
    float targetX;
    float heroX;
    bool facingRight;
    float expectedTargetX;
    float expectedOffset;
  };
  // Lock x range 30..50, y range 14..15; targetX is where the target stood before.
  const std::vector<Case> cases = {
      {"inside, facing right", 40.0f, 45.0f, true, 45.0f, 1.0f},
      {"left of the lock facing in: cut to the lock edge, then to the look-ahead", 40.0f, 25.0f, true, 30.0f,
       -3.0f},
      {"right of the lock facing in", 40.0f, 55.0f, false, 50.0f, 3.0f},
      {"target near the right edge: the offset stops at it", 49.5f, 45.0f, true, 45.0f, 0.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    BeginRoom({c.heroX, 12.0f}, c.facingRight);
    // The lock is written straight into the target with no area behind it, and no frame runs
    // before the checks, so they see the work of PositionToStart alone.
    target->mode = TargetMode::LOCK_ZONE;
    target->xLockMin = 30.0f;
    target->xLockMax = 50.0f;
    target->yLockMin = 14.0f;
    target->yLockMax = 15.0f;
    PlaceTarget(c.targetX, 20.0f);
    // A leftover speed, so that the zero checked below must come from the call.
    target->velocityX = {1.0f, 0.0f, 0.0f};
    target->PositionToStart();
    EXPECT_FLOAT_EQ(TargetAt().x, c.expectedTargetX);
    EXPECT_FLOAT_EQ(TargetAt().y, 14.0f) << "raised to the lock bottom";
    EXPECT_FLOAT_EQ(target->xOffset, c.expectedOffset);
    EXPECT_EQ(target->destination, TargetAt()) << "the lock form keeps the clamped destination";
    EXPECT_EQ(target->velocityX, (engine::Vec3{}));
    EXPECT_EQ(target->heroPrevPosition, HeroAt());
  }
}

TEST_F(CameraPlacementTest, ALockedPlacementKeepsTheLockOnlyWhileTheAreaRemains) {
  for (const bool releasedDuringTheWait : {false, true}) {
    SCOPED_TRACE(releasedDuringTheWait ? "released during the wait" : "lock kept");
    TearDown();
    SetUp();
    BeginRoom({40.0f, 20.0f}, true);
    Frames(30);
    engine::SceneObject& areaObject = engine::SceneObject::Create("Corridor");
    auto& area = areaObject.AddComponent<CameraLockArea>();
    area.cameraXMin = 30.0f;
    // The hero at 40 with one unit of look-ahead would give 41. The edge at 40.5 cuts the offset
    // to 0.5.
    area.cameraXMax = 40.5f;
    area.cameraYMin = 10.0f;
    area.cameraYMax = 30.0f;
    controller->LockToArea(&area);
    ASSERT_EQ(controller->mode, CameraMode::LOCKED);
    controller->verboseMode = true;
    controller->PositionToHero(false);
    Frames(1);
    EXPECT_TRUE(log.Contains("====> TEST 3 - Lock Zone Active"));
    EXPECT_FLOAT_EQ(target->xOffset, 0.5f) << "the start look-ahead stops at the lock edge";
    EXPECT_FLOAT_EQ(controller->destination.x, 40.5f) << "target plus its look-ahead, inside the lock";
    EXPECT_EQ(controller->mode, CameraMode::FROZEN);
    // The placement found LOCKED, but with the area gone there is nothing to lock to, so it must
    // end in FOLLOWING instead of restoring that mode.
    if (releasedDuringTheWait) controller->ReleaseLock(&area);
    Frames(6);
    EXPECT_FALSE(controller->teleporting);
    EXPECT_EQ(controller->mode, releasedDuringTheWait ? CameraMode::FOLLOWING : CameraMode::LOCKED);
  }
}

TEST_F(CameraPlacementTest, StateMachineActionsFreezeAndReplaceTheCamera) {
  BeginRoom({40.0f, 20.0f}, true);
  controller->SetMode(CameraMode::FOLLOWING);
  engine::SceneObject& owner = engine::SceneObject::Create("Cutscene");
  engine::Machine& machine = owner.AddComponent<engine::Machine>();
  machine.AddState("Idle").AddTransition("FREEZE", "Freeze");
  engine::State& freeze = machine.AddState("Freeze");
  auto& freezeAction = freeze.Add<CameraFreezeInPlace>();
  freeze.AddTransition("MOVE", "Move");
  machine.AddState("Move").Add<CameraRepositionToHero>();
  Frames(1);
  EXPECT_TRUE(freezeAction.freezeTargetAlso.Value()) << "freezes the target unless told otherwise";

  machine.SendEvent("FREEZE");
  EXPECT_EQ(controller->mode, CameraMode::FROZEN);
  EXPECT_EQ(target->mode, TargetMode::FREE);

  // The freeze left the target FREE, so it is set to follow the hero again before the placement.
  target->mode = TargetMode::FOLLOW_HERO;
  machine.SendEvent("MOVE");
  Frames(1);
  // The hero faces right, so 41 instead of 40 shows the one-unit look-ahead of an unforced
  // placement.
  EXPECT_EQ(CameraAt(), (engine::Vec3{41.0f, 20.0f, -38.0f})) << "placed as at a scene entry, not forced";
  Frames(6);
  EXPECT_EQ(controller->mode, CameraMode::FOLLOWING);
}

}  // namespace
