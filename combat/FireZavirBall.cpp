/*
 * Sets the ball's drift and force before firing it, so the launch finds both in place. An empty
 * reference or an object without the control is passed over, and the action finishes all the same.
 */
#include "combat/FireZavirBall.h"

#include "combat/GrimmballControl.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/Reflect.h"

REFLECT_ACTION(FireZavirBall, engine::Action) {
  REFLECT_FIELD(storedObject);
  REFLECT_FIELD(tweenY);
  REFLECT_FIELD(force);
}

void FireZavirBall::Reset() {
  storedObject = engine::ObjectParam();
  tweenY = engine::FloatParam();
  force = engine::FloatParam();
}

void FireZavirBall::OnEnter() {
  if (const engine::SceneObject* object = storedObject.Value().Get()) {
    if (GrimmballControl* ball = object->Get<GrimmballControl>()) {
      ball->SetTweenY(tweenY.Value());
      ball->SetForce(force.Value());
      ball->Fire();
    }
  }
  Finish();
}
