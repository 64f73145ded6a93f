#include "engine/text/WorldText.h"

namespace engine {

TextLayoutResult WorldText::Layout() const {
  TextLayoutInput in;
  in.text = text;
  in.fontSize = Em();
  in.richText = richText;
  in.lineSpacing = (lineSpacing - 1.0f) * TextLayout::LineHeight * 100.0f;
  // The anchor picks which corner or edge of the block sits at the origin.
  static constexpr TextAlignment byAnchor[] = {
      TextAlignment::TopLeft,    TextAlignment::Top,    TextAlignment::TopRight,
      TextAlignment::MiddleLeft, TextAlignment::Middle, TextAlignment::MiddleRight,
      TextAlignment::BottomLeft, TextAlignment::Bottom, TextAlignment::BottomRight,
  };
  in.alignment = byAnchor[int(anchor)];
  return TextLayout::Compute(in);
}

}  // namespace engine
