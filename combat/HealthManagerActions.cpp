/*
 * Lets state machines read and change the health state of a target object. The base OnEnter looks
 * up the target's health manager, hands it to the subclass's Apply and finishes in the same call,
 * so a subclass supplies just its parameters and one step. Subclass Resets call the base Reset as
 * well, so that the target goes back to the owner. Where a parameter resets to None, the action
 * skips it while it is None, and an unset field changes nothing. GetHPEveryFrame and
 * PlayHitEffects sit outside that base and do their own lookups.
 */
#include "combat/HealthManagerActions.h"

#include <algorithm>
#include <cstdint>

#include "combat/HealthManager.h"
#include "combat/IHitEffectReciever.h"
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/Reflect.h"
#include "foundation/FSMUtility.h"

REFLECT_ACTION(HealthManagerAction, engine::Action) {
  REFLECT_FIELD(target);
}
REFLECT_ACTION(InstaDeath, HealthManagerAction) {
  REFLECT_FIELD(direction);
}
REFLECT_ACTION(SetBattleScene, HealthManagerAction) {
  REFLECT_FIELD(battleScene);
}
REFLECT_ACTION(SetInvincible, HealthManagerAction) {
  REFLECT_FIELD(Invincible);
  REFLECT_FIELD(InvincibleFromDirection);
}
REFLECT_ACTION(SetSpecialDeath, HealthManagerAction) {
  REFLECT_FIELD(hasSpecialDeath);
}
REFLECT_ACTION(SetSendKilledToObject, HealthManagerAction) {
  REFLECT_FIELD(killedObject);
}
REFLECT_ACTION(SetHP, HealthManagerAction) {
  REFLECT_FIELD(hp);
}
REFLECT_ACTION(AddHP, HealthManagerAction) {
  REFLECT_FIELD(amount);
}
REFLECT_ACTION(SubtractHP, HealthManagerAction) {
  REFLECT_FIELD(amount);
}
REFLECT_ACTION(GetHP, HealthManagerAction) {
  REFLECT_FIELD(storeValue);
}
// Names `target` itself because its base is engine::Action; the actions built on
// HealthManagerAction leave it to that class's entry.
REFLECT_ACTION(GetHPEveryFrame, engine::Action) {
  REFLECT_FIELD(target);
  REFLECT_FIELD(storeValue);
}
REFLECT_ACTION(GetIsDead, HealthManagerAction) {
  REFLECT_FIELD(storeValue);
}
REFLECT_ACTION(SetIsDead, HealthManagerAction) {
  REFLECT_FIELD(setValue);
}
REFLECT_ACTION(SetGeoDrop, HealthManagerAction) {
  REFLECT_FIELD(smallGeo);
  REFLECT_FIELD(mediumGeo);
  REFLECT_FIELD(largeGeo);
}
REFLECT_ACTION(PreventInvincibleEffect, HealthManagerAction) {
  REFLECT_FIELD(preventEffect);
}
REFLECT_ACTION(SetHealthManagerReset, HealthManagerAction) {
  REFLECT_FIELD(reset);
}
REFLECT_ACTION(SetDamageOverride, HealthManagerAction) {
  REFLECT_FIELD(damageOverride);
}
REFLECT_ACTION(CheckInvincibility, HealthManagerAction) {
  REFLECT_FIELD(storeValue);
}
REFLECT_ACTION(SendHealthManagerDeathEvent, HealthManagerAction) {}
REFLECT_ACTION(PlayHitEffects, engine::Action) {
  REFLECT_FIELD(target);
  REFLECT_FIELD(attackDirection);
}

void HealthManagerAction::Reset() { target = engine::OwnerObject(); }

void HealthManagerAction::OnEnter() {
  if (HealthManager* healthManager = FSMUtility::GetSafe<HealthManager>(target, *this)) Apply(*healthManager);
  // Runs whether or not a manager was found, so a target without one passes through instead of
  // holding the state in this action.
  Finish();
}

void InstaDeath::Reset() {
  HealthManagerAction::Reset();
  direction = engine::FloatParam();
}

