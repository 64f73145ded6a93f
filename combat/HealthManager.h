#pragma once

#include <cstdint>

#include "combat/HitInstance.h"
#include "combat/IHitResponder.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class Recoil;

// The hit points of an enemy and its answer to hits: it tells the enemy's state machines what
// happened, knocks the enemy back and gives the hero soul for nail hits. Every hit is taken for
// now; armour, effects and the full death road come with the rest of the class.
class HealthManager final : public engine::Component, public IHitResponder {
 public:
  engine::Ref<Recoil> recoil;
  int32_t hp = 0;
  // 3 and 6 mark enemies whose nail hits give no soul.
  int32_t enemyType = 0;
  // Every damage removes exactly one hit point.
  bool damageOverride = false;
  bool isDead = false;
  // Hits are ignored while this is above 0; it runs down on the game clock without a floor.
  float evasionByHitRemaining = -1.0f;
  int32_t directionOfLastAttack = 0;

  void Hit(HitInstance damageInstance) override;
  void TakeDamage(HitInstance hitInstance);
  void NonFatalHit(bool ignoreEvasion);
  // So far the death road tells the state machines and marks the enemy dead; geo, the death
  // effects and the corpse follow with the rest of the class.
  void Die(float attackDirection, AttackTypes attackType, bool ignoreEvasion);
  bool GetIsDead() const { return isDead; }

  void OnCreate() override;
  void OnStart() override;
  void OnFrame() override;
};
