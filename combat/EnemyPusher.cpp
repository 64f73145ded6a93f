/*
 * Makes a touching pair of colliders ignore each other, then nudges this object's body along the
 * contact normal.
 */
#include "combat/EnemyPusher.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/Contact2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Shape2D.h"
#include "engine/reflect/Reflect.h"
#include "foundation/Collision2DUtils.h"

REFLECT_TYPE(EnemyPusher, engine::Component) {}

void EnemyPusher::OnContactBegin(const engine::Contact2D& collision) {
  engine::SceneObject* other = collision.OtherObject();
  engine::Shape2D* own = collision.Collider();
  engine::Shape2D* otherCollider = collision.OtherCollider();
  if (other == nullptr || own == nullptr || otherCollider == nullptr) return;
  // Roots are compared by name, not identity, so separate enemies with equal root names also keep
  // colliding.
  if (other->Transform().Root().Object().name == Transform().Root().Object().name) return;
  engine::Physics2D::IgnoreCollision(*own, *otherCollider);
  if (engine::Body2D* body = Object().Get<engine::Body2D>()) {
    // A normal of (1, 0) moves a body from x 5 to 5.01.
    body->SetPosition(body->Position() + Collision2DUtils::GetSafeContact(collision).Normal * 0.01f);
  }
}
