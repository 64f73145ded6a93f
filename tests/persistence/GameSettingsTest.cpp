/*
 * Checks how groups of game settings travel between a GameSettings object and the preferences
 * store, and what a load makes of values that are absent, legacy, mistyped or out of range. Tests
 * set fields or write preference keys directly, run a group's load or save, and compare the
 * fields, the stored keys and the log. The platform has to exist before a GameSettings is built,
 * because the initial HUD scale depends on it. Preferences live in memory until they are written
 * out, so a test about the file has to read or reopen it.
 */
#include "persistence/GameSettings.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/platform/App.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Screen.h"
#include "foundation/CoreLoop.h"
#include "persistence/Platform.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::LogLevel;
using engine::Prefs;
using GlobalEnums::GamepadType;

class GameSettingsTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    CoreLoop::Init();
    Platform::Init();
    // A fatal failure in SetUp skips the test body. Without a platform, loads ignore the store and
    // saves write nothing, so the failures that followed would be misleading.
    ASSERT_NE(Platform::Current(), nullptr);
  }

  // Writes the store to disk and opens it again, so that what follows reads the file.
  static void Reopen() {
    Prefs::Close();
    Prefs::Open();
  }

  // Reads the raw file past Prefs, so a test can tell what is on disk from what is only held in
  // memory.
  std::string PrefsFileText() const {
    std::ifstream in(PersistentFolder() + "/prefs.json");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
};

// These values hold before a load has run. Key names stay empty until LoadKeyboardSettings, and
// the controller mapping has no value until it is reset or loaded.
TEST_F(GameSettingsTest, NewObjectHoldsTheInitialValues) {
  GameSettings s;
  EXPECT_EQ(s.gameLanguage, GlobalEnums::SupportedLanguages::EN);
  // The desktop platform's HUD setting.
  EXPECT_EQ(s.hudScaleSetting, 1);
  EXPECT_FLOAT_EQ(s.masterVolume, 10.0f);
  EXPECT_EQ(s.fullScreen, 2);
  EXPECT_EQ(s.targetFrameRate, 60);
  EXPECT_FLOAT_EQ(s.brightnessAdjustment, 20.0f);
  EXPECT_EQ(s.shaderQuality, ShaderQualities::Medium);
  EXPECT_FALSE(s.controllerMapping.has_value());
  EXPECT_TRUE(s.jumpKey.empty());
}

