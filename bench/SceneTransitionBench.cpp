// One full scene transition (request, held fetch, activation, old room unloaded, collection,
// start frame, finish) between two rooms of 500 objects each, built in code.

#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/scene/Scenes.h"
#include "flow/GameManager.h"
#include "flow/SceneManager.h"
#include "input/InputHandler.h"
#include "persistence/PlayerData.h"
#include "persistence/SceneData.h"
#include "services/AchievementHandler.h"

namespace {

constexpr int ObjectsPerRoom = 500;

// A settings object and 49 roots of ten objects each (a root with nine children).
void BuildRoom(engine::Scene& scene) {
  // The total is 1 settings object, 49 * 10 in the blocks and 9 props, which makes 500.
  engine::SceneObject& settings = engine::SceneObject::CreateIn(scene, "_SceneManager");
  settings.tag = "SceneManager";
  settings.AddComponent<SceneManager>();
  // Ten objects are held back for the settings object and the props, so (500 - 10) / 10 gives 49
  // roots. The sum meets ObjectsPerRoom only when that is a multiple of ten.
  for (int root = 0; root < (ObjectsPerRoom - 10) / 10; ++root) {
    engine::SceneObject& parent = engine::SceneObject::CreateIn(scene, "Block_" + std::to_string(root));
    for (int child = 0; child < 9; ++child) {
      engine::SceneObject& part = engine::SceneObject::CreateIn(scene, "Part");
      part.Transform().SetParent(&parent.Transform());
    }
  }
  for (int extra = 0; extra < 9; ++extra) engine::SceneObject::CreateIn(scene, "Prop");
}

void FullTransition(benchmark::State& state) {
  engine::EngineConfig config;
  config.logToStderr = false;
  engine::Engine::Init(config);
  PlayerData::instance(nullptr);
  SceneData::instance(nullptr);
  // Both rooms share one builder, so a transition has the same amount to build and to unload in
  // either direction.
  engine::Scenes::Register("Room_A", BuildRoom);
  engine::Scenes::Register("Room_B", BuildRoom);
  engine::Scenes::Load("Room_A");
  engine::Engine::RunFrames(1);
  engine::SceneObject& object = engine::SceneObject::Create("_GameManager");
  object.AddComponent<InputHandler>();
  object.AddComponent<AchievementHandler>();
  GameManager& manager = object.AddComponent<GameManager>();
  engine::Engine::RunFrames(1);

  // Room_A is loaded above, so the first transition must go to Room_B; the flag then flips after
  // each one.
  bool toB = true;
  int frames = 0;
  for (auto _ : state) {
    // A new request is made each time because the pointer is moved into the manager.
    auto info = std::make_shared<GameManager::SceneLoadInfo>();
    info->SceneName = toB ? "Room_B" : "Room_A";
    info->EntryGateName = "left1";
    manager.BeginSceneTransition(std::move(info));
    // Frames run until the manager drops its flag. The counter is not reset between iterations, so
    // the limit of 1,000,000 covers the whole run: a transition that never finishes ends the wait,
    // and the name check below then reports it.
    while (manager.IsInSceneTransition && frames < 1000000) {
      engine::Engine::RunFrames(1);
      ++frames;
    }
    if (engine::Scenes::Active().Name() != (toB ? "Room_B" : "Room_A")) state.SkipWithError("the room did not change");
    toB = !toB;
  }
  // The frame total of the run divided by its transitions gives the mean length of one in frames.
  state.counters["frames_per_transition"] =
      benchmark::Counter(static_cast<double>(frames) / static_cast<double>(state.iterations()));
  state.counters["objects_per_room"] = ObjectsPerRoom;
  PlayerData::instance(nullptr);
  SceneData::instance(nullptr);
  engine::Engine::Shutdown();
}
BENCHMARK(FullTransition)->Unit(benchmark::kMillisecond);

}  // namespace
