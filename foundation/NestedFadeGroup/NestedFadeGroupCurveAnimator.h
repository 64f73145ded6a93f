#pragma once

#include "engine/core/Ref.h"
#include "foundation/SharedUtils/FloatCurveAnimator.h"

namespace Tolvane {

class NestedFadeGroupBase;

// Animates the own alpha of `group` along the curve (0 and no effect without a group).
class NestedFadeGroupCurveAnimator : public SharedUtils::FloatCurveAnimator {
 public:
  engine::Ref<NestedFadeGroupBase> group;

  float Value() const override;
  void SetValue(float value) override;
};

}  // namespace Tolvane
