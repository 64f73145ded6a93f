#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/text/TextBox.h"
#include "engine/text/TextLabel.h"
#include "engine/text/TextLayout.h"
#include "engine/text/WorldText.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::Bounds;
using engine::TextAlignment;
using engine::TextLayout;
using engine::TextLayoutInput;
using engine::Vec3;

// Size 10: each character 5 wide, lines 12 apart. A 50 x 40 box holds 10 characters a line;
// its top edge is at y 20 and its left edge at x -25.
TextLayoutInput Boxed(std::string text, TextAlignment alignment = TextAlignment::TopLeft) {
  TextLayoutInput in;
  in.text = std::move(text);
  in.fontSize = 10;
  in.hasBox = true;
  in.boxSize = {50, 40};
  in.alignment = alignment;
  return in;
}

struct BoundsCase {
  const char* label;
  TextLayoutInput input;
  int lines;
  Vec3 min;
  Vec3 max;
};

class TextBoundsTest : public ::testing::TestWithParam<BoundsCase> {};

TEST_P(TextBoundsTest, LinesAndGlyphBox) {
  const BoundsCase& c = GetParam();
  const auto result = TextLayout::Compute(c.input);
  EXPECT_EQ(int(result.lines.size()), c.lines);
  EXPECT_EQ(result.bounds, Bounds::FromMinMax(c.min, c.max));
}

// "aaaa bbbb cccc": the 11th character would pass 50, so the line breaks at the space after
// "bbbb"; line one is 9 characters (45) wide, line two 4 (20).
INSTANTIATE_TEST_SUITE_P(
    Hand, TextBoundsTest,
    ::testing::Values(
        BoundsCase{"wrapped top left", Boxed("aaaa bbbb cccc"), 2, {-25, -4, 0}, {20, 20, 0}},
        BoundsCase{"wrapped centred", Boxed("aaaa bbbb cccc", TextAlignment::Top), 2, {-22.5f, -4, 0}, {22.5f, 20, 0}},
        BoundsCase{"wrapped right", Boxed("aaaa bbbb cccc", TextAlignment::TopRight), 2, {-20, -4, 0}, {25, 20, 0}},
        BoundsCase{"middle", Boxed("aaaa bbbb cccc", TextAlignment::MiddleLeft), 2, {-25, -12, 0}, {20, 12, 0}},
        BoundsCase{"bottom", Boxed("ab", TextAlignment::BottomLeft), 1, {-25, -20, 0}, {-15, -8, 0}},
        BoundsCase{"newline", Boxed("ab\ncd e"), 2, {-25, -4, 0}, {-5, 20, 0}},
        BoundsCase{"long word breaks mid word", Boxed("abcdefghijkl"), 2, {-25, -4, 0}, {25, 20, 0}},
        BoundsCase{"tags take no width", Boxed("<b>ab</b><color=#ff0000>c</color>"), 1, {-25, 8, 0}, {-10, 20, 0}},
        BoundsCase{"unknown tag is text", Boxed("<x>"), 1, {-25, 8, 0}, {-10, 20, 0}},
        BoundsCase{"trailing spaces add nothing", Boxed("ab   "), 1, {-25, 8, 0}, {-15, 20, 0}}),
    [](const auto& info) {
      std::string name = info.param.label;
      for (char& ch : name) {
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      }
      return name;
    });

TEST(TextLayoutTest, MarginsShrinkTheWrapWidth) {
  TextLayoutInput in = Boxed("aaaa bbbb cccc");
  in.boxSize = {70, 40};
  in.margins = {15, 0, 5, 0};  // area from -20 to 30: 50 wide again
  const auto result = TextLayout::Compute(in);
  ASSERT_EQ(result.lines.size(), 2u);
  EXPECT_EQ(result.bounds, Bounds::FromMinMax({-20, -4, 0}, {25, 20, 0}));
  EXPECT_FLOAT_EQ(result.preferredWidth, 14 * 5 + 20) << "the unwrapped line plus both margins";
  EXPECT_FLOAT_EQ(result.preferredHeight, 24);
}

