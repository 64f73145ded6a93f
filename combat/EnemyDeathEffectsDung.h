#pragma once

#include "combat/EnemyDeathEffects.h"

// The death of dung creatures: the dung flash and puff, a wide wave and a freeze of its own.
class EnemyDeathEffectsDung final : public EnemyDeathEffects {
 public:
  engine::Ref<engine::SceneObject> deathPuffDung;

  void EmitEffects() override;
};