// An absent key is normal and gives the default without a warning. Gamepad mappings differ: the
// load returns false and leaves the mapping empty, and the caller gets defaults from
// ResetGamepadSettings instead.
TEST_F(GameSettingsTest, EmptyStoreLoadsTheDefaults) {
  GameSettings s;
  s.LoadGameOptionsSettings();
  s.LoadControllerSettings();
  s.LoadVideoSettings();
  s.LoadOverscanSettings();
  s.LoadOverscanConfigured();
  s.LoadBrightnessSettings();
  s.LoadBrightnessConfigured();
  s.LoadAudioSettings();
  s.LoadKeyboardSettings();

  EXPECT_EQ(s.gameLanguage, GlobalEnums::SupportedLanguages::EN);
  EXPECT_EQ(s.hudScaleSetting, 1);
  EXPECT_EQ(s.vibrationSetting, 0);
  EXPECT_EQ(s.vSync, 1);
  EXPECT_EQ(s.dithering, 1);
  EXPECT_FLOAT_EQ(s.overScanAdjustment, 0.0f);
  EXPECT_FLOAT_EQ(s.soundVolume, 10.0f);
  EXPECT_FALSE(s.LoadGamepadSettings(GamepadType::XBOX_360));
  EXPECT_FALSE(s.controllerMapping.has_value());
  // Compared by position, so both lists must keep the same order of keys.
  const std::vector<std::string> keys{s.jumpKey,   s.attackKey,   s.dashKey,      s.castKey, s.superDashKey,
                                      s.dreamNailKey, s.quickMapKey, s.quickCastKey, s.inventoryKey, s.upKey,
                                      s.downKey,   s.leftKey,     s.rightKey};
  const std::vector<std::string> expected{"Z", "X", "C", "A", "S", "D", "Tab", "F", "I",
                                          "UpArrow", "DownArrow", "LeftArrow", "RightArrow"};
  EXPECT_EQ(keys, expected);
  EXPECT_EQ(log.Count(LogLevel::Warning), 0);
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

// Many of the values differ from the defaults, such as a frame rate of 144 against 60 or a vSync
// of 0 against 1. A setting that was not stored would come back as its default and fail the
// comparison.
TEST_F(GameSettingsTest, EveryGroupRoundTripsThroughThePreferencesFile) {
  GameSettings saved;
  saved.gameLanguage = GlobalEnums::SupportedLanguages::FR;
  saved.backerCredits = 1;
  saved.showNativeAchievementPopups = 1;
  saved.vibrationSetting = 1;
  saved.cameraShakeSetting = 2;
  saved.hudScaleSetting = 0;
  saved.nativeInput = true;
  saved.appleMFi = true;
  saved.fullScreen = 0;
  saved.vSync = 0;
  saved.useDisplay = 1;
  saved.targetFrameRate = 144;
  saved.particleEffectsLevel = 0;
  saved.shaderQuality = ShaderQualities::High;
  saved.dithering = 0;
  saved.cameraNoise = true;
  saved.overScanAdjustment = -0.5f;
  saved.brightnessAdjustment = 12.5f;
  saved.masterVolume = 7.0f;
  saved.musicVolume = 0.0f;
  saved.soundVolume = 3.5f;
  saved.jumpKey = "Space";
  saved.attackKey = "LeftButton";
  saved.SaveGameOptionsSettings();
  saved.SaveGameControllerSettings();
  saved.SaveVideoSettings();
  saved.SaveOverscanSettings();
  saved.SaveBrightnessSettings();
  saved.SaveAudioSettings();
  // Fills every key with its default, which gives dashKey its "C", and overwrites the two names
  // assigned above. That is why they are assigned again before the save.
  saved.LoadKeyboardSettings();
  saved.jumpKey = "Space";
  saved.attackKey = "LeftButton";
  saved.SaveKeyboardSettings();
  // Creates the mapping; the optional is empty before this and must not be dereferenced. Only jump
  // is changed afterwards, so the load is checked both for an edited button and for one left at
  // its default.
  saved.ResetGamepadSettings(GamepadType::PS4);
  saved.controllerMapping->jump = engine::InputControlType::Action2;
  saved.SaveGamepadSettings(GamepadType::PS4);
  Reopen();

  const std::string file = PrefsFileText();
  // The quotes are part of the search text, so a longer key that merely contains the name does not
  // match.
  for (const char* key : {"\"GameLang\"", "\"VidTFR\"", "\"VidBrightSet\"", "\"KeyJump_V2\"", "\"ControllerPS4\""}) {
    SCOPED_TRACE(key);
    EXPECT_NE(file.find(key), std::string::npos);
  }

  // A fresh object, so nothing can pass by being left over from the saved one.
  GameSettings loaded;
  loaded.LoadGameOptionsSettings();
  loaded.LoadControllerSettings();
  loaded.LoadVideoSettings();
  loaded.LoadOverscanSettings();
  loaded.LoadOverscanConfigured();
  loaded.LoadBrightnessSettings();
  loaded.LoadBrightnessConfigured();
  loaded.LoadAudioSettings();
  loaded.LoadKeyboardSettings();
  ASSERT_TRUE(loaded.LoadGamepadSettings(GamepadType::PS4));

  EXPECT_EQ(loaded.gameLanguage, GlobalEnums::SupportedLanguages::FR);
  EXPECT_EQ(loaded.backerCredits, 1);
  EXPECT_EQ(loaded.showNativeAchievementPopups, 1);
  EXPECT_EQ(loaded.vibrationSetting, 1);
  EXPECT_EQ(loaded.cameraShakeSetting, 2);
  EXPECT_EQ(loaded.hudScaleSetting, 0);
  EXPECT_TRUE(loaded.nativeInput);
  EXPECT_FALSE(loaded.xInput);
  EXPECT_TRUE(loaded.appleMFi);
  EXPECT_EQ(loaded.fullScreen, 0);
  EXPECT_EQ(loaded.vSync, 0);
  EXPECT_EQ(loaded.useDisplay, 1);
  EXPECT_EQ(loaded.targetFrameRate, 144);
  EXPECT_EQ(loaded.particleEffectsLevel, 0);
  EXPECT_EQ(loaded.shaderQuality, ShaderQualities::High);
  EXPECT_EQ(loaded.dithering, 0);
  EXPECT_TRUE(loaded.cameraNoise);
  EXPECT_FLOAT_EQ(loaded.overScanAdjustment, -0.5f);
  // The test did not set this flag, nor brightnessAdjusted below; saving the group marks it as
  // configured.
  EXPECT_EQ(loaded.overscanAdjusted, 1);
  EXPECT_FLOAT_EQ(loaded.brightnessAdjustment, 12.5f);
  EXPECT_EQ(loaded.brightnessAdjusted, 1);
  EXPECT_FLOAT_EQ(loaded.masterVolume, 7.0f);
  EXPECT_FLOAT_EQ(loaded.musicVolume, 0.0f);
  EXPECT_FLOAT_EQ(loaded.soundVolume, 3.5f);
  EXPECT_EQ(loaded.jumpKey, "Space");
  EXPECT_EQ(loaded.attackKey, "LeftButton");
  EXPECT_EQ(loaded.dashKey, "C");
  EXPECT_EQ(loaded.controllerMapping->gamepadType, GamepadType::PS4);
  EXPECT_EQ(loaded.controllerMapping->jump, engine::InputControlType::Action2);
  EXPECT_EQ(loaded.controllerMapping->attack, engine::InputControlType::Action3);
}

// SaveKeyboardSettings changes the store in memory only. A caller that needs the keys on disk must
// still have the store written, as Reopen does in the round trip.
TEST_F(GameSettingsTest, KeyboardSaveLeavesTheFileAlone) {
  GameSettings s;
  s.LoadKeyboardSettings();
  s.SaveKeyboardSettings();
  EXPECT_EQ(Prefs::GetString("KeyRight_V2"), "RightArrow");
  // Only the next save of the store writes the keys.
  EXPECT_EQ(PrefsFileText().find("KeyRight_V2"), std::string::npos);
}

// An old integer code is turned into a key name on load, and the name is stored under the V2 key
// on save. The old entry is left as it was.
TEST_F(GameSettingsTest, LegacyKeyCodesUpgradeToNames) {
  // Our key numbers: None 0, four generic modifiers, eight sided ones, Escape 13, F1..F12 14..25,
  // Key0..Key9 26..35, A..Z 36..61, Backquote, Minus, Equals, Backspace, Tab 66.
  struct Case {
    int code;
    const char* name;
  };
  // The codes 18 to 20 would be F5 to F7 in the numbering above (F1 is 14, so 18 is F5), yet they
  // load as mouse buttons. The mouse meaning must therefore win over the key table for these
  // codes.
  const Case cases[] = {{18, "LeftButton"}, {19, "RightButton"}, {20, "MiddleButton"},
                        {36, "A"},          {66, "Tab"},         {0, "None"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    // Removes the V2 name saved by the previous case, which would otherwise win over the legacy
    // code under test.
    Prefs::DeleteAll();
    Prefs::SetInt("KeyJump", c.code);
    GameSettings s;
    s.LoadKeyboardSettings();
    EXPECT_EQ(s.jumpKey, c.name);
    s.SaveKeyboardSettings();
    EXPECT_EQ(Prefs::GetString("KeyJump_V2"), c.name);
    EXPECT_EQ(Prefs::GetInt("KeyJump", -1), c.code);
  }
}

// Both forms are stored and disagree: 18 alone would load as LeftButton. The V2 name has to win,
// or a key rebound after the upgrade would revert to the old code on the next load.
TEST_F(GameSettingsTest, StoredV2KeyWinsOverTheLegacyCode) {
  Prefs::SetInt("KeyDash", 18);
  Prefs::SetString("KeyDash_V2", "LeftShift");
  GameSettings s;
  s.LoadKeyboardSettings();
  EXPECT_EQ(s.dashKey, "LeftShift");
}

// A code beyond the table falls back to the default for that key, "A" for cast. The other keys
// have nothing stored and add no warnings.
TEST_F(GameSettingsTest, LegacyCodeOutOfRangeGivesTheDefaultWithOneWarning) {
  Prefs::SetInt("KeyCast", 4000);
  GameSettings s;
  s.LoadKeyboardSettings();
  EXPECT_EQ(s.castKey, "A");
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);
}

// Saving a HUD scale of 2 leaves a stored 1 or 0 in place, and stores 0 if there was no entry. The
// object keeps its 2, so memory and store differ after the save.
TEST_F(GameSettingsTest, HudScaleTwoIsNotStored) {
  struct Case {
    bool stored;
    int storedValue;
    int expected;
  };
  for (const Case& c : {Case{false, 0, 0}, Case{true, 1, 1}, Case{true, 0, 0}}) {
    SCOPED_TRACE(c.storedValue);
    Prefs::DeleteAll();
    if (c.stored) Prefs::SetInt("HudScaleSetting", c.storedValue);
    GameSettings s;
    s.hudScaleSetting = 2;
    s.SaveGameOptionsSettings();
    // The fallback of -1 separates a missing entry from a stored 0.
    EXPECT_EQ(Prefs::GetInt("HudScaleSetting", -1), c.expected);
    EXPECT_EQ(s.hudScaleSetting, 2);
  }
}

// Reset, save and load all map the Switch controller types to SWITCH_JOYCON_DUAL before using
// them. A mapping saved for one is found by the others, and no key is written under the original
// type's name.
TEST_F(GameSettingsTest, SwitchFamilySharesOneStoredMapping) {
  GameSettings s;
  s.ResetGamepadSettings(GamepadType::SWITCH2_PRO_CONTROLLER);
  EXPECT_EQ(s.controllerMapping->gamepadType, GamepadType::SWITCH_JOYCON_DUAL);
  s.SaveGamepadSettings(GamepadType::SWITCH2_PRO_CONTROLLER);
  EXPECT_TRUE(Prefs::HasKey("ControllerSWITCH_JOYCON_DUAL"));
  EXPECT_FALSE(Prefs::HasKey("ControllerSWITCH2_PRO_CONTROLLER"));
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Remapped GamepadType from SWITCH2_PRO_CONTROLLER to SWITCH_JOYCON_DUAL"));

  for (GamepadType type : {GamepadType::SWITCH_PRO_CONTROLLER, GamepadType::SWITCH2_JOYCON_DUAL,
                           GamepadType::SWITCH_JOYCON_DUAL}) {
    SCOPED_TRACE(static_cast<int>(type));
    GameSettings other;
    EXPECT_TRUE(other.LoadGamepadSettings(type));
    EXPECT_EQ(other.controllerMapping->gamepadType, GamepadType::SWITCH_JOYCON_DUAL);
  }
  // Reset, save and two of the three loads remap (SWITCH_JOYCON_DUAL itself stays): four lines.
  int remaps = 0;
  for (const std::string& text : log.Texts(LogLevel::Info)) remaps += text.starts_with("Remapped GamepadType") ? 1 : 0;
  EXPECT_EQ(remaps, 4);
}

// The enums are stored as plain numbers: gamepadType 3 is XBOX_360 here. Renumbering either enum
// would change the meaning of mappings players already have. The text is compared exactly, so
// field order and spacing count too.
TEST_F(GameSettingsTest, MappingIsStoredAsItsJsonRecord) {
  GameSettings s;
  s.ResetGamepadSettings(GamepadType::XBOX_360);
  s.SaveGamepadSettings(GamepadType::XBOX_360);
  const std::string json =
      R"({"gamepadType":3,"jump":19,"attack":21,"dash":16,"cast":20,"superDash":15,"dreamNail":22,"quickMap":17,"quickCast":18})";
  EXPECT_EQ(Prefs::GetString("ControllerXBOX_360"), json);
  EXPECT_TRUE(log.Contains(LogLevel::Info, "SaveSettings - ControllerXBOX_360 Saved (" + json + ")"));
}

// An entry exists under the matching key, so the false result does not come from a missing record.
TEST_F(GameSettingsTest, NoneTypeNeverLoads) {
  Prefs::SetString("ControllerNONE", R"({"gamepadType":0})");
  GameSettings s;
  EXPECT_FALSE(s.LoadGamepadSettings(GamepadType::NONE));
}

// Text that is valid JSON but not an object, such as [1,2], is refused just like broken syntax.
TEST_F(GameSettingsTest, UnparsableMappingLogsAnErrorAndLoadsNothing) {
  for (const char* text : {"{not json", "[1,2]", ""}) {
    SCOPED_TRACE(text);
    Prefs::SetString("ControllerPS5", text);
    GameSettings s;
    // The log is not cleared between cases, so each case counts from where the last one ended.
    const int errors = log.Count(LogLevel::Error);
    EXPECT_FALSE(s.LoadGamepadSettings(GamepadType::PS5));
    EXPECT_FALSE(s.controllerMapping.has_value());
    EXPECT_EQ(log.Count(LogLevel::Error), errors + 1);
  }
}

// Three entries are out of range and two have the wrong type, which makes the five warnings. Each
// bad value costs only its own setting: GameBackers sits in the same group as the bad language and
// still loads. The float 30.0 is not converted to 30, so the frame rate becomes the default 60.
TEST_F(GameSettingsTest, BadStoredValuesGiveTheDefaultsWithOneWarningEach) {
  Prefs::SetInt("GameLang", 3);          // names no language
  Prefs::SetInt("RumbleSetting", 7);     // On, Reduced, Off only
  Prefs::SetInt("ShaderQuality", -1);    // Low, Medium, High only
  Prefs::SetString("MasterVolume", "loud");  // a text where a number belongs
  Prefs::SetFloat("VidTFR", 30.0f);      // a float where an int belongs
  Prefs::SetInt("GameBackers", 1);
  GameSettings s;
  // Starts away from the default, so the result EN shows that the load assigns the default instead
  // of leaving the field alone.
  s.gameLanguage = GlobalEnums::SupportedLanguages::DE;
  s.LoadGameOptionsSettings();
  s.LoadVideoSettings();
  s.LoadAudioSettings();
  EXPECT_EQ(s.gameLanguage, GlobalEnums::SupportedLanguages::EN);
  EXPECT_EQ(s.vibrationSetting, 0);
  EXPECT_EQ(s.shaderQuality, ShaderQualities::Medium);
  EXPECT_FLOAT_EQ(s.masterVolume, 10.0f);
  EXPECT_EQ(s.targetFrameRate, 60);
  // Values beside the bad ones still load.
  EXPECT_EQ(s.backerCredits, 1);
  EXPECT_EQ(log.Count(LogLevel::Warning), 5);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "LoadSettings - GameLang holds 3, which is out of range. Loading defaults."));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "LoadSettings - MasterVolume holds a value of another type. Loading defaults."));
}

