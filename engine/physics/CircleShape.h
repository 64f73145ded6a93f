#pragma once

#include "engine/physics/Shape2D.h"

namespace engine {

// A circle centred on the offset. Its world radius is the radius times the larger of the
// absolute x and y world scales. Radius 0.5 unless set; a radius of 0 or less touches nothing.
class CircleShape final : public Shape2D {
 public:
  float Radius() const noexcept { return radius_; }
  void SetRadius(float radius);

  void BuildGeometry(Geometry& out) const override;

 private:
  REFLECT_FRIEND;
  float radius_ = 0.5f;
};

}  // namespace engine
