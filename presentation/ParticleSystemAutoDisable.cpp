/*
 * Switches the object off once its particle system has been alive and then died; without a system
 * the object stays active.
 */
#include "presentation/ParticleSystemAutoDisable.h"

#include "engine/core/SceneObject.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/reflect/Reflect.h"

void ParticleSystemAutoDisable::OnStart() {
  engine::ParticleEmitter* own = Object().Get<engine::ParticleEmitter>();
  // The object's own emitter wins; children are searched only when it has none.
  ps = engine::Ref<engine::ParticleEmitter>(own != nullptr ? own : Object().GetInChildren<engine::ParticleEmitter>());
}

void ParticleSystemAutoDisable::OnFrame() {
  const engine::ParticleEmitter* system = ps.Get();
  if (system == nullptr) return;
  if (system->IsAlive()) {
    activated = true;
  } else if (activated) {
    Object().SetActive(false);
  }
}

REFLECT_TYPE(ParticleSystemAutoDisable, engine::Component) {
  REFLECT_FIELD(ps);
  REFLECT_FIELD(activated);
}
