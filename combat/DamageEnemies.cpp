/*
 * Turns contacts into hits. The trigger callbacks maintain enteredColliders, and OnPhysicsStep
 * walks that list and calls DoDamage for the object of each usable collider; a solid contact calls
 * DoDamage directly. DoDamage first sends the target an event, then passes a HitInstance filled
 * from this component's fields to HitTaker.
 */
#include "combat/DamageEnemies.h"

#include <algorithm>

#include "combat/HitTaker.h"
#include "engine/core/SceneObject.h"
#include "engine/fsm/Machine.h"
#include "engine/physics/Contact2D.h"
#include "engine/physics/Shape2D.h"
#include "engine/reflect/Reflect.h"
#include "flow/GlobalEnums.h"
#include "foundation/FSMUtility.h"

REFLECT_TYPE(DamageEnemies, engine::Component) {
  REFLECT_FIELD(attackType);
  REFLECT_FIELD(circleDirection);
  REFLECT_FIELD(damageDealt);
  REFLECT_FIELD(direction);
  REFLECT_FIELD(ignoreInvuln);
  REFLECT_FIELD(magnitudeMult);
  REFLECT_FIELD(moveDirection);
  REFLECT_FIELD(specialType);
  REFLECT_FIELD_NOSAVE(enteredColliders);
  REFLECT_METHOD(DoDamage);
}

namespace {

// The hero's own colliders, corpses, layer 31 and geo never take part in the area's hits.
bool IsIgnored(const engine::SceneObject& object) {
  const int layer = object.Layer();
  return layer == int(GlobalEnums::PhysLayers::PLAYER) || layer == int(GlobalEnums::PhysLayers::HERO_BOX) ||
         layer == int(GlobalEnums::PhysLayers::CORPSE) || layer == 31 || object.tag == "Geo";
}

}  // namespace

void DamageEnemies::Reset() {
  engine::Machine* machine = FSMUtility::LocateFSM(&Object(), "damages_enemy");
  // Without the machine the present values stay as they are.
  if (machine == nullptr) return;
  // The number is cast without a range check, so the machine's integers must match the enum's
  // values.
  attackType = AttackTypes(FSMUtility::GetInt(machine, "attackType"));
  circleDirection = FSMUtility::GetBool(machine, "circleDirection");
  damageDealt = FSMUtility::GetInt(machine, "damageDealt");
  direction = FSMUtility::GetFloat(machine, "direction");
  ignoreInvuln = FSMUtility::GetBool(machine, "Ignore Invuln");
  magnitudeMult = FSMUtility::GetFloat(machine, "magnitudeMult");
  moveDirection = FSMUtility::GetBool(machine, "moveDirection");
  specialType = SpecialTypes(FSMUtility::GetInt(machine, "Special Type"));
}

void DamageEnemies::OnTriggerBegin(engine::Shape2D& other) {
  // Entries are taken only while the component is active, which keeps the list empty after
  // OnDisable.
  if (!IsActiveAndEnabled() || IsIgnored(other.Object())) return;
  const auto same = [&other](const engine::Ref<engine::Shape2D>& entry) { return entry.Get() == &other; };
  // Each entry means one DoDamage call per physics step, so a repeated entry would double the
  // hits. Two different colliders of one object still make two entries.
  if (std::none_of(enteredColliders.begin(), enteredColliders.end(), same)) {
    enteredColliders.emplace_back(&other);
  }
}

void DamageEnemies::OnTriggerEnd(engine::Shape2D& other) {
  std::erase_if(enteredColliders, [&other](const engine::Ref<engine::Shape2D>& entry) { return entry.Get() == &other; });
}

void DamageEnemies::OnDisable() { enteredColliders.clear(); }

void DamageEnemies::OnPhysicsStep() {
  // From the back, so a hit that ends a contact (and shortens the list) skips nobody.
  for (size_t i = enteredColliders.size(); i-- > 0;) {
    // One hit can remove several entries. If the hit at index 4 cuts a list of five down to two,
    // indices 3 and 2 are skipped and the walk goes on at 1.
    if (i >= enteredColliders.size()) continue;
    engine::Shape2D* collider = enteredColliders[i].Get();
    if (collider == nullptr || !collider->IsActiveAndEnabled()) {
      // Gone or disabled colliders are dropped here without waiting for OnTriggerEnd. Erasing at
      // this index moves only entries that were already visited.
      enteredColliders.erase(enteredColliders.begin() + std::ptrdiff_t(i));
      continue;
    }
    DoDamage(&collider->Object());
  }
}

void DamageEnemies::OnContactBegin(const engine::Contact2D& collision) {
  // A solid contact goes through neither the list nor IsIgnored, and deals its hit once, when it
  // begins.
  if (engine::SceneObject* other = collision.OtherObject()) DoDamage(other);
}

void DamageEnemies::DoDamage(engine::SceneObject* target) {
  // With no damage to deal, the target does not get the event either.
  if (damageDealt <= 0 || target == nullptr) return;
  // The handle is taken before the event, because a raw pointer cannot tell whether its object
  // still exists.
  const engine::Ref<engine::SceneObject> handle(target);
  FSMUtility::SendEventToGameObject(target, "TAKE DAMAGE");
  // A graph that hears the event may have destroyed the target.
  if (!handle.IsAlive()) return;
  HitInstance hit;
  hit.Source = engine::Ref<engine::SceneObject>(&Object());
  hit.AttackType = attackType;
  hit.CircleDirection = circleDirection;
  hit.DamageDealt = damageDealt;
  hit.Direction = direction;
  hit.IgnoreInvulnerable = ignoreInvuln;
  hit.MagnitudeMultiplier = magnitudeMult;
  hit.MoveAngle = 0.0f;
  hit.MoveDirection = moveDirection;
  hit.Multiplier = 1.0f;
  hit.SpecialType = specialType;
  hit.IsExtraDamage = false;
  HitTaker::Hit(target, hit, 3);
}
