/*
 * Collects the flight settings, both positions and the side preferences, and passes them to
 * movement::DistanceFlyStep together with the body. OnEnter resolves the owner first and then
 * steps at once, without waiting for a later update. Step keeps no state of its own between calls.
 */
#include "actions/movement/DistanceFlyV2.h"

#include "actions/movement/Steering.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Body2D.h"
#include "engine/reflect/Reflect.h"

REFLECT_ACTION(DistanceFlyV2, engine::RigidBodyAction) {
  REFLECT_FIELD(gameObject);
  REFLECT_FIELD(target);
  REFLECT_FIELD(distance);
  REFLECT_FIELD(speedMax);
  REFLECT_FIELD(acceleration);
  REFLECT_FIELD(targetsHeight);
  REFLECT_FIELD(height);
  REFLECT_FIELD(stayLeft);
  REFLECT_FIELD(stayRight);
}

void DistanceFlyV2::Reset() {
  gameObject = engine::OwnerObject();
  target = engine::ObjectParam();
  distance = engine::FloatParam();
  speedMax = engine::FloatParam(0.0f);
  acceleration = engine::FloatParam(0.0f);
  targetsHeight = false;
  height = engine::FloatParam();
  stayLeft = engine::BoolParam();
  stayRight = engine::BoolParam();
}

void DistanceFlyV2::OnEnter() {
  ResolveOwner(gameObject);
  Step();
}

void DistanceFlyV2::Step() {
  engine::Body2D* body = rb2d.Get();
  engine::SceneObject* owner = self.Get();
  engine::SceneObject* goal = target.Get();
  // The target is looked up on each step, so a missing one only skips that step and does not
  // finish the action.
  if (body == nullptr || owner == nullptr || goal == nullptr) return;
  const engine::Vec2 p = owner->Transform().Position();
  const engine::Vec2 t = goal->Transform().Position();
  // Filled anew on each call, so changes to the parameters take effect on the next step; height is
  // passed even when targetsHeight is off.
  movement::DistanceFlySettings s;
  s.distance = distance.Value();
  s.speedMax = speedMax.Value();
  s.acceleration = acceleration.Value();
  s.targetsHeight = targetsHeight;
  s.height = height.Value();
  s.stayLeft = stayLeft.Value();
  s.stayRight = stayRight.Value();
  movement::DistanceFlyStep(s, p, t, *body);
}
