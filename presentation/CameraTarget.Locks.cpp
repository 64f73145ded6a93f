/*
 * Switches the camera target into and out of lock zones. Entering stores the bounds and either
 * slows the easing or places the target at once; leaving picks the next mode and widens the bounds
 * to the scene limits. The per-frame code then reads the mode, bounds, damp times and stick flags
 * set here.
 */
#include "presentation/CameraTarget.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "hero/GlobalEnums.Hero.h"
#include "hero/HeroController.h"
#include "hero/HeroControllerStates.h"
#include "presentation/CameraController.h"

using TargetMode = CameraTarget::TargetMode;

namespace {

constexpr float LowestCameraX = CameraController::LowestCameraX;

}  // namespace

void CameraTarget::StickWithinSnapDistance() {
  const HeroController* hero = hero_ctrl.Get();
  if (hero == nullptr) return;
  const engine::Vec3 at = Transform().Position();
  const engine::Vec3 heroAt = hero->Transform().Position();
  stickToHeroX = std::fabs(at.x - heroAt.x) <= snapDistance;
  stickToHeroY = std::fabs(at.y - heroAt.y) <= snapDistance;
}

void CameraTarget::EnterLockZone(float newXLockMin, float newXLockMax, float newYLockMin, float newYLockMax) {
  xLockMin = newXLockMin;
  xLockMax = newXLockMax;
  yLockMin = newYLockMin;
  yLockMax = newYLockMax;
  mode = TargetMode::LOCK_ZONE;
  const CameraController* controller = cameraCtrl.Get();
  const float xLimit = controller != nullptr ? controller->xLimit : 0.0f;
  const float yLimit = controller != nullptr ? controller->yLimit : 0.0f;
  // Crossing an area edge that is also the scene's edge keeps the normal easing on that axis.
  const bool xAtSceneEdge = (enteredLeft && xLockMin == LowestCameraX) || (enteredRight && xLockMax == xLimit);
  // The comparison is exact, so a bound counts as the scene's edge only when it holds the very
  // same value as the limit.
  const bool yAtSceneEdge = (enteredBot && yLockMin == LowestCameraY) || (enteredTop && yLockMax == yLimit);
  if (!xAtSceneEdge) dampTimeX = dampTimeSlow;
  if (!yAtSceneEdge) dampTimeY = dampTimeSlow;
  slowTimer = slowTime;
  StickWithinSnapDistance();
}

void CameraTarget::EnterLockZoneInstant(float newXLockMin, float newXLockMax, float newYLockMin, float newYLockMax) {
  xLockMin = newXLockMin;
  xLockMax = newXLockMax;
  yLockMin = newYLockMin;
  yLockMax = newYLockMax;
  mode = TargetMode::LOCK_ZONE;
  engine::Transform& self = Transform();
  engine::Vec3 at = self.Position();
  // The upper bound is applied last, so an inverted range puts the target on the upper bound.
  if (at.x < xLockMin) at.x = xLockMin;
  if (at.x > xLockMax) at.x = xLockMax;
  if (at.y < yLockMin) at.y = yLockMin;
  if (at.y > yLockMax) at.y = yLockMax;
  self.SetPosition(at);
  stickToHeroX = true;
  stickToHeroY = true;
}

void CameraTarget::ExitLockZone() {
  if (mode == TargetMode::FREE) return;
  const HeroController* hero = hero_ctrl.Get();
  if (hero == nullptr) {
    mode = TargetMode::FREE;
  } else {
    const HeroControllerStates& state = *hero->cState;
    // A transition state not listed here leaves the mode unchanged.
    switch (hero->transitionState) {
      case HeroTransitionState::EXITING_SCENE:
      case HeroTransitionState::ENTERING_SCENE:
      case HeroTransitionState::DROPPING_DOWN:
        mode = TargetMode::FREE;
        break;
      case HeroTransitionState::WAITING_TO_TRANSITION:
      case HeroTransitionState::WAITING_TO_ENTER_LEVEL:
        mode = TargetMode::FOLLOW_HERO;
        break;
    }
    // A dead hero leaves the target where it is, whatever the transition.
    if (state.hazardDeath || state.dead) mode = TargetMode::FREE;
  }
  const CameraController* controller = cameraCtrl.Get();
  const float xLimit = controller != nullptr ? controller->xLimit : 0.0f;
  const float yLimit = controller != nullptr ? controller->yLimit : 0.0f;
  // Must be worked out before the bounds are overwritten below, because it compares those of the
  // zone being left.
  const bool xAtSceneEdge = (exitedLeft && xLockMin == LowestCameraX) || (exitedRight && xLockMax == xLimit);
  const bool yAtSceneEdge = (exitedBot && yLockMin == LowestCameraY) || (exitedTop && yLockMax == yLimit);
  if (!xAtSceneEdge) dampTimeX = dampTimeSlow;
  if (!yAtSceneEdge) dampTimeY = dampTimeSlow;
  stickToHeroX = false;
  stickToHeroY = false;
  fallStick = false;
  slowTimer = slowTime;
  xLockMin = 0.0f;
  xLockMax = xLimit;
  yLockMin = 0.0f;
  yLockMax = yLimit;
  // Comes after the flags are cleared, so an axis already close to the hero sticks again at once.
  StickWithinSnapDistance();
}