void InstaDeath::Apply(HealthManager& healthManager) {
  // Keeps a second kill from running Die again on an enemy that is already dead.
  if (healthManager.isDead) return;
  // Both signs reach the death effects as a rightward attack (1° and -1° both round to 0).
  const float attackDirection = direction.Value() >= 0.0f ? 1.0f : -1.0f;
  healthManager.Die(attackDirection, AttackTypes::Generic, false);
}

void SetBattleScene::Reset() {
  HealthManagerAction::Reset();
  battleScene = engine::ObjectParam();
}

// Has no None check: whatever Get returns is handed over each time the action applies.
void SetBattleScene::Apply(HealthManager& healthManager) { healthManager.SetBattleScene(battleScene.Get()); }

void SetInvincible::Reset() {
  HealthManagerAction::Reset();
  Invincible = engine::BoolParam::None();
  InvincibleFromDirection = engine::IntParam::None();
}

// The two settings are independent: with `Invincible` set and `InvincibleFromDirection` None, the
// first changes and the second stays as it was.
void SetInvincible::Apply(HealthManager& healthManager) {
  if (!Invincible.IsNone()) healthManager.IsInvincible(Invincible.Value());
  if (!InvincibleFromDirection.IsNone()) healthManager.InvincibleFromDirection(InvincibleFromDirection.Value());
}

void SetSpecialDeath::Reset() {
  HealthManagerAction::Reset();
  hasSpecialDeath = engine::BoolParam::None();
}

void SetSpecialDeath::Apply(HealthManager& healthManager) {
  if (!hasSpecialDeath.IsNone()) healthManager.hasSpecialDeath = hasSpecialDeath.Value();
}

void SetSendKilledToObject::Reset() {
  HealthManagerAction::Reset();
  killedObject = engine::ObjectParam::None();
}

void SetSendKilledToObject::Apply(HealthManager& healthManager) {
  if (!killedObject.IsNone()) healthManager.SetSendKilledToObject(killedObject.Get());
}

void SetHP::Reset() {
  HealthManagerAction::Reset();
  hp = engine::IntParam::None();
}

void SetHP::Apply(HealthManager& healthManager) {
  // Stored as given, with no range check; 0 or a negative value does not call Die from here.
  if (!hp.IsNone()) healthManager.hp = hp.Value();
}

namespace {

// Hit points move in wrap-free steps: the sum is taken in 64 bits and held to the int range.
int32_t ClampedSum(int64_t sum) {
  // The cast loses nothing after the clamp: 2147483647 + 1 arrives as 2147483648 and comes back as
  // 2147483647 instead of turning negative.
  return int32_t(std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX));
}

}  // namespace

void AddHP::Reset() {
  HealthManagerAction::Reset();
  amount = engine::IntParam::None();
}

void AddHP::Apply(HealthManager& healthManager) {
  // Widening the first operand makes the whole addition 64-bit. A negative amount lowers the hit
  // points without the floor that SubtractHP has: 10 + -65 stores -55.
  if (!amount.IsNone()) healthManager.hp = ClampedSum(int64_t(healthManager.hp) + amount.Value());
}

void SubtractHP::Reset() {
  HealthManagerAction::Reset();
  amount = engine::IntParam::None();
}

void SubtractHP::Apply(HealthManager& healthManager) {
  if (amount.IsNone()) return;
  // With the manager's `damageOverride` on, the amount counts as 1 whatever its size; None has
  // already left the method by then.
  const int64_t taken = healthManager.damageOverride ? 1 : amount.Value();
  // The floor is -50: 10 minus 100 gives -90 and is stored as -50. As that already holds the low
  // end, ClampedSum matters only for a negative amount, which adds hit points and could pass the
  // top of the int range.
  healthManager.hp = ClampedSum(std::max<int64_t>(int64_t(healthManager.hp) - taken, -50));
}

void GetHP::Reset() {
  HealthManagerAction::Reset();
  storeValue = engine::IntParam::None();
}

void GetHP::Apply(HealthManager& healthManager) {
  if (!storeValue.IsNone()) storeValue.SetValue(healthManager.hp);
}

void GetHPEveryFrame::Reset() {
  target = engine::OwnerObject();
  storeValue = engine::IntParam::None();
}

