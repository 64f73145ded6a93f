#pragma once

#include <optional>
#include <string>

#include "engine/core/Component.h"

// The second-display companion: the one persistent component that drives the second display
// and the port's per-frame services. Started once per run; it lives until the app ends.
class VODualScreen final : public engine::Component {
 public:
  // Set once by EnsureStarted; back to false when the engine shuts down.
  static inline bool started = false;

  // True while the game's own inventory is anywhere but closed; written by the companion's
  // tick from its inventory poll, read by the tweaks.
  static inline bool GameInventoryOpen = false;

  // Once per run: creates the persistent object "VODualScreen" with this component.
  static void EnsureStarted();

  // The player-data bool that marks the map of the game manager's current map zone as owned
  // ("mapCrossroads", "mapCity", ...); none for a zone without a map, without a game manager,
  // or on an error.
  static std::optional<std::string> MapBoolForCurrentZone();
};
