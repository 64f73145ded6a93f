#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Body2D;
}

// Turns the object to face the way its body moves, plus `angleOffset` degrees.
class SetAngleToVelocity : public engine::Component {
 public:
  // Set in scene data; without one the object keeps its rotation.
  engine::Ref<engine::Body2D> rb;
  float angleOffset = 0.0f;

 protected:
  void OnFrame() override;
};
