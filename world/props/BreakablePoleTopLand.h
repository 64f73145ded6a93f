#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

// The flying top of a broken pole: it settles where it lands on the terrain upside down.
class BreakablePoleTopLand : public engine::Component {
 public:
  float angleMin = 165.0f;
  float angleMax = 195.0f;
  std::vector<engine::Ref<engine::SceneObject>> effects;

  void OnContactBegin(const engine::Contact2D& collision) override;
};
