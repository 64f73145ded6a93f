/*
 * Checks the two rows that VOGameOptions adds to the game's option pages, the JSON file behind
 * them and the companion layout they feed. A test prepares the display count, the file and the
 * game's own rows, shows a page and then ticks. A tick loads the options, builds the row of the
 * page on show by cloning one of the game's, brings widget and stored value into line and pushes
 * the result into the layout. The options, the rows and the display answer are static and are read
 * or found once, so files and displays must be set up before the first call that uses them.
 */
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/android/Android.h"
#include "engine/android/AndroidConfig.h"
#include "engine/android/VOAux.h"
#include "engine/core/Destroy.h"
#include "engine/core/ManualExecutor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/App.h"
#include "engine/platform/Displays.h"
#include "engine/platform/Files.h"
#include "engine/platform/JavaBridge.h"
#include "engine/ui/UiNavigation.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "port/companion/VOLayout.h"
#include "port/mods/VOGameOptions.h"
#include "tests/ui/menus/OptionPagesFixture.h"
#include "ui/localisation/AutoLocalizeTextUI.h"
#include "ui/menus/MenuButtonListCondition.h"
#include "ui/menus/MenuButtonQuitListCondition.h"
#include "ui/menus/MenuScreen.h"
#include "ui/menus/MenuSetting.h"
#include "ui/menus/UIManager.h"
#include "ui/widgets/MenuLanguageSetting.h"
#include "ui/widgets/MenuOptionHorizontal.h"

namespace {

using GlobalEnums::MainMenuState;

// The game's option pages; rows are built on the game-options and controller pages the way the
// game's menu data lays them out: each widget under a row object that also holds its caption,
// its description and its value text. The companion's layout record starts as its file gives it.
class GameOptionsTest : public uitest::OptionPagesTest {
 protected:
  // Tests start without a second display. Those that need one ask for it before the first query,
  // because the answer is cached.
  void SetUp() override {
    OptionPagesTest::SetUp();
    gameOptions = pages[MainMenuState::GAME_OPTIONS_MENU];
    gamepad = pages[MainMenuState::GAMEPAD_MENU];
    SecondDisplay(false);
  }
  // The display list is global, so it is put back before the next test.
  void TearDown() override {
    engine::Displays::ResetForTests();
    OptionPagesTest::TearDown();
  }

