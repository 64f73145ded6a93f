/*
 * Plays out the landing of a corpse that can burst. LandEffects chooses the path from spellBurn
 * and starts the Burst routine, which holds the body, runs a timed wind-up and release when
 * bursting, and on both paths ends by lifting the health manager's invincibility.
 */
#include "combat/CorpseSpineBurst.h"

#include "engine/audio/SoundSource.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Reflect.h"

#include "combat/HealthManager.h"
#include "foundation/SpriteAnimation/SpriteAnimator.h"
#include "hero/HeroController.h"
#include "world/NonBouncer.h"

REFLECT_TYPE(CorpseSpineBurst, Corpse) {
  REFLECT_FIELD(shakerExplode);
  REFLECT_FIELD(zombiePrep);
  REFLECT_FIELD(zombieShoot);
  REFLECT_FIELD(spineHit);
  REFLECT_FIELD(lines);
}

void CorpseSpineBurst::LandEffects() {
  const bool burst = !spellBurn;
  if (!burst) {
    engine::Vec3 p = Transform().Position();
    // Only the depth changes here; x and y stay where the corpse landed.
    p.z = 0.009f;
    Transform().SetPosition(p);
  }
  StartRoutine(Burst(burst));
}

engine::Routine CorpseSpineBurst::Burst(bool burst) {
  HoldBody();
  if (burst) {
    co_await engine::WaitSeconds(1.0);
    SpriteAnimator* animator = spriteAnimator.Get();
    if (animator != nullptr && animator->GetClipByName("Burst Antic") != nullptr) animator->Play("Burst Antic");
    shakerExplode.SpawnAndPlayOneShot(audioPlayerPrefab.Get(), Transform().Position());
    co_await engine::WaitSeconds(0.9);
    // The animator may have gone during the wait, so the pointer taken before it is not used
    // again.
    animator = spriteAnimator.Get();
    if (animator != nullptr && animator->GetClipByName("Burst") != nullptr) animator->Play("Burst");
    zombiePrep.SpawnAndPlayOneShot(audioPlayerPrefab.Get(), Transform().Position());
    zombieShoot.SpawnAndPlayOneShot(audioPlayerPrefab.Get(), Transform().Position());
    if (NonBouncer* marker = Object().Get<NonBouncer>()) marker->SetActive(false);
    if (engine::SceneObject* hit = spineHit.Get()) hit->SetActive(true);
    if (engine::SceneObject* l = lines.Get()) l->SetActive(true);
    // The camera shakes only when the hero is within 44 units: 30 across and 40 up is 50 away and
    // gives no shake.
    if (HeroController* hero = HeroController::UnsafeInstance()) {
      if ((hero->Transform().Position() - Transform().Position()).Magnitude() <= 44.0f) ShakeCamera();
    }
  }
  // A burnt corpse gets here without any wait, so it becomes vulnerable as soon as it lands.
  if (HealthManager* health = Object().Get<HealthManager>()) health->invincible = false;
}
