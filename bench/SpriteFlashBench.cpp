#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/SpriteDraw.h"
#include "presentation/SpriteFlash.h"

namespace {

constexpr int Flashers = 1000;
constexpr double FrameSeconds = 1.0 / 60.0;

// 1,000 started flashers on sprites, each running the repeating dash preset, on a 60 Hz
// manual clock: nearly every frame writes an amount.
std::vector<SpriteFlash*> BuildWorld() {
  engine::EngineConfig config;
  config.logToStderr = false;
  config.manualClock = true;
  config.frameDelta = FrameSeconds;
  engine::Engine::Init(config);
  std::vector<SpriteFlash*> flashers;
  flashers.reserve(Flashers);
  for (int i = 0; i < Flashers; ++i) {
    engine::SceneObject& o = engine::SceneObject::Create("Enemy");
    o.AddComponent<engine::SpriteDraw>();
    flashers.push_back(&o.AddComponent<SpriteFlash>());
  }
  engine::Engine::Frame();  // starts every flasher
  for (SpriteFlash* f : flashers) f->FlashingSuperDash();
  return flashers;
}

void PerFlasher(benchmark::State& state) {
  state.counters["per_flasher"] = benchmark::Counter(double(state.iterations()) * Flashers,
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// A whole engine frame: the frame driver's per-component call plus the flasher's step.
void BM_1000FlashersEngineFrame(benchmark::State& state) {
  BuildWorld();
  for (auto _ : state) engine::Engine::Frame();
  PerFlasher(state);
  engine::Engine::Shutdown();
}
BENCHMARK(BM_1000FlashersEngineFrame)->Unit(benchmark::kMicrosecond);

// The flashers' own step, called directly with one frame time.
void BM_1000FlashersStep(benchmark::State& state) {
  std::vector<SpriteFlash*> flashers = BuildWorld();
  for (auto _ : state) {
    for (SpriteFlash* f : flashers) f->Step(float(FrameSeconds));
  }
  PerFlasher(state);
  engine::Engine::Shutdown();
}
BENCHMARK(BM_1000FlashersStep)->Unit(benchmark::kMicrosecond);

}  // namespace
