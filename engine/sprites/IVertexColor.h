#pragma once

#include "engine/core/Color.h"

namespace engine {

class SceneObject;

// A component whose colour is a vertex colour, tinted from outside (fade groups, tint groups).
// The game aliases this interface; components implement it beside Component.
class IVertexColor {
 public:
  virtual ~IVertexColor() = default;
  virtual Color VertexColor() const = 0;
  virtual void SetVertexColor(Color color) = 0;
  // The object the implementing component is on.
  virtual SceneObject& Host() const = 0;
};

}  // namespace engine
