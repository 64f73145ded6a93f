#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
}

// Puts an inactive copy of the new-information dot beside its object's portrait at start.
class GenerateJournalNewDot final : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> newDotObject;

  void OnStart() override;
};
