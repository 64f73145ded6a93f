/*
 * Returns the object to its pool once its particle system, its own or else a child's, has been
 * alive and then died.
 */
#include "presentation/ParticleSystemAutoRecycle.h"

#include "engine/core/SceneObject.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/reflect/Reflect.h"
#include "foundation/ObjectPoolExtensions.h"

void ParticleSystemAutoRecycle::OnStart() {
  engine::ParticleEmitter* own = Object().Get<engine::ParticleEmitter>();
  ps = engine::Ref<engine::ParticleEmitter>(own != nullptr ? own : Object().GetInChildren<engine::ParticleEmitter>());
}

void ParticleSystemAutoRecycle::OnFrame() {
  const engine::ParticleEmitter* system = ps.Get();
  if (system == nullptr) return;
  if (system->IsAlive()) {
    // Dying out counts only after life has been seen, so a system that starts late is not recycled
    // early.
    activated = true;
  } else if (activated) {
    ObjectPoolExtensions::Recycle(&Object());
  }
}

REFLECT_TYPE(ParticleSystemAutoRecycle, engine::Component) {
  REFLECT_FIELD(ps);
  REFLECT_FIELD(activated);
}
