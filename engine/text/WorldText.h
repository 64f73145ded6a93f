#pragma once

#include <memory>
#include <string>

#include "engine/core/Asset.h"
#include "engine/core/Color.h"
#include "engine/render/Renderer.h"
#include "engine/text/TextLayout.h"

namespace engine {

class FontAsset;

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };
enum class WorldTextAlignment { Left, Center, Right };

// Plain 3D text: no box, anchored at the object's origin. The em is characterSize times
// fontSize / 10 (fontSize 0 reads as 10), laid out by the TextLayout model.
class WorldText final : public Renderer {
 public:
  std::string text;
  Asset<FontAsset> font;
  int fontSize = 0;
  float characterSize = 1.0f;
  TextAnchor anchor = TextAnchor::UpperLeft;
  WorldTextAlignment alignment = WorldTextAlignment::Left;
  Color color = Color::White();
  float lineSpacing = 1.0f;  // multiple of the model's line height
  bool richText = true;

  float Em() const { return characterSize * float(fontSize > 0 ? fontSize : 10) / 10.0f; }
  TextLayoutResult Layout() const;
  // The compositor draws each drawn glyph of the shown page as a box of the text colour.
  void Composite(CompositeCanvas& canvas) const override;
  engine::Bounds LocalBounds() const override { return Layout().bounds; }
};

}  // namespace engine
