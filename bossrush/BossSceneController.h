#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class HealthManager;

// The controller of a boss-rush boss scene. Pickups ask whether one exists, since a fight of
// the boss rush gives no geo.
class BossSceneController : public engine::Component {
 public:
  // The controller of the loaded boss scene, null when there is none.
  static BossSceneController* Instance() { return instance_.Get(); }
  // True while a boss-rush scene controller exists.
  static bool IsBossScene() { return Instance() != nullptr; }

  struct BossHealthDetails {
    int32_t baseHP = 0;
    int32_t adjustedHP = 0;
  };

  // Bosses whose deaths end the scene; empty entries are ignored.
  std::vector<engine::Ref<HealthManager>> bosses;
  // Difficulty tier 0, 1 or 2 of the fight.
  int32_t bossLevel = 0;
  // Hit points reported by the scene's bosses.
  std::unordered_map<engine::Ref<HealthManager>, BossHealthDetails> BossHealthLookup;

  int32_t BossLevel() const noexcept { return bossLevel; }
  void BossLevel(int32_t value) noexcept { bossLevel = value; }

  // Records both values for `healthManager` when a controller exists and it is one of the
  // controller's bosses (any health manager with `forceAdd`); otherwise nothing.
  static void ReportHealth(HealthManager* healthManager, int baseHP, int adjustedHP, bool forceAdd);

  void OnCreate() override;
  void OnDestroy() override;

 private:
  friend struct BossSceneControllerState;
  static inline engine::Ref<BossSceneController> instance_;
};
