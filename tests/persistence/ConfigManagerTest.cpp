/*
 * Exercises the configuration through a real AppConfig.ini in the test's persistent folder. A test
 * picks a platform id, puts a file in place or leaves it out, initialises the platform and
 * ConfigManager, then compares the factors in memory with the text left on disk. ConfigManager
 * keeps its values in static state, so tests share it unless it is reset between them. The
 * defaults expected throughout are 0.2 for the camera shake factor and 0.4 for the rumble factor.
 */
#include "flow/ConfigManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/platform/App.h"
#include "foundation/CoreLoop.h"
#include "persistence/Platform.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::LogLevel;
using engine::PlatformId;
using Shake = ConfigManager::CameraShakeSettings;

class ConfigManagerTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    CoreLoop::Init();
  }
  void TearDown() override {
    // Factors set by one test, such as the 0.3 in MultiplierPerSetting, would otherwise be the
    // starting values of the next.
    ConfigManager::ResetState();
    EngineTest::TearDown();
  }

  std::string FilePath() const { return PersistentFolder() + "/AppConfig.ini"; }
  bool FileExists() const { return std::filesystem::exists(FilePath()); }
  // A file that cannot be opened gives an empty string, so a test that cares about existence has
  // to ask FileExists as well.
  std::string FileText() const {
    std::ifstream in(FilePath());
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  // The temporary stream closes at the end of the statement, so the text is on disk before the
  // caller goes on to Init.
  void WriteFile(const std::string& text) const { std::ofstream(FilePath()) << text; }

  // Start-up order of the game: the platform first, then the configuration.
  static void Start() {
    // With a platform current, Init can read the file at once;
    // InitBeforeThePlatformReadsTheFileWhenItBecomesCurrent covers the opposite order.
    Platform::Init();
    ConfigManager::Init();
  }
};

TEST_F(ConfigManagerTest, OffDesktopTheFileIsNeverTouched) {
  for (PlatformId id : {PlatformId::Android, PlatformId::SwitchConsole, PlatformId::LinuxEditor}) {
    SCOPED_TRACE(static_cast<int>(id));
    engine::App::SetPlatform(id);
    // A platform made in an earlier round stays current, so later rounds change just the id that
    // App reports.
    if (Platform::Current() == nullptr) Platform::Init();
    ConfigManager::Init();
    ConfigManager::SaveConfig();
    EXPECT_FALSE(FileExists());
    EXPECT_FALSE(ConfigManager::Path().has_value());
    // The settings still work in memory without a file: Reduced gives the default factor.
    ConfigManager::CameraShakeSetting(Shake::Reduced);
    EXPECT_FLOAT_EQ(ConfigManager::CameraShakeMultiplier(), 0.2f);
    EXPECT_FLOAT_EQ(ConfigManager::ReducedControllerRumble(), 0.4f);
  }
}

// The 0.9 differs from the default, so a read would show in the factor. The unchanged text also
// shows that the missing rumble key was not added.
TEST_F(ConfigManagerTest, OffDesktopAnExistingFileIsNotRead) {
  engine::App::SetPlatform(PlatformId::Android);
  WriteFile("[Accessibility]\nReducedCameraShake = 0.9\n");
  Start();
  EXPECT_FLOAT_EQ(ConfigManager::ReducedCameraShake(), 0.2f);
  EXPECT_EQ(FileText(), "[Accessibility]\nReducedCameraShake = 0.9\n");
}

TEST_F(ConfigManagerTest, FirstDesktopStartWritesTheDefaults) {
  for (PlatformId id : {PlatformId::LinuxPlayer, PlatformId::WindowsPlayer, PlatformId::MacPlayer}) {
    SCOPED_TRACE(static_cast<int>(id));
    // The file written in the round before would otherwise satisfy the checks of this one.
    std::filesystem::remove(FilePath());
    engine::App::SetPlatform(id);
    if (Platform::Current() == nullptr) Platform::Init();
    ConfigManager::Init();
    ASSERT_TRUE(FileExists());
    const std::string text = FileText();
    EXPECT_NE(text.find("[Accessibility]"), std::string::npos);
    // The line break in the pattern pins the end of the number, so a longer form such as
    // 0.200000003 would not match.
    EXPECT_NE(text.find("ReducedCameraShake = 0.2\n"), std::string::npos);
    EXPECT_NE(text.find("ReducedControllerRumble = 0.4\n"), std::string::npos);
  }
}

