#pragma once

#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace engine {
class Transform;
}

// The kind of a strike; the health manager picks effects, soul and death by it.
enum class AttackTypes : int32_t {
  Nail = 0,
  Generic = 1,
  Spell = 2,
  Acid = 3,
  Splatter = 4,
  RuinsWater = 5,
  SharpShadow = 6,
  NailBeam = 7,
};

enum class SpecialTypes : int32_t {
  None = 0,
  Acid = 1,
};

// One strike. A plain value: every hand-over copies it, so a responder's changes stay its own.
struct HitInstance {
  engine::Ref<engine::SceneObject> Source;
  AttackTypes AttackType = AttackTypes::Nail;
  bool CircleDirection = false;
  int32_t DamageDealt = 0;
  float Direction = 0.0f;  // degrees of travel, counter-clockwise from +x
  bool IgnoreInvulnerable = false;
  float MagnitudeMultiplier = 0.0f;
  float MoveAngle = 0.0f;
  bool MoveDirection = false;
  float Multiplier = 0.0f;
  SpecialTypes SpecialType = SpecialTypes::None;
  bool IsExtraDamage = false;

  // `Direction`, or with `CircleDirection` the angle from the source to the target, in
  // (-180, 180]. A missing source or target keeps the stored direction.
  float GetActualDirection(const engine::Transform* target) const;
};
