/*
 * On entry the action asks the owner's limiter about the object, sends one of two events and
 * finishes.
 */
#include "world/props/CheckSendEventLimit.h"

#include "engine/core/SceneObject.h"
#include "engine/reflect/Reflect.h"
#include "world/props/LimitSendEvents.h"

REFLECT_ACTION(CheckSendEventLimit, engine::Action) {
  REFLECT_FIELD(gameObject);
  REFLECT_FIELD(target);
  REFLECT_FIELD(trueEvent);
  REFLECT_FIELD(falseEvent);
}

void CheckSendEventLimit::Reset() {
  gameObject = engine::ObjectParam();
  target = engine::EventTarget();
  trueEvent = engine::EventRef();
  falseEvent = engine::EventRef();
}

void CheckSendEventLimit::OnEnter() {
  if (engine::SceneObject* obj = gameObject.Get()) {
    LimitSendEvents* limit = Owner().Get<LimitSendEvents>();
    // Add both tests and records the object, so call it just once per entry.
    if (limit == nullptr || limit->Add(obj)) {
      SendEvent(target, trueEvent);
    } else {
      SendEvent(target, falseEvent);
    }
  }
  // Reached without an object too, so the action never stays pending.
  Finish();
}
