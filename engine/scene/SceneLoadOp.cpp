#include "engine/scene/SceneLoadOp.h"

#include <algorithm>

namespace engine {

SceneLoadOp::SceneLoadOp(std::string sceneName, int buildIndex, LoadMode mode, int fetchFrames)
    : sceneName_(std::move(sceneName)), buildIndex_(buildIndex), mode_(mode), fetchFrames_(std::max(1, fetchFrames)) {}

float SceneLoadOp::Progress() const {
  if (IsDone()) return 1.0f;
  // Fetching fills 0..0.9; the last tenth is activation, which a held load never reaches.
  return 0.9f * float(fetchedFrames_) / float(fetchFrames_);
}

bool SceneLoadOp::AdvanceFetch() {
  if (fetchedFrames_ < fetchFrames_) ++fetchedFrames_;
  return Fetched();
}

void SceneLoadOp::Succeed(engine::Scene& scene) {
  scene_ = Ref<engine::Scene>(&scene);
  Complete();
}

void SceneLoadOp::Fail() {
  failed_ = true;
  Complete();
}

}  // namespace engine
