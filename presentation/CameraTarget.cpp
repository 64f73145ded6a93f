/*
 * Moves the camera target each frame according to its mode. A scene start picks the mode and
 * bounds; each frame then eases the target towards the hero or its clamped position, replaces
 * eased axes with the hero's own once they stick, and works out the look-ahead and dash offsets.
 * The fall catcher and the quake rule run last and may overwrite the height. The steps share the
 * damp times, stick flags and the hero's previous position, so their order matters.
 */
#include "presentation/CameraTarget.h"

#include <algorithm>
#include <string>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/MathUtil.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Body2D.h"
#include "engine/reflect/EnumInfo.h"
#include "engine/reflect/Reflect.h"
#include "engine/reflect/TypeRegistry.h"
#include "flow/GameManager.h"
#include "hero/HeroController.h"
#include "hero/HeroControllerStates.h"
#include "presentation/CameraController.h"

using TargetMode = CameraTarget::TargetMode;

namespace {

void SetY(engine::Transform& transform, float y) {
  const engine::Vec3 at = transform.Position();
  transform.SetPosition({at.x, y, at.z});
}

// Lifts only: a transform already at or above the given height is not touched.
void RaiseTo(engine::Transform& transform, float lowest) {
  if (transform.Position().y < lowest) SetY(transform, lowest);
}

}  // namespace

// The controller is looked up on the parent object, and only when none is assigned yet.
void CameraTarget::GameInit() {
  gm = engine::Ref<GameManager>(GameManager::instance());
  if (!cameraCtrl) {
    if (engine::Transform* parent = Transform().Parent()) {
      cameraCtrl = engine::Ref<CameraController>(parent->Object().Get<CameraController>());
    }
  }
}

// Outside a gameplay scene the mode becomes FREE and the hero references keep their old values;
// OnFrame returns early there because isGameplayScene is false.
void CameraTarget::SceneInit() {
  if (!gm) gm = engine::Ref<GameManager>(GameManager::instance());
  GameManager* manager = gm.Get();
  if (manager != nullptr && manager->IsGameplayScene()) {
    isGameplayScene = true;
    HeroController* hero = HeroController::instance();
    hero_ctrl = engine::Ref<HeroController>(hero);
    heroTransform = engine::Ref<engine::Transform>(hero != nullptr ? &hero->Transform() : nullptr);
    mode = TargetMode::FOLLOW_HERO;
    stickToHeroX = true;
    stickToHeroY = true;
    fallCatcher = 0.0f;
    // The controller's limits are copied here, so they must already be those of the new scene.
    const CameraController* controller = cameraCtrl.Get();
    xLockMin = 0.0f;
    xLockMax = controller != nullptr ? controller->xLimit : 0.0f;
    yLockMin = 0.0f;
    yLockMax = controller != nullptr ? controller->yLimit : 0.0f;
  } else {
    isGameplayScene = false;
    mode = TargetMode::FREE;
  }
}

void CameraTarget::SetDampTime() {
  // Recovery waits until the timer has run out; the frame that uses up the last of it still
  // returns here.
  if (slowTimer > 0.0f) {
    slowTimer -= engine::Time::Delta();
    return;
  }
  // Per frame, not per second.
  for (float* damp : {&dampTimeX, &dampTimeY}) {
    // A damp time of 0.3 with a normal of 0.1 takes 29 steps of 0.007 to reach about 0.097, and
    // the next frame sets it to exactly 0.1. Overshooting is thus corrected by the second branch.
    if (*damp > dampTimeNormal) {
      *damp -= DampTimeRecovery;
    } else if (*damp < dampTimeNormal) {
      *damp = dampTimeNormal;
    }
  }
}

// Moves the target from (tx, ty) towards destination, keeping its depth. Each axis has its own
// damp time and its own velocity, which carries over between frames.
void CameraTarget::Ease(float tx, float ty, float dt) {
  const float x = engine::Math::DampTowards(tx, destination.x, velocityX.x, dampTimeX, dt);
  // While the fall catcher works it owns the height.
  const float y = (!fallStick && fallCatcher <= 0.0f)
                      ? engine::Math::DampTowards(ty, destination.y, velocityY.y, dampTimeY, dt)
                      : ty;
  engine::Transform& self = Transform();
  self.SetPosition({x, y, self.Position().z});
}

