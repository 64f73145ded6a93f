/*
 * Checks how a menu page's button list picks its entries, links them into an up/down cycle and
 * chooses what to select, and how the conditions that gate entries answer. Tests add buttons and
 * conditions to an inactive page, then call Show, which activates it and runs two frames so the
 * list can start and make its delayed selection. A settable platform object supplies the answers
 * behind the conditions, the cancel action and the icon. Later changes to a shown list take effect
 * through SetupActive or by hiding and showing the page again.
 */
#include "ui/menus/MenuButtonList.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Destroy.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/App.h"
#include "engine/ui/UiCanvasGroup.h"
#include "engine/ui/UiEventSystem.h"
#include "persistence/DesktopPlatform.h"
#include "tests/support/TestWorld.h"
#include "ui/menus/MenuButtonAchievementListCondition.h"
#include "ui/menus/MenuButtonAdvancedControllerListCondition.h"
#include "ui/menus/MenuButtonChineseListCondition.h"
#include "ui/menus/MenuButtonControllerListCondition.h"
#include "ui/menus/MenuButtonGraphicsListCondition.h"
#include "ui/menus/MenuButtonKeyboardListCondition.h"
#include "ui/menus/MenuButtonLimitedGraphicsCondition.h"
#include "ui/menus/MenuButtonIcon.h"
#include "ui/menus/MenuButtonListPlatformCondition.h"
#include "ui/menus/MenuButtonNativeInputListCondition.h"
#include "ui/menus/MenuButtonQuitListCondition.h"
#include "ui/menus/MenuButtonSaveImportCondition.h"
#include "ui/menus/MenuButtonSwitchUserListCondition.h"
#include "ui/menus/MenuScreen.h"
#include "ui/menus/SetMenuButtonIconAction.h"
#include "ui/widgets/MenuButton.h"
#include "ui/widgets/MenuOptionHorizontal.h"

using GlobalEnums::CancelAction;
using GlobalEnums::HeroActionButton;

namespace {

// The desktop platform with a quit button and an accept style the test chooses.
class MenuPlatform : public DesktopPlatform {
 public:
  // These fields are read at each call, so a test can change an answer after the page is shown and
  // then ask again. The defaults describe a platform with a quit button and its settings pages,
  // and without native dialog, save import or user switching.
  bool quitButton = true;
  AcceptRejectInputStyles style = AcceptRejectInputStyles::NonJapaneseStyle;
  // What the conditions ask; each answer settable.
  bool achievementsDialog = false;
  bool controllerSettings = true;
  bool graphicsSettings = true;
  bool keyboardSettings = true;
  bool limitedGraphics = false;
  bool saveImport = false;
  bool reEngage = false;
  bool WillDisplayQuitButton() const override { return quitButton; }
  bool HasNativeAchievementsDialog() const override { return achievementsDialog; }
  bool WillDisplayControllerSettings() const override { return controllerSettings; }
  bool WillDisplayGraphicsSettings() const override { return graphicsSettings; }
  bool WillDisplayKeyboardSettings() const override { return keyboardSettings; }
  bool LimitedGraphicsSettings() const override { return limitedGraphics; }
  bool ShowSaveDataImport() const override { return saveImport; }
  bool CanReEngage() const override { return reEngage; }
  // The gamepad type is ignored: one style applies to whatever pad is asked about.
  AcceptRejectInputStyles GetAcceptRejectInputStyle(GlobalEnums::GamepadType) const override { return style; }
};

// Unfulfilled, but its entry stays in view.
class VisibleButOffCondition : public MenuButtonListCondition {
 public:
  bool IsFulfilled() override { return false; }
  bool AlwaysVisible() override { return true; }
};

class MenuButtonListTest : public testsupport::EngineTest {
 protected:
  // The platform and the event system exist before any list starts. The list's cancel action
  // depends on the first, and the tests read the selection from the second.
  void SetUp() override {
    EngineTest::SetUp();
    engine::SceneObject& platformObject = engine::SceneObject::Create("DesktopPlatform");
    platformObject.KeepAcrossLoads();
    platform = &platformObject.AddComponent<MenuPlatform>();
    engine::SceneObject::Create("EventSystem").AddComponent<engine::UiEventSystem>();
    // The page starts inactive so the list's own start waits until the test has filled it.
    page = &engine::SceneObject::Create("Page");
    page->SetActive(false);
    list = &page->AddComponent<MenuButtonList>();
  }

