/*
 * Puts the camera on the hero once the hero stands in a newly entered scene. The routine waits for
 * physics, refreshes the scene limits, moves the target to its start and freezes the camera before
 * it picks a position from the lock area, the facing and the side limits. After a short rest it
 * tells the fade machine that the level is loaded and leaves the frozen mode. The facing helpers
 * can also be used on their own.
 */
#include "presentation/CameraController.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/fsm/Machine.h"
#include "hero/HeroController.h"
#include "hero/HeroControllerStates.h"
#include "presentation/CameraLockArea.h"
#include "presentation/CameraTarget.h"
#include "presentation/GameCameras.h"

using CameraMode = CameraController::CameraMode;

namespace {

// How long the placed camera stands still before the fade machine hears the level is loaded.
constexpr double SettleTime = 0.1;

}  // namespace

// False without a hero, which GetPositionToHeroFacing then treats as facing left.
bool CameraController::HeroFacesRight() const {
  const HeroController* hero = hero_ctrl.Get();
  return hero != nullptr && hero->cState->facingRight;
}

void CameraController::PositionToHero(bool forceDirect) { StartRoutine(PositionToHeroRoutine(forceDirect)); }

engine::Vec3 CameraController::GetPositionToHeroFacing(engine::Vec2 newPosition, bool useXOffset) const {
  const CameraTarget* target = camTarget.Get();
  // Without useXOffset the camera stands one unit ahead of the given point: x 40 becomes 41 facing
  // right and 39 facing left. With it, the target's own offset is used instead.
  float offset = HeroFacesRight() ? 1.0f : -1.0f;
  if (useXOffset) offset = target != nullptr ? target->xOffset : 0.0f;
  return {newPosition.x + offset, newPosition.y, Transform().Position().z};
}

void CameraController::PositionToHeroFacing(engine::Vec2 newPosition, bool useXOffset) {
  Transform().SetPosition(GetPositionToHeroFacing(newPosition, useXOffset));
}

void CameraController::PositionToHeroFacing() {
  const CameraTarget* target = camTarget.Get();
  if (target == nullptr) return;
  // The point comes from the camera target, not from the hero's body.
  const engine::Vec3 at = target->Transform().Position();
  PositionToHeroFacing(engine::Vec2{at.x, at.y}, false);
}

