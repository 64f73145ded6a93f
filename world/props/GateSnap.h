#pragma once

#include "engine/core/Component.h"

// Holds its object on a grid on the play plane every frame.
class GateSnap : public engine::Component {
 public:
  float snapX = 0.5f;
  float snapY = 0.5f;

  void OnFrame() override;
};
