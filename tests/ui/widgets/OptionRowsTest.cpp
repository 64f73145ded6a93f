// The stepping rows of the option pages, the volume sliders' helpers and the calibration pages.

#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/DeviceManager.h"
#include "engine/input/InputDevice.h"
#include "engine/platform/Displays.h"
#include "engine/platform/Screen.h"
#include "engine/ui/UiCanvasGroup.h"
#include "engine/ui/UiSlider.h"
#include "engine/ui/UiText.h"
#include "persistence/GameSettings.h"
#include "presentation/BrightnessEffect.h"
#include "presentation/GameCameras.h"
#include "tests/ui/LocalisationFixture.h"
#include "tests/ui/widgets/MenuWidgetsFixture.h"
#include "ui/localisation/FixVerticalAlign.h"
#include "ui/localisation/Localization/Language.h"
#include "ui/menus/MenuAudioSlider.h"
#include "ui/menus/MenuSetting.h"
#include "ui/widgets/BrightnessSetting.h"
#include "ui/widgets/MenuButton.h"
#include "ui/widgets/MenuDisplaySetting.h"
#include "ui/widgets/MenuFrameCapSetting.h"
#include "ui/widgets/MenuLanguageSetting.h"
#include "ui/widgets/MenuOptionHorizontal.h"
#include "ui/widgets/MenuResolutionSetting.h"
#include "ui/widgets/OverscanSetting.h"
#include "ui/widgets/SliderRightStickInput.h"
#include "ui/widgets/UpdateTextWithSliderValue.h"

namespace {

using engine::UiMoveDirection;
using Tolvane::Localization::Language;
using Tolvane::Localization::LanguageCode;

// Drives the rows and sliders of the option pages with the events a player would cause and
// compares the shown value with the stored setting and the engine state. A row is built by Row on
// an object that is still off, stepped by Move, confirmed by Submit and read through Text and its
// indices. The modes, displays and settings a row reads at its start have to be in place before it
// is built. Screen, display and time state is static, so the fixture resets it around each test,
// and it writes real language sheets so that a switch can succeed or fail. Refresh rates are
// fractions, so 60000 over 1001 stands for 59.94 Hz.
engine::Resolution Res(int width, int height, uint32_t numerator, uint32_t denominator = 1) {
  return engine::Resolution{width, height, engine::RefreshRate{numerator, denominator}};
}

class OptionRowsTest : public uitest::MenuWidgetsTest {
 protected:
  // Sheets for the language row: English and German have theirs, no other language has any.
  engine::EngineConfig Config() override {
    engine::EngineConfig config = MenuWidgetsTest::Config();
    const std::string data = PersistentFolder() + "/data";
    // Points the engine at a folder of this test's own; Write puts the files in its resources
    // subfolder.
    config.dataFolder = data;
    Write(data, "LocalizationProjectSettings.json", R"({"type": "LocalizationProjectSettings"})");
    // The system language is switched off as a source, so the machine that runs the tests does not
    // decide the language.
    Write(data, "Languages/LocalizationSettings.json",
          R"({"sheetTitles": ["MainMenu"], "useSystemLanguagePerDefault": false, "defaultLangCode": "EN"})");
    // LANG_CURRENT is the text the language row shows for the loaded language, which is how the
    // tests tell English from Deutsch.
    Write(data, "Languages/EN_MainMenu.txt",
          localisationtest::Encipher(localisationtest::Document({{"LANG_CURRENT", "English"}, {"MOH_OFF", "Off"}})));
    Write(data, "Languages/DE_MainMenu.txt",
          localisationtest::Encipher(localisationtest::Document({{"LANG_CURRENT", "Deutsch"}, {"MOH_OFF", "Aus"}})));
    return config;
  }

  void SetUp() override {
    // Comes before the base fixture builds the manager and the UI, so that they already start from
    // the reset screen.
    engine::Screen::ResetForTests();
    MenuWidgetsTest::SetUp();
    Language::SwitchLanguage(LanguageCode::EN);
    // Several tests compare the complete list of messages, so lines from the setup and the
    // language switch must not be in it.
    log.Clear();
  }

  void TearDown() override {
    engine::Displays::ResetForTests();
    // The frame-cap and video page tests change the target rate for the whole process; without the
    // reset the next test would start with that cap.
    engine::Time::SetTimeScale(1.0f);
    engine::Time::SetTargetFrameRate(-1);
    engine::Screen::ResetForTests();
    MenuWidgetsTest::TearDown();
  }

  static void Write(const std::string& data, const std::string& relative, const std::string& text) {
    const std::filesystem::path path = std::filesystem::path(data) / "resources" / relative;
    // An output stream does not create missing folders, so a first write into Languages would
    // otherwise fail without a message.
    std::filesystem::create_directories(path.parent_path());
    // Binary mode keeps the enciphered text byte for byte. The stream is a temporary, so the file
    // is closed and complete at the end of this statement.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
  }

