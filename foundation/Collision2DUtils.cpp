/*
 * Gives a point and normal for a collision even when no contact is reported, by falling back on
 * the collider centres.
 */
#include "foundation/Collision2DUtils.h"

#include <array>

#include "engine/core/Transform.h"
#include "engine/physics/Contact2D.h"
#include "engine/physics/Shape2D.h"

namespace {

// One slot shared by all calls; the caller must copy what it needs before the next call overwrites
// it.
std::array<engine::ContactPoint2D, 1>& ContactBuffer() {
  static std::array<engine::ContactPoint2D, 1> buffer;
  return buffer;
}

engine::Vec2 WorldCentre(const engine::Shape2D* collider) {
  if (collider == nullptr) return {};
  const engine::Vec2 offset = collider->Offset();
  const engine::Vec3 world = collider->Transform().PointToWorld({offset.x, offset.y, 0.0f});
  return {world.x, world.y};
}

}  // namespace

Collision2DUtils::Collision2DSafeContact Collision2DUtils::GetSafeContact(const engine::Contact2D& collision) {
  auto& buffer = ContactBuffer();
  if (collision.GetContacts(buffer) > 0) return {buffer[0].point, buffer[0].normal, true};
  // A destroyed collider counts as centred on the origin rather than being read.
  const engine::Vec2 a = WorldCentre(collision.OtherCollider());
  // With the other centre at (0, 0) and the receiver's at (2, 0), the result is point (1, 0) and
  // normal (1, 0).
  const engine::Vec2 b = WorldCentre(collision.Collider());
  return {(a + b) * 0.5f, (b - a).Normalized(), false};
}
