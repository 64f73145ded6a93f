#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class CircleShape;
}
class InvMarker;
class MapMarkerMenu;

// On the placement cursor: tells the marker menu, every frame, which markers the cursor touches.
class InvMarkerCollide final : public engine::Component {
 public:
  engine::Ref<MapMarkerMenu> markerMenu;
  engine::Ref<engine::CircleShape> circle;
  std::vector<engine::Ref<InvMarker>> previousMarkers;

  // Markers seen last time that are no longer enabled leave the menu's list.
  void ResetMarkerSelection();

 protected:
  void OnCreate() override;
  void OnFrame() override;
  void OnDisable() override;
};
