#pragma once

#include <string>

#include "engine/core/AsyncOp.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"

namespace engine {

// Single replaces every loaded scene (not the persistent set) and makes the new one active;
// Additive adds it and leaves the active scene as it is.
enum class LoadMode { Single = 0, Additive = 1 };

// An asynchronous scene load, made by Scenes::LoadAsync and driven by the scene-load phase
// of each frame. While activation is held (allowActivation false) the load stops at 0.9 and
// IsDone() stays false. It completes exactly once: after activation (Scene() is the new scene)
// or after a failure (Failed(), an error logged, no scene). Completion always happens on a
// frame after the request, never inside it.
class SceneLoadOp final : public AsyncOp {
 public:
  SceneLoadOp(std::string sceneName, int buildIndex, LoadMode mode, int fetchFrames);

  // May be changed at any time; the load reads it at each scene-load phase.
  bool allowActivation = true;
  // Stored for callers; loads are served in request order whatever their priority.
  int priority = 0;

  float Progress() const override;
  bool Failed() const noexcept { return failed_; }
  const std::string& SceneName() const noexcept { return sceneName_; }
  int BuildIndex() const noexcept { return buildIndex_; }
  LoadMode Mode() const noexcept { return mode_; }
  // The activated scene; absent before completion, after a failure and once it is unloaded.
  engine::Scene* Scene() const noexcept { return scene_.Get(); }

 private:
  friend class SceneLoadDriver;  // the scene-load phase, in Scenes.cpp

  // One scene-load phase of fetching; true once the fetch is complete.
  bool AdvanceFetch();
  bool Fetched() const noexcept { return fetchedFrames_ >= fetchFrames_; }
  void Succeed(engine::Scene& scene);
  void Fail();

  std::string sceneName_;
  int buildIndex_;
  LoadMode mode_;
  int fetchFrames_;
  int fetchedFrames_ = 0;
  bool failed_ = false;
  Ref<engine::Scene> scene_;
};

}  // namespace engine