// Zero is also the default adjustment, so the value cannot show whether the player has confirmed
// it. The separate VidOSSet flag carries that.
TEST_F(GameSettingsTest, OverscanSaveMarksItConfiguredEvenAtZero) {
  GameSettings s;
  s.overScanAdjustment = 0.0f;
  s.SaveOverscanSettings();
  EXPECT_EQ(s.overscanAdjusted, 1);
  EXPECT_EQ(Prefs::GetInt("VidOSSet"), 1);
}

// The switch takes effect inside LoadVideoSettings and must match the whole argument; an extra
// dash in front or a letter at the end leaves the resolution alone.
TEST_F(GameSettingsTest, ResetResolutionSwitchNeedsTheExactWord) {
  struct Case {
    const char* argument;
    bool resets;
  };
  for (const Case& c : {Case{"-resetres", true}, Case{"--resetres", false}, Case{"-resetresx", false}}) {
    SCOPED_TRACE(c.argument);
    // Screen state outlasts each case. Starting windowed at 800 by 600 makes a reset to 1920 by
    // 1080 full screen easy to tell from no change.
    engine::Screen::ResetForTests();
    engine::Screen::SetResolution(800, 600, engine::FullScreenMode::Windowed);
    engine::App::SetCommandLine({"emberwake", c.argument});
    GameSettings s;
    s.LoadVideoSettings();
    EXPECT_EQ(engine::Screen::Width(), c.resets ? 1920 : 800);
    EXPECT_EQ(engine::Screen::Height(), c.resets ? 1080 : 600);
    EXPECT_EQ(engine::Screen::FullScreen(), c.resets);
  }
}

