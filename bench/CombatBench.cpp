// One recoil sweep (3 rays) beside one bare raycast against the same terrain; the sweep's row
// prints its ratio over the ray (goal: within 3.5x).

#include <benchmark/benchmark.h>

#include <chrono>

#include "bench/BenchPair.h"
#include "combat/DirectionUtils.h"
#include "combat/Recoil.h"
#include "combat/Sweep.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxShape.h"
#include "engine/physics/Physics2D.h"

namespace {

// A terrain room: a floor, two walls and a 1 x 1 enemy between them.
struct Room {
  engine::BoxShape* enemy = nullptr;
  Room() {
    engine::EngineConfig config;
    config.logToStderr = false;
    engine::Engine::Init(config);
    // Each row is x, y, width, height. The right wall, centred at 4 and 1 wide, has its near face
    // at x = 3.5.
    const float boxes[][4] = {{0.0f, -3.0f, 40.0f, 1.0f}, {-10.0f, 0.0f, 1.0f, 10.0f}, {4.0f, 0.0f, 1.0f, 10.0f}};
    for (const auto& b : boxes) {
      engine::SceneObject& wall = engine::SceneObject::Create("Wall");
      wall.SetLayer(8);
      wall.Transform().SetPosition(engine::Vec3(b[0], b[1], 0.0f));
      wall.AddComponent<engine::BoxShape>().SetSize(engine::Vec2(b[2], b[3]));
    }
    engine::SceneObject& o = engine::SceneObject::Create("Enemy_1");
    o.SetLayer(11);
    enemy = &o.AddComponent<engine::BoxShape>();
    enemy->SetSize(engine::Vec2(1.0f, 1.0f));
    // No frame runs in these benchmarks, so the positions set above are handed to physics here,
    // before the first query.
    engine::Physics2D::SyncTransforms();
  }
  ~Room() { engine::Engine::Shutdown(); }
};

// Returns the mean wall-clock seconds per call of `body`. Both rows go through it, so each carries
// the same two clock reads per iteration.
template <class Body>
double Timed(benchmark::State& state, Body body) {
  double total = 0.0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    body();
    total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  return state.iterations() > 0 ? total / static_cast<double>(state.iterations()) : 0.0;
}

void BM_BareRaycast(benchmark::State& state) {
  Room room;
  const double seconds = Timed(state, [] {
    // Starts at 0.4, just inside the enemy's right face at 0.5, and ends at 0.4 + 3.1 = 3.5, the
    // right wall's near face. The sweep's distance of 3, counted from the enemy's face, gives the
    // same end.
    benchmark::DoNotOptimize(engine::Physics2D::Raycast(engine::Vec2(0.4f, 0.0f), engine::Vec2(1.0f, 0.0f), 3.1f,
                                                        Recoil::SweepLayerMask));
  });
  bench::PairFloors::Get().Note("ray", seconds, state.iterations());
  state.counters["ray_us"] = seconds * 1e6;
}
// Registered ahead of the sweep because SetRatio needs the ray's time; when the sweep runs alone,
// its ratio is left out.
BENCHMARK(BM_BareRaycast);

void BM_SweepCheckThreeRays(benchmark::State& state) {
  Room room;
  // Declared after `room`, so it is destroyed while the engine still runs.
  const Sweep sweep(room.enemy, DirectionUtils::Right);
  const double seconds = Timed(state, [&] {
    float clipped = 0.0f;
    benchmark::DoNotOptimize(sweep.Check(0.0f, 0.0f, 3.0f, Recoil::SweepLayerMask, clipped));
    benchmark::DoNotOptimize(clipped);
  });
  state.counters["sweep_us"] = seconds * 1e6;
  bench::PairFloors::Get().SetRatio(state, "ray", seconds);
}
BENCHMARK(BM_SweepCheckThreeRays);

}  // namespace
