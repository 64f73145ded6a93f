/*
 * A one-shot action that sets the enabled flag of the target's Shape2D on entry and then finishes.
 */
#include "world/props/EnableCollider2D.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Shape2D.h"
#include "engine/reflect/Reflect.h"

REFLECT_ACTION(EnableCollider2D, engine::Action) {
  REFLECT_FIELD(TargetObject);
  REFLECT_FIELD(Enabled);
}

void EnableCollider2D::Reset() {
  TargetObject = engine::ObjectParam();
  Enabled = false;
}

void EnableCollider2D::OnEnter() {
  engine::SceneObject* target = TargetObject.Get();
  if (engine::Shape2D* collider = target != nullptr ? target->Get<engine::Shape2D>() : nullptr) {
    collider->SetEnabled(Enabled);
  }
  // Reached without a target or collider too, so the action still ends.
  Finish();
}
