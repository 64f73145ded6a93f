// Per-frame costs of the engine core: dispatch, routine resumption and handle tests.

#include <benchmark/benchmark.h>

#include <coroutine>
#include <memory>
#include <vector>

#include "bench/BenchPair.h"
#include "bench/CoreBenchParts.h"
#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"

namespace {

// Processor seconds per item of the timed loop that began at `start`.
double PerItem(double start, const benchmark::State& state, int count) {
  return (bench::ThreadSeconds() - start) / (double(state.iterations()) * count);
}

engine::EngineConfig Quiet() {
  engine::EngineConfig config;
  config.logToStderr = false;
  return config;
}

// The floor of the dispatch row below (see CoreBenchParts.h for why this is the fair one).
void BM_FrameDispatchBareVirtual(benchmark::State& state) {
  const int count = int(state.range(0));
  // Kept to the end of the program: handing the blocks back would give the engine row below
  // them in reverse order, a walk the engine never makes over fresh storage.
  static std::vector<std::unique_ptr<corebench::BareBehaviour>> all;
  while (all.size() < size_t(count)) all.push_back(corebench::MakeBareTicker());
  const double start = bench::ThreadSeconds();
  for (auto _ : state) {
    corebench::TickAll(all);
    benchmark::ClobberMemory();
  }
  bench::PairFloors::Get().Note("dispatch", PerItem(start, state, count), state.iterations());
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_FrameDispatchBareVirtual)->Arg(10000);

// One frame over N behaviours that only have a per-frame step, run after its floor above: the
// figure per item is the cost of one OnFrame dispatch (plus a share of the frame's fixed work).
void BM_FrameDispatch(benchmark::State& state) {
  engine::Engine::Init(Quiet());
  const int count = int(state.range(0));
  for (int i = 0; i < count; ++i) corebench::AddTicker(engine::SceneObject::Create("t"));
  engine::Engine::Frame();  // starts
  const double start = bench::ThreadSeconds();
  for (auto _ : state) engine::Engine::Frame();
  const double perBehaviour = PerItem(start, state, count);
  state.SetItemsProcessed(state.iterations() * count);
  // Over the bare virtual row run just before (goal: under 1.3).
  bench::PairFloors::Get().SetRatio(state, "dispatch", perBehaviour);
  engine::Engine::Shutdown();
}
BENCHMARK(BM_FrameDispatch)->Arg(10000);

class Host final : public engine::Component {};

// The floor of the routine row: a bare coroutine per routine, resumed by hand once per frame.
void BM_RoutineResumeBareCoroutine(benchmark::State& state) {
  const int count = int(state.range(0));
  int counter = 0;
  std::vector<std::coroutine_handle<>> all;
  for (int i = 0; i < count; ++i) all.push_back(corebench::StartBareEveryFrame(counter));
  const double start = bench::ThreadSeconds();
  for (auto _ : state) {
    corebench::ResumeAll(all);
    benchmark::DoNotOptimize(counter);
  }
  bench::PairFloors::Get().Note("resume", PerItem(start, state, count), state.iterations());
  for (auto h : all) h.destroy();
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_RoutineResumeBareCoroutine)->Arg(10000);

// One frame resuming N routines that wait a frame each, run after its floor above.
void BM_RoutineResume(benchmark::State& state) {
  engine::Engine::Init(Quiet());
  const int count = int(state.range(0));
  int counter = 0;
  Host& host = engine::SceneObject::Create("host").AddComponent<Host>();
  for (int i = 0; i < count; ++i) host.StartRoutine(corebench::EveryFrame(counter));
  const double start = bench::ThreadSeconds();
  for (auto _ : state) engine::Engine::Frame();
  const double perRoutine = PerItem(start, state, count);
  state.SetItemsProcessed(state.iterations() * count);
  // Over the bare coroutine row run just before (goal: under 3).
  bench::PairFloors::Get().SetRatio(state, "resume", perRoutine);
  engine::Engine::Shutdown();
}
BENCHMARK(BM_RoutineResume)->Arg(10000);

void BM_HandleTest(benchmark::State& state) {
  engine::Engine::Init(Quiet());
  std::vector<engine::Ref<engine::SceneObject>> refs;
  for (int i = 0; i < 1024; ++i) refs.emplace_back(engine::SceneObject::Create("o"));
  size_t i = 0;
  int alive = 0;
  for (auto _ : state) {
    alive += refs[i++ & 1023] ? 1 : 0;
    benchmark::DoNotOptimize(alive);
  }
  state.SetItemsProcessed(state.iterations());
  engine::Engine::Shutdown();
}
BENCHMARK(BM_HandleTest);

}  // namespace
