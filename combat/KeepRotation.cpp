/*
 * Writes the same local angles every frame, undoing other local turns; `angle` is read once in
 * OnStart, so later changes to it have no effect.
 */
#include "combat/KeepRotation.h"

#include "engine/core/Transform.h"
#include "engine/reflect/Reflect.h"

REFLECT_TYPE(KeepRotation, engine::Component) { REFLECT_FIELD(angle); }

void KeepRotation::OnCreate() { tf = engine::Ref<engine::Transform>(&Transform()); }

void KeepRotation::OnStart() { rotation = engine::Vec3(0.0f, 0.0f, angle); }

void KeepRotation::OnFrame() {
  if (engine::Transform* t = tf.Get()) t->SetLocalEuler(rotation);
}
