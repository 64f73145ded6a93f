#pragma once

#include "combat/EnemyDeathEffects.h"

// The death of a bubble: a white flash, a freeze of its own and the pop.
class EnemyDeathEffectsBubble final : public EnemyDeathEffects {
 public:
  engine::Ref<engine::SceneObject> bubblePopPrefab;

  void EmitEffects() override;
};
