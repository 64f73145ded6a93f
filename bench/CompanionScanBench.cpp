// The companion's tutorial and credit scan over loaded scenes of a few thousand objects, against
// a bare pre-order walk of the same trees. "ratio" is the scan's time over the walk's.

#include <chrono>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/BenchEngine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/scene/Scenes.h"
#include "port/companion/VODualScreen.h"

namespace {

// `scenes` scenes of `roots` roots, each root a chain of `depth` levels with `fan` children per
// level: mostly plain objects on layer 0, with the HUD-layer objects a room carries (some of
// them tutorials, focus prompts and credits) among them.
struct Rooms {
  VODualScreen* ds = nullptr;
  int objects = 0;

  Rooms(int scenes, int roots, int depth, int fan) {
    benchsupport::InitManualEngine();
    for (int s = 0; s < scenes; ++s) {
      engine::Scene& scene = engine::World::AddScene("Room_" + std::to_string(s), s + 1);
      engine::World::SetActiveScene(scene);
      for (int r = 0; r < roots; ++r) {
        engine::SceneObject& root = Make("Root_" + std::to_string(r), nullptr, r % 7 == 0 ? 5 : 0);
        Grow(root, depth, fan, r);
      }
    }
    engine::SceneObject& host = engine::SceneObject::Create("VODualScreen");
    host.KeepAcrossLoads();
    ds = &host.AddComponent<VODualScreen>();
  }
  ~Rooms() { engine::Engine::Shutdown(); }

  engine::SceneObject& Make(const std::string& name, engine::SceneObject* parent, int layer) {
    engine::SceneObject& o = engine::SceneObject::Create(name);
    if (parent != nullptr) o.Transform().SetParent(&parent->Transform(), false);
    o.SetLayer(layer);
    ++objects;
    return o;
  }

  void Grow(engine::SceneObject& parent, int depth, int fan, int seed) {
    if (depth == 0) return;
    for (int i = 0; i < fan; ++i) {
      const int n = objects;
      std::string name = "Prop_Piece_" + std::to_string(n);
      int layer = 0;
      if (n % 400 == 0) {
        name = "Tutorial_Prompt_" + std::to_string(n);
        layer = 5;
      } else if (n % 997 == 0) {
        name = "Credit_Line_" + std::to_string(n);
        layer = 5;
      } else if (n % 13 == 0) {
        name = "Hud_Piece_" + std::to_string(n);
        layer = 5;
      }
      engine::SceneObject& child = Make(name, &parent, layer);
      if (layer == 0) Grow(child, depth - 1, fan, seed + i);
    }
  }
};

void Walk(engine::Transform& t, long& sum) {
  sum += t.Object().Layer();
  for (int i = 0; i < t.ChildCount(); ++i) {
    if (engine::Transform* child = t.Child(i)) Walk(*child, sum);
  }
}

long BareWalk() {
  long sum = 0;
  const int count = engine::Scenes::Count();
  for (int i = 0; i < count; ++i) {
    const engine::Scene* scene = engine::Scenes::At(i);
    if (scene == nullptr) continue;
    for (engine::SceneObject* root : scene->RootObjects()) {
      if (root != nullptr) Walk(root->Transform(), sum);
    }
  }
  return sum;
}

constexpr int Scenes = 3;
constexpr int Roots = 12;
constexpr int Depth = 4;
constexpr int Fan = 3;

void BM_ScanTutorials(benchmark::State& state) {
  Rooms rooms(Scenes, Roots, Depth, Fan);
  rooms.ds->ScanTutorials(VODualScreen::TUT_LAYER);  // the first scan routes; later ones find
  for (auto _ : state) {
    rooms.ds->ScanTutorials(VODualScreen::TUT_LAYER);
    benchmark::DoNotOptimize(rooms.ds->tutRoots.size());
  }
  state.counters["objects"] = rooms.objects;
}
BENCHMARK(BM_ScanTutorials);

void BM_PreOrderWalk(benchmark::State& state) {
  Rooms rooms(Scenes, Roots, Depth, Fan);
  for (auto _ : state) benchmark::DoNotOptimize(BareWalk());
  state.counters["objects"] = rooms.objects;
}
BENCHMARK(BM_PreOrderWalk);

// Both over the same trees in turn; the goal is a ratio within 2.
void BM_ScanOverWalkRatio(benchmark::State& state) {
  Rooms rooms(Scenes, Roots, Depth, Fan);
  rooms.ds->ScanTutorials(VODualScreen::TUT_LAYER);
  using Clock = std::chrono::steady_clock;
  Clock::duration scan{};
  Clock::duration walk{};
  for (auto _ : state) {
    const auto a = Clock::now();
    rooms.ds->ScanTutorials(VODualScreen::TUT_LAYER);
    const auto b = Clock::now();
    benchmark::DoNotOptimize(BareWalk());
    const auto c = Clock::now();
    scan += b - a;
    walk += c - b;
  }
  state.counters["objects"] = rooms.objects;
  state.counters["ratio"] = walk.count() > 0 ? double(scan.count()) / double(walk.count()) : 0.0;
}
BENCHMARK(BM_ScanOverWalkRatio);

}  // namespace
