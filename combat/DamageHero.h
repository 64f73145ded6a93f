#pragma once

#include <cstdint>
#include <optional>

#include "engine/core/Component.h"

// Marks an object as harmful to the hero: how many masks one contact takes and what kind of
// harm it is (read by the hero's hurt box as a hit number). A killed enemy's body sets the
// damage to 0.
class DamageHero : public engine::Component {
 public:
  // 0 means harmless.
  int32_t damageDealt = 1;
  // The hazard kind plus 1: 0 a plain hit at the end of the frame, 1 a normal hit, 2 spikes,
  // 3 acid, 4 lava, 5 a pit.
  int32_t hazardType = 1;
  // While set, the hero's shadow dash passes through unharmed.
  bool shadowDashHazard = false;
  bool resetOnEnable = false;
  std::optional<int32_t> initialValue;

 protected:
  void OnEnable() override;
};
