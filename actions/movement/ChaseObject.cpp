/*
 * Steers the owner's body toward a target with a random offset added to the aim point. OnEnter
 * resolves the owner and takes a first step; the base class then calls Step on each physics step.
 * A step that lacks the body, the owner or the target changes nothing, not even the timer, and the
 * next one tries again.
 */
#include "actions/movement/ChaseObject.h"

#include "actions/movement/Steering.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Body2D.h"
#include "engine/reflect/Reflect.h"

REFLECT_ACTION(ChaseObject, engine::RigidBodyAction) {
  REFLECT_FIELD(gameObject);
  REFLECT_FIELD(target);
  REFLECT_FIELD(speedMax);
  REFLECT_FIELD(acceleration);
  REFLECT_FIELD(targetSpread);
  REFLECT_FIELD(spreadResetTimeMin);
  REFLECT_FIELD(spreadResetTimeMax);
}

void ChaseObject::Reset() {
  gameObject = engine::OwnerObject();
  target = engine::ObjectParam();
  speedMax = engine::FloatParam(0.0f);
  acceleration = engine::FloatParam(0.0f);
  targetSpread = engine::FloatParam();
  spreadResetTimeMin = engine::FloatParam();
  spreadResetTimeMax = engine::FloatParam();
}

void ChaseObject::OnEnter() {
  ResolveOwner(gameObject);
  Step();
}

void ChaseObject::Step() {
  engine::Body2D* body = rb2d.Get();
  engine::SceneObject* owner = self.Get();
  engine::SceneObject* goal = target.Get();
  if (body == nullptr || owner == nullptr || goal == nullptr) return;
  const engine::Vec2 p = owner->Transform().Position();
  const engine::Vec2 t = goal->Transform().Position();
  const float spread = targetSpread.Value();
  if (spread > 0.0f) {
    // Time is added only in the other branch, so the drawing step does not count. With a wait of
    // 0.05 and a delta of 0.02 the timer reaches 0.06 after three steps, and the fourth draws
    // again.
    if (timer >= spreadResetTime) {
      spreadX = engine::Random::Float(-spread, spread);
      spreadY = engine::Random::Float(-spread, spread);
      timer = 0.0f;
      spreadResetTime = engine::Random::Float(spreadResetTimeMin.Value(), spreadResetTimeMax.Value());
    } else {
      timer += engine::Time::Delta();
    }
  }
  const float step = acceleration.Value();
  const float limit = speedMax.Value();
  engine::Vec2 v = body->Velocity();
  // Each axis is limited on its own, so a diagonal chase can be faster than speedMax: a limit of 3
  // allows (3, 3), a length of about 4.24.
  v.x = engine::Math::Clamp(movement::Toward(v.x, p.x, t.x + spreadX, step), -limit, limit);
  v.y = engine::Math::Clamp(movement::Toward(v.y, p.y, t.y + spreadY, step), -limit, limit);
  body->SetVelocity(v);
}
