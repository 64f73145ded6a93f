#pragma once

#include "engine/core/Ref.h"
#include "foundation/NestedFadeGroup/NestedFadeGroupBase.h"

namespace engine {
class TextLabel;
}

namespace Tolvane {

// Shows the total as the alpha of the text label on its object.
class NestedFadeGroupTextMesh : public NestedFadeGroupBase {
 public:
  engine::Ref<engine::TextLabel> textMesh;

  void OnLateUpdate() override;

 protected:
  void GetMissingReferences() override;
  void OnComponentAdded() override;
  void OnAlphaChanged(float alpha) override;
};

}  // namespace Tolvane
