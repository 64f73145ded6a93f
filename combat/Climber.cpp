/*
 * Walks a body along terrain surfaces and turns it at corners, using routines that hand over to
 * each other. OnStart snaps to the ground, picks the direction and starts Walk, which casts local
 * rays and waits for Turn at a corner. A freeze from the recoil calls Stun, which replaces Walk
 * with a stun animation followed by a new Walk. They share currentDirection, the last accepted
 * position and the last turn position, and Turn renews all three when it ends.
 */
#include "combat/Climber.h"

#include <cmath>

#include "combat/Recoil.h"
#include "engine/core/MathUtil.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/BoxShape.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Shape2D.h"
#include "engine/reflect/Reflect.h"
#include "foundation/Extensions.h"
#include "foundation/SpriteAnimation/SpriteAnimator.h"

// Turn does arithmetic on these values: counted from 0 in this order, one step forward is a
// clockwise quarter turn.
REFLECT_ENUM(Climber::Direction, "Climber.Direction") {
  REFLECT_ENUM_VALUE(Right);
  REFLECT_ENUM_VALUE(Down);
  REFLECT_ENUM_VALUE(Left);
  REFLECT_ENUM_VALUE(Up);
}

REFLECT_TYPE(Climber, engine::Component) {
  REFLECT_FIELD(startRight);
  REFLECT_FIELD(clockwise);
  REFLECT_FIELD(speed);
  REFLECT_FIELD(spinTime);
  REFLECT_FIELD(wallRayPadding);
  REFLECT_FIELD(constrain);
  REFLECT_FIELD_NOSAVE(previousPos);
  REFLECT_FIELD(minTurnDistance);
  REFLECT_FIELD_NOSAVE(previousTurnPos);
  REFLECT_FIELD_NOSAVE(currentDirection);
  REFLECT_METHOD(Stun);
}

void Climber::OnCreate() {
  body = Object().Get<engine::Body2D>();
  col = Object().Get<engine::BoxShape>();
  anim = Object().Get<SpriteAnimator>();
}

void Climber::OnStart() {
  engine::Transform& t = Transform();
  if (const engine::RayHit2D ground = FireRayLocal(engine::Vec2(0.0f, -1.0f), 2.0f)) {
    t.SetPosition(engine::Vec3(ground.point.x, ground.point.y, 0.0f));
  }
  // Overwrites any loaded value of clockwise. A negative x scale reverses the sense: startRight
  // with scale -1 gives counter-clockwise.
  const float scaleX = t.LocalScale().x;
  clockwise = startRight ? scaleX >= 0.0f : scaleX < 0.0f;

  // The rotation tells which side of the terrain the climber clings to. At 90 degrees a clockwise
  // trip goes up, at 270 down.
  const float a = std::fmod(t.Euler().z, 360.0f);
  if (a >= 45.0f && a <= 135.0f) {
    currentDirection = clockwise ? Direction::Up : Direction::Down;
  } else if (a >= 135.0f && a <= 225.0f) {
    currentDirection = clockwise ? Direction::Left : Direction::Right;
  } else if (a >= 225.0f && a <= 315.0f) {
    currentDirection = clockwise ? Direction::Down : Direction::Up;
  } else {
    currentDirection = clockwise ? Direction::Right : Direction::Left;
  }

  // Without a recoil the climber simply cannot be stunned.
  if (Recoil* recoil = Object().Get<Recoil>()) {
    recoil->SetSkipFreezingByController(true);
    recoil->OnHandleFreeze.Add(*this, [this] { Stun(); });
  }
  // Set before Walk starts, so its first constraint check measures from the snapped position.
  previousPos = engine::Vec2(t.Position());
  StartRoutine(Walk());
}

engine::RayHit2D Climber::FireRayLocal(engine::Vec2 localDirection, float length) {
  if (!required_.Check(col.IsAlive(), *this, "box collider")) return {};
  // Origin and direction both go through the transform, so local down points at the surface on
  // walls and ceilings too.
  const engine::Vec3 origin = Transform().PointToWorld(engine::Vec3(col->Offset()));
  const engine::Vec3 direction = Transform().DirectionToWorld(engine::Vec3(localDirection));
  return engine::Physics2D::Raycast(engine::Vec2(origin), engine::Vec2(direction), length, TerrainMask);
}

void Climber::Stun() {
  // A turn is not interrupted: stopping it halfway would leave a slanted rotation with the old
  // direction.
  if (turnRoutine.IsRunning()) return;
  // Ends the running Walk, or an earlier stun, so that two walks never drive the body together.
  StopAllRoutines();
  SetBodyVelocity(engine::Vec2(0.0f, 0.0f));
  StartRoutine(StunThenWalk());
}

engine::Routine Climber::StunThenWalk() {
  if (required_.Check(anim.IsAlive(), *this, "anim")) co_await Extensions::PlayAnimWait(*anim, "Stun");
  co_await Walk();
}

