/*
 * Runs VOModsMenu against a title menu whose options and game-options pages are assembled in code,
 * then checks the Mods button, the mod screen cloned from the game-options page, and the tweak
 * rows on it. A typical test builds the pages, shows the options page, ticks until the button
 * exists, submits it and ticks until the transition settles. From there it scrolls or submits
 * widgets and compares row texts, the live VOTweaks state and the saved tweaks.json. VOModsMenu
 * and VOTweaks are reached through static members, so tests look straight into the menu's state,
 * and tweak values meant to be present at opening are set before that.
 */
#include "port/mods/VOModsMenu.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Destroy.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Files.h"
#include "engine/ui/UiEventTrigger.h"
#include "engine/ui/UiExecute.h"
#include "engine/ui/UiHandlers.h"
#include "engine/ui/UiLayoutGroup.h"
#include "port/mods/VOGameOptions.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "port/mods/VOTweaks.h"
#include "tests/ui/menus/OptionPagesFixture.h"
#include "ui/localisation/AutoLocalizeTextUI.h"
#include "ui/menus/GameMenuOptions.h"
#include "ui/menus/MenuButtonList.h"
#include "ui/menus/MenuScreen.h"
#include "ui/menus/MenuSetting.h"
#include "ui/menus/UIManager.h"
#include "ui/widgets/MenuButton.h"
#include "ui/widgets/MenuLanguageSetting.h"
#include "ui/widgets/MenuOptionHorizontal.h"

namespace {

using GlobalEnums::MainMenuState;

// The title's option pages with an options screen and a game-options screen built here the way
// the game's menu data lays them out: each widget under a row object that also holds its texts,
// the buttons bound by method name to the UI manager.
class ModsMenuTest : public uitest::OptionPagesTest {
 protected:
  void SetUp() override {
    OptionPagesTest::SetUp();
    options = pages[MainMenuState::OPTIONS_MENU];
    gameOptions = pages[MainMenuState::GAME_OPTIONS_MENU];
    // The pages' stand-in buttons sit straight under the page, which no game page does.
    engine::DestroyNow(*FirstOf(MainMenuState::OPTIONS_MENU));
    engine::DestroyNow(*FirstOf(MainMenuState::GAME_OPTIONS_MENU));
  }

  engine::SceneObject& Under(engine::SceneObject& parent, const std::string& name) {
    engine::SceneObject& object = engine::SceneObject::Create(name);
    object.Transform().SetParent(&parent.Transform(), false);
    return object;
  }

  engine::UiText& Text(engine::SceneObject& parent, const std::string& name, float size, const std::string& text) {
    auto& t = Under(parent, name).AddComponent<engine::UiText>();
    t.fontSize = size;
    t.text = text;
    return t;
  }

  // Only the height differs between rows. The fixed x of 10 is what the placement test later
  // expects to find unchanged on the Mods row.
  engine::UiRect& Rect(engine::SceneObject& object, float y) {
    auto& rect = object.AddComponent<engine::UiRect>();
    rect.anchoredPosition = {10.0f, y};
    rect.sizeDelta = {300.0f, 50.0f};
    return rect;
  }

  // A button row at height y whose submit calls `method` on the UI manager (none when empty).
  MenuButton& Button(engine::SceneObject& parent, const std::string& name, float y, const std::string& method) {
    // The row carries the height and the widget inside it keeps a default rect, so tests that want
    // a button's position read it from the parent of the button's transform.
    engine::SceneObject& row = Under(parent, name + "Row");
    Rect(row, y);
    engine::SceneObject& object = Under(row, name);
    object.AddComponent<engine::UiRect>();
    auto& button = object.AddComponent<MenuButton>();
    // Explicit navigation means the up and down links are exactly the ones somebody assigns: the
    // page's MenuButtonList, the mod menu, or a test by hand.
    button.navigation.mode = engine::UiNavigationMode::Explicit;
    auto& trigger = object.AddComponent<engine::UiEventTrigger>();
    if (!method.empty()) {
      engine::UiPersistentListener listener;
      listener.target = engine::Ref<engine::SceneObject>(&ui->Object());
      listener.componentType = "UIManager";
      listener.methodName = method;
      trigger.AddEntry(engine::UiTriggerType::Submit).callback.AddPersistentListener(listener);
    }
    engine::UiText& caption = Text(object, "Text", 32.0f, name);
    // The localizer is bound to the caption so that a clone of this button starts out with one.
    // Tests then check that the Mods button and the mod screen have none left, as their captions
    // are set directly.
    auto& localize = caption.Object().AddComponent<AutoLocalizeTextUI>();
    localize.textField = engine::Ref<engine::UiText>(&caption);
    // A second, smaller text beside the caption, so that whoever relabels a cloned button has to
    // pick the right one of two.
    Text(object, "Hint", 12.0f, "hint");
    return button;
  }

  // Makes a row the way the game's settings use it: translated values, a MenuSetting behind the
  // widget and applying on submit. The mod screen's rows must end up with the opposite of all
  // three, which the clone test checks. W has to offer the members of MenuOptionHorizontal used
  // here, as MenuLanguageSetting does.
  template <class W = MenuOptionHorizontal>
  W& OptionRow(engine::SceneObject& parent, const std::string& name, float y) {
    engine::SceneObject& row = Under(parent, name + "Row");
    Rect(row, y);
    Text(row, "Label", 30.0f, name);
    Text(row, "Description", 18.0f, name + " description");
    engine::SceneObject& object = Under(row, name);
    auto& widget = object.AddComponent<W>();
    // The value text hangs under the row, beside the widget and not below it, so it has to be
    // reached through optionText.
    widget.optionText = engine::Ref<engine::UiText>(&Text(row, "Value", 24.0f, "A"));
    widget.optionList = {"A", "B"};
    widget.localizeText = true;
    widget.menuSetting = engine::Ref<MenuSetting>(&object.AddComponent<MenuSetting>());
    widget.applySettingOn = MenuOptionHorizontal::ApplyOnType::Submit;
    return widget;
  }

