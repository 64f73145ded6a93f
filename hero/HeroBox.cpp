/*
 * Turns trigger contacts into TakeDamage calls on the hero. Both trigger callbacks lead to
 * CheckForDamage, which looks for a "damages_hero" machine first and a DamageHero component
 * second. Component hits pass through the shared hit fields, and buffered ones wait there for
 * OnLateFrame.
 */
#include "hero/HeroBox.h"

#include "combat/DamageHero.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/fsm/Machine.h"
#include "engine/physics/Shape2D.h"
#include "engine/reflect/Reflect.h"
#include "foundation/FSMUtility.h"
#include "hero/HeroController.h"

REFLECT_TYPE(HeroBox, engine::Component) {
  REFLECT_FIELD_NOSAVE(heroCtrl);
  REFLECT_FIELD_NOSAVE(damagingObject);
  REFLECT_FIELD_NOSAVE(isHitBuffered);
  REFLECT_FIELD_NOSAVE(damageDealt);
  REFLECT_FIELD_NOSAVE(hazardType);
  REFLECT_FIELD_NOSAVE(collisionSide);
}

void HeroBox::OnStart() {
  if (HeroController* hero = HeroController::SilentInstance()) heroCtrl = engine::Ref<HeroController>(hero);
}

void HeroBox::OnTriggerBegin(engine::Shape2D& other) {
  if (!inactive) CheckForDamage(other.Object());
}

void HeroBox::OnTriggerStay(engine::Shape2D& other) {
  if (!inactive) CheckForDamage(other.Object());
}

CollisionSide HeroBox::SideOf(const engine::SceneObject& other) const {
  // Equal x positions count as left.
  return other.Transform().Position().x > Transform().Position().x ? CollisionSide::right : CollisionSide::left;
}

void HeroBox::CheckForDamage(engine::SceneObject& other) {
  HeroController* hero = heroCtrl.Get();
  if (hero == nullptr) return;
  // Machine hits are delivered at once whatever their number, and a waiting buffered hit stays
  // untouched.
  if (engine::Machine* machine = FSMUtility::LocateFSM(&other, "damages_hero")) {
    const int damage = FSMUtility::GetInt(machine, "damageDealt");
    const int number = FSMUtility::GetInt(machine, "hazardType");
    hero->TakeDamage(&other, SideOf(other), damage, number);
    return;
  }
  const DamageHero* dealer = other.Get<DamageHero>();
  if (dealer == nullptr) return;
  // Tested before the fields are written, so a hazard passed by shadow dash cannot disturb a
  // waiting hit.
  if (hero->cState->shadowDashing && dealer->shadowDashHazard) return;
  damageDealt = dealer->damageDealt;
  hazardType = dealer->hazardType;
  damagingObject = engine::Ref<engine::SceneObject>(&other);
  collisionSide = SideOf(other);
  if (IsHitTypeBuffered(hazardType)) {
    // A later plain contact in the same frame replaces this one.
    isHitBuffered = true;
  } else {
    // The fields now hold this hit, so it replaces a plain one still waiting, and clearing the
    // flag keeps OnLateFrame from delivering it twice.
    ApplyBufferedHit();
  }
}

void HeroBox::OnLateFrame() {
  if (isHitBuffered) ApplyBufferedHit();
}

void HeroBox::ApplyBufferedHit() {
  isHitBuffered = false;
  if (HeroController* hero = heroCtrl.Get()) {
    hero->TakeDamage(damagingObject.Get(), collisionSide, damageDealt, hazardType);
  }
}
