/*
 * Two actions around a TrackSpawnedEnemies component: one feeds it, the other copies its counts
 * into variables. Adding creates the tracker when needed, either recording the enemy at once or
 * listening to a spawner for it. Reading never creates one.
 */
#include "combat/TrackSpawnedEnemiesActions.h"

#include "combat/EnemySpawner.h"
#include "combat/HealthManager.h"
#include "combat/TrackSpawnedEnemies.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/Reflect.h"
#include "foundation/Extensions.h"
#include "foundation/FSMUtility.h"

REFLECT_ACTION(TrackSpawnedEnemiesAdd, engine::Action) {
  REFLECT_FIELD(Target);
  REFLECT_FIELD(SpawnedEnemy);
  REFLECT_FIELD(UsesEnemySpawner);
}
REFLECT_ACTION(TrackSpawnedEnemiesGetInfo, engine::Action) {
  REFLECT_FIELD(Target);
  REFLECT_FIELD(TotalTracked);
  REFLECT_FIELD(TotalAlive);
}

namespace {

// An enemy without a HealthManager is not tracked, so it appears in neither count.
void Track(TrackSpawnedEnemies& tracker, const engine::SceneObject* enemy) {
  if (enemy == nullptr) return;
  if (HealthManager* health = enemy->Get<HealthManager>()) tracker.Add(health);
}

}  // namespace

void TrackSpawnedEnemiesAdd::Reset() {
  Target = engine::OwnerObject();
  SpawnedEnemy = engine::ObjectParam();
  UsesEnemySpawner = engine::BoolParam();
}

void TrackSpawnedEnemiesAdd::OnEnter() {
  engine::SceneObject* target = FSMUtility::GetSafe(Target, *this);
  engine::SceneObject* spawned = SpawnedEnemy.Value().Get();
  if (target != nullptr && spawned != nullptr) {
    // Runs only once both objects are known, so a missing enemy does not leave an empty tracker on
    // the target.
    TrackSpawnedEnemies& tracker = Extensions::AddComponentIfNotPresent<TrackSpawnedEnemies>(*target);
    if (UsesEnemySpawner.Value()) {
      if (EnemySpawner* spawner = spawned->Get<EnemySpawner>()) {
        // Bound to the tracker: a tracker gone before the release hears nothing.
        TrackSpawnedEnemies* trackerPtr = &tracker;
        // The enemy is recorded when the spawner announces it. Enter this action before the
        // release, since nothing here looks for an enemy already released.
        spawner->OnEnemySpawned.Add(tracker, [trackerPtr](engine::SceneObject* enemy) { Track(*trackerPtr, enemy); });
      }
    } else {
      Track(tracker, spawned);
    }
  }
  Finish();
}

void TrackSpawnedEnemiesGetInfo::Reset() {
  Target = engine::OwnerObject();
  TotalTracked = engine::IntParam();
  TotalAlive = engine::IntParam();
}

void TrackSpawnedEnemiesGetInfo::OnEnter() {
  // Without a tracker the variables keep their old values; they are not set to 0.
  if (const TrackSpawnedEnemies* tracker = FSMUtility::GetSafe<TrackSpawnedEnemies>(Target, *this)) {
    // A variable set to none is not wanted and is skipped, so either count can be read alone.
    if (!TotalTracked.IsNone()) TotalTracked.SetValue(tracker->TotalTracked());
    if (!TotalAlive.IsNone()) TotalAlive.SetValue(tracker->TotalAlive());
  }
  Finish();
}
