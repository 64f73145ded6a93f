/*
 * Deactivates the object, without destroying it, in a frame that finds its world y below -1.
 */
#include "combat/DestroyOutOfBounds.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Reflect.h"

REFLECT_TYPE(DestroyOutOfBounds, engine::Component) {}

void DestroyOutOfBounds::OnFrame() {
  if (Transform().Position().y < -1.0f) Object().SetActive(false);
}
