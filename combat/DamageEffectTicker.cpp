/*
 * Applies a repeated effect to the objects inside a trigger. The trigger callbacks maintain
 * enemyList, while OnFrame gathers time and, once an interval has passed, gives each listed object
 * a state machine event and then an extra damage call.
 */
#include "combat/DamageEffectTicker.h"

#include <algorithm>
#include <utility>

#include "combat/IExtraDamageable.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/fsm/Machine.h"
#include "engine/physics/Shape2D.h"
#include "engine/reflect/Reflect.h"
#include "foundation/FSMUtility.h"

REFLECT_ENUM(ExtraDamageTypes, "ExtraDamageTypes") {
  REFLECT_ENUM_VALUE(Spore);
  REFLECT_ENUM_VALUE(Dung);
  REFLECT_ENUM_VALUE(Dung2);
}

REFLECT_TYPE(DamageEffectTicker, engine::Component) {
  REFLECT_FIELD_NOSAVE(enemyList);
  REFLECT_FIELD(damageInterval);
  REFLECT_FIELD(damageEvent);
  REFLECT_FIELD(extraDamageType);
  REFLECT_FIELD_NOSAVE(timer);
  REFLECT_METHOD(EmptyDamageList);
  REFLECT_METHOD(SetDamageEvent);
  REFLECT_METHOD(SetDamageInterval);
}

// The timer is not reset, so time gathered before a disable still counts towards the next tick.
void DamageEffectTicker::OnEnable() { enemyList.clear(); }

void DamageEffectTicker::EmptyDamageList() { enemyList.clear(); }

void DamageEffectTicker::SetDamageEvent(std::string newEvent) { damageEvent = std::move(newEvent); }

void DamageEffectTicker::SetDamageInterval(float newInterval) { damageInterval = newInterval; }

void DamageEffectTicker::OnTriggerBegin(engine::Shape2D& other) { enemyList.emplace_back(&other.Object()); }

void DamageEffectTicker::OnTriggerEnd(engine::Shape2D& other) {
  const auto found = std::find_if(enemyList.begin(), enemyList.end(), [&other](const engine::Ref<engine::SceneObject>& entry) {
    return entry.Get() == &other.Object();
  });
  // One exit removes one entry, so an object with two colliders inside stays listed until both
  // have left.
  if (found != enemyList.end()) enemyList.erase(found);
}

void DamageEffectTicker::OnFrame() {
  timer += engine::Time::Delta();
  if (!(timer >= damageInterval)) return;
  // A copy: a graph that hears the event may end contacts and so change the list.
  const std::vector<engine::Ref<engine::SceneObject>> targets = enemyList;
  for (const engine::Ref<engine::SceneObject>& entry : targets) {
    engine::SceneObject* target = entry.Get();
    if (target == nullptr) continue;
    if (engine::Machine* machine = FSMUtility::LocateFSM(target, "Extra Damage")) machine->SendEvent(damageEvent);
    // The event may have destroyed the target, so the reference is checked again before the
    // pointer is used.
    if (!entry.IsAlive()) continue;
    if (IExtraDamageable* receiver = target->Get<IExtraDamageable>()) receiver->RecieveExtraDamage(extraDamageType);
  }
  // Subtracting keeps the overshoot: a timer at 0.6 with an interval of 0.5 carries 0.1 over.
  // After a long frame the remainder is worked off one tick per frame.
  timer -= damageInterval;
}
