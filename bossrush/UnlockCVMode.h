#pragma once

#include "engine/core/Component.h"

// Placed in a scene, it unlocks the boss-rush game mode for every save as soon as it starts.
class UnlockCVMode : public engine::Component {
 public:
  // Stores 1 in the status record "RecBossRushMode" and saves the status records.
  void SetUnlocked();

  void OnStart() override;
};
