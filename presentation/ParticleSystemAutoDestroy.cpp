/*
 * Destroys the object once its own particle system has been seen alive and then dies out; without
 * a system it does nothing.
 */
#include "presentation/ParticleSystemAutoDestroy.h"

#include "engine/core/Destroy.h"
#include "engine/core/SceneObject.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/reflect/Reflect.h"

void ParticleSystemAutoDestroy::OnStart() {
  ps = engine::Ref<engine::ParticleEmitter>(Object().Get<engine::ParticleEmitter>());
}

void ParticleSystemAutoDestroy::OnFrame() {
  const engine::ParticleEmitter* system = ps.Get();
  if (system == nullptr) return;
  if (system->IsAlive()) {
    // Without this latch, an object whose particles have not started yet would be destroyed at
    // once.
    activated = true;
  } else if (activated) {
    engine::Destroy(Object());
  }
}

REFLECT_TYPE(ParticleSystemAutoDestroy, engine::Component) {
  REFLECT_FIELD(ps);
  REFLECT_FIELD(activated);
}
