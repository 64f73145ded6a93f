#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/sprites/SpriteCollectionData.h"
#include "engine/sprites/ToolkitSprite.h"
#include "foundation/SpriteAnimation/SpriteAnimation.h"
#include "foundation/SpriteAnimation/SpriteAnimator.h"
#include "foundation/SpriteAnimation/SpriteAnimatorCallbackHooks.h"

namespace {

constexpr int Animators = 5000;
constexpr double FrameSeconds = 1.0 / 60.0;

// 5,000 started animators looping one 8-frame clip at `fps`, on a 60 Hz manual clock.
std::unique_ptr<SpriteAnimation> BuildWorld(float fps) {
  engine::EngineConfig config;
  config.logToStderr = false;
  config.manualClock = true;
  config.frameDelta = FrameSeconds;
  engine::Engine::Init(config);
  engine::SceneObject& sheet = engine::SceneObject::CreateIn(engine::World::AssetScene(), "Sheet", true);
  auto& collection = sheet.AddComponent<engine::SpriteCollectionData>();
  for (int i = 0; i < 8; ++i) {
    engine::SpriteDefinition d;
    d.name = std::to_string(i);
    collection.AddDefinition(d);
  }
  auto library = std::make_unique<SpriteAnimation>();
  SpriteAnimationClip clip;
  clip.name = "Idle";
  clip.fps = fps;
  clip.frames.resize(8);
  for (int i = 0; i < 8; ++i) {
    clip.frames[size_t(i)].spriteCollection = &collection;
    clip.frames[size_t(i)].spriteId = i;
  }
  library->clips.push_back(clip);
  for (int i = 0; i < Animators; ++i) {
    engine::SceneObject& o = engine::SceneObject::Create("Sprite");
    o.AddComponent<engine::ToolkitSprite>().SetSprite(&collection, 0);
    auto& animator = o.AddComponent<SpriteAnimator>();
    animator.library = library.get();
    animator.Play("Idle");
  }
  engine::Engine::Frame();  // starts and subscribes every animator
  return library;
}

// One after-frame dispatch of the hub: every animator steps once.
void Run(benchmark::State& state, float fps) {
  std::unique_ptr<SpriteAnimation> library = BuildWorld(fps);
  SpriteAnimatorCallbackHooks* hub = SpriteAnimatorCallbackHooks::Instance();
  for (auto _ : state) hub->OnLateUpdate.Dispatch(hub);
  state.counters["animators"] = double(hub->OnLateUpdate.SubscriberCount());
  engine::Engine::Shutdown();
}

// Every step shows a new frame (the toolkit sprite rebuilds each time).
void BM_5000AnimatorsStepNewFrame(benchmark::State& state) { Run(state, 60.0f); }
BENCHMARK(BM_5000AnimatorsStepNewFrame)->Unit(benchmark::kMicrosecond);

// Steps that stay on the shown frame: the animator's own cost.
void BM_5000AnimatorsStepSameFrame(benchmark::State& state) { Run(state, 0.001f); }
BENCHMARK(BM_5000AnimatorsStepSameFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
