/*
 * Builds settings rows and volume sliders in code and follows a choice from the widget, through
 * the row, into GameSettings and out to the engine state it controls, such as the screen mode, a
 * shader keyword, HUD flags or mixer decibels. The fixture supplies cameras and mixers; tests add
 * rows and hand them to the `ui` manager when a page-wide refresh or reset is checked. Rows are
 * driven by ChangeSetting for a player's choice, UpdateSetting for a quiet change, and
 * RefreshValueFromGameSettings for reading a stored value back. Several effects live in static
 * state, so TearDown puts some of it back.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/Mixer.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Shape2D.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Shader.h"
#include "engine/ui/UiSlider.h"
#include "engine/ui/UiText.h"
#include "flow/ConfigManager.h"
#include "foundation/Helper.h"
#include "input/Vibration/GamepadVibration.h"
#include "input/Vibration/VibrationManager.h"
#include "input/Vibration/VibrationMixer.h"
#include "input/Vibration/VibrationPlayer.h"
#include "persistence/GameSettings.h"
#include "persistence/Platform.h"
#include "persistence/Stores/ISharedData.h"
#include "presentation/DebandEffect.h"
#include "presentation/FastNoise.h"
#include "presentation/GameCameras.h"
#include "tests/ui/widgets/MenuWidgetsFixture.h"
#include "ui/hud/HudGlobalHide.h"
#include "ui/hud/HudScalePositioner.h"
#include "ui/menus/GameMenuOptions.h"
#include "ui/menus/MenuAudioSlider.h"
#include "ui/menus/MenuSetting.h"
#include "ui/widgets/MenuOptionHorizontal.h"

using engine::LogLevel;
using Type = MenuSetting::MenuSettingType;

namespace {

// Rows with their option widgets, the camera hub whose gameplay camera carries the deband and
// noise effects, and the two mixers of the volume sliders.
class SettingRowsTest : public uitest::MenuWidgetsTest {
 protected:
  // Both effects sit on the object of the camera the hub refers to. Each mixer parameter starts at
  // 0 dB, so a test can tell an untouched parameter from one that a slider has written.
  void SetUp() override {
    MenuWidgetsTest::SetUp();
    engine::SceneObject& hub = engine::SceneObject::Create("GameCameras");
    cameras = &hub.AddComponent<GameCameras>();
    engine::SceneObject& cameraObject = engine::SceneObject::Create("Camera_Main");
    cameras->mainCamera = engine::Ref<engine::Camera>(&cameraObject.AddComponent<engine::Camera>());
    deband = &cameraObject.AddComponent<DebandEffect>();
    noise = &cameraObject.AddComponent<FastNoise>();
    master = std::make_unique<engine::Mixer>("Master");
    for (const char* parameter : {"MasterVolume", "MusicVolume", "SFXVolume"}) master->ExposeParameter(parameter, 0.0f);
    menu = std::make_unique<engine::Mixer>("Menu");
    menu->ExposeParameter("UIVolume", 0.0f);
  }

  // These values are static and would leak into the next test; the rumble test, for one, leaves
  // camera shake Off. The chained assignment clears all three HUD flags.
  void TearDown() override {
    HudGlobalHide::_isHidden = HudGlobalHide::_isReduced = HudScalePositioner::_isReduced = false;
    VibrationManager::VibrationSetting(VibrationManager::VibrationSettings::On);
    ConfigManager::CameraShakeSetting(ConfigManager::CameraShakeSettings::On);
    MenuWidgetsTest::TearDown();
  }

  // A row of `type` on its own object with a widget of `values` choices; with `sample` the
  // object also carries a vibration player.
  MenuSetting& Row(Type type, int values = 3, bool sample = false) {
    engine::SceneObject& object = engine::SceneObject::Create("Row");
    // The player must be added before the MenuSetting, because the row looks for it at creation.
    if (sample) object.AddComponent<VibrationPlayer>();
    auto& widget = object.AddComponent<MenuOptionHorizontal>();
    // Labels count from zero, so the text reveals the chosen index: 2 shows "Value2". The text
    // starts empty because no option is selected here.
    for (int i = 0; i < values; ++i) widget.optionList.push_back("Value" + std::to_string(i));
    widget.optionText = engine::Ref<engine::UiText>(&object.AddComponent<engine::UiText>());
    auto& row = object.AddComponent<MenuSetting>();
    row.settingType = type;
    row.optionList = engine::Ref<MenuOptionHorizontal>(&widget);
    return row;
  }

  static MenuOptionHorizontal& Widget(MenuSetting& row) { return *row.optionList.Get(); }

  // With the default range of 0 to 10 a level is easy to read as a fraction: 7.5 is 0.75. The
  // change event is not bound to a level setter here; tests that need that add a listener.
  MenuAudioSlider& Slider(MenuAudioSlider::AudioSettingType type, float min = 0.0f, float max = 10.0f) {
    engine::SceneObject& object = engine::SceneObject::Create("Volume");
    auto& slider = object.AddComponent<engine::UiSlider>();
    slider.minValue = min;
    slider.maxValue = max;
    auto& row = object.AddComponent<MenuAudioSlider>();
    row.slider = engine::Ref<engine::UiSlider>(&slider);
    row.textUI = engine::Ref<engine::UiText>(&object.AddComponent<engine::UiText>());
    row.masterMixer = engine::Ref<engine::Mixer>(master.get());
    row.uiMixer = engine::Ref<engine::Mixer>(menu.get());
    row.audioSetting = type;
    return row;
  }

  // Gives the live settings, so a test can write a field directly and thereby store a value
  // without applying it.
  GameSettings& Settings() const { return *manager->gameSettings; }
  // When the mixer has no value for the name, 99 takes its place, far from the levels expected
  // here, so a misspelt parameter fails instead of passing as 0 dB.
  static float Db(const engine::Mixer& mixer, const char* parameter) { return mixer.GetFloat(parameter).value_or(99.0f); }

  GameCameras* cameras = nullptr;
  DebandEffect* deband = nullptr;
  FastNoise* noise = nullptr;
  std::unique_ptr<engine::Mixer> master;
  std::unique_ptr<engine::Mixer> menu;
};

TEST_F(SettingRowsTest, FullScreenChoices) {
  struct Case {
    int index;
    engine::FullScreenMode mode;
  };
  MenuSetting& row = Row(Type::FullScreen);
  // Every case asks for a different mode from the one before, so a row that ignored a choice would
  // leave the old mode in place and fail.
  const Case cases[] = {{2, engine::FullScreenMode::FullScreenWindow},
                        {0, engine::FullScreenMode::Windowed},
                        {1, engine::FullScreenMode::ExclusiveFullScreen}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    row.ChangeSetting(c.index);
    EXPECT_EQ(engine::Screen::Mode(), c.mode);
    EXPECT_EQ(Settings().fullScreen, c.index);
  }
}

TEST_F(SettingRowsTest, DitheringSetsTheKeywordAndTheDebandOnlyAtItsStrongerLevel) {
  struct Case {
    int index;
    bool keyword;
    bool deband;
  };
  MenuSetting& row = Row(Type::Dithering);
  // Going down from 2 to 0 takes away one effect per step, which shows that the row switches the
  // deband and the keyword off as well as on.
  for (const Case& c : {Case{2, true, true}, Case{1, true, false}, Case{0, false, false}}) {
    SCOPED_TRACE(c.index);
    row.ChangeSetting(c.index);
    EXPECT_EQ(engine::Shader::IsGlobalKeywordEnabled("DITHERING_NOISE"), c.keyword);
    EXPECT_EQ(deband->Enabled(), c.deband);
    EXPECT_EQ(Settings().dithering, c.index);
  }
}

TEST_F(SettingRowsTest, CameraNoiseTakesEffectOnlyInAGameplayScene) {
  struct Case {
    const char* scene;
    int index;
    bool effect;
  };
  MenuSetting& row = Row(Type::Noise, 2);
  // Choice 1 is tried in both kinds of scene, so the scene alone explains the different result.
  // The last case checks that choice 0 is honoured where the effect may run.
  const Case cases[] = {{"Menu_Title", 1, false}, {"Tutorial_01", 1, true}, {"Tutorial_01", 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.scene << " " << c.index);
    // The effect starts opposite to the expected state, so the check passes only if something
    // really sets it. In the title scene the noise begins enabled and must end disabled.
    noise->SetEnabled(!c.effect);
    EnterScene(c.scene);
    row.ChangeSetting(c.index);
    EXPECT_EQ(Settings().cameraNoise, c.index == 1) << "stored wherever it is chosen";
    EXPECT_EQ(noise->Enabled(), c.effect);
  }
}

TEST_F(SettingRowsTest, HudVisibilityLevels) {
  struct Case {
    int index;
    bool hidden;
    bool reduced;
  };
  MenuSetting& row = Row(Type::HudVisibility);
  // Hidden and reduced exclude each other: moving from 2 to 1 must clear the hidden flag as well
  // as set the reduced one, which two classes hold separately.
  for (const Case& c : {Case{2, true, false}, Case{1, false, true}, Case{0, false, false}}) {
    SCOPED_TRACE(c.index);
    row.ChangeSetting(c.index);
    EXPECT_EQ(HudGlobalHide::IsHidden(), c.hidden);
    EXPECT_EQ(HudGlobalHide::IsReduced(), c.reduced);
    EXPECT_EQ(HudScalePositioner::IsReduced(), c.reduced);
    EXPECT_EQ(Settings().hudScaleSetting, c.index);
  }
}

TEST_F(SettingRowsTest, TheRumbleRowPlaysItsSampleOnlyWhenChanged) {
  GamepadVibration buzz;
  // The curve is flat at 0.5 from key 0 to key 5. No frames are run in this test, so time does not
  // move on between starting the sample and counting it.
  buzz.smallMotor.AddKey(0.0f, 0.5f);
  buzz.smallMotor.AddKey(5.0f, 0.5f);
  MenuSetting& row = Row(Type::ControllerRumble, 3, true);
  // The row takes the player on its object when it is created.
  ASSERT_EQ(row.vibration.Get(), row.Object().Get<VibrationPlayer>());
  row.vibration->data.gamepadVibration = engine::Ref<GamepadVibration>(&buzz);
  VibrationMixer* mixer = VibrationManager::GetMixer();
  ASSERT_NE(mixer, nullptr);

  // The quiet path is checked first, while the count is still 0; after ChangeSetting has started
  // an emission, a silent update would be harder to prove.
  row.UpdateSetting(1);
  EXPECT_EQ(mixer->PlayingEmissionCount(), 0) << "a refresh or reset applies without the sample";
  EXPECT_EQ(VibrationManager::VibrationSetting(), VibrationManager::VibrationSettings::Reduced);
  EXPECT_EQ(Settings().vibrationSetting, 1);

  row.ChangeSetting(0);
  EXPECT_EQ(VibrationManager::VibrationSetting(), VibrationManager::VibrationSettings::On);
  EXPECT_EQ(mixer->PlayingEmissionCount(), 1);

  // Other rows never play the player on their object.
  MenuSetting& shake = Row(Type::CameraShake, 3, true);
  // This player gets a playable sample too, so a count that stays at 1 is due to the row's type
  // and not to a missing vibration.
  shake.Object().Get<VibrationPlayer>()->data.gamepadVibration = engine::Ref<GamepadVibration>(&buzz);
  shake.ChangeSetting(2);
  EXPECT_EQ(mixer->PlayingEmissionCount(), 1);
  EXPECT_EQ(ConfigManager::CameraShakeSetting(), ConfigManager::CameraShakeSettings::Off);
  EXPECT_EQ(Settings().cameraShakeSetting, 2);
}

TEST_F(SettingRowsTest, VSyncAndAFrameCapExcludeEachOther) {
  MenuSetting& vsync = Row(Type::VSync, 2);
  ui->vsyncOption = engine::Ref<MenuSetting>(&vsync);
  Platform* platform = Platform::Current();
  ASSERT_NE(platform, nullptr);

  // A cap is set beforehand so that the later -1 shows it being lifted, not a frame rate that was
  // never set.
  engine::Time::SetTargetFrameRate(60);
  vsync.ChangeSetting(1);
  EXPECT_EQ(Settings().vSync, 1);
  EXPECT_EQ(platform->VSyncCount(), 1);
  EXPECT_EQ(engine::Time::TargetFrameRate(), -1) << "v-sync lifts the frame cap";

  // Choosing a frame cap switches v-sync off, row included.
  ui->DisableVsyncSetting();
  EXPECT_EQ(Settings().vSync, 0);
  EXPECT_EQ(platform->VSyncCount(), 0);
  EXPECT_EQ(Widget(vsync).selectedOptionIndex, 0);
  EXPECT_EQ(Widget(vsync).optionText->text, "Value0");

  // Switching v-sync off leaves a cap alone.
  engine::Time::SetTargetFrameRate(30);
  vsync.ChangeSetting(1);
  // Turning v-sync on has just lifted the cap, so it is set again to give the switch-off something
  // to preserve: 30, then -1, then 30, and still 30 after choice 0.
  engine::Time::SetTargetFrameRate(30);
  vsync.ChangeSetting(0);
  EXPECT_EQ(engine::Time::TargetFrameRate(), 30);
  EXPECT_EQ(platform->VSyncCount(), 0);
}

TEST_F(SettingRowsTest, TheStoredValuesOfEachRow) {
  struct Case {
    Type type;
    int index;
    std::function<int(const GameSettings&)> stored;
  };
  const std::vector<Case> cases = {
      {Type::ParticleLevel, 2, [](const GameSettings& s) { return s.particleEffectsLevel; }},
      {Type::ShaderQuality, 2, [](const GameSettings& s) { return static_cast<int>(s.shaderQuality); }},
      {Type::GameBackerCredits, 2, [](const GameSettings& s) { return s.backerCredits; }},
      {Type::NativeAchievements, 1, [](const GameSettings& s) { return s.showNativeAchievementPopups; }},
      {Type::NativeInput, 2, [](const GameSettings& s) { return s.nativeInput ? 1 : 0; }},
      {Type::XInput, 1, [](const GameSettings& s) { return s.xInput ? 1 : 0; }},
      {Type::MFi, 1, [](const GameSettings& s) { return s.appleMFi ? 1 : 0; }},
  };
  // Any choice but the first counts as on for the switches; only choice 1 for the input kinds.
  const int expected[] = {1, 2, 1, 1, 0, 1, 1};
  int particleRefreshes = 0;
  // The particle row is changed twice, to 2 and back to 0, so two calls are expected. A higher
  // count would mean that another row type raises the event as well.
  manager->RefreshParticleLevel.Add(*manager, [&] { ++particleRefreshes; });
  for (size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(static_cast<int>(cases[i].type));
    MenuSetting& row = Row(cases[i].type);
    row.ChangeSetting(cases[i].index);
    // Expected values pair with the cases by position, so both lists must grow together. Choice 2
    // is stored as 1 by particle level and backer credits, as 2 by shader quality and as 0 by
    // native input.
    EXPECT_EQ(cases[i].stored(Settings()), expected[i]);
    row.ChangeSetting(0);
    EXPECT_EQ(cases[i].stored(Settings()), 0);
  }
  EXPECT_EQ(particleRefreshes, 2) << "the particle row refreshes the particle systems";
}

TEST_F(SettingRowsTest, RefreshShowsTheStoredValueAndAppliesItOnlyWhenAsked) {
  MenuSetting& hud = Row(Type::HudVisibility);
  // Writing the field directly bypasses the row, so the argument of the refresh alone decides
  // whether the HUD changes.
  Settings().hudScaleSetting = 2;
  hud.RefreshValueFromGameSettings(false);
  EXPECT_EQ(Widget(hud).selectedOptionIndex, 2);
  EXPECT_EQ(Widget(hud).optionText->text, "Value2");
  EXPECT_FALSE(HudGlobalHide::IsHidden()) << "shown, not applied";
  hud.RefreshValueFromGameSettings(true);
  EXPECT_TRUE(HudGlobalHide::IsHidden());

  // Booleans count as 0 and 1.
  MenuSetting& noiseRow = Row(Type::Noise, 2);
  Settings().cameraNoise = true;
  noiseRow.RefreshValueFromGameSettings(false);
  EXPECT_EQ(Widget(noiseRow).selectedOptionIndex, 1);

  // A row without a stored field keeps its widget as it is.
  MenuSetting& resolution = Row(Type::Resolution);
  // The index is set without SetOptionTo, so the text is still empty. A refresh that selected an
  // option after all would fill in a label such as "Value1".
  Widget(resolution).selectedOptionIndex = 1;
  resolution.RefreshValueFromGameSettings(true);
  EXPECT_EQ(Widget(resolution).selectedOptionIndex, 1);
  EXPECT_EQ(Widget(resolution).optionText->text, "");

  // The page refreshes apply only the rows marked so.
  ui->hudSetting = engine::Ref<MenuSetting>(&hud);
  MenuSetting& backer = Row(Type::GameBackerCredits, 2);
  ui->backerCreditsSetting = engine::Ref<MenuSetting>(&backer);
  // The refresh above left the HUD hidden, so the flag is cleared by hand. The stored HUD value
  // then moves from 2 to 1, which the page refresh has to show and apply.
  HudGlobalHide::SetIsHidden(false);
  Settings().hudScaleSetting = 1;
  Settings().backerCredits = 1;
  ui->RefreshGameOptionsControls();
  EXPECT_EQ(Widget(backer).selectedOptionIndex, 1);
  EXPECT_EQ(Widget(hud).selectedOptionIndex, 1);
  EXPECT_TRUE(HudGlobalHide::IsReduced()) << "the HUD row is applied on refresh";
}

TEST_F(SettingRowsTest, AStoredValueOutsideTheWidgetsListIsLoggedAndKeepsTheShownValue) {
  MenuSetting& row = Row(Type::CameraShake);
  Widget(row).SetOptionTo(1);
  Settings().cameraShakeSetting = 7;
  // With three options the valid indices are 0 to 2. The log is cleared so that the message must
  // come from this refresh; "Row" in it is the object's name.
  log.Clear();
  row.RefreshValueFromGameSettings(false);
  EXPECT_EQ(Widget(row).selectedOptionIndex, 1);
  EXPECT_TRUE(log.Contains(LogLevel::Error,
                           "Row - Trying to select an option outside the list size (index: 7 listsize: 3)"));
}

TEST_F(SettingRowsTest, VolumeLevelsInDecibels) {
  struct Case {
    float level;
    float dB;
  };
  // A level first becomes its share of the slider range: 2.5 of 0 to 10 is 0.25, expected at -40
  // dB. The usual 20*log10 scale would give about -12 dB, so do not work out new cases that way.
  MenuAudioSlider& slider = Slider(MenuAudioSlider::AudioSettingType::MasterVolume);
  // The minimum is clamped to 0.0001 before the conversion; above the range is not clamped.
  const Case cases[] = {{0.0f, -79.2f}, {10.0f, 0.0f}, {11.0f, 10.0f}, {2.5f, -40.0f}, {-5.0f, -79.2f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    slider.SetMasterLevel(c.level);
    EXPECT_NEAR(Db(*master, "MasterVolume"), c.dB, 1e-4f);
    // The setting keeps the level as given even where the mixer value is clamped: -5 gives the
    // same -79.2 dB as 0 but is stored as -5.
    EXPECT_FLOAT_EQ(Settings().masterVolume, c.level);
  }
  EXPECT_FLOAT_EQ(slider.GetVolumeLevel(12.0f), 1.2f);
  // A range that does not start at zero.
  MenuAudioSlider& offset = Slider(MenuAudioSlider::AudioSettingType::MusicVolume, 10.0f, 20.0f);
  // The minimum is subtracted before dividing: (12.5 - 10) / (20 - 10) = 0.25. Dividing by the
  // maximum alone would give 0.625.
  offset.SetMusicLevel(12.5f);
  EXPECT_NEAR(Db(*master, "MusicVolume"), Helper::LinearToDecibel(0.25f), 1e-4f);
  EXPECT_FLOAT_EQ(Settings().musicVolume, 12.5f);
}

TEST_F(SettingRowsTest, SoundGoesToBothSoundParameters) {
  MenuAudioSlider& slider = Slider(MenuAudioSlider::AudioSettingType::SoundVolume);
  slider.SetSoundLevel(5.0f);
  // Half the range must arrive as the same decibel value in a parameter of each mixer, while music
  // and master stay at the 0 dB from SetUp.
  const float expected = Helper::LinearToDecibel(0.5f);
  EXPECT_NEAR(Db(*master, "SFXVolume"), expected, 1e-4f);
  EXPECT_NEAR(Db(*menu, "UIVolume"), expected, 1e-4f);
  EXPECT_FLOAT_EQ(Db(*master, "MusicVolume"), 0.0f);
  EXPECT_FLOAT_EQ(Db(*master, "MasterVolume"), 0.0f);
  EXPECT_FLOAT_EQ(Settings().soundVolume, 5.0f);
}

TEST_F(SettingRowsTest, AVolumeRefreshMovesTheSliderThroughItsChangeEvent) {
  MenuAudioSlider& music = Slider(MenuAudioSlider::AudioSettingType::MusicVolume);
  // The scene binds the slider's change to its setter.
  music.slider->changed.AddListener([&music](float value) { music.SetMusicLevel(value); });
  Frames(1, Step);
  EXPECT_EQ(music.textUI->text, "0") << "the text follows the slider at start";
  Settings().musicVolume = 7.5f;
  ui->musicSlider = engine::Ref<MenuAudioSlider>(&music);
  // The refresh sets the slider to 7.5, its change event calls SetMusicLevel, and that writes the
  // level for 0.75 to the mixer.
  ui->RefreshAudioControls();
  EXPECT_FLOAT_EQ(music.slider->Value(), 7.5f);
  EXPECT_EQ(music.textUI->text, "7.5");
  EXPECT_NEAR(Db(*master, "MusicVolume"), Helper::LinearToDecibel(0.75f), 1e-4f);

  // A setting outside the enumeration is logged and changes nothing.
  music.audioSetting = static_cast<MenuAudioSlider::AudioSettingType>(3);
  // The stored level moves to 2, so a refresh that went ahead would show on the slider and in the
  // text.
  Settings().musicVolume = 2.0f;
  log.Clear();
  music.RefreshValueFromSettings();
  EXPECT_TRUE(log.Contains(LogLevel::Error, "MenuAudioSlider: audio setting 3 is out of range"));
  EXPECT_FLOAT_EQ(music.slider->Value(), 7.5f);
  EXPECT_EQ(music.textUI->text, "7.5");
}

TEST_F(SettingRowsTest, ResetButtonsApplyTheDefaultsThroughTheRows) {
  MenuAudioSlider& volume = Slider(MenuAudioSlider::AudioSettingType::MasterVolume);
  // With this listener, a reset that moves the slider also reaches the mixer, which the 0 dB check
  // below needs.
  volume.slider->changed.AddListener([&volume](float value) { volume.SetMasterLevel(value); });
  ui->masterSlider = engine::Ref<MenuAudioSlider>(&volume);
  MenuSetting& fullScreen = Row(Type::FullScreen);
  ui->fullscreenOption = engine::Ref<MenuSetting>(&fullScreen);
  MenuSetting& dithering = Row(Type::Dithering);
  ui->ditheringOption = engine::Ref<MenuSetting>(&dithering);
  MenuSetting& hud = Row(Type::HudVisibility);
  ui->hudSetting = engine::Ref<MenuSetting>(&hud);

  // The rows start away from their defaults so the resets have something to change: volume 3
  // against 10, full screen 0 against 2, dithering 0 against 1, and a hidden HUD.
  volume.SetMasterLevel(3.0f);
  fullScreen.ChangeSetting(0);
  dithering.ChangeSetting(0);
  hud.ChangeSetting(2);

  ui->DefaultAudioMenuSettings();
  EXPECT_FLOAT_EQ(volume.slider->Value(), 10.0f);
  EXPECT_NEAR(Db(*master, "MasterVolume"), 0.0f, 1e-4f);
  ui->DefaultVideoMenuSettings();
  EXPECT_EQ(engine::Screen::Mode(), engine::FullScreenMode::FullScreenWindow);
  EXPECT_EQ(Widget(fullScreen).selectedOptionIndex, 2);
  ui->DefaultAdvancedVideoMenuSettings();
  EXPECT_TRUE(engine::Shader::IsGlobalKeywordEnabled("DITHERING_NOISE"));
  EXPECT_EQ(Widget(dithering).selectedOptionIndex, 1);
  ui->DefaultGameMenuSettings();
  // The platform's own default, shown and applied.
  const int hudDefault = Platform::Current()->DefaultHudSetting();
  // With a default of 2 the HUD would rightly stay hidden, and the checks below could not show
  // that the reset had worked, so the test stops here in that case.
  ASSERT_NE(hudDefault, 2);
  EXPECT_EQ(Settings().hudScaleSetting, hudDefault);
  EXPECT_FALSE(HudGlobalHide::IsHidden()) << "the HUD row is applied";
  EXPECT_EQ(HudGlobalHide::IsReduced(), hudDefault == 1);
  EXPECT_EQ(Widget(hud).selectedOptionIndex, hudDefault);
}

TEST_F(SettingRowsTest, AMountedStoreLoadsTheSettingsIntoTheRows) {
  ISharedData& store = Platform::Current()->LocalSharedData();
  // The values must be in the store before the mount is announced. Keys can differ from field
  // names: VidOSSet loads into overscanAdjusted and VidBrightSet into brightnessAdjusted.
  store.SetInt("HudScaleSetting", 1);
  store.SetFloat("MasterVolume", 4.0f);
  store.SetInt("VidOSSet", 1);
  store.SetInt("VidBrightSet", 1);
  store.SetInt("NativeInput", 1);
  MenuAudioSlider& volume = Slider(MenuAudioSlider::AudioSettingType::MasterVolume);
  ui->masterSlider = engine::Ref<MenuAudioSlider>(&volume);
  MenuSetting& hud = Row(Type::HudVisibility);
  ui->hudSetting = engine::Ref<MenuSetting>(&hud);
  MenuSetting& nativeInput = Row(Type::NativeInput, 2);
  ui->nativeInputSetting = engine::Ref<MenuSetting>(&nativeInput);

  ui->OnSaveStoreStateChanged(true);
  EXPECT_EQ(Settings().overscanAdjusted, 1);
  EXPECT_EQ(Settings().brightnessAdjusted, 1);
  EXPECT_FLOAT_EQ(volume.slider->Value(), 4.0f);
  EXPECT_EQ(Widget(hud).selectedOptionIndex, 1);
  EXPECT_TRUE(HudGlobalHide::IsReduced()) << "loaded and applied";
  EXPECT_EQ(Widget(nativeInput).selectedOptionIndex, 1);
}

TEST_F(SettingRowsTest, TheGameOptionsPageIsSetForTheGameBeforeTheFirstLevel) {
  engine::SceneObject& languageObject = engine::SceneObject::Create("Language");
  auto& language = languageObject.AddComponent<MenuSelectable>();
  auto& options = engine::SceneObject::Create("GameOptions").AddComponent<GameMenuOptions>();
  options.languageOption = engine::Ref<MenuSelectable>(&language);
  ui->gameMenuOptions = engine::Ref<GameMenuOptions>(&options);
  manager->gameState = GlobalEnums::GameState::MAIN_MENU;
  ui->ConfigureMenu();
  // Pins down that ConfigureMenu leaves the language entry usable in the main menu, so the change
  // below must come from activating the first level.
  ASSERT_TRUE(language.interactable);
  manager->OnWillActivateFirstLevel();
  EXPECT_FALSE(language.interactable);
}

}  // namespace
