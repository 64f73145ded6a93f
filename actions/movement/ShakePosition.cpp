/*
 * Shakes an object around its world position at entry, fading out over a duration or looping at
 * full strength. Entry and each frame run the same step; the stored transform also marks a shake
 * as still running, and stopping clears it.
 */
#include "actions/movement/ShakePosition.h"

#include "actions/movement/Shake.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/reflect/Reflect.h"

REFLECT_ACTION(ShakePosition, engine::Action) {
  REFLECT_FIELD(gameObject);
  REFLECT_FIELD(extents);
  REFLECT_FIELD(duration);
  REFLECT_FIELD(isLooping);
  REFLECT_FIELD(stopEvent);
}

void ShakePosition::Reset() {
  gameObject = engine::OwnerObject::Owner();
  extents = engine::Vec3Param();
  duration = engine::FloatParam(1.0f);
  isLooping = engine::BoolParam(false);
  stopEvent = engine::EventRef();
}

void ShakePosition::OnEnter() {
  timer = 0.0f;
  engine::SceneObject* object = gameObject.Resolve(*this);
  target = object != nullptr ? engine::Ref<engine::Transform>(&object->Transform()) : engine::Ref<engine::Transform>();
  if (object != nullptr) startingWorldPosition = object->Transform().Position();
  Step();
}

void ShakePosition::OnFrame() { Step(); }

void ShakePosition::Step() {
  engine::Transform* t = target.Get();
  if (t == nullptr) {
    // A missing object still sends the stop event, so whatever waits for it is not left hanging.
    Stop();
    return;
  }
  const bool looping = isLooping.Value();
  const float k = looping ? 1.0f : movement::ShakeFade(timer, duration.Value());
  t->SetPosition(startingWorldPosition + movement::ShakeOffset(extents.Value(), k));
  // Time advances after the offset is applied, so the first one has full strength when the
  // duration is positive.
  timer += engine::Time::Delta();
  if (!looping && timer > duration.Value()) Stop();
}

void ShakePosition::Stop() {
  if (engine::Transform* t = target.Get()) t->SetPosition(startingWorldPosition);
  // Cleared before the event is sent, so a later OnExit finds no transform and does not move the
  // object a second time.
  target = engine::Ref<engine::Transform>();
  SendEvent(stopEvent);
  Finish();
}

void ShakePosition::OnExit() {
  // Restores the position when the state is left in mid-shake, as a looping one must be.
  if (engine::Transform* t = target.Get()) t->SetPosition(startingWorldPosition);
}
