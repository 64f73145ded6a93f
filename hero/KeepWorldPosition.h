#pragma once

#include "engine/core/Component.h"

// Pins the object's world x and/or y every frame, whatever its parent does.
class KeepWorldPosition : public engine::Component {
 public:
  bool keepX = false;
  float xPosition = 0.0f;
  bool keepY = false;
  float yPosition = 0.0f;

 protected:
  void OnFrame() override;
};
