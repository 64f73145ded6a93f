#pragma once

#include "engine/core/Ref.h"
#include "foundation/NestedFadeGroup/NestedFadeGroupBase.h"

namespace Tolvane {

namespace SharedUtils {
class TintRendererGroup;
}

// Shows the total as the alpha of the tint group's colour, which re-tints all its renderers.
class NestedFadeGroupTintRendererGroup : public NestedFadeGroupBase {
 public:
  engine::Ref<SharedUtils::TintRendererGroup> target;

 protected:
  void GetMissingReferences() override;
  void OnComponentAdded() override;
  void OnAlphaChanged(float alpha) override;
};

}  // namespace Tolvane
