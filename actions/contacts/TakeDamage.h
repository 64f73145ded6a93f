#pragma once

#include "engine/fsm/Action.h"
#include "engine/fsm/Param.h"

// Hits `Target` straight from a machine: builds a hit record with the owner as its source and
// hands it to the target and up to two of its ancestors, then finishes. Every parameter starts
// none, so a new action deals an all-default hit with a multiplier of 1.
class TakeDamage final : public engine::Action {
 public:
  engine::ObjectParam Target = engine::ObjectParam::None();
  engine::IntParam AttackType = engine::IntParam::None();
  engine::BoolParam CircleDirection = engine::BoolParam::None();
  engine::IntParam DamageDealt = engine::IntParam::None();
  engine::FloatParam Direction = engine::FloatParam::None();
  engine::BoolParam IgnoreInvulnerable = engine::BoolParam::None();
  engine::FloatParam MagnitudeMultiplier = engine::FloatParam::None();
  engine::FloatParam MoveAngle = engine::FloatParam::None();
  engine::BoolParam MoveDirection = engine::BoolParam::None();
  engine::FloatParam Multiplier = engine::FloatParam::None();
  engine::IntParam SpecialType = engine::IntParam::None();

  void Reset() override;
  void OnEnter() override;
};
