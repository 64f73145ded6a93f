/*
 * Turns a string into boxes for characters, lines and pages using fixed per-em metrics. The text
 * is tokenised once; Place then breaks it into lines, deals them to pages and aligns them at one
 * font size. Compute runs Place for each auto-size trial, once more at the chosen size and once
 * unwrapped for the preferred width. Characters are known by their index in the tag-free text, so
 * the layout, StripTags and CharacterColours must skip the same tags and decode alike.
 */
#include "engine/text/TextLayout.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string_view>

#include "engine/core/Text.h"

namespace engine {

namespace {

// Slack in local units, so that rounding does not push out a line that exactly fills the area.
constexpr float Epsilon = 1e-4f;

struct Token {
  char32_t character = 0;
  bool pageBreak = false;
};

// The name ends at the first '=' or space, so "color=#ff0000" gives "color" and "/b" gives "b".
// The match is case-sensitive: "<B>" stays literal text.
bool IsKnownTag(std::string_view inner) {
  if (!inner.empty() && inner.front() == '/') inner.remove_prefix(1);
  const size_t end = inner.find_first_of("= ");
  const std::string_view name = inner.substr(0, end);
  static const std::string_view names[] = {"b", "i", "u", "s", "color", "alpha", "size", "mark", "page", "sup", "sub"};
  for (std::string_view known : names) {
    if (name == known) return true;
  }
  return false;
}

// A known rich-text tag starting at `i`: its text between the brackets, and `next` set past it.
std::optional<std::string_view> KnownTagAt(const std::string& text, size_t i, size_t& next) {
  if (text[i] != '<') return std::nullopt;
  const size_t close = text.find('>', i + 1);
  if (close == std::string::npos) return std::nullopt;
  const std::string_view inner(text.data() + i + 1, close - i - 1);
  if (!IsKnownTag(inner)) return std::nullopt;
  // `next` is written only on success; callers use it only when a tag came back.
  next = close + 1;
  return inner;
}

// UTF-8 to code points; a bad byte reads as itself so nothing is lost.
char32_t Decode(const std::string& text, size_t& i) {
  const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char c = byte(i);
  // The lead byte gives the number of continuation bytes: C3 A9 has one, and (3 << 6) | 0x29 is
  // U+00E9. A sequence cut off by the end of the text falls back to its first byte alone.
  int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
  if (extra > 0 && i + size_t(extra) >= text.size()) extra = 0;
  char32_t cp = extra == 0 ? c : extra == 1 ? (c & 0x1F) : extra == 2 ? (c & 0x0F) : (c & 0x07);
  for (int k = 1; k <= extra; ++k) {
    const unsigned char next = byte(i + size_t(k));
    if ((next & 0xC0) != 0x80) {
      // Clearing `extra` makes `i` move one byte only, so the byte that broke the sequence is
      // decoded afresh.
      extra = 0;
      cp = c;
      break;
    }
    cp = (cp << 6) | (next & 0x3F);
  }
  i += size_t(extra) + 1;
  return cp;
}

std::vector<Token> Tokenise(const std::string& text, bool richText) {
  std::vector<Token> out;
  size_t i = 0;
  while (i < text.size()) {
    size_t next = 0;
    if (const auto tag = richText ? KnownTagAt(text, i, next) : std::nullopt) {
      // Only the exact tag "page" breaks; "</page>" and "<page=2>" are swallowed without effect.
      if (*tag == "page") out.push_back({0, true});
      i = next;
      continue;
    }
    out.push_back({Decode(text, i), false});
  }
  return out;
}

// Newline belongs here so that it adds no width at the end of its line and is never marked
// visible.
bool IsSpace(char32_t c) { return c == U' ' || c == U'\t' || c == U'\n' || c == 0x00A0; }

// The three vectors run in parallel, one entry per line; startLine grows them together.
struct Lines {
  std::vector<std::vector<int>> members;  // character indices per line
  std::vector<bool> endsParagraph;
  std::vector<bool> startsPage;
};

// Splits the characters into lines; `areaWidth` is infinite without wrapping.
Lines BreakLines(const std::vector<Token>& tokens, std::vector<char32_t>& chars, float advance, float areaWidth) {
  Lines lines;
  // While false, the next character starts a line. Lines are opened lazily, so "a\n" gives one
  // line and "a\n\nb" gives three, the middle one holding just its newline.
  bool open = false;
  bool pendingPage = false;
  auto startLine = [&] {
    lines.members.emplace_back();
    lines.endsParagraph.push_back(false);
    lines.startsPage.push_back(pendingPage);
    pendingPage = false;
    open = true;
  };
  for (const Token& t : tokens) {
    if (t.pageBreak) {
      open = false;
      // A break before the first line is dropped, and repeated breaks merge into one, so neither
      // makes a blank page.
      pendingPage = !lines.members.empty();
      continue;
    }
    const int index = int(chars.size());
    chars.push_back(t.character);
    if (t.character == U'\n') {
      if (!open) startLine();
      lines.members.back().push_back(index);
      lines.endsParagraph.back() = true;
      open = false;
      continue;
    }
    if (!open) startLine();
    std::vector<int>* line = &lines.members.back();
    // Spaces never trigger a break and may hang past the edge. With room for 5 characters, "ab
    // cdef" overflows at 'e': "cd" moves down to a new line and "ab " stays behind.
    if (!IsSpace(t.character) && float(line->size() + 1) * advance > areaWidth + Epsilon) {
      // The last space that follows a non-space is where the line may break.
      int breakAt = -1;
      bool seenWord = false;
      for (int k = 0; k < int(line->size()); ++k) {
        const bool space = IsSpace(chars[size_t((*line)[size_t(k)])]);
        // Breaking at leading spaces would leave a line with nothing but the indent.
        if (space && seenWord) breakAt = k;
        if (!space) seenWord = true;
      }
      if (breakAt >= 0) {
        std::vector<int> moved(line->begin() + breakAt + 1, line->end());
        line->resize(size_t(breakAt) + 1);
        startLine();
        lines.members.back() = std::move(moved);
        // startLine can reallocate `members`, so the pointer is fetched again.
        line = &lines.members.back();
      }
      // Handles a word with no space to break at: "abcdef" in room for 3 becomes "abc" and "def".
      // The empty test stops an area narrower than one character from producing blank lines.
      if (!line->empty() && float(line->size() + 1) * advance > areaWidth + Epsilon) {
        startLine();
        line = &lines.members.back();
      }
    }
    line->push_back(index);
  }
  return lines;
}

// Leading and inner spaces count, trailing ones do not: " ab  " is 3 advances wide, and a line of
// spaces is 0.
float LineWidth(const std::vector<int>& line, const std::vector<char32_t>& chars, float advance) {
  int last = -1;
  for (int k = 0; k < int(line.size()); ++k) {
    if (!IsSpace(chars[size_t(line[size_t(k)])])) last = k;
  }
  return float(last + 1) * advance;
}

struct Placement {
  TextLayoutResult result;
  float widest = 0.0f;
  float totalHeight = 0.0f;
};

// Lays out everything at one size. Pages and their heights are settled before any box is placed,
// because middle and bottom alignment need the height of the whole block first.
Placement Place(const TextLayoutInput& in, const std::vector<Token>& tokens, float size) {
  Placement out;
  TextLayoutResult& r = out.result;
  r.fontSize = size;
  const float advance = TextLayout::Advance * size;
  const float glyphHeight = TextLayout::LineHeight * size;
  const float lineAdvance = size * (TextLayout::LineHeight + in.lineSpacing / 100.0f);
  const float paragraphExtra = size * in.paragraphSpacing / 100.0f;
  const float inf = std::numeric_limits<float>::infinity();
  const Vec4 m = in.hasBox ? in.margins : Vec4();
  // Without a box the area is infinite and all four edges are 0, so nothing wraps and alignment
  // works around the origin.
  const float areaWidth = in.hasBox ? in.boxSize.x - m.x - m.z : inf;
  const float areaHeight = in.hasBox ? in.boxSize.y - m.y - m.w : inf;
  const float left = in.hasBox ? -in.boxSize.x / 2 + m.x : 0.0f;
  const float right = in.hasBox ? in.boxSize.x / 2 - m.z : 0.0f;
  const float top = in.hasBox ? in.boxSize.y / 2 - m.y : 0.0f;
  const float bottom = in.hasBox ? -in.boxSize.y / 2 + m.w : 0.0f;

  std::vector<char32_t> chars;
  const bool wrap = in.wordWrap && in.hasBox;
  Lines lines = BreakLines(tokens, chars, advance, wrap ? areaWidth : inf);

  // Pages.
  const bool paging = in.hasBox && in.overflow == TextOverflow::Page;
  const int perPage = paging ? std::max(1, int(std::floor((areaHeight + Epsilon) / lineAdvance))) : INT_MAX;
  std::vector<int> pageOf(lines.members.size(), 0);
  int page = 0, onPage = 0;
  for (size_t i = 0; i < lines.members.size(); ++i) {
    // An explicit page break counts in every overflow mode; `perPage` only limits Page mode.
    if (onPage > 0 && (lines.startsPage[i] || onPage >= perPage)) {
      ++page;
      onPage = 0;
    }
    pageOf[i] = page;
    ++onPage;
  }
  // Empty text still has one page, which keeps the clamp range valid.
  const int pageCount = page + 1;
  r.shownPage = std::clamp(in.shownPage, 1, pageCount);
  r.pages.assign(size_t(pageCount), TextPage{});
  for (TextPage& p : r.pages) {
    p.firstCharacter = -1;
    p.firstLine = -1;
  }

  // Vertical placement per page.
  const int hAlign = int(in.alignment) % 4;  // left, centre, right, justified
  // Relies on TextAlignment listing four horizontal choices per vertical one: BottomRight is 10,
  // giving column 2 and row 2.
  const int vAlign = int(in.alignment) / 4;  // top, middle, bottom
  std::vector<float> pageHeight(size_t(pageCount), 0.0f);
  // The paragraph gap counts only between lines of the same page. The placing loop below uses the
  // same condition; if they differed, blocks would be misaligned.
  for (size_t i = 0; i < lines.members.size(); ++i) {
    pageHeight[size_t(pageOf[i])] += lineAdvance + (i > 0 && lines.endsParagraph[i - 1] && pageOf[i - 1] == pageOf[i]
                                                        ? paragraphExtra : 0.0f);
  }
  std::vector<float> pen(pageHeight.size());
  for (int p = 0; p < pageCount; ++p) {
    const float h = pageHeight[size_t(p)];
    // `pen` is the top of the page's next line, with y upwards. For a 50 high box without margins
    // and a 24 high block it starts at 25, 12 or -1.
    pen[size_t(p)] = vAlign == 0 ? top : vAlign == 1 ? (top + bottom) / 2 + h / 2 : bottom + h;
  }

  r.characters.resize(chars.size());
  // Sums the lines of all pages, not just the shown one.
  float total = 0.0f;
  for (size_t i = 0; i < lines.members.size(); ++i) {
    const int p = pageOf[i];
    if (i > 0 && lines.endsParagraph[i - 1] && pageOf[i - 1] == p) {
      pen[size_t(p)] -= paragraphExtra;
      total += paragraphExtra;
    }
    total += lineAdvance;
    const std::vector<int>& members = lines.members[i];
    TextLine line;
    line.page = p;
    line.top = pen[size_t(p)];
    line.width = LineWidth(members, chars, advance);
    line.firstCharacter = members.empty() ? -1 : members.front();
    line.lastCharacter = members.empty() ? -1 : members.back();
    out.widest = std::max(out.widest, line.width);
    // The width excludes trailing spaces, so on right-aligned lines their boxes lie beyond the
    // edge. Justified falls through to left.
    const float x0 = hAlign == 1 ? (left + right) / 2 - line.width / 2 : hAlign == 2 ? right - line.width : left;
    for (size_t k = 0; k < members.size(); ++k) {
      TextCharacter& c = r.characters[size_t(members[k])];
      c.character = chars[size_t(members[k])];
      c.line = int(i);
      c.page = p;
      c.bottomLeft = Vec2(x0 + float(k) * advance, line.top - glyphHeight);
      c.topRight = Vec2(x0 + float(k + 1) * advance, line.top);
      // The limit counts from the start of the whole text, not of the page. Hidden characters keep
      // their boxes, so revealing text does not move it.
      c.visible = members[k] < in.visibleCharacters && !IsSpace(c.character);
    }
    TextPage& tp = r.pages[size_t(p)];
    if (tp.firstLine < 0) tp.firstLine = int(i);
    tp.lastLine = int(i);
    if (!members.empty()) {
      if (tp.firstCharacter < 0) tp.firstCharacter = members.front();
      tp.lastCharacter = members.back();
    }
    r.lines.push_back(line);
    pen[size_t(p)] -= lineAdvance;
  }
  out.totalHeight = total;

  // Bounds of the shown page.
  bool any = false;
  Vec2 lo, hi;
  for (const TextCharacter& c : r.characters) {
    // `visible` is not consulted, so the bounds hold still while text is revealed.
    if (c.page != r.shownPage - 1 || IsSpace(c.character)) continue;
    if (!any) {
      lo = c.bottomLeft;
      hi = c.topRight;
      any = true;
    } else {
      lo = Vec2(std::min(lo.x, c.bottomLeft.x), std::min(lo.y, c.bottomLeft.y));
      hi = Vec2(std::max(hi.x, c.topRight.x), std::max(hi.y, c.topRight.y));
    }
  }
  r.bounds = any ? Bounds::FromMinMax(Vec3(lo.x, lo.y, 0), Vec3(hi.x, hi.y, 0)) : Bounds();
  // Wrapping splits long words, so with it the width test fails only when a single character is
  // wider than the area; otherwise height decides.
  r.fits = out.widest <= areaWidth + Epsilon && total <= areaHeight + Epsilon;
  r.preferredHeight = total + m.y + m.w;
  return out;
}

}  // namespace

std::u32string TextLayout::StripTags(const std::string& text, bool richText) {
  std::u32string out;
  for (const Token& t : Tokenise(text, richText)) {
    if (!t.pageBreak) out.push_back(t.character);
  }
  return out;
}

namespace {

// "#rrggbb" or "#rrggbbaa", quotes allowed round it.
std::optional<Color> HexColour(std::string_view value) {
  if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
  if (value.empty() || value.front() != '#' || (value.size() != 7 && value.size() != 9)) return std::nullopt;
  float channel[4] = {1.0f, 1.0f, 1.0f, 1.0f};
  // Each step reads one channel's two digits: "#ff8000" gives 1, 128/255 and 0. With six digits
  // alpha keeps its 1.
  for (std::size_t i = 0; i + 1 < value.size(); i += 2) {
    const int high = HexDigitValue(value[i + 1]), low = i + 2 < value.size() ? HexDigitValue(value[i + 2]) : -1;
    if (high < 0 || low < 0) return std::nullopt;
    channel[i / 2] = float(high * 16 + low) / 255.0f;
  }
  return Color(channel[0], channel[1], channel[2], channel[3]);
}

}  // namespace

std::vector<Color> TextLayout::CharacterColours(const std::string& text, bool richText, Color base) {
  std::vector<Color> out;
  // A stack of open colours; `base` at the bottom is never popped.
  std::vector<Color> open = {base};
  size_t i = 0;
  while (i < text.size()) {
    size_t next = 0;
    if (const auto tag = richText ? KnownTagAt(text, i, next) : std::nullopt) {
      if (tag->starts_with("color=")) {
        // An unreadable colour pushes the current one again, so its closing tag removes that copy
        // and not the outer colour.
        open.push_back(HexColour(tag->substr(6)).value_or(open.back()));
      } else if (*tag == "/color" && open.size() > 1) {
        open.pop_back();
      }
      i = next;
      continue;
    }
    // Called only to move `i` on by one character.
    Decode(text, i);
    out.push_back(open.back());
  }
  return out;
}

TextLayoutResult TextLayout::Compute(const TextLayoutInput& input) {
  const std::vector<Token> tokens = Tokenise(input.text, input.richText);
  float size = input.fontSize;
  if (input.autoSize) {
    // Each size is counted from the maximum, never stepped from the last one: at 2^24 and
    // above a float minus 1 is the same float, and the walk would never end.
    auto limit = [](float v, float fallback) {
      return std::isfinite(v) ? std::clamp(v, 0.0f, TextLayout::MaxFontSize) : fallback;
    };
    const float lo = limit(input.fontSizeMin, 0.0f);
    // Needs `lo` first, as its fallback. A maximum below the minimum is tried once and kept: 12
    // with a minimum of 18 gives 12.
    const float hi = limit(input.fontSizeMax, lo);
    size = hi;
    for (int step = 1;; ++step) {
      Placement trial = Place(input, tokens, size);
      if (trial.result.fits || size <= lo) break;
      // From 20.5 with a minimum of 18 the sizes tried are 20.5, 19.5, 18.5 and 18. The last is
      // used even if the text does not fit.
      size = std::max(lo, hi - float(step));
    }
  }
  Placement placed = Place(input, tokens, size);
  // Preferred width: the same text without wrapping.
  TextLayoutInput unwrapped = input;
  // The size stays the chosen one, so the preferred width follows auto-size.
  unwrapped.wordWrap = false;
  const Placement wide = Place(unwrapped, tokens, size);
  const Vec4 m = input.hasBox ? input.margins : Vec4();
  placed.result.preferredWidth = wide.widest + m.x + m.z;
  return placed.result;
}

}  // namespace engine
