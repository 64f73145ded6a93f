#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "foundation/SharedUtils/OverrideFloat.h"

namespace Tolvane {

class NestedFadeGroupBase;

// After each frame, sets a group's own alpha to the average or the largest of the totals of
// other groups (and its own self alpha, when enabled), only when the mix changed.
class NestedFadeGroupMixer : public engine::Component {
 public:
  enum class MixMethods : int32_t { Average = 0, Max = 1 };

  std::vector<engine::Ref<NestedFadeGroupBase>> readFromGroups;
  MixMethods mixMethod = MixMethods::Average;
  engine::Ref<NestedFadeGroupBase> applyToGroup;
  SharedUtils::OverrideFloat selfAlpha;
  float previousAlpha = -1.0f;

  float SelfAlpha() const noexcept { return selfAlpha.Value; }
  // Stored clamped into 0..1; the mix is applied at once.
  void SetSelfAlpha(float value);

  void DoUpdate();

 protected:
  void OnEnable() override;
  void OnLateFrame() override;
};

}  // namespace Tolvane