  // The order of the selectables is the order of the list's entries, and tests compare it position
  // by position.
  MenuButtonList& List(engine::SceneObject& page, const std::vector<engine::UiSelectable*>& selectables) {
    auto& list = page.AddComponent<MenuButtonList>();
    for (engine::UiSelectable* s : selectables) {
      MenuButtonList::Entry entry;
      entry.selectable = engine::Ref<engine::UiSelectable>(s);
      list.entries.push_back(entry);
    }
    return list;
  }

  engine::SceneObject& Content(MenuScreen& page) { return page.content->Object(); }

  // The game's options screen: page buttons at the heights given and a back button.
  void BuildOptions(const std::vector<float>& pageYs, float backY) {
    // Takes at most four heights, since the name and method tables have four entries each. Heights
    // are given top to bottom, so pageButtons.back() is the lowest page button.
    std::vector<engine::UiSelectable*> entries;
    const char* names[] = {"Game", "Audio", "Video", "Controller"};
    const char* methods[] = {"UIGoToGameOptionsMenu", "UIGoToAudioMenu", "UIGoToVideoMenu", "UIGoToControllerMenu"};
    for (size_t i = 0; i < pageYs.size(); ++i) {
      pageButtons.push_back(&Button(Content(*options), names[i], pageYs[i], methods[i]));
      entries.push_back(pageButtons.back());
    }
    back = &Button(Content(*options), "Back", backY, "UILeaveOptionsMenu");
    entries.push_back(back);
    optionsList = &List(options->Object(), entries);
    // The back button is pushed in every case, so front() is valid even without page heights; the
    // highlight then falls on Back itself.
    options->defaultHighlight = engine::Ref<engine::UiSelectable>(entries.front());
  }

  // The game's game-options screen: a language row, two setting rows and reset, apply and
  // (when asked) back buttons.
  void BuildGameOptions(bool withBack) {
    // The title holds two texts of different size; on the mod screen the larger one, TitleText, is
    // expected to read "Mods".
    gameOptions->title = engine::Ref<engine::UiCanvasGroup>(&Group(gameOptions->Object(), "Title", 0.0f));
    Text(gameOptions->title->Object(), "TitleText", 40.0f, "Game");
    Text(gameOptions->title->Object(), "Subtitle", 20.0f, "sub");
    // The option rows stand 60 apart at 200, 140 and 80. On the mod screen the language row is
    // hidden, Backers becomes the group selector and Achievements the first mod row, so further
    // rows continue downwards from 80.
    auto& language = OptionRow<MenuLanguageSetting>(Content(*gameOptions), "Language", 200.0f);
    auto& backer = OptionRow(Content(*gameOptions), "Backers", 140.0f);
    auto& achievements = OptionRow(Content(*gameOptions), "Achievements", 80.0f);
    auto& reset = Button(Content(*gameOptions), "Reset", -100.0f, "DefaultGameMenuSettings");
    auto& apply = Button(Content(*gameOptions), "Apply", -160.0f, "ApplyGameMenuSettings");
    std::vector<engine::UiSelectable*> entries = {&language, &backer, &achievements, &reset, &apply};
    // This button calls UIGoToOptionsMenu and so leads back to the options page. Without it the
    // page has no way out of its own, which is the case where the apply button has to take over.
    if (withBack) entries.push_back(&Button(Content(*gameOptions), "Leave", -220.0f, "UIGoToOptionsMenu"));
    List(gameOptions->Object(), entries);
    gameOptions->defaultHighlight = engine::Ref<engine::UiSelectable>(&language);
    gameOptions->Object().AddComponent<GameMenuOptions>();
  }

  // One frame, ended by the companion's call of the mod menu.
  void Tick(int frames = 1, bool debug = false) {
    // The menu's tick comes after the frame, so a check right after Tick() sees what the menu just
    // wrote, while a layout group reacts to it only in the next frame.
    for (int i = 0; i < frames; ++i) {
      Frames(1, Step);
      VOModsMenu::Tick(debug);
    }
  }

  // Looks before it ticks, so a menu that has already settled costs no frame. Both the animation
  // and the fade must be over, not just the state reached, because the state alone does not show
  // that the transition has ended. The bound of 2000 turns a stuck transition into a failed
  // assertion instead of an endless loop.
  bool TickUntilMenu(MainMenuState state) {
    for (int i = 0; i < 2000; ++i) {
      if (ui->menuState == state && !ui->IsAnimatingMenus() && !ui->IsFadingMenu()) return true;
      Tick();
    }
    return false;
  }

  // Sends the submit event directly to the object without selecting it first, so a test can press
  // any widget regardless of where the highlight is.
  static void Submit(engine::SceneObject& object) {
    engine::UiEventData data;
    engine::UiExecute::Send<engine::IUiSubmitHandler>(&object, data, &engine::IUiSubmitHandler::OnSubmit);
  }

