/*
 * Pulls the owner's body toward a point near the target by adding a force, where it could also
 * have set the velocity directly. OnEnter resolves the owner and body that Step reads, then steps
 * at once; the base class repeats Step on physics steps.
 */
#include "actions/movement/ChaseObjectV2.h"

#include "actions/movement/BodyCaps.h"
#include "actions/movement/Steering.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Body2D.h"
#include "engine/reflect/Reflect.h"

REFLECT_ACTION(ChaseObjectV2, engine::RigidBodyAction) {
  REFLECT_FIELD(gameObject);
  REFLECT_FIELD(target);
  REFLECT_FIELD(speedMax);
  REFLECT_FIELD(accelerationForce);
  REFLECT_FIELD(offsetX);
  REFLECT_FIELD(offsetY);
}

void ChaseObjectV2::Reset() {
  gameObject = engine::OwnerObject();
  target = engine::ObjectParam();
  speedMax = engine::FloatParam(0.0f);
  accelerationForce = engine::FloatParam(0.0f);
  offsetX = engine::FloatParam(0.0f);
  offsetY = engine::FloatParam(0.0f);
}

void ChaseObjectV2::OnEnter() {
  ResolveOwner(gameObject);
  Step();
}

void ChaseObjectV2::Step() {
  engine::Body2D* body = rb2d.Get();
  engine::SceneObject* owner = self.Get();
  engine::SceneObject* goal = target.Get();
  // The target is looked up on each step, so a missing one only skips the step, speed cap
  // included.
  if (body == nullptr || owner == nullptr || goal == nullptr) return;
  const engine::Vec2 p = owner->Transform().Position();
  const engine::Vec2 t = goal->Transform().Position();
  // The offset moves the goal, not the owner: target (10, 0), offsetX -2 and owner (5, 0) give (3,
  // 0) before AtMostUnit.
  const engine::Vec2 d = movement::AtMostUnit(engine::Vec2(t.x + offsetX.Value() - p.x, t.y + offsetY.Value() - p.y));
  body->AddForce(d * accelerationForce.Value());
  // The force acts in the coming step; the cap applies to the velocity the step began with.
  movement::ClampLength(*body, speedMax.Value());
}
