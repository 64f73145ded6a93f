/*
 * Launches a body toward a target at a set speed. Apply takes the angle from the owner to the
 * offset aim point, optionally scatters it, and turns it back into velocity components. It runs on
 * entry, and on each physics step while everyFrame keeps the action alive.
 */
#include "actions/movement/FireAtTarget.h"

#include <cmath>

#include "engine/core/MathUtil.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Body2D.h"
#include "engine/reflect/Reflect.h"
#include "actions/movement/BodyCaps.h"

REFLECT_ACTION(FireAtTarget, engine::RigidBodyAction) {
  REFLECT_FIELD(gameObject);
  REFLECT_FIELD(target);
  REFLECT_FIELD(speed);
  REFLECT_FIELD(position);
  REFLECT_FIELD(spread);
  REFLECT_FIELD(x);
  REFLECT_FIELD(y);
  REFLECT_FIELD(everyFrame);
}

void FireAtTarget::Reset() {
  gameObject = engine::OwnerObject();
  target = engine::ObjectParam();
  speed = engine::FloatParam::None();
  position = engine::Vec3Param();
  spread = engine::FloatParam();
  x = engine::FloatParam();
  y = engine::FloatParam();
  everyFrame = engine::BoolParam(false);
}

void FireAtTarget::OnPreprocess() { SetPhysicsStepFlag(); }
void FireAtTarget::OnWake() { SetPhysicsStepFlag(); }

void FireAtTarget::OnEnter() {
  self = engine::Ref<engine::SceneObject>(CacheRigidBody(gameObject));
  Apply();
  if (!everyFrame.Value()) Finish();
}

void FireAtTarget::OnPhysicsStep() { Apply(); }

void FireAtTarget::Apply() {
  engine::Body2D* body = rb2d.Get();
  engine::SceneObject* owner = self.Get();
  engine::SceneObject* aimed = target.Get();
  if (body == nullptr || owner == nullptr || aimed == nullptr) return;
  const engine::Vec3 aim = aimed->Transform().Position() + position.Value();
  const engine::Vec3 from = owner->Transform().Position();
  // Kept in degrees because spread is in degrees. An aim point exactly on the owner gives 0, so
  // the shot goes along +x.
  float degrees = std::atan2(aim.y - from.y, aim.x - from.x) * engine::Math::Rad2Deg;
  if (movement::Given(spread)) {
    const float s = spread.Value();
    // Drawn anew on each call, so with everyFrame the direction jitters from step to step.
    degrees += engine::Random::Float(-s, s);
  }
  const float radians = degrees * engine::Math::Deg2Rad;
  const float v = speed.Value();
  // Speed 10 at 30 degrees gives about 8.66 and 5.
  x = engine::FloatParam(v * std::cos(radians));
  y = engine::FloatParam(v * std::sin(radians));
  body->SetVelocity(engine::Vec2(x.value, y.value));
}
