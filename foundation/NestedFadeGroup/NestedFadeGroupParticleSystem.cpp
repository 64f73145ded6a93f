/*
 * Applies the total alpha to a particle emitter, both to its start colour and to the particles
 * already alive. GetMissingReferences finds the emitter once and sizes the buffer that
 * OnAlphaChanged uses to read, recolour and write back the live particles.
 * UpdateParticlesArraySize must be called to redo this after the emitter's settings change.
 */
#include "foundation/NestedFadeGroup/NestedFadeGroupParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Color32.h"
#include "engine/core/SceneObject.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/reflect/Reflect.h"
#include "foundation/NestedFadeGroup/NestedFadeGroupBridgeAttribute.h"

namespace Tolvane {

namespace {

const bool bridged = NestedFadeGroupBridgeAttribute::Mark<NestedFadeGroupParticleSystem, engine::ParticleEmitter>();

// Looks at key values only; a curve without keys, or with none above 0, counts as zero.
bool IsZeroCurve(const engine::Curve& curve) {
  const auto& keys = curve.Keys();
  return std::none_of(keys.begin(), keys.end(), [](const engine::CurveKey& k) { return k.value > 0.0f; });
}

bool IsZero(const engine::RangeCurve& rate) {
  switch (rate.Mode()) {
    case engine::RangeCurveMode::Constant:
      // The negated comparison also counts negative and NaN rates as zero.
      return !(rate.Constant() > 0.0f);
    case engine::RangeCurveMode::Curve:
      return IsZeroCurve(rate.CurveMax());
    case engine::RangeCurveMode::TwoCurves:
      return IsZeroCurve(rate.CurveMin()) && IsZeroCurve(rate.CurveMax());
    case engine::RangeCurveMode::TwoConstants:
      return !(rate.ConstantMin() > 0.0f) && !(rate.ConstantMax() > 0.0f);
  }
  return false;
}

// The constant rate (the larger of two constants), or 0 when the rate is not constant.
float ConstantRate(const engine::RangeCurve& rate) {
  if (rate.Mode() == engine::RangeCurveMode::Constant) return rate.Constant();
  if (rate.Mode() == engine::RangeCurveMode::TwoConstants) return std::max(rate.ConstantMin(), rate.ConstantMax());
  return 0.0f;
}

}  // namespace

void NestedFadeGroupParticleSystem::UpdateParticlesArraySize() {
  hasSystem = false;
  hasParticles = false;
  system.Reset();
  particles.clear();
  GetMissingReferences();
}

void NestedFadeGroupParticleSystem::GetMissingReferences() {
  // Once found, the emitter and the buffer size are kept, so later refreshes cost nothing here.
  if (hasSystem) return;
  system = Object().Get<engine::ParticleEmitter>();
  engine::ParticleEmitter* s = system.Get();
  hasSystem = s != nullptr;
  if (!hasSystem) return;
  int size = s->main.maxParticles;
  const float rate = ConstantRate(s->emission.rateOverTime);
  // A one-shot emitter with a constant rate over time and no emission over distance gets a buffer
  // for what it emits in one run: a rate of 10 over 2.5 seconds gives 25. Otherwise maxParticles
  // decides.
  if (!s->main.loop && IsZero(s->emission.rateOverDistance) && rate > 0.0f) {
    size = int(std::ceil(rate * s->main.duration));
  }
  // Above the limit no buffer is made and OnAlphaChanged returns early, leaving the start colour
  // unchanged too.
  hasParticles = size <= MaxBufferSize;
  if (hasParticles) particles.assign(size_t(std::max(size, 0)), engine::Particle{});
}

void NestedFadeGroupParticleSystem::OnAlphaChanged(float alpha) {
  engine::ParticleEmitter* s = system.Get();
  if (!hasSystem || !hasParticles || s == nullptr) return;
  const engine::Color color = s->main.startColor.Color().WithAlpha(alpha);
  // Covers particles still to be emitted, and replaces whatever gradient was set with a single
  // colour; the loop below handles the live ones.
  s->main.startColor = engine::RangeGradient(color);
  const int count = s->ReadParticles(particles);
  const engine::Color32 color32 = engine::Color32::FromColor(color);
  for (int i = 0; i < count; ++i) particles[size_t(i)].startColor = color32;
  // Only the particles just read are written back; the rest of the buffer holds stale or blank
  // entries.
  s->WriteParticles(particles, count);
}

}  // namespace Tolvane

REFLECT_TYPE(Tolvane::NestedFadeGroupParticleSystem, Tolvane::NestedFadeGroupBase) {
  REFLECT_FIELD(system);
  REFLECT_METHOD(UpdateParticlesArraySize);
}
