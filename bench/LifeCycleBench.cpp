// 5,000 activation and life-cycle components in one room, an even mix of the kinds that work
// every frame (timers still counting, room bounds, scale keepers, a self-recycler between its
// sound checks, send limiters, an input-driven turner), one frame per iteration. The same
// number of components whose per-frame step does nothing is the baseline: the engine's bare
// dispatch. The goal is within 2 times per component. The rows /0 to /7 run one kind alone,
// to show where the cost is.

#include <benchmark/benchmark.h>

#include <string>

#include "bench/BenchEngine.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/input/InputScript.h"
#include "world/props/AutoRecycleSelf.h"
#include "world/props/DeactivateAfterDelay.h"
#include "world/props/DisableAfterTime.h"
#include "world/props/KeepInScene.h"
#include "world/props/KeepWorldScalePositive.h"
#include "world/props/KeepWorldScalePositiveLate.h"
#include "world/props/LimitSendEvents.h"
#include "world/props/RotationController.h"

namespace {

constexpr int kComponents = 5000;
constexpr int kKinds = 8;

class EmptyFrameComponent final : public engine::Component {
 public:
  void OnFrame() override {}
};

void AddLifeCycle(engine::SceneObject& o, int kind) {
  switch (kind) {
    case 0: o.AddComponent<DisableAfterTime>().waitTime = 1.0e6f; break;
    case 1: o.AddComponent<DeactivateAfterDelay>().time = 1.0e6f; break;
    case 2: {
      KeepInScene& keep = o.AddComponent<KeepInScene>();
      keep.maxX = 1000.0f;
      keep.maxY = 1000.0f;
      break;
    }
    case 3: o.AddComponent<KeepWorldScalePositive>(); break;
    case 4: o.AddComponent<KeepWorldScalePositiveLate>(); break;
    case 5: o.AddComponent<AutoRecycleSelf>().afterEvent = GlobalEnums::AfterEvent::SPRITE_ANIM_END; break;
    case 6: o.AddComponent<LimitSendEvents>(); break;
    default: o.AddComponent<RotationController>(); break;
  }
}

// `kind` -1 is the even mix; 0 to 7 one kind alone, to see which one costs.
void Run(benchmark::State& state, bool lifeCycle, int kind) {
  benchsupport::InitManualEngine();
  // The room's project has the axis the turners read.
  engine::InputScript::SetAxis("Horizontal", 0.0f);
  for (int i = 0; i < kComponents; ++i) {
    // Set up asleep, so the timers read their settings when they wake.
    engine::SceneObject& o = engine::SceneObject::Create("Prop " + std::to_string(i));
    o.SetActive(false);
    o.Transform().SetPosition(engine::Vec3(float(i % 100), float(i / 100), 0.0f));
    if (lifeCycle) {
      AddLifeCycle(o, kind >= 0 ? kind : i % kKinds);
    } else {
      o.AddComponent<EmptyFrameComponent>();
    }
    o.SetActive(true);
  }
  engine::Engine::RunFrames(2);  // past the start calls
  for (auto _ : state) engine::Engine::RunFrames(1);
  state.counters["per_component"] = benchmark::Counter(
      double(kComponents), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  engine::InputScript::ClearAxis("Horizontal");
  engine::Engine::Shutdown();
}

void BM_5000LifeCycleComponentsOneFrame(benchmark::State& state) { Run(state, true, int(state.range(0))); }
BENCHMARK(BM_5000LifeCycleComponentsOneFrame)->Unit(benchmark::kMicrosecond)->DenseRange(-1, kKinds - 1);

void BM_5000EmptyFrameComponentsOneFrame(benchmark::State& state) { Run(state, false, -1); }
BENCHMARK(BM_5000EmptyFrameComponentsOneFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
