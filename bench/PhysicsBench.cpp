#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/BoxShape.h"
#include "engine/physics/CircleShape.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsWorld.h"

namespace {

// 1,000 static boxes in a 50 x 20 grid of platforms, and 1,000 dynamic circles falling onto them.
void BuildScene() {
  for (int i = 0; i < 1000; ++i) {
    auto& o = engine::SceneObject::Create("static");
    o.Transform().SetPosition({float(i % 50) * 2.0f, float(i / 50) * 3.0f, 0});
    o.AddComponent<engine::BoxShape>().SetSize({1.8f, 0.4f});
  }
  for (int i = 0; i < 1000; ++i) {
    auto& o = engine::SceneObject::Create("dynamic");
    o.Transform().SetPosition({float(i % 50) * 2.0f + 0.3f, float(i / 50) * 3.0f + 1.0f, 0});
    o.AddComponent<engine::Body2D>();
    o.AddComponent<engine::CircleShape>().SetRadius(0.3f);
  }
}

void BM_PhysicsStep1000Dynamic1000Static(benchmark::State& state) {
  engine::EngineConfig config;
  config.logToStderr = false;
  engine::Engine::Init(config);
  BuildScene();
  engine::PhysicsWorld& world = *engine::PhysicsWorld::Current();
  for (int i = 0; i < 10; ++i) world.Step(0.02f);  // past the first contacts
  for (auto _ : state) world.Step(0.02f);
  engine::Engine::Shutdown();
}
BENCHMARK(BM_PhysicsStep1000Dynamic1000Static)->Unit(benchmark::kMicrosecond);

void BM_10000Raycasts(benchmark::State& state) {
  engine::EngineConfig config;
  config.logToStderr = false;
  engine::Engine::Init(config);
  BuildScene();
  engine::PhysicsWorld::Current()->Step(0.02f);
  int hits = 0;
  for (auto _ : state) {
    for (int i = 0; i < 10000; ++i) {
      const float x = float(i % 100) * 0.99f;
      const float y = float(i % 61);
      hits += engine::Physics2D::Raycast({x, y}, {0.3f, -1.0f}, 10.0f) ? 1 : 0;
    }
  }
  benchmark::DoNotOptimize(hits);
  engine::Engine::Shutdown();
}
BENCHMARK(BM_10000Raycasts)->Unit(benchmark::kMillisecond);

}  // namespace
