// 500 trigger reporters, each with a listener on all three events, and 100 trackers, over
// 2,000 pairs that overlap throughout (3 visitors per reporter, 5 per tracker); one physics
// step per iteration, so each pair gives one stay notice. The same areas with components that
// take the notices and do nothing are the baseline. The goal is within 1.3 times per contact.

#include <benchmark/benchmark.h>

#include <string>

#include "bench/BenchEngine.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/BoxShape.h"
#include "engine/physics/Shape2D.h"
#include "world/triggers/TrackTriggerObjects.h"
#include "world/triggers/TriggerEnterEvent.h"

namespace {

constexpr int kReporters = 500;
constexpr int kTrackers = 100;
constexpr int kVisitorsPerReporter = 3;
constexpr int kVisitorsPerTracker = 5;
constexpr int kPairs = kReporters * kVisitorsPerReporter + kTrackers * kVisitorsPerTracker;

class EmptyTriggerComponent final : public engine::Component {
 public:
  void OnTriggerBegin(engine::Shape2D&) override {}
  void OnTriggerStay(engine::Shape2D&) override {}
  void OnTriggerEnd(engine::Shape2D&) override {}
};

struct Listener {
  int heard = 0;
  void Heard(engine::Shape2D&, engine::SceneObject&) { ++heard; }
};

engine::SceneObject& Box(const std::string& name, engine::Vec2 at, float size, bool area) {
  auto& o = engine::SceneObject::Create(name);
  o.Transform().SetPosition(engine::Vec3(at.x, at.y, 0.0f));
  if (area) o.AddComponent<engine::Body2D>().SetType(engine::BodyType2D::Kinematic);
  auto& box = o.AddComponent<engine::BoxShape>();
  box.SetSize(engine::Vec2(size, size));
  box.SetTrigger(area);
  return o;
}

void Run(benchmark::State& state, bool reporters) {
  benchsupport::InitManualEngine();
  Listener listener;
  for (int i = 0; i < kReporters + kTrackers; ++i) {
    const engine::Vec2 at(float(i % 30) * 4.0f, float(i / 30) * 4.0f);
    engine::SceneObject& area = Box("Area " + std::to_string(i), at, 2.0f, true);
    const bool tracker = i >= kReporters;
    if (!reporters) {
      area.AddComponent<EmptyTriggerComponent>();
    } else if (tracker) {
      area.AddComponent<TrackTriggerObjects>();
    } else {
      auto& reporter = area.AddComponent<TriggerEnterEvent>();
      reporter.OnTriggerEntered.Add(listener, &Listener::Heard);
      reporter.OnTriggerExited.Add(listener, &Listener::Heard);
      reporter.OnTriggerStayed.Add(listener, &Listener::Heard);
    }
    const int visitors = tracker ? kVisitorsPerTracker : kVisitorsPerReporter;
    for (int v = 0; v < visitors; ++v) {
      Box("Visitor " + std::to_string(i) + "." + std::to_string(v), at + engine::Vec2(float(v) * 0.2f - 0.4f, 0.0f),
          0.5f, false);
    }
  }
  engine::Engine::RunFrames(3);  // past the start calls and the entering notices
  for (auto _ : state) engine::Engine::RunFrames(1);
  state.counters["contacts"] = benchmark::Counter(double(kPairs), benchmark::Counter::kIsIterationInvariantRate |
                                                                      benchmark::Counter::kInvert);
  benchmark::DoNotOptimize(listener.heard);
  engine::Engine::Shutdown();
}

void BM_2000PairsOneStepByReportersAndTrackers(benchmark::State& state) { Run(state, true); }
BENCHMARK(BM_2000PairsOneStepByReportersAndTrackers)->Unit(benchmark::kMicrosecond);

void BM_2000PairsOneStepByEmptyComponents(benchmark::State& state) { Run(state, false); }
BENCHMARK(BM_2000PairsOneStepByEmptyComponents)->Unit(benchmark::kMicrosecond);

}  // namespace
