/*
 * On entry, passes enemy and hit points together to the jar held in an object variable, not the
 * owner. Run it before the jar breaks, because Break reads both at that moment.
 */
#include "combat/SetSpawnJarContents.h"

#include "combat/SpawnJarControl.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/Reflect.h"

REFLECT_ACTION(SetSpawnJarContents, engine::Action) {
  REFLECT_FIELD(storedObject);
  REFLECT_FIELD(enemyPrefab);
  REFLECT_FIELD(enemyHealth);
}

void SetSpawnJarContents::Reset() {
  storedObject = engine::ObjectParam();
  enemyPrefab = engine::ObjectParam();
  enemyHealth = engine::IntParam();
}

void SetSpawnJarContents::OnEnter() {
  if (const engine::SceneObject* object = storedObject.Value().Get()) {
    if (SpawnJarControl* jar = object->Get<SpawnJarControl>()) jar->SetEnemySpawn(enemyPrefab.Value(), enemyHealth.Value());
  }
  Finish();
}
