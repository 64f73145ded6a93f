// A room of 2,000 tufts, each a trigger with one sprite renderer in a child, and a walker
// crossing elsewhere in the room; one frame per iteration. Baseline: the same objects without
// grass components. The goals: idle tufts within 1.05 times the baseline, and the cost of a
// swaying tuft per frame (the 50-swaying room minus the idle one, divided by 50, and the sway
// hook's own work for the 50 measured alone).

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/BenchEngine.h"
#include "engine/core/Curve.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/BoxShape.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/render/SpriteDraw.h"
#include "world/props/GrassBehaviour.h"

namespace {

constexpr int kTufts = 2000;
constexpr int kSwaying = 50;

enum class Room { WithoutGrass, IdleGrass, SwayingGrass, SwayHookOnly };

void Run(benchmark::State& state, Room room) {
  benchsupport::InitManualEngine();
  {
    auto material = engine::Material::Create(engine::Shader::Find("Sprites/Default"));
    material->name = "Grass";
    std::vector<GrassBehaviour*> tufts;
    for (int i = 0; i < kTufts; ++i) {
      auto& o = engine::SceneObject::Create("Tuft " + std::to_string(i));
      o.Transform().SetPosition(engine::Vec3(float(i % 100) * 2.0f, float(i / 100) * 3.0f, 0.004f));
      auto& box = o.AddComponent<engine::BoxShape>();
      box.SetSize(engine::Vec2(1.0f, 1.0f));
      box.SetTrigger(true);
      auto& sprite = engine::SceneObject::Create("Sprite");
      sprite.Transform().SetParent(&o.Transform(), false);
      sprite.AddComponent<engine::SpriteDraw>().SetSharedMaterial(material);
      if (room == Room::WithoutGrass) continue;
      auto& tuft = o.AddComponent<GrassBehaviour>();
      tuft.walkReactCurve = engine::Curve::Linear();
      tuft.walkReactLength = 1e9f;  // a sway that outlasts the run
      tufts.push_back(&tuft);
    }
    // A walker crossing an empty stretch of the room, so that physics has a moving body.
    auto& walker = engine::SceneObject::Create("Walker");
    walker.Transform().SetPosition(engine::Vec3(-50.0f, -20.0f, 0.0f));
    auto& body = walker.AddComponent<engine::Body2D>();
    body.SetType(engine::BodyType2D::Kinematic);
    walker.AddComponent<engine::BoxShape>().SetSize(engine::Vec2(1.0f, 2.0f));
    body.SetVelocity(engine::Vec2(1.0f, 0.0f));

    engine::Engine::RunFrames(3);  // past the start calls
    if (room == Room::SwayingGrass || room == Room::SwayHookOnly) {
      for (int i = 0; i < kSwaying; ++i) {
        GrassBehaviour& tuft = *tufts[size_t(i) * (kTufts / kSwaying)];
        tuft.WindReact(*tuft.Object().Get<engine::BoxShape>());
      }
    }
    if (room == Room::IdleGrass && GrassBehaviour::BusyCount() != 0) state.SkipWithError("idle tufts are visited");
    if (room == Room::SwayHookOnly) {
      // The per-frame work of the swaying tufts alone, outside the noise of the whole frame.
      for (auto _ : state) GrassBehaviour::SwayAll();
      state.counters["per_swaying_tuft"] = benchmark::Counter(
          double(kSwaying), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    } else {
      for (auto _ : state) engine::Engine::RunFrames(1);
    }
    if (room == Room::SwayingGrass || room == Room::SwayHookOnly) {
      state.counters["swaying"] = double(kSwaying);
      if (GrassBehaviour::BusyCount() != size_t(kSwaying)) state.SkipWithError("the swaying tufts settled");
    }
    state.counters["tufts"] = double(room == Room::WithoutGrass ? 0 : kTufts);
  }
  engine::Engine::Shutdown();
}

void BM_RoomWithoutGrassComponents(benchmark::State& state) { Run(state, Room::WithoutGrass); }
BENCHMARK(BM_RoomWithoutGrassComponents)->Unit(benchmark::kMicrosecond);

void BM_Room2000IdleTufts(benchmark::State& state) { Run(state, Room::IdleGrass); }
BENCHMARK(BM_Room2000IdleTufts)->Unit(benchmark::kMicrosecond);

void BM_Room2000Tufts50Swaying(benchmark::State& state) { Run(state, Room::SwayingGrass); }
BENCHMARK(BM_Room2000Tufts50Swaying)->Unit(benchmark::kMicrosecond);

void BM_SwayOf50Tufts(benchmark::State& state) { Run(state, Room::SwayHookOnly); }
BENCHMARK(BM_SwayOf50Tufts)->Unit(benchmark::kMicrosecond);

}  // namespace
