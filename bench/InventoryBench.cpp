// One frame of a fade group of 500 sprites and 100 texts while it fades, and one frame of a
// canvas-group remap over 1,000 renderers right after its group's alpha changed. The figure is
// the frame time per member; the goal is under 30 ns.

#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteDraw.h"
#include "engine/text/TextLabel.h"
#include "engine/ui/UiCanvasGroup.h"
#include "ui/hud/FadeGroup.h"
#include "ui/screens/CanvasGroupRemap.h"

namespace {

using engine::SceneObject;

constexpr int FadeSprites = 500;
constexpr int FadeTexts = 100;
constexpr int RemapSprites = 800;
constexpr int RemapTexts = 200;

// A fresh engine on the manual clock while the fixture lives.
class BenchEngine {
 public:
  BenchEngine() {
    engine::EngineConfig config;
    config.manualClock = true;
    config.frameDelta = 1.0 / 60.0;
    config.logToStderr = false;
    engine::Engine::Init(config);
  }
  ~BenchEngine() { engine::Engine::Shutdown(); }
  BenchEngine(const BenchEngine&) = delete;
  BenchEngine& operator=(const BenchEngine&) = delete;
};

SceneObject& Child(SceneObject& parent, const std::string& name) {
  SceneObject& child = SceneObject::Create(name);
  child.Transform().SetParent(&parent.Transform(), false);
  return child;
}

void PerMember(benchmark::State& state, int members) {
  state.counters["per_member"] =
      benchmark::Counter(double(members), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_FadeGroupFadingFrame(benchmark::State& state) {
  BenchEngine running;
  SceneObject& root = SceneObject::Create("Prompt");
  auto& group = root.AddComponent<FadeGroup>();
  // Long enough never to finish while measured.
  group.fadeInTime = 1.0e6f;
  for (int i = 0; i < FadeSprites; ++i) {
    group.spriteRenderers.emplace_back(&Child(root, "Sprite " + std::to_string(i)).AddComponent<engine::SpriteDraw>());
  }
  for (int i = 0; i < FadeTexts; ++i) {
    group.texts.emplace_back(&Child(root, "Text " + std::to_string(i)).AddComponent<engine::TextLabel>());
  }
  engine::Engine::RunFrames(1);
  group.FadeUp();
  for (auto _ : state) {
    engine::Engine::RunFrames(1);
  }
  if (group.state != 1) state.SkipWithError("the group stopped fading");
  PerMember(state, FadeSprites + FadeTexts);
}
BENCHMARK(BM_FadeGroupFadingFrame);

void BM_CanvasGroupRemapAfterAlphaChange(benchmark::State& state) {
  BenchEngine running;
  SceneObject& root = SceneObject::Create("Pane");
  root.SetActive(false);
  auto& group = root.AddComponent<engine::UiCanvasGroup>();
  for (int i = 0; i < RemapSprites; ++i) Child(root, "Sprite " + std::to_string(i)).AddComponent<engine::SpriteDraw>();
  for (int i = 0; i < RemapTexts; ++i) Child(root, "Text " + std::to_string(i)).AddComponent<engine::TextLabel>();
  root.AddComponent<CanvasGroupRemap>();
  root.SetActive(true);
  engine::Engine::RunFrames(1);
  int frame = 0;
  for (auto _ : state) {
    group.alpha = (frame++ % 2 == 0) ? 0.25f : 0.75f;
    engine::Engine::RunFrames(1);
  }
  PerMember(state, RemapSprites + RemapTexts);
}
BENCHMARK(BM_CanvasGroupRemapAfterAlphaChange);

}  // namespace
