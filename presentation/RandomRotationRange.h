#pragma once

#include "engine/core/Component.h"

// A random turn about z between `min` and `max` degrees at start and at each enable.
class RandomRotationRange : public engine::Component {
 public:
  float min = 0.0f;
  float max = 0.0f;

 protected:
  void OnStart() override;
  void OnEnable() override;

 private:
  void Turn();
};
