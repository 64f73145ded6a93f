#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class HealthManager;

// Counts the enemies a state machine has released and how many of them still live. It only
// grows; an enemy added twice counts twice.
class TrackSpawnedEnemies final : public engine::Component {
 public:
  std::vector<engine::Ref<HealthManager>> trackedEnemies;

  void Add(HealthManager* healthManager);
  int TotalTracked() const { return static_cast<int>(trackedEnemies.size()); }
  // Entries whose health manager still exists and has hit points left.
  int TotalAlive() const;
};
