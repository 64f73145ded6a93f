#pragma once

#include <string>

#include "engine/fsm/EventId.h"

namespace engine {

class State;

// Event -> target state by name; the target is looked up when first taken.
struct Transition {
  EventId event;
  std::string to;
  State* target = nullptr;
};

}  // namespace engine