  // A row of type R on an object that is switched on only after `setUp` has filled it, as a
  // scene hands its fields over before the row's first steps.
  template <class R, class F>
  R& Row(std::vector<std::string> values, F&& setUp) {
    engine::SceneObject& object = engine::SceneObject::Create("Row");
    object.SetActive(false);
    auto& row = object.AddComponent<R>();
    // Stays empty for rows that build their own list at their start, such as the frame cap or the
    // resolution.
    row.optionList = std::move(values);
    engine::SceneObject& textObject = engine::SceneObject::Create("Value");
    // The text sits on a child object, so a component added beside it, like the aligner in a test
    // below, is not on the row itself.
    textObject.Transform().SetParent(&object.Transform(), false);
    row.optionText = engine::Ref<engine::UiText>(&textObject.AddComponent<engine::UiText>());
    // Runs before the object goes on, so a reference to the apply button or a submit mode set here
    // is seen by the row's first steps.
    setUp(row);
    object.SetActive(true);
    return row;
  }
  template <class R>
  R& Row(std::vector<std::string> values = {}) {
    return Row<R>(std::move(values), [](R&) {});
  }

  static void Move(engine::UiSelectable& row, UiMoveDirection direction) {
    engine::UiAxisEventData move;
    move.moveDir = direction;
    // Calls the handler directly, so the row need not be the selected object to be stepped.
    row.OnMove(move);
  }
  static void Submit(engine::UiSelectable& row) {
    engine::UiEventData submit;
    row.OnSubmit(submit);
  }
  // The text must be set; Row takes care of that.
  static std::string Text(const MenuOptionHorizontal& row) { return row.optionText->text; }

  GameSettings& Settings() const { return *manager->gameSettings; }
};

TEST_F(OptionRowsTest, StepsWrapAtBothEndsAndAnIndexOutsideTheListStays) {
  audio->slider = Clip("Slider");
  auto& row = Row<MenuOptionHorizontal>({"A", "B", "C"});
  row.uiAudioPlayer = engine::Ref<MenuAudioController>(audio);
  struct Case {
    int start;
    UiMoveDirection direction;
    int expected;
  };
  // With three options the valid indices are 0 to 2. Right from 2 wraps to 0 and left from 0 to 2,
  // while -1 and 3 stay as they are instead of being pulled into the range.
  const Case cases[] = {{2, UiMoveDirection::Right, 0}, {0, UiMoveDirection::Left, 2}, {1, UiMoveDirection::Right, 2},
                        {1, UiMoveDirection::Left, 0},  {-1, UiMoveDirection::Right, -1}, {-1, UiMoveDirection::Left, -1},
                        {3, UiMoveDirection::Right, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.start) + (c.direction == UiMoveDirection::Left ? " left" : " right"));
    row.selectedOptionIndex = c.start;
    // A marker that is not an option, so a row that redraws without stepping is noticed.
    row.optionText->text = "unchanged";
    Move(row, c.direction);
    EXPECT_EQ(row.selectedOptionIndex, c.expected);
    if (c.expected == c.start) {
      EXPECT_EQ(Text(row), "unchanged");
    } else {
      EXPECT_EQ(Text(row), row.optionList[static_cast<size_t>(c.expected)]);
    }
  }
  // Every left or right press sounds, even one that could not step.
  EXPECT_EQ(Played("Slider"), static_cast<int>(std::size(cases)));
}

