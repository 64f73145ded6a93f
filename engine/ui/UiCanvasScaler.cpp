/*
 * Computes the canvas factor afresh from the current screen size on each call, with fallbacks for
 * unusable settings.
 */
#include "engine/ui/UiCanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "engine/reflect/Reflect.h"
#include "engine/render/Render.h"

REFLECT_ENUM(engine::UiScaleMode, "UiScaleMode") {
  REFLECT_ENUM_VALUE(ConstantPixelSize);
  REFLECT_ENUM_VALUE(ScaleWithScreenSize);
}

REFLECT_TYPE(engine::UiCanvasScaler, engine::Component) {
  REFLECT_FIELD(scaleMode);
  REFLECT_FIELD(referenceResolution);
  REFLECT_FIELD(matchWidthOrHeight);
  REFLECT_FIELD(scaleFactor);
}

namespace engine {

float UiCanvasScaler::ScaleFactor() const {
  float factor = scaleFactor;
  if (scaleMode == UiScaleMode::ScaleWithScreenSize && referenceResolution.x > 0.0f && referenceResolution.y > 0.0f) {
    const float w = float(Render::ScreenWidth()) / referenceResolution.x;
    const float h = float(Render::ScreenHeight()) / referenceResolution.y;
    const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    // Blending logarithms gives a geometric mean: ratios of 2 and 0.5 at match 0.5 give 2^(0.5 -
    // 0.5) = 1, where a linear blend would give 1.25. log2 needs positive ratios, so otherwise
    // `scaleFactor` stands.
    if (w > 0.0f && h > 0.0f) factor = std::exp2(std::log2(w) * (1.0f - match) + std::log2(h) * match);
  }
  return std::isfinite(factor) && factor > 0.0f ? factor : 1.0f;
}

}  // namespace engine
