#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

// The controller of the current boss-rush fight scene. While one exists it is the static
// Instance, through which other subsystems ask whether this is a boss-rush scene (a fight of
// the boss rush gives no geo, and sets the hero's damage level).
class BossSceneController : public engine::Component {
 public:
  static inline engine::Ref<BossSceneController> Instance;

  static bool IsBossScene() { return static_cast<bool>(Instance); }
  static bool IsTransitioning() {
    const BossSceneController* instance = Instance.Get();
    return instance != nullptr && instance->isTransitioningOut;
  }

  // Difficulty tier 0, 1 or 2, set by the statue set-up.
  int32_t bossLevel = 0;
  bool isTransitioningOut = false;

  int32_t BossLevel() const { return bossLevel; }
  void BossLevel(int32_t value) { bossLevel = value; }

 protected:
  void OnCreate() override;
  void OnDestroy() override;
};
