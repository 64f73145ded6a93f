#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class AlertRange;

// Whether the straight line from the enemy to the hero is free of terrain, tested every frame
// while the hero is inside one of `alertRanges` (always, when the list is empty).
class LineOfSightDetector final : public engine::Component {
 public:
  // Layer 8 (terrain) only.
  static constexpr uint32_t TerrainMask = 256;

  std::vector<engine::Ref<AlertRange>> alertRanges;
  bool canSeeHero = false;

  bool CanSeeHero() const noexcept { return canSeeHero; }

  void OnFrame() override;
};
