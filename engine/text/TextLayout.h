#pragma once

#include <climits>
#include <string>
#include <vector>

#include "engine/core/Bounds.h"
#include "engine/core/Color.h"
#include "engine/core/Vec2.h"
#include "engine/core/Vec4.h"

namespace engine {

enum class TextAlignment {
  TopLeft, Top, TopRight, TopJustified,
  MiddleLeft, Middle, MiddleRight, MiddleJustified,
  BottomLeft, Bottom, BottomRight, BottomJustified,
};

enum class TextOverflow { Overflow, Truncate, Page };

struct TextLayoutInput {
  std::string text;
  float fontSize = 36.0f;           // the em, in local units
  bool hasBox = false;              // without a box: no wrapping, no paging, anchored at the origin
  Vec2 boxSize;
  Vec4 margins;                     // left, top, right, bottom
  bool wordWrap = true;
  TextOverflow overflow = TextOverflow::Overflow;
  TextAlignment alignment = TextAlignment::TopLeft;
  float lineSpacing = 0.0f;         // extra per line, in hundredths of an em
  float paragraphSpacing = 0.0f;    // extra after "\n", in hundredths of an em
  bool richText = true;
  bool autoSize = false;
  float fontSizeMin = 18.0f;
  float fontSizeMax = 72.0f;
  int shownPage = 1;                // 1-based; clamped to the pages there are
  int visibleCharacters = INT_MAX;

  friend bool operator==(const TextLayoutInput&, const TextLayoutInput&) = default;
};

struct TextCharacter {
  char32_t character = 0;
  int line = 0;
  int page = 0;  // 0-based
  Vec2 bottomLeft;
  Vec2 topRight;
  bool visible = false;  // drawn: inside visibleCharacters and not white space
};

struct TextLine {
  int firstCharacter = 0;
  int lastCharacter = -1;
  int page = 0;
  float width = 0.0f;  // without trailing spaces
  float top = 0.0f;
};

struct TextPage {
  int firstCharacter = 0;
  int lastCharacter = -1;
  int firstLine = 0;
  int lastLine = -1;
};

struct TextLayoutResult {
  float fontSize = 0.0f;  // the size used (auto-size may step it down)
  std::vector<TextCharacter> characters;
  std::vector<TextLine> lines;
  std::vector<TextPage> pages;  // at least one
  int shownPage = 1;            // 1-based, after clamping
  Bounds bounds;                // glyph boxes of the shown page's drawn-or-not non-space characters
  float preferredWidth = 0.0f;
  float preferredHeight = 0.0f;
  bool fits = true;
};

// The deterministic text model that stands in for font metrics:
// - every character advances 0.5 em, spaces included; "\n" has no width and ends its line;
// - lines are 1.2 em apart (plus `lineSpacing` / 100 em, and `paragraphSpacing` / 100 em after
//   a "\n"); a glyph box is 0.5 em wide and 1.2 em tall, hanging from its line's top;
// - with word wrap inside a box, a line breaks at its last space before the character that
//   would pass the box width minus the left and right margins (a word longer than a whole line
//   breaks at that character); the space stays at the end of the earlier line and trailing
//   spaces take no width;
// - "<page>" starts a new page; in Page overflow a page holds as many lines as fit the box
//   height minus the top and bottom margins (at least one);
// - rich-text tags (<b>, <i>, <u>, <s>, <color=..>, <alpha=..>, <size=..>, <mark=..>, their
//   closing forms and <page>) take no width and are not characters; other "<" text is literal;
// - auto-size tries fontSizeMax, then steps down by 1 until the text fits (widest line within
//   the width, all lines within the height) or fontSizeMin is reached; both limits are taken
//   within [0, MaxFontSize] (a limit that is not finite as 0 for the minimum, as the minimum
//   for the maximum), so the walk always ends;
// - the box is centred on the origin; alignment places each line horizontally (justified as
//   left) and the shown page's block of lines vertically inside the box minus margins.
// Bounds cover the glyph boxes of the shown page's non-space characters (zero at the origin
// when there are none). Preferred width is the widest unwrapped line plus the side margins;
// preferred height is the laid-out lines' height plus the top and bottom margins.
class TextLayout {
 public:
  static TextLayoutResult Compute(const TextLayoutInput& input);
  // The characters without tags, UTF-8 decoded; page breaks are not characters.
  static std::u32string StripTags(const std::string& text, bool richText = true);
  // The colour of each character of StripTags' result: `base`, or the innermost open
  // "<color=#rrggbb>" ("#rrggbbaa") tag; a colour that does not read keeps the outer one.
  static std::vector<Color> CharacterColours(const std::string& text, bool richText, Color base);

  static constexpr float Advance = 0.5f;     // em
  static constexpr float LineHeight = 1.2f;  // em
  // The largest size auto-size steps down from; scene data with a larger limit is refused.
  static constexpr float MaxFontSize = 10000.0f;
};

}  // namespace engine
