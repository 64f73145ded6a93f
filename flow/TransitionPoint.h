#pragma once

#include <string>

#include "engine/core/Component.h"

// A transition gate of a room.
class TransitionPoint : public engine::Component {
 public:
  // The object name of the last gate that started a transition ("" at start); conditional
  // additive loads compare it with their door trigger.
  static inline std::string lastEntered;
};
