#include "engine/text/WorldText.h"

#include <iterator>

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
  // Scene data cannot set an anchor outside the table (the loader refuses it); code that
  // casts one in gets the first corner rather than a read past the table.
  const int index = int(anchor);
  in.alignment = index >= 0 && index < int(std::size(byAnchor)) ? byAnchor[index] : TextAlignment::TopLeft;
  return TextLayout::Compute(in);
}

}  // namespace engine
