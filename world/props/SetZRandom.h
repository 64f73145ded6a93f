#pragma once

#include "engine/core/Component.h"

// Puts its object on a random depth at each enabling.
class SetZRandom : public engine::Component {
 public:
  float zMin = 0.0f;
  float zMax = 0.0f;

  void OnEnable() override;
};
