#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vec2.h"

namespace engine {
class CircleShape;
}

// One placeable map marker object. `colour` counts blue 0, red 1, yellow 2, white 3; `id` is the
// object's index within its colour, which is also the index of the placed position it draws.
// Every enabled marker is in one class-wide list.
class InvMarker final : public engine::Component {
 public:
  int colour = 0;
  int id = 0;
  engine::Ref<engine::CircleShape> circle;

  static const std::vector<engine::Ref<InvMarker>>& GetMarkerList() { return markers_; }
  // Whether a circle at `worldPos` with `radius` reaches this marker's circle (radii unscaled).
  bool IsColliding(engine::Vec2 worldPos, float radius) const;

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  static inline std::vector<engine::Ref<InvMarker>> markers_;
};
