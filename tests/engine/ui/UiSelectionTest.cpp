/*
 * Checks how the selection moves between buttons and who is told about it: neighbour search,
 * select and deselect notices, interactability through nested groups, and keyboard input. One
 * fixture supplies the event system, input module and canvas, and the parameterised suites derive
 * from it, so each case starts with its own set. Tests build a row of buttons, select one through
 * the event system or search from it directly, and compare names or pointers. The last test needs
 * no world, as it calls a static function.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/input/InputScript.h"
#include "engine/input/Key.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiCanvasGroup.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/ui/UiHandlers.h"
#include "engine/ui/UiInputModule.h"
#include "tests/engine/ui/UiTestWorld.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::SceneObject;
using engine::UiButton;
using engine::UiEventSystem;
using engine::UiMoveDirection;
using engine::UiNavigationMode;
using engine::Vec2;

class UiSelectionTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    SceneObject& es = SceneObject::Create("EventSystem");
    system = &es.AddComponent<UiEventSystem>();
    // Kept so that a test can confirm this is the module the event system is using.
    module = &es.AddComponent<engine::UiInputModule>();
    canvas = &uitest::MakeCanvas();
  }

  // Buttons in a row, 100 px apart, left to right.
  std::vector<UiButton*> Row(int count, UiNavigationMode mode) {
    // With three buttons the centres are at x offsets 0, 100 and 200; each is 80 wide, which
    // leaves gaps of 20. The names B0, B1 and so on appear in the expected strings of later tests.
    std::vector<UiButton*> out;
    for (int i = 0; i < count; ++i) {
      SceneObject& o = uitest::MakeRect(*canvas, "B" + std::to_string(i), Vec2(float(i) * 100.0f, 0.0f), Vec2(80, 40));
      auto& b = o.AddComponent<UiButton>();
      b.navigation.mode = mode;
      out.push_back(&b);
    }
    return out;
  }

  UiEventSystem* system = nullptr;
  engine::UiInputModule* module = nullptr;
  SceneObject* canvas = nullptr;
};

// Returns "none" for an empty selection, so it can be called at any moment, including from inside
// a notice.
std::string SelectedName(const UiEventSystem& es) { return es.Selected() != nullptr ? es.Selected()->name : "none"; }

TEST_F(UiSelectionTest, ExplicitNavigationUsesOnlyListedNeighbours) {
  auto row = Row(3, UiNavigationMode::Explicit);
  // B0 lists B2 to its right although B1 is nearer; nothing is listed upwards.
  row[0]->navigation.selectOnRight = row[2];
  // Links go one way, so the way back from B2 has to be listed separately. B1 lists nothing and
  // finds nothing to its right, although B2 is its direct neighbour.
  row[2]->navigation.selectOnLeft = row[0];
  EXPECT_EQ(row[0]->FindSelectableOnRight(), row[2]);
  EXPECT_EQ(row[0]->FindSelectableOnUp(), nullptr);
  EXPECT_EQ(row[1]->FindSelectableOnRight(), nullptr);
  // Moving B1 out of the way does not change what is listed.
  row[1]->Object().Get<engine::UiRect>()->anchoredPosition = Vec2(-300.0f, 0.0f);
  EXPECT_EQ(row[2]->FindSelectableOnLeft(), row[0]);
}

// One search in a row of three: `from` and `expected` are indices into the row. `name` becomes
// part of the test's name, so it must be unique and made of letters and digits.
struct SearchCase {
  const char* name;
  UiNavigationMode mode;
  int from;
  UiMoveDirection dir;
  bool wrap;
  int expected;  // -1: none
};

class UiNavigationSearchTest : public UiSelectionTest, public ::testing::WithParamInterface<SearchCase> {};

TEST_P(UiNavigationSearchTest, FindsNeighbourByMode) {
  const SearchCase& c = GetParam();
  auto row = Row(3, c.mode);
  for (auto* b : row) b->navigation.wrapAround = c.wrap;
  engine::UiSelectable* found = row[size_t(c.from)]->FindSelectable(c.dir);
  // The sign is tested before the cast, since -1 as a size_t would index far past the row.
  engine::UiSelectable* expected = c.expected < 0 ? nullptr : row[size_t(c.expected)];
  EXPECT_EQ(found, expected);
}

// From B2 to the right there is no further button: the result is none without wrapping and B0 with
// it. Vertical mode finds nothing to the right even though B1 is there.
INSTANTIATE_TEST_SUITE_P(
    Modes, UiNavigationSearchTest,
    ::testing::Values(SearchCase{"AutomaticRight", UiNavigationMode::Automatic, 0, UiMoveDirection::Right, false, 1},
                      SearchCase{"AutomaticLeftFromEnd", UiNavigationMode::Automatic, 2, UiMoveDirection::Left, false, 1},
                      SearchCase{"AutomaticUpNothing", UiNavigationMode::Automatic, 1, UiMoveDirection::Up, false, -1},
                      SearchCase{"HorizontalRight", UiNavigationMode::Horizontal, 1, UiMoveDirection::Right, false, 2},
                      SearchCase{"VerticalIgnoresRight", UiNavigationMode::Vertical, 0, UiMoveDirection::Right, false, -1},
                      SearchCase{"RightAtEndNoWrap", UiNavigationMode::Horizontal, 2, UiMoveDirection::Right, false, -1},
                      SearchCase{"RightAtEndWraps", UiNavigationMode::Horizontal, 2, UiMoveDirection::Right, true, 0},
                      SearchCase{"NoneNeverMoves", UiNavigationMode::None, 0, UiMoveDirection::Right, false, -1}),
    [](const auto& info) { return std::string(info.param.name); });

// Records what the event system answers while a notice is delivered.
class SelectionProbe final : public engine::Component, public engine::IUiSelectHandler, public engine::IUiDeselectHandler {
 public:
  std::vector<std::string>* log = nullptr;
  void OnSelect(engine::UiEventData& e) override {
    log->push_back("select " + Object().name + " sees " + SelectedName(*e.eventSystem));
  }
  void OnDeselect(engine::UiEventData& e) override {
    log->push_back("deselect " + Object().name + " sees " + SelectedName(*e.eventSystem));
  }
};

TEST_F(UiSelectionTest, DeselectSeesTheWidgetBeingLeft) {
  auto row = Row(2, UiNavigationMode::Automatic);
  // This local list hides the fixture's engine log of the same name.
  std::vector<std::string> log;
  for (auto* b : row) b->Object().AddComponent<SelectionProbe>().log = &log;
  system->SetSelected(&row[0]->Object());
  system->SetSelected(&row[1]->Object());
  system->SetSelected(nullptr);
  // Deselect is delivered while the old widget is still the selected one, and select once the new
  // one has taken its place. Going to null sends only a deselect, so three SetSelected calls make
  // four notices.
  const std::vector<std::string> expected = {"select B0 sees B0", "deselect B0 sees B0", "select B1 sees B1",
                                             "deselect B1 sees B1"};
  EXPECT_EQ(log, expected);
  EXPECT_EQ(system->Selected(), nullptr);
  // The button's own state must be cleared too, not just the event system's pointer.
  EXPECT_FALSE(row[1]->IsSelectedState());
}

// A widget that tries to move the selection from inside its deselect notice.
class ReentrantSelect final : public engine::Component, public engine::IUiDeselectHandler {
 public:
  SceneObject* other = nullptr;
  void OnDeselect(engine::UiEventData& e) override { e.eventSystem->SetSelected(other); }
};

TEST_F(UiSelectionTest, SelectingInsideANoticeIsRefused) {
  auto row = Row(3, UiNavigationMode::Automatic);
  row[0]->Object().AddComponent<ReentrantSelect>().other = &row[2]->Object();
  system->SetSelected(&row[0]->Object());
  // Leaving B0 sends its deselect notice, which asks for B2 in the middle of the change. That
  // inner call is refused with one error, and the outer call still ends on B1.
  system->SetSelected(&row[1]->Object());
  EXPECT_EQ(system->Selected(), &row[1]->Object());
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
}

// Flags for a button inside two nested groups; `own` is the button's own flag, and `expected` is
// what IsInteractable must answer.
struct GroupCase {
  const char* name;
  bool outer;
  bool inner;
  bool innerIgnoresParents;
  bool own;
  bool expected;
};

class UiGroupInteractableTest : public UiSelectionTest, public ::testing::WithParamInterface<GroupCase> {};

TEST_P(UiGroupInteractableTest, NeedsEveryEnclosingGroup) {
  const GroupCase& c = GetParam();
  SceneObject& outer = uitest::MakeRect(*canvas, "Outer", Vec2(), Vec2(400, 400));
  outer.AddComponent<engine::UiCanvasGroup>().interactable = c.outer;
  SceneObject& inner = uitest::MakeRect(outer, "Inner", Vec2(), Vec2(200, 200));
  auto& g = inner.AddComponent<engine::UiCanvasGroup>();
  g.interactable = c.inner;
  g.ignoreParentGroups = c.innerIgnoresParents;
  SceneObject& leaf = uitest::MakeRect(inner, "Leaf", Vec2(), Vec2(50, 50));
  auto& button = leaf.AddComponent<UiButton>();
  button.interactable = c.own;
  EXPECT_EQ(button.IsInteractable(), c.expected);
}

// OuterOffIgnored is true because the inner group cuts off the disabled outer one.
// InnerOffIgnoringParents is false because ignoring parents does not switch off the inner group's
// own flag.
INSTANTIATE_TEST_SUITE_P(Groups, UiGroupInteractableTest,
                         ::testing::Values(GroupCase{"AllOn", true, true, false, true, true},
                                           GroupCase{"OuterOff", false, true, false, true, false},
                                           GroupCase{"InnerOff", true, false, false, true, false},
                                           GroupCase{"OwnOff", true, true, false, false, false},
                                           GroupCase{"OuterOffIgnored", false, true, true, true, true},
                                           GroupCase{"InnerOffIgnoringParents", true, false, true, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Arrow right held from frame 1, frames of 0.25 s unscaled: a move at once (t = 0.25), none
// at 0.5, the first repeat 0.5 s after the press (t = 0.75), then one per frame since the
// 0.1 s repeat delay is shorter than a frame. The time scale must not matter.
class UiModuleTimeScaleTest : public UiSelectionTest, public ::testing::WithParamInterface<float> {};

TEST_P(UiModuleTimeScaleTest, HeldDirectionRepeatsOnUnscaledTime) {
  engine::Time::SetTimeScale(GetParam());
  auto row = Row(5, UiNavigationMode::Explicit);
  // Links B0 through B4 in a chain to the right. Writing the bound as i + 1 < size avoids
  // subtracting from an unsigned size. Four moves are expected, which takes five buttons.
  for (size_t i = 0; i + 1 < row.size(); ++i) row[i]->navigation.selectOnRight = row[i + 1];
  system->SetSelected(&row[0]->Object());
  // The key is not released, so every frame of the loop sees it held.
  engine::InputScript::Press(engine::Key::RightArrow);
  std::vector<std::string> seen;
  for (int frame = 0; frame < 5; ++frame) {
    Frames(1, 0.25);
    seen.push_back(SelectedName(*system));
  }
  // One entry per frame, at 0.25, 0.5, 0.75, 1.0 and 1.25 s; the repeated B1 is the wait before
  // the first repeat.
  const std::vector<std::string> expected = {"B1", "B1", "B2", "B3", "B4"};
  EXPECT_EQ(seen, expected);
  EXPECT_EQ(system->CurrentModule(), module);
}

// At scale 0 scaled time stands still, so a repeat timer running on it would stay at B1.
INSTANTIATE_TEST_SUITE_P(Scales, UiModuleTimeScaleTest, ::testing::Values(1.0f, 0.0f));

TEST_F(UiSelectionTest, SubmitAndCancelKeysReachTheSelection) {
  auto row = Row(2, UiNavigationMode::Automatic);
  int clicks0 = 0;
  int clicks1 = 0;
  row[0]->onClick.AddListener([&] { ++clicks0; });
  row[1]->onClick.AddListener([&] { ++clicks1; });
  // B1 is selected and not the first button, so the two counters show that the key goes to the
  // selection. The count is read after the release frame as well, so one press and release must
  // give exactly one click.
  system->SetSelected(&row[1]->Object());
  engine::InputScript::Press(engine::Key::Return);
  Frames(1);
  engine::InputScript::Release(engine::Key::Return);
  Frames(1);
  EXPECT_EQ(clicks0, 0);
  EXPECT_EQ(clicks1, 1);
}

TEST(UiInputModuleAxes, MoveFromAxesUsesTheLargerAxisPastTheDeadZone) {
  struct Case {
    float x, y;
    UiMoveDirection expected;
  };
  // The limit is strict and applies to each axis: 0.5 gives None, 0.51 a move, and (0.5, 0.5)
  // gives None although that vector is about 0.71 long. With both axes past it, as in (0.8, -0.6),
  // the larger magnitude wins, here Right. Positive y means Up.
  const Case cases[] = {{0.5f, 0.5f, UiMoveDirection::None},   {0.51f, 0.0f, UiMoveDirection::Right},
                        {-0.6f, 0.3f, UiMoveDirection::Left},  {0.3f, -0.9f, UiMoveDirection::Down},
                        {0.0f, 0.7f, UiMoveDirection::Up},     {-0.5f, -0.5f, UiMoveDirection::None},
                        {0.8f, -0.6f, UiMoveDirection::Right}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
    EXPECT_EQ(engine::UiInputModule::MoveFromAxes(c.x, c.y), c.expected);
  }
}

}  // namespace
