#pragma once

#include "engine/core/Component.h"
#include "engine/core/Vec2.h"

namespace engine {

enum class UiScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };

// The scale of the canvas on the same object. With ScaleWithScreenSize the factor follows the
// screen against `referenceResolution`: the width ratio at match 0, the height ratio at
// match 1, their geometric blend in between.
class UiCanvasScaler final : public Component {
 public:
  UiScaleMode scaleMode = UiScaleMode::ConstantPixelSize;
  Vec2 referenceResolution{800.0f, 600.0f};
  float matchWidthOrHeight = 0.0f;
  float scaleFactor = 1.0f;  // the factor of ConstantPixelSize

  // Always above 0.
  float ScaleFactor() const;
};

}  // namespace engine
