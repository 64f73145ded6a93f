#include "engine/text/WorldText.h"

#include <algorithm>
#include <iterator>
#include <vector>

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
  const TextAlignment placed =
      index >= 0 && index < int(std::size(byAnchor)) ? byAnchor[index] : TextAlignment::TopLeft;
  // Laid out flush left at the anchor's height; then the anchor places the block (as wide as
  // its widest line) and the alignment places each line within it.
  const int row = int(placed) / 4;
  in.alignment = TextAlignment(row * 4);
  TextLayoutResult result = TextLayout::Compute(in);

  float blockWidth = 0.0f;
  for (const TextLine& line : result.lines) blockWidth = std::max(blockWidth, line.width);
  const int column = int(placed) % 4;  // left, centre, right
  const float blockLeft = column == 1 ? -blockWidth / 2 : column == 2 ? -blockWidth : 0.0f;
  std::vector<float> shift(result.lines.size(), blockLeft);
  for (size_t i = 0; i < result.lines.size(); ++i) {
    const float room = blockWidth - result.lines[i].width;
    if (alignment == WorldTextAlignment::Center) shift[i] += room / 2;
    if (alignment == WorldTextAlignment::Right) shift[i] += room;
  }

  bool any = false;
  Vec2 lo, hi;
  for (TextCharacter& c : result.characters) {
    if (c.line < 0 || size_t(c.line) >= shift.size()) continue;
    const float dx = shift[size_t(c.line)];
    c.bottomLeft.x += dx;
    c.topRight.x += dx;
    // As the layout's own bounds: the drawn glyphs of the shown page, white space left out.
    const bool space = c.character == U' ' || c.character == U'\t' || c.character == U'\n' || c.character == 0x00A0;
    if (c.page != result.shownPage - 1 || space) continue;
    lo = any ? Vec2(std::min(lo.x, c.bottomLeft.x), std::min(lo.y, c.bottomLeft.y)) : c.bottomLeft;
    hi = any ? Vec2(std::max(hi.x, c.topRight.x), std::max(hi.y, c.topRight.y)) : c.topRight;
    any = true;
  }
  // Spelled out: inside a renderer a bare Bounds() is the renderer's own, which comes back here.
  result.bounds = any ? engine::Bounds::FromMinMax(Vec3(lo.x, lo.y, 0), Vec3(hi.x, hi.y, 0)) : engine::Bounds();
  return result;
}

}  // namespace engine
