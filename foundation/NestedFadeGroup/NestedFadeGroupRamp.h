#pragma once

#include <optional>

#include "engine/core/Ref.h"
#include "foundation/SharedUtils/RampBase.h"

namespace Tolvane {

class NestedFadeGroupBase;

// Ramps the own alpha of `group` to `alpha` x the ramp curve's value. Resetting puts back the
// alpha remembered at the first reset.
class NestedFadeGroupRamp : public SharedUtils::RampBase {
 public:
  float alpha = 1.0f;
  engine::Ref<NestedFadeGroupBase> group;
  std::optional<float> startAlpha;

  float Alpha() const noexcept { return alpha; }
  void SetAlpha(float value) { alpha = value; }

 protected:
  void OnCreate() override;
  void UpdateValues(float multiplier) override;
  void ResetValues() override;
};

}  // namespace Tolvane
