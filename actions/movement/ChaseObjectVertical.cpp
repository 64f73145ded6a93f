/*
 * Pushes the owner's vertical velocity toward the target's height by a fixed amount per step and
 * leaves x as it was read. OnEnter resolves the owner, then takes the first step; the base class
 * repeats it on physics steps.
 */
#include "actions/movement/ChaseObjectVertical.h"

#include "engine/core/MathUtil.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Body2D.h"
#include "engine/reflect/Reflect.h"

REFLECT_ACTION(ChaseObjectVertical, engine::RigidBodyAction) {
  REFLECT_FIELD(gameObject);
  REFLECT_FIELD(target);
  REFLECT_FIELD(speedMax);
  REFLECT_FIELD(acceleration);
}

void ChaseObjectVertical::Reset() {
  gameObject = engine::OwnerObject();
  target = engine::ObjectParam();
  speedMax = engine::FloatParam(0.0f);
  acceleration = engine::FloatParam(0.0f);
}

void ChaseObjectVertical::OnEnter() {
  ResolveOwner(gameObject);
  Step();
}

void ChaseObjectVertical::Step() {
  engine::Body2D* body = rb2d.Get();
  engine::SceneObject* owner = self.Get();
  engine::SceneObject* goal = target.Get();
  if (body == nullptr || owner == nullptr || goal == nullptr) return;
  const engine::Vec2 p = owner->Transform().Position();
  const engine::Vec2 t = goal->Transform().Position();
  engine::Vec2 v = body->Velocity();
  if (p.y < t.y) {
    // Added per step, without a time factor: at height 1 with the target at 4, v.y 2.8 and
    // acceleration 0.5 make 3.3, which a limit of 3 cuts to 3.
    v.y += acceleration.Value();
  } else if (p.y > t.y) {
    v.y -= acceleration.Value();
  } else {
    // Exactly level, the speed limit is skipped too and the body keeps the velocity it has.
    return;
  }
  const float limit = speedMax.Value();
  v.y = engine::Math::Clamp(v.y, -limit, limit);
  body->SetVelocity(v);
}
