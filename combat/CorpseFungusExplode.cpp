/*
 * Runs the whole burst as one timed routine from the landing step: a still second, a shake with
 * steam and sound, then gas with a growing hit box. Acid skips that step, so no gas is released
 * then.
 */
#include "combat/CorpseFungusExplode.h"

#include "engine/audio/SoundSource.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/reflect/Reflect.h"
#include "engine/tween/Tween.h"

REFLECT_TYPE(CorpseFungusExplode, Corpse) {
  REFLECT_FIELD(anticSteam);
  REFLECT_FIELD(gasAttack);
  REFLECT_FIELD(gushSound);
  REFLECT_FIELD(explodeSound);
  REFLECT_FIELD(gasHitBox);
}

void CorpseFungusExplode::LandEffects() { StartRoutine(Explode()); }

engine::Routine CorpseFungusExplode::Explode() {
  HoldBody();
  co_await engine::WaitSeconds(1.0);
  if (engine::ParticleEmitter* flame = corpseFlame.Get()) flame->Stop();
  if (engine::ParticleEmitter* antic = anticSteam.Get()) antic->Play();
  StopBody();
  gushSound.SpawnAndPlayOneShot(audioPlayerPrefab.Get(), Transform().Position());
  co_await Jitter(0.9f, 0.1f);
  explodeSound.SpawnAndPlayOneShot(audioPlayerPrefab.Get(), Transform().Position());
  if (engine::ParticleEmitter* antic = anticSteam.Get()) antic->Stop();
  ShakeCamera();
  if (engine::ParticleEmitter* gas = gasAttack.Get()) gas->Play();
  if (engine::SceneObject* box = gasHitBox.Get()) {
    box->SetActive(true);
    // The full scale is read before the box shrinks to 0.2, because it is the target the tween
    // grows back to.
    const engine::Vec3 scale = box->Transform().LocalScale();
    box->Transform().SetLocalScale(engine::Vec3(0.2f, 0.2f, 0.2f));
    engine::Tween::ScaleTo(*box, scale, 0.4f, engine::Ease::CircOut);
    co_await engine::WaitSeconds(0.4);
  }
  HideMesh();
  // With the 0.4 seconds of growth, the hit box stays active for about 0.8 seconds.
  co_await engine::WaitSeconds(0.4);
  if (engine::SceneObject* box = gasHitBox.Get()) box->SetActive(false);
}
