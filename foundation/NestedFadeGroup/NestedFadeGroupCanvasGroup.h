#pragma once

#include "engine/core/Ref.h"
#include "foundation/NestedFadeGroup/NestedFadeGroupBase.h"

namespace engine {
class UiCanvasGroup;
}

namespace Tolvane {

// Shows the total as the alpha of the canvas group on its object. The group is required: one
// is added at creation when the object has none (bridged canvases come without one).
class NestedFadeGroupCanvasGroup : public NestedFadeGroupBase {
 public:
  engine::Ref<engine::UiCanvasGroup> canvasGroup;

 protected:
  void OnCreate() override;
  void GetMissingReferences() override;
  void OnAlphaChanged(float alpha) override;
};

}  // namespace Tolvane
