#include "world/BounceShroom.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/fsm/Machine.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/reflect/Reflect.h"
#include "foundation/ObjectPool.h"
#include "hero/HeroController.h"
#include "presentation/GameCameras.h"

REFLECT_TYPE(BounceShroom, engine::Component) {
  REFLECT_FIELD(active);
  REFLECT_FIELD(bounceLargePrefab);
  REFLECT_FIELD(heroParticlePrefab);
  REFLECT_FIELD(hitEffect);
  REFLECT_METHOD(BounceLarge);
}

namespace {

// An active object without a particle system counts as still emitting.
bool StillEmitting(engine::SceneObject* particles) {
  if (particles == nullptr || !particles->ActiveInTree()) return false;
  engine::ParticleEmitter* emitter = particles->Get<engine::ParticleEmitter>();
  return emitter == nullptr || emitter->IsEmitting();
}

}  // namespace

void BounceShroom::BounceLarge(bool useEffects) {
  if (!active) return;
  const float now = engine::Time::Now();
  const bool effectsDue = useEffects && now >= nextBounceParticleTime;
  if (effectsDue) nextBounceParticleTime = now + bounceParticleDelay;
  const engine::Vec3 at = Transform().Position();
  if (effectsDue && bounceLargePrefab) ObjectPool::Spawn(bounceLargePrefab.Get(), {at.x, at.y, -0.001f});
  if (now > nextCamShakeTime) {
    if (GameCameras* cams = GameCameras::instance(); cams != nullptr && cams->cameraShakeFSM) {
      cams->cameraShakeFSM->SendEvent("EnemyKillShake");
    }
    nextCamShakeTime = now + bounceParticleDelay;
  }
  if (!effectsDue) return;
  if (hitEffect) hitEffect->SetActive(true);
  if (heroParticlePrefab && !StillEmitting(heroParticles.Get())) {
    if (HeroController* hero = HeroController::instance()) {
      heroParticles = engine::Ref<engine::SceneObject>(
          ObjectPool::Spawn(heroParticlePrefab.Get(), &hero->Transform(), {0.0f, -1.5f, -0.002f}));
    }
  }
}
