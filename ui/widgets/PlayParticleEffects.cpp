/*
 * Starts the emitters in a list when PlayParticleSystems is called, passing over references that
 * resolve to nothing; an empty list does nothing.
 */
#include "ui/widgets/PlayParticleEffects.h"

#include "engine/particles/ParticleEmitter.h"
#include "engine/reflect/Reflect.h"

REFLECT_TYPE(PlayParticleEffects, engine::Component) {
  REFLECT_FIELD(particleEffects);
  REFLECT_METHOD(PlayParticleSystems);
}

void PlayParticleEffects::PlayParticleSystems() {
  for (const engine::Ref<engine::ParticleEmitter>& effect : particleEffects) {
    if (engine::ParticleEmitter* emitter = effect.Get()) emitter->Play();
  }
}