// The file holds one of the two keys. The one present is read and kept, the absent one takes its
// default and is added, and the foreign section survives.
TEST_F(ConfigManagerTest, EditedFactorIsUsedAndKept) {
  engine::App::SetPlatform(PlatformId::LinuxPlayer);
  WriteFile("; player notes\n[Accessibility]\nReducedCameraShake = 0.5\n[Other]\nKeep = yes\n");
  Start();
  EXPECT_FLOAT_EQ(ConfigManager::ReducedCameraShake(), 0.5f);
  EXPECT_FLOAT_EQ(ConfigManager::ReducedControllerRumble(), 0.4f);
  // A reduced shake moves half as far as a full one.
  ConfigManager::CameraShakeSetting(Shake::On);
  // With the factor 0.5 from the file, full is 3.0 * 1.0 = 3.0 and the reduced value is 3.0 * 0.5
  // = 1.5.
  const float full = 3.0f * ConfigManager::CameraShakeMultiplier();
  ConfigManager::CameraShakeSetting(Shake::Reduced);
  EXPECT_FLOAT_EQ(3.0f * ConfigManager::CameraShakeMultiplier(), full / 2.0f);
  const std::string text = FileText();
  EXPECT_NE(text.find("ReducedCameraShake = 0.5\n"), std::string::npos);
  EXPECT_NE(text.find("ReducedControllerRumble = 0.4\n"), std::string::npos);
  EXPECT_NE(text.find("Keep = yes"), std::string::npos);
}

TEST_F(ConfigManagerTest, RewritingKeepsEveryLineItDoesNotOwnByteForByte) {
  struct Row {
    const char* what;
    std::string before;
    std::string after;
  };
  // The first row has both keys readable, so its text must come back unchanged. Added lines copy
  // the file's own breaks. Where the text ends in a lone carriage return, one line feed completes
  // that break; adding a full pair there would change the bytes expected.
  const Row rows[] = {
      {"comments, a note after the value and lines that do not read",
       "; my settings\n[Accessibility]\n# lower is calmer\nReducedCameraShake = 0.5   ; was 0.3\n"
       "this line is not ini\n  [broken\nReducedControllerRumble=0.25\n\n[Other]\nKeep = yes ; mine\n",
       "; my settings\n[Accessibility]\n# lower is calmer\nReducedCameraShake = 0.5   ; was 0.3\n"
       "this line is not ini\n  [broken\nReducedControllerRumble=0.25\n\n[Other]\nKeep = yes ; mine\n"},
      {"a missing key goes after the section's last entry, in its line breaks",
       "[Accessibility]\r\nReducedCameraShake = 0.5\r\n; end of section\r\n[Other]\r\nKeep = 1\r\n",
       "[Accessibility]\r\nReducedCameraShake = 0.5\r\nReducedControllerRumble = 0.4\r\n; end of section\r\n"
       "[Other]\r\nKeep = 1\r\n"},
      {"a missing section goes at the end, after a last line without a break",
       "[Other]\nKeep = 1",
       "[Other]\nKeep = 1\n\n[Accessibility]\nReducedCameraShake = 0.2\nReducedControllerRumble = 0.4\n"},
      {"a last line that ends in a lone carriage return only gets its line feed",
       "[Accessibility]\r\nReducedCameraShake = 0.5\r",
       "[Accessibility]\r\nReducedCameraShake = 0.5\r\nReducedControllerRumble = 0.4\r\n"},
      {"the same before a missing section",
       "[Other]\r\nKeep = 1\r",
       "[Other]\r\nKeep = 1\r\n\r\n[Accessibility]\r\nReducedCameraShake = 0.2\r\nReducedControllerRumble = 0.4\r\n"},
      {"a value that does not read is written over, its note kept",
       "[Accessibility]\nReducedCameraShake = ; empty\nReducedControllerRumble = lots # too much\n",
       "[Accessibility]\nReducedCameraShake = 0.2 ; empty\nReducedControllerRumble = 0.4 # too much\n"},
  };
  engine::App::SetPlatform(PlatformId::LinuxPlayer);
  Platform::Init();
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // Forgets the factors of the row before. Without this, the 0.25 read in the first row could be
    // written where a later row expects the default 0.4.
    ConfigManager::ResetState();
    // Binary mode keeps the carriage returns exactly as the row spells them.
    std::ofstream(FilePath(), std::ios::binary | std::ios::trunc) << row.before;
    ConfigManager::Init();
    EXPECT_EQ(FileText(), row.after);
  }
}

