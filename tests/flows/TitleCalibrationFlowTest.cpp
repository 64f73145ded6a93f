/*
 * Loads the title scene from the sample data and checks that its overscan and brightness sliders
 * reach their widgets. The fixture's setup loads the language, then the scene, and leaves the
 * scene's UIManager in a shared pointer that the tests start from. Two tests set a slider and read
 * back the label and, for brightness, the stored setting; the third goes through both menu pages
 * and then reads the navigation links.
 */
#include <gtest/gtest.h>

#include "engine/scene/Scenes.h"
#include "engine/ui/UiSlider.h"
#include "engine/ui/UiText.h"
#include "flow/GameManager.h"
#include "persistence/GameSettings.h"
#include "tests/flow/GameManagerFixture.h"
#include "ui/menus/MenuScreen.h"
#include "ui/menus/UIManager.h"
#include "ui/widgets/BrightnessSetting.h"
#include "ui/widgets/OverscanSetting.h"
#include "ui/widgets/MenuButton.h"
#include "ui/localisation/Localization/Language.h"

using GlobalEnums::MainMenuState;

namespace {

// The sample title's first-start pages: each slider drives its widget through scene data.
class TitleCalibrationFlowTest : public flowtest::GameManagerTest {
 protected:
  // Keeps the base fixture's settings and swaps the data folder alone, so the scene comes from the
  // sample data.
  engine::EngineConfig Config() override {
    engine::EngineConfig config = GameManagerTest::Config();
    config.dataFolder = EMBERWAKE_SAMPLE_DATA;
    return config;
  }
  void SetUp() override {
    GameManagerTest::SetUp();
    // The boot scene, skipped here, loads the language before the title shows its texts.
    Tolvane::Localization::Language::LoadLanguage();
    engine::Scenes::Load("Menu_Title");
    Frames(1);
    ui = UIManager::instance();
    // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests use ui without
    // checking it again.
    ASSERT_NE(ui, nullptr);
  }
  UIManager* ui = nullptr;
};

TEST_F(TitleCalibrationFlowTest, TheBrightnessSliderStoresItsValueAndShowsThePercentage) {
  BrightnessSetting* brightness = ui->brightnessSetting.Get();
  ASSERT_NE(brightness, nullptr);
  ASSERT_NE(brightness->slider.Get(), nullptr);
  ASSERT_NE(brightness->textUI.Get(), nullptr);
  GameSettings* settings = GameManager::UnsafeInstance()->gameSettings.get();
  ASSERT_NE(settings, nullptr);
  // The stored setting and the label differ in scale: the slider's 30 is stored as 30 and shown as
  // 150%.
  brightness->slider->SetValue(30.0f);
  EXPECT_EQ(settings->brightnessAdjustment, 30.0f);
  EXPECT_EQ(brightness->textUI->text, "150%");
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0) << testing::PrintToString(log.Texts());
}

TEST_F(TitleCalibrationFlowTest, TheOverscanSliderShowsItsValue) {
  OverscanSetting* overscan = ui->overscanSetting.Get();
  ASSERT_NE(overscan, nullptr);
  ASSERT_NE(overscan->slider.Get(), nullptr);
  ASSERT_NE(overscan->textUI.Get(), nullptr);
  EXPECT_EQ(static_cast<engine::UiSelectable*>(overscan->doneButton.Get()), ui->overscanMenuScreen->defaultHighlight.Get());
  overscan->slider->SetValue(3.0f);
  EXPECT_EQ(overscan->textUI->text, "3");
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0) << testing::PrintToString(log.Texts());
}

TEST_F(TitleCalibrationFlowTest, TheFirstStartLeavesEachSliderOnlyForItsDoneButton) {
  OverscanSetting* overscan = ui->overscanSetting.Get();
  BrightnessSetting* brightness = ui->brightnessSetting.Get();
  ASSERT_NE(overscan, nullptr);
  ASSERT_NE(brightness, nullptr);
  ui->menuState = MainMenuState::SAVE_PROFILES;
  ui->UIGoToOverscanMenu();
  // 200 frames of 0.02 s give each page change 4 s to finish; the state is asserted before the
  // next page is asked for.
  Frames(200, 0.02);
  ASSERT_EQ(ui->menuState, MainMenuState::OVERSCAN_MENU);
  ui->UIGoToBrightnessMenu();
  Frames(200, 0.02);
  ASSERT_EQ(ui->menuState, MainMenuState::BRIGHTNESS_MENU);
  for (engine::UiSlider* slider : {overscan->slider.Get(), brightness->slider.Get()}) {
    ASSERT_NE(slider, nullptr);
    EXPECT_FALSE(slider->navigation.wrapAround);
    EXPECT_EQ(slider->navigation.selectOnLeft.Get(), nullptr);
  }
  // The way out differs by page: up from the overscan slider, down from the brightness slider.
  EXPECT_EQ(overscan->slider->navigation.selectOnUp.Get(), static_cast<engine::UiSelectable*>(overscan->doneButton.Get()));
  EXPECT_EQ(brightness->slider->navigation.selectOnDown.Get(),
            static_cast<engine::UiSelectable*>(brightness->doneButton.Get()));
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0) << testing::PrintToString(log.Texts());
}

}  // namespace