  // Adds a button below the page and appends its entry, so the order of calls is the order in the
  // cycle. The returned reference is to the component and not to the entry, so it stays good when
  // the entries vector grows.
  MenuButton& AddButton(const std::string& name) {
    engine::SceneObject& object = engine::SceneObject::Create(name);
    object.Transform().SetParent(&page->Transform(), false);
    auto& button = object.AddComponent<MenuButton>();
    button.navigation = engine::UiNavigation::Explicit();
    MenuButtonList::Entry entry;
    entry.selectable = engine::Ref<engine::UiSelectable>(&button);
    list->entries.push_back(entry);
    return button;
  }

  // Attaches the condition to the last entry, whichever button is passed in. Call it right after
  // the AddButton that made that button, before another is added.
  template <class Condition>
  Condition& AddCondition(MenuButton& button) {
    auto& condition = button.Object().AddComponent<Condition>();
    list->entries.back().condition = engine::Ref<MenuButtonListCondition>(&condition);
    return condition;
  }

  // Activates the page and runs the frame in which the list starts and the next, by which its
  // delayed selection has happened.
  void Show() {
    page->SetActive(true);
    Frames(2);
  }

  // Up and Down read the links the list has written. Buttons start with explicit navigation and no
  // links, so a null result means that the list left the button out.
  static engine::UiSelectable* Up(const engine::UiSelectable& s) { return s.navigation.selectOnUp.Get(); }
  static engine::UiSelectable* Down(const engine::UiSelectable& s) { return s.navigation.selectOnDown.Get(); }

