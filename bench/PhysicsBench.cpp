// Physics steps and world building, each beside the same work in bare Box2D (the floor): the
// ratio counter is ours over the floor (bench/BenchPair.h).

#include <benchmark/benchmark.h>

#include <box2d/box2d.h>

#include <memory>
#include <string>

#include "bench/BenchPair.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/BoxShape.h"
#include "engine/physics/CircleShape.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsWorld.h"

namespace {

void NoteFloor(benchmark::State& state, const std::string& row, double seconds) {
  bench::PairFloors::Get().Note(row, seconds, state.iterations());
  state.counters["floor_us"] = seconds * 1e6;
}

void NoteOurs(benchmark::State& state, const std::string& row, double seconds) {
  state.counters["ours_us"] = seconds * 1e6;
  bench::PairFloors::Get().SetRatio(state, row, seconds);
}

// Processor time of this thread in the timed loop, per iteration: both sides of a pair run on
// one thread, and a machine shared with other work would otherwise colour the ratios.
class LoopClock {
 public:
  void Start() { start_ = Now(); }
  void Stop() { total_ += Now() - start_; }
  double PerIteration(const benchmark::State& state) const {
    return state.iterations() > 0 ? total_ / double(state.iterations()) : 0.0;
  }

 private:
  static double Now() { return bench::ThreadSeconds(); }
  double start_ = 0;
  double total_ = 0;
};

engine::EngineConfig Quiet() {
  engine::EngineConfig config;
  config.logToStderr = false;
  return config;
}

// 1,000 static boxes in a 50 x 20 grid of platforms, and 1,000 dynamic circles falling onto them.
constexpr int Pairs = 1000;
constexpr float BoxW = 1.8f, BoxH = 0.4f, Radius = 0.3f;
float GridX(int i) { return float(i % 50) * 2.0f; }
float GridY(int i) { return float(i / 50) * 3.0f; }

void BuildScene(int count = Pairs) {
  for (int i = 0; i < count; ++i) {
    auto& o = engine::SceneObject::Create("static");
    o.Transform().SetPosition({GridX(i), GridY(i), 0});
    o.AddComponent<engine::BoxShape>().SetSize({BoxW, BoxH});
  }
  for (int i = 0; i < count; ++i) {
    auto& o = engine::SceneObject::Create("dynamic");
    o.Transform().SetPosition({GridX(i) + 0.3f, GridY(i) + 1.0f, 0});
    o.AddComponent<engine::Body2D>();
    o.AddComponent<engine::CircleShape>().SetRadius(Radius);
  }
}

// The same world in bare Box2D: every collider on its own body, as ours makes them.
std::unique_ptr<b2World> BareScene(int count = Pairs) {
  auto world = std::make_unique<b2World>(b2Vec2(0.0f, -9.81f));
  for (int i = 0; i < count; ++i) {
    b2BodyDef def;
    def.position.Set(GridX(i), GridY(i));
    b2PolygonShape box;
    box.SetAsBox(BoxW * 0.5f, BoxH * 0.5f);
    world->CreateBody(&def)->CreateFixture(&box, 0.0f);
  }
  for (int i = 0; i < count; ++i) {
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position.Set(GridX(i) + 0.3f, GridY(i) + 1.0f);
    b2CircleShape circle;
    circle.m_radius = Radius;
    b2FixtureDef fixture;
    fixture.shape = &circle;
    fixture.density = 1.0f / (b2_pi * Radius * Radius);  // mass 1, as our bodies have
    fixture.friction = 0.4f;
    world->CreateBody(&def)->CreateFixture(&fixture);
  }
  return world;
}

// Long enough for every circle to land and fall asleep.
constexpr int SettleSteps = 400;

void BM_PhysicsStepRestingBareBox2D(benchmark::State& state) {
  auto world = BareScene();
  for (int i = 0; i < SettleSteps; ++i) world->Step(0.02f, 8, 3);
  LoopClock clock;
  clock.Start();
  for (auto _ : state) world->Step(0.02f, 8, 3);
  clock.Stop();
  NoteFloor(state, "resting", clock.PerIteration(state));
}

void BM_PhysicsStepResting(benchmark::State& state) {
  engine::Engine::Init(Quiet());
  BuildScene();
  engine::PhysicsWorld& world = *engine::PhysicsWorld::Current();
  for (int i = 0; i < SettleSteps; ++i) world.Step(0.02f);
  LoopClock clock;
  clock.Start();
  for (auto _ : state) world.Step(0.02f);
  clock.Stop();
  NoteOurs(state, "resting", clock.PerIteration(state));
  engine::Engine::Shutdown();
}

void BM_PhysicsStepAwakeBareBox2D(benchmark::State& state) {
  auto world = BareScene();
  world->SetAllowSleeping(false);
  for (int i = 0; i < SettleSteps; ++i) world->Step(0.02f, 8, 3);
  LoopClock clock;
  clock.Start();
  for (auto _ : state) world->Step(0.02f, 8, 3);
  clock.Stop();
  NoteFloor(state, "awake", clock.PerIteration(state));
}

void BM_PhysicsStepAwake(benchmark::State& state) {
  engine::Engine::Init(Quiet());
  BuildScene();
  engine::PhysicsWorld& world = *engine::PhysicsWorld::Current();
  world.B2().SetAllowSleeping(false);
  for (int i = 0; i < SettleSteps; ++i) world.Step(0.02f);
  LoopClock clock;
  clock.Start();
  for (auto _ : state) world.Step(0.02f);
  clock.Stop();
  NoteOurs(state, "awake", clock.PerIteration(state));
  engine::Engine::Shutdown();
}

// Creating N bodies with a collider each on N static colliders, up to the first step that
// builds them; the time per body stays flat when adding is constant time.
void BM_CreateBodiesBareBox2D(benchmark::State& state) {
  const int count = int(state.range(0));
  LoopClock clock;
  for (auto _ : state) {
    clock.Start();
    auto world = BareScene(count);
    world->Step(0.02f, 8, 3);
    clock.Stop();
    state.PauseTiming();
    world.reset();
    state.ResumeTiming();
  }
  NoteFloor(state, "create" + std::to_string(count), clock.PerIteration(state));
  state.counters["per_body_us"] = clock.PerIteration(state) / count * 1e6;
}

void BM_CreateBodies(benchmark::State& state) {
  const int count = int(state.range(0));
  LoopClock clock;
  for (auto _ : state) {
    state.PauseTiming();
    engine::Engine::Init(Quiet());
    state.ResumeTiming();
    clock.Start();
    BuildScene(count);
    engine::PhysicsWorld::Current()->Step(0.02f);
    clock.Stop();
    state.PauseTiming();
    engine::Engine::Shutdown();
    state.ResumeTiming();
  }
  NoteOurs(state, "create" + std::to_string(count), clock.PerIteration(state));
  state.counters["per_body_us"] = clock.PerIteration(state) / count * 1e6;
}

// 10,000 closest-hit rays over the landed scene, beside the same rays in bare Box2D: ours also
// looks whether each ray starts inside a collider (such a ray hits it at distance 0).
constexpr int Rays = 10000;
float RayX(int i) { return float(i % 100) * 0.99f; }
float RayY(int i) { return float(i % 61); }
const b2Vec2 RayStep = [] {
  b2Vec2 d(0.3f, -1.0f);
  d.Normalize();
  return 10.0f * d;
}();

void BM_10000RaycastsBareBox2D(benchmark::State& state) {
  auto world = BareScene();
  world->Step(0.02f, 8, 3);
  struct Closest final : b2RayCastCallback {
    b2Fixture* hit = nullptr;
    float ReportFixture(b2Fixture* fixture, const b2Vec2&, const b2Vec2&, float fraction) override {
      hit = fixture;
      return fraction;
    }
  };
  int hits = 0;
  LoopClock clock;
  clock.Start();
  for (auto _ : state) {
    for (int i = 0; i < Rays; ++i) {
      Closest closest;
      const b2Vec2 from(RayX(i), RayY(i));
      world->RayCast(&closest, from, from + RayStep);
      hits += closest.hit != nullptr ? 1 : 0;
    }
  }
  clock.Stop();
  benchmark::DoNotOptimize(hits);
  NoteFloor(state, "rays", clock.PerIteration(state));
}

void BM_10000Raycasts(benchmark::State& state) {
  engine::Engine::Init(Quiet());
  BuildScene();
  engine::PhysicsWorld::Current()->Step(0.02f);
  int hits = 0;
  LoopClock clock;
  clock.Start();
  for (auto _ : state) {
    for (int i = 0; i < Rays; ++i) {
      hits += engine::Physics2D::Raycast({RayX(i), RayY(i)}, {0.3f, -1.0f}, 10.0f) ? 1 : 0;
    }
  }
  clock.Stop();
  benchmark::DoNotOptimize(hits);
  NoteOurs(state, "rays", clock.PerIteration(state));
  engine::Engine::Shutdown();
}

}  // namespace

// Each floor runs right before its row.
BENCHMARK(BM_PhysicsStepRestingBareBox2D)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PhysicsStepResting)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PhysicsStepAwakeBareBox2D)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PhysicsStepAwake)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CreateBodiesBareBox2D)->Arg(1000)->Arg(2000)->Arg(4000)->Arg(8000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CreateBodies)->Arg(1000)->Arg(2000)->Arg(4000)->Arg(8000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_10000RaycastsBareBox2D)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_10000Raycasts)->Unit(benchmark::kMillisecond);
