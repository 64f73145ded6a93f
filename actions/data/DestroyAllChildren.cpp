#include "actions/data/DestroyAllChildren.h"

#include "engine/core/Destroy.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/Reflect.h"

REFLECT_ACTION(DestroyAllChildren, engine::Action) {
  REFLECT_FIELD(gameObject);
  REFLECT_FIELD(disable);
}

void DestroyAllChildren::Reset() {
  gameObject = engine::ObjectParam();
  disable = engine::BoolParam(false);
}

void DestroyAllChildren::OnEnter() {
  if (engine::SceneObject* object = gameObject.Get()) {
    engine::Transform& t = object->Transform();
    const bool onlyDisable = disable.Value();
    // Destroy is deferred to the end of the frame, so the child list holds still meanwhile.
    for (int i = 0; i < t.ChildCount(); ++i) {
      engine::SceneObject& child = t.Child(i)->Object();
      if (onlyDisable) child.SetActive(false);
      else engine::Destroy(child);
    }
  }
  Finish();
}