// Only ever sets the flags; clearing them is left to the lock zone code. An axis sticks when the
// target lies strictly between the hero's previous and present position, or within snapDistance of
// the hero. With the target at 10, a hero going from 9 to 11 in one frame is caught although it
// was never close.
void CameraTarget::UpdateSticking(float hx, float hy) {
  const engine::Vec3 at = Transform().Position();
  const auto passedOrClose = [this](float t, float previous, float h) {
    return (t > previous && h > t) || (t < previous && h < t) || (t >= h - snapDistance && t <= h + snapDistance);
  };
  if (passedOrClose(at.x, heroPrevPosition.x, hx)) stickToHeroX = true;
  if (passedOrClose(at.y, heroPrevPosition.y, hy)) stickToHeroY = true;
}

// Slides the offset towards the side the hero faces. At 60 frames per second it changes by 0.1 a
// frame, so a swing from -1 to 1 takes about 20 frames.
void CameraTarget::UpdateLookAhead(float hx, bool facingRight, float dt) {
  if (facingRight) {
    if (xOffset < xLookAhead) xOffset += LookAheadRate * dt;
  } else if (xOffset > -xLookAhead) {
    xOffset -= LookAheadRate * dt;
  }
  // std::clamp needs its lower bound not above its upper one, so xLookAhead must not be negative.
  xOffset = std::clamp(xOffset, -xLookAhead, xLookAhead);
  if (mode != TargetMode::LOCK_ZONE) return;
  const float tx = Transform().Position().x;
  // A hero outside the zone but facing into it pulls the view to one unit ahead of itself. With
  // xLockMin and the target at 20 and the hero at 19.5, the offset becomes 0.5. With the hero at
  // 18 it would be -1, which the lower edge test below turns into 0.
  if (hx < xLockMin && facingRight) {
    xOffset = hx - tx + LockEdgeMargin;
  } else if (hx > xLockMax && !facingRight) {
    xOffset = hx - tx - LockEdgeMargin;
  }
  if (tx + xOffset > xLockMax) xOffset = xLockMax - tx;
  // Tested after the upper edge, so an inverted range ends on the lower edge.
  if (tx + xOffset < xLockMin) xOffset = xLockMin - tx;
  // The edge corrections can be larger than the look-ahead allows, so the limit is applied again
  // and has the last word.
  xOffset = std::clamp(xOffset, -xLookAhead, xLookAhead);
}

void CameraTarget::UpdateDashOffset(float hx, bool facingRight, bool dashing, float heroVelocityX) {
  float distance = 0.0f;
  // An ordinary dash counts only above the speed threshold in either direction, so a dash held up
  // by a wall gives no offset. The super dash has no such test.
  if (dashing && (heroVelocityX > DashSpeedThreshold || heroVelocityX < -DashSpeedThreshold)) {
    distance = dashLookAhead;
  } else if (superDashing) {
    distance = superDashLookAhead;
  } else {
    dashOffset = 0.0f;
    return;
  }
  dashOffset = facingRight ? distance : -distance;
  if (mode != TargetMode::LOCK_ZONE) return;
  const float tx = Transform().Position().x;
  // An offset that would leave the zone is dropped whole, not shortened: with the target at 48,
  // xLockMax at 50 and an offset of 3, the result is 0 and not 2.
  if (tx + dashOffset > xLockMax) dashOffset = 0.0f;
  if (tx + dashOffset < xLockMin || hx > xLockMax || hx < xLockMin) dashOffset = 0.0f;
}

// Works in two stages: first the camera is pulled down faster and faster until it comes within the
// margin of the hero, then fallStick holds it there. Both stages move the camera's own transform
// and give the target the height reached.
void CameraTarget::CatchFall(float hy, bool falling, bool transitioning, float dt) {
  CameraController* controller = cameraCtrl.Get();
  if (controller == nullptr) return;
  engine::Transform& camera = controller->Transform();
  engine::Transform& self = Transform();
  const bool lockZone = mode == TargetMode::LOCK_ZONE;
  const float catchAt = hy + FallCatcherMargin;
  // Catching starts only while the camera is above the hero by more than the margin. In a lock
  // zone it also needs room for the camera to drop by that margin without passing yLockMin.
  if (falling && camera.Position().y > catchAt && !fallStick && !transitioning &&
      (!lockZone || yLockMin <= camera.Position().y - FallCatcherMargin)) {
    // fallCatcher starts at 0, so the first frame of a fall moves nothing. At 60 frames per second
    // it gains about 1.33 a frame and stops at about 25.33 after 19 frames.
    SetY(camera, camera.Position().y - fallCatcher * dt);
    if (lockZone) RaiseTo(camera, yLockMin);
    RaiseTo(camera, LowestCameraY);
    // Grows until the first value of 25 or more.
    if (fallCatcher < FallCatcherMaxSpeed) fallCatcher += FallCatcherAcceleration * dt;
    if (camera.Position().y < catchAt) fallStick = true;
    SetY(self, camera.Position().y);
  }
  // Tested after the pull, so a camera that has just caught up is placed in the same frame.
  if (fallStick) {
    fallCatcher = 0.0f;
    // When the zone's floor lies above the hero, the camera is not lowered first; it is only kept
    // from falling under that floor.
    if (!(lockZone && yLockMin > catchAt)) {
      SetY(camera, catchAt);
      SetY(self, camera.Position().y);
    }
    if (lockZone) RaiseTo(camera, yLockMin);
    RaiseTo(camera, LowestCameraY);
  }
}