// Undoes a jump on each axis separately. With a limit of 0.1, moving from x = 5 to 5.3 puts x back
// to 5 and leaves y alone. Only a step within both limits becomes the new reference.
void Climber::ApplyConstraint() {
  const engine::Vec3 p = Transform().Position();
  const bool overY = std::fabs(p.y - previousPos.y) > constrain.y;
  const bool overX = std::fabs(p.x - previousPos.x) > constrain.x;
  if (overX || overY) {
    Transform().SetPosition(engine::Vec3(overX ? previousPos.x : p.x, overY ? previousPos.y : p.y, 0.0f));
  } else {
    previousPos = engine::Vec2(p);
  }
}

engine::Routine Climber::Walk() {
  if (required_.Check(anim.IsAlive(), *this, "anim")) anim->Play("Walk");
  // Needed on every start, because Stun has set the velocity to zero.
  SetBodyVelocity(VelocityOf(currentDirection));
  for (;;) {
    ApplyConstraint();
    const engine::Vec2 position(Transform().Position());
    // Without its box the climber has no rays to find corners with, so it only walks.
    if (required_.Check(col.IsAlive(), *this, "box collider") &&
        engine::Vec2::Distance(previousTurnPos, position) >= minTurnDistance) {
      // Rays are cast only at minTurnDistance or more from the last turn, so a corner just taken
      // does not trigger another turn.
      const bool ground = static_cast<bool>(FireRayLocal(engine::Vec2(0.0f, -1.0f), 1.0f));
      // Reaches from the centre to just past the leading side: width 1 and padding 0.1 give 0.6.
      const bool wall = static_cast<bool>(FireRayLocal(engine::Vec2(clockwise ? 1.0f : -1.0f, 0.0f),
                                                       wallRayPadding + col->Size().x * 0.5f));
      const bool inner = ground && wall;
      if (inner || !ground) {
        // Inner corners turn against the trip's sense and step round the corner; outer ones
        // turn with it in place.
        turnRoutine = StartRoutine(inner ? Turn(!clockwise, true) : Turn(clockwise, false));
        co_await turnRoutine;
        // One frame after the turn's end, not after this routine noticed it: waking from the
        // wait may itself take a frame, and a longer pause lets the body run past the
        // position constraint, which would then pull it back.
        if (engine::Time::FrameCount() == turnEndFrame_) co_await engine::NextFrame{};
      }
    }
    co_await engine::NextFrame{};
  }
}

engine::Routine Climber::Turn(bool turnClockwise, bool move) {
  SetBodyVelocity(engine::Vec2(0.0f, 0.0f));
  engine::Transform& t = Transform();
  const float r0 = t.Euler().z;
  const float r1 = turnClockwise ? r0 - 90.0f : r0 + 90.0f;
  const engine::Vec3 p0 = t.Position();
  const engine::Vec2 offset = CornerOffset(currentDirection);
  const engine::Vec3 p1(p0.x + offset.x, p0.y + offset.y, p0.z);
  float elapsed = 0.0f;
  // A spin time of zero skips the loop, and with it the division.
  while (elapsed < spinTime) {
    const float k = engine::Math::Clamp01(elapsed / spinTime);
    Extensions::SetRotation2D(t, r0 + k * (r1 - r0));
    if (move) t.SetPosition(p0 + (p1 - p0) * k);
    co_await engine::NextFrame{};
    elapsed += engine::Time::Delta();
  }
  // Within the loop k stays below 1, so the exact quarter turn is set here.
  Extensions::SetRotation2D(t, r1);
  // Three steps forward equal one back modulo 4 without a negative remainder: from Right (0) to Up
  // (3).
  const int step = turnClockwise ? 1 : 3;
  currentDirection = static_cast<Direction>((static_cast<int>(currentDirection) + step) % 4);
  SetBodyVelocity(VelocityOf(currentDirection));
  // The turn may have moved the climber, so the constraint must measure from here or it would pull
  // it back.
  previousPos = engine::Vec2(t.Position());
  previousTurnPos = previousPos;
  // Lets Stun through again, while the frame number tells Walk whether it still has to wait a
  // frame.
  turnRoutine = {};
  turnEndFrame_ = engine::Time::FrameCount();
}

engine::Vec2 Climber::VelocityOf(Direction direction) const {
  switch (direction) {
    case Direction::Right: return {speed, 0.0f};
    case Direction::Down: return {0.0f, -speed};
    case Direction::Left: return {-speed, 0.0f};
    case Direction::Up: return {0.0f, speed};
  }
  return {};
}

// Gives the step round an inner corner, forward and away from the surface. Moving right clockwise
// with a 1 by 0.6 box and padding 0.1 gives (0.6, 0.3). Turn applies it only when move is set.
engine::Vec2 Climber::CornerOffset(Direction direction) const {
  const engine::Vec2 size = col ? col->Size() : engine::Vec2();
  const float w = size.x;
  const float h = size.y;
  const float d = wallRayPadding;
  const float c = clockwise ? 1.0f : -1.0f;
  switch (direction) {
    case Direction::Right: return {w / 2.0f + d, c * h / 2.0f};
    case Direction::Down: return {c * w / 2.0f, -h / 2.0f - d};
    case Direction::Left: return {-w / 2.0f - d, -c * h / 2.0f};
    case Direction::Up: return {-c * w / 2.0f, h / 2.0f + d};
  }
  return {};
}

void Climber::SetBodyVelocity(engine::Vec2 value) {
  if (required_.Check(body.IsAlive(), *this, "body")) body->SetVelocity(value);
}