TEST_F(OptionRowsTest, ScrollRowsApplyEachStepAndSubmitRowsWaitForTheSubmit) {
  // The row takes its first index from this setting, so shown and applied both start at 0.
  Settings().hudScaleSetting = 0;
  engine::SceneObject& settingObject = engine::SceneObject::Create("HudSetting");
  auto& setting = settingObject.AddComponent<MenuSetting>();
  setting.settingType = MenuSetting::MenuSettingType::HudVisibility;
  engine::UiCanvasGroup* apply = nullptr;
  auto& row = Row<MenuOptionHorizontal>({"Off", "Small", "Large"}, [&](MenuOptionHorizontal& r) {
    r.menuSetting = engine::Ref<MenuSetting>(&setting);
    r.applySettingOn = MenuOptionHorizontal::ApplyOnType::Submit;
    engine::SceneObject& button = engine::SceneObject::Create("Apply");
    apply = &button.AddComponent<engine::UiCanvasGroup>();
    // Neither hidden nor fully shown, so the 0 read after the start must have been written by the
    // row.
    apply->alpha = 0.5f;
    r.applyButton = engine::Ref<engine::UiCanvasGroup>(apply);
  });
  // Row and setting refer to each other. This half is set last because the row does not exist
  // until Row returns.
  setting.optionList = engine::Ref<MenuOptionHorizontal>(&row);
  ASSERT_TRUE(row.hasApplyButton);
  EXPECT_EQ(apply->alpha, 0.0f);  // hidden from the start: nothing differs yet
  EXPECT_FALSE(apply->interactable);

  Move(row, UiMoveDirection::Right);
  EXPECT_EQ(row.selectedOptionIndex, 1);
  EXPECT_EQ(Settings().hudScaleSetting, 0);  // shown, not applied
  // The button shows while the shown index, 1, differs from the applied one, 0.
  EXPECT_EQ(apply->alpha, 1.0f);
  EXPECT_TRUE(apply->interactable);
  EXPECT_TRUE(apply->blocksPointer);

  // Back on the applied index there is nothing to apply, so the button goes, with no submit in
  // between.
  Move(row, UiMoveDirection::Left);
  EXPECT_EQ(apply->alpha, 0.0f);
  EXPECT_FALSE(apply->interactable);
  EXPECT_FALSE(apply->blocksPointer);

  Move(row, UiMoveDirection::Right);
  Move(row, UiMoveDirection::Right);
  // Two steps lead to index 2 but the setting is still 0; the submit applies it, and shown and
  // applied agree again.
  Submit(row);
  EXPECT_EQ(Settings().hudScaleSetting, 2);
  EXPECT_EQ(row.currentActiveIndex, 2);
  EXPECT_EQ(apply->alpha, 0.0f);

  // The same row stepping in scroll mode applies at once and never shows the button.
  row.applySettingOn = MenuOptionHorizontal::ApplyOnType::Scroll;
  // Right from 2 wraps to 0, and the setting follows in the same call.
  Move(row, UiMoveDirection::Right);
  EXPECT_EQ(Settings().hudScaleSetting, 0);
  EXPECT_EQ(apply->alpha, 0.0f);
  // A submit of a scroll row steps right.
  Submit(row);
  EXPECT_EQ(row.selectedOptionIndex, 1);
  EXPECT_EQ(Settings().hudScaleSetting, 1);
}

TEST_F(OptionRowsTest, ANonInteractableRowIgnoresEveryMove) {
  auto& other = Widget<MenuButton>("Other");
  auto& row = Row<MenuOptionHorizontal>({"A", "B"});
  // Explicit navigation fixes where up leads, so the result does not depend on where the objects
  // lie on the page.
  row.navigation = engine::UiNavigation::Explicit();
  row.navigation.selectOnUp = engine::Ref<engine::UiSelectable>(&other);
  Frames(1, Step);
  events->SetSelected(&row.Object());
  row.interactable = false;
  // Up is included because an ignored move must not carry the selection away either.
  for (UiMoveDirection direction : {UiMoveDirection::Right, UiMoveDirection::Left, UiMoveDirection::Up}) {
    Move(row, direction);
  }
  EXPECT_EQ(row.selectedOptionIndex, 0);
  EXPECT_EQ(Selected(), &row.Object());

  row.interactable = true;
  // The same move with the row usable again, which shows that the navigation was in order and the
  // flag alone held it back.
  Move(row, UiMoveDirection::Up);
  EXPECT_EQ(Selected(), &other.Object());
}

