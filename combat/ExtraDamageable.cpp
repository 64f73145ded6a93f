/*
 * Turns a spore or dung tick into a sound, a flash and a loss of hit points. OnCreate looks up the
 * machine, its variables and the sibling components once; RecieveExtraDamage then gates each tick
 * and hands the amount to ApplyExtraDamageToHealthManager. That method is also exposed to
 * reflection, and calling it directly skips the gate, the sound and the flash.
 */
#include "combat/ExtraDamageable.h"

#include <algorithm>
#include <cstdint>

#include "combat/HealthManager.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/fsm/Machine.h"
#include "engine/fsm/Variable.h"
#include "engine/reflect/Reflect.h"
#include "foundation/FSMUtility.h"
#include "presentation/SpriteFlash.h"
#include "presentation/audio/RandomAudioClipTable.h"
#include "presentation/audio/RandomAudioClipTableExtensions.h"

REFLECT_TYPE(ExtraDamageable, engine::Component) {
  REFLECT_FIELD_NOSAVE(healthManagerFsm);
  REFLECT_FIELD_NOSAVE(spriteFlash);
  REFLECT_FIELD_NOSAVE(isSpellVulnerable);
  REFLECT_FIELD_NOSAVE(healthManager);
  REFLECT_FIELD(impactClipTable);
  REFLECT_FIELD(audioPlayerPrefab);
  REFLECT_FIELD_NOSAVE(damagedThisFrame);
  REFLECT_METHOD(ApplyExtraDamageToHealthManager);
}

void ExtraDamageable::OnCreate() {
  if (engine::Machine* machine = FSMUtility::LocateFSM(&Object(), "health_manager_enemy")) {
    healthManagerFsm = engine::Ref<engine::Machine>(machine);
    invincibleVar = machine->Variables().Find("Invincible", engine::VarType::Bool);
    hpVar = machine->Variables().Find("HP", engine::VarType::Int);
  }
  healthManager = engine::Ref<HealthManager>(Object().Get<HealthManager>());
  spriteFlash = engine::Ref<SpriteFlash>(Object().Get<SpriteFlash>());
  isSpellVulnerable = Object().tag == "Spell Vulnerable";
}

// Reopens the gate for the next frame; of two clouds ticking in the same frame, only the first
// counts.
void ExtraDamageable::OnLateFrame() { damagedThisFrame = false; }

void ExtraDamageable::RecieveExtraDamage(ExtraDamageTypes extraDamageType) {
  if (damagedThisFrame) return;
  // A refused tick still uses up the frame.
  damagedThisFrame = true;
  // The tag bypasses both armour checks. Without it, either the graph's flag or the health
  // manager's own flag is enough to refuse the tick.
  if (!isSpellVulnerable) {
    const bool graphInvincible = healthManagerFsm.IsAlive() && invincibleVar != nullptr &&
                                 invincibleVar->Get().As<bool>().value_or(false);
    if (graphInvincible) return;
    if (const HealthManager* manager = healthManager.Get(); manager != nullptr && manager->invincible) return;
  }
  if (const RandomAudioClipTable* table = impactClipTable.Get()) {
    RandomAudioClipTableExtensions::SpawnAndPlayOneShot(table, audioPlayerPrefab.Get(), Transform().Position());
  }
  if (SpriteFlash* flash = spriteFlash.Get()) {
    if (extraDamageType == ExtraDamageTypes::Spore) {
      flash->flashSporeQuick();
    } else {
      // Both dung kinds share this flash; they differ only in damage.
      flash->flashDungQuick();
    }
  }
  ApplyExtraDamageToHealthManager(GetDamageOfType(extraDamageType));
}

int ExtraDamageable::GetDamageOfType(ExtraDamageTypes extraDamageTypes) {
  return extraDamageTypes == ExtraDamageTypes::Dung2 ? 2 : 1;
}

void ExtraDamageable::ApplyExtraDamageToHealthManager(int damageAmount) {
  if (engine::Machine* machine = healthManagerFsm.Get(); machine != nullptr && hpVar != nullptr) {
    // In 64 bits and held to the int range: graph hit points are data, and may sit anywhere.
    const int64_t wide = int64_t(hpVar->Get().As<int>().value_or(0)) - damageAmount;
    // Values below zero are kept: 1 hit point less 2 is stored as -1. The clamp matters only at
    // the very ends of the int range.
    const int hp = int(std::clamp<int64_t>(wide, INT32_MIN, INT32_MAX));
    (void)hpVar->Set(engine::Variant(hp));
    // Sent for each tick that leaves zero or less, so further ticks on a spent enemy send it
    // again.
    if (hp <= 0) FSMUtility::SendEventToGameObject(&Object(), "EXTRA KILL");
  }
  // Runs whether or not a graph was found, since an enemy may have either health store or both.
  if (HealthManager* manager = healthManager.Get()) manager->ApplyExtraDamage(damageAmount);
}
