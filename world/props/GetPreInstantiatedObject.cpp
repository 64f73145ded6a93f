/*
 * A one-shot action that takes the object held by the target's PreInstantiateObject, activates it
 * and stores a reference to it.
 */
#include "world/props/GetPreInstantiatedObject.h"

#include "engine/core/SceneObject.h"
#include "engine/reflect/Reflect.h"
#include "foundation/FSMUtility.h"
#include "world/props/PreInstantiateObject.h"

REFLECT_ACTION(GetPreInstantiatedObject, engine::Action) {
  REFLECT_FIELD(target);
  REFLECT_FIELD(storeInstance);
}

void GetPreInstantiatedObject::Reset() { target = engine::OwnerObject(); }

void GetPreInstantiatedObject::OnEnter() {
  if (PreInstantiateObject* prepared = FSMUtility::GetSafe<PreInstantiateObject>(target, *this)) {
    // Without the component or its copy, storeInstance keeps its earlier value.
    if (engine::SceneObject* copy = prepared->InstantiatedObject()) {
      copy->SetActive(true);
      storeInstance.SetValue(engine::Ref<engine::SceneObject>(copy));
    }
  }
  Finish();
}
