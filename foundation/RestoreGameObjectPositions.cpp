/*
 * Records the local positions of the owner's children once and reapplies them on later state
 * entries.
 */
#include "foundation/RestoreGameObjectPositions.h"

#include "engine/core/Transform.h"
#include "engine/reflect/Reflect.h"

REFLECT_ACTION(RestoreGameObjectPositions, engine::Action) {}

void RestoreGameObjectPositions::Reset() { positions.clear(); }

void RestoreGameObjectPositions::OnEnter() {
  // An empty list means nothing is recorded yet, so after Reset, or when the owner had no
  // children, the next entry records instead of restoring.
  if (positions.empty()) {
    engine::Transform& owner = Owner().Transform();
    for (int i = 0; i < owner.ChildCount(); ++i) {
      engine::Transform* child = owner.Child(i);
      positions.push_back(Entry{engine::Ref<engine::SceneObject>(&child->Object()), child->LocalPosition()});
    }
  } else {
    for (const Entry& entry : positions) {
      if (engine::SceneObject* object = entry.object.Get()) object->Transform().SetLocalPosition(entry.localPosition);
    }
  }
  Finish();
}
