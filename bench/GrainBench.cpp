// One film-grain grid over a 1920 x 1080 picture: a quad per 64 pixels of width (30 across,
// 17 rows), each with its two random tile offsets, drawn into the soft grain texture.

#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "presentation/FastNoise.h"

namespace {

void BM_GrainGrid1920x1080(benchmark::State& state) {
  engine::EngineConfig config;
  config.logToStderr = false;
  config.manualClock = true;
  engine::Engine::Init(config);
  {
    // The inner block ends before Shutdown, so the source and soft handles are released while the
    // engine is still running.
    engine::SceneObject& object = engine::SceneObject::Create("Camera_Main");
    // Kept inactive until the shader and texture are assigned, so that activation finds both in
    // place.
    object.SetActive(false);
    auto& noise = object.AddComponent<FastNoise>();
    noise.noiseShader = engine::Shader::Define({"Bench/Fast Noise",
                                                {{"_MainTex", engine::ShaderPropertyType::Texture, {}, 0}},
                                                {},
                                                3,
                                                2000});
    noise.noiseTexture = std::make_shared<engine::Texture>(128, 128);
    object.SetActive(true);
    auto source = engine::RenderTarget::Make(1920, 1080, 24);
    source->Create();
    auto soft = engine::RenderTarget::Make(1820, 1023);
    soft->Create();
    int quads = 0;
    for (auto _ : state) {
      // Each pass overwrites the count instead of adding to it, so the per-quad figure below
      // relies on every pass drawing the same number.
      quads = noise.DrawNoiseQuadGrid(source.get(), soft.get(), FastNoise::SoftPass, 1);
      benchmark::DoNotOptimize(noise.GrainGrid().data());
    }
    state.counters["quads"] = quads;
    // The rate divides all quads drawn by the elapsed processor time, and the inversion turns that
    // into seconds per quad: 1,000 iterations of 510 quads in 0.51 s print as 1 microsecond.
    state.counters["per_quad"] = benchmark::Counter(double(state.iterations()) * quads,
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  }
  engine::Engine::Shutdown();
}
BENCHMARK(BM_GrainGrid1920x1080)->Unit(benchmark::kMicrosecond);

}  // namespace
