/*
 * Splits a launch in two: enabling sets depth and rotation at once, and the next physics step
 * applies a single torque taken from the body's sideways velocity. Two flags keep each half from
 * repeating, and disabling clears them when resetOnDisable is set, so a pooled piece goes through
 * both again.
 */
#include "world/props/DebrisPiece.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Body2D.h"
#include "engine/reflect/Reflect.h"
#include "foundation/Extensions.h"

REFLECT_TYPE(DebrisPiece, engine::Component) {
  REFLECT_FIELD(resetOnDisable);
  REFLECT_FIELD(forceZ);
  REFLECT_FIELD(forcedZ);
  REFLECT_FIELD(randomStartRotation);
  REFLECT_FIELD(zRandomRadius);
  REFLECT_FIELD(spinFactor);
}

void DebrisPiece::OnCreate() {
  body = engine::Ref<engine::Body2D>(Object().Get<engine::Body2D>());
  if (!body) engine::Log::Error(engine::Format("Missing Rigidbody2D on {0}", Object().name), &Object());
}

void DebrisPiece::OnEnable() {
  if (!didLaunch) Launch();
}

void DebrisPiece::Launch() {
  didLaunch = true;
  if (forceZ) Extensions::SetPositionZ(Transform(), forcedZ);
  if (randomStartRotation) Extensions::SetRotationZ(Transform(), engine::Random::Float(0.0f, 360.0f));
}

void DebrisPiece::OnPhysicsStep() {
  if (didLaunch && !didSpin) Spin();
}

void DebrisPiece::Spin() {
  // Set ahead of the early return, so a zero spinFactor also ends the per-step attempts.
  didSpin = true;
  if (spinFactor == 0.0f) return;
  if (zRandomRadius != 0.0f) {
    // Offsets the depth Launch left: from 0.015 with the default radius, z lands between 0.014001
    // and 0.015999.
    Extensions::SetPositionZ(Transform(),
                             Transform().Position().z + engine::Random::Float(-zRandomRadius, zRandomRadius));
  }
  // Opposes the sideways motion: velocity x of 3 with factor 10 gives a torque of -30.
  if (body) body->AddTorque(-(body->Velocity().x * spinFactor), engine::ForceMode2D::Force);
}

void DebrisPiece::OnDisable() {
  if (!resetOnDisable) return;
  didLaunch = false;
  didSpin = false;
}
