// One recursive send to an object with 4 machines and 50 descendants (5 children with 9
// children each), every descendant carrying one machine: 54 machines reached per send.
// A machine stops taking transitions after 1000 in one frame, so the sends run in batches of
// 100 with an (untimed) frame between batches; items per second counts sends.

#include <benchmark/benchmark.h>

#include <string>

#include "bench/BenchEngine.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/fsm/EventId.h"
#include "engine/fsm/Machine.h"
#include "foundation/EventRegister.h"
#include "foundation/FSMUtility.h"

namespace {

constexpr int Batch = 100;

// Idle and Hit, with PING leading to Hit from both; Hit runs no action.
constexpr const char* Reacting = R"({"name": "FSM", "startState": "Idle", "states": [
    {"name": "Idle", "transitions": [{"event": "PING", "to": "Hit"}]},
    {"name": "Hit", "transitions": [{"event": "PING", "to": "Hit"}]}]})";

void AddMachine(engine::SceneObject& object) {
  auto& m = object.AddComponent<engine::Machine>();
  (void)m.LoadFromJson(Reacting);
}

engine::SceneObject& BuildTree() {
  engine::SceneObject& root = engine::SceneObject::Create("Root");
  for (int i = 0; i < 4; ++i) AddMachine(root);
  for (int c = 0; c < 5; ++c) {
    engine::SceneObject& child = engine::SceneObject::Create("Child " + std::to_string(c));
    child.Transform().SetParent(&root.Transform());
    AddMachine(child);
    for (int g = 0; g < 9; ++g) {
      engine::SceneObject& grandchild = engine::SceneObject::Create("Grandchild " + std::to_string(g));
      grandchild.Transform().SetParent(&child.Transform());
      AddMachine(grandchild);
    }
  }
  return root;
}

void Start() {
  benchsupport::InitManualEngine();
}

// Every machine takes the transition.
void BM_SendRecursive4Machines50Descendants(benchmark::State& state) {
  Start();
  engine::SceneObject& root = BuildTree();
  engine::Engine::RunFrames(2);  // past the start calls
  const engine::EventId ping = engine::EventId::Find("PING");
  for (auto _ : state) {
    state.PauseTiming();
    engine::Engine::RunFrames(1);
    state.ResumeTiming();
    for (int i = 0; i < Batch; ++i) FSMUtility::SendEventToGameObject(&root, ping, true);
  }
  state.SetItemsProcessed(state.iterations() * Batch);
  state.counters["machines"] = 54;
  engine::Engine::Shutdown();
}
BENCHMARK(BM_SendRecursive4Machines50Descendants)->Unit(benchmark::kMicrosecond);

// The same walk by name, with an event no machine has a transition for (the common case of
// pool events on objects that ignore them).
void BM_SendRecursiveIgnoredByName(benchmark::State& state) {
  Start();
  engine::SceneObject& root = BuildTree();
  engine::Engine::RunFrames(2);
  (void)engine::EventId::GetOrCreate("A SPAWN");
  for (auto _ : state) {
    for (int i = 0; i < Batch; ++i) FSMUtility::SendEventToGameObject(&root, "A SPAWN", true);
  }
  state.SetItemsProcessed(state.iterations() * Batch);
  engine::Engine::Shutdown();
}
BENCHMARK(BM_SendRecursiveIgnoredByName)->Unit(benchmark::kMicrosecond);

// The named register with 50 subscribers, each passing the event to its object's machine.
void BM_RegisterSendTo50Registers(benchmark::State& state) {
  Start();
  for (int i = 0; i < 50; ++i) {
    engine::SceneObject& o = engine::SceneObject::Create("Listener " + std::to_string(i));
    AddMachine(o);
    o.AddComponent<EventRegister>().SwitchEvent("PING");
  }
  engine::Engine::RunFrames(2);
  for (auto _ : state) {
    state.PauseTiming();
    engine::Engine::RunFrames(1);
    state.ResumeTiming();
    for (int i = 0; i < Batch; ++i) EventRegister::SendEvent("PING");
  }
  state.SetItemsProcessed(state.iterations() * Batch);
  engine::Engine::Shutdown();
}
BENCHMARK(BM_RegisterSendTo50Registers)->Unit(benchmark::kMicrosecond);

}  // namespace