void CameraTarget::PositionToStart() {
  const HeroController* hero = hero_ctrl.Get();
  if (hero == nullptr) return;
  engine::Transform& self = Transform();
  const float tx = self.Position().x;
  const engine::Vec3 heroAt = hero->Transform().Position();
  const float hx = heroAt.x;
  const bool facingRight = hero->cState->facingRight;

  // Leftover easing speed would make the target drift away from the place it is put at here.
  velocityX = {};
  velocityY = {};
  destination = heroAt;
  xOffset = facingRight ? 1.0f : -1.0f;
  if (mode == TargetMode::LOCK_ZONE) {
    if (hx < xLockMin && facingRight) {
      xOffset = hx - tx + LockEdgeMargin;
    } else if (hx > xLockMax && !facingRight) {
      xOffset = hx - tx - LockEdgeMargin;
    }
    if (tx + xOffset > xLockMax) xOffset = xLockMax - tx;
    if (tx + xOffset < xLockMin) xOffset = xLockMin - tx;
  }
  xOffset = std::clamp(xOffset, -xLookAhead, xLookAhead);
  if (verboseMode) engine::Log::Info(engine::Format("CT PTS - xOffset: {0} HeroPos: {1}, {2}", xOffset, hx, heroAt.y));

  // The target keeps its own depth: the controller looks at the target's plane.
  const float z = self.Position().z;
  if (mode == TargetMode::LOCK_ZONE) {
    // The maximum and minimum are nested because std::clamp is undefined for an inverted range;
    // here such a range ends on the upper bound.
    destination.x = std::min(std::max(destination.x, xLockMin), xLockMax);
    destination.y = std::min(std::max(destination.y, yLockMin), yLockMax);
    self.SetPosition({destination.x, destination.y, z});
    if (verboseMode) engine::Log::Info(engine::Format("CT PTS - Lock Zone - CT Pos: {0}", self.Position()));
  } else if (mode == TargetMode::FOLLOW_HERO) {
    // Only FOLLOW_HERO goes through the controller's scene limits. In BOSS and FREE the target is
    // not moved, though destination and the look-ahead are still refreshed.
    if (CameraController* controller = cameraCtrl.Get()) {
      const engine::Vec3 clamped = controller->KeepWithinSceneBounds(destination);
      self.SetPosition({clamped.x, clamped.y, z});
    } else {
      self.SetPosition({destination.x, destination.y, z});
    }
    if (verboseMode) engine::Log::Info(engine::Format("CT PTS - Follow Hero - CT Pos: {0}", self.Position()));
  }
  // With the previous position equal to the present one, the next UpdateSticking does not mistake
  // the jump for the hero passing the target.
  heroPrevPosition = heroAt;
  if (verboseMode) {
    const engine::EnumInfo* modes = engine::TypeRegistry::Instance().EnumOf<TargetMode>();
    const std::string modeName = modes != nullptr ? modes->NameOrNumber(static_cast<int64_t>(mode))
                                                  : std::to_string(static_cast<int>(mode));
    engine::Log::Info(engine::Format("CT - PTS: HeroPos: {0} Mode: {1} Dest: {2}", heroAt, modeName, destination));
  }
}

