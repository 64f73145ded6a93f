/*
 * Looks on the touched object for a health manager, a geo piece or the hero, in that order, and
 * ends the first one it finds.
 */
#include "world/props/KillOnContact.h"

#include <optional>

#include "combat/HealthManager.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Contact2D.h"
#include "engine/reflect/Reflect.h"
#include "hero/HeroController.h"
#include "world/pickups/GeoControl.h"

REFLECT_TYPE(KillOnContact, engine::Component) {}

void KillOnContact::OnContactBegin(const engine::Contact2D& collision) {
  engine::SceneObject* other = collision.OtherObject();
  if (other == nullptr) return;
  // The chain stops at the first match, so an object with a HealthManager dies through it even if
  // it carries one of the others.
  if (HealthManager* health = other->Get<HealthManager>()) {
    health->Die(std::nullopt, AttackTypes::Generic, true);
  } else if (GeoControl* geo = other->Get<GeoControl>()) {
    geo->Disable(0.0f);
  } else if (HeroController* hero = other->Get<HeroController>()) {
    hero->StartRoutine(hero->HazardRespawn());
  }
}
