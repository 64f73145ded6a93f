#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Body2D;
}

// Gives thrown debris a random start angle and, once it is flying, one spin by its sideways
// speed.
class SpinSelf : public engine::Component {
 public:
  float spinFactor = -7.5f;
  int stepCounter = 0;
  bool spun = false;

  void OnStart() override;
  void OnPhysicsStep() override;

 private:
  engine::Ref<engine::Body2D> body;
};
