/*
 * Builds a scene, destroys its root objects along with it, and lists the roots as a copied vector
 * of pointers the scene still owns.
 */
#include "engine/core/Scene.h"

#include "engine/core/SceneObject.h"

namespace engine {

Scene::Scene(std::string sceneName, int buildIndex, Kind kind) : buildIndex_(buildIndex), kind_(kind) {
  name = std::move(sceneName);
}

Scene::~Scene() {
  roots_.DestroyFromBack();
}

std::vector<SceneObject*> Scene::RootObjects() const {
  std::vector<SceneObject*> out;
  out.reserve(size_t(roots_.Count()));
  for (SceneObject* r : roots_) out.push_back(r);
  return out;
}

}  // namespace engine
