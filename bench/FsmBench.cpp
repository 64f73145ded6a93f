// 1,000 machines, each with one state running one every-frame action.

#include <benchmark/benchmark.h>

#include "bench/BenchEngine.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/fsm/Action.h"
#include "engine/fsm/Machine.h"
#include "engine/fsm/Param.h"
#include "engine/fsm/State.h"

namespace {

// Adds its rate to a bound variable every frame, as timers and movers do.
class Accumulate final : public engine::Action {
 public:
  engine::FloatParam total = engine::FloatParam::FromVariable("Total");
  float rate = 0.5f;
  void OnFrame() override { total.SetValue(total.Value() + rate); }
};

void Build(int count) {
  for (int i = 0; i < count; ++i) {
    auto& o = engine::SceneObject::Create("Machine " + std::to_string(i));
    auto& m = o.AddComponent<engine::Machine>();
    m.Variables().Add("Total", engine::VarType::Float);
    engine::State& s = m.AddState("Run");
    auto action = std::make_unique<Accumulate>();
    // Bound by hand: the action type is not registered, so the machine does not see its fields.
    std::string why;
    (void)action->total.Bind(&m.Variables(), why);
    s.AddAction(std::move(action));
  }
}

void BM_Frame1000MachinesOneEveryFrameAction(benchmark::State& state) {
  benchsupport::InitManualEngine();
  Build(1000);
  engine::Engine::RunFrames(2);  // past the start calls
  for (auto _ : state) engine::Engine::RunFrames(1);
  state.counters["machines"] = 1000;
  engine::Engine::Shutdown();
}
BENCHMARK(BM_Frame1000MachinesOneEveryFrameAction)->Unit(benchmark::kMicrosecond);

// The same frame with plain components doing the same work, for comparison.
class PlainAccumulate final : public engine::Component {
 public:
  float total = 0.0f;
  void OnFrame() override { total += 0.5f; }
};

void BM_Frame1000PlainComponents(benchmark::State& state) {
  benchsupport::InitManualEngine();
  for (int i = 0; i < 1000; ++i) engine::SceneObject::Create("Plain").AddComponent<PlainAccumulate>();
  engine::Engine::RunFrames(2);
  for (auto _ : state) engine::Engine::RunFrames(1);
  engine::Engine::Shutdown();
}
BENCHMARK(BM_Frame1000PlainComponents)->Unit(benchmark::kMicrosecond);

}  // namespace
