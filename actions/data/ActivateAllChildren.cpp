/*
 * Sets the active flag of an object's direct children on entry and finishes at once.
 */
#include "actions/data/ActivateAllChildren.h"

#include "engine/core/SceneObject.h"
#include "engine/reflect/Reflect.h"

REFLECT_ACTION(ActivateAllChildren, engine::Action) {
  REFLECT_FIELD(gameObject);
  REFLECT_FIELD(activate);
}

void ActivateAllChildren::Reset() {
  gameObject = engine::ObjectParam();
  activate = false;
}

void ActivateAllChildren::OnEnter() {
  // With no object the loop is skipped, but Finish still runs, so the action completes.
  if (engine::SceneObject* object = gameObject.Get()) {
    engine::Transform& t = object->Transform();
    for (int i = 0; i < t.ChildCount(); ++i) t.Child(i)->Object().SetActive(activate);
  }
  Finish();
}
