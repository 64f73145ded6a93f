/*
 * Drives the random hover with its own range per axis and an optional fixed centre. Entry resolves
 * the owner, chooses the centre and runs one step at once; each physics step then packs the
 * current parameters and passes them, with the persistent buzz state, to the shared step function.
 */
#include "actions/movement/IdleBuzzV2.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Body2D.h"
#include "engine/reflect/Reflect.h"

REFLECT_ACTION(IdleBuzzV2, engine::RigidBodyAction) {
  REFLECT_FIELD(gameObject);
  REFLECT_FIELD(waitMin);
  REFLECT_FIELD(waitMax);
  REFLECT_FIELD(speedMax);
  REFLECT_FIELD(accelerationMax);
  REFLECT_FIELD(roamingRangeX);
  REFLECT_FIELD(roamingRangeY);
  REFLECT_FIELD(manualStartPos);
}

void IdleBuzzV2::Reset() {
  gameObject = engine::OwnerObject();
  waitMin = engine::FloatParam(0.0f);
  waitMax = engine::FloatParam(0.0f);
  speedMax = engine::FloatParam();
  accelerationMax = engine::FloatParam(0.0f);
  roamingRangeX = engine::FloatParam(0.0f);
  roamingRangeY = engine::FloatParam(0.0f);
  manualStartPos = engine::Vec3Param::None();
}

void IdleBuzzV2::OnPreprocess() { SetPhysicsStepFlag(); }
void IdleBuzzV2::OnWake() { SetPhysicsStepFlag(); }

void IdleBuzzV2::OnEnter() {
  engine::SceneObject* owner = CacheRigidBody(gameObject);
  target = engine::ObjectParam(engine::Ref<engine::SceneObject>(owner));
  // The zero vector is a mere placeholder: when the parameter is none, the next call gets a null
  // pointer instead, so the origin is not mistaken for a chosen centre. The named local gives the
  // pointer something to refer to during the call.
  const engine::Vec3 manual = manualStartPos.IsNone() ? engine::Vec3{} : manualStartPos.Value();
  movement::BuzzStart(owner, manualStartPos.IsNone() ? nullptr : &manual, buzz);
  Step();
}

void IdleBuzzV2::OnPhysicsStep() { Step(); }

void IdleBuzzV2::Step() {
  engine::SceneObject* owner = target.Get();
  engine::Body2D* body = rb2d.Get();
  // With no owner or no body the step does nothing, and the action stays active.
  if (owner == nullptr || body == nullptr) return;
  movement::BuzzSettings s;
  s.waitMin = waitMin.Value();
  s.waitMax = waitMax.Value();
  s.speedMax = speedMax.Value();
  s.accelerationMax = accelerationMax.Value();
  s.rangeX = roamingRangeX.Value();
  s.rangeY = roamingRangeY.Value();
  movement::BuzzStep(s, buzz, *owner, *body);
}
