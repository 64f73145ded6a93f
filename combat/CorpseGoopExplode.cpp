/*
 * Keeps the corpse from burning and, on landing, holds it still, shakes it with steam and leaves a
 * gas explosion in its place. The gas appears about 1.7 seconds after landing: one second of
 * waiting and 0.7 of shaking.
 */
#include "combat/CorpseGoopExplode.h"

#include "engine/audio/SoundSource.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Instantiate.h"

#include "foundation/ObjectPool.h"

REFLECT_TYPE(CorpseGoopExplode, Corpse) {
  REFLECT_FIELD(gasExplosion);
  REFLECT_FIELD(gasExplosionRecyclable);
  REFLECT_FIELD(gushSound);
}

void CorpseGoopExplode::Begin() {
  // Cleared before BeginBase, which would otherwise darken the sprite and light the flame if Setup
  // had asked for it.
  spellBurn = false;
  BeginBase();
}

void CorpseGoopExplode::LandEffects() { StartRoutine(Explode()); }

engine::Routine CorpseGoopExplode::Explode() {
  HoldBody();
  co_await engine::WaitSeconds(1.0);
  if (engine::ParticleEmitter* flame = corpseFlame.Get()) flame->Stop();
  if (engine::ParticleEmitter* steam = corpseSteam.Get()) steam->Play();
  StopBody();
  gushSound.SpawnAndPlayOneShot(audioPlayerPrefab.Get(), Transform().Position());
  co_await Jitter(0.7f, 0.1f);
  if (engine::ParticleEmitter* steam = corpseSteam.Get()) steam->Stop();
  ShakeCamera();
  if (engine::SceneObject* gas = gasExplosion.Get()) {
    const engine::Vec3 at = Transform().Position();
    // A recyclable explosion comes from the object pool; any other is a fresh instance.
    if (gasExplosionRecyclable) {
      ObjectPool::Spawn(gas, at, engine::Quat::Identity());
    } else {
      engine::Instantiate(*gas, nullptr, at, engine::Quat::Identity());
    }
  }
  HideMesh();
}
