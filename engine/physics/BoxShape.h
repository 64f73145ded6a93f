#pragma once

#include "engine/physics/Shape2D.h"

namespace engine {

// An axis-aligned box in the object's local space, centred on the offset. Size 1 x 1 unless
// set; a size with a zero or negative side has no area and touches nothing.
class BoxShape final : public Shape2D {
 public:
  Vec2 Size() const noexcept { return size_; }
  void SetSize(Vec2 size);

  void BuildGeometry(Geometry& out) const override;

 private:
  REFLECT_FRIEND;
  Vec2 size_{1.0f, 1.0f};
};

}  // namespace engine
