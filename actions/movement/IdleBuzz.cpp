/*
 * Drives a random hover by passing work to the shared buzz functions. Entry resolves the owner,
 * starts the buzz state around it and runs one step at once; after that each physics step repeats
 * the same work on the same state.
 */
#include "actions/movement/IdleBuzz.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Body2D.h"
#include "engine/reflect/Reflect.h"

REFLECT_ACTION(IdleBuzz, engine::RigidBodyAction) {
  REFLECT_FIELD(gameObject);
  REFLECT_FIELD(waitMin);
  REFLECT_FIELD(waitMax);
  REFLECT_FIELD(speedMax);
  REFLECT_FIELD(accelerationMax);
  REFLECT_FIELD(roamingRange);
}

void IdleBuzz::Reset() {
  gameObject = engine::OwnerObject();
  waitMin = engine::FloatParam(0.0f);
  waitMax = engine::FloatParam(0.0f);
  speedMax = engine::FloatParam();
  accelerationMax = engine::FloatParam(0.0f);
  roamingRange = engine::FloatParam();
}

void IdleBuzz::OnPreprocess() { SetPhysicsStepFlag(); }
void IdleBuzz::OnWake() { SetPhysicsStepFlag(); }

void IdleBuzz::OnEnter() {
  // The body has to be cached and the owner stored before Step runs, because Step works from those
  // two and returns early if either is null.
  engine::SceneObject* owner = CacheRigidBody(gameObject);
  target = engine::ObjectParam(engine::Ref<engine::SceneObject>(owner));
  movement::BuzzStart(owner, nullptr, buzz);
  Step();
}

void IdleBuzz::OnPhysicsStep() { Step(); }

void IdleBuzz::Step() {
  engine::SceneObject* owner = target.Get();
  engine::Body2D* body = rb2d.Get();
  if (owner == nullptr || body == nullptr) return;
  // Settings are rebuilt from the parameters on every step, so a changed variable takes effect on
  // the next one.
  movement::BuzzSettings s;
  s.waitMin = waitMin.Value();
  s.waitMax = waitMax.Value();
  s.speedMax = speedMax.Value();
  s.accelerationMax = accelerationMax.Value();
  s.rangeX = roamingRange.Value();
  s.rangeY = s.rangeX;
  movement::BuzzStep(s, buzz, *owner, *body);
}
