#pragma once

#include <memory>

#include "engine/core/Asset.h"
#include "engine/core/Rect.h"
#include "engine/ui/UiGraphic.h"

namespace engine {

class Texture;

// A whole texture (or the normalised `uvRect` of it) drawn over its UiRect.
class UiRawImage final : public UiGraphic {
 public:
  void Composite(CompositeCanvas& canvas) override;
  Asset<Texture> texture;
  Rect uvRect{0.0f, 0.0f, 1.0f, 1.0f};
};

}  // namespace engine
