#pragma once

#include "engine/core/Component.h"

// Gives a splash a random uniform size and, half the time, mirrors it.
class SplashAnimator : public engine::Component {
 public:
  float scaleMin = 0.0f;
  float scaleMax = 0.0f;

 protected:
  void OnEnable() override;
};