engine::Routine CameraController::PositionToHeroRoutine(bool forceDirect) {
  // The hero's entry has moved its body; place the camera once physics has caught up.
  co_await engine::WaitPhysicsStep{};
  // The limits must be those of the new scene before KeepWithinSceneBounds uses them below.
  GetTilemapInfo();
  CameraTarget* target = camTarget.Get();
  const HeroController* hero = hero_ctrl.Get();
  if (target == nullptr || hero == nullptr) co_return;
  target->PositionToStart();
  // Must follow PositionToStart, as targetDeltaX is read below in the test for touching the sides.
  UpdateTargetDestinationDelta();

  // Kept in a local because prevMode can be overwritten by other mode changes during the wait.
  const CameraMode previousMode = mode;
  if (mode != CameraMode::FROZEN) {
    prevMode = mode;
    // OnLateFrame does not ease a frozen camera, so the position chosen here holds, apart from the
    // scene limits.
    mode = CameraMode::FROZEN;
  }
  teleporting = true;

  engine::Transform& self = Transform();
  const engine::Vec3 heroAt = hero->Transform().Position();
  const engine::Vec3 newPosition = KeepWithinSceneBounds(target->Transform().Position());
  const engine::Vec2 flat{newPosition.x, newPosition.y};
  const auto moveTo = [&self](float x, float y) { self.SetPosition({x, y, self.Position().z}); };
  if (verboseMode) {
    engine::Log::Info(engine::Format(
        "CC - STR: NewPosition: {0} TargetDelta: ({1}, {2}) CT-XOffset: {3} HeroPos: {4} CT-Pos: {5}", newPosition,
        targetDeltaX, targetDeltaY, target->xOffset, heroAt, target->Transform().Position()));
  }

  if (forceDirect) {
    if (verboseMode) engine::Log::Info("====> TEST 1a - ForceDirect Positioning Mode");
    moveTo(newPosition.x, newPosition.y);
  } else {
    if (verboseMode) engine::Log::Info("====> TEST 1b - Normal Positioning Mode");
    bool leftSide = false;
    // The point is already clamped, so a target past a limit now lies exactly on it and still
    // counts. With limits of 15 and 85, a target at 90 became 85 and is reported as the right
    // side.
    const bool atHorizontalLimit = IsAtHorizontalSceneBounds(flat, leftSide);
    if (currentLockArea) {
      if (verboseMode) engine::Log::Info("====> TEST 3 - Lock Zone Active");
      PositionToHeroFacing(flat, true);
      const engine::Vec3 at = self.Position();
      // The offset just added can carry the camera past a lock bound, so the clamp comes after it.
      const engine::Vec2 locked = KeepWithinLockBounds(engine::Vec2{at.x, at.y});
      moveTo(locked.x, locked.y);
    } else {
      if (verboseMode) engine::Log::Info("====> TEST 4 - No Lock Zone");
      PositionToHeroFacing(flat, false);
    }
    if (atHorizontalLimit) {
      if (verboseMode) engine::Log::Info("====> TEST 2 - At Horizontal Scene Bounds");
      const bool facingRight = hero->cState->facingRight;
      // Equal values mean facing inwards: right at the left limit (both true) or left at the right
      // limit (both false).
      if (facingRight == leftSide) {
        if (verboseMode) engine::Log::Info("====> TEST 2b - Hero Facing Inwards");
        // If the target's aimed x is still at a limit, the camera stays on the clamped point.
        // Otherwise it stands one unit ahead of the hero: a hero at 20 facing right gives 21.
        if (IsTouchingSides(targetDeltaX)) {
          if (verboseMode) engine::Log::Info("Xoffset still touching sides");
          moveTo(newPosition.x, newPosition.y);
        } else {
          if (verboseMode) {
            engine::Log::Info(
                engine::Format("Not Touching Sides with Xoffset CT: {0} Hero: {1}", targetDeltaX, heroAt.x));
          }
          moveTo(heroAt.x + (facingRight ? 1.0f : -1.0f), newPosition.y);
        }
      } else {
        if (verboseMode) engine::Log::Info("====> TEST 2a - Hero Facing Bounds");
        moveTo(newPosition.x, newPosition.y);
      }
    }
  }

  destination = self.Position();
  // Speed left from before the placement would make the camera drift on its first eased frame.
  velocityX = {};
  velocityY = {};

  co_await engine::WaitSeconds(SettleTime);
  if (GameCameras* cameras = GameCameras::instance()) {
    if (engine::Machine* fade = cameras->cameraFadeFSM.Get()) fade->SendEvent("LEVEL LOADED");
  }
  teleporting = false;
  // The lock may have been released during the wait, so LOCKED returns only while an area is
  // current. A camera that was already frozen goes to FOLLOWING, or it would stay frozen in the
  // new scene.
  if (previousMode == CameraMode::LOCKED) {
    SetMode(currentLockArea ? CameraMode::LOCKED : CameraMode::FOLLOWING);
  } else if (previousMode == CameraMode::FROZEN) {
    SetMode(CameraMode::FOLLOWING);
  } else {
    SetMode(previousMode);
  }

  if (verboseMode) {
    // Target and hero are fetched again because either may have been destroyed during the wait.
    const CameraTarget* finalTarget = camTarget.Get();
    const HeroController* finalHero = hero_ctrl.Get();
    engine::Log::Info(engine::Format(
        "CC - PositionToHero FIN: - TargetDelta: ({0}, {1}) Destination: {2} CT-XOffset: {3} NewPosition: {4} "
        "CamTargetPos: {5} HeroPos: {6}",
        targetDeltaX, targetDeltaY, destination, finalTarget != nullptr ? finalTarget->xOffset : 0.0f, newPosition,
        finalTarget != nullptr ? finalTarget->Transform().Position() : engine::Vec3{},
        finalHero != nullptr ? finalHero->Transform().Position() : engine::Vec3{}));
  }
}
