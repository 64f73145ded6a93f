#pragma once

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "flow/GlobalEnums.h"

// One zone's ambient particles, shown in rooms of that zone.
struct SceneParticles {
  engine::Ref<engine::SceneObject> particleObject;
  GlobalEnums::MapZone mapZone = GlobalEnums::MapZone::NONE;
};
