#pragma once

#include "combat/EnemyDeathEffects.h"

// The death of uninfected creatures: a white flash, ghostly slash pieces all round, a white wave.
class EnemyDeathEffectsUninfected final : public EnemyDeathEffects {
 public:
  engine::Ref<engine::SceneObject> uninfectedDeathPt;
  engine::Ref<engine::SceneObject> slashEffectGhost1;
  engine::Ref<engine::SceneObject> slashEffectGhost2;
  engine::Ref<engine::SceneObject> whiteWave;

  void EmitEffects() override;
};
