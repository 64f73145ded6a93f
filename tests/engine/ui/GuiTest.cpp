#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/ui/Gui.h"
#include "engine/ui/GuiLayout.h"
#include "engine/ui/GuiRecorder.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::Gui;
using engine::GuiEventType;
using engine::GuiItem;
using engine::GuiLayout;
using engine::GuiOption;
using engine::GuiRecorder;
using engine::Rect;

// A page with two buttons; counts its passes and the passes on which each button reported.
class Page final : public engine::Component {
 public:
  int passes = 0;
  std::vector<std::pair<std::string, GuiEventType>> clicks;
  void OnGui() override {
    ++passes;
    if (Gui::Button(Rect(10, 10, 100, 30), "Start")) clicks.emplace_back("Start", Gui::CurrentEvent().type);
    Gui::enabled = false;
    if (Gui::Button(Rect(10, 50, 100, 30), "Export")) clicks.emplace_back("Export", Gui::CurrentEvent().type);
    Gui::enabled = true;
    if (Gui::Button(Rect(10, 90, 100, 30), "Import")) clicks.emplace_back("Import", Gui::CurrentEvent().type);
  }
};

class GuiTest : public testsupport::EngineTest {};

TEST_F(GuiTest, PressedButtonReportsOnlyOnThePassWithItsClick) {
  auto& page = engine::SceneObject::Create("Page").AddComponent<Page>();
  Frames(1);
  EXPECT_EQ(page.passes, 2);  // layout and repaint
  ASSERT_EQ(GuiRecorder::Passes().size(), 2u);
  EXPECT_EQ(GuiRecorder::Passes()[0].event, GuiEventType::Layout);
  EXPECT_EQ(GuiRecorder::Passes()[1].event, GuiEventType::Repaint);

  ASSERT_TRUE(GuiRecorder::PressButton("Import"));
  EXPECT_TRUE(page.clicks.empty());  // delivered next frame, not inside the call
  Frames(1);
  EXPECT_EQ(page.passes, 2 + 4);  // layout, mouse down, mouse up, repaint
  ASSERT_EQ(page.clicks.size(), 1u);
  EXPECT_EQ(page.clicks[0].first, "Import");
  EXPECT_EQ(page.clicks[0].second, GuiEventType::MouseUp);

  Frames(1);
  EXPECT_EQ(page.passes, 6 + 2);
  EXPECT_EQ(page.clicks.size(), 1u);
}

TEST_F(GuiTest, DisabledButtonIsRecordedButNeverClicks) {
  auto& page = engine::SceneObject::Create("Page").AddComponent<Page>();
  Frames(1);
  const auto buttons = GuiRecorder::Buttons();
  ASSERT_EQ(buttons.size(), 3u);
  EXPECT_TRUE(buttons[0].enabled);
  EXPECT_FALSE(buttons[1].enabled);
  EXPECT_EQ(buttons[1].text, "Export");
  ASSERT_TRUE(GuiRecorder::PressButtonAt(1));
  Frames(1);
  EXPECT_TRUE(page.clicks.empty());
  EXPECT_FALSE(GuiRecorder::PressButton("Missing"));
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
}

// Two overlapping buttons from components of different depth.
class DepthButton final : public engine::Component {
 public:
  int depth = 0;
  std::string text;
  int clicks = 0;
  void OnGui() override {
    Gui::depth = depth;
    if (Gui::Button(Rect(100, 100, 200, 50), text)) ++clicks;
  }
};

TEST_F(GuiTest, LowerDepthDrawsLastAndTakesTheClick) {
  auto& front = engine::SceneObject::Create("Front").AddComponent<DepthButton>();
  front.depth = -1;
  front.text = "Front";
  auto& back = engine::SceneObject::Create("Back").AddComponent<DepthButton>();
  back.depth = 5;
  back.text = "Back";
  Frames(1);
  const auto order = GuiRecorder::DrawOrder(GuiRecorder::LastRepaint());
  ASSERT_EQ(order.size(), 2u);
  EXPECT_EQ(order[0].text, "Back");
  EXPECT_EQ(order[1].text, "Front");

  GuiRecorder::InjectMouseDown({150, 120});
  GuiRecorder::InjectMouseUp({150, 120});
  Frames(1);
  EXPECT_EQ(front.clicks, 1);
  EXPECT_EQ(back.clicks, 0);
}

// A layout page: a label, a fixed space, a horizontal group with a fixed-width button and an
// expanding label, in a 600 px wide area at (20, 30).
class LayoutPage final : public engine::Component {
 public:
  void OnGui() override {
    GuiLayout::BeginArea(Rect(20, 30, 600, 400));
    GuiLayout::Label("Title", {GuiOption::Height(40)});
    GuiLayout::Space(10);
    GuiLayout::BeginHorizontal();
    GuiLayout::Label("Version", {GuiOption::Height(52)});
    GuiLayout::Button("Check", {GuiOption::Width(150), GuiOption::Height(52)});
    GuiLayout::EndHorizontal();
    GuiLayout::Button("Next", {GuiOption::Height(88)});
    GuiLayout::EndArea();
  }
};

TEST_F(GuiTest, LayoutPlacesRowsAndSharesHorizontalWidth) {
  engine::SceneObject::Create("Layout").AddComponent<LayoutPage>();
  Frames(1);
  const auto& items = GuiRecorder::LastRepaint().items;
  ASSERT_EQ(items.size(), 4u);
  struct Expect {
    const char* text;
    Rect rect;
  };
  // Title 20,30 600x40; space to y 80; row: "Version" takes 600 - 150 = 450, "Check" after it;
  // the row is 52 high, so "Next" starts at y 132.
  const Expect expected[] = {{"Title", Rect(20, 30, 600, 40)},
                             {"Version", Rect(20, 80, 450, 52)},
                             {"Check", Rect(470, 80, 150, 52)},
                             {"Next", Rect(20, 132, 600, 88)}};
  for (size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(expected[i].text);
    EXPECT_EQ(items[i].text, expected[i].text);
    EXPECT_EQ(items[i].rect, expected[i].rect);
  }
}

TEST_F(GuiTest, MeasureFollowsTheTextModel) {
  engine::GuiStyle style;
  style.fontSize = 20.0f;
  style.padding = {2, 4, 1, 3};
  // 5 characters x 0.5 em x 20 = 50 wide; one line of 1.2 em = 24 high; plus padding.
  const engine::Vec2 size = Gui::Measure("Hello", style);
  EXPECT_FLOAT_EQ(size.x, 56.0f);
  EXPECT_FLOAT_EQ(size.y, 28.0f);
  // Tags take no width in rich text.
  EXPECT_FLOAT_EQ(Gui::Measure("<b>Hello</b>", style).x, 56.0f);
}

}  // namespace
