#pragma once

#include "combat/IExtraDamageable.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Machine;
class SoundSource;
class Variable;
}  // namespace engine
class HealthManager;
class RandomAudioClipTable;
class SpriteFlash;

// Takes spore and dung ticks on an enemy: at most one per frame, refused by armour unless the
// enemy is tagged "Spell Vulnerable", lowering the graph's "HP" and the health manager's.
class ExtraDamageable : public engine::Component, public IExtraDamageable {
 public:
  engine::Ref<engine::Machine> healthManagerFsm;
  // Variables of healthManagerFsm; read only while that machine lives.
  engine::Variable* invincibleVar = nullptr;
  engine::Variable* hpVar = nullptr;
  engine::Ref<SpriteFlash> spriteFlash;
  bool isSpellVulnerable = false;
  engine::Ref<HealthManager> healthManager;
  engine::Ref<RandomAudioClipTable> impactClipTable;
  engine::Ref<engine::SoundSource> audioPlayerPrefab;
  bool damagedThisFrame = false;

  void RecieveExtraDamage(ExtraDamageTypes extraDamageType) override;
  static int GetDamageOfType(ExtraDamageTypes extraDamageTypes);
  void ApplyExtraDamageToHealthManager(int damageAmount);

  void OnCreate() override;
  void OnLateFrame() override;
};
