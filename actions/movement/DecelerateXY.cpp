/*
 * Brakes a body by a separate factor on each axis. Brake reads the velocity, scales only the axes
 * whose factor is given and writes both components back, on entry and on each physics step.
 */
#include "actions/movement/DecelerateXY.h"

#include "engine/physics/Body2D.h"
#include "engine/reflect/Reflect.h"
#include "actions/movement/BodyCaps.h"

REFLECT_ACTION(DecelerateXY, engine::RigidBodyAction) {
  REFLECT_FIELD(gameObject);
  REFLECT_FIELD(decelerationX);
  REFLECT_FIELD(decelerationY);
}

namespace {

// Snapping tiny results keeps a braked body from creeping for many steps.
float DecelerateXYScaled(float v, float factor) {
  // With factor 0.5, 0.0015 becomes 0.00075 and snaps to 0, while 0.004 becomes 0.002 and is kept.
  const float r = v * factor;
  if ((v < 0.0f && r > 0.0f) || (v > 0.0f && r < 0.0f)) return 0.0f;
  if (r > -0.001f && r < 0.001f) return 0.0f;
  return r;
}

}  // namespace

void DecelerateXY::Reset() {
  gameObject = engine::OwnerObject();
  decelerationX = engine::FloatParam();
  decelerationY = engine::FloatParam();
}

void DecelerateXY::OnPreprocess() { SetPhysicsStepFlag(); }
void DecelerateXY::OnWake() { SetPhysicsStepFlag(); }

void DecelerateXY::OnEnter() {
  CacheRigidBody(gameObject);
  Brake();
}

void DecelerateXY::OnPhysicsStep() { Brake(); }

void DecelerateXY::Brake() {
  engine::Body2D* body = rb2d.Get();
  if (body == nullptr) return;
  engine::Vec2 v = body->Velocity();
  // An axis without a factor keeps its speed, so horizontal braking can leave a fall untouched.
  if (movement::Given(decelerationX)) v.x = DecelerateXYScaled(v.x, decelerationX.Value());
  if (movement::Given(decelerationY)) v.y = DecelerateXYScaled(v.y, decelerationY.Value());
  body->SetVelocity(v);
}
