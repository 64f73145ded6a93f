#pragma once

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

// Puts its object on a depth a moment after each enabling, jittered slightly so that props
// on one plane draw in a stable order.
class SetZ : public engine::Component {
 public:
  float z = 0.0f;
  bool dontRandomize = false;
  bool randomizeFromStartingValue = false;
  float delayBeforeRandomizing = 0.5f;
  float setZ = 0.0f;

  void OnEnable() override;

 private:
  engine::Routine Apply();
};
