/*
 * Keeps a flag for the hero's presence, driven by trigger callbacks and read by other components
 * and actions. OnCreate gathers the object's shapes, a begin sets the flag, and an end either
 * clears it or recomputes it with overlap queries.
 */
#include "combat/AlertRange.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxShape.h"
#include "engine/physics/CircleShape.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Shape2D.h"
#include "engine/reflect/Reflect.h"

REFLECT_TYPE(AlertRange, engine::Component) {
  REFLECT_FIELD_NOSAVE(isHeroInRange);
  REFLECT_FIELD_NOSAVE(colliders);
  REFLECT_READONLY_PROPERTY(IsHeroInRange, IsHeroInRange);
}

AlertRange* AlertRange::Find(const engine::SceneObject* root, std::string_view childName) {
  if (root == nullptr) return nullptr;
  const engine::Transform& t = root->Transform();
  for (int i = 0; i < t.ChildCount(); ++i) {
    engine::SceneObject& child = t.Child(i)->Object();
    AlertRange* range = child.Get<AlertRange>();
    // Children without a range are passed over, so a matching name alone does not end the search.
    if (range == nullptr) continue;
    if (childName.empty() || child.name == childName) return range;
  }
  return nullptr;
}

void AlertRange::OnCreate() {
  colliders.clear();
  for (engine::Shape2D* shape : Object().GetAll<engine::Shape2D>()) colliders.emplace_back(shape);
}

void AlertRange::OnTriggerBegin(engine::Shape2D&) { isHeroInRange = true; }

void AlertRange::OnTriggerEnd(engine::Shape2D&) {
  // With a single collider, leaving it means leaving the zone. With two, the hero may step out of
  // one while still inside the other.
  if (colliders.size() < 2) {
    isHeroInRange = false;
    return;
  }
  isHeroInRange = IsHeroStillInRange();
}

bool AlertRange::IsHeroStillInRange() const {
  const engine::Transform& t = Transform();
  const engine::Vec3 scale = t.LocalScale();
  const float angle = t.Euler().z;
  for (const engine::Ref<engine::Shape2D>& ref : colliders) {
    const engine::Shape2D* shape = ref.Get();
    // A shape destroyed since OnCreate is skipped.
    if (shape == nullptr) continue;
    const engine::Vec2 centre(t.PointToWorld(engine::Vec3(shape->Offset())));
    if (const auto* circle = dynamic_cast<const engine::CircleShape*>(shape)) {
      // A circle stays a circle, so the larger axis counts: radius 2 at scale (1.5, 1) is queried
      // as 3.
      const float radius = circle->Radius() * std::max(scale.x, scale.y);
      if (engine::Physics2D::OverlapCircle(centre, radius, HeroMask) != nullptr) return true;
    } else if (const auto* box = dynamic_cast<const engine::BoxShape*>(shape)) {
      const engine::Vec2 size(box->Size().x * scale.x, box->Size().y * scale.y);
      if (engine::Physics2D::OverlapBox(centre, size, angle, HeroMask) != nullptr) return true;
    }
  }
  return false;
}