  static void SecondDisplay(bool present) {
    // The number of entries is what matters here: two mean that a second display exists, even
    // though only the first is marked active.
    std::vector<engine::DisplayInfo> displays(present ? 2 : 1);
    displays[0].active = true;
    engine::Displays::SetDisplaysForTests(displays);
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

  // A setting row of the game with `choices` choices, bound to a setting and localised.
  template <class W = MenuOptionHorizontal>
  W& OptionRow(MenuScreen& page, const std::string& name, int choices) {
    // Builds a row with the children Label, Description, the widget's object and Value. The widget
    // sits one level below the row, so code that clones a setting has to take the widget's parent
    // to get the captions as well.
    engine::SceneObject& row = Under(page.content->Object(), name + "Row");
    row.AddComponent<engine::UiRect>();
    Text(row, "Label", 30.0f, name);
    engine::UiText& hint = Text(row, "Description", 18.0f, name + " description");
    // The localiser is there so that TemplateTest can check that the clone loses it. Left in
    // place, it could put the game's own text over the description.
    hint.Object().AddComponent<AutoLocalizeTextUI>().textField = engine::Ref<engine::UiText>(&hint);
    engine::SceneObject& object = Under(row, name);
    auto& widget = object.AddComponent<W>();
    widget.optionText = engine::Ref<engine::UiText>(&Text(row, "Value", 24.0f, "A"));
    widget.optionList.clear();
    for (int i = 0; i < choices; ++i) widget.optionList.push_back("CHOICE_" + std::to_string(i));
    // Localised choices, a bound setting and apply on submit are the opposite of what the added
    // row needs, so a clone that kept any of them is noticed.
    widget.localizeText = true;
    widget.sheetTitle = "MainMenu";
    widget.menuSetting = engine::Ref<MenuSetting>(&object.AddComponent<MenuSetting>());
    widget.applySettingOn = MenuOptionHorizontal::ApplyOnType::Submit;
    widget.navigation.mode = engine::UiNavigationMode::Explicit;
    object.AddComponent<MenuButtonQuitListCondition>();
    return widget;
  }
  // Links the rows top to bottom by explicit navigation, as the page's button list does.
  static void Chain(const std::vector<MenuSelectable*>& rows) {
    // The first row gets no upper neighbour and the last no lower one: for a, b, c the links are
    // a-b and b-c with null at both ends. Existing links are overwritten, a spliced row's
    // included, which the splice test relies on.
    for (size_t i = 0; i < rows.size(); ++i) {
      rows[i]->navigation.mode = engine::UiNavigationMode::Explicit;
      rows[i]->navigation.selectOnUp = engine::Ref<engine::UiSelectable>(i > 0 ? rows[i - 1] : nullptr);
      rows[i]->navigation.selectOnDown = engine::Ref<engine::UiSelectable>(i + 1 < rows.size() ? rows[i + 1] : nullptr);
    }
  }

  // One frame, ended by the companion's call.
  void Tick(int frames = 1, bool debug = false) {
    // The frame comes first, so the companion's call sees what the game's own update did in that
    // frame.
    for (int i = 0; i < frames; ++i) {
      Frames(1, Step);
      VOGameOptions::Tick(&layout, debug);
    }
  }

  std::string OptionsPath() const { return engine::Files::Combine(PersistentFolder(), "vods_options.json"); }
  std::string FileText() const {
    const auto text = engine::Files::ReadAllText(OptionsPath());
    return text ? *text : std::string("<none>");
  }
  // A failed write ends this helper and marks the test failed, but the test itself goes on.
  void WriteFile(const std::string& text) const { ASSERT_TRUE(engine::Files::WriteAllText(OptionsPath(), text)); }

  // The order is fixed: row 0 belongs to the game-options page and row 1 to the controller page.
  // Both entries exist before their rows are built, so go has to be checked before opt is used.
  VOGameOptions::Row& DualRow() { return VOGameOptions::rows.at(0); }
  VOGameOptions::Row& TouchRow() { return VOGameOptions::rows.at(1); }
  static std::string Shown(const VOGameOptions::Row& row) { return row.opt->optionText->text; }
  static std::string Desc(const VOGameOptions::Row& row) {
    // Looks under the row object and not under the widget, because the description is the widget's
    // sibling.
    engine::Transform* t = row.go->Transform().FindChild("Description");
    return t != nullptr ? t->Object().Get<engine::UiText>()->text : std::string("<none>");
  }

  MenuScreen* gameOptions = nullptr;
  MenuScreen* gamepad = nullptr;
  // Owned by the test and handed to each Tick of the fixture, so a value set here between ticks
  // stands for the companion reading its layout file again.
  VOLayout layout;
};

constexpr const char* DualDesc = "HUD, map and inventory on the bottom screen.";
// Takes the place of DualDesc while the row is locked for want of a second display.
constexpr const char* NoSecondDesc = "No second screen detected on this device.";
constexpr const char* TouchDesc = "On-screen pad. Auto shows it only when no controller is connected.";

// ---- The options and their file ----

TEST_F(GameOptionsTest, SetValueStoresOneAboveZeroElseZeroAndWritesTheFile) {
  // Needed because Value gives 0 without a second display, whatever is stored.
  SecondDisplay(true);
  struct Case {
    int32_t given;
    int32_t stored;
  };
  for (const Case c : {Case{5, 1}, Case{0, 0}, Case{-1, 0}, Case{1, 1}}) {
    SCOPED_TRACE(c.given);
    // Lowered for each case, so that every SetValue has to raise it itself.
    VOGameOptions::userSetDual = false;
    VOGameOptions::SetValue(c.given);
    EXPECT_EQ(VOGameOptions::st.dualScreen, c.stored);
    EXPECT_EQ(VOGameOptions::Value(), c.stored);
    EXPECT_TRUE(VOGameOptions::userSetDual);
    // The whole file is compared: a given 5 is stored as 1 and written as
    // {"dualScreen":1,"touch":"auto"}, with the untouched touch word at its default.
    EXPECT_EQ(FileText(), "{\"dualScreen\":" + std::to_string(c.stored) + ",\"touch\":\"auto\"}");
  }
}

TEST_F(GameOptionsTest, WithoutAFileAndWithASecondDisplayTheLayoutKeepsItsOwnDualScreen) {
  SecondDisplay(true);
  // Both values differ from the defaults, 1 and "auto", so a push into the layout cannot go
  // unseen.
  layout.dualScreen = 0;
  layout.touchControls = "on";
  EXPECT_EQ(VOGameOptions::Value(), 1);
  Tick(3);
  EXPECT_EQ(layout.dualScreen, 0) << "nothing chosen yet: the layout file decides";
  // The touch word is pushed even though nobody chose it. Only dualScreen waits for a choice.
  EXPECT_EQ(layout.touchControls, "auto");
  EXPECT_FALSE(VOGameOptions::userSetDual);
  EXPECT_FALSE(engine::Files::FileExists(OptionsPath())) << "ticks never write";

  // The value is the same as the default; what changes is userSetDual, and that is what lets the
  // next tick write to the layout.
  VOGameOptions::SetValue(1);
  Tick();
  EXPECT_EQ(layout.dualScreen, 1) << "a choice made overrides the layout file";
}

TEST_F(GameOptionsTest, WithoutASecondDisplayDualScreenIsOffAndItsRowCannotBeChanged) {
  // A row of the game must exist on the page, since the added row is a clone of one.
  auto& templ = OptionRow(*gameOptions, "Backers", 2);
  ShowNow(MainMenuState::GAME_OPTIONS_MENU);
  layout.dualScreen = 1;
  // The stored default is 1, but without a second display the value in force is 0.
  EXPECT_EQ(VOGameOptions::Value(), 0);
  Tick();
  // Forced to 0 although userSetDual is not set: the missing display overrules the layout file as
  // well.
  EXPECT_EQ(layout.dualScreen, 0);
  layout.dualScreen = 1;  // the companion re-read its layout file
  Tick();
  EXPECT_EQ(layout.dualScreen, 0) << "at every tick";

  VOGameOptions::Row& row = DualRow();
  ASSERT_TRUE(row.go);
  EXPECT_EQ(row.go->name, "VODS_Dual_Screen");
  EXPECT_EQ(Shown(row), "Off");
  EXPECT_FALSE(row.opt->interactable);
  EXPECT_EQ(Desc(row), NoSecondDesc);
  EXPECT_EQ(row.label->text, "Dual Screen");
  EXPECT_NE(row.opt.Get(), &templ);

  // Moves the widget to "On" from code, which works even though it is not interactable. The
  // following ticks must not store that as a choice.
  row.opt->SetOptionTo(1);
  Tick(2);
  EXPECT_EQ(VOGameOptions::Value(), 0);
  EXPECT_FALSE(engine::Files::FileExists(OptionsPath())) << "an unavailable row is not synchronised";
}

TEST_F(GameOptionsTest, AStoredDualScreenOfZeroReachesTheLayoutFromTheFirstTick) {
  SecondDisplay(true);
  // A readable options file counts as a choice made, so userSetDual is set on loading and the
  // layout's own 1 is overruled at once.
  WriteFile(R"({"dualScreen":0,"touch":"auto"})");
  layout.dualScreen = 1;
  Tick();
  EXPECT_EQ(layout.dualScreen, 0);
  // Set back to show that the value is pushed at each tick and not just after loading.
  layout.dualScreen = 1;
  Tick();
  EXPECT_EQ(layout.dualScreen, 0);
  EXPECT_TRUE(VOGameOptions::userSetDual);
}

struct StoredWordCase {
  const char* name;
  // Written to the file as it stands and expected back in the layout with the same spelling.
  const char* stored;
  const char* shown;
};

class StoredTouchWordTest : public GameOptionsTest, public ::testing::WithParamInterface<StoredWordCase> {};

TEST_P(StoredTouchWordTest, TheRowShowsItsChoiceAndTheLayoutGetsTheWordUnchanged) {
  const StoredWordCase& c = GetParam();
  const std::string file = std::string(R"({"dualScreen":1,"touch":")") + c.stored + "\"}";
  // Written before the first tick, because the file is read once.
  WriteFile(file);
  OptionRow(*gamepad, "Vibration", 2);
  ShowNow(MainMenuState::GAMEPAD_MENU);
  // None of the stored words is "auto", so a layout that was not written to fails the check below.
  layout.touchControls = "auto";
  Tick(3);
  EXPECT_EQ(Shown(TouchRow()), c.shown);
  EXPECT_EQ(layout.touchControls, c.stored);
  // The row shows "Auto" for "sideways", yet the word stays in the file: showing a choice must not
  // count as making one.
  EXPECT_EQ(FileText(), file) << "kept until the user scrolls the row";
  EXPECT_EQ(Desc(TouchRow()), TouchDesc);
}

INSTANTIATE_TEST_SUITE_P(Words, StoredTouchWordTest,
                         ::testing::Values(StoredWordCase{"UpperCaseOn", "ON", "On"},
                                           StoredWordCase{"Off", "off", "Off"},
                                           StoredWordCase{"UnknownWord", "sideways", "Auto"}),
                         [](const ::testing::TestParamInfo<StoredWordCase>& info) {
                           return std::string(info.param.name);
                         });

struct BadFileCase {
  const char* name;
  const char* text;  // null: a folder stands where the file should be
};

class BadOptionsFileTest : public GameOptionsTest, public ::testing::WithParamInterface<BadFileCase> {};

TEST_P(BadOptionsFileTest, GivesTheDefaultsWithoutAMessage) {
  const BadFileCase& c = GetParam();
  // A folder at that path exists but cannot be read as a file, which makes the read itself fail.
  if (c.text == nullptr) {
    std::filesystem::create_directories(OptionsPath());
  } else {
    WriteFile(c.text);
  }
  SecondDisplay(true);
  log.Clear();
  // The 0 must survive, because a bad file is no choice, while "off" must give way to the default
  // touch word.
  layout.dualScreen = 0;
  layout.touchControls = "off";
  // Called directly and not through the fixture's Tick: no game frame runs, so the entries in the
  // log can come from this call alone.
  VOGameOptions::Tick(&layout, false);
  EXPECT_EQ(VOGameOptions::st.dualScreen, 1);
  EXPECT_EQ(VOGameOptions::st.touch, "auto");
  EXPECT_FALSE(VOGameOptions::userSetDual);
  EXPECT_EQ(layout.dualScreen, 0);
  EXPECT_EQ(layout.touchControls, "auto");
  EXPECT_TRUE(log.Entries().empty()) << testing::PrintToString(log.Texts());
}

// The truncated text has a complete "dualScreen":0 before it breaks off, and the expected value is
// still 1. Nothing is taken from a file that does not parse as a whole.
INSTANTIATE_TEST_SUITE_P(
    Files, BadOptionsFileTest,
    ::testing::Values(BadFileCase{"Empty", ""}, BadFileCase{"Truncated", R"({"dualScreen":0,"tou)"},
                      BadFileCase{"NotAnObject", "[0, \"off\"]"}, BadFileCase{"NotText", "\xff\xfe{\x01"},
                      BadFileCase{"AFolder", nullptr}),
    [](const ::testing::TestParamInfo<BadFileCase>& info) { return std::string(info.param.name); });

struct WrongMemberCase {
  const char* name;
  const char* text;
  int32_t dualScreen;
  const char* touch;
  // The warning must name this key in double quotes.
  const char* member;  // the one whose value was refused
};

class WrongMemberTest : public GameOptionsTest, public ::testing::WithParamInterface<WrongMemberCase> {};

TEST_P(WrongMemberTest, KeepsItsDefaultWithOneWarningAndTheOtherIsTaken) {
  const WrongMemberCase& c = GetParam();
  WriteFile(c.text);
  SecondDisplay(true);
  log.Clear();
  // 5 is neither of the stored values, so the check below shows that the layout was really
  // written.
  layout.dualScreen = 5;
  layout.touchControls = "on";
  VOGameOptions::Tick(&layout, false);
  EXPECT_EQ(VOGameOptions::st.dualScreen, c.dualScreen);
  EXPECT_EQ(VOGameOptions::st.touch, c.touch);
  // Holds even where dualScreen is the refused member: a file that parses as an object counts as a
  // choice, and the default 1 is then pushed.
  EXPECT_TRUE(VOGameOptions::userSetDual);
  EXPECT_EQ(layout.dualScreen, c.dualScreen) << "the file's choice reaches the layout";
  EXPECT_EQ(layout.touchControls, c.touch);
  const std::vector<std::string> warnings = log.Texts(engine::LogLevel::Warning);
  ASSERT_EQ(warnings.size(), 1u) << testing::PrintToString(log.Texts());
  EXPECT_NE(warnings[0].find(std::string("\"") + c.member + "\""), std::string::npos) << warnings[0];
  // The warning is the only entry, so nothing is reported about the member that was accepted.
  EXPECT_EQ(log.Entries().size(), 1u) << testing::PrintToString(log.Texts());
}

// The three bad dualScreen values would each turn into 0 if converted carelessly: "0" as a number,
// 0.5 cut to a whole number, and 4294967296, which is 2 to the power 32, cut to 32 bits. The
// expected 1 shows that they are refused and not converted.
INSTANTIATE_TEST_SUITE_P(
    Files, WrongMemberTest,
    ::testing::Values(
        WrongMemberCase{"DualScreenAsText", R"({"dualScreen":"0","touch":"off"})", 1, "off", "dualScreen"},
        WrongMemberCase{"DualScreenFraction", R"({"dualScreen":0.5,"touch":"off"})", 1, "off", "dualScreen"},
        WrongMemberCase{"DualScreenOutOfRange", R"({"dualScreen":4294967296,"touch":"off"})", 1, "off", "dualScreen"},
        WrongMemberCase{"TouchAsNumber", R"({"dualScreen":0,"touch":2})", 0, "auto", "touch"}),
    [](const ::testing::TestParamInfo<WrongMemberCase>& info) { return std::string(info.param.name); });

TEST_F(GameOptionsTest, AFileIsReadOnceAndItsOtherKeysAndANullTouchAreTakenAsTheySay) {
  SecondDisplay(true);
  // Unknown keys are passed over, and the order of the keys does not matter.
  WriteFile(R"({"extra":[1,2],"touch":null,"dualScreen":0})");
  layout.touchControls = "on";
  Tick();
  EXPECT_EQ(VOGameOptions::st.dualScreen, 0);
  // A null is not a wrong type: it clears the word, with no return to "auto". The row then falls
  // back to index 0, which is Auto.
  EXPECT_EQ(VOGameOptions::st.touch, "");
  EXPECT_EQ(VOGameOptions::TouchIndex(), 0);
  EXPECT_EQ(layout.touchControls, "on") << "no touch word: the layout keeps its own";

  // A different and valid file, so a second read would show up as dualScreen 1.
  WriteFile(R"({"dualScreen":1,"touch":"off"})");
  Tick();
  EXPECT_EQ(VOGameOptions::st.dualScreen, 0) << "not read again this run";
}

TEST_F(GameOptionsTest, AFilePastItsSizeCapIsNotReadAndTheDefaultsStay) {
  // The text itself has 30 characters, so the padding takes the file just 30 bytes over the cap.
  // Trailing spaces are valid JSON, which leaves the size as the reason for not taking it.
  SecondDisplay(true);
  // Valid, but padded past 1 MiB: no options file is that large.
  WriteFile(R"({"dualScreen":0,"touch":"off"})" + std::string(1048576, ' '));
  Tick();
  EXPECT_EQ(VOGameOptions::st.dualScreen, 1);
  EXPECT_EQ(VOGameOptions::st.touch, "auto");
  EXPECT_FALSE(VOGameOptions::userSetDual);
}

TEST_F(GameOptionsTest, AnUnwritableFileKeepsTheChoiceForThisRunOnly) {
  // A folder under the file's name makes the write fail.
  std::filesystem::create_directories(OptionsPath());
  log.Clear();
  VOGameOptions::SetTouch(2);
  VOGameOptions::SetValue(0);
  EXPECT_EQ(VOGameOptions::st.touch, "off");
  EXPECT_EQ(VOGameOptions::st.dualScreen, 0);
  // The stored value has changed to 0, but the flag has not: SetValue raises it only once the file
  // is written.
  EXPECT_FALSE(VOGameOptions::userSetDual);
  EXPECT_TRUE(log.Entries().empty()) << testing::PrintToString(log.Texts());
}

TEST_F(GameOptionsTest, SetTouchClampsTheIndex) {
  // Indexes below 0 count as 0 and those above 2 as 2, so -3 gives "auto" and 7 gives "off". The
  // file keeps dualScreen at its default of 1 throughout.
  for (const auto& [index, word] :
       std::vector<std::pair<int32_t, std::string>>{{-3, "auto"}, {0, "auto"}, {1, "on"}, {2, "off"}, {7, "off"}}) {
    SCOPED_TRACE(index);
    VOGameOptions::SetTouch(index);
    EXPECT_EQ(FileText(), "{\"dualScreen\":1,\"touch\":\"" + word + "\"}");
  }
}

// ---- The second display ----

TEST_F(GameOptionsTest, OffAndroidTheDisplayCountAnswersOnceForTheRun) {
  SecondDisplay(true);
  // A null layout is accepted: the tick does its other work and has nothing to push to. The debug
  // flag is on because the test looks for the detection message.
  VOGameOptions::Tick(nullptr, true);
  EXPECT_TRUE(VOGameOptions::SecondScreenPresent());
  EXPECT_TRUE(log.Contains("VODS second screen detected: True"));
  SecondDisplay(false);
  EXPECT_TRUE(VOGameOptions::SecondScreenPresent()) << "cached";
}

TEST_F(GameOptionsTest, OnAndroidThePortsHelperAnswersAndTheAnswerIsCached) {
  // Taken before anything of the bridge is installed, so the last check covers every handle made
  // in this test.
  const int handles = engine::JavaBridge::LiveHandles();
  engine::ManualExecutor executor;
  engine::android::AndroidConfig config;
  config.executor = &executor;
  config.hasSecondary = true;
  engine::App::SetPlatform(engine::PlatformId::Android);
  engine::android::Install(config);
  SecondDisplay(false);  // the helper's answer wins over the display count
  VOGameOptions::Tick(nullptr, true);
  EXPECT_TRUE(VOGameOptions::SecondScreenPresent());
  EXPECT_TRUE(log.Contains("VODS second screen detected: True"));
  // The helper would now answer no. Getting yes again shows that it is not asked a second time.
  engine::android::Aux().SetHasSecondary(false);
  EXPECT_TRUE(VOGameOptions::SecondScreenPresent());
  EXPECT_EQ(engine::JavaBridge::LiveHandles(), handles) << "the bridge objects are released";
}

TEST_F(GameOptionsTest, OnAndroidAFailingHelperLeavesItToTheDisplayCount) {
  engine::ManualExecutor executor;
  engine::android::AndroidConfig config;
  config.executor = &executor;
  config.hasSecondary = true;
  engine::App::SetPlatform(engine::PlatformId::Android);
  engine::android::Install(config);
  // The helper is set up to say yes and made to fail, while the display list holds a single entry.
  // The answer no can therefore only come from the list.
  engine::JavaBridge::ScriptFailure("com.zorvet.voaux.VOAux", "hasSecondary", "gone");
  SecondDisplay(false);
  EXPECT_FALSE(VOGameOptions::SecondScreenPresent());
}

// ---- The rows ----

struct TemplateCase {
  const char* name;
  std::vector<int> choices;  // per row in order; 0 stands for a two-choice language row
  int templ;                 // index of the row cloned; -1: none
};

class TemplateTest : public GameOptionsTest, public ::testing::WithParamInterface<TemplateCase> {};

TEST_P(TemplateTest, TheTouchRowClonesTheFirstTwoChoiceRowElseTheFirstEligibleOne) {
  const TemplateCase& c = GetParam();
  std::vector<MenuOptionHorizontal*> rows;
  for (size_t i = 0; i < c.choices.size(); ++i) {
    const std::string name = "Row_" + std::to_string(i);
    // A language row has two choices as well, so passing it over must depend on its type and not
    // on its number of choices.
    rows.push_back(c.choices[i] == 0 ? &OptionRow<MenuLanguageSetting>(*gamepad, name, 2)
                                     : &OptionRow(*gamepad, name, c.choices[i]));
  }
  ShowNow(MainMenuState::GAMEPAD_MENU);
  // Debug is on for the "added below" message checked further down.
  Tick(1, true);
  VOGameOptions::Row& row = TouchRow();
  if (c.templ < 0) {
    EXPECT_TRUE(row.failed);
    EXPECT_FALSE(row.go);
    // A failed attempt must leave no half-built row on the page.
    EXPECT_EQ(gamepad->content->Object().Transform().FindChild("VODS_Touch_Controls"), nullptr);
    return;
  }
  ASSERT_TRUE(row.go);
  MenuOptionHorizontal& templ = *rows[size_t(c.templ)];
  // The parent of the template's widget is the row that gets cloned, captions included.
  engine::SceneObject& templRow = templ.Object().Transform().Parent()->Object();
  EXPECT_EQ(row.go->name, "VODS_Touch_Controls");
  EXPECT_EQ(row.go->Transform().Parent(), templRow.Transform().Parent());
  // Placed directly after the template's row, so it appears just below it in the page's order.
  EXPECT_EQ(row.go->Transform().SiblingIndex(), templRow.Transform().SiblingIndex() + 1);
  EXPECT_TRUE(row.go->ActiveInTree());
  // Keeps the template's widget, not its row, because the navigation links run between widgets.
  EXPECT_EQ(row.above.Get(), &templ);
  EXPECT_EQ(row.opt->optionList, (std::vector<std::string>{"Auto", "On", "Off"}));
  EXPECT_EQ(Shown(row), "Auto");
  EXPECT_EQ(row.label->text, "Touch Controls");
  EXPECT_EQ(Desc(row), TouchDesc);
  EXPECT_TRUE(log.Contains("VODS options: 'Touch Controls' added below '" + templ.Object().name + "' on 'Gamepad'"));

  // Nothing of the game's setting machinery is left in the clone.
  MenuOptionHorizontal& opt = *row.opt;
  EXPECT_FALSE(opt.menuSetting);
  // The added row has no setting to submit to, so a scroll has to take effect by itself.
  EXPECT_EQ(opt.applySettingOn, MenuOptionHorizontal::ApplyOnType::Scroll);
  EXPECT_FALSE(opt.localizeText);
  // Inactive children are searched as well, since a hidden component could come to life with the
  // row.
  EXPECT_TRUE(row.go->GetAllInChildren<MenuSetting>(true).empty());
  EXPECT_TRUE(row.go->GetAllInChildren<AutoLocalizeTextUI>(true).empty());
  for (MenuButtonListCondition* condition : row.go->GetAllInChildren<MenuButtonListCondition>(true)) {
    EXPECT_FALSE(condition->Enabled());
  }
  // The clone's three words must go into a list of its own and not into the one it was copied
  // from.
  EXPECT_EQ(templ.optionList.size(), size_t(c.choices[size_t(c.templ)])) << "the template keeps its own";
}

// In {3, 4, 2, 2} the first row with two choices is index 2, ahead of the earlier rows with more.
// In {0, 3, 4} the language row at index 0 is not eligible and no other row has two choices, so
// index 1, the first eligible one, is used.
INSTANTIATE_TEST_SUITE_P(Pages, TemplateTest,
                         ::testing::Values(TemplateCase{"AllThreeOrMore", {0, 3, 4}, 1},
                                           TemplateCase{"TwoChoiceFirstAmongThree", {3, 4, 2, 2}, 2},
                                           TemplateCase{"OnlyALanguageRow", {0}, -1}, TemplateCase{"NoRows", {}, -1}),
                         [](const ::testing::TestParamInfo<TemplateCase>& info) {
                           return std::string(info.param.name);
                         });

TEST_F(GameOptionsTest, ARowThatFailedIsNeverTriedAgain) {
  ShowNow(MainMenuState::GAMEPAD_MENU);
  Tick();
  ASSERT_TRUE(TouchRow().failed);
  // This row would do as a template, but it comes after the failure, and the failed mark keeps the
  // page from being searched again.
  OptionRow(*gamepad, "Vibration", 2);
  Tick(3);
  EXPECT_FALSE(TouchRow().go);
}

TEST_F(GameOptionsTest, ScrollingTouchControlsRightFromOffWrapsToAutoAndStoresIt) {
  WriteFile(R"({"dualScreen":1,"touch":"off"})");
  OptionRow(*gamepad, "Vibration", 2);
  ShowNow(MainMenuState::GAMEPAD_MENU);
  Tick();
  MenuOptionHorizontal& opt = *TouchRow().opt;
  ASSERT_EQ(Shown(TouchRow()), "Off");
  // The choices are Auto, On and Off, so one step right from index 2 wraps to index 0. The tick
  // then notices the widget's new position and stores it.
  opt.IncrementOption();
  Tick(1, true);
  EXPECT_EQ(Shown(TouchRow()), "Auto");
  EXPECT_EQ(FileText(), R"({"dualScreen":1,"touch":"auto"})");
  EXPECT_TRUE(log.Contains("VODS options: Touch Controls -> Auto"));
  Tick();
  EXPECT_EQ(layout.touchControls, "auto") << "pushed at the next tick";
  // From index 0 to 1, which also shows that scrolling goes on working after the wrap.
  opt.IncrementOption();
  Tick();
  EXPECT_EQ(FileText(), R"({"dualScreen":1,"touch":"on"})");
}

TEST_F(GameOptionsTest, TheStoredValueWinsOverAWidgetLeftStale) {
  SecondDisplay(true);
  OptionRow(*gameOptions, "Backers", 2);
  ShowNow(MainMenuState::GAME_OPTIONS_MENU);
  Tick();
  VOGameOptions::Row& row = DualRow();
  // The default of 1 shows as "On", since there is a second display and no file.
  ASSERT_EQ(Shown(row), "On");
  EXPECT_TRUE(row.opt->interactable);
  EXPECT_EQ(Desc(row), DualDesc);
  // The boot hub's toggle changes the value while the row is shown.
  VOGameOptions::SetValue(0);
  // The widget still stands on "On" while the stored value is 0, so the tick has to decide which
  // of the two is newer.
  Tick();
  EXPECT_EQ(Shown(row), "Off");
  // The remembered index follows the stored value. The widget's move to "Off" is then not mistaken
  // for a scroll by the player at a later tick.
  EXPECT_EQ(row.last, 0);
  EXPECT_EQ(VOGameOptions::Value(), 0);
}

TEST_F(GameOptionsTest, TheRowIsSplicedBetweenItsTemplateAndTheTemplatesDownNeighbourAtEveryTick) {
  SecondDisplay(true);
  // Three choices here and two in the next row, so the second row becomes the template and the
  // splice happens in the middle of the chain.
  auto& a = OptionRow(*gameOptions, "Row_A", 3);
  auto& b = OptionRow(*gameOptions, "Row_B", 2);
  auto& c = OptionRow(*gameOptions, "Row_C", 2);
  Chain({&a, &b, &c});
  b.navigation.wrapAround = true;
  ShowNow(MainMenuState::GAME_OPTIONS_MENU);
  Tick();
  MenuOptionHorizontal& ours = *DualRow().opt;
  ASSERT_EQ(DualRow().above.Get(), &b);
  EXPECT_EQ(ours.navigation.mode, engine::UiNavigationMode::Explicit);
  // The order is now Row_A, Row_B, ours, Row_C, linked in both directions; Row_B's upward link is
  // left alone.
  EXPECT_EQ(ours.navigation.selectOnUp.Get(), &b);
  EXPECT_EQ(ours.navigation.selectOnDown.Get(), &c);
  EXPECT_EQ(b.navigation.selectOnDown.Get(), &ours);
  EXPECT_EQ(c.navigation.selectOnUp.Get(), &ours);
  EXPECT_EQ(b.navigation.selectOnUp.Get(), &a);

  // The page's button list links its entries again; the next tick splices once more.
  Chain({&a, &b, &c});
  // Chain has just linked Row_B and Row_C directly again, past the added row, so without a fresh
  // splice it could not be reached from either side.
  Tick();
  EXPECT_EQ(b.navigation.selectOnDown.Get(), &ours);
  EXPECT_EQ(c.navigation.selectOnUp.Get(), &ours);

  // The captions come back too.
  DualRow().label->text = "Backers";
  // Captions are written again at each tick, so text that the game puts back lasts no longer than
  // until the next one.
  Tick();
  EXPECT_EQ(DualRow().label->text, "Dual Screen");
}

TEST_F(GameOptionsTest, RowsAreBuiltOnlyWhileTheirHostScreenIsShown) {
  OptionRow(*gameOptions, "Backers", 2);
  OptionRow(*gamepad, "Vibration", 2);
  // No page is on show yet. These ticks must also not mark the rows as failed, since a failed row
  // is not tried again and the touch row is built below.
  Tick(2);
  EXPECT_FALSE(DualRow().go);
  EXPECT_FALSE(TouchRow().go);
  ShowNow(MainMenuState::GAMEPAD_MENU);
  Tick();
  EXPECT_FALSE(DualRow().go);
  EXPECT_TRUE(TouchRow().go);
  // The game's row and ours, with hidden ones counted too, so that a spare clone could not go
  // unnoticed.
  ASSERT_EQ(gamepad->content->Object().GetAllInChildren<MenuOptionHorizontal>(true).size(), 2u);
  Tick(3);
  EXPECT_EQ(gamepad->content->Object().GetAllInChildren<MenuOptionHorizontal>(true).size(), 2u) << "built once";
}

}  // namespace
