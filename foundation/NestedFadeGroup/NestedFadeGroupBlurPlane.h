#pragma once

#include "engine/core/Curve.h"
#include "engine/core/Ref.h"
#include "engine/render/PropertyBlock.h"
#include "foundation/NestedFadeGroup/NestedFadeGroupBase.h"

namespace engine {
class MeshDraw;
}

namespace Tolvane {

// Shows the total as the blur width ("_Size") of the mesh renderer on its object, through its
// property block; the renderer is off at 0.
class NestedFadeGroupBlurPlane : public NestedFadeGroupBase {
 public:
  NestedFadeGroupBlurPlane();

  float maxBlurSpacing = 0.0f;
  engine::Curve curve;
  engine::PropertyBlock block;
  engine::Ref<engine::MeshDraw> renderer;

  static int Size();

 protected:
  void GetMissingReferences() override;
  void OnAlphaChanged(float alpha) override;
};

}  // namespace Tolvane