TEST(TextLayoutTest, PagesByHeightAndByTag) {
  TextLayoutInput in = Boxed("a\nb\nc\nd\ne");
  in.boxSize = {50, 30};  // 30 / 12: two lines a page
  in.overflow = engine::TextOverflow::Page;
  auto result = TextLayout::Compute(in);
  ASSERT_EQ(result.pages.size(), 3u);
  EXPECT_EQ(result.pages[0].firstCharacter, 0);
  EXPECT_EQ(result.pages[0].lastCharacter, 3);
  EXPECT_EQ(result.pages[1].firstCharacter, 4);
  EXPECT_EQ(result.pages[1].lastCharacter, 7);
  EXPECT_EQ(result.pages[2].firstCharacter, 8);
  // The second page's first line starts at the box top again (y 15).
  in.shownPage = 2;
  result = TextLayout::Compute(in);
  EXPECT_EQ(result.bounds, Bounds::FromMinMax({-25, -9, 0}, {-20, 15, 0}));
  in.shownPage = 9;
  EXPECT_EQ(TextLayout::Compute(in).shownPage, 3) << "clamped to the last page";

  TextLayoutInput tagged = Boxed("ab<page>cd");
  result = TextLayout::Compute(tagged);
  ASSERT_EQ(result.pages.size(), 2u);
  EXPECT_EQ(result.characters.size(), 4u);
  EXPECT_EQ(result.pages[1].firstCharacter, 2);
}

