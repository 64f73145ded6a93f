/*
 * Turns a registered event into a hit on this object's own health manager while the component is
 * enabled. OnCreate finds the manager, OnEnable subscribes and OnDisable unsubscribes. Without a
 * manager the event does nothing.
 */
#include "combat/EnemyKillEventListener.h"

#include "engine/core/SceneObject.h"
#include "engine/reflect/Reflect.h"

#include "combat/HealthManager.h"
#include "combat/HitInstance.h"
#include "foundation/EventRegister.h"

REFLECT_TYPE(EnemyKillEventListener, engine::Component) {
  REFLECT_FIELD(killEvent);
  REFLECT_FIELD_NOSAVE(healthManager);
}

void EnemyKillEventListener::OnCreate() { healthManager = engine::Ref<HealthManager>(Object().Get<HealthManager>()); }

void EnemyKillEventListener::OnEnable() {
  if (EventRegister* reg = killEvent.Get()) {
    // The token belongs to this register, so it is remembered separately: if killEvent is changed
    // while enabled, OnDisable still removes the handler from the right one.
    subscribedTo_ = killEvent;
    token_ = reg->OnReceivedEvent.Add(*this, [this] { OnReceivedEvent(); });
  }
}

void EnemyKillEventListener::OnDisable() {
  if (EventRegister* reg = subscribedTo_.Get()) reg->OnReceivedEvent.Remove(token_);
  subscribedTo_ = engine::Ref<EventRegister>();
  token_ = 0;
}

void EnemyKillEventListener::OnReceivedEvent() {
  HealthManager* health = healthManager.Get();
  if (health == nullptr) return;
  HitInstance hit;
  hit.AttackType = AttackTypes::Generic;
  hit.DamageDealt = 9999;
  hit.Direction = 0.0f;
  hit.CircleDirection = false;
  hit.IgnoreInvulnerable = true;
  hit.MagnitudeMultiplier = 0.0f;
  hit.Multiplier = 1.0f;
  health->Hit(hit);
}