  MenuPlatform* platform = nullptr;
  engine::SceneObject* page = nullptr;
  MenuButtonList* list = nullptr;
};

// The middle entry is refused by its condition, leaving a cycle of two. Up and down then both lead
// to the other button, because the links wrap round at the ends.
TEST_F(MenuButtonListTest, AFailedMiddleConditionLinksFirstAndLast) {
  MenuButton& first = AddButton("First");
  MenuButton& middle = AddButton("Middle");
  AddCondition<MenuButtonNativeInputListCondition>(middle);
  MenuButton& last = AddButton("Last");
  Show();

  EXPECT_FALSE(middle.Object().OwnActive());
  EXPECT_FALSE(middle.interactable);
  ASSERT_EQ(list->activeSelectables.size(), 2u);
  EXPECT_EQ(Down(first), &last);
  EXPECT_EQ(Up(first), &last);
  EXPECT_EQ(Down(last), &first);
  EXPECT_EQ(Up(last), &first);
  EXPECT_EQ(engine::UiEventSystem::Current()->Selected(), &first.Object()) << "the first entry is selected";
}

// With a single entry both neighbours wrap round to the button itself, so the links are set and
// not left null.
TEST_F(MenuButtonListTest, OneMemberLinksToItself) {
  MenuButton& only = AddButton("Only");
  Show();
  EXPECT_EQ(Up(only), &only);
  EXPECT_EQ(Down(only), &only);
}

TEST_F(MenuButtonListTest, AnEntryWhoseRequiredRowIsOffIsGreyedAndLeftOut) {
  MenuOptionHorizontal& row = page->AddComponent<MenuOptionHorizontal>();
  MenuButton& first = AddButton("First");
  MenuButton& dependent = AddButton("Dependent");
  auto& group = dependent.Object().AddComponent<engine::UiCanvasGroup>();
  list->entries.back().otherRequired = engine::Ref<MenuOptionHorizontal>(&row);
  list->entries.back().group = engine::Ref<engine::UiCanvasGroup>(&group);

  // Option 0 counts as off for the required row and option 1 as on. The entry is dimmed through
  // its canvas group and not hidden, so its place on the page is kept.
  row.selectedOptionIndex = 0;
  Show();
  EXPECT_EQ(group.alpha, 0.5f);
  EXPECT_FALSE(group.interactable);
  EXPECT_FALSE(group.blocksPointer);
  EXPECT_EQ(Down(first), &first) << "the greyed entry is not part of the cycle";

  row.selectedOptionIndex = 1;
  // The page is already shown, so the changed row is picked up by running the set-up again. That
  // must also undo the greying: alpha from 0.5 back to 1.0, and both flags back on.
  list->SetupActive();
  EXPECT_EQ(group.alpha, 1.0f);
  EXPECT_TRUE(group.interactable);
  EXPECT_TRUE(group.blocksPointer);
  EXPECT_EQ(Down(first), &dependent);
}

// Being in view and being in the cycle are separate: the entry keeps its object active but loses
// interactable, and the links pass over it.
TEST_F(MenuButtonListTest, AnAlwaysVisibleUnfulfilledEntryStaysInViewOutOfTheCycle) {
  MenuButton& first = AddButton("First");
  MenuButton& shown = AddButton("Shown");
  AddCondition<VisibleButOffCondition>(shown);
  MenuButton& last = AddButton("Last");
  Show();
  EXPECT_TRUE(shown.Object().OwnActive());
  EXPECT_FALSE(shown.interactable);
  EXPECT_EQ(Down(first), &last);
}

TEST_F(MenuButtonListTest, SkipDisabledLeavesEntriesAsTheyAreUnlessForced) {
  // In this mode an entry that is switched off beforehand stays off and out of the cycle.
  // forceEnable overrides that for a single entry, so the list ends up with First and Forced.
  list->skipDisabled = true;
  MenuButton& first = AddButton("First");
  MenuButton& hidden = AddButton("Hidden");
  hidden.Object().SetActive(false);
  MenuButton& forced = AddButton("Forced");
  forced.Object().SetActive(false);
  list->entries.back().forceEnable = true;
  Show();
  EXPECT_FALSE(hidden.Object().OwnActive());
  EXPECT_TRUE(forced.Object().OwnActive());
  ASSERT_EQ(list->activeSelectables.size(), 2u);
  EXPECT_EQ(Down(first), &forced);
}

TEST_F(MenuButtonListTest, TopLevelCancelActionFollowsTheQuitButton) {
  list->isTopLevelMenu = true;
  MenuButton& button = AddButton("Button");
  platform->quitButton = true;
  Show();
  EXPECT_EQ(button.cancelAction, CancelAction::GoToExitPrompt);
  // The answer is changed after the first set-up, so the second must overwrite the cancel action
  // already stored on the button.
  platform->quitButton = false;
  list->SetupActive();
  EXPECT_EQ(button.cancelAction, CancelAction::DoNothing);
}

// In a list that is not top-level, the last entry counts as the back button. Selecting it leaves
// the remembered entry alone, so returning to the page lands on the last real choice.
TEST_F(MenuButtonListTest, TheBackEntryIsNeverRemembered) {
  MenuButton& first = AddButton("First");
  MenuButton& second = AddButton("Second");
  MenuButton& back = AddButton("Back");
  Show();
  second.Select();
  EXPECT_EQ(list->lastSelected.Get(), &second);
  back.Select();
  EXPECT_EQ(list->lastSelected.Get(), &second) << "the back button is not remembered";

  // Shown again, the page selects the remembered entry; forgotten, the first one.
  engine::UiEventSystem::Current()->SetSelected(nullptr);
  // The page is hidden and shown again to make the list select afresh. The event system was
  // cleared first, so the selection found afterwards comes from the list and is not left over.
  page->SetActive(false);
  Show();
  EXPECT_EQ(engine::UiEventSystem::Current()->Selected(), &second.Object());
  MenuButtonList::ClearAllLastSelected();
  engine::UiEventSystem::Current()->SetSelected(nullptr);
  page->SetActive(false);
  Show();
  EXPECT_EQ(engine::UiEventSystem::Current()->Selected(), &first.Object());

  // The flag is set after the list has started and still takes effect, so it is looked at when a
  // selection happens.
  list->isTopLevelMenu = true;
  back.Select();
  EXPECT_EQ(list->lastSelected.Get(), &back) << "a top-level list remembers every selection";
}

TEST_F(MenuButtonListTest, CreationClearsThePageDefaultHighlight) {
  engine::SceneObject& other = engine::SceneObject::Create("Other");
  other.SetActive(false);
  auto& screen = other.AddComponent<MenuScreen>();
  // The button sits on the fixture's page and not under this object; the highlight just has to be
  // non-null beforehand. No frame runs before the check, so clearing it cannot wait for the list's
  // start.
  screen.defaultHighlight = engine::Ref<engine::UiSelectable>(&AddButton("Button"));
  other.AddComponent<MenuButtonList>();
  other.SetActive(true);
  EXPECT_FALSE(screen.defaultHighlight);
}

TEST_F(MenuButtonListTest, DesktopConditionAcrossPlatformIds) {
  struct Row {
    engine::PlatformId id;
    bool desktop;
  };
  const Row rows[] = {
      {engine::PlatformId::MacEditor, true},     {engine::PlatformId::MacPlayer, true},
      {engine::PlatformId::WindowsPlayer, true}, {engine::PlatformId::WindowsEditor, true},
      {engine::PlatformId::LinuxPlayer, true},   {engine::PlatformId::LinuxEditor, true},
      {engine::PlatformId::Android, false},      {engine::PlatformId::SwitchConsole, false},
  };
  auto& condition = page->AddComponent<MenuButtonAdvancedControllerListCondition>();
  // The platform id is global to the program, so the running one is kept and put back at the end.
  // The checks in between are EXPECTs, which do not leave the test early, so the restore is
  // reached.
  const engine::PlatformId running = engine::App::Platform();
  for (const Row& row : rows) {
    for (bool flip : {false, true}) {
      SCOPED_TRACE(std::to_string(static_cast<int>(row.id)) + (flip ? " flipped" : ""));
      engine::App::SetPlatform(row.id);
      condition.flip = flip;
      // Unequal means flip inverts the answer: Android is not desktop, so it gives false unflipped
      // and true flipped.
      EXPECT_EQ(condition.IsFulfilled(), row.desktop != flip);
    }
  }
  engine::App::SetPlatform(running);
}

TEST_F(MenuButtonListTest, PlatformConditionTakesTheFirstMatchingPair) {
  auto& condition = page->AddComponent<MenuButtonListPlatformCondition>();
  const engine::PlatformId running = engine::App::Platform();
  engine::App::SetPlatform(engine::PlatformId::Android);
  EXPECT_TRUE(condition.IsFulfilled()) << "no pair: the default";
  // Two pairs for the same platform disagree, and the earlier one wins, so the order of the list
  // matters.
  condition.platforms = {{engine::PlatformId::Android, false}, {engine::PlatformId::Android, true}};
  EXPECT_FALSE(condition.IsFulfilled());
  // The single pair is for another platform, so the result falls back to the default, which is now
  // false.
  condition.platforms = {{engine::PlatformId::LinuxPlayer, false}};
  condition.defaultActivation = false;
  EXPECT_FALSE(condition.IsFulfilled());
  engine::App::SetPlatform(running);
}

TEST_F(MenuButtonListTest, MenuButtonIconActionByStyle) {
  using Style = Platform::AcceptRejectInputStyles;
  using Menu = Platform::MenuActions;
  struct Row {
    Style style;
    Menu action;
    HeroActionButton expected;
  };
  // The two styles swap the buttons for Submit and Cancel. An action of None, or a style that is
  // neither of the two, ends at MENU_CANCEL, which the last rows check with a cast value.
  const Row rows[] = {
      {Style::NonJapaneseStyle, Menu::Submit, HeroActionButton::JUMP},
      {Style::NonJapaneseStyle, Menu::Cancel, HeroActionButton::CAST},
      {Style::NonJapaneseStyle, Menu::None, HeroActionButton::MENU_CANCEL},
      {Style::JapaneseStyle, Menu::Submit, HeroActionButton::CAST},
      {Style::JapaneseStyle, Menu::Cancel, HeroActionButton::JUMP},
      {Style::JapaneseStyle, Menu::None, HeroActionButton::MENU_CANCEL},
      {static_cast<Style>(2), Menu::Submit, HeroActionButton::MENU_CANCEL},
      {static_cast<Style>(2), Menu::Cancel, HeroActionButton::MENU_CANCEL},
  };
  auto& icon = page->AddComponent<MenuButtonIcon>();
  for (const Row& row : rows) {
    // Packs style and action into one number for the failure message: style 2 with action a shows
    // as 20 + a.
    SCOPED_TRACE(static_cast<int>(row.style) * 10 + static_cast<int>(row.action));
    platform->style = row.style;
    icon.menuAction = row.action;
    EXPECT_EQ(icon.Action(), row.expected);
  }
}

// Returns the base type, so the instances for different conditions share one signature and fit in
// the same table column.
template <class C>
MenuButtonListCondition& AddTo(engine::SceneObject& o) {
  return o.AddComponent<C>();
}

// Each condition follows its one platform answer; with no platform only the Chinese-build
// condition (which asks none) can be fulfilled.
TEST_F(MenuButtonListTest, ButtonListConditionsFollowThePlatform) {
  struct Row {
    const char* name;
    std::function<MenuButtonListCondition&(engine::SceneObject&)> add;
    std::function<void(MenuPlatform&, bool)> answer;
    bool fulfilledWhenTrue;  // the condition when the answer is true (and the opposite when false)
  };
  const Row rows[] = {
      {"achievement", &AddTo<MenuButtonAchievementListCondition>,
       [](MenuPlatform& p, bool v) { p.achievementsDialog = v; }, false},
      {"controller", &AddTo<MenuButtonControllerListCondition>,
       [](MenuPlatform& p, bool v) { p.controllerSettings = v; }, true},
      {"graphics", &AddTo<MenuButtonGraphicsListCondition>,
       [](MenuPlatform& p, bool v) { p.graphicsSettings = v; }, true},
      {"keyboard", &AddTo<MenuButtonKeyboardListCondition>,
       [](MenuPlatform& p, bool v) { p.keyboardSettings = v; }, true},
      {"limited graphics", &AddTo<MenuButtonLimitedGraphicsCondition>,
       [](MenuPlatform& p, bool v) { p.limitedGraphics = v; }, false},
      {"quit", &AddTo<MenuButtonQuitListCondition>,
       [](MenuPlatform& p, bool v) { p.quitButton = v; }, true},
      {"save import", &AddTo<MenuButtonSaveImportCondition>,
       [](MenuPlatform& p, bool v) { p.saveImport = v; }, true},
      {"switch user", &AddTo<MenuButtonSwitchUserListCondition>,
       [](MenuPlatform& p, bool v) { p.reEngage = v; }, true},
  };
  std::vector<MenuButtonListCondition*> made;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    MenuButtonListCondition& condition = row.add(engine::SceneObject::Create(std::string("Row ") + row.name));
    made.push_back(&condition);
    for (const bool answer : {true, false}) {
      row.answer(*platform, answer);
      // The comparison covers both directions. For "limited graphics", fulfilledWhenTrue is false,
      // so answer true expects false and answer false expects true.
      EXPECT_EQ(condition.IsFulfilled(), answer == row.fulfilledWhenTrue) << "answer " << answer;
    }
    // Leaves the answer on its refusing side, so the check over all components on the object has
    // to fail as well.
    row.answer(*platform, !row.fulfilledWhenTrue);
    EXPECT_FALSE(condition.IsFulfilledAllComponents());
  }
  // This condition compares the wanted kind of build with the running one, which is not a Chinese
  // build here, so wanting false is what fulfils it.
  auto& chinese = engine::SceneObject::Create("Row chinese").AddComponent<MenuButtonChineseListCondition>();
  chinese.isChineseBuildDesired = true;
  EXPECT_FALSE(chinese.IsFulfilled());
  chinese.isChineseBuildDesired = false;
  EXPECT_TRUE(chinese.IsFulfilled());

