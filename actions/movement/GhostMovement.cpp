/*
 * Drifts a body back and forth between limits on x and y, each axis on its own. Step reads
 * position and velocity, lets Patrol adjust one axis at a time, then writes the velocity and both
 * directions back. The directions live in parameters, so they carry over from step to step.
 */
#include "actions/movement/GhostMovement.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Body2D.h"
#include "engine/reflect/Reflect.h"

REFLECT_ACTION(GhostMovement, engine::RigidBodyAction) {
  REFLECT_FIELD(gameObject);
  REFLECT_FIELD(xPosMin);
  REFLECT_FIELD(xPosMax);
  REFLECT_FIELD(accel_x);
  REFLECT_FIELD(speedMax_x);
  REFLECT_FIELD(yPosMin);
  REFLECT_FIELD(yPosMax);
  REFLECT_FIELD(accel_y);
  REFLECT_FIELD(speedMax_y);
  REFLECT_FIELD(target);
  REFLECT_FIELD(direction_x);
  REFLECT_FIELD(direction_y);
}

namespace {

// One axis of the patrol: velocity `v` at `position`; returns the direction after the step.
int Patrol(int direction, float position, float min, float max, float accel, float speedMax, float& v) {
  // Nonzero heads for max, 0 for min. With accel 0.5 and speedMax 2, a speed of 1.8 rises to 2.3
  // and is capped at 2; a speed already above the cap is left alone.
  if (direction != 0) {
    if (v < speedMax) {
      v += accel;
      if (v > speedMax) v = speedMax;
    }
    // Only the direction flips here, so the body glides past max while it slows: from 2 at 0.5 a
    // step, it takes four steps to reach 0.
    if (position > max) return 0;
  } else {
    if (v > -speedMax) {
      v -= accel;
      if (v < -speedMax) v = -speedMax;
    }
    if (position < min) return 1;
  }
  return direction;
}

}  // namespace

void GhostMovement::Reset() {
  gameObject = engine::OwnerObject();
  xPosMin = engine::FloatParam();
  xPosMax = engine::FloatParam();
  accel_x = engine::FloatParam();
  speedMax_x = engine::FloatParam();
  yPosMin = engine::FloatParam();
  yPosMax = engine::FloatParam();
  accel_y = engine::FloatParam();
  speedMax_y = engine::FloatParam();
  target = engine::ObjectParam();
  direction_x = engine::IntParam();
  direction_y = engine::IntParam();
}

void GhostMovement::OnPreprocess() { SetPhysicsStepFlag(); }
void GhostMovement::OnWake() { SetPhysicsStepFlag(); }

void GhostMovement::OnEnter() {
  engine::SceneObject* owner = CacheRigidBody(gameObject);
  // Scene data may bind `target` to a variable; that variable then names the owner too.
  target.SetValue(engine::Ref<engine::SceneObject>(owner));
  // Step reads the position through target, so target must be set by now.
  Step();
}

void GhostMovement::OnPhysicsStep() { Step(); }

void GhostMovement::Step() {
  engine::Body2D* body = rb2d.Get();
  engine::SceneObject* owner = target.Get();
  if (body == nullptr || owner == nullptr) return;
  const engine::Vec3 p = owner->Transform().Position();
  engine::Vec2 v = body->Velocity();
  // Patrol changes v.x in place and returns only the direction for the next step.
  const int dx = Patrol(direction_x.Value(), p.x, xPosMin.Value(), xPosMax.Value(), accel_x.Value(),
                        speedMax_x.Value(), v.x);
  const int dy = Patrol(direction_y.Value(), p.y, yPosMin.Value(), yPosMax.Value(), accel_y.Value(),
                        speedMax_y.Value(), v.y);
  body->SetVelocity(v);
  direction_x.SetValue(dx);
  direction_y.SetValue(dy);
}
