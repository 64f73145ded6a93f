#pragma once

#include <span>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

// Picks one template from a weighted list; breakables use it for what they release.
class Probability final {
 public:
  struct ProbabilityGameObject {
    engine::Ref<engine::SceneObject> prefab;
    float probability = 1.0f;
  };

  Probability() = delete;

  // None without entries; the only entry whatever its probability. Otherwise the entries are
  // ranked by probability and a draw in [0, total] (zeros counting as 1 in the total) lands on
  // the last entry whose running sum before it is at most the draw.
  static engine::SceneObject* GetRandomGameObjectByProbability(std::span<const ProbabilityGameObject> entries);
};
