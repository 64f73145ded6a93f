#include "combat/HealthManager.h"

#include <algorithm>
#include <cmath>

#include "combat/DirectionUtils.h"
#include "combat/Recoil.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/reflect/Reflect.h"
#include "foundation/FSMUtility.h"
#include "hero/HeroController.h"

REFLECT_TYPE(HealthManager, engine::Component) {
  REFLECT_FIELD(hp);
  REFLECT_FIELD(enemyType);
  REFLECT_FIELD(damageOverride);
  REFLECT_FIELD_NOSAVE(isDead);
  REFLECT_FIELD_NOSAVE(evasionByHitRemaining);
  REFLECT_FIELD_NOSAVE(directionOfLastAttack);
  REFLECT_METHOD(NonFatalHit);
  REFLECT_METHOD(GetIsDead);
}

namespace {

constexpr int32_t HpFloor = -50;
constexpr float EvasionAfterHit = 0.2f;

void SendTo(engine::SceneObject* object, std::string_view eventName) {
  if (object != nullptr) FSMUtility::SendEventToGameObject(object, eventName);
}

}  // namespace

void HealthManager::OnCreate() { recoil = engine::Ref<Recoil>(Object().Get<Recoil>()); }

void HealthManager::OnStart() { evasionByHitRemaining = -1.0f; }

void HealthManager::OnFrame() { evasionByHitRemaining -= engine::Time::Delta(); }

void HealthManager::Hit(HitInstance damageInstance) {
  if (isDead || evasionByHitRemaining > 0.0f || damageInstance.DamageDealt <= 0) return;
  SendTo(damageInstance.Source.Get(), "DEALT DAMAGE");
  TakeDamage(damageInstance);
}

void HealthManager::TakeDamage(HitInstance hitInstance) {
  const float actualDirection = hitInstance.GetActualDirection(&Transform());
  directionOfLastAttack = DirectionUtils::GetCardinalDirection(actualDirection);
  SendTo(&Object(), "HIT");
  SendTo(hitInstance.Source.Get(), "HIT LANDED");
  SendTo(&Object(), "TOOK DAMAGE");
  if (recoil) recoil->RecoilByDirection(directionOfLastAttack, hitInstance.MagnitudeMultiplier);
  if (hitInstance.AttackType == AttackTypes::Nail && enemyType != 3 && enemyType != 6) {
    if (HeroController* hero = HeroController::instance()) hero->SoulGain();
  }
  // Ties round to even, as the stored damage numbers expect.
  const int32_t damage =
      damageOverride ? 1 : int32_t(std::nearbyint(float(hitInstance.DamageDealt) * hitInstance.Multiplier));
  hp = std::max(hp - damage, HpFloor);
  if (hp <= 0) {
    Die(actualDirection, hitInstance.AttackType, hitInstance.IgnoreInvulnerable);
    return;
  }
  NonFatalHit(hitInstance.IgnoreInvulnerable);
}

void HealthManager::NonFatalHit(bool ignoreEvasion) {
  if (ignoreEvasion) return;
  evasionByHitRemaining = EvasionAfterHit;
}

void HealthManager::Die(float /*attackDirection*/, AttackTypes /*attackType*/, bool /*ignoreEvasion*/) {
  if (isDead) return;
  SendTo(&Object(), "ZERO HP");
  isDead = true;
}
