#pragma once

#include <vector>

#include "engine/physics/Shape2D.h"

namespace engine {

// One or more closed paths in the object's local space (offset added). Concave paths are cut
// into convex pieces; paths with fewer than 3 distinct points or no area contribute nothing.
// A new polygon has one path: a unit square around the origin.
class PolygonShape final : public Shape2D {
 public:
  PolygonShape();

  int PathCount() const noexcept { return int(paths_.size()); }
  // Grows with empty paths or drops the last ones; negative counts are refused.
  void SetPathCount(int count);
  // The path at `index`; empty outside 0..PathCount()-1.
  const std::vector<Vec2>& Path(int index) const;
  // Sets one path, growing the path list when `index` is past its end; refused for a
  // negative index or non-finite points.
  void SetPath(int index, std::vector<Vec2> points);
  // Path 0.
  // Every path at once (the data form); refused whole when a point is not finite.
  const std::vector<std::vector<Vec2>>& Paths() const noexcept { return paths_; }
  void SetPaths(std::vector<std::vector<Vec2>> paths);
  const std::vector<Vec2>& Points() const { return Path(0); }
  void SetPoints(std::vector<Vec2> points) { SetPath(0, std::move(points)); }

  void BuildGeometry(Geometry& out) const override;

 private:
  REFLECT_FRIEND;
  std::vector<std::vector<Vec2>> paths_;
};

}  // namespace engine
