#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Body2D;
}

// Turns the object to face the way its body moves, plus `angleOffset` degrees.
class SetAngleToVelocity : public engine::Component {
 public:
  engine::Ref<engine::Body2D> rb;
  float angleOffset = 0.0f;

 protected:
  void OnCreate() override;
  void OnFrame() override;
};
