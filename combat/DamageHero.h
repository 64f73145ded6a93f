#pragma once

#include <cstdint>

#include "engine/core/Component.h"

// How much touching this object hurts the hero. A killed enemy's body sets it to 0.
class DamageHero final : public engine::Component {
 public:
  // 0 means harmless.
  int32_t damageDealt = 1;
  // The hazard kind plus 1: 0 a plain hit at the end of the frame, 1 a normal hit, 2 spikes,
  // 3 acid, 4 lava, 5 a pit.
  int32_t hazardType = 1;
  // Read by the hero's damage handling.
  bool shadowDashHazard = false;
};
