#pragma once

#include <cstdint>
#include <vector>

#include "bossrush/BossStatue.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

// The plaque under a statue: one object per tier shows the highest tier beaten, and a win plays
// the tier's effect once.
class BossStatueTrophyPlaque : public engine::Component {
 public:
  // The same numbers as the tier levels of the challenge.
  enum class DisplayType : int32_t {
    None = -1,
    Tier1 = 0,
    Tier2 = 1,
    Tier3 = 2,
  };

  // One per tier.
  std::vector<engine::Ref<engine::SceneObject>> displayObjects;
  engine::Ref<engine::Transform> tierCompleteEffectPoint;
  // Seconds before the spawned effect shows.
  float tierCompleteEffectDelay = 1.0f;
  // One per tier; any may be absent.
  std::vector<engine::Ref<engine::SceneObject>> tierCompleteEffectPrefabs;
  engine::Ref<engine::SceneObject> spawnedCompleteEffect;

  static DisplayType GetDisplayType(const BossStatue::Completion& completion);
  // A type past the list is logged and changes nothing.
  void SetDisplay(DisplayType type);
  // Nothing for a negative type or an absent template; a type past the list is logged.
  void DoTierCompleteEffect(int type);

 private:
  engine::Routine ShowEffectDelayed(engine::Ref<engine::SceneObject> effect, float delay);
};
