// A busy room: the sample room from data/sample, a body the player drives through input, 50
// state machines, 500 props with colliders and physics on, run for 600 frames. The figure is
// the mean frame time as a share of a 60 Hz frame (16.7 ms); the goal is under 1/50.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/fsm/Action.h"
#include "engine/fsm/Machine.h"
#include "engine/fsm/Param.h"
#include "engine/fsm/State.h"
#include "engine/input/InputScript.h"
#include "engine/input/RawInput.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/BoxShape.h"
#include "engine/physics/CircleShape.h"
#include "engine/scene/Scenes.h"

namespace {

constexpr double FrameBudget = 1.0 / 60.0;
constexpr int Frames = 600;

// Moves its body from the "Horizontal" axis, as a player controller does.
class Driver final : public engine::Component {
 public:
  void OnFrame() override {
    if (auto* body = Object().Get<engine::Body2D>()) {
      const engine::Vec2 v = body->Velocity();
      body->SetVelocity({engine::RawInput::Axis("Horizontal") * 6.0f, v.y});
    }
  }
};

// Counts down a timer variable and flips between two states, as idle and patrol machines do.
class CountDown final : public engine::Action {
 public:
  engine::FloatParam timer = engine::FloatParam::FromVariable("Timer");
  void OnEnter() override { timer.SetValue(0.5f); }
  void OnFrame() override {
    timer.SetValue(timer.Value() - float(engine::Time::Delta()));
    if (timer.Value() <= 0.0f) Finish();
  }
};

void AddMachine(engine::SceneObject& o) {
  auto& m = o.AddComponent<engine::Machine>();
  m.Variables().Add("Timer", engine::VarType::Float);
  for (const auto& [name, next] : {std::pair{"Idle", "Patrol"}, std::pair{"Patrol", "Idle"}}) {
    engine::State& s = m.AddState(name);
    auto action = std::make_unique<CountDown>();
    // Bound by hand: the action type is not registered, so the machine does not see its fields.
    std::string why;
    (void)action->timer.Bind(&m.Variables(), why);
    s.AddAction(std::move(action));
    s.AddTransition("FINISHED", next);
  }
}

// The player, once the room is built.
engine::SceneObject* BuildRoom() {
  engine::Scenes::Load("Sample_Room", engine::LoadMode::Single);
  engine::Engine::RunFrames(2);
  // The floor and walls the player runs between.
  auto& floor = engine::SceneObject::Create("Floor");
  floor.Transform().SetPosition({50, -1, 0});
  floor.AddComponent<engine::BoxShape>().SetSize({120, 1});
  for (int i = 0; i < 500; ++i) {
    auto& prop = engine::SceneObject::Create("Prop " + std::to_string(i));
    prop.Transform().SetPosition({float(i % 100), float(i / 100) * 2.0f + 1.0f, 0});
    auto& box = prop.AddComponent<engine::BoxShape>();
    box.SetSize({0.5f, 0.5f});
    box.SetTrigger(i % 5 == 0);  // some pick-ups and hazards among the solid props
  }
  for (int i = 0; i < 50; ++i) {
    auto& o = engine::SceneObject::Create("Machine " + std::to_string(i));
    o.Transform().SetPosition({float(i * 2), 12, 0});
    AddMachine(o);
  }
  auto& hero = engine::SceneObject::Create("Player");
  hero.Transform().SetPosition({2, 0.5f, 0});
  hero.AddComponent<engine::Body2D>();
  hero.AddComponent<engine::BoxShape>().SetSize({0.5f, 1.0f});
  hero.AddComponent<Driver>();
  return &hero;
}

void BM_BusyRoom600Frames(benchmark::State& state) {
  engine::EngineConfig config;
  config.dataFolder = EMBERWAKE_SAMPLE_DATA;
  config.manualClock = true;
  config.frameDelta = FrameBudget;
  config.logToStderr = false;
  double mean = 0.0;
  for (auto _ : state) {
    state.PauseTiming();
    engine::Engine::Init(config);
    engine::SceneObject* hero = BuildRoom();
    if (engine::World::FindByName("Room") == nullptr) state.SkipWithError("the sample room did not load");
    state.ResumeTiming();
    const auto start = std::chrono::steady_clock::now();
    float farthest = 0.0f;
    for (int f = 0; f < Frames; ++f) {
      // Runs right for two seconds, then left, and so on.
      engine::InputScript::SetAxis("Horizontal", (f / 120) % 2 == 0 ? 1.0f : -1.0f);
      engine::Engine::RunFrames(1);
      farthest = std::max(farthest, hero->Transform().Position().x);
    }
    mean = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / Frames;
    state.PauseTiming();
    // The room must really have been busy: the player ran and the machines switched.
    if (farthest < 5.0f) state.SkipWithError("the player did not move");
    auto* machine = engine::World::FindByName("Machine 0")->Get<engine::Machine>();
    if (machine == nullptr || machine->ActiveStateName().empty()) state.SkipWithError("the machines did not run");
    engine::Engine::Shutdown();
    state.ResumeTiming();
  }
  state.counters["mean_frame_us"] = mean * 1e6;
  state.counters["share_of_16.7ms"] = mean / FrameBudget;
}
BENCHMARK(BM_BusyRoom600Frames)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