// Does one frame's work. The offsets are worked out after the move because they are measured from
// the target's new position.
void CameraTarget::OnFrame() {
  HeroController* hero = hero_ctrl.Get();
  if (hero == nullptr || !isGameplayScene) {
    // The mode stays FREE even if a hero turns up later; SceneInit or a lock zone call has to set
    // it again.
    mode = TargetMode::FREE;
    return;
  }
  const float dt = engine::Time::Delta();
  engine::Transform& self = Transform();
  const engine::Vec3 heroAt = hero->Transform().Position();
  const float hx = heroAt.x;
  const float hy = heroAt.y;
  const HeroControllerStates& state = *hero->cState;

  if (mode == TargetMode::FOLLOW_HERO) {
    SetDampTime();
    destination = heroAt;
    const engine::Vec3 at = self.Position();
    Ease(at.x, at.y, dt);
    UpdateSticking(hx, hy);
    const engine::Vec3 now = self.Position();
    // A stuck axis takes the hero's coordinate exactly and discards the eased value, while the
    // other axis goes on easing.
    self.SetPosition({stickToHeroX ? hx : now.x, stickToHeroY ? hy : now.y, now.z});
  } else if (mode == TargetMode::LOCK_ZONE) {
    SetDampTime();
    destination = {std::min(std::max(hx, xLockMin), xLockMax), std::min(std::max(hy, yLockMin), yLockMax), heroAt.z};
    const engine::Vec3 at = self.Position();
    Ease(at.x, at.y, dt);
    UpdateSticking(hx, hy);
    // The hero is followed wherever it stands in the lock range widened to the target.
    const engine::Vec3 now = self.Position();
    // With a lock range of 20 to 40 and the target still at 45, a hero at 43 is followed but one
    // at 47 is not. This lets the target come back into the range together with the hero instead
    // of jumping to the edge.
    const auto within = [](float lockMin, float lockMax, float h, float t) {
      return (lockMin <= h && h <= t) || (lockMin <= h && h <= lockMax) || (t <= h && h <= lockMax);
    };
    const bool followX = stickToHeroX && within(xLockMin, xLockMax, hx, now.x);
    const bool followY = stickToHeroY && within(yLockMin, yLockMax, hy, now.y);
    self.SetPosition({followX ? hx : now.x, followY ? hy : now.y, now.z});
  }

  UpdateLookAhead(hx, state.facingRight, dt);
  const engine::Body2D* body = hero->rb2d.Get();
  UpdateDashOffset(hx, state.facingRight, state.dashing, body != nullptr ? body->Velocity().x : hero->current_velocity.x);
  // Stored only after UpdateSticking has compared the old value with the new one.
  heroPrevPosition = heroAt;
  // The end of a fall resets the catcher, which also lets Ease control the height again.
  if (!state.falling) {
    fallCatcher = 0.0f;
    fallStick = false;
  }
  if (mode == TargetMode::FOLLOW_HERO || mode == TargetMode::LOCK_ZONE) {
    CatchFall(hy, state.falling, state.transitioning, dt);
  }
  // Runs last, so during a quake the target's height follows the hero whatever the steps above
  // chose. In a lock zone only the lower bound still holds.
  if (quaking) {
    const float y = (mode == TargetMode::LOCK_ZONE && hy < yLockMin) ? yLockMin : hy;
    SetY(self, y);
  }
}

REFLECT_ENUM(CameraTarget::TargetMode, "CameraTarget.TargetMode") {
  REFLECT_ENUM_VALUE(FOLLOW_HERO);
  REFLECT_ENUM_VALUE(LOCK_ZONE);
  REFLECT_ENUM_VALUE(BOSS);
  REFLECT_ENUM_VALUE(FREE);
}

REFLECT_TYPE(CameraTarget, engine::Component) {
  REFLECT_FIELD(verboseMode);
  REFLECT_FIELD(cameraCtrl);
  REFLECT_FIELD(mode);
  REFLECT_FIELD(fallOffset);
  REFLECT_FIELD(slowTime);
  REFLECT_FIELD(dampTimeNormal);
  REFLECT_FIELD(dampTimeSlow);
  REFLECT_FIELD(xLookAhead);
  REFLECT_FIELD(dashLookAhead);
  REFLECT_FIELD(superDashLookAhead);
  REFLECT_FIELD(snapDistance);
  REFLECT_FIELD_NOSAVE(xOffset);
  REFLECT_FIELD_NOSAVE(dashOffset);
  REFLECT_FIELD_NOSAVE(superDashing);
  REFLECT_FIELD_NOSAVE(quaking);
  REFLECT_METHOD(SetSuperDash);
  REFLECT_METHOD(SetQuake);
  REFLECT_METHOD(FreezeInPlace);
  REFLECT_METHOD(PositionToStart);
}
