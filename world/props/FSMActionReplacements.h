#pragma once

#include "engine/core/Color.h"

namespace engine {
class Component;
}

// Two small helpers that scene machines of the grass used to do with actions.
class FSMActionReplacements final {
 public:
  FSMActionReplacements() = delete;

  enum class Directions : int { Right = 0, Up = 1, Left = 2, Down = 3, Unknown = 4 };

  // The colour of the own material of the component's renderer; nothing without a renderer.
  static void SetMaterialColor(engine::Component* component, engine::Color color);
  // Quarter by plain thresholds: negative angles read as right, 360 and above (and NaN) as
  // unknown. Stored data relies on exactly these answers.
  static Directions CheckDirectionWithBrokenBehaviour(float angle);
};
