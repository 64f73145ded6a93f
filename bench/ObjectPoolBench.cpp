// Spawning and recycling 10,000 pooled instances of a 10-object template (a root with nine
// children), the pool filled beforehand as scene loads do.

#include <ctime>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "foundation/ObjectPool.h"

namespace {

constexpr int Instances = 10000;

engine::SceneObject& Template() {
  engine::SceneObject& root = engine::SceneObject::CreateIn(engine::World::AssetScene(), "Debris", true);
  for (int i = 0; i < 9; ++i) {
    engine::SceneObject& part = engine::SceneObject::CreateIn(engine::World::AssetScene(), "Part", true);
    part.Transform().SetParent(&root.Transform());
  }
  return root;
}

void SpawnAndRecycle(benchmark::State& state) {
  engine::EngineConfig config;
  config.logToStderr = false;
  engine::Engine::Init(config);
  engine::SceneObject& manager = engine::SceneObject::Create("_GameManager");
  engine::SceneObject& poolObject = engine::SceneObject::Create("Global Pool");
  poolObject.Transform().SetParent(&manager.Transform());
  poolObject.AddComponent<ObjectPool>();
  engine::SceneObject& prefab = Template();
  ObjectPool::CreatePool(&prefab, Instances, false);
  if (ObjectPool::CountPooled(&prefab) != Instances) state.SkipWithError("the pool was not filled");
  std::vector<engine::SceneObject*> out(Instances);
  for (auto _ : state) {
    for (int i = 0; i < Instances; ++i) {
      out[i] = ObjectPool::Spawn(&prefab, engine::Vec3(float(i % 100), float(i / 100), 0.0f), engine::Quat());
    }
    for (int i = 0; i < Instances; ++i) ObjectPool::Recycle(out[i]);
  }
  if (ObjectPool::CountPooled(&prefab) != Instances) state.SkipWithError("instances were lost");
  state.SetItemsProcessed(state.iterations() * Instances);
  state.counters["instances"] = Instances;
  engine::Engine::Shutdown();
}
BENCHMARK(SpawnAndRecycle)->Unit(benchmark::kMillisecond);

// One spawn and one recycle out of pools of 1,000, 10,000 and 50,000 parked instances: the
// time per pair should not grow with the pool.
void SpawnAndRecycleByPoolSize(benchmark::State& state) {
  engine::EngineConfig config;
  config.logToStderr = false;
  engine::Engine::Init(config);
  engine::SceneObject& manager = engine::SceneObject::Create("_GameManager");
  engine::SceneObject& poolObject = engine::SceneObject::Create("Global Pool");
  poolObject.Transform().SetParent(&manager.Transform());
  poolObject.AddComponent<ObjectPool>();
  engine::SceneObject& prefab = Template();
  const int size = int(state.range(0));
  ObjectPool::CreatePool(&prefab, size, false);
  constexpr int Batch = 500;
  std::vector<engine::SceneObject*> out(Batch);
  const std::clock_t start = std::clock();  // processor time: a loaded machine colours it less
  for (auto _ : state) {
    for (int i = 0; i < Batch; ++i) out[size_t(i)] = ObjectPool::Spawn(&prefab, engine::Vec3(float(i), 0.0f, 0.0f), engine::Quat());
    for (int i = 0; i < Batch; ++i) ObjectPool::Recycle(out[size_t(i)]);
  }
  const double perPair = double(std::clock() - start) / CLOCKS_PER_SEC / double(state.iterations() * Batch);
  if (ObjectPool::CountPooled(&prefab) != size) state.SkipWithError("instances were lost");
  state.SetItemsProcessed(state.iterations() * Batch);
  state.counters["pair_us"] = perPair * 1e6;
  // Flat in the pool's size: each row over the smallest pool's row (goal: under 2).
  static double smallest = 0.0;
  if (size == 1000) smallest = perPair;
  if (smallest > 0.0) state.counters["over_1k"] = perPair / smallest;
  engine::Engine::Shutdown();
}
BENCHMARK(SpawnAndRecycleByPoolSize)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMicrosecond);

}  // namespace