TEST_F(GameSettingsTest, WithoutPlatformLoadsGiveDefaultsAndSavesWriteNothing) {
  // Done before the object is built, because the constructor picks the HUD scale from the
  // platform: 0 without one, 1 on the desktop platform.
  Platform::current.Reset();
  GameSettings s;
  EXPECT_EQ(s.hudScaleSetting, 0);
  // Stored on purpose to differ from the default of 1. The load still gives 1, so the store was
  // not consulted.
  Prefs::SetInt("VidVSync", 0);
  s.LoadVideoSettings();
  EXPECT_EQ(s.vSync, 1);
  s.masterVolume = 2.0f;
  s.SaveAudioSettings();
  EXPECT_FALSE(Prefs::HasKey("MasterVolume"));
  EXPECT_GT(log.Count(LogLevel::Error), 0);
}

// A mapping text in the preferences that no JSON reader takes (a number beyond a double, nesting
// without end) is one error line and the defaults, never the end of the game.
TEST_F(GameSettingsTest, ADamagedGamepadMappingLoadsNothingWithOneError) {
  // The first text has valid syntax, but its number overflows a double. The second opens 20000
  // arrays, which could exhaust the stack of a parser that recurses without a depth limit.
  for (const std::string& text : {std::string(R"({"gamepadType":4,"jump":1e400})"), std::string(20000, '[')}) {
    // Shortened, or a failure in the second case would print all 20000 brackets.
    SCOPED_TRACE(text.substr(0, 40));
    log.Clear();
    Prefs::SetString("ControllerPS4", text);
    GameSettings s;
    EXPECT_FALSE(s.LoadGamepadSettings(GamepadType::PS4));
    EXPECT_FALSE(s.controllerMapping.has_value());
    EXPECT_EQ(log.Count(LogLevel::Error), 1) << testing::PrintToString(log.Texts());
  }
}

}  // namespace
