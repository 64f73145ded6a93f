#pragma once

#include "engine/core/Component.h"

// Scene data only: a blur amount kept with the object.
class BlurControl : public engine::Component {
 public:
  float value = 0.0f;
};
