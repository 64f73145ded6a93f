/*
 * Configures and plays pooled copies of a blood particle template. OnCreate publishes the
 * component through instance_, and OnStart saves the template's start colour, which SpawnBlood
 * uses when no override is given. SpawnBlood stops a copy, overwrites its burst, speed, colour and
 * arc, places it and only then plays it.
 */
#include "world/props/GlobalPrefabDefaults.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/reflect/Reflect.h"
#include "foundation/Extensions.h"
#include "foundation/ObjectPool.h"

REFLECT_TYPE(GlobalPrefabDefaults, engine::Component) {
  REFLECT_FIELD(bloodSplatterParticle);
  REFLECT_FIELD(speedMultiplier);
  REFLECT_FIELD(amountMultiplier);
}

engine::Ref<GlobalPrefabDefaults> GlobalPrefabDefaults::instance_;

// A fresh engine starts without the last run's defaults.
struct GlobalPrefabDefaultsState {
  // The engine module takes a plain function, and instance_ is private, so this struct is a friend
  // of the class.
  static void Reset() { GlobalPrefabDefaults::instance_.Reset(); }
};

namespace {

// Initialising this constant performs the registration during static initialisation; its value
// carries no information.
const bool globalPrefabDefaultsRegistered = [] {
  engine::Engine::RegisterModule(engine::EngineModule{"GlobalPrefabDefaults", 0, nullptr, &GlobalPrefabDefaultsState::Reset});
  return true;
}();

// To the nearest whole number, halves to the even neighbour (2.5 gives 2, 3.5 gives 4).
int RoundHalfToEven(float value) {
  const float floor = std::floor(value);
  const float fraction = value - floor;
  int result = static_cast<int>(floor);
  // Negative values work too: -2.5 has floor -3 and fraction 0.5, and as -3 is odd the result is
  // -2.
  if (fraction > 0.5f || (fraction == 0.5f && result % 2 != 0)) ++result;
  return result;
}

}  // namespace

void GlobalPrefabDefaults::OnCreate() { instance_ = engine::Ref<GlobalPrefabDefaults>(this); }

void GlobalPrefabDefaults::OnStart() {
  engine::SceneObject* prefab = bloodSplatterParticle.Get();
  if (prefab == nullptr) return;
  if (const engine::ParticleEmitter* emitter = prefab->Get<engine::ParticleEmitter>()) {
    initialBloodColour = emitter->main.startColor;
  }
}

void GlobalPrefabDefaults::SpawnBlood(engine::Vec3 position, int16_t minCount, int16_t maxCount, float minSpeed,
                                      float maxSpeed, float angleMin, float angleMax,
                                      std::optional<engine::Color> colorOverride) {
  engine::SceneObject* prefab = bloodSplatterParticle.Get();
  if (prefab == nullptr) return;
  engine::SceneObject* copy = ObjectPool::Spawn(prefab);
  if (copy == nullptr) return;
  engine::ParticleEmitter* emitter = copy->Get<engine::ParticleEmitter>();
  if (emitter == nullptr) return;

  emitter->Stop();
  // Passed on as they come: the emitter emits nothing for a negative count.
  const int burstMin = RoundHalfToEven(amountMultiplier * float(minCount));
  // With the default multiplier of 1.3, counts of 4 and 5 become 5.2 and 6.5, which round to 5 and
  // 6.
  const int burstMax = RoundHalfToEven(amountMultiplier * float(maxCount));
  emitter->emission.SetBurst(engine::ParticleBurst{0.0f, burstMin, burstMax});
  emitter->main.maxParticles = burstMax;
  emitter->main.startSpeed = engine::RangeCurve(speedMultiplier * minSpeed, speedMultiplier * maxSpeed);
  emitter->main.startColor = colorOverride ? engine::RangeGradient(*colorOverride) : initialBloodColour;
  // The arc holds only the width of the fan, and the rotation supplies its start: 80 to 100
  // becomes an arc of 20 turned by 80.
  emitter->shape.arc = angleMax - angleMin;
  Extensions::SetRotation2D(copy->Transform(), angleMin);
  copy->Transform().SetPosition(position);
  emitter->Play();
}
