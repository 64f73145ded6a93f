#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vec2.h"

namespace engine {
class SceneObject;
}

// Places the shade marker of a room whose drawing shows several doors at the point of the door
// the hero came in by.
class PositionShadeMarkerPerDoor final : public engine::Component {
 public:
  struct DoorShadePosition {
    engine::Ref<engine::SceneObject> door;
    engine::Vec2 position;
  };

  engine::Ref<engine::SceneObject> shadeMarker;
  std::vector<DoorShadePosition> shadePositions;

 protected:
  void OnStart() override;
};
