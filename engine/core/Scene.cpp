#include "engine/core/Scene.h"

#include "engine/core/SceneObject.h"

namespace engine {

Scene::Scene(std::string sceneName, int buildIndex, Kind kind) : buildIndex_(buildIndex), kind_(kind) {
  name = std::move(sceneName);
}

Scene::~Scene() {
  while (!roots_.empty()) roots_.pop_back();
}

std::vector<SceneObject*> Scene::RootObjects() const {
  std::vector<SceneObject*> out;
  out.reserve(roots_.size());
  for (const auto& r : roots_) out.push_back(r.get());
  return out;
}

}  // namespace engine
