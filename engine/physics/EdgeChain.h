#pragma once

#include <vector>

#include "engine/physics/Shape2D.h"

namespace engine {

// A chain of line segments (terrain outlines, tile map edges) through `points` in local space,
// offset added; `loop` closes it. Points closer than the simulation's tolerance are merged;
// fewer than 2 distinct points (3 for a loop) give no segments.
class EdgeChain final : public Shape2D {
 public:
  const std::vector<Vec2>& Points() const noexcept { return points_; }
  void SetPoints(std::vector<Vec2> points);
  bool Loop() const noexcept { return loop_; }
  void SetLoop(bool loop);

  void BuildGeometry(Geometry& out) const override;

 private:
  REFLECT_FRIEND;
  std::vector<Vec2> points_{{-0.5f, 0.0f}, {0.5f, 0.0f}};
  bool loop_ = false;
};

}  // namespace engine