// Resolves the manager once and keeps a handle, so the lookup is not repeated every frame. Finish
// is not called, which keeps the action running, and nothing is stored until OnFrame.
void GetHPEveryFrame::OnEnter() {
  healthManager_ = engine::Ref<HealthManager>(FSMUtility::GetSafe<HealthManager>(target, *this));
}

void GetHPEveryFrame::OnFrame() {
  // The handle is asked again each frame because the manager may be destroyed while the state is
  // active; `storeValue` then keeps its last number.
  if (const HealthManager* healthManager = healthManager_.Get(); healthManager != nullptr && !storeValue.IsNone()) {
    storeValue.SetValue(healthManager->hp);
  }
}

void GetIsDead::Reset() {
  HealthManagerAction::Reset();
  storeValue = engine::BoolParam::None();
}

void GetIsDead::Apply(HealthManager& healthManager) {
  if (!storeValue.IsNone()) storeValue.SetValue(healthManager.GetIsDead());
}

void SetIsDead::Reset() {
  HealthManagerAction::Reset();
  setValue = engine::BoolParam();
}

void SetIsDead::Apply(HealthManager& healthManager) { healthManager.SetIsDead(setValue.Value()); }

void SetGeoDrop::Reset() {
  HealthManagerAction::Reset();
  smallGeo = engine::IntParam::None();
  mediumGeo = engine::IntParam::None();
  largeGeo = engine::IntParam::None();
}

// Each size is checked by itself, so a graph can set `largeGeo` to 5 and leave the other two
// alone.
void SetGeoDrop::Apply(HealthManager& healthManager) {
  if (!smallGeo.IsNone()) healthManager.SetGeoSmall(smallGeo.Value());
  if (!mediumGeo.IsNone()) healthManager.SetGeoMedium(mediumGeo.Value());
  if (!largeGeo.IsNone()) healthManager.SetGeoLarge(largeGeo.Value());
}

void PreventInvincibleEffect::Reset() {
  HealthManagerAction::Reset();
  preventEffect = engine::BoolParam();
}

// Like SetHealthManagerReset and SetDamageOverride, this has no None check: applying it writes the
// flag, true or false.
void PreventInvincibleEffect::Apply(HealthManager& healthManager) {
  healthManager.SetPreventInvincibleEffect(preventEffect.Value());
}

void SetHealthManagerReset::Reset() {
  HealthManagerAction::Reset();
  reset = engine::BoolParam();
}

void SetHealthManagerReset::Apply(HealthManager& healthManager) { healthManager.deathReset = reset.Value(); }

void SetDamageOverride::Reset() {
  HealthManagerAction::Reset();
  damageOverride = engine::BoolParam();
}

void SetDamageOverride::Apply(HealthManager& healthManager) { healthManager.SetDamageOverride(damageOverride.Value()); }

void CheckInvincibility::Reset() {
  HealthManagerAction::Reset();
  storeValue = engine::BoolParam();
}

void CheckInvincibility::Apply(HealthManager& healthManager) { storeValue.SetValue(healthManager.CheckInvincible()); }

void SendHealthManagerDeathEvent::Apply(HealthManager& healthManager) { healthManager.SendDeathEvent(); }

void PlayHitEffects::Reset() {
  target = engine::OwnerObject();
  attackDirection = engine::FloatParam();
}

// Works in two passes, gathering the receivers before calling any, so an effect that changes the
// object's components does not disturb the gathering.
void PlayHitEffects::OnEnter() {
  if (const engine::SceneObject* object = FSMUtility::GetSafe(target, *this)) {
    for (IHitEffectReciever* reciever : object->GetAll<IHitEffectReciever>()) {
      hitEffectRecievers_.emplace_back(dynamic_cast<engine::Component*>(reciever));
    }
    for (const engine::Ref<engine::Component>& each : hitEffectRecievers_) {
      // A null from the handle stays null through dynamic_cast, so this one test covers a
      // destroyed component too.
      if (auto* reciever = dynamic_cast<IHitEffectReciever*>(each.Get())) reciever->RecieveHitEffect(attackDirection.Value());
    }
    // The list is a member and outlives this call; left filled, the next entry would call these
    // receivers again.
    hitEffectRecievers_.clear();
  }
  Finish();
}
