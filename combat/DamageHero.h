#pragma once

#include <cstdint>
#include <optional>

#include "engine/core/Component.h"

// Marks an object as harmful to the hero: how many masks one contact takes and what kind of
// harm it is (read by the hero's hurt box as a hit number).
class DamageHero : public engine::Component {
 public:
  int32_t damageDealt = 1;
  int32_t hazardType = 1;
  // While set, the hero's shadow dash passes through unharmed.
  bool shadowDashHazard = false;
  bool resetOnEnable = false;
  std::optional<int32_t> initialValue;

 protected:
  void OnEnable() override;
};
