#pragma once

#include "engine/core/Component.h"
#include "engine/reflect/ReflectFriend.h"

// Keeps its object inside a box of world x and y each frame, on the axes that are switched on.
// The position is written only when a clamp changed it, so a body inside the box moves freely.
class ConstrainPosition final : public engine::Component {
 public:
  bool constrainX = false;
  float xMin = 0.0f;
  float xMax = 0.0f;
  bool constrainY = false;
  float yMin = 0.0f;
  float yMax = 0.0f;

  void OnFrame() override;

 private:
  REFLECT_FRIEND;
};
