#pragma once

#include "engine/core/Component.h"

// How far a bench leans; the hero sits at this tilt.
class RestBenchTilt : public engine::Component {
 public:
  float tilt = 0.0f;

  float GetTilt() const { return tilt; }
};
