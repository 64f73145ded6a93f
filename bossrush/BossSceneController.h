#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class HealthManager;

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

  struct BossHealthDetails {
    int32_t baseHP = 0;
    int32_t adjustedHP = 0;
  };

  // Bosses whose deaths end the scene; empty entries are ignored.
  std::vector<engine::Ref<HealthManager>> bosses;
  // Difficulty tier 0, 1 or 2, set by the statue set-up.
  int32_t bossLevel = 0;
  bool isTransitioningOut = false;
  // Hit points reported by the scene's bosses.
  std::unordered_map<engine::Ref<HealthManager>, BossHealthDetails> BossHealthLookup;

  int32_t BossLevel() const noexcept { return bossLevel; }
  void BossLevel(int32_t value) noexcept { bossLevel = value; }

  // Records both values for `healthManager` when a controller exists and it is one of the
  // controller's bosses (any health manager with `forceAdd`); otherwise nothing.
  static void ReportHealth(HealthManager* healthManager, int baseHP, int adjustedHP, bool forceAdd);

 protected:
  void OnCreate() override;
  void OnDestroy() override;
};
