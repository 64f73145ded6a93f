#pragma once

#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "presentation/audio/AudioEvent.h"

namespace engine {
class SoundSource;
}

// Turns an enemy's death into what the player sees: the freeze of the kill, the death sounds,
// and the removal of the enemy (or its reset for another life). The corpse, the death burst and
// the journal record join this class with the rest of the death effects.
class EnemyDeathEffects : public engine::Component {
 public:
  engine::Ref<engine::SoundSource> audioPlayerPrefab;
  AudioEvent enemyDeathSwordAudio;
  AudioEvent enemyDamageAudio;
  // The death was handled.
  bool didFire = false;
  // Freeze the moment on death.
  bool doKillFreeze = true;

  // Once per life: freezes the moment, then removes the enemy, or with `resetDeathEvent` tells
  // its machines "CENTIPEDE DEATH" so that the graph revives it.
  void RecieveDeathEvent(std::optional<float> attackDirection, bool resetDeathEvent, bool spellBurn, bool isWatery);
  // Both death sounds through the audio player at the enemy's position.
  void EmitSound();
};
