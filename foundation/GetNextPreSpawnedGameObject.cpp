/*
 * Hands out the objects of a pre-filled array one per entry: each entry takes the object in the
 * current slot, places and activates it, and writes back the index plus one. The walk therefore
 * lives in the index variable and goes on only as long as that variable keeps its value.
 */
#include "foundation/GetNextPreSpawnedGameObject.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Reflect.h"

REFLECT_ACTION(GetNextPreSpawnedGameObject, engine::Action) {
  REFLECT_FIELD(storedArray);
  REFLECT_FIELD(spawnPosition);
  REFLECT_FIELD(storeObject);
  REFLECT_FIELD(currentIndex);
}

void GetNextPreSpawnedGameObject::Reset() {
  storedArray = engine::ArrayParam<engine::ObjectParam>();
  spawnPosition = engine::Vec3Param();
  storeObject = engine::ObjectParam();
  currentIndex = engine::IntParam();
}

void GetNextPreSpawnedGameObject::OnEnter() {
  const bool indexSet = !currentIndex.IsAbsent() && !currentIndex.IsNone();
  const int index = currentIndex.Value();
  // With three stored objects, indices 0, 1 and 2 are served; at 3 or at -1 neither the output nor
  // the index changes.
  if (indexSet && index >= 0 && static_cast<size_t>(index) < storedArray.Length()) {
    const engine::Ref<engine::SceneObject> element = storedArray.Get(static_cast<size_t>(index));
    // An element destroyed since it was stored is skipped, but still counted.
    if (engine::SceneObject* object = element.Get()) {
      // Placed before activation, so that whatever activation starts already sees the new
      // position.
      if (!spawnPosition.IsAbsent() && !spawnPosition.IsNone()) object->Transform().SetPosition(spawnPosition.Value());
      object->SetActive(true);
    }
    storeObject.SetValue(element);
    currentIndex.SetValue(index + 1);
  }
  Finish();
}
