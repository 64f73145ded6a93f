#pragma once

#include "engine/core/Component.h"

// A bench respawn point: the player data records its object's name and which way the hero faces.
class RespawnMarker : public engine::Component {
 public:
  bool respawnFacingRight = false;
};
