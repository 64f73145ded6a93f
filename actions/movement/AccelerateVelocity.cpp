/*
 * Each physics step reads the body's velocity, adjusts the axes whose acceleration is given and
 * writes the result back. Entry only caches the body, so the change comes from OnPhysicsStep
 * alone, and nothing here calls Finish.
 */
#include "actions/movement/AccelerateVelocity.h"

#include "engine/core/MathUtil.h"
#include "engine/physics/Body2D.h"
#include "engine/reflect/Reflect.h"

REFLECT_ACTION(AccelerateVelocity, engine::RigidBodyAction) {
  REFLECT_FIELD(gameObject);
  REFLECT_FIELD(xAccel);
  REFLECT_FIELD(yAccel);
  REFLECT_FIELD(xMaxSpeed);
  REFLECT_FIELD(yMaxSpeed);
}

void AccelerateVelocity::Reset() {
  gameObject = engine::OwnerObject();
  xAccel = engine::FloatParam::None();
  yAccel = engine::FloatParam::None();
  xMaxSpeed = engine::FloatParam::None();
  yMaxSpeed = engine::FloatParam::None();
}

void AccelerateVelocity::OnPreprocess() { SetPhysicsStepFlag(); }
void AccelerateVelocity::OnWake() { SetPhysicsStepFlag(); }

void AccelerateVelocity::OnEnter() { CacheRigidBody(gameObject); }

void AccelerateVelocity::OnPhysicsStep() {
  engine::Body2D* body = rb2d.Get();
  if (body == nullptr) return;
  engine::Vec2 v = body->Velocity();
  if (!xAccel.IsNone()) {
    const float limit = xMaxSpeed.Value();
    // The clamp covers the whole component, not just the added part: at limit 5 with xAccel 2, a
    // v.x of 4 becomes 5, and so does a v.x of 9.
    v.x = engine::Math::Clamp(v.x + xAccel.Value(), -limit, limit);
  }
  if (!yAccel.IsNone()) {
    const float limit = yMaxSpeed.Value();
    v.y = engine::Math::Clamp(v.y + yAccel.Value(), -limit, limit);
  }
  body->SetVelocity(v);
}
