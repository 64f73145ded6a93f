#pragma once

#include "engine/core/Component.h"

// A hazard respawn point: the player data records its world position and which way the hero faces.
class HazardRespawnMarker : public engine::Component {
 public:
  bool respawnFacingRight = false;
};
