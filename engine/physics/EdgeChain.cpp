/*
 * Keeps a chain's points and loop flag, with each accepted change ending in ShapeChanged().
 */
#include "engine/physics/EdgeChain.h"

namespace engine {

void EdgeChain::SetPoints(std::vector<Vec2> points) {
  // Every point is checked before the list is stored, so one refused point leaves the old chain
  // whole.
  for (Vec2 p : points) {
    if (!Finite(p, "point")) return;
  }
  points_ = std::move(points);
  ShapeChanged();
}

void EdgeChain::SetLoop(bool loop) {
  loop_ = loop;
  ShapeChanged();
}

void EdgeChain::BuildGeometry(Geometry& out) const {
  Geometry::Chain chain;
  chain.loop = loop_;
  chain.points.reserve(points_.size());
  for (Vec2 p : points_) chain.points.push_back(p + Offset());
  out.chains.push_back(std::move(chain));
}

}  // namespace engine
