/*
 * Runs the set-up steps of an object tree in one pass over a list gathered beforehand, then sees
 * to the personal pool of the root object.
 */
#include "foundation/IInitialisable.h"

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "foundation/PersonalObjectPool.h"

void IInitialisable::DoFullInit(engine::SceneObject& object) { Run(object, false); }

void IInitialisable::DoFullInitForcePool(engine::SceneObject& object) { Run(object, true); }

void IInitialisable::Run(engine::SceneObject& object, bool forcePool) {
  // The steps below may destroy the root itself; the handle then yields null and the pool step is
  // left out.
  const engine::Ref<engine::SceneObject> self(object);
  std::vector<engine::Ref<engine::Component>> found;
  for (IInitialisable* init : object.GetAllInChildren<IInitialisable>(true)) {
    found.emplace_back(dynamic_cast<engine::Component*>(init));
  }
  // A step may destroy other components of the tree: each is looked up again before its call.
  for (const engine::Ref<engine::Component>& handle : found) {
    if (auto* init = dynamic_cast<IInitialisable*>(handle.Get())) {
      init->OnAwake();
      init->OnStartInit();
    }
  }
  if (engine::SceneObject* target = self.Get()) {
    // The active state is read after the steps, which may have changed it.
    PersonalObjectPool::CreateIfRequired(*target, forcePool || !target->OwnActive());
  }
}
