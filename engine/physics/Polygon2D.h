#pragma once

// Module-only polygon helpers: hulls, areas and the cutting of concave paths into convex pieces.

#include <vector>

#include "engine/core/Vec2.h"

namespace engine::physics2d {

// Twice-signed area / 2: positive for counter-clockwise points.
float SignedArea(const std::vector<Vec2>& points);
// Counter-clockwise convex hull; points closer than `weld` to a kept one are dropped, and so
// are collinear ones. Non-finite points are skipped.
std::vector<Vec2> ConvexHull(const std::vector<Vec2>& points, float weld);
// Convex pieces covering a simple polygon (either winding). Repeated and collinear points are
// dropped first; a path that cannot be cut (self-crossing) yields the pieces found so far.
std::vector<std::vector<Vec2>> DecomposeConvex(const std::vector<Vec2>& path);

}  // namespace engine::physics2d
