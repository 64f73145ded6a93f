/*
 * Scales a particle system to the particle setting. OnStart records the authored values, derives
 * halved ones and applies a pair; the manager's RefreshParticleLevel event applies it again while
 * subscribed.
 */
#include "presentation/ReduceParticleEffects.h"

#include "engine/core/SceneObject.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/reflect/Reflect.h"
#include "flow/GameManager.h"
#include "persistence/GameSettings.h"

void ReduceParticleEffects::OnStart() {
  gm = engine::Ref<GameManager>(GameManager::instance());
  Subscribe();
  emitter = engine::Ref<engine::ParticleEmitter>(Object().Get<engine::ParticleEmitter>());
  const engine::ParticleEmitter* system = emitter.Get();
  // Read before SetEmission overwrites the emitter; reading later could take halved values for the
  // full ones.
  emissionRateHigh = system != nullptr ? system->emission.rateOverTime.Constant() : 1.0f;
  emissionRateLow = emissionRateHigh * 0.5f;
  maxParticlesHigh = system != nullptr ? system->main.maxParticles : 20;
  // Integer division rounds down: 15 particles become 7, while a rate of 15 becomes 7.5.
  maxParticlesLow = maxParticlesHigh / 2;
  SetEmission();
  init = true;
}

void ReduceParticleEffects::OnEnable() {
  // Before OnStart has run, gm has not been fetched, so OnStart makes the first subscription
  // itself.
  if (init) Subscribe();
}

void ReduceParticleEffects::OnDisable() {
  if (init) Unsubscribe();
}

void ReduceParticleEffects::Subscribe() {
  GameManager* manager = gm.Get();
  // The flag keeps a second call from adding a second handler.
  if (manager == nullptr || subscribed_) return;
  token_ = manager->RefreshParticleLevel.Add(*this, [this] { SetEmission(); });
  subscribed_ = true;
}

void ReduceParticleEffects::Unsubscribe() {
  GameManager* manager = gm.Get();
  if (subscribed_ && manager != nullptr) manager->RefreshParticleLevel.Remove(token_);
  subscribed_ = false;
}

void ReduceParticleEffects::SetEmission() {
  engine::ParticleEmitter* system = emitter.Get();
  if (system == nullptr) return;
  const GameManager* manager = gm.Get();
  const GameSettings* settings = manager != nullptr ? manager->gameSettings.get() : nullptr;
  // Level 0 is the low setting; any other level, or missing settings, keeps the full values.
  const bool high = settings == nullptr || settings->particleEffectsLevel != 0;
  system->emission.rateOverTime = engine::RangeCurve(high ? emissionRateHigh : emissionRateLow);
  system->main.maxParticles = high ? maxParticlesHigh : maxParticlesLow;
}

REFLECT_TYPE(ReduceParticleEffects, engine::Component) {
  REFLECT_FIELD(gm);
  REFLECT_FIELD(emitter);
  REFLECT_FIELD(emissionRateHigh);
  REFLECT_FIELD(emissionRateLow);
  REFLECT_FIELD(maxParticlesHigh);
  REFLECT_FIELD(maxParticlesLow);
  REFLECT_FIELD(init);
  REFLECT_METHOD(SetEmission);
}
