/*
 * On contact with terrain, the top checks that it was touched at or below its centre and that its
 * rotation lies in the allowed range. If so it spawns the landing effects and freezes its body;
 * otherwise the contact is ignored and a later one may still settle it.
 */
#include "world/props/BreakablePoleTopLand.h"

#include "engine/core/MathUtil.h"
#include "engine/core/Transform.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/Contact2D.h"
#include "engine/physics/Shape2D.h"
#include "engine/reflect/Reflect.h"
#include "foundation/Collision2DUtils.h"
#include "foundation/ObjectPool.h"

REFLECT_TYPE(BreakablePoleTopLand, engine::Component) {
  REFLECT_FIELD(angleMin);
  REFLECT_FIELD(angleMax);
  REFLECT_FIELD(effects);
}

namespace {

constexpr int TerrainLayer = 8;

}  // namespace

void BreakablePoleTopLand::OnContactBegin(const engine::Contact2D& collision) {
  const engine::SceneObject* other = collision.OtherObject();
  if (other == nullptr || other->Layer() != TerrainLayer) return;
  const Collision2DUtils::Collision2DSafeContact contact = Collision2DUtils::GetSafeContact(collision);
  const engine::Shape2D* own = collision.Collider();
  const float centreY = own != nullptr ? own->Bounds().center.y : Transform().Position().y;
  if (contact.Point.y > centreY) return;
  // Folding into 0 to 360 lets one range test serve negative angles: -170 becomes 190, which lies
  // within the default 165 to 195.
  const float rotation = engine::Math::Repeat(Transform().Euler().z, 360.0f);
  if (rotation < angleMin || rotation > angleMax) return;
  for (const engine::Ref<engine::SceneObject>& effect : effects) {
    if (effect) ObjectPool::Spawn(effect.Get(), engine::Vec3(contact.Point.x, contact.Point.y, 0.0f));
  }
  if (engine::Body2D* body = Object().Get<engine::Body2D>()) {
    body->SetType(engine::BodyType2D::Kinematic);
    body->SetVelocity(engine::Vec2());
    body->SetAngularVelocity(0.0f);
    // Leaving the simulation keeps the top in its landing pose.
    body->SetSimulated(false);
  }
}
