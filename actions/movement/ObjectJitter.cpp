/*
 * Shakes an object in world space on the physics step. Entry stores the object and its position;
 * each step draws a fresh offset and either adds it to the current position or applies it to the
 * stored one.
 */
#include "actions/movement/ObjectJitter.h"

#include "actions/movement/Jitter.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/Reflect.h"

REFLECT_ACTION(ObjectJitter, engine::Action) {
  REFLECT_FIELD(gameObject);
  REFLECT_FIELD(x);
  REFLECT_FIELD(y);
  REFLECT_FIELD(z);
  REFLECT_FIELD(allowMovement);
}

void ObjectJitter::Reset() {
  gameObject = engine::OwnerObject();
  x = engine::FloatParam::None();
  y = engine::FloatParam::None();
  z = engine::FloatParam::None();
  allowMovement = engine::BoolParam();
}

void ObjectJitter::OnPreprocess() { SetPhysicsStepFlag(); }

void ObjectJitter::OnEnter() {
  engine::SceneObject* object = gameObject.Resolve(*this);
  // Stored before the null test, so a failed lookup also replaces the object of an earlier entry
  // and the physics steps do nothing.
  target = engine::ObjectParam(engine::Ref<engine::SceneObject>(object));
  if (object == nullptr) return;
  const engine::Vec3 start = object->Transform().Position();
  startX = start.x;
  startY = start.y;
  startZ = start.z;
}

void ObjectJitter::OnPhysicsStep() {
  engine::SceneObject* object = target.Get();
  if (object == nullptr) return;
  const engine::Vec3 offset = movement::JitterOffset(x.Value(), y.Value(), z.Value());
  if (allowMovement.Value()) {
    // Offsets add up here, since each starts from where the last one ended.
    object->Transform().Translate(offset, engine::Space::Self);
  } else {
    // Measured from the stored start, so nothing adds up: start x 5 with range 0.2 stays within
    // 4.8 to 5.2.
    object->Transform().SetPosition(engine::Vec3(startX, startY, startZ) + offset);
  }
}
