#include "presentation/SceneColorManager.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/MathUtil.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/ColorCurvesEffect.h"
#include "flow/SceneManager.h"
#include "presentation/GameCameras.h"

namespace {

bool Moved(float now, float before) { return std::fabs(now - before) > std::numeric_limits<float>::epsilon(); }

// Pairs the keys of both curves: one key at every time either has, valued by the blend of the
// two curves there, so a blended curve keeps the shape of both.
engine::Curve Blend(const engine::Curve& a, const engine::Curve& b, float t) {
  std::vector<float> times;
  for (const engine::CurveKey& key : a.Keys()) times.push_back(key.time);
  for (const engine::CurveKey& key : b.Keys()) times.push_back(key.time);
  std::sort(times.begin(), times.end());
  times.erase(std::unique(times.begin(), times.end()), times.end());
  std::vector<engine::CurveKey> keys;
  keys.reserve(times.size());
  for (size_t i = 0; i < times.size(); ++i) {
    engine::CurveKey key;
    key.time = times[i];
    key.value = engine::Math::Lerp(a.Evaluate(key.time), b.Evaluate(key.time), t);
    keys.push_back(key);
  }
  // Straight segments between the paired keys.
  for (size_t i = 0; i + 1 < keys.size(); ++i) {
    const float dt = keys[i + 1].time - keys[i].time;
    const float slope = dt > 0.0f ? (keys[i + 1].value - keys[i].value) / dt : 0.0f;
    keys[i].outTangent = slope;
    keys[i + 1].inTangent = slope;
  }
  return engine::Curve(std::move(keys));
}

}  // namespace

void SceneColorManager::UpdateScript(bool forceUpdate) {
  const bool changed = Moved(Factor, lastFactor_) || Moved(SaturationA, lastSaturationA_) ||
                       Moved(SaturationB, lastSaturationB_) || Moved(AmbientIntensityA, lastIntensityA_) ||
                       Moved(AmbientIntensityB, lastIntensityB_);
  if (!forceUpdate && !changed) return;
  lastFactor_ = Factor;
  lastSaturationA_ = SaturationA;
  lastSaturationB_ = SaturationB;
  lastIntensityA_ = AmbientIntensityA;
  lastIntensityB_ = AmbientIntensityB;
  Push();
}

void SceneColorManager::Push() {
  const float t = engine::Math::Clamp01(Factor);
  red_ = Blend(RedA, RedB, t);
  green_ = Blend(GreenA, GreenB, t);
  blue_ = Blend(BlueA, BlueB, t);
  saturation_ = engine::Math::Lerp(SaturationA, SaturationB, t);
  heroLight_ = engine::Color::Lerp(HeroLightColorA, HeroLightColorB, t);
  SceneManager::SetLighting(engine::Color::Lerp(AmbientColorA, AmbientColorB, t),
                            engine::Math::Lerp(AmbientIntensityA, AmbientIntensityB, t));
  GameCameras* cameras = GameCameras::instance();
  engine::ColorCurvesEffect* effect = cameras != nullptr ? cameras->colorCorrectionCurves.Get() : nullptr;
  if (effect == nullptr) return;
  effect->saturation = saturation_;
  effect->redChannel = red_;
  effect->greenChannel = green_;
  effect->blueChannel = blue_;
  effect->UpdateParameters();
}

REFLECT_TYPE(SceneColorManager, engine::Component) {
  REFLECT_FIELD(Factor);
  REFLECT_FIELD(SaturationA);
  REFLECT_FIELD(SaturationB);
  REFLECT_FIELD(RedA);
  REFLECT_FIELD(GreenA);
  REFLECT_FIELD(BlueA);
  REFLECT_FIELD(RedB);
  REFLECT_FIELD(GreenB);
  REFLECT_FIELD(BlueB);
  REFLECT_FIELD(AmbientColorA);
  REFLECT_FIELD(AmbientColorB);
  REFLECT_FIELD(AmbientIntensityA);
  REFLECT_FIELD(AmbientIntensityB);
  REFLECT_FIELD(HeroLightColorA);
  REFLECT_FIELD(HeroLightColorB);
  REFLECT_METHOD(UpdateScript);
}
