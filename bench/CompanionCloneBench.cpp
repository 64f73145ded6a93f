// The companion's pane clone of a synthetic inventory screen (about 3000 objects with sprites
// and state machines, some parts inactive) against a bare engine copy of the same tree under
// the same parent, the floor the clone cannot go below. Goal: within 1.3 times the floor;
// prints ours over the floor as "ratio". Both sides are timed in this thread's processor time,
// the copy's destruction left out.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "bench/BenchPair.h"
#include "bench/BenchEngine.h"
#include "engine/core/Destroy.h"
#include "engine/core/Rect.h"
#include "engine/core/SceneObject.h"
#include "engine/fsm/Machine.h"
#include "engine/fsm/MachineData.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteDraw.h"
#include "engine/render/Texture.h"
#include "engine/scene/Instantiate.h"
#include "port/companion/VODualScreen.h"

namespace {

constexpr int Groups = 60;
constexpr int ItemsPerGroup = 50;  // 60 × (1 + 50) + 1 = 3061 objects

void AddMachine(engine::SceneObject& object, const std::string& name) {
  auto data = std::make_shared<engine::MachineData>();
  data->name = name;
  data->startState = "Idle";
  data->states.push_back(engine::MachineData::StateData{"Idle", {}, {}});
  if (!object.AddComponent<engine::Machine>().SetData(std::move(data), {})) std::abort();
}

// "Inv" under "Inventory": groups of items, each item a sprite; every group has a machine (a
// fifth of them one the clone keeps), every tenth item one, and every seventh group is inactive.
struct Screen {
  engine::SceneObject* inventory = nullptr;
  engine::SceneObject* inv = nullptr;
  std::shared_ptr<engine::Texture> art;
  std::shared_ptr<engine::Sprite> sprite;
  int objects = 0;
};

Screen MakeScreen() {
  Screen s;
  s.art = engine::Texture::Create(8, 8);
  s.sprite = engine::Sprite::Create(s.art, engine::Rect(0.0f, 0.0f, 8.0f, 8.0f));
  s.inventory = &engine::SceneObject::Create("Inventory");
  s.inv = &engine::SceneObject::Create("Inv");
  s.inv->Transform().SetParent(&s.inventory->Transform(), false);
  AddMachine(*s.inv, "UI Inventory");
  s.objects = 1;
  for (int g = 0; g < Groups; ++g) {
    engine::SceneObject& group = engine::SceneObject::Create("Group_" + std::to_string(g));
    group.Transform().SetParent(&s.inv->Transform(), false);
    AddMachine(group, g % 5 == 0 ? "Check Active" : "Update Text");
    ++s.objects;
    for (int i = 0; i < ItemsPerGroup; ++i) {
      engine::SceneObject& item = engine::SceneObject::Create("Item_" + std::to_string(i));
      item.Transform().SetParent(&group.Transform(), false);
      item.Transform().SetLocalPosition({float(i) * 0.5f, float(g) * 0.5f, 0.0f});
      item.AddComponent<engine::SpriteDraw>().sprite = s.sprite;
      if (i % 10 == 0) AddMachine(item, "Set Pieces");
      ++s.objects;
    }
    if (g % 7 == 3) group.SetActive(false);
  }
  return s;
}

// A companion component that never runs (its object is inactive), for its clone builder.
VODualScreen& Companion() {
  engine::SceneObject& host = engine::SceneObject::Create("VODualScreen");
  host.SetActive(false);
  VODualScreen& ds = host.AddComponent<VODualScreen>();
  ds.EnsureCompRoot();
  return ds;
}

void BM_InstantiateInventoryBare(benchmark::State& state) {
  benchsupport::InitManualEngine();
  const Screen screen = MakeScreen();
  VODualScreen& ds = Companion();
  double spent = 0.0;
  for (auto _ : state) {
    const double start = bench::ThreadSeconds();
    engine::SceneObject& copy = engine::Instantiate(*screen.inv, ds.compRoot.Get());
    spent += bench::ThreadSeconds() - start;
    benchmark::DoNotOptimize(&copy);
    engine::DestroyNow(copy);
  }
  const double floor = spent / double(state.iterations());
  bench::PairFloors::Get().Note("clone", floor, state.iterations());
  state.counters["floor_ms"] = floor * 1e3;
  state.counters["objects"] = double(screen.objects);
  engine::Engine::Shutdown();
}
BENCHMARK(BM_InstantiateInventoryBare)->Unit(benchmark::kMillisecond);

void BM_BuildInventoryPaneClone(benchmark::State& state) {
  benchsupport::InitManualEngine();
  const Screen screen = MakeScreen();
  VODualScreen& ds = Companion();
  double spent = 0.0;
  for (auto _ : state) {
    const double start = bench::ThreadSeconds();
    engine::SceneObject& copy = ds.BuildPaneClone(VODualScreen::COMP_INV, *screen.inv);
    spent += bench::ThreadSeconds() - start;
    benchmark::DoNotOptimize(&copy);
    engine::DestroyNow(copy);
  }
  const double ours = spent / double(state.iterations());
  state.counters["ours_ms"] = ours * 1e3;
  bench::PairFloors::Get().SetRatio(state, "clone", ours);
  state.counters["objects"] = double(screen.objects);
  engine::Engine::Shutdown();
}
BENCHMARK(BM_BuildInventoryPaneClone)->Unit(benchmark::kMillisecond);

}  // namespace
