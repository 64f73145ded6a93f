/*
 * Walks from the struck object up through its parents and lets one responder per level take the
 * hit.
 */
#include "combat/HitTaker.h"

#include <memory>

#include "combat/IHitResponder.h"
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace {

// Component order decides: with two responders on one object, the later one is not called. The
// search is over before Hit runs, so a responder may change the component list.
IHitResponder* FirstResponder(const engine::SceneObject& object) {
  for (const std::unique_ptr<engine::Component>& component : object.Components()) {
    if (auto* responder = dynamic_cast<IHitResponder*>(component.get())) return responder;
  }
  return nullptr;
}

}  // namespace

void HitTaker::Hit(engine::SceneObject* targetGameObject, const HitInstance& damageInstance, int recursionDepth) {
  // Handles, not pointers: a responder may destroy its own object or an ancestor.
  engine::Ref<engine::SceneObject> current(targetGameObject);
  for (int level = 0; level < recursionDepth && current.IsAlive(); ++level) {
    if (IHitResponder* responder = FirstResponder(*current)) responder->Hit(damageInstance);
    if (!current.IsAlive()) break;
    // Read after the responder has run, so a new parent set by it is the one followed.
    engine::Transform* parent = current->Transform().Parent();
    if (parent == nullptr) break;
    current = engine::Ref<engine::SceneObject>(&parent->Object());
  }
}
