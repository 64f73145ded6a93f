/*
 * Holds references to health managers and counts the living afresh on each request, so deaths need
 * not be reported.
 */
#include "combat/TrackSpawnedEnemies.h"

#include "combat/HealthManager.h"
#include "engine/reflect/Reflect.h"

REFLECT_TYPE(TrackSpawnedEnemies, engine::Component) {
  REFLECT_FIELD_NOSAVE(trackedEnemies);
  REFLECT_READONLY_PROPERTY(TotalTracked, TotalTracked);
  REFLECT_READONLY_PROPERTY(TotalAlive, TotalAlive);
}

void TrackSpawnedEnemies::Add(HealthManager* healthManager) { trackedEnemies.emplace_back(healthManager); }

int TrackSpawnedEnemies::TotalAlive() const {
  int alive = 0;
  for (const engine::Ref<HealthManager>& entry : trackedEnemies) {
    const HealthManager* health = entry.Get();
    // An entry that is gone or has no hit points is skipped but stays in the list.
    if (health != nullptr && health->hp > 0) ++alive;
  }
  return alive;
}
