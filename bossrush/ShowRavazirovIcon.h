#pragma once

#include "engine/core/Object.h"
#include "engine/fsm/Action.h"
#include "engine/fsm/Param.h"

// Announces a boss fight as a new statue through the ravazirov icon, then records the boss
// scene (when one is given) as unlocked by play; finishes on entry.
class ShowRavazirovIcon final : public engine::Action {
 public:
  engine::FloatParam delay;
  // A boss-scene asset; anything else announces without a scene.
  engine::AssetParam<engine::Object> unlockBossScene;

  void Reset() override;
  void OnEnter() override;
};
