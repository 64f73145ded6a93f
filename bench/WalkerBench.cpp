// 200 walkers patrolling a terrain room for 600 frames, beside the same room without them; the
// walkers' row prints the cost per walker per frame over the empty room (goal: under 2 us).

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "combat/Walker.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/BoxShape.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"

namespace {

// Ten walkers stand on each of the twenty floors, so 200 fills the room exactly; a higher count
// would place walkers at heights where BuildRoom lays no floor.
constexpr int Walkers = 200;
constexpr int Frames = 600;
constexpr double FrameDelta = 1.0 / 60.0;

// Mean seconds per frame of the room without walkers, kept between the two benchmarks. It stays 0
// when a filter leaves the empty room out, and the per-walker figure then includes the cost of the
// room itself.
double& EmptyRoomFrame() {
  static double seconds = 0.0;
  return seconds;
}

// Twenty floors stacked 3 units apart (their tops just under the walkers' feet), each 40 units long with a wall at both ends, and the
// main camera in the middle; with walkers, ten on each floor.
void BuildRoom(bool withWalkers) {
  engine::Physics2D::SetGravity(engine::Vec2(0.0f, 0.0f));
  auto box = [](const char* name, float x, float y, float w, float h) {
    engine::SceneObject& o = engine::SceneObject::Create(name);
    o.SetLayer(8);
    o.Transform().SetPosition(engine::Vec3(x, y, 0.0f));
    o.AddComponent<engine::BoxShape>().SetSize(engine::Vec2(w, h));
  };
  for (int floor = 0; floor < 20; ++floor) {
    const float y = static_cast<float>(floor) * 3.0f;
    // The floor's top is at y - 1.05 + 0.5 = y - 0.55, and a walker's 1 unit box centred on y ends
    // at y - 0.5. The gap of 0.05 keeps the boxes from touching.
    box("Floor", 0.0f, y - 1.05f, 40.0f, 1.0f);
    // Centred at 20.5 and 1 unit wide, each wall has its inner face at 20, flush with the end of
    // the 40 unit floor.
    box("Wall", -20.5f, y + 0.5f, 1.0f, 2.0f);
    box("Wall", 20.5f, y + 0.5f, 1.0f, 2.0f);
  }
  engine::SceneObject& cam = engine::SceneObject::Create("Main Camera");
  cam.tag = "MainCamera";
  cam.Transform().SetPosition(engine::Vec3(0.0f, 30.0f, 0.0f));
  cam.AddComponent<engine::Camera>();
  if (!withWalkers) return;
  for (int i = 0; i < Walkers; ++i) {
    engine::SceneObject& o = engine::SceneObject::CreateIn(engine::World::ActiveScene(), "Walker " + std::to_string(i), false);
    o.SetLayer(11);
    // The remainder picks the column and the whole division the floor: walker 137 is in column 7
    // at x = 8.5, on floor 13 at y = 39.
    o.Transform().SetPosition(engine::Vec3(static_cast<float>(i % 10) * 3.5f - 16.0f, static_cast<float>(i / 10) * 3.0f, 0.0f));
    o.AddComponent<engine::Body2D>().SetType(engine::BodyType2D::Kinematic);
    o.AddComponent<engine::BoxShape>().SetSize(engine::Vec2(1.0f, 1.0f));
    Walker& w = o.AddComponent<Walker>();
    w.walkSpeedL = -3.0f;
    w.walkSpeedR = 3.0f;
    w.pauses = true;
    w.pauseWaitMin = 1.0f;
    w.pauseWaitMax = 3.0f;
    w.pauseTimeMin = 0.2f;
    w.pauseTimeMax = 0.5f;
    w.turnAfterIdlePercentage = 30;
    w.turnPause = 0.3f;
    w.preventTurn = true;
    // Switched on only now, with the speeds, pauses and shapes all in place.
    o.SetActive(true);
  }
}

// Builds a fresh engine and room for each iteration outside the timed part, and returns the mean
// frame time in seconds of the last iteration, since each one overwrites the mean.
double RunRoom(benchmark::State& state, bool withWalkers) {
  engine::EngineConfig config;
  config.manualClock = true;
  config.frameDelta = FrameDelta;
  config.logToStderr = false;
  double mean = 0.0;
  for (auto _ : state) {
    state.PauseTiming();
    engine::Engine::Init(config);
    BuildRoom(withWalkers);
    engine::Engine::RunFrames(1);
    state.ResumeTiming();
    const auto start = std::chrono::steady_clock::now();
    engine::Engine::RunFrames(Frames);
    mean = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / Frames;
    state.PauseTiming();
    // The walkers must really have patrolled: each walked, and some are heading left.
    int walking = 0;
    int left = 0;
    for (int i = 0; withWalkers && i < Walkers; ++i) {
      engine::SceneObject* o = engine::World::FindByName("Walker " + std::to_string(i));
      const Walker* w = o != nullptr ? o->Get<Walker>() : nullptr;
      if (w != nullptr && w->state != Walker::States::WaitingForConditions) ++walking;
      if (w != nullptr && w->currentFacing < 0) ++left;
    }
    // Comes after the counting, which reads live walkers, and before the check, so that a failed
    // run shuts the engine down too.
    engine::Engine::Shutdown();
    if (withWalkers && (walking < Walkers || left == 0)) {
      state.SkipWithError("the walkers did not patrol");
      break;
    }
    state.ResumeTiming();
  }
  return mean;
}

void BM_TerrainRoomEmpty600Frames(benchmark::State& state) {
  const double mean = RunRoom(state, false);
  // Benchmarks run in the order they are registered by default, so this one has to stay above the
  // walkers' row that reads the value.
  EmptyRoomFrame() = mean;
  state.counters["mean_frame_us"] = mean * 1e6;
}
BENCHMARK(BM_TerrainRoomEmpty600Frames)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_TerrainRoom200Walkers600Frames(benchmark::State& state) {
  const double mean = RunRoom(state, true);
  state.counters["mean_frame_us"] = mean * 1e6;
  // With 500 us a frame against 100 us for the empty room, 400 us over 200 walkers gives 2 us
  // each.
  state.counters["per_walker_frame_us"] = (mean - EmptyRoomFrame()) / Walkers * 1e6;
}
BENCHMARK(BM_TerrainRoom200Walkers600Frames)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
