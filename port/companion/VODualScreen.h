#pragma once

#include "engine/core/Component.h"

// The second-display companion: the one persistent component that drives the second display
// and the port's per-frame work. Started once per run; it lives until the app ends.
class VODualScreen : public engine::Component {
 public:
  // Set once by EnsureStarted; back to false when the engine shuts down.
  static bool started;

  // Once per run: creates the persistent object "VODualScreen" with this component.
  static void EnsureStarted();
};
