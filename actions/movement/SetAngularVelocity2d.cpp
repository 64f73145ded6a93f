/*
 * Writes a chosen spin to a body. Entry caches the body, applies the value and finishes unless it
 * is to repeat, in which case the physics step writes it again.
 */
#include "actions/movement/SetAngularVelocity2d.h"

#include "engine/physics/Body2D.h"
#include "engine/reflect/Reflect.h"
#include "actions/movement/BodyCaps.h"

REFLECT_ACTION(SetAngularVelocity2d, engine::RigidBodyAction) {
  REFLECT_FIELD(gameObject);
  REFLECT_FIELD(angularVelocity);
  REFLECT_FIELD(everyFrame);
}

void SetAngularVelocity2d::Reset() {
  gameObject = engine::OwnerObject();
  angularVelocity = engine::FloatParam();
  everyFrame = engine::BoolParam(false);
}

void SetAngularVelocity2d::OnPreprocess() { SetPhysicsStepFlag(); }
void SetAngularVelocity2d::OnWake() { SetPhysicsStepFlag(); }

void SetAngularVelocity2d::OnEnter() {
  CacheRigidBody(gameObject);
  Apply();
  if (!everyFrame.Value()) Finish();
}

void SetAngularVelocity2d::OnPhysicsStep() { Apply(); }

void SetAngularVelocity2d::Apply() {
  engine::Body2D* body = rb2d.Get();
  // A none parameter leaves the present spin untouched, yet the action still finishes or repeats
  // as set.
  if (body == nullptr || !movement::Given(angularVelocity)) return;
  // The value is read at each application, so a changed variable is picked up while repeating.
  body->SetAngularVelocity(angularVelocity.Value());
}
