#pragma once

#include "engine/core/Ref.h"
#include "foundation/NestedFadeGroup/NestedFadeGroupBase.h"
#include "foundation/SharedUtils/MinMaxFloat.h"

namespace Tolvane {

// Hands the total, mapped onto `range`, to another fade component as its own alpha.
class NestedFadeGroupRetarget : public NestedFadeGroupBase {
 public:
  engine::Ref<NestedFadeGroupBase> target;
  SharedUtils::MinMaxFloat range{0.0f, 1.0f};

  NestedFadeGroupBase* Target() const { return target.Get(); }
  // The new target gets the current value at once.
  void SetTarget(NestedFadeGroupBase* value);

 protected:
  void OnAlphaChanged(float alpha) override;
};

}  // namespace Tolvane
