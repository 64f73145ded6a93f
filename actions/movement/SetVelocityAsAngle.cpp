/*
 * Turns an angle and a speed into a velocity for a body. Entry caches the body, applies the
 * velocity and finishes unless it is to repeat on the physics step.
 */
#include "actions/movement/SetVelocityAsAngle.h"

#include <cmath>

#include "engine/core/MathUtil.h"
#include "engine/physics/Body2D.h"
#include "engine/reflect/Reflect.h"

REFLECT_ACTION(SetVelocityAsAngle, engine::RigidBodyAction) {
  REFLECT_FIELD(gameObject);
  REFLECT_FIELD(angle);
  REFLECT_FIELD(speed);
  REFLECT_FIELD(x);
  REFLECT_FIELD(y);
  REFLECT_FIELD(everyFrame);
}

void SetVelocityAsAngle::Reset() {
  gameObject = engine::OwnerObject();
  angle = engine::FloatParam::None();
  speed = engine::FloatParam::None();
  x = engine::FloatParam();
  y = engine::FloatParam();
  everyFrame = engine::BoolParam(false);
}

void SetVelocityAsAngle::OnPreprocess() { SetPhysicsStepFlag(); }
void SetVelocityAsAngle::OnWake() { SetPhysicsStepFlag(); }

void SetVelocityAsAngle::OnEnter() {
  CacheRigidBody(gameObject);
  Apply();
  if (!everyFrame.Value()) Finish();
}

void SetVelocityAsAngle::OnPhysicsStep() { Apply(); }

void SetVelocityAsAngle::Apply() {
  engine::Body2D* body = rb2d.Get();
  // Without a body, x and y keep their earlier contents.
  if (body == nullptr) return;
  const float radians = angle.Value() * engine::Math::Deg2Rad;
  const float s = speed.Value();
  // Angles run counterclockwise from the positive x axis: speed 10 at 90 degrees gives about (0,
  // 10), at 180 about (-10, 0).
  x = engine::FloatParam(s * std::cos(radians));
  y = engine::FloatParam(s * std::sin(radians));
  // Both components are replaced, so motion gained since the last application is lost.
  body->SetVelocity(engine::Vec2(x.value, y.value));
}
