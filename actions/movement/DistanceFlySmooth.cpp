/*
 * Gathers the inputs for a force-driven flight and hands them to movement::SmoothFlyStep, which
 * gets the body to act on. OnEnter resolves the owner and takes a step at once. The parameters are
 * read again on every step, so a changed value counts from the next one.
 */
#include "actions/movement/DistanceFlySmooth.h"

#include "actions/movement/Steering.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Body2D.h"
#include "engine/reflect/Reflect.h"

REFLECT_ACTION(DistanceFlySmooth, engine::RigidBodyAction) {
  REFLECT_FIELD(gameObject);
  REFLECT_FIELD(target);
  REFLECT_FIELD(distance);
  REFLECT_FIELD(speedMax);
  REFLECT_FIELD(accelerationForce);
  REFLECT_FIELD(targetRadius);
  REFLECT_FIELD(deceleration);
  REFLECT_FIELD(offset);
}

void DistanceFlySmooth::Reset() {
  gameObject = engine::OwnerObject();
  target = engine::ObjectParam();
  distance = engine::FloatParam();
  speedMax = engine::FloatParam(0.0f);
  accelerationForce = engine::FloatParam(0.0f);
  targetRadius = engine::FloatParam();
  deceleration = engine::FloatParam();
  offset = engine::Vec3Param();
}

void DistanceFlySmooth::OnEnter() {
  // This has to come before Step, which returns early without the owner and its body.
  ResolveOwner(gameObject);
  Step();
}

void DistanceFlySmooth::Step() {
  engine::Body2D* body = rb2d.Get();
  engine::SceneObject* owner = self.Get();
  engine::SceneObject* goal = target.Get();
  if (body == nullptr || owner == nullptr || goal == nullptr) return;
  const engine::Vec2 p = owner->Transform().Position();
  const engine::Vec2 t = goal->Transform().Position();
  const engine::Vec3 shift = offset.Value();
  movement::SmoothFlySettings s;
  s.distance = distance.Value();
  s.speedMax = speedMax.Value();
  s.accelerationForce = accelerationForce.Value();
  s.targetRadius = targetRadius.Value();
  s.deceleration = deceleration.Value();
  // The offset moves the aim point, not the owner: a target at (4, 1) with offset (0, 3) gives (4,
  // 4). Its z is ignored.
  movement::SmoothFlyStep(s, p, engine::Vec2(t.x + shift.x, t.y + shift.y), *body);
}
