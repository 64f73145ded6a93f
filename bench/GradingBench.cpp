#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/ColorCurvesEffect.h"
#include "presentation/SceneColorManager.h"

namespace {

// `count` keys spread over 0..1, shifted by `offset` so that A and B keys do not share times.
engine::Curve Keys(int count, float offset) {
  std::vector<engine::CurveKey> keys;
  for (int i = 0; i < count; ++i) {
    const float time = (static_cast<float>(i) + offset) / static_cast<float>(count);
    keys.push_back({time, time * time, 2.0f * time, 2.0f * time});
  }
  return engine::Curve(keys);
}

// A manager beside its effect with three curves of `keysA` keys in set A and `keysB` in set B,
// its first full push done.
SceneColorManager& BuildManager(int keysA, int keysB) {
  engine::EngineConfig config;
  config.logToStderr = false;
  config.manualClock = true;
  engine::Engine::Init(config);
  engine::SceneObject& object = engine::SceneObject::Create("Camera_Main");
  object.AddComponent<engine::ColorCurvesEffect>();
  SceneColorManager& manager = object.AddComponent<SceneColorManager>();
  manager.RedA = manager.GreenA = manager.BlueA = Keys(keysA, 0.0f);
  manager.RedB = manager.GreenB = manager.BlueB = Keys(keysB, 0.37f);
  manager.Factor = 0.4f;
  manager.MarkerActive = true;
  manager.UpdateScript(true);
  return manager;
}

// Pairing again, blending three curves and the ambient light, and flagging the effect's bake.
void BM_ForcedPush16Keys(benchmark::State& state) {
  SceneColorManager& manager = BuildManager(16, 16);
  for (auto _ : state) manager.UpdateScript(true);
  engine::Engine::Shutdown();
}
BENCHMARK(BM_ForcedPush16Keys)->Unit(benchmark::kMicrosecond);

// As above, with unequal key counts, so every key is searched for a partner and sampled.
void BM_ForcedPush16And15Keys(benchmark::State& state) {
  SceneColorManager& manager = BuildManager(16, 15);
  for (auto _ : state) manager.UpdateScript(true);
  engine::Engine::Shutdown();
}
BENCHMARK(BM_ForcedPush16And15Keys)->Unit(benchmark::kMicrosecond);

// For scale: the effect's own bake of its lookup, which a push leaves to the next image pass.
void BM_EffectRampBake(benchmark::State& state) {
  SceneColorManager& manager = BuildManager(16, 16);
  engine::ColorCurvesEffect& effect = *manager.Object().Get<engine::ColorCurvesEffect>();
  for (auto _ : state) effect.UpdateParameters();
  engine::Engine::Shutdown();
}
BENCHMARK(BM_EffectRampBake)->Unit(benchmark::kMicrosecond);

// The check a steered manager makes every frame when nothing moved.
void BM_UnchangedFrameCheck(benchmark::State& state) {
  SceneColorManager& manager = BuildManager(16, 16);
  for (auto _ : state) {
    manager.UpdateScript(false);
    benchmark::DoNotOptimize(manager.Factor);
  }
  engine::Engine::Shutdown();
}
BENCHMARK(BM_UnchangedFrameCheck)->Unit(benchmark::kNanosecond);

}  // namespace
