// The sample hero moving through a room of 500 terrain colliders for 600 frames (10 s at one
// physics step per frame): runs that turn at the walls, a jump every 40 frames and a dash every
// 90. Every frame casts the hero's ground, wall, roof and step probes among those colliders.

#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/BoxShape.h"
#include "engine/physics/Physics2D.h"
#include "engine/scene/Assets.h"
#include "engine/scene/Instantiate.h"
#include "hero/HeroController.h"
#include "persistence/PlayerData.h"

namespace {

constexpr int Colliders = 500;
constexpr int FramesPerRun = 600;

struct Room {
  HeroController* hero = nullptr;
  engine::Body2D* body = nullptr;

  Room() {
    engine::EngineConfig config;
    config.logToStderr = false;
    config.manualClock = true;
    config.frameDelta = 0.02;
    config.fixedDelta = 0.02;
    config.dataFolder = EMBERWAKE_SAMPLE_DATA;
    engine::Engine::Init(config);
    engine::Physics2D::SetGravity({0.0f, -60.0f});
    // A floor, two walls and 497 ledges in rows above the floor, out of the hero's way below 5.
    AddBox({0.0f, -0.5f}, {200.0f, 1.0f});
    AddBox({-100.5f, 20.0f}, {1.0f, 40.0f});
    AddBox({100.5f, 20.0f}, {1.0f, 40.0f});
    for (int i = 0; i < Colliders - 3; ++i) {
      const float x = -98.0f + static_cast<float>(i % 71) * 2.8f;
      const float y = 6.0f + static_cast<float>(i / 71) * 3.0f;
      AddBox({x, y}, {1.5f, 0.4f});
    }
    engine::SceneObject* original = engine::Assets::Template("Hero");
    engine::SceneObject& copy = engine::Instantiate(*original);
    hero = copy.Get<HeroController>();
    body = copy.Get<engine::Body2D>();
    engine::Engine::RunFrames(1);
    // No game manager here: the hero starts parked as outside gameplay, so open the input gate
    // and give gravity back by hand, then drive the stored input.
    hero->isGameplayScene = true;
    hero->acceptingInput = true;
    hero->SetState(ActorStates::idle);
    hero->AffectedByGravity(true);
    if (hero->playerData) hero->playerData->canDash = true;
  }
  ~Room() { engine::Engine::Shutdown(); }

  static void AddBox(engine::Vec2 at, engine::Vec2 size) {
    engine::SceneObject& box = engine::SceneObject::Create("Terrain");
    box.SetLayer(8);
    box.Transform().SetPosition({at.x, at.y, 0.0f});
    box.AddComponent<engine::BoxShape>().SetSize(size);
  }

  // Returns the distance run, so that a hero stuck in place shows in the figures.
  float RunOnce() {
    body->Object().Transform().SetPosition({0.0f, 0.8f, 0.004f});
    body->SetVelocity({0.0f, 0.0f});
    float direction = 1.0f;
    float travelled = 0.0f;
    for (int frame = 0; frame < FramesPerRun; ++frame) {
      const float x = body->Position().x;
      if (x > 90.0f) direction = -1.0f;
      if (x < -90.0f) direction = 1.0f;
      hero->move_input = direction;
      if (frame % 40 == 0 && hero->CanJump()) hero->HeroJump();
      if (frame % 40 == 12) hero->JumpReleased();
      if (frame % 90 == 45 && hero->CanDash()) hero->HeroDash();
      engine::Engine::RunFrames(1);
      travelled += std::fabs(body->Position().x - x);
    }
    return travelled;
  }
};

void BM_HeroMovesInABusyRoom(benchmark::State& state) {
  Room room;
  float travelled = 0.0f;
  for (auto _ : state) travelled = room.RunOnce();
  state.counters["run_units"] = travelled;
  // Seconds per frame, printed with an SI prefix ("u" for microseconds).
  state.counters["per_frame"] = benchmark::Counter(
      static_cast<double>(FramesPerRun), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_HeroMovesInABusyRoom)->Unit(benchmark::kMillisecond);

}  // namespace
