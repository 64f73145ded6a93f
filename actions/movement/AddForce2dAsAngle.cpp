/*
 * Turns an angle and a magnitude into a force, adds it to the cached body and then caps the body's
 * velocity. Entry caches the body before calling Apply, which reads it through rb2d; later physics
 * steps call Apply again. The parameters are read anew on each call, so a changed angle or speed
 * takes effect at the next one.
 */
#include "actions/movement/AddForce2dAsAngle.h"

#include <cmath>

#include "engine/core/MathUtil.h"
#include "engine/physics/Body2D.h"
#include "engine/reflect/Reflect.h"
#include "actions/movement/BodyCaps.h"

REFLECT_ACTION(AddForce2dAsAngle, engine::RigidBodyAction) {
  REFLECT_FIELD(gameObject);
  REFLECT_FIELD(atPosition);
  REFLECT_FIELD(angle);
  REFLECT_FIELD(speed);
  REFLECT_FIELD(maxSpeed);
  REFLECT_FIELD(maxSpeedX);
  REFLECT_FIELD(maxSpeedY);
  REFLECT_FIELD(everyFrame);
}

void AddForce2dAsAngle::Reset() {
  gameObject = engine::OwnerObject();
  atPosition = engine::Vec2Param::None();
  angle = engine::FloatParam();
  speed = engine::FloatParam();
  maxSpeed = engine::FloatParam();
  maxSpeedX = engine::FloatParam();
  maxSpeedY = engine::FloatParam();
  everyFrame = engine::BoolParam(false);
}

void AddForce2dAsAngle::OnPreprocess() { SetPhysicsStepFlag(); }
void AddForce2dAsAngle::OnWake() { SetPhysicsStepFlag(); }

void AddForce2dAsAngle::OnEnter() {
  CacheRigidBody(gameObject);
  Apply();
  if (!everyFrame.Value()) Finish();
}

void AddForce2dAsAngle::OnPhysicsStep() { Apply(); }

void AddForce2dAsAngle::Apply() {
  // The angle is in degrees while cos and sin take radians: angle 90 with speed 10 gives a force
  // of about (0, 10).
  const float radians = angle.Value() * engine::Math::Deg2Rad;
  x = speed.Value() * std::cos(radians);
  y = speed.Value() * std::sin(radians);
  engine::Body2D* body = rb2d.Get();
  if (body == nullptr) return;
  const engine::Vec2 force(x, y);
  if (atPosition.IsNone()) body->AddForce(force);
  else body->AddForceAtPosition(force, atPosition.Value());
  if (movement::Given(maxSpeedX)) movement::ClampAxisX(*body, maxSpeedX.Value());
  if (movement::Given(maxSpeedY)) movement::ClampAxisY(*body, maxSpeedY.Value());
  // The length cap comes after the axis caps and works on their result: (8, 6) with maxSpeedX 4
  // and maxSpeed 5 first becomes (4, 6), then about (2.77, 4.16).
  if (movement::Given(maxSpeed)) movement::ClampLength(*body, maxSpeed.Value());
}