TEST(TextLayoutTest, AutoSizeStepsDownByOne) {
  struct Case {
    const char* label;
    float min;
    float max;
    float expected;
  };
  // "abcdefghij" in 50 x 12: at 12 and 11 the ten characters need two lines (too tall); at 10
  // they fill one line exactly.
  const Case cases[] = {
      {"fits at 10", 5, 12, 10},
      {"minimum reached first", 11, 12, 11},
      {"fits at the maximum", 5, 9.5f, 9.5f},
      {"fractional steps end on the minimum", 10.5f, 12.5f, 10.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    TextLayoutInput in = Boxed("abcdefghij");
    in.boxSize = {50, 12};
    in.autoSize = true;
    in.fontSizeMin = c.min;
    in.fontSizeMax = c.max;
    EXPECT_FLOAT_EQ(TextLayout::Compute(in).fontSize, c.expected);
  }
}

TEST(TextLayoutTest, VisibleCharactersCountWithoutTags) {
  TextLayoutInput in;
  in.text = "<alpha=#88>ab</alpha> c";
  in.fontSize = 10;
  in.visibleCharacters = 2;
  const auto result = TextLayout::Compute(in);
  ASSERT_EQ(result.characters.size(), 4u);
  EXPECT_TRUE(result.characters[0].visible);
  EXPECT_TRUE(result.characters[1].visible);
  EXPECT_FALSE(result.characters[3].visible);
  // No box: anchored at the origin, top left.
  EXPECT_EQ(result.bounds, Bounds::FromMinMax({0, -12, 0}, {20, 0, 0}));
  EXPECT_EQ(TextLayout::StripTags(in.text), U"ab c");
}

class TextLabelTest : public testsupport::EngineTest {};

TEST_F(TextLabelTest, BoundsFollowEveryChangeWhenRead) {
  engine::SceneObject& object = engine::SceneObject::Create("Label");
  object.AddComponent<engine::TextBox>().size = {50, 40};
  auto& label = object.AddComponent<engine::TextLabel>();
  label.fontSize = 10;
  label.text = "ab";
  EXPECT_EQ(label.TextBounds(), Bounds::FromMinMax({-25, 8, 0}, {-15, 20, 0}));
  label.text = "aaaa bbbb cccc";
  EXPECT_EQ(label.LineCount(), 2) << "no rebuild call needed";
  object.Get<engine::TextBox>()->size = {100, 40};
  EXPECT_EQ(label.LineCount(), 1) << "the box is part of the layout";
  object.Transform().SetPosition({100, 0, 0});
  EXPECT_FLOAT_EQ(label.Bounds().center.x, 100 - 50 + 35);
  const int before = label.RebuildCount();
  label.TextBounds();
  EXPECT_EQ(label.RebuildCount(), before) << "unchanged settings reuse the layout";
  label.RebuildMesh();
  EXPECT_EQ(label.RebuildCount(), before + 1);
}

TEST_F(TextLabelTest, WorldTextAnchors) {
  auto& text = engine::SceneObject::Create("T").AddComponent<engine::WorldText>();
  text.text = "abcd";
  text.characterSize = 2;  // em 2: characters 1 wide, lines 2.4
  text.anchor = engine::TextAnchor::MiddleCenter;
  EXPECT_EQ(text.LocalBounds(), Bounds::FromMinMax({-2, -1.2f, 0}, {2, 1.2f, 0}));
  text.anchor = engine::TextAnchor::LowerRight;
  EXPECT_EQ(text.LocalBounds(), Bounds::FromMinMax({-4, 0, 0}, {0, 2.4f, 0}));
}

TEST_F(TextLabelTest, WorldTextAlignsEachLineWithinTheBlock) {
  // Em 2: characters 1 wide, lines 2.4 apart. "abcd" is 4 wide, "ab" 2: the block is 4 wide.
  struct Row {
    engine::TextAnchor anchor;
    engine::WorldTextAlignment alignment;
    float firstLeft, secondLeft;  // x of each line's first glyph, worked out by hand
  };
  using A = engine::TextAnchor;
  using L = engine::WorldTextAlignment;
  const Row rows[] = {
      {A::UpperLeft, L::Left, 0, 0},        {A::UpperLeft, L::Center, 0, 1},     {A::UpperLeft, L::Right, 0, 2},
      {A::UpperCenter, L::Left, -2, -2},    {A::UpperCenter, L::Center, -2, -1}, {A::UpperCenter, L::Right, -2, 0},
      {A::LowerRight, L::Left, -4, -4},     {A::LowerRight, L::Center, -4, -3},  {A::LowerRight, L::Right, -4, -2},
  };
  auto& text = engine::SceneObject::Create("T").AddComponent<engine::WorldText>();
  text.text = "abcd\nab";
  text.characterSize = 2;
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << "anchor " << int(row.anchor) << ", alignment " << int(row.alignment));
    text.anchor = row.anchor;
    text.alignment = row.alignment;
    const engine::TextLayoutResult layout = text.Layout();
    ASSERT_EQ(layout.lines.size(), 2u);
    const engine::TextCharacter& a = layout.characters.at(0);
    const engine::TextCharacter& secondA = layout.characters.at(size_t(layout.lines[1].firstCharacter));
    EXPECT_FLOAT_EQ(a.bottomLeft.x, row.firstLeft);
    EXPECT_FLOAT_EQ(secondA.bottomLeft.x, row.secondLeft);
    EXPECT_FLOAT_EQ(secondA.topRight.x - secondA.bottomLeft.x, 1.0f);
    // The block keeps its place: the widest line spans it under every alignment.
    EXPECT_FLOAT_EQ(text.LocalBounds().Min().x, row.firstLeft);
    EXPECT_FLOAT_EQ(text.LocalBounds().Max().x, row.firstLeft + 4);
  }
  // No glyphs: an empty box under any alignment.
  text.text = "";
  text.alignment = engine::WorldTextAlignment::Center;
  EXPECT_EQ(text.LocalBounds(), engine::Bounds());
}

// Each drawn character's colour: the innermost open colour tag, else the base; a colour that
// does not read keeps the one around it, and a stray closing tag changes nothing.
TEST(TextLayoutTest, CharacterColoursFollowTheOpenColourTags) {
  const engine::Color base(1, 1, 1, 1), green(0x79 / 255.0f, 0xc4 / 255.0f, 0x79 / 255.0f, 1),
      red(1, 0, 0, 0x80 / 255.0f);
  const std::vector<engine::Color> colours =
      TextLayout::CharacterColours("a<color=#79c479>b<b>c</b><color=#ff000080>d</color>e</color>f</color>"
                                   "<color=#zz0000>g</color><size=19>h</size>",
                                   true, base);
  ASSERT_EQ(colours.size(), TextLayout::StripTags("abcdefgh").size());
  const std::vector<engine::Color> expected = {base, green, green, red, green, base, base, base};
  for (size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(colours[i], expected[i]);
  }
  // Without rich text the tags are characters in the base colour.
  EXPECT_EQ(TextLayout::CharacterColours("<color=#ff0000>x", false, base), std::vector<engine::Color>(16, base));
}

}  // namespace
