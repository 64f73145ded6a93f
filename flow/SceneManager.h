#pragma once

#include "engine/core/Component.h"
#include "flow/GlobalEnums.h"

// The settings of one room, on its object tagged "SceneManager".
class SceneManager : public engine::Component {
 public:
  // The map zone the room belongs to: presence, respawn zone and zone tests read it.
  GlobalEnums::MapZone mapZone = GlobalEnums::MapZone::NONE;
};
