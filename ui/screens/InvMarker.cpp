/*
 * Keeps a shared list of enabled markers and tests whether a circle around a world point touches
 * one of them.
 */
#include "ui/screens/InvMarker.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/CircleShape.h"
#include "engine/reflect/Reflect.h"

REFLECT_TYPE(InvMarker, engine::Component) {
  REFLECT_FIELD(colour);
  REFLECT_FIELD(id);
  REFLECT_FIELD_NOSAVE(circle);
}

void InvMarker::OnCreate() { circle = engine::Ref<engine::CircleShape>(Object().Get<engine::CircleShape>()); }

void InvMarker::OnEnable() {
  const engine::Ref<InvMarker> self(this);
  // The search keeps a marker from being listed twice.
  if (std::find(markers_.begin(), markers_.end(), self) == markers_.end()) markers_.push_back(self);
}

void InvMarker::OnDisable() {
  // Also sweeps out entries whose marker no longer exists.
  std::erase_if(markers_, [this](const engine::Ref<InvMarker>& m) { return m.Get() == this || !m; });
}

bool InvMarker::IsColliding(engine::Vec2 worldPos, float radius) const {
  const engine::CircleShape* shape = circle.Get();
  if (shape == nullptr) return false;
  const engine::Vec2 offset = shape->Offset();
  const engine::Vec3 centre = Transform().PointToWorld({offset.x, offset.y, 0.0f});
  // Depth is ignored and touching counts: radii 0.5 and 0.25 still collide at distance 0.75.
  return std::hypot(worldPos.x - centre.x, worldPos.y - centre.y) <= shape->Radius() + radius;
}