TEST_F(OptionRowsTest, FrameCapValuesFollowTheFastestRefreshRate) {
  struct Case {
    const char* name;
    std::vector<engine::Resolution> modes;
    std::vector<int> values;
  };
  // The values -1, 30, 60 and 120 are there whatever the screen reports. The fastest mode is added
  // at the end if it goes beyond them: 144 becomes a fifth value, while 60 adds nothing.
  const Case cases[] = {
      {"144 Hz", {Res(1280, 720, 60), Res(1920, 1080, 144), Res(1920, 1080, 60)}, {-1, 30, 60, 120, 144}},
      {"60 Hz", {Res(1280, 720, 60), Res(1920, 1080, 60000, 1001)}, {-1, 30, 60, 120}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The row works out its values when it starts, so the modes have to be set before it is built.
    engine::Screen::SetResolutionsForTests(c.modes);
    auto& row = Row<MenuFrameCapSetting>();
    EXPECT_EQ(row.runtimeRefreshRates, c.values);
    // The value -1 means no cap and is shown as Off; the others are shown as plain numbers.
    std::vector<std::string> labels{"Off"};
    for (size_t i = 1; i < c.values.size(); ++i) labels.push_back(std::to_string(c.values[i]));
    EXPECT_EQ(row.optionList, labels);
    // The upper limit is 120 at the least: 144 for the first case, 120 for the 60 Hz one.
    EXPECT_EQ(row.maxFrameRate, c.values.back() > 120 ? c.values.back() : 120);
  }
}

TEST_F(OptionRowsTest, StoredFrameCapsBecomeOneOfTheValues) {
  engine::Screen::SetResolutionsForTests({Res(1920, 1080, 60)});
  auto& row = Row<MenuFrameCapSetting>();
  struct Case {
    int stored;
    int applied;
    int index;
    const char* shown;
  };
  // A stored rate that is not among -1, 30, 60 and 120 becomes 60, index 2. It is not the nearest
  // value that is taken, since 500 lies closest to 120 and still ends at 60.
  const Case cases[] = {{45, 60, 2, "60"}, {-1, -1, 0, "Off"}, {30, 30, 1, "30"}, {500, 60, 2, "60"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    Settings().targetFrameRate = c.stored;
    // Takes the stored number to the engine as well as to the row, so one call has three effects
    // to check.
    row.RefreshValueFromGameSettings();
    EXPECT_EQ(engine::Time::TargetFrameRate(), c.applied);
    EXPECT_EQ(row.selectedOptionIndex, c.index);
    EXPECT_EQ(Text(row), c.shown);
  }
  EXPECT_TRUE(log.Texts(engine::LogLevel::Error).empty());

  // A step applies the cap to the engine and the settings.
  Move(row, UiMoveDirection::Left);
  EXPECT_EQ(engine::Time::TargetFrameRate(), 30);
  EXPECT_EQ(Settings().targetFrameRate, 30);
  Move(row, UiMoveDirection::Left);
  EXPECT_EQ(engine::Time::TargetFrameRate(), -1);
  EXPECT_EQ(Text(row), "Off");

  // An engine rate that is none of the values is reported and not applied.
  engine::Time::SetTargetFrameRate(75);
  row.RefreshControls();
  EXPECT_EQ(row.selectedOptionIndex, -1);
  // With the index at -1 there is no value to apply, so the engine keeps its 75.
  row.UpdateFrameCapSetting();
  EXPECT_EQ(engine::Time::TargetFrameRate(), 75);
  EXPECT_EQ(log.Texts(engine::LogLevel::Error),
            (std::vector<std::string>{"Couldn't match current Target Frame Rate setting - 75",
                                      "Off : Off, 30, 60, 120 : -1 index outside the option list",
                                      "Failed to update frame cap setting. Selected index out of range."}));
}

TEST_F(OptionRowsTest, AResolutionTheScreenDoesNotReportIsShownFirstAndCountsAsApplied) {
  engine::Screen::SetMode(engine::FullScreenMode::ExclusiveFullScreen);
  // The modes leave out the current 1600 x 900, as happens when a window has a size of its own.
  // The row has to add that entry itself.
  engine::Screen::SetResolutionsForTests({Res(1280, 720, 60), Res(1920, 1080, 60000, 1001)});
  engine::Screen::SetCurrentResolutionForTests(Res(1600, 900, 75));
  engine::UiCanvasGroup* apply = nullptr;
  auto& row = Row<MenuResolutionSetting>({}, [&](MenuResolutionSetting& r) {
    r.applySettingOn = MenuOptionHorizontal::ApplyOnType::Submit;
    apply = &engine::SceneObject::Create("Apply").AddComponent<engine::UiCanvasGroup>();
    r.applyButton = engine::Ref<engine::UiCanvasGroup>(apply);
  });
  // The extra entry goes to the front and moves the reported modes up by one. The rate 60000 over
  // 1001 is shown as 59.94, whole rates without decimals.
  EXPECT_EQ(row.optionList,
            (std::vector<std::string>{"1600 x 900 @ 75Hz", "1280 x 720 @ 60Hz", "1920 x 1080 @ 59.94Hz"}));
  EXPECT_FALSE(row.foundResolutionInList);
  EXPECT_EQ(row.selectedOptionIndex, 0);
  // The added entry counts as the applied one, so no difference is seen and the apply button stays
  // hidden.
  EXPECT_EQ(row.currentlyActiveResIndex, 0);
  EXPECT_EQ(Text(row), "1600 x 900 @ 75Hz");
  EXPECT_EQ(apply->alpha, 0.0f);

  // Submitting the applied value changes nothing.
  Submit(row);
  EXPECT_EQ(engine::Screen::SetResolutionCount(), 0);
  Move(row, UiMoveDirection::Right);
  EXPECT_EQ(apply->alpha, 1.0f);
  EXPECT_EQ(engine::Screen::SetResolutionCount(), 0);  // a step only shows
}

TEST_F(OptionRowsTest, ARollbackRestoresTheRefreshRateToo) {
  engine::Screen::SetMode(engine::FullScreenMode::ExclusiveFullScreen);
  // Both modes have the same size, so a row that compared or restored width and height alone would
  // fail here.
  engine::Screen::SetResolutionsForTests({Res(1920, 1080, 60), Res(1920, 1080, 144)});
  engine::Screen::SetCurrentResolutionForTests(Res(1920, 1080, 60));
  auto& row = Row<MenuResolutionSetting>({}, [](MenuResolutionSetting& r) {
    r.applySettingOn = MenuOptionHorizontal::ApplyOnType::Submit;
  });
  ASSERT_EQ(row.currentlyActiveResIndex, 0);
  Move(row, UiMoveDirection::Right);
  // The mode in use before the submit, 60 Hz, is what the rollback returns to.
  Submit(row);
  EXPECT_EQ(engine::Screen::CurrentResolution(), Res(1920, 1080, 144));
  EXPECT_EQ(row.currentlyActiveResIndex, 1);

  row.RollbackResolution();
  EXPECT_EQ(engine::Screen::CurrentResolution(), Res(1920, 1080, 60));
  EXPECT_EQ(engine::Screen::Mode(), engine::FullScreenMode::ExclusiveFullScreen);
  // The rollback changes the screen in its own call, but the row's indices and text are read after
  // one more frame.
  Frames(1, Step);
  EXPECT_EQ(row.selectedOptionIndex, 0);
  EXPECT_EQ(row.currentlyActiveResIndex, 0);
  EXPECT_EQ(Text(row), "1920 x 1080 @ 60Hz");
}

TEST_F(OptionRowsTest, TheLanguageRowKeepsOnlyALanguageItCouldSwitchTo) {
  Settings().gameLanguage = GlobalEnums::SupportedLanguages::EN;
  auto& row = Row<MenuLanguageSetting>({}, [](MenuLanguageSetting& r) { r.sheetTitle = "MainMenu"; });
  // The neighbours matter below: from English at 1, left leads to German, which has a sheet, and
  // right to Spanish, which has none.
  EXPECT_EQ(row.optionList, (std::vector<std::string>{"DE", "EN", "ES", "FR", "IT", "JA", "KO", "PT", "RU", "ZH",
                                                      "ZH_TW"}));
  EXPECT_EQ(row.selectedOptionIndex, 1);
  EXPECT_EQ(Text(row), "English");

  // Spanish has no sheets: the switch fails and the row returns to English.
  Move(row, UiMoveDirection::Right);
  EXPECT_EQ(Language::CurrentLanguage(), LanguageCode::EN);
  EXPECT_EQ(Settings().gameLanguage, GlobalEnums::SupportedLanguages::EN);
  EXPECT_EQ(row.selectedOptionIndex, 1);
  EXPECT_EQ(Text(row), "English");

  int refreshed = 0;
  // Added after the failed switch, so the counter covers the switch to German alone.
  manager->RefreshLanguageText.Add([&refreshed] { ++refreshed; });
  Move(row, UiMoveDirection::Left);
  EXPECT_EQ(Language::CurrentLanguage(), LanguageCode::DE);
  EXPECT_EQ(Settings().gameLanguage, GlobalEnums::SupportedLanguages::DE);
  EXPECT_EQ(row.selectedOptionIndex, 0);
  EXPECT_EQ(Text(row), "Deutsch");
  // At least one call is asked for; the exact number is left open.
  EXPECT_GE(refreshed, 1);

  // Greyed while it cannot be used.
  auto& group = row.Object().AddComponent<engine::UiCanvasGroup>();
  row.interactable = false;
  row.UpdateAlpha();
  EXPECT_EQ(group.alpha, 0.5f);
}

TEST_F(OptionRowsTest, TheLanguageRowReAlignsItsValueWithTheTextsOwnAligner) {
  FixVerticalAlign* aligner = nullptr;
  auto& row = Row<MenuLanguageSetting>({}, [&aligner](MenuLanguageSetting& r) {
    r.sheetTitle = "MainMenu";
    // The aligner goes on the text's object and the row is not told about it; the check below
    // makes sure its own reference is empty.
    aligner = &r.optionText->Object().AddComponent<FixVerticalAlign>();
  });
  ASSERT_EQ(row.textAligner.Get(), nullptr);
  // Text and spacing are cleared so that what is read afterwards comes from the refresh.
  row.optionText->text.clear();
  row.optionText->lineSpacing = 0.0f;

  row.RefreshControls();
  // The line break and the negative spacing are the aligner's work; in the test above, without
  // one, the same text is plain "English".
  EXPECT_EQ(Text(row), "English\n");
  EXPECT_FLOAT_EQ(row.optionText->lineSpacing, -0.33f);
}

// An apply, a base step, copies the shown language into the applied index, so the apply button
// of a row in submit mode stays hidden while the applied language is on screen.
TEST_F(OptionRowsTest, AnApplyOnTheLanguageRowMakesTheShownLanguageTheAppliedOne) {
  engine::UiCanvasGroup* apply = nullptr;
  auto& row = Row<MenuLanguageSetting>({}, [&apply](MenuLanguageSetting& r) {
    r.sheetTitle = "MainMenu";
    r.applySettingOn = MenuOptionHorizontal::ApplyOnType::Submit;
    apply = &engine::SceneObject::Create("Apply").AddComponent<engine::UiCanvasGroup>();
    r.applyButton = engine::Ref<engine::UiCanvasGroup>(apply);
  });
  ASSERT_EQ(row.selectedOptionIndex, 1);
  // Shown and applied start out different, 1 against 0, so the apply below has something to
  // change.
  ASSERT_EQ(row.currentActiveIndex, 0);

  row.ApplySettings();
  EXPECT_EQ(row.currentActiveIndex, 1);
  EXPECT_EQ(row.selectedOptionIndex, 1);
  // Called by hand, as the button is compared at this moment: 1 equals 1, so it is hidden and
  // can't be used.
  row.UpdateApplyButton();
  EXPECT_EQ(apply->alpha, 0.0f);
  EXPECT_FALSE(apply->interactable);
}

TEST_F(OptionRowsTest, BrightnessFollowsTheStoredValueAtOnceAndOverscanRaisesNothing) {
  engine::SceneObject& hub = engine::SceneObject::Create("_GameCameras");
  // Off until the hub knows its brightness effect, so the first steps of the hub find the
  // reference set.
  hub.SetActive(false);
  auto& cameras = hub.AddComponent<GameCameras>();
  auto& effect = hub.AddComponent<BrightnessEffect>();
  cameras.brightnessEffect = engine::Ref<BrightnessEffect>(&effect);
  hub.SetActive(true);

  engine::SceneObject& page = engine::SceneObject::Create("Brightness");
  auto& slider = page.AddComponent<engine::UiSlider>();
  slider.minValue = 0.0f;
  slider.maxValue = 40.0f;
  auto& brightness = page.AddComponent<BrightnessSetting>();
  brightness.slider = engine::Ref<engine::UiSlider>(&slider);
  brightness.textUI = engine::Ref<engine::UiText>(&page.AddComponent<engine::UiText>());
  // The percentage in the text is the slider value times this: 30 gives 150%.
  brightness.valueMultiplier = 5.0f;
  brightness.doneButton = engine::Ref<MenuButton>(&Widget<MenuButton>("Done"));
  brightness.backButton = engine::Ref<MenuButton>(&Widget<MenuButton>("Back"));
  // Stands in for the scene's wiring, by which a slider change reaches the effect.
  slider.changed.AddListener([&brightness](float value) { brightness.SetBrightness(value); });

  Settings().brightnessAdjustment = 30.0f;
  brightness.RefreshValueFromSettings();
  // The effect gets a twentieth of the slider value, so 30 becomes 1.5, in step with the 150% in
  // the text.
  EXPECT_FLOAT_EQ(effect.Brightness(), 1.5f);
  EXPECT_EQ(brightness.textUI->text, "150%");

  // Raised even when the slider already holds the stored value.
  effect.SetBrightness(1.0f);
  brightness.RefreshValueFromSettings();
  EXPECT_FLOAT_EQ(effect.Brightness(), 1.5f);

  // Swaps the two buttons and leads both up and down to the visible one, so the selection can't
  // land on the hidden Back button.
  brightness.DoneMode();
  EXPECT_TRUE(brightness.doneButton->Object().OwnActive());
  EXPECT_FALSE(brightness.backButton->Object().OwnActive());
  EXPECT_EQ(slider.navigation.selectOnUp.Get(), brightness.doneButton.Get());
  EXPECT_EQ(slider.navigation.selectOnDown.Get(), brightness.doneButton.Get());
  EXPECT_EQ(slider.navigation.selectOnLeft.Get(), nullptr);
  // Undoes the swap, with down leading to Back again.
  brightness.NormalMode();
  EXPECT_FALSE(brightness.doneButton->Object().OwnActive());
  EXPECT_EQ(slider.navigation.selectOnDown.Get(), brightness.backButton.Get());

  engine::SceneObject& overscanPage = engine::SceneObject::Create("Overscan");
  auto& overscanSlider = overscanPage.AddComponent<engine::UiSlider>();
  overscanSlider.maxValue = 10.0f;
  auto& overscan = overscanPage.AddComponent<OverscanSetting>();
  overscan.slider = engine::Ref<engine::UiSlider>(&overscanSlider);
  overscan.textUI = engine::Ref<engine::UiText>(&overscanPage.AddComponent<engine::UiText>());
  int raised = 0;
  // Counts change events; the refresh below must move the slider without raising one.
  overscanSlider.changed.AddListener([&raised](float) { ++raised; });
  Frames(1, Step);
  EXPECT_EQ(overscan.textUI->text, "0");
  Settings().overScanAdjustment = 0.05f;
  overscan.RefreshValueFromSettings();
  // A slider step is a hundredth of the stored adjustment: 0.05 is shown as 5, and 4 is stored as
  // 0.04.
  EXPECT_FLOAT_EQ(overscanSlider.Value(), 5.0f);
  EXPECT_EQ(raised, 0);

  overscan.SetOverscan(4.0f);
  EXPECT_FLOAT_EQ(Settings().overScanAdjustment, 0.04f);
  // The text is written by this separate call, not checked as an effect of SetOverscan.
  overscan.UpdateTextValue(4.0f);
  EXPECT_EQ(overscan.textUI->text, "4");
}

TEST_F(OptionRowsTest, ASliderValueIsMirroredInItsText) {
  engine::SceneObject& object = engine::SceneObject::Create("Volume");
  auto& slider = object.AddComponent<engine::UiSlider>();
  slider.maxValue = 10.0f;
  slider.wholeNumbers = true;
  // Set before the mirror exists and without an event, so the first "7" has to come from the
  // mirror's own start.
  slider.SetValueQuiet(7.0f);
  object.AddComponent<engine::UiText>();
  auto& mirror = object.AddComponent<UpdateTextWithSliderValue>();
  mirror.slider = engine::Ref<engine::UiSlider>(&slider);
  Frames(1, Step);
  // The text was never assigned, so the mirror must have found the one on its own object.
  ASSERT_NE(mirror.textUI.Get(), nullptr);
  EXPECT_EQ(mirror.textUI->text, "7");
  slider.SetValueQuiet(3.0f);
  // The quiet change told nobody, so the mirror has to be asked to read the slider again.
  mirror.UpdateValue();
  EXPECT_EQ(mirror.textUI->text, "3");
}

TEST_F(OptionRowsTest, EveryMonitorRowMoveMovesTheWindowToTheShownMonitorAndKeepsItsSize) {
  engine::Displays::SetDisplaysForTests({engine::DisplayInfo{1920, 1080, 1920, 1080, true},
                                         engine::DisplayInfo{2560, 1440, 2560, 1440, false}});
  // Unlike the size of either monitor and unlike the 800 x 600 used on the way, so the restored
  // size can't be right by chance.
  engine::Screen::SetSize(1600, 900);
  auto& other = Widget<MenuButton>("Other");
  auto& row = Row<MenuDisplaySetting>({}, [&other](MenuDisplaySetting& r) {
    // Makes the row log its steps, and those lines are compared below.
    r.verboseMode = true;
    r.navigation = engine::UiNavigation::Explicit();
    r.navigation.selectOnDown = engine::Ref<engine::UiSelectable>(&other);
  });
  EXPECT_EQ(row.optionList, (std::vector<std::string>{"1", "2"}));
  EXPECT_EQ(row.selectedOptionIndex, 0);
  EXPECT_EQ(Text(row), "1");
  EXPECT_EQ(log.Texts(engine::LogLevel::Info),
            (std::vector<std::string>{"Monitor Select: There are 2 displays available."}));

  Move(row, UiMoveDirection::Right);
  EXPECT_EQ(engine::Screen::TargetDisplay(), 1);
  // The move is spread over frames: the target display changes and the window shrinks in this
  // call, the old size returns later, and dontMove stays set in between.
  EXPECT_TRUE(row.dontMove);
  EXPECT_EQ(engine::Screen::Width(), 800);
  Frames(2, Step);
  EXPECT_FALSE(row.dontMove);
  EXPECT_EQ(engine::Screen::Width(), 1600);
  EXPECT_EQ(engine::Screen::Height(), 900);

  // Leaving the row applies the shown monitor again: down to 800 x 600, then back.
  const int resizes = engine::Screen::SetResolutionCount();
  Frames(1, Step);
  events->SetSelected(&row.Object());
  log.Clear();
  // Down does not step, so the row stays on the second monitor, yet it applies that monitor once
  // more while the selection moves on.
  Move(row, UiMoveDirection::Down);
  EXPECT_EQ(Selected(), &other.Object());
  EXPECT_EQ(log.Texts(engine::LogLevel::Info), (std::vector<std::string>{"UpdateMonitorSetting..."}));
  EXPECT_EQ(engine::Screen::TargetDisplay(), 1);
  Frames(2, Step);
  // Two requests: one down to 800 x 600 and one back to 1600 x 900.
  EXPECT_EQ(engine::Screen::SetResolutionCount(), resizes + 2);
  EXPECT_EQ(engine::Screen::Width(), 1600);

  // Sends the window back to the first display, although the row had chosen the second.
  row.DisableMonitorSelectSetting();
  EXPECT_EQ(engine::Screen::TargetDisplay(), 0);
}

TEST_F(OptionRowsTest, TheRightStickPushesTheSelectedSliderToAnEnd) {
  engine::InputDevice& pad = engine::DeviceManager::AttachTestDevice("Pad_A", engine::DeviceStyle::Xbox360);
  // Makes the test pad the active device, so its sticks are the ones being read.
  engine::DeviceManager::Activate(pad);
  engine::SceneObject& object = engine::SceneObject::Create("Volume");
  auto& slider = object.AddComponent<engine::UiSlider>();
  slider.maxValue = 10.0f;
  slider.SetValueQuiet(5.0f);
  object.AddComponent<engine::UiText>();
  auto& volume = object.AddComponent<MenuAudioSlider>();
  volume.slider = engine::Ref<engine::UiSlider>(&slider);
  Frames(1, Step);
  // The volume row brings the stick input along.
  auto* stick = object.Get<SliderRightStickInput>();
  ASSERT_NE(stick, nullptr);
  Frames(1, Step);

  // Far enough to push a slider to its end, so the unchanged 5 is due to the missing selection
  // alone.
  pad.SetRightStick({-0.9f, 0.0f});
  Frames(1, Step);
  EXPECT_FLOAT_EQ(slider.Value(), 5.0f) << "not selected";

  // The selection alone has to mark the stick input as selected and leave it with an input
  // handler.
  events->SetSelected(&object);
  EXPECT_TRUE(stick->isSelected);
  EXPECT_TRUE(stick->hasInputHandler);
  struct Case {
    engine::Vec2 left;
    engine::Vec2 right;
    float expected;
  };
  // A strong push goes straight to an end, 0.9 to the maximum of 10 and -0.9 to 0, with a slight
  // vertical share ignored. In the last case the right stick at 0.8 would be strong enough, but
  // the left one at 0.95 outweighs it.
  const Case cases[] = {
      {{0.0f, 0.0f}, {-0.9f, 0.0f}, 0.0f},
      {{0.0f, 0.0f}, {0.9f, 0.1f}, 10.0f},
      {{0.0f, 0.0f}, {0.5f, 0.0f}, 5.0f},   // below the threshold
      {{0.95f, 0.0f}, {-0.8f, 0.0f}, 5.0f},  // the left stick is the stronger one
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.right.x);
    // Back to the middle, so a push to either end can be seen and an earlier result does not carry
    // over.
    slider.SetValueQuiet(5.0f);
    pad.SetLeftStick(c.left);
    pad.SetRightStick(c.right);
    Frames(1, Step);
    EXPECT_FLOAT_EQ(slider.Value(), c.expected);
  }
  // The last case left this stick at 0.95. It would outweigh the 0.9 below, and the slider would
  // then stay put for the wrong reason.
  pad.SetLeftStick({0.0f, 0.0f});
  events->SetSelected(nullptr);
  EXPECT_FALSE(stick->isSelected);
  slider.SetValueQuiet(5.0f);
  pad.SetRightStick({0.9f, 0.0f});
  Frames(1, Step);
  EXPECT_FLOAT_EQ(slider.Value(), 5.0f) << "a slider left behind keeps its value";
}

TEST_F(OptionRowsTest, TheVideoPageRefreshReachesTheRowsAndTheCalibrationWidgets) {
  engine::Screen::SetResolutionsForTests({Res(1920, 1080, 60)});
  auto& frameCap = Row<MenuFrameCapSetting>();
  // The manager reaches the row through this reference, so no call in this test goes to the row
  // directly.
  ui->frameCapOption = engine::Ref<MenuFrameCapSetting>(&frameCap);
  engine::SceneObject& hub = engine::SceneObject::Create("_GameCameras");
  hub.SetActive(false);
  auto& cameras = hub.AddComponent<GameCameras>();
  auto& effect = hub.AddComponent<BrightnessEffect>();
  cameras.brightnessEffect = engine::Ref<BrightnessEffect>(&effect);
  hub.SetActive(true);
  engine::SceneObject& page = engine::SceneObject::Create("Brightness");
  auto& slider = page.AddComponent<engine::UiSlider>();
  slider.maxValue = 40.0f;
  auto& brightness = page.AddComponent<BrightnessSetting>();
  brightness.slider = engine::Ref<engine::UiSlider>(&slider);
  // Without this listener the slider would move but the effect would never hear of it.
  slider.changed.AddListener([&brightness](float value) { brightness.SetBrightness(value); });
  ui->brightnessSetting = engine::Ref<BrightnessSetting>(&brightness);

  Settings().brightnessAdjustment = 10.0f;
  Settings().targetFrameRate = 120;
  // One call covers both widgets: brightness 10 arrives as 0.5, a twentieth, and the cap of 120 is
  // one of the row's values, so it is taken as it is.
  ui->RefreshVideoControls();
  EXPECT_FLOAT_EQ(effect.Brightness(), 0.5f);
  EXPECT_EQ(engine::Time::TargetFrameRate(), 120);
  EXPECT_EQ(Text(frameCap), "120");

  // Switching v-sync on lifts the cap through the frame-cap row.
  ui->DisableFrameCapSetting();
  EXPECT_EQ(engine::Time::TargetFrameRate(), -1);
  EXPECT_EQ(frameCap.selectedOptionIndex, 0);
  // The lifted cap is stored as well, so the 120 set before does not come back with the next
  // refresh.
  EXPECT_EQ(Settings().targetFrameRate, -1);
}

}  // namespace