  // The options page is up and the Mods button has been built on it.
  void ReachOptions(bool withBack = true) {
    // The widgets must exist before the page is shown and ticked, since the tick is what searches
    // them for a template. The assertion ends only this helper when it fails, as gtest assertions
    // do in a subroutine; the calling test carries on.
    BuildOptions({100.0f, 40.0f, -20.0f}, -70.0f);
    BuildGameOptions(withBack);
    ShowNow(MainMenuState::OPTIONS_MENU);
    Tick();
    ASSERT_TRUE(VOModsMenu::button);
  }

  // Needs the options page up and the Mods button built, so ReachOptions or an equivalent comes
  // first. It waits for GAME_OPTIONS_MENU because the mod screen has no menu state of its own and
  // appears in the place of that page.
  void OpenModScreen() {
    ASSERT_TRUE(VOModsMenu::btnSel);
    Submit(VOModsMenu::btnSel->Object());
    ASSERT_TRUE(TickUntilMenu(MainMenuState::GAME_OPTIONS_MENU));
  }

  // Shows group `index` as a scroll of the selector would, then refreshes.
  void ShowGroup(int index) {
    // The index follows the selector's list: 0 General, 1 World, 2 Combat, 3 Encounters, 4 Charms,
    // 5 Save states, 6 Economy. The rows are read after a tick, which binds them to the new group.
    VOModsMenu::groupOpt->SetOptionTo(index);
    Tick();
  }

  // Row 0 is the first one below the group selector. The checked access throws when the rows have
  // not been built or k is out of range, which gtest reports as a failure of the test.
  VOModsMenu::ModRow& Row(int k) { return VOModsMenu::slots.at(size_t(k)); }
  static std::string Shown(const VOModsMenu::ModRow& row) { return row.opt->optionText->text; }
  // A missing description gives a marker text, so the comparison fails readably instead of
  // dereferencing null.
  static std::string Desc(const VOModsMenu::ModRow& row) {
    engine::Transform* t = row.row->Transform().FindChild("Description");
    return t != nullptr ? t->Object().Get<engine::UiText>()->text : std::string("<none>");
  }

  // Reads the file back from disk, so a match proves that a change was saved and not merely held
  // in memory. Without a file the result is a null value, which equals none of the expected
  // numbers.
  nlohmann::json SavedTweaks() const {
    const auto text = engine::Files::ReadAllText(engine::Files::Combine(PersistentFolder(), "tweaks.json"));
    return text ? nlohmann::json::parse(*text) : nlohmann::json();
  }

  // Includes inactive objects, which is how the hidden language row of the mod screen can still be
  // found. The first object of that name wins, and null means there is none.
  static engine::SceneObject* Find(const engine::SceneObject& root, const std::string& name) {
    for (engine::Transform* t : root.GetAllInChildren<engine::Transform>(true)) {
      if (t->Object().name == name) return &t->Object();
    }
    return nullptr;
  }

  MenuScreen* options = nullptr;
  MenuScreen* gameOptions = nullptr;
  std::vector<MenuButton*> pageButtons;
  MenuButton* back = nullptr;
  MenuButtonList* optionsList = nullptr;
};

using Texts = std::vector<std::string>;

// ---- The Mods button ----

struct PlacementCase {
  const char* name;
  std::vector<float> pageYs;
  float backY;
  // Expected height of the new row: the lowest page button's height minus the spacing. backAfter
  // is backY when the back row is far enough away, otherwise backY minus one spacing.
  float modsY;
  float backAfter;
  const char* addedLine;
};

class ModsButtonPlacementTest : public ModsMenuTest, public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(ModsButtonPlacementTest, GoesOneSpacingBelowTheLowestPageButton) {
  const PlacementCase& c = GetParam();
  BuildOptions(c.pageYs, c.backY);
  ShowNow(MainMenuState::OPTIONS_MENU);
  Tick(1, true);

  engine::SceneObject* mods = VOModsMenu::button.Get();
  ASSERT_NE(mods, nullptr);
  EXPECT_EQ(mods->name, "VODS_ModsButton");
  EXPECT_TRUE(mods->ActiveInTree());
  // In each case the last button is the template, also when two share the lowest height.
  MenuButton* templ = pageButtons.back();
  const engine::Transform& templRow = *templ->Object().Transform().Parent();
  // The button found here is the clone's row object, not the widget, so it is compared with the
  // template's row. The sibling position matters on pages where a layout group decides the
  // heights.
  EXPECT_EQ(mods->Transform().SiblingIndex(), templRow.SiblingIndex() + 1);
  const engine::UiRect& rect = *mods->Get<engine::UiRect>();
  EXPECT_FLOAT_EQ(rect.anchoredPosition.x, 10.0f);
  EXPECT_FLOAT_EQ(rect.anchoredPosition.y, c.modsY);
  EXPECT_FLOAT_EQ(back->Object().Transform().Parent()->Object().Get<engine::UiRect>()->anchoredPosition.y, c.backAfter)
      << "the back row moves only when it sat within three quarters of a spacing";
  EXPECT_TRUE(log.Contains(c.addedLine));

  // A localizer left on the clone could replace the caption, and a call left on its trigger would
  // open the template's page as well, so both have to be gone.
  EXPECT_EQ(VOModsMenu::buttonLabel->text, "Mods");
  EXPECT_TRUE(mods->GetAllInChildren<AutoLocalizeTextUI>(true).empty());
  EXPECT_TRUE(log.Contains("VODS mods: clone calls after clear=[] (want empty)"));
  EXPECT_TRUE(log.Contains("VODS mods: cand 'Back' rowY=" + std::to_string(int(c.backY)) +
                           " back=True calls=[UILeaveOptionsMenu;]"));

