// One damage dealer holding 500 enemies that are all inside their evasion window, for one
// physics step: the cost of standing in spikes or acid (goal: under 1 µs per entry).

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "combat/DamageEnemies.h"
#include "combat/HealthManager.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxShape.h"

namespace {

constexpr int EnemyCount = 500;

// A dealer whose list holds EnemyCount evading enemies, each with its collider and health.
struct Pit {
  DamageEnemies* dealer = nullptr;
  Pit() {
    engine::EngineConfig config;
    config.logToStderr = false;
    engine::Engine::Init(config);
    engine::SceneObject& spikes = engine::SceneObject::Create("Spikes");
    dealer = &spikes.AddComponent<DamageEnemies>();
    dealer->damageDealt = 1;
    for (int i = 0; i < EnemyCount; ++i) {
      engine::SceneObject& o = engine::SceneObject::Create("Enemy_" + std::to_string(i));
      o.SetLayer(11);
      o.Transform().SetPosition(engine::Vec3(float(i % 50), float(i / 50), 0.0f));
      engine::BoxShape& box = o.AddComponent<engine::BoxShape>();
      box.SetSize(engine::Vec2(1.0f, 1.0f));
      HealthManager& health = o.AddComponent<HealthManager>();
      health.hp = 100;
      health.evasionByHitRemaining = 1e9f;
      dealer->enteredColliders.emplace_back(&box);
    }
  }
  ~Pit() { engine::Engine::Shutdown(); }
};

void BM_DamageEnemiesStep(benchmark::State& state) {
  Pit pit;
  double total = 0.0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    pit.dealer->OnPhysicsStep();
    total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  if (pit.dealer->enteredColliders.size() != size_t(EnemyCount)) state.SkipWithError("entries were dropped");
  const double perStep = state.iterations() > 0 ? total / double(state.iterations()) : 0.0;
  state.counters["step_us"] = perStep * 1e6;
  state.counters["per_entry_us"] = perStep * 1e6 / EnemyCount;
  state.SetItemsProcessed(state.iterations() * EnemyCount);
}
BENCHMARK(BM_DamageEnemiesStep);

}  // namespace
