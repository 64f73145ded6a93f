#pragma once

#include "engine/core/Ref.h"
#include "foundation/NestedFadeGroup/NestedFadeGroupBase.h"

namespace Tolvane {

namespace SharedUtils {
class SetMaterialPropertyBlocks;
}

// Shows the total as the colour alpha (and, with affectFloats, the float alpha) of the
// property-block setter on its object.
class NestedFadeGroupSetMaterialPropertyBlocks : public NestedFadeGroupBase {
 public:
  bool affectFloats = false;
  engine::Ref<SharedUtils::SetMaterialPropertyBlocks> setMatBlocks;

 protected:
  void GetMissingReferences() override;
  void OnAlphaChanged(float alpha) override;
};

}  // namespace Tolvane
