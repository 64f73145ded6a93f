#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
}

// Puts an inactive copy of the completion frame just in front of its object (a portrait), as
// the portrait's sibling, at start.
class GeneratePortraitFrame final : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> frameObject;

  void OnStart() override;
};
