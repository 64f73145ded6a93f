/*
 * Casts one ray straight down from the object's position on enable and shifts the object by the
 * gap between its collider's bottom and the hit point. It relies on OnCreate having stored the
 * collider.
 */
#include "world/platforms/SnapToGround.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Shape2D.h"
#include "engine/reflect/Reflect.h"

REFLECT_TYPE(SnapToGround, engine::Component) {}

namespace {

constexpr float RayLength = 10.0f;
constexpr uint32_t TerrainMask = 1u << 8;

}  // namespace

void SnapToGround::OnCreate() { col = engine::Ref<engine::Shape2D>(Object().Get<engine::Shape2D>()); }

void SnapToGround::OnEnable() {
  // Without its collider there is no bottom to rest on.
  const engine::Shape2D* collider = col.Get();
  if (collider == nullptr) return;
  engine::Transform& transform = Transform();
  engine::Vec3 position = transform.Position();
  const engine::RayHit2D hit =
      engine::Physics2D::Raycast({position.x, position.y}, {0.0f, -1.0f}, RayLength, TerrainMask);
  if (!hit) return;
  // Keeps the origin's height above the collider's bottom: origin 5, bottom 4 and ground 1 give 5
  // - 4 + 1 = 2.
  position.y = position.y - collider->Bounds().Min().y + hit.point.y;
  transform.SetPosition(position);
}
