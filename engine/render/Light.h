#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"

namespace engine {

enum class LightKind { Point, Directional, Spot };

// A light as state: the compositor does not shade with it. Enabled is the component's flag.
class Light final : public Component {
 public:
  LightKind kind = LightKind::Point;
  Color color = Color::White();
  float intensity = 1.0f;
  float range = 10.0f;
};

}  // namespace engine
