#pragma once

#include "engine/core/Component.h"

// Turns its object about the vertical axis with the player's horizontal input.
class RotationController : public engine::Component {
 public:
  float speed = 1.0f;

 protected:
  void OnFrame() override;
};