  // Every answer set to fulfil, then no platform at all.
  for (size_t i = 0; i < std::size(rows); ++i) rows[i].answer(*platform, rows[i].fulfilledWhenTrue);
  for (MenuButtonListCondition* condition : made) EXPECT_TRUE(condition->IsFulfilled());
  // The fixture's platform pointer dangles from here on, so the rest of the test must not use it.
  engine::DestroyNow(platform->Object());
  ASSERT_EQ(Platform::Current(), nullptr);
  // made and rows were filled in the same order, so one index serves both. The two conditions that
  // a "no" fulfils also turn false, so a missing platform is not the same as one that answers no.
  for (size_t i = 0; i < made.size(); ++i) EXPECT_FALSE(made[i]->IsFulfilled()) << rows[i].name;
  EXPECT_TRUE(chinese.IsFulfilled());
}

// The icon may sit below the target, inactive: it takes the action and redraws for it (here
// without skins, so the redraw reports the button it looked for).
TEST_F(MenuButtonListTest, SetMenuButtonIconActionRetargetsTheIconBelowAndRedraws) {
  engine::SceneObject& prompt = engine::SceneObject::Create("Prompt");
  engine::SceneObject& glyph = engine::SceneObject::Create("Glyph");
  glyph.Transform().SetParent(&prompt.Transform(), false);
  // The search for the icon must include inactive children, or this one would be missed.
  glyph.SetActive(false);
  auto& icon = glyph.AddComponent<MenuButtonIcon>();
  platform->style = Platform::AcceptRejectInputStyles::JapaneseStyle;
  // Cleared so that the skin error checked below can come only from the action, and not from
  // adding the icon.
  log.Clear();
  SetMenuButtonIconAction action;
  // Reset runs before the fields are filled in, so it cannot wipe the values given here.
  action.Reset();
  action.target = engine::ObjectParam(engine::Ref<engine::SceneObject>(&prompt));
  action.menuAction = engine::EnumParam<Platform::MenuActions>(Platform::MenuActions::Submit);
  action.OnEnter();
  EXPECT_TRUE(action.finished);
  EXPECT_EQ(icon.menuAction, Platform::MenuActions::Submit);
  // In the Japanese style Submit maps to CAST, so the name in the message shows that the redraw
  // used the new action together with the platform's style.
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Couldn't get button skin for CAST"));

  SetMenuButtonIconAction nothing;
  nothing.Reset();
  // Cancel differs from the Submit already on the icon, so an unwanted change would show. The
  // action still has to report itself finished when it has no target.
  nothing.menuAction = engine::EnumParam<Platform::MenuActions>(Platform::MenuActions::Cancel);
  nothing.OnEnter();
  EXPECT_TRUE(nothing.finished);
  EXPECT_EQ(icon.menuAction, Platform::MenuActions::Submit) << "no target, no change";
}

}  // namespace
