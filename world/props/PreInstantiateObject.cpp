/*
 * Instantiates the prefab at creation, switches the copy off and keeps the reference that
 * InstantiatedObject returns.
 */
#include "world/props/PreInstantiateObject.h"

#include "engine/core/SceneObject.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Instantiate.h"

REFLECT_TYPE(PreInstantiateObject, engine::Component) {
  REFLECT_FIELD(prefab);
  REFLECT_FIELD_NOSAVE(instantiatedObject);
}

void PreInstantiateObject::OnCreate() {
  const engine::SceneObject* original = prefab.Get();
  // Without a prefab, InstantiatedObject stays null, so callers have to check it.
  if (original == nullptr) return;
  engine::SceneObject& copy = engine::Instantiate(*original);
  copy.SetActive(false);
  instantiatedObject = engine::Ref<engine::SceneObject>(&copy);
}
