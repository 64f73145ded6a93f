#include "presentation/PlayParticleOnEntry.h"

#include "engine/core/SceneObject.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/reflect/Reflect.h"

void PlayParticleOnEntry::OnStart() {
  particle = engine::Ref<engine::ParticleEmitter>(Object().Get<engine::ParticleEmitter>());
  if (engine::ParticleEmitter* system = particle.Get()) system->Stop();
}

// Contacts are not counted: the first contact to end stops the particles even while another
// one still stands inside.
void PlayParticleOnEntry::OnTriggerBegin(engine::Shape2D&) {
  if (engine::ParticleEmitter* system = particle.Get()) system->Play();
}

void PlayParticleOnEntry::OnTriggerEnd(engine::Shape2D&) {
  if (engine::ParticleEmitter* system = particle.Get()) system->Stop();
}

REFLECT_TYPE(PlayParticleOnEntry, engine::Component) { REFLECT_FIELD(particle); }
