// 1,000 trigger pairs that overlap throughout, 100 physics steps per iteration: each owner
// hears its stay notices through its machine's stay-phase Trigger2dEventLayer (contact proxy,
// phase re-check, tag and layer filter, store), or through a plain component doing the same
// filter and store. The goal is within 1.3 times per contact. A third run keeps the pairs apart,
// to show what the machines cost without any contact.

#include <benchmark/benchmark.h>

#include <string>

#include "actions/contacts/ContactFilter.h"
#include "actions/contacts/Trigger2dEventLayer.h"
#include "bench/BenchEngine.h"
#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/fsm/Machine.h"
#include "engine/fsm/State.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/BoxShape.h"
#include "engine/physics/Shape2D.h"

namespace {

constexpr int kPairs = 1000;
constexpr int kSteps = 100;

class PlainTriggerStay final : public engine::Component {
 public:
  engine::StringParam collideTag{std::string("Player")};
  engine::IntParam collideLayer = engine::IntParam::None();
  engine::Ref<engine::SceneObject> stored;

  void OnTriggerStay(engine::Shape2D& other) override {
    engine::SceneObject& object = other.Object();
    if (!contacts::Matches(collideTag, collideLayer, object)) return;
    stored = engine::Ref<engine::SceneObject>(&object);
  }
};

engine::SceneObject& Trigger(const std::string& name, engine::Vec2 at, bool withBody) {
  auto& o = engine::SceneObject::Create(name);
  o.Transform().SetPosition(engine::Vec3(at.x, at.y, 0.0f));
  if (withBody) {
    auto& body = o.AddComponent<engine::Body2D>();
    body.SetType(engine::BodyType2D::Kinematic);
  }
  auto& box = o.AddComponent<engine::BoxShape>();
  box.SetSize(engine::Vec2(1.0f, 1.0f));
  box.SetTrigger(withBody);
  return o;
}

enum class Mode { Action, Component, ActionApart };

void Run(benchmark::State& state, Mode mode) {
  const bool machines = mode != Mode::Component;
  benchsupport::InitManualEngine();
  for (int i = 0; i < kPairs; ++i) {
    const engine::Vec2 at(float(i % 40) * 3.0f, float(i / 40) * 3.0f);
    engine::SceneObject& owner = Trigger("Owner " + std::to_string(i), at, true);
    engine::SceneObject& other = Trigger("Other " + std::to_string(i), at + engine::Vec2(mode == Mode::ActionApart ? 1.5f : 0.5f, 0.0f), false);
    other.tag = "Player";
    if (machines) {
      auto& listen = owner.AddComponent<engine::Machine>().AddState("Listen").Add<Trigger2dEventLayer>();
      listen.trigger = engine::ContactPhase2D::Stay;
      listen.collideTag = engine::StringParam(std::string("Player"));
    } else {
      owner.AddComponent<PlainTriggerStay>();
    }
  }
  engine::Engine::RunFrames(3);  // past the start calls and the entering contacts
  for (auto _ : state) engine::Engine::RunFrames(kSteps);
  state.counters["contacts"] =
      benchmark::Counter(double(kPairs) * kSteps, benchmark::Counter::kIsIterationInvariantRate |
                                                      benchmark::Counter::kInvert);
  engine::Engine::Shutdown();
}

void BM_1000TriggerPairsStay100StepsByTrigger2dEventLayer(benchmark::State& state) { Run(state, Mode::Action); }
BENCHMARK(BM_1000TriggerPairsStay100StepsByTrigger2dEventLayer)->Unit(benchmark::kMillisecond);

void BM_1000TriggerPairsStay100StepsByAComponent(benchmark::State& state) { Run(state, Mode::Component); }
BENCHMARK(BM_1000TriggerPairsStay100StepsByAComponent)->Unit(benchmark::kMillisecond);

void BM_1000Trigger2dEventLayerMachinesApart100Steps(benchmark::State& state) { Run(state, Mode::ActionApart); }
BENCHMARK(BM_1000Trigger2dEventLayerMachinesApart100Steps)->Unit(benchmark::kMillisecond);

}  // namespace
