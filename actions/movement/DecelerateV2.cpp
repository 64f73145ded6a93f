/*
 * Brakes a body by scaling its velocity, so speed decays in proportion instead of by a fixed
 * amount. Entry and each physics step share Brake, which reads the factor afresh.
 */
#include "actions/movement/DecelerateV2.h"

#include "engine/physics/Body2D.h"
#include "engine/reflect/Reflect.h"

REFLECT_ACTION(DecelerateV2, engine::RigidBodyAction) {
  REFLECT_FIELD(gameObject);
  REFLECT_FIELD(deceleration);
}

namespace {

// A factor of 0.9 takes 10 to 9, then 8.1; 0 stops the axis at once, and a negative factor also
// gives 0.
float Scaled(float v, float factor) {
  const float r = v * factor;
  return (v < 0.0f && r > 0.0f) || (v > 0.0f && r < 0.0f) ? 0.0f : r;
}

}  // namespace

void DecelerateV2::Reset() {
  gameObject = engine::OwnerObject();
  deceleration = engine::FloatParam(0.0f);
}

void DecelerateV2::OnPreprocess() { SetPhysicsStepFlag(); }
void DecelerateV2::OnWake() { SetPhysicsStepFlag(); }

void DecelerateV2::OnEnter() {
  CacheRigidBody(gameObject);
  Brake();
}

void DecelerateV2::OnPhysicsStep() { Brake(); }

void DecelerateV2::Brake() {
  engine::Body2D* body = rb2d.Get();
  if (body == nullptr) return;
  const engine::Vec2 v = body->Velocity();
  const float factor = deceleration.Value();
  body->SetVelocity(engine::Vec2(Scaled(v.x, factor), Scaled(v.y, factor)));
}
