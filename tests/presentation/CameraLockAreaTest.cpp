/*
 * Checks how trigger areas take and give up the camera lock: which area is current, what range it
 * sets, and how the modes of the controller and the target follow. The hero enters an area either
 * by being placed in its box while frames run, or through direct calls of the area's trigger
 * methods with the hero's box. Both ways end in the controller's list of entered areas, from which
 * it picks the current one and passes the range on to the target. Most tests first run past the
 * controller's start lock, because an entry during it snaps the camera instead of easing it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Destroy.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/BoxShape.h"
#include "flow/GlobalEnums.h"
#include "hero/HeroControllerStates.h"
#include "presentation/CameraLockArea.h"
#include "tests/presentation/CameraFixture.h"

namespace {

using CameraMode = CameraController::CameraMode;
using TargetMode = CameraTarget::TargetMode;
using GlobalEnums::GameState;

// Both minimums come first, so {56, 10, 64, 12} means x 56..64 and y 10..12. A bound of -1 stands
// for the scene's own limit on that side; four zeros count as unspecified.
struct Bounds {
  float xMin, yMin, xMax, yMax;
};

// A 100 x 40 room being played (camera limits x 14.6..85.4, y 8.3..31.7) with a still hero at
// (40, 20); normal damp time 0.2 s, slow 1 s.
class CameraLockAreaTest : public cameratest::CameraTest {
 protected:
  // Tests that loop over cases call this again after TearDown, so that the locks and modes of one
  // case do not reach the next.
  void SetUp() override {
    CameraTest::SetUp();
    MakeRoom(100, 40);
    StillHero({40.0f, 20.0f});
    hub->SceneInit();
    manager->gameState = GameState::PLAYING;
    // Kept well apart from the normal 0.2, so that reading dampTimeX or dampTimeY is enough to
    // tell which of the two was chosen.
    target->dampTimeSlow = 1.0f;
    // On the hero already, so that no easing speed is left over from reaching it.
    PlaceTarget(40.0f, 20.0f);
    PlaceCamera(40.0f, 20.0f);
  }

  // An area whose trigger box has that centre and size.
  CameraLockArea& MakeArea(const std::string& name, engine::Vec2 centre, engine::Vec2 size, Bounds bounds,
                           bool maxPriority = false) {
    engine::SceneObject& object = engine::SceneObject::Create(name);
    object.Transform().SetPosition({centre.x, centre.y, 0.0f});
    auto& box = object.AddComponent<engine::BoxShape>();
    box.SetSize(size);
    box.SetTrigger(true);
    auto& area = object.AddComponent<CameraLockArea>();
    // The bounds are written before any frame runs, so the area's first frame already works with
    // them and not with the defaults.
    area.cameraXMin = bounds.xMin;
    area.cameraYMin = bounds.yMin;
    area.cameraXMax = bounds.xMax;
    area.cameraYMax = bounds.yMax;
    area.maxPriority = maxPriority;
    return area;
  }

  // An area far above the room, which only the test's own trigger calls reach.
  CameraLockArea& FarArea(const std::string& name, Bounds bounds, bool maxPriority = false) {
    // The box spans y 498..502 and the room is 40 high, so running frames adds no contacts and the
    // entry order is exactly the order of calls in the test.
    return MakeArea(name, {50.0f, 500.0f}, {4.0f, 4.0f}, bounds, maxPriority);
  }

  // Past the start lock of the scene.
  void SettleScene() { Frames(30); }

  // Keeps the controller's order, oldest entry first, because the choice of the next lock depends
  // on it.
  std::vector<CameraLockArea*> Listed() const {
    std::vector<CameraLockArea*> listed;
    for (const auto& area : controller->lockZoneList) listed.push_back(area.Get());
    return listed;
  }
};

TEST_F(CameraLockAreaTest, AnEntryJustAfterTheSceneStartSnapsIntoTheLock) {
  // The box covers x 50..70 but the lock range is x 56..64, y 10..12. A hero at (55, 20) is
  // therefore inside the trigger yet outside the range, and the target is clamped to (56, 12).
  MakeArea("Arena", {60.0f, 20.0f}, {20.0f, 40.0f}, {56.0f, 10.0f, 64.0f, 12.0f});
  Frames(2);
  PlaceHero(55.0f, 20.0f);
  Frames(1);
  // Guards the premise: once this timer has run out, the same entry eases, and the checks for an
  // immediate snap would no longer apply.
  ASSERT_GT(controller->startLockedTimer, 0.0f);
  EXPECT_EQ(controller->mode, CameraMode::LOCKED);
  EXPECT_EQ(target->mode, TargetMode::LOCK_ZONE);
  EXPECT_FLOAT_EQ(TargetAt().x, 56.0f);
  EXPECT_FLOAT_EQ(TargetAt().y, 12.0f);
  EXPECT_TRUE(target->stickToHeroX);
  EXPECT_TRUE(target->stickToHeroY);
  EXPECT_NEAR(CameraAt().x, 56.0f, 1e-4f) << "the camera is already in place for the fade-in";
  EXPECT_NEAR(CameraAt().y, 12.0f, 1e-4f);
  EXPECT_FLOAT_EQ(CameraAt().z, -38.0f);
}

TEST_F(CameraLockAreaTest, AnEntryLaterEasesWithTheSlowDampTime) {
  MakeArea("Arena", {60.0f, 20.0f}, {20.0f, 40.0f}, {56.0f, 10.0f, 64.0f, 12.0f});
  SettleScene();
  ASSERT_LE(controller->startLockedTimer, 0.0f);
  PlaceHero(55.0f, 20.0f);
  Frames(1);
  EXPECT_EQ(controller->mode, CameraMode::LOCKED);
  EXPECT_EQ(target->mode, TargetMode::LOCK_ZONE);
  EXPECT_FLOAT_EQ(target->dampTimeX, 1.0f);
  EXPECT_FLOAT_EQ(target->dampTimeY, 1.0f);
  // The target has 8 units to go, from 20 down to 12. With a damp time of 1 s it covers less than
  // one of them in the first frame.
  EXPECT_GT(TargetAt().y, 19.0f) << "eased slowly, not snapped down to the lock top";
  EXPECT_GT(CameraAt().y, 19.0f);
  EXPECT_LT(CameraAt().x, 55.0f);
  // Long enough for the slow easing to die out. The camera trails the target, hence its wider
  // tolerance.
  Frames(300);
  EXPECT_NEAR(TargetAt().x, 56.0f, 1e-3f);
  EXPECT_NEAR(CameraAt().x, 56.0f, 1e-2f);
  EXPECT_NEAR(CameraAt().y, 12.0f, 1e-2f);
}

TEST_F(CameraLockAreaTest, CrossingAnAreaEdgeThatIsTheSceneEdgeKeepsTheNormalDamp) {
  // Each axis is decided by itself. It keeps 0.2 only if the hero enters at a side of the area
  // that is also the scene's edge and the bound there is the scene's limit. At (0.5, 20) with x
  // bound -1 that holds for x but not for y; at (10, 20) it holds for neither, although both
  // bounds are -1.
  struct Case {
    const char* name;
    engine::Vec2 enterAt;
    Bounds bounds;
    float expectedDampX;
    float expectedDampY;
  };
  // The area's box spans x 0..20 and y 0..40: its left and bottom sides are the scene's.
  const std::vector<Case> cases = {
      {"left edge, x bound the scene's", {0.5f, 20.0f}, {-1.0f, 10.0f, 18.0f, 12.0f}, 0.2f, 1.0f},
      {"left edge, x bound inside the scene", {0.5f, 20.0f}, {16.0f, 10.0f, 18.0f, 12.0f}, 1.0f, 1.0f},
      {"bottom-left corner, both bounds the scene's", {0.5f, 0.5f}, {-1.0f, -1.0f, 18.0f, 12.0f}, 0.2f, 0.2f},
      {"through the middle", {10.0f, 20.0f}, {-1.0f, -1.0f, 18.0f, 12.0f}, 1.0f, 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    target->dampTimeSlow = 1.0f;
    CameraLockArea& area = MakeArea("Corner", {10.0f, 20.0f}, {20.0f, 40.0f}, c.bounds);
    SettleScene();
    // Shows that the normal time was in force before the entry, so a 1.0 read afterwards was set
    // by the entry itself.
    ASSERT_FLOAT_EQ(target->dampTimeX, 0.2f);
    PlaceHero(c.enterAt.x, c.enterAt.y);
    Frames(1);
    ASSERT_EQ(controller->currentLockArea.Get(), &area);
    EXPECT_FLOAT_EQ(target->dampTimeX, c.expectedDampX);
    EXPECT_FLOAT_EQ(target->dampTimeY, c.expectedDampY);
    // The sides come from the box, centre plus or minus half the size: 10 - 20 / 2 = 0 on the left
    // and 20 + 40 / 2 = 40 at the top.
    EXPECT_FLOAT_EQ(area.leftSideX, 0.0f);
    EXPECT_FLOAT_EQ(area.topSideY, 40.0f);
  }
}

TEST_F(CameraLockAreaTest, APriorityAreaHoldsTheLockAndHandsItToTheLastEntered) {
  CameraLockArea& first = FarArea("First", {20.0f, 10.0f, 30.0f, 12.0f});
  CameraLockArea& priority = FarArea("Priority", {40.0f, 10.0f, 50.0f, 12.0f}, true);
  CameraLockArea& last = FarArea("Last", {60.0f, 10.0f, 70.0f, 12.0f});
  SettleScene();

  first.OnTriggerBegin(*heroBox);
  EXPECT_EQ(controller->currentLockArea.Get(), &first);
  priority.OnTriggerBegin(*heroBox);
  EXPECT_EQ(controller->currentLockArea.Get(), &priority) << "a priority area takes over a plain one";
  // The plain area is still added to the list although it does not get the lock. Without that it
  // could not take over when the priority area is left.
  last.OnTriggerBegin(*heroBox);
  EXPECT_EQ(controller->currentLockArea.Get(), &priority) << "a plain area waits behind a priority one";
  EXPECT_FLOAT_EQ(controller->xLockMin, 40.0f);
  EXPECT_FLOAT_EQ(target->xLockMin, 40.0f);
  EXPECT_EQ(Listed(), (std::vector<CameraLockArea*>{&first, &priority, &last}));

  // The hand-over looks at the end of the list, so Last (x 60..70) wins over First (x 20..30),
  // which was entered earlier.
  priority.OnTriggerEnd(*heroBox);
  EXPECT_EQ(controller->currentLockArea.Get(), &last) << "the most recently entered remaining area";
  EXPECT_FLOAT_EQ(controller->xLockMin, 60.0f);
  EXPECT_FLOAT_EQ(target->xLockMax, 70.0f);
  EXPECT_EQ(controller->mode, CameraMode::LOCKED);

  last.OnTriggerEnd(*heroBox);
  EXPECT_EQ(controller->currentLockArea.Get(), &first);
  EXPECT_FLOAT_EQ(target->xLockMin, 20.0f);

  first.OnTriggerEnd(*heroBox);
  EXPECT_FALSE(controller->currentLockArea);
  EXPECT_EQ(controller->mode, CameraMode::FOLLOWING);
  EXPECT_EQ(target->mode, TargetMode::FOLLOW_HERO);
  // With no area left the target's range goes back to 0 as its lower x limit and the scene's 85.4
  // as its upper one.
  EXPECT_FLOAT_EQ(target->xLockMin, 0.0f);
  EXPECT_FLOAT_EQ(target->xLockMax, 85.4f) << "the whole scene again";
}

TEST_F(CameraLockAreaTest, LeavingTheLastAreaWhileDeadOrLeavingTheLevel) {
  // In each case the area leaves the list and stops being current; only the modes differ. A dead
  // hero leaves the controller LOCKED and frees the target, while leaving the level keeps the
  // controller LOCKED but lets the target follow the hero.
  struct Case {
    const char* name;
    bool dead;
    bool hazardDeath;
    GameState state;
    CameraMode expectedMode;
    TargetMode expectedTargetMode;
  };
  const std::vector<Case> cases = {
      {"alive and playing", false, false, GameState::PLAYING, CameraMode::FOLLOWING, TargetMode::FOLLOW_HERO},
      {"dead", true, false, GameState::PLAYING, CameraMode::LOCKED, TargetMode::FREE},
      {"hazard death", false, true, GameState::PLAYING, CameraMode::LOCKED, TargetMode::FREE},
      {"leaving the level", false, false, GameState::EXITING_LEVEL, CameraMode::LOCKED, TargetMode::FOLLOW_HERO},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    CameraLockArea& area = FarArea("Arena", {20.0f, 10.0f, 30.0f, 12.0f});
    SettleScene();
    area.OnTriggerBegin(*heroBox);
    ASSERT_EQ(controller->mode, CameraMode::LOCKED);
    // Set between entry and exit: the entry has to lock normally, and the exit then has to find
    // the changed state.
    hero->cState->dead = c.dead;
    hero->cState->hazardDeath = c.hazardDeath;
    manager->gameState = c.state;
    area.OnTriggerEnd(*heroBox);
    EXPECT_FALSE(controller->currentLockArea);
    EXPECT_TRUE(controller->lockZoneList.empty());
    EXPECT_EQ(controller->mode, c.expectedMode);
    EXPECT_EQ(target->mode, c.expectedTargetMode);
  }
}

TEST_F(CameraLockAreaTest, EnteringAListedAreaAgainKeepsTheListOrder) {
  CameraLockArea& first = FarArea("First", {20.0f, 10.0f, 30.0f, 12.0f});
  CameraLockArea& second = FarArea("Second", {40.0f, 10.0f, 50.0f, 12.0f});
  SettleScene();
  controller->verboseMode = true;
  first.OnTriggerBegin(*heroBox);
  second.OnTriggerBegin(*heroBox);
  // Drops the lines of the two real entries, so that the search below sees only what the repeated
  // contacts write.
  log.Clear();
  first.OnTriggerBegin(*heroBox);
  // A stay contact goes on for as long as the hero stands in the box. If it listed the area again,
  // First would move behind Second and take the lock back.
  first.OnTriggerStay(*heroBox);
  EXPECT_EQ(Listed(), (std::vector<CameraLockArea*>{&first, &second}));
  EXPECT_EQ(controller->currentLockArea.Get(), &second);
  EXPECT_FLOAT_EQ(controller->xLockMin, 40.0f);
  EXPECT_FALSE(log.Contains("LockZone Activated: First at startLockedTimer")) << "nothing happens for a listed area";
}

TEST_F(CameraLockAreaTest, UnspecifiedBoundsAreReportedAndStillLockAtZero) {
  MakeArea("Blank", {55.0f, 20.0f}, {10.0f, 40.0f}, {0.0f, 0.0f, 0.0f, 0.0f});
  SettleScene();
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                           "Camera bounds are unspecified for Blank, please specify lock area bounds for this Camera "
                           "Lock Area."));
  PlaceHero(52.0f, 20.0f);
  Frames(1);
  EXPECT_EQ(controller->mode, CameraMode::LOCKED);
  EXPECT_FLOAT_EQ(controller->xLockMax, 0.0f);
  EXPECT_FLOAT_EQ(controller->yLockMax, 0.0f);
  // The range 0..0 pulls the target to the origin, outside the area where the camera may be. The
  // scene limits still hold for the camera under a lock, so it stops at (14.6, 8.3) instead of
  // following the target.
  Frames(400);
  EXPECT_NEAR(TargetAt().x, 0.0f, 1e-3f);
  EXPECT_NEAR(TargetAt().y, 0.0f, 1e-3f);
  EXPECT_NEAR(CameraAt().x, 14.6f, 1e-4f) << "the scene's bottom-left limit";
  EXPECT_NEAR(CameraAt().y, 8.3f, 1e-4f);
}

TEST_F(CameraLockAreaTest, SceneLimitBoundsAreFilledInOnceTheRoomsMapIsKnown) {
  // Only the three bounds of -1 are replaced; the lower y bound of 12 must come through unchanged.
  CameraLockArea& area = MakeArea("Corridor", {55.0f, 20.0f}, {10.0f, 40.0f}, {-1.0f, 12.0f, -1.0f, -1.0f});
  Frames(2);
  EXPECT_FLOAT_EQ(area.cameraXMin, 14.6f);
  EXPECT_FLOAT_EQ(area.cameraXMax, 85.4f);
  EXPECT_FLOAT_EQ(area.cameraYMin, 12.0f);
  EXPECT_FLOAT_EQ(area.cameraYMax, 31.7f);
  // Box sides again: 55 + 10 / 2 = 60 on the right and 20 - 40 / 2 = 0 at the bottom.
  EXPECT_FLOAT_EQ(area.rightSideX, 60.0f);
  EXPECT_FLOAT_EQ(area.botSideY, 0.0f);
  EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "Camera bounds are unspecified for Corridor, please specify "
                                                      "lock area bounds for this Camera Lock Area."));
}

TEST_F(CameraLockAreaTest, AnAreaOfAnotherSceneWaitsForItsOwnMap) {
  engine::Scene& next = engine::World::AddScene("Room_B", -1);
  engine::SceneObject& object = engine::SceneObject::CreateIn(next, "Elsewhere");
  object.Transform().SetPosition({55.0f, 20.0f, 0.0f});
  object.AddComponent<engine::BoxShape>().SetTrigger(true);
  auto& area = object.AddComponent<CameraLockArea>();
  area.cameraXMax = -1.0f;
  // Several frames pass without a change, since filling the bound in now would give it 85.4, a
  // limit of the wrong room.
  Frames(3);
  EXPECT_FLOAT_EQ(area.cameraXMax, -1.0f) << "the controller's map is still the old room's";

  engine::SceneObject& mapObject = engine::SceneObject::CreateIn(next, "TileMap");
  auto& map = mapObject.AddComponent<engine::TileMap>();
  map.width = 60;
  map.height = 30;
  // The map's size is set first, then the manager's reference, and only then does GetTilemapInfo
  // read them. For a width of 60 the right limit becomes 60 - 14.6 = 45.4.
  manager->tilemap = engine::Ref<engine::TileMap>(&map);
  controller->GetTilemapInfo();
  Frames(1);
  EXPECT_FLOAT_EQ(area.cameraXMax, 45.4f) << "the new room's limit";
}

TEST_F(CameraLockAreaTest, EntriesOutsidePlayAreTakenUpByTheStayContact) {
  CameraLockArea& area = MakeArea("Arena", {55.0f, 20.0f}, {10.0f, 40.0f}, {50.0f, 10.0f, 60.0f, 12.0f});
  SettleScene();
  manager->gameState = GameState::PAUSED;
  // The hero enters the box while the game is paused, so the begin contact is spent without a
  // lock. He does not leave again, so only a stay contact can take the lock up after play resumes.
  PlaceHero(52.0f, 20.0f);
  Frames(3);
  EXPECT_TRUE(controller->lockZoneList.empty());
  EXPECT_NE(controller->mode, CameraMode::LOCKED);
  manager->gameState = GameState::PLAYING;
  Frames(1);
  EXPECT_EQ(controller->currentLockArea.Get(), &area);
  EXPECT_EQ(controller->mode, CameraMode::LOCKED);

  PlaceHero(30.0f, 20.0f);
  Frames(1);
  EXPECT_TRUE(controller->lockZoneList.empty()) << "leaving needs no particular game state";
  EXPECT_EQ(controller->mode, CameraMode::FOLLOWING);
}

TEST_F(CameraLockAreaTest, ADisabledAreaLetsGoAndIgnoresItsContacts) {
  CameraLockArea& area = MakeArea("Arena", {55.0f, 20.0f}, {10.0f, 40.0f}, {50.0f, 10.0f, 60.0f, 12.0f});
  SettleScene();
  PlaceHero(52.0f, 20.0f);
  Frames(1);
  ASSERT_EQ(controller->currentLockArea.Get(), &area);

  // The lock is given back inside this call, which is why the checks follow without a frame
  // between them.
  area.SetEnabled(false);
  EXPECT_FALSE(controller->currentLockArea);
  EXPECT_EQ(controller->mode, CameraMode::FOLLOWING);
  log.Clear();
  // The box stays active, so contacts keep reaching the disabled area, and the area itself has to
  // turn them down.
  Frames(3);
  EXPECT_TRUE(controller->lockZoneList.empty()) << "the hero still stands in the trigger";
  EXPECT_TRUE(
      log.Contains(engine::LogLevel::Warning, "Lockzone Arena is not active and enabled; ignoring its contact."));

  // Moving out and in again produces a begin contact, where the frames above tested only the hero
  // standing still inside.
  PlaceHero(30.0f, 20.0f);
  Frames(1);
  PlaceHero(52.0f, 20.0f);
  Frames(1);
  EXPECT_TRUE(controller->lockZoneList.empty()) << "a new entry into a disabled area does not lock either";
  area.SetEnabled(true);
  Frames(1);
  EXPECT_EQ(controller->currentLockArea.Get(), &area) << "enabled again, the stay contact takes the lock";
}

TEST_F(CameraLockAreaTest, LeavingTheLevelReleasesEveryArea) {
  CameraLockArea& first = FarArea("First", {20.0f, 10.0f, 30.0f, 12.0f});
  CameraLockArea& second = FarArea("Second", {40.0f, 10.0f, 50.0f, 12.0f});
  SettleScene();
  first.OnTriggerBegin(*heroBox);
  second.OnTriggerBegin(*heroBox);
  controller->verboseMode = true;
  // The areas are released without any exit contact. First goes while Second is still current,
  // which is what the line about not being the current lock reports.
  manager->UnloadingLevel.Raise();
  EXPECT_TRUE(controller->lockZoneList.empty());
  EXPECT_FALSE(controller->currentLockArea);
  EXPECT_EQ(controller->mode, CameraMode::FOLLOWING);
  EXPECT_TRUE(log.Contains("Removing cam locks. (2 total)"));
  EXPECT_TRUE(log.Contains("LockZone Released First"));
  EXPECT_TRUE(log.Contains("LockZone was not the current lock when removed."));
}

TEST_F(CameraLockAreaTest, AnAreaDestroyedUnreleasedIsDroppedNotHandedTheLock) {
  SettleScene();
  // Locked before its first frame, so it never learnt of the controller and cannot release.
  CameraLockArea& early = FarArea("Early", {20.0f, 10.0f, 30.0f, 12.0f});
  CameraLockArea& later = FarArea("Later", {40.0f, 10.0f, 50.0f, 12.0f});
  // No frame may run before these calls, or the areas would learn of the controller. Early is
  // locked last and so becomes the current one.
  controller->LockToArea(&later);
  controller->LockToArea(&early);
  ASSERT_EQ(controller->currentLockArea.Get(), &early);
  engine::DestroyNow(early.Object());
  // The dead entry is still in the list; it is cleared out at the next release, not when the area
  // is destroyed.
  ASSERT_EQ(controller->lockZoneList.size(), 2u);

  // Names no area to remove, yet still drops destroyed entries and chooses a new current area from
  // those that remain.
  controller->ReleaseLock(nullptr);
  EXPECT_EQ(Listed(), (std::vector<CameraLockArea*>{&later}));
  EXPECT_EQ(controller->currentLockArea.Get(), &later) << "the destroyed current area hands over";
  engine::DestroyNow(later.Object());
  manager->UnloadingLevel.Raise();
  EXPECT_TRUE(controller->lockZoneList.empty());
  EXPECT_EQ(controller->mode, CameraMode::FOLLOWING);
}

}  // namespace
