/*
 * Handles an enemy's death through the didFire latch, which drops further reports of the same
 * death. A report asks for the optional freeze, then either sends the revival event and opens the
 * latch again, or destroys the object.
 */
#include "combat/EnemyDeathEffects.h"

#include "engine/audio/SoundSource.h"
#include "engine/core/Destroy.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Reflect.h"
#include "flow/GameManager.h"
#include "foundation/FSMUtility.h"

REFLECT_TYPE(EnemyDeathEffects, engine::Component) {
  REFLECT_FIELD(audioPlayerPrefab);
  REFLECT_FIELD(enemyDeathSwordAudio);
  REFLECT_FIELD(enemyDamageAudio);
  REFLECT_FIELD_NOSAVE(didFire);
  REFLECT_FIELD(doKillFreeze);
  REFLECT_METHOD(EmitSound);
}

void EnemyDeathEffects::RecieveDeathEvent(std::optional<float> /*attackDirection*/, bool resetDeathEvent,
                                          bool /*spellBurn*/, bool /*isWatery*/) {
  if (didFire) return;
  didFire = true;
  if (doKillFreeze) {
    if (GameManager* gm = GameManager::UnsafeInstance()) gm->FreezeMoment(1);
  }
  // The latch opens after the event has been sent, so a death reported while it is being sent is
  // still ignored. The return keeps the revived object from being destroyed.
  if (resetDeathEvent) {
    FSMUtility::SendEventToGameObject(&Object(), "CENTIPEDE DEATH");
    didFire = false;
    return;
  }
  engine::Destroy(Object());
}

void EnemyDeathEffects::EmitSound() {
  const engine::Vec3 at = Transform().Position();
  enemyDeathSwordAudio.SpawnAndPlayOneShot(audioPlayerPrefab.Get(), at);
  enemyDamageAudio.SpawnAndPlayOneShot(audioPlayerPrefab.Get(), at);
}
