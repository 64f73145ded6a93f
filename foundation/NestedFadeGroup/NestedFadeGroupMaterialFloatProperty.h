#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/render/PropertyBlock.h"
#include "foundation/NestedFadeGroup/NestedFadeGroupBase.h"
#include "foundation/SharedUtils/MinMaxFloat.h"

namespace engine {
class Renderer;
}

namespace Tolvane {

// Writes the total, mapped onto `range`, as the float `propertyName` of its renderer's
// property block.
class NestedFadeGroupMaterialFloatProperty : public NestedFadeGroupBase {
 public:
  std::string propertyName;
  SharedUtils::MinMaxFloat range{0.0f, 1.0f};
  // 0: not looked up yet.
  int propertyId = 0;
  engine::Ref<engine::Renderer> renderer;
  engine::PropertyBlock block;

 protected:
  void GetMissingReferences() override;
  void OnAlphaChanged(float alpha) override;
};

}  // namespace Tolvane
