#pragma once

#include <cstdint>
#include <vector>

#include "combat/HitInstance.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
class Shape2D;
}  // namespace engine

// Hits every enemy or breakable inside its trigger on each physics step, and whatever it
// bumps into solidly at once. The struck enemy's evasion window spaces the damage.
class DamageEnemies : public engine::Component {
 public:
  AttackTypes attackType = AttackTypes::Generic;
  bool circleDirection = false;
  int32_t damageDealt = 0;
  float direction = 0.0f;
  bool ignoreInvuln = true;
  float magnitudeMult = 0.0f;
  bool moveDirection = false;
  SpecialTypes specialType = SpecialTypes::None;
  // Colliders inside the trigger now, without duplicates.
  std::vector<engine::Ref<engine::Shape2D>> enteredColliders;

  // Copies the defaults from the object's "damages_enemy" machine (an authoring step).
  void Reset();
  void DoDamage(engine::SceneObject* target);

  void OnDisable() override;
  void OnPhysicsStep() override;
  void OnTriggerBegin(engine::Shape2D& other) override;
  void OnTriggerEnd(engine::Shape2D& other) override;
  void OnContactBegin(const engine::Contact2D& collision) override;
};
