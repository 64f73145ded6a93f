/*
 * Builds one force from up to three overlapping sources, adds it to the cached body and then
 * limits the body's velocity. OnEnter caches the body and applies once, then finishes unless
 * everyFrame is set; OnPhysicsStep repeats the same Apply. Without a body, Apply returns before it
 * reads any force source.
 */
#include "actions/movement/AddForce2dV2.h"

#include "engine/physics/Body2D.h"
#include "engine/reflect/Reflect.h"
#include "actions/movement/BodyCaps.h"

REFLECT_ACTION(AddForce2dV2, engine::RigidBodyAction) {
  REFLECT_FIELD(gameObject);
  REFLECT_FIELD(atPosition);
  REFLECT_FIELD(vector);
  REFLECT_FIELD(x);
  REFLECT_FIELD(y);
  REFLECT_FIELD(vector3);
  REFLECT_FIELD(maxSpeed);
  REFLECT_FIELD(maxSpeedX);
  REFLECT_FIELD(maxSpeedY);
  REFLECT_FIELD(everyFrame);
}

void AddForce2dV2::Reset() {
  gameObject = engine::OwnerObject();
  atPosition = engine::Vec2Param::None();
  vector = engine::Vec2Param();
  x = engine::FloatParam::None();
  y = engine::FloatParam::None();
  vector3 = engine::Vec3Param::None();
  maxSpeed = engine::FloatParam();
  maxSpeedX = engine::FloatParam();
  maxSpeedY = engine::FloatParam();
  everyFrame = engine::BoolParam(false);
}

// Only here, not in OnWake: the machine calls both at creation, so the flag is set either way.
void AddForce2dV2::OnPreprocess() { SetPhysicsStepFlag(); }

void AddForce2dV2::OnEnter() {
  CacheRigidBody(gameObject);
  Apply();
  // Apply has already run here, so a one-shot use has made its push before the action ends.
  if (!everyFrame.Value()) Finish();
}

void AddForce2dV2::OnPhysicsStep() { Apply(); }

void AddForce2dV2::Apply() {
  engine::Body2D* body = rb2d.Get();
  if (body == nullptr) return;
  engine::Vec2 force = vector.IsNone() ? engine::Vec2(x.Value(), y.Value()) : vector.Value();
  if (!vector3.IsNone()) {
    const engine::Vec3 v3 = vector3.Value();
    force = engine::Vec2(v3.x, v3.y);
  }
  // The single components are written last and win over both vectors, axis by axis: vector (1, 2),
  // vector3 (3, 4, 5), x none and y 7 give the force (3, 7).
  if (!x.IsNone()) force.x = x.Value();
  if (!y.IsNone()) force.y = y.Value();
  if (atPosition.IsNone()) body->AddForce(force);
  else body->AddForceAtPosition(force, atPosition.Value());
  // Presence, not none: a designer who left the cap at 0 pins that axis.
  if (!maxSpeedX.IsAbsent()) movement::ClampAxisX(*body, maxSpeedX.Value());
  if (!maxSpeedY.IsAbsent()) movement::ClampAxisY(*body, maxSpeedY.Value());
  // This test differs from movement::Given, which also rejects a parameter that is none; here a
  // present one is enough for the clamp to run.
  if (!maxSpeed.IsAbsent()) movement::ClampLength(*body, maxSpeed.Value());
}
