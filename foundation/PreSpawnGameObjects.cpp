/*
 * Instantiates a template a computed number of times on state entry and keeps the switched-off
 * copies in an array variable.
 */
#include "foundation/PreSpawnGameObjects.h"

#include "engine/core/SceneObject.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Instantiate.h"

REFLECT_ACTION(PreSpawnGameObjects, engine::Action) {
  REFLECT_FIELD(prefab);
  REFLECT_FIELD(storeArray);
  REFLECT_FIELD(spawnAmount);
  REFLECT_FIELD(spawnAmountMultiplier);
}

void PreSpawnGameObjects::Reset() {
  prefab = engine::ObjectParam();
  storeArray = engine::ArrayParam<engine::ObjectParam>();
  spawnAmount = engine::IntParam();
  spawnAmountMultiplier = 1;
}

void PreSpawnGameObjects::OnEnter() {
  engine::SceneObject* original = prefab.Get();
  const int amount = spawnAmount.Value();
  const int multiplier = spawnAmountMultiplier.Value();
  const bool arraySet = !storeArray.IsAbsent() && !storeArray.IsNone();
  if (original != nullptr && arraySet && amount > 0 && multiplier > 0) {
    // Both factors are positive here and are widened before multiplying, so the product is not
    // computed as int; 5 times 3 gives 15 slots.
    const size_t n = static_cast<size_t>(amount) * static_cast<size_t>(multiplier);
    storeArray.Resize(n);
    for (size_t i = 0; i < n; ++i) {
      engine::SceneObject& copy = engine::Instantiate(*original);
      copy.SetActive(false);
      storeArray.Set(i, engine::Ref<engine::SceneObject>(&copy));
    }
  }
  // Reached on unusable input too, which leaves storeArray as it was.
  Finish();
}