  // The list takes the button right after the template and links it like its own entries.
  ASSERT_EQ(optionsList->entries.size(), c.pageYs.size() + 2);
  // With three page buttons the entries are 0 to 2 for the pages, 3 for Mods and 4 for Back, hence
  // the count of three plus two.
  EXPECT_EQ(optionsList->entries[c.pageYs.size()].selectable.Get(), VOModsMenu::btnSel.Get());
  EXPECT_TRUE(VOModsMenu::registered);
  EXPECT_EQ(templ->navigation.selectOnDown.Get(), VOModsMenu::btnSel.Get());
  EXPECT_EQ(VOModsMenu::btnSel->navigation.selectOnDown.Get(), back);
  EXPECT_EQ(back->navigation.selectOnUp.Get(), VOModsMenu::btnSel.Get());
}

// The first case has rows 60 apart, so Mods lands at -20 - 60 = -80. Back at -70 is 10 away, less
// than 45 (three quarters of 60), and moves to -130; at -200 it is 120 away and stays. A single
// row or equal heights give no gap to measure, and 60 is expected. With a spacing of 30 the limit
// is 22.5, so Back at 20, which is 20 from Mods at 40, moves to -10.
INSTANTIATE_TEST_SUITE_P(
    Rows, ModsButtonPlacementTest,
    ::testing::Values(
        PlacementCase{"BackCloseBelow", {100.0f, 40.0f, -20.0f}, -70.0f, -80.0f, -130.0f,
                      "VODS mods: MODS added below 'Video' spacing=60 y=-80"},
        PlacementCase{"BackFarBelow", {100.0f, 40.0f, -20.0f}, -200.0f, -80.0f, -200.0f,
                      "VODS mods: MODS added below 'Video' spacing=60 y=-80"},
        PlacementCase{"OneCandidate", {50.0f}, -20.0f, -10.0f, -80.0f,
                      "VODS mods: MODS added below 'Game' spacing=60 y=-10"},
        PlacementCase{"EqualHeights", {30.0f, 30.0f}, -100.0f, -30.0f, -100.0f,
                      "VODS mods: MODS added below 'Audio' spacing=60 y=-30"},
        PlacementCase{"NarrowSpacing", {100.0f, 70.0f}, 20.0f, 40.0f, -10.0f,
                      "VODS mods: MODS added below 'Audio' spacing=30 y=40"}),
    [](const ::testing::TestParamInfo<PlacementCase>& info) { return std::string(info.param.name); });

TEST_F(ModsMenuTest, ALayoutGroupPlacesTheButtonBySiblingOrderAlone) {
  Content(*options).AddComponent<engine::UiLayoutGroup>().spacing = 5.0f;
  BuildOptions({100.0f, 40.0f}, -70.0f);
  ShowNow(MainMenuState::OPTIONS_MENU);
  // A frame without the mod menu lets the group lay out the existing rows first, so the heights
  // taken below are settled ones.
  Frames(1, Step);
  engine::UiRect& audioRow = *pageButtons[1]->Object().Transform().Parent()->Object().Get<engine::UiRect>();
  engine::UiRect& backRow = *back->Object().Transform().Parent()->Object().Get<engine::UiRect>();
  audioRow.sizeDelta = {300.0f, 50.0f};
  const float backBefore = backRow.anchoredPosition.y;
  // Calls the menu directly instead of through the fixture's Tick(), as another frame would let
  // the group move the new row before its untouched height can be checked.
  VOModsMenu::Tick(false);

  engine::SceneObject* mods = VOModsMenu::button.Get();
  ASSERT_NE(mods, nullptr);
  EXPECT_EQ(mods->Transform().SiblingIndex(), audioRow.Object().Transform().SiblingIndex() + 1);
  EXPECT_FLOAT_EQ(mods->Get<engine::UiRect>()->anchoredPosition.y, audioRow.anchoredPosition.y) << "not lowered";
  EXPECT_FLOAT_EQ(backRow.anchoredPosition.y, backBefore);
  Tick();
  const float modsY = mods->Get<engine::UiRect>()->anchoredPosition.y;
  EXPECT_LT(modsY, audioRow.anchoredPosition.y) << "the group stacks it under the template";
  EXPECT_GT(modsY, backRow.anchoredPosition.y);
}

TEST_F(ModsMenuTest, WithoutACandidateTheSearchRepeatsWhileTheOptionsScreenShows) {
  BuildOptions({}, -70.0f);
  ShowNow(MainMenuState::OPTIONS_MENU);
  // A search that finds nothing must leave the menu free to try again, so each of the three ticks
  // is expected to log one search.
  for (int i = 0; i < 3; ++i) Tick(1, true);
  EXPECT_FALSE(VOModsMenu::button);
  int searches = 0;
  for (const std::string& line : log.Texts()) searches += line == "VODS mods: options screen='Options' candidates=0";
  EXPECT_EQ(searches, 3);

  // A page button that turns up late is picked up by the next tick. As the only candidate it gets
  // the spacing of 60, so Mods stands at 100 - 60 = 40.
  Button(Content(*options), "Game", 100.0f, "UIGoToGameOptionsMenu");
  Tick();
  ASSERT_TRUE(VOModsMenu::button);
  EXPECT_FLOAT_EQ(VOModsMenu::button->Get<engine::UiRect>()->anchoredPosition.y, 40.0f);
}

TEST_F(ModsMenuTest, WithoutAListEntryTheButtonIsSplicedByHandAtEveryTick) {
  BuildOptions({100.0f, 40.0f}, -70.0f);
  // With the list gone nothing can register the button or link the rows, so the two links the list
  // would have made are set by hand below.
  engine::DestroyNow(*optionsList);
  MenuButton& audio = *pageButtons[1];
  audio.navigation.selectOnDown = engine::Ref<engine::UiSelectable>(back);
  back->navigation.selectOnUp = engine::Ref<engine::UiSelectable>(&audio);
  ShowNow(MainMenuState::OPTIONS_MENU);
  Tick();
  ASSERT_TRUE(VOModsMenu::btnSel);
  EXPECT_FALSE(VOModsMenu::registered);
  MenuSelectable& mods = *VOModsMenu::btnSel.Get();
  // Checks the whole chain Audio, Mods, Back in both directions. It reads the links at the time of
  // the call, so it serves before and after they are overwritten.
  auto linked = [&] {
    EXPECT_EQ(mods.navigation.mode, engine::UiNavigationMode::Explicit);
    EXPECT_EQ(mods.navigation.selectOnUp.Get(), &audio);
    EXPECT_EQ(mods.navigation.selectOnDown.Get(), back);
    EXPECT_EQ(audio.navigation.selectOnDown.Get(), &mods);
    EXPECT_EQ(back->navigation.selectOnUp.Get(), &mods);
  };
  linked();
  // Something of the game's links its own buttons again.
  audio.navigation.selectOnDown = engine::Ref<engine::UiSelectable>(back);
  back->navigation.selectOnUp = engine::Ref<engine::UiSelectable>(&audio);
  // One tick has to be enough to put Mods back between the two, which shows that the splice is
  // repeated and not made just once.
  Tick();
  linked();
}

// ---- The mod screen ----

TEST_F(ModsMenuTest, TheModScreenIsACloneOfTheGameOptionsScreen) {
  ReachOptions();
  OpenModScreen();
  MenuScreen* mod = VOModsMenu::screen.Get();
  ASSERT_NE(mod, nullptr);
  EXPECT_EQ(mod->Object().name, "VODS_ModsScreen");
  // The UI manager's slot for the game-options page points at the clone while it is open, so the
  // manager's usual transition shows the mod screen. RealGameOptions() keeps hold of the game's
  // page, to be put back on leaving.
  EXPECT_EQ(ui->gameOptionsMenuScreen.Get(), mod);
  EXPECT_EQ(VOModsMenu::RealGameOptions(), gameOptions);
  EXPECT_TRUE(mod->Object().ActiveInTree());
  EXPECT_FALSE(gameOptions->Object().OwnActive());
  EXPECT_TRUE(VOModsMenu::swapped);
  EXPECT_TRUE(VOModsMenu::sawOurs);

  // The language row is switched off, not destroyed, so it can still be found in the clone.
  EXPECT_FALSE(Find(mod->Object(), "LanguageRow")->OwnActive());
  EXPECT_TRUE(mod->Object().GetAllInChildren<GameMenuOptions>(true).empty());
  EXPECT_TRUE(mod->Object().GetAllInChildren<MenuSetting>(true).empty());
  EXPECT_TRUE(mod->Object().GetAllInChildren<AutoLocalizeTextUI>(true).empty());
  EXPECT_EQ(Find(mod->Object(), "TitleText")->Get<engine::UiText>()->text, "Mods");

  // The top remaining row is the selector.
  MenuOptionHorizontal* selector = VOModsMenu::groupOpt.Get();
  ASSERT_NE(selector, nullptr);
  EXPECT_EQ(selector->Object().Transform().Parent()->Object().name, "BackersRow");
  EXPECT_EQ(VOModsMenu::groupLabel->text, "Group");
  EXPECT_EQ(selector->optionList,
            (Texts{"General", "World", "Combat", "Encounters", "Charms", "Save states", "Economy"}));
  EXPECT_EQ(selector->optionText->text, "General");
  EXPECT_EQ(Selected(), &selector->Object()) << "the selector is selected when the screen opens";

  // Rows are cloned downwards, one spacing apart, until seven option rows stand.
  ASSERT_EQ(VOModsMenu::slots.size(), 6u);
  const Texts names = {"AchievementsRow", "VODS_ModRow2", "VODS_ModRow3", "VODS_ModRow4", "VODS_ModRow5",
                       "VODS_ModRow6"};
  for (int k = 0; k < 6; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(Row(k).row->name, names[size_t(k)]);
    // The rows run from 80 down to 80 - 60 * 5 = -220. Row 0 is the cloned Achievements row; the
    // other five are made from the mod screen's rows and numbered from 2.
    EXPECT_FLOAT_EQ(Row(k).row->Get<engine::UiRect>()->anchoredPosition.y, 80.0f - 60.0f * float(k));
    // These three checks undo what OptionRow set up: no game setting behind the widget, no
    // translation of the values, and a change that takes effect on scrolling.
    EXPECT_EQ(Row(k).opt->menuSetting.Get(), nullptr);
    EXPECT_FALSE(Row(k).opt->localizeText);
    EXPECT_EQ(Row(k).opt->applySettingOn, MenuOptionHorizontal::ApplyOnType::Scroll);
    EXPECT_EQ(Row(k).row->OwnActive(), k < 2) << "General has two rows";
  }
  EXPECT_EQ(Row(0).label->text, "Skins");
  EXPECT_EQ(Shown(Row(0)), "On");
  EXPECT_EQ(Desc(Row(0)), "Custom Ostrel skin packs imported from device storage.");
  EXPECT_EQ(Row(1).label->text, "Black background");
  EXPECT_EQ(Shown(Row(1)), "Off");

  // Reset, apply and the way out.
  EXPECT_EQ(Find(VOModsMenu::resetBtn->Object(), "Text")->Get<engine::UiText>()->text, "Reset mods");
  ASSERT_TRUE(VOModsMenu::applyBtn);
  EXPECT_EQ(Find(VOModsMenu::applyBtn->Object(), "Text")->Get<engine::UiText>()->text, "Apply");
  ASSERT_TRUE(VOModsMenu::wayOutBtn);
  EXPECT_EQ(VOModsMenu::wayOutBtn->Object().name, "Leave");
  EXPECT_EQ(VOModsMenu::TriggerMethods(VOModsMenu::wayOutBtn->Object()), "UIGoToOptionsMenu;");
  const MenuButtonList& list = *mod->Object().Get<MenuButtonList>();
  std::vector<const engine::UiSelectable*> expected = {selector};
  // All six rows are listed, including the four that are hidden while General is shown, so the
  // list has nine entries whichever group is up.
  for (int k = 0; k < 6; ++k) expected.push_back(Row(k).opt.Get());
  expected.push_back(VOModsMenu::resetBtn.Get());
  expected.push_back(VOModsMenu::wayOutBtn.Get());
  std::vector<const engine::UiSelectable*> actual;
  for (const MenuButtonList::Entry& e : list.entries) actual.push_back(e.selectable.Get());
  EXPECT_EQ(actual, expected) << "the apply button stays out of the list";
}

TEST_F(ModsMenuTest, ThePortsOwnRowOfTheGamesPageNeverLandsOnTheModScreen) {
  ReachOptions();
  // The player looks at the game's page first, which gains the port's "Dual Screen" row.
  ShowNow(MainMenuState::GAME_OPTIONS_MENU);
  Tick();
  // Adds the port's row to the game's page before the mod screen is opened, so it is among the
  // rows of the page the mod screen is modelled on.
  VOGameOptions::Tick(nullptr, false);
  ASSERT_TRUE(VOGameOptions::rows.at(0).go);
  ASSERT_NE(Find(gameOptions->Object(), "VODS_Dual_Screen"), nullptr);
  ShowNow(MainMenuState::OPTIONS_MENU);
  Tick();

  OpenModScreen();
  MenuScreen* mod = VOModsMenu::screen.Get();
  ASSERT_NE(mod, nullptr);
  EXPECT_EQ(Find(mod->Object(), "VODS_Dual_Screen"), nullptr);
  ASSERT_EQ(VOModsMenu::slots.size(), 6u);
  // Had the extra row come along, it could have taken one of the six places; the first must still
  // be the Achievements row.
  EXPECT_EQ(Row(0).row->name, "AchievementsRow");
  for (int k = 0; k < 6; ++k) {
    SCOPED_TRACE(k);
    EXPECT_NE(Row(k).label->text, "Dual Screen");
  }
  EXPECT_EQ(Row(0).label->text, "Skins");
  EXPECT_NE(Find(gameOptions->Object(), "VODS_Dual_Screen"), nullptr) << "the game's page keeps it";
}

TEST_F(ModsMenuTest, LeavingGivesTheGameItsOwnGameOptionsScreenBack) {
  ReachOptions();
  OpenModScreen();
  MenuScreen* mod = VOModsMenu::screen.Get();
  Submit(VOModsMenu::wayOutBtn->Object());
  ASSERT_TRUE(TickUntilMenu(MainMenuState::OPTIONS_MENU));
  EXPECT_FALSE(mod->Object().ActiveInTree());
  // The slot has to hold the game's page again by the time the options page has settled, otherwise
  // the game's own entry below would bring up the mod screen.
  EXPECT_EQ(ui->gameOptionsMenuScreen.Get(), gameOptions);
  EXPECT_FALSE(VOModsMenu::swapped);

  // The game's own entry to the page.
  ui->UIGoToGameOptionsMenu();
  ASSERT_TRUE(TickUntilMenu(MainMenuState::GAME_OPTIONS_MENU));
  EXPECT_TRUE(OnScreen(MainMenuState::GAME_OPTIONS_MENU));
  EXPECT_FALSE(mod->Object().ActiveInTree());

  // And Mods again shows the same mod screen.
  ui->UIGoToOptionsMenu();
  ASSERT_TRUE(TickUntilMenu(MainMenuState::OPTIONS_MENU));
  OpenModScreen();
  // The same object is shown the second time, so the clone is kept across visits and references to
  // its widgets stay usable.
  EXPECT_EQ(VOModsMenu::screen.Get(), mod);
  EXPECT_TRUE(mod->Object().ActiveInTree());
  EXPECT_FALSE(gameOptions->Object().OwnActive());
}

TEST_F(ModsMenuTest, WithoutAWayOutTheApplyButtonBecomesBack) {
  ReachOptions(false);
  OpenModScreen();
  ASSERT_TRUE(VOModsMenu::wayOutBtn);
  // One widget plays both parts here. It loses the game's apply call, since going back must not
  // apply the game's settings, and unlike before it is now the last entry of the list.
  EXPECT_EQ(VOModsMenu::wayOutBtn.Get(), VOModsMenu::applyBtn.Get());
  EXPECT_EQ(VOModsMenu::backLabel->text, "Back");
  EXPECT_EQ(VOModsMenu::TriggerMethods(VOModsMenu::wayOutBtn->Object()), "") << "the game's apply call is gone";
  EXPECT_EQ(VOModsMenu::screen->Object().Get<MenuButtonList>()->entries.back().selectable.Get(),
            VOModsMenu::applyBtn.Get());

  Submit(VOModsMenu::wayOutBtn->Object());
  ASSERT_TRUE(TickUntilMenu(MainMenuState::OPTIONS_MENU));
  EXPECT_EQ(ui->gameOptionsMenuScreen.Get(), gameOptions);
  EXPECT_FALSE(VOModsMenu::screen->Object().ActiveInTree());
}

TEST_F(ModsMenuTest, AnOpeningErrorPutsTheGamesScreenBackInTheSlot) {
  ReachOptions();
  // An inactive manager makes the opening fail part way. The slot must not be left pointing at the
  // clone, as no transition follows that would later restore it.
  ui->Object().SetActive(false);
  Submit(VOModsMenu::btnSel->Object());
  EXPECT_TRUE(log.Contains("VODS mods open err the UI manager is not active"));
  EXPECT_EQ(ui->gameOptionsMenuScreen.Get(), gameOptions);
  EXPECT_FALSE(VOModsMenu::swapped);

  ui->Object().SetActive(true);
  // A failed opening is not final: once the manager is active the same button works, in contrast
  // to an error in the tick, which stops the menu for good.
  OpenModScreen();
  EXPECT_EQ(ui->gameOptionsMenuScreen.Get(), VOModsMenu::screen.Get());
  EXPECT_EQ(VOModsMenu::RealGameOptions(), gameOptions);
}

TEST_F(ModsMenuTest, AnErrorInTheDriverIsLoggedOnceThenTheMenuStaysStill) {
  ReachOptions();
  OpenModScreen();
  // The row's getter is called when a tick refreshes the screen, so replacing it makes the very
  // next tick throw.
  Row(0).Get = []() -> int32_t { throw std::runtime_error("Boom"); };
  log.Clear();
  Tick();
  EXPECT_EQ(log.Texts(), Texts{"VODS mods menu err Boom"});
  EXPECT_TRUE(VOModsMenu::failed);

  // Marker texts that survive only if later ticks leave the labels alone. The ticks below also run
  // in debug mode, to show that even then nothing more is logged.
  VOModsMenu::buttonLabel->text = "Changed";
  VOModsMenu::groupLabel->text = "Changed";
  log.Clear();
  Tick(3, true);
  EXPECT_TRUE(log.Texts().empty());
  EXPECT_EQ(VOModsMenu::buttonLabel->text, "Changed");
  EXPECT_EQ(VOModsMenu::groupLabel->text, "Changed");
}

// ---- Groups and rows ----

TEST_F(ModsMenuTest, ANailFactorOutsideTheTableShowsX1UntilScrolled) {
  // 4 is not one of the factors the row offers, so it shows the first one, x1. Refreshing must not
  // write that substitute back; only the scroll does, going from x1 to x2 and thereby replacing 4
  // with 2.
  VOTweaks::S().nailMul = 4;
  ReachOptions();
  OpenModScreen();
  ShowGroup(2);
  EXPECT_EQ(Row(0).label->text, "Nail damage");
  EXPECT_EQ(Shown(Row(0)), "x1");
  Tick(3);
  EXPECT_EQ(VOTweaks::S().nailMul, 4);
  Row(0).opt->IncrementOption();
  Tick();
  EXPECT_EQ(VOTweaks::S().nailMul, 2);
  EXPECT_EQ(SavedTweaks()["nailMul"], 2);
  EXPECT_EQ(Shown(Row(0)), "x2");
}

TEST_F(ModsMenuTest, AStoredSlotOutsideOneToFourActsOnTheNearestEnd) {
  struct Case {
    int stored;
    const char* shown;
    int n;
  };
  ReachOptions();
  OpenModScreen();
  for (const Case& c : {Case{0, "1", 1}, Case{9, "4", 4}}) {
    SCOPED_TRACE(c.stored);
    VOTweaks::S().stateSlot = c.stored;
    // Going through group 0 makes the rows bind again. In the second round group 5 is still
    // showing from the first, and the stored slot has been changed behind its back.
    ShowGroup(0);
    ShowGroup(5);
    const std::string n = std::to_string(c.n);
    EXPECT_EQ(Shown(Row(0)), c.shown);
    EXPECT_EQ(Desc(Row(0)), "Slot " + n + " is empty.");
    // The content does not matter here; a file at the slot's path is enough for the slot to count
    // as holding a state.
    ASSERT_TRUE(engine::Files::WriteAllText(VOTweaks::StateSlotPath(c.n), "{}"));
    Tick();
    EXPECT_EQ(Desc(Row(0)), "Slot " + n + " holds a saved state.");
    EXPECT_EQ(Row(3).label->text, "Delete slot");
    // Scrolling an action row only requests the action. The next tick deletes the file, and the
    // tick after that is allowed for the description and the row's idle text to catch up.
    Row(3).opt->IncrementOption();
    Tick();
    EXPECT_FALSE(VOTweaks::HasStateSlot(c.n));
    Tick();
    EXPECT_EQ(Desc(Row(0)), "Slot " + n + " is empty.");
    EXPECT_EQ(Shown(Row(3)), "\xE2\x80\x94");
    // The limit applies when the slot is used, so 0 acts as slot 1 and 9 as slot 4 while the
    // stored number stays as it was.
    EXPECT_EQ(VOTweaks::S().stateSlot, c.stored) << "the actions do not write the record";
  }
}

TEST_F(ModsMenuTest, SavingAtTheTitleWithoutAHeroFailsQuietly) {
  VOTweaks::S().stateSlot = 2;
  ReachOptions();
  OpenModScreen();
  ShowGroup(5);
  EXPECT_EQ(Row(1).label->text, "Save to slot");
  Row(1).opt->IncrementOption();
  // "Run" is visible between the scroll and the tick that carries out the action. The failed save
  // then leaves no file, and one more tick returns the row to its idle text.
  EXPECT_EQ(Shown(Row(1)), "Run");
  log.Clear();
  Tick(1, true);
  EXPECT_TRUE(log.Contains("VODS mods: save state 2 -> False"));
  EXPECT_FALSE(VOTweaks::HasStateSlot(2));
  EXPECT_EQ(Desc(Row(0)), "Slot 2 is empty.");
  Tick();
  EXPECT_EQ(Shown(Row(1)), "\xE2\x80\x94");
  EXPECT_EQ(Desc(Row(0)), "Slot 2 is empty.");
}

TEST_F(ModsMenuTest, ASmallerGroupHidesAndUnbindsTheRowsBelowIt) {
  ReachOptions();
  OpenModScreen();
  ShowGroup(1);
  const Texts world = {"Run speed", "Fast transitions", "Auto map", "Innate compass", "Bench teleport", "Secret radar"};
  for (int k = 0; k < 6; ++k) {
    EXPECT_TRUE(Row(k).row->OwnActive());
    EXPECT_EQ(Row(k).label->text, world[size_t(k)]);
  }
  EXPECT_EQ(Shown(Row(2)), "Off");

  ShowGroup(0);
  for (int k = 2; k < 6; ++k) {
    SCOPED_TRACE(k);
    EXPECT_FALSE(Row(k).row->OwnActive());
    // Empty accessors keep a hidden row from reading or writing the tweak it stood for in the
    // larger group.
    EXPECT_FALSE(Row(k).Get);
    EXPECT_FALSE(Row(k).Set);
  }
  // Both values change while their rows are unbound, so showing "On" afterwards proves that the
  // rows read the present state and not what they showed last.
  VOTweaks::S().autoMap = 1;
  VOTweaks::S().secretRadar = 1;
  ShowGroup(1);
  for (int k = 0; k < 6; ++k) EXPECT_TRUE(Row(k).row->OwnActive());
  EXPECT_EQ(Shown(Row(2)), "On");
  EXPECT_EQ(Shown(Row(5)), "On");
  EXPECT_EQ(Desc(Row(5)), "Marks breakable walls and hidden floors.");
}

TEST_F(ModsMenuTest, SkinsShowOnUnlessSwitchedOffExactly) {
  // The stored flag is the reverse of what the row shows: 1 means Off and 0 means On. Any other
  // number, such as 2, counts as On, and scrolling writes a plain 1 or 0.
  VOTweaks::S().skinsOff = 2;
  ReachOptions();
  OpenModScreen();
  EXPECT_EQ(Row(0).label->text, "Skins");
  EXPECT_EQ(Shown(Row(0)), "On");
  Row(0).opt->DecrementOption();
  Tick();
  EXPECT_EQ(SavedTweaks()["skinsOff"], 1);
  Row(0).opt->IncrementOption();
  Tick();
  EXPECT_EQ(SavedTweaks()["skinsOff"], 0);
  EXPECT_EQ(Shown(Row(0)), "On");
}

TEST_F(ModsMenuTest, ResetShowsTheDefaultsAndSwitchesTheTweaksOff) {
  VOTweaks::State& s = VOTweaks::S();
  s.nailMul = 3;
  s.master = 1;
  s.menuVisible = 1;
  ReachOptions();
  OpenModScreen();
  ShowGroup(2);
  EXPECT_EQ(Shown(Row(0)), "x3");
  Submit(VOModsMenu::resetBtn->Object());
  // No tick lies between the submit and these checks, so the reset itself must both refresh the
  // visible rows and save the file.
  EXPECT_EQ(Shown(Row(0)), "x1");
  const nlohmann::json saved = SavedTweaks();
  EXPECT_EQ(saved["master"], 0);
  EXPECT_EQ(saved["menuVisible"], 0);
  EXPECT_EQ(saved["nailMul"], 1);
}

TEST_F(ModsMenuTest, AChoiceSwitchesTheTweaksOnAndSavesAtOnce) {
  VOTweaks::State& s = VOTweaks::S();
  s.master = 0;
  s.menuVisible = 0;
  ReachOptions();
  OpenModScreen();
  ShowGroup(6);
  EXPECT_EQ(Row(3).label->text, "Geo multiplier");
  Row(3).opt->IncrementOption();
  EXPECT_EQ(Shown(Row(3)), "x2");
  // The scroll changes the shown text at once, but the value is stored by the tick. Along with
  // geoMul it sets master and menuVisible to 1, the two flags that a reset sets to 0.
  Tick();
  const nlohmann::json saved = SavedTweaks();
  EXPECT_EQ(saved["geoMul"], 2);
  EXPECT_EQ(saved["master"], 1);
  EXPECT_EQ(saved["menuVisible"], 1);
}

}  // namespace