TEST_F(ConfigManagerTest, AFileThatCannotBeReadIsNotWrittenOver) {
  engine::App::SetPlatform(PlatformId::LinuxPlayer);
  // A folder at the file's path cannot be read as a file, and needs no change of permissions. The
  // file inside keeps the folder from being empty, so a plain remove would fail on it.
  ASSERT_TRUE(std::filesystem::create_directory(FilePath()));
  std::ofstream(FilePath() + "/inside") << "mine";
  Start();
  EXPECT_TRUE(std::filesystem::is_directory(FilePath()));
  EXPECT_TRUE(std::filesystem::exists(FilePath() + "/inside"));
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

TEST_F(ConfigManagerTest, ValueThatIsNotAFiniteNumberKeepsTheDefaultAndIsWrittenOver) {
  // Common number parsers accept NaN and Infinity, and 1e999 is beyond the range of a double, so
  // parsing alone is not enough: the result must be finite too. The last entry leaves nothing
  // after the equals sign.
  for (const char* bad : {"NaN", "Infinity", "-inf", "abc", "1e999", ""}) {
    SCOPED_TRACE(bad);
    // Makes the log counts below belong to this value alone.
    log.Clear();
    engine::App::SetPlatform(PlatformId::WindowsPlayer);
    WriteFile(std::string("[Accessibility]\nReducedCameraShake = ") + bad + "\nReducedControllerRumble = 0.25\n");
    if (Platform::Current() == nullptr) Platform::Init();
    ConfigManager::Init();
    EXPECT_FLOAT_EQ(ConfigManager::ReducedCameraShake(), 0.2f);
    EXPECT_FLOAT_EQ(ConfigManager::ReducedControllerRumble(), 0.25f);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0) << "a hand-edited value that does not read is no fault";
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    const std::string text = FileText();
    // The replacement works per key: the unreadable factor becomes 0.2 while its neighbour keeps
    // 0.25.
    EXPECT_NE(text.find("ReducedCameraShake = 0.2\n"), std::string::npos);
    EXPECT_NE(text.find("ReducedControllerRumble = 0.25\n"), std::string::npos);
  }
}

TEST_F(ConfigManagerTest, InitBeforeThePlatformReadsTheFileWhenItBecomesCurrent) {
  engine::App::SetPlatform(PlatformId::LinuxPlayer);
  WriteFile("[Accessibility]\nReducedControllerRumble = 0.7\n");
  // No platform is current yet, so the factor stays at its default. Platform::Init then sets off
  // the load, which also adds the missing camera key to the file.
  ConfigManager::Init();
  EXPECT_FLOAT_EQ(ConfigManager::ReducedControllerRumble(), 0.4f);
  Platform::Init();
  EXPECT_FLOAT_EQ(ConfigManager::ReducedControllerRumble(), 0.7f);
  EXPECT_NE(FileText().find("ReducedCameraShake = 0.2\n"), std::string::npos);
}

// The desktop id and the current platform are both in place, so the missing ConfigManager::Init is
// what keeps load and save from creating a file.
TEST_F(ConfigManagerTest, NothingHappensBeforeInit) {
  engine::App::SetPlatform(PlatformId::LinuxPlayer);
  Platform::Init();
  ConfigManager::LoadConfig();
  ConfigManager::SaveConfig();
  EXPECT_FALSE(FileExists());
}

TEST_F(ConfigManagerTest, MultiplierPerSetting) {
  ConfigManager::ReducedCameraShake(0.3f);
  ConfigManager::CameraShakeSetting(Shake::On);
  EXPECT_FLOAT_EQ(ConfigManager::CameraShakeMultiplier(), 1.0f);
  ConfigManager::CameraShakeSetting(Shake::Reduced);
  EXPECT_FLOAT_EQ(ConfigManager::CameraShakeMultiplier(), 0.3f);
  ConfigManager::CameraShakeSetting(Shake::Off);
  EXPECT_FLOAT_EQ(ConfigManager::CameraShakeMultiplier(), 0.0f);
  // Checked before the unknown value is set, so that the single error counted afterwards belongs
  // to it.
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
  // A value outside the three settings falls back to the full shake, 1.0, rather than to none.
  ConfigManager::CameraShakeSetting(static_cast<Shake>(5));
  EXPECT_FLOAT_EQ(ConfigManager::CameraShakeMultiplier(), 1.0f);
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

}  // namespace
