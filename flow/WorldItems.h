#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
}

namespace Tolvane {

// Authoring asset: the world's geo rocks, listed by the tools. The running game never loads it.
class WorldItems : public engine::Object {
 public:
  std::vector<engine::Ref<engine::SceneObject>> geoRocks;

  // Kept for the tools that call it; the list is filled by hand.
  void RegisterGeoRock(engine::SceneObject* geoRock) { (void)geoRock; }
};

}  // namespace Tolvane
