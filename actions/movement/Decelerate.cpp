/*
 * Brakes a body by subtracting a fixed amount of speed on each axis. Entry caches the body and
 * brakes once, then the physics step repeats it through the same Brake, which does nothing without
 * a body.
 */
#include "actions/movement/Decelerate.h"

#include "engine/physics/Body2D.h"
#include "engine/reflect/Reflect.h"

REFLECT_ACTION(Decelerate, engine::RigidBodyAction) {
  REFLECT_FIELD(gameObject);
  REFLECT_FIELD(deceleration);
}

namespace {

// Clamping at zero stops an overshoot from reversing the body: -3 with 5 gives 2, so 0.
float Toward0(float v, float by) {
  if (v < 0.0f) {
    v += by;
    return v > 0.0f ? 0.0f : v;
  }
  if (v > 0.0f) {
    v -= by;
    return v < 0.0f ? 0.0f : v;
  }
  return v;
}

}  // namespace

void Decelerate::Reset() {
  gameObject = engine::OwnerObject();
  deceleration = engine::FloatParam(0.0f);
}

void Decelerate::OnPreprocess() { SetPhysicsStepFlag(); }
void Decelerate::OnWake() { SetPhysicsStepFlag(); }

void Decelerate::OnEnter() {
  CacheRigidBody(gameObject);
  Brake();
}

void Decelerate::OnPhysicsStep() { Brake(); }

void Decelerate::Brake() {
  engine::Body2D* body = rb2d.Get();
  if (body == nullptr) return;
  const engine::Vec2 v = body->Velocity();
  const float by = deceleration.Value();
  body->SetVelocity(engine::Vec2(Toward0(v.x, by), Toward0(v.y, by)));
}
