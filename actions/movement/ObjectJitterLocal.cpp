/*
 * Shakes an object relative to its parent on the physics step, using the local position stored at
 * entry as the fixed centre of each new offset.
 */
#include "actions/movement/ObjectJitterLocal.h"

#include "actions/movement/Jitter.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/Reflect.h"

REFLECT_ACTION(ObjectJitterLocal, engine::Action) {
  REFLECT_FIELD(gameObject);
  REFLECT_FIELD(x);
  REFLECT_FIELD(y);
  REFLECT_FIELD(z);
}

void ObjectJitterLocal::Reset() {
  gameObject = engine::OwnerObject();
  x = engine::FloatParam::None();
  y = engine::FloatParam::None();
  z = engine::FloatParam::None();
}

void ObjectJitterLocal::OnPreprocess() { SetPhysicsStepFlag(); }

void ObjectJitterLocal::OnEnter() {
  engine::SceneObject* object = gameObject.Resolve(*this);
  // A failed lookup is stored too, which keeps later steps from moving the object of an earlier
  // entry.
  target = engine::ObjectParam(engine::Ref<engine::SceneObject>(object));
  if (object != nullptr) localStart = object->Transform().LocalPosition();
}

void ObjectJitterLocal::OnPhysicsStep() {
  engine::SceneObject* object = target.Get();
  if (object == nullptr) return;
  // Adding to the stored start rather than the current position keeps the offsets from
  // accumulating.
  object->Transform().SetLocalPosition(localStart + movement::JitterOffset(x.Value(), y.Value(), z.Value()));
}
