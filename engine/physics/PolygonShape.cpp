/*
 * Stores the editable paths of a polygon collider and turns them into convex pieces on request.
 * Setters check their input before touching the paths, then report the change through
 * ShapeChanged.
 */
#include "engine/physics/PolygonShape.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Polygon2D.h"

namespace engine {

PolygonShape::PolygonShape() { paths_.push_back({{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}}); }

void PolygonShape::SetPathCount(int count) {
  if (count < 0) {
    Log::Error("PolygonShape: refused a negative path count", &Object());
    return;
  }
  paths_.resize(size_t(count));
  ShapeChanged();
}

const std::vector<Vec2>& PolygonShape::Path(int index) const {
  // A static gives the returned reference something lasting to refer to.
  static const std::vector<Vec2> empty;
  return index >= 0 && index < int(paths_.size()) ? paths_[size_t(index)] : empty;
}

void PolygonShape::SetPaths(std::vector<std::vector<Vec2>> paths) {
  // All points are checked before the assignment, so a refusal leaves the old paths whole.
  for (const std::vector<Vec2>& path : paths) {
    for (Vec2 p : path) {
      if (!Finite(p, "point")) return;
    }
  }
  paths_ = std::move(paths);
  ShapeChanged();
}

void PolygonShape::SetPath(int index, std::vector<Vec2> points) {
  if (index < 0) {
    Log::Error("PolygonShape: refused a negative path index", &Object());
    return;
  }
  for (Vec2 p : points) {
    if (!Finite(p, "point")) return;
  }
  // Skipped indices become empty paths: setting index 3 on a single path leaves 1 and 2 empty.
  if (index >= int(paths_.size())) paths_.resize(size_t(index) + 1);
  paths_[size_t(index)] = std::move(points);
  ShapeChanged();
}

void PolygonShape::BuildGeometry(Geometry& out) const {
  const Vec2 o = Offset();
  for (const auto& path : paths_) {
    std::vector<Vec2> moved;
    moved.reserve(path.size());
    for (Vec2 p : path) moved.push_back(p + o);
    // Paths are cut independently, so one inside another adds pieces and makes no hole.
    for (auto& piece : physics2d::DecomposeConvex(moved)) out.polygons.push_back(std::move(piece));
  }
}

}  // namespace engine
