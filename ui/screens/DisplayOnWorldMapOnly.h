#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Renderer;
}
class GameMap;

// A label (typically an area name) drawn on the world map and hidden on quick maps.
class DisplayOnWorldMapOnly final : public engine::Component {
 public:
  engine::Ref<GameMap> gameMap;
  engine::Ref<engine::Renderer> meshRenderer;

 protected:
  void OnEnable() override;
};
