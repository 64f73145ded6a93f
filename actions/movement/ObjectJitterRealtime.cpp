/*
 * Shakes an object from the frame update, with a countdown in unscaled time limiting how often a
 * new offset is drawn. Entry stores the object and its world position but leaves the countdown
 * alone.
 */
#include "actions/movement/ObjectJitterRealtime.h"

#include "actions/movement/Jitter.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/reflect/Reflect.h"

REFLECT_ACTION(ObjectJitterRealtime, engine::Action) {
  REFLECT_FIELD(gameObject);
  REFLECT_FIELD(x);
  REFLECT_FIELD(y);
  REFLECT_FIELD(z);
  REFLECT_FIELD(allowMovement);
}

void ObjectJitterRealtime::Reset() {
  gameObject = engine::OwnerObject();
  x = engine::FloatParam::None();
  y = engine::FloatParam::None();
  z = engine::FloatParam::None();
  allowMovement = engine::BoolParam();
}

void ObjectJitterRealtime::OnEnter() {
  engine::SceneObject* object = gameObject.Resolve(*this);
  target = engine::ObjectParam(engine::Ref<engine::SceneObject>(object));
  if (object != nullptr) start = object->Transform().Position();
}

void ObjectJitterRealtime::OnFrame() {
  engine::SceneObject* object = target.Get();
  if (object == nullptr) return;
  // The countdown starts at 0, so the first frame already jitters. With 0.005 left and a frame of
  // 0.016 it falls to -0.011 and a draw follows.
  timeLeft -= engine::Time::UnscaledDelta();
  if (timeLeft > 0.0f) return;
  // Restarts from the full interval and drops the overshoot, so a long frame yields one jitter,
  // not several.
  timeLeft = updateTime;
  const engine::Vec3 offset = movement::JitterOffset(x.Value(), y.Value(), z.Value());
  if (allowMovement.Value()) {
    object->Transform().Translate(offset, engine::Space::Self);
  } else {
    object->Transform().SetPosition(start + offset);
  }
}
