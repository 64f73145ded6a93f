/*
 * Checks the process-wide platform services: application facts, memory figures, screen, displays
 * and the numbering of their enums. These are reached through static functions, so what one test
 * sets would still be there for the next, and the fixture resets all four services after each
 * test. Most tests follow the same path: read a default, push a value in through a setter or
 * App::Configure, then read it back. Real system figures are used in one place, where the memory
 * size is compared with what the kernel reports.
 */
#include "engine/platform/App.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "engine/platform/Displays.h"
#include "engine/platform/Files.h"
#include "engine/platform/Memory.h"
#include "engine/platform/Screen.h"
#include "engine/reflect/EnumInfo.h"
#include "engine/reflect/TypeRegistry.h"
#include "tests/engine/platform/TempFolder.h"

namespace {

using engine::App;
using engine::PlatformId;
using engine::SystemLanguageId;

class AppTest : public ::testing::Test {
 protected:
  // Runs even when an ASSERT has ended the test early, so an overridden platform, memory figure or
  // display list does not reach the next test.
  void TearDown() override {
    App::ResetForTests();
    engine::Memory::ResetForTests();
    engine::Screen::ResetForTests();
    engine::Displays::ResetForTests();
  }
};

TEST_F(AppTest, ConfigureSetsTheFactsAndCreatesThePersistentFolder) {
  platformtest::TempFolder dir;
  engine::AppConfig config;
  // The trailing slash is deliberate: the folder is reported back without it, so paths can be
  // joined with a single separator.
  config.persistentFolder = dir / "save/";
  config.dataFolder = dir / "data";
  config.commandLine = {"emberwake", "--show-performance-hud"};
  config.version = "1.3.9";
  config.systemLanguage = SystemLanguageId::German;
  App::Configure(config);
  EXPECT_EQ(App::PersistentFolder(), dir / "save");
  EXPECT_TRUE(engine::Files::FolderExists(dir / "save"));
  EXPECT_EQ(App::DataFolder(), dir / "data");
  // Not part of the configuration: it is derived from the data folder by appending "streaming".
  EXPECT_EQ(App::StreamingFolder(), dir / "data/streaming");
  EXPECT_EQ(App::CommandLine(), config.commandLine);
  EXPECT_EQ(App::Version(), "1.3.9");
  // The configuration sets neither an identifier nor a platform. The identifier still has to be
  // non-empty, and the platform below comes out as LinuxPlayer.
  EXPECT_FALSE(App::Identifier().empty());
  EXPECT_EQ(App::SystemLanguage(), SystemLanguageId::German);
  EXPECT_EQ(App::Platform(), PlatformId::LinuxPlayer);
  EXPECT_FALSE(App::IsEditor());
  EXPECT_TRUE(App::IsPlaying());
}

// The numbers are fixed and have gaps, so a new platform must not shift the existing ones. Editors
// count as neither console nor desktop player, and the same goes for Android.
TEST_F(AppTest, PlatformNumbersNamesAndKinds) {
  struct Case {
    PlatformId id;
    int number;
    const char* name;
    bool console;
    bool desktopPlayer;
  };
  const Case cases[] = {
      {PlatformId::MacEditor, 0, "MacEditor", false, false},     {PlatformId::MacPlayer, 1, "MacPlayer", false, true},
      {PlatformId::WindowsPlayer, 2, "WindowsPlayer", false, true}, {PlatformId::WindowsEditor, 7, "WindowsEditor", false, false},
      {PlatformId::LinuxPlayer, 13, "LinuxPlayer", false, true}, {PlatformId::LinuxEditor, 16, "LinuxEditor", false, false},
      {PlatformId::Android, 40, "Android", false, false},        {PlatformId::PlayStation5, 43, "PlayStation5", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    App::SetPlatform(c.id);
    EXPECT_EQ(static_cast<int>(App::Platform()), c.number);
    // Below 64, a platform number can serve as a bit position in a 64-bit mask.
    EXPECT_LT(c.number, 64);
    EXPECT_EQ(App::PlatformName(), c.name);
    // IsConsole() looks at the current platform, which is why SetPlatform() comes first, while
    // IsDesktopPlayer() takes the id as an argument.
    EXPECT_EQ(App::IsConsole(), c.console);
    EXPECT_EQ(engine::IsDesktopPlayer(c.id), c.desktopPlayer);
  }
}

TEST_F(AppTest, SimulatedAndroidOverridesThePlatform) {
  engine::AppConfig config;
  platformtest::TempFolder dir;
  config.persistentFolder = dir.Path();
  config.platform = PlatformId::WindowsPlayer;
  // The simulation flag wins over the platform set one line earlier, and the platform name follows
  // the result: "Android", not "WindowsPlayer".
  config.simulatedAndroid = true;
  App::Configure(config);
  EXPECT_EQ(App::Platform(), PlatformId::Android);
  EXPECT_TRUE(App::IsSimulatedAndroid());
  EXPECT_EQ(App::PlatformName(), "Android");
}

TEST_F(AppTest, SystemLanguageFromLocaleTexts) {
  // The encoding after '.' and the modifier after '@' do not matter. The region counts for
  // Chinese, where TW and CN select the script and a bare "zh" stays general. The language code is
  // compared whole, so "dex" is not taken for "de", and the "C" and "POSIX" locales name no
  // language.
  const std::pair<const char*, SystemLanguageId> cases[] = {
      {"de_DE.UTF-8", SystemLanguageId::German},  {"en_US", SystemLanguageId::English},
      {"pt_BR.utf8", SystemLanguageId::Portuguese}, {"zh_TW.UTF-8", SystemLanguageId::ChineseTraditional},
      {"zh_CN", SystemLanguageId::ChineseSimplified}, {"zh", SystemLanguageId::Chinese},
      {"nb_NO", SystemLanguageId::Norwegian},     {"ja", SystemLanguageId::Japanese},
      {"C", SystemLanguageId::Unknown},           {"C.UTF-8", SystemLanguageId::Unknown},
      {"POSIX", SystemLanguageId::Unknown},       {"xx_YY", SystemLanguageId::Unknown},
      {"dex", SystemLanguageId::Unknown},         {"sr@latin", SystemLanguageId::SerboCroatian},
  };
  for (const auto& [locale, language] : cases) {
    SCOPED_TRACE(locale);
    EXPECT_EQ(App::LanguageFromLocale(locale), language);
  }
  // The fixed numbering the game maps to language codes.
  EXPECT_EQ(static_cast<int>(SystemLanguageId::Afrikaans), 0);
  EXPECT_EQ(static_cast<int>(SystemLanguageId::English), 10);
  // Unknown is not the last value, since Hindi follows it at 43. It can therefore not be used as
  // the number of languages or as an upper bound.
  EXPECT_EQ(static_cast<int>(SystemLanguageId::Unknown), 42);
  EXPECT_EQ(static_cast<int>(SystemLanguageId::Hindi), 43);
}

// OpenUrl() and HandheldVibrate() are recorded so that a test can read them back: addresses in
// call order, vibrations as a count.
TEST_F(AppTest, RecordedRequests) {
  App::OpenUrl("https://example.org/releases");
  App::OpenUrl("https://example.org/other");
  App::HandheldVibrate();
  EXPECT_EQ(App::OpenedUrls(), (std::vector<std::string>{"https://example.org/releases", "https://example.org/other"}));
  EXPECT_EQ(App::HandheldVibrateCount(), 1);
  EXPECT_FALSE(App::QuitRequested());
  // Before a level is set the reading is -1, which cannot be confused with an empty battery at 0.
  EXPECT_EQ(App::BatteryLevel(), -1.0f);
  App::SetBatteryLevel(0.42f);
  EXPECT_EQ(App::BatteryLevel(), 0.42f);
  EXPECT_TRUE(App::SupportsTextureFormat(engine::GpuTextureFormat::BC7));
  EXPECT_FALSE(App::SupportsTextureFormat(engine::GpuTextureFormat::ASTC6x6));
  App::SetTextureFormatSupported(engine::GpuTextureFormat::ASTC6x6, true);
  EXPECT_TRUE(App::SupportsTextureFormat(engine::GpuTextureFormat::ASTC6x6));
}

TEST_F(AppTest, CollectorModeRaisesItsEventOnlyOnChange) {
  using engine::CollectorMode;
  using engine::Memory;
  std::vector<CollectorMode> heard;
  Memory::ModeChanged().Add([&](CollectorMode mode) { heard.push_back(mode); });
  Memory::SetMode(CollectorMode::Disabled);
  // Setting the mode already in force raises nothing, so three calls leave two entries in the
  // list.
  Memory::SetMode(CollectorMode::Disabled);
  Memory::SetMode(CollectorMode::Enabled);
  EXPECT_EQ(heard, (std::vector<CollectorMode>{CollectorMode::Disabled, CollectorMode::Enabled}));
  EXPECT_EQ(Memory::ModeName(CollectorMode::Disabled), "Disabled");

  Memory::Collect();
  Memory::Collect();
  EXPECT_EQ(Memory::CollectCount(), 2);
}

TEST_F(AppTest, MemoryFiguresAreRealUntilOverridden) {
  using engine::Memory;
  // Without an override the figures come from the running system, so being positive is all that
  // can be expected of them here.
  EXPECT_GT(Memory::SystemMemoryMb(), 0);
  EXPECT_GT(Memory::ReservedBytes(), 0);
  Memory::SetSystemMemoryMbForTests(4096);
  Memory::SetHeapUsedBytesForTests(600LL * 1024 * 1024);
  // 2500 MiB, more than a signed 32-bit integer can hold, so a figure narrowed to int on the way
  // would not come back equal.
  Memory::SetReservedBytesForTests(2621440000LL);
  Memory::SetUnusedReservedBytesForTests(1000);
  Memory::SetHeapTotalBytesForTests(700LL * 1024 * 1024);
  EXPECT_EQ(Memory::SystemMemoryMb(), 4096);
  EXPECT_EQ(Memory::HeapUsedBytes(), 629145600);
  EXPECT_EQ(Memory::ReservedBytes(), 2621440000LL);
  EXPECT_EQ(Memory::UnusedReservedBytes(), 1000);
  EXPECT_EQ(Memory::HeapTotalBytes(), 734003200);
  // Passing nullopt lifts the override for this one figure; the other four stay set until
  // TearDown().
  Memory::SetSystemMemoryMbForTests(std::nullopt);
  // The real figure again: MemTotal of /proc/meminfo, in kB.
  auto meminfo = engine::Files::ReadAllText("/proc/meminfo");
  ASSERT_TRUE(meminfo);
  long long totalKb = 0;
  ASSERT_EQ(std::sscanf(meminfo->c_str(), "MemTotal: %lld kB", &totalKb), 1);
  // The kernel's kB are units of 1024 bytes, so dividing by 1024 gives MiB: 16000000 kB is 15625.
  // The tolerance of 1 allows for rounding to a whole number.
  EXPECT_NEAR(static_cast<double>(Memory::SystemMemoryMb()), static_cast<double>(totalKb) / 1024.0, 1.0);
  EXPECT_FALSE(Memory::IsIncremental());
}

TEST_F(AppTest, ScreenResolutionFollowsTheMode) {
  using engine::FullScreenMode;
  using engine::Screen;
  EXPECT_EQ(Screen::Width(), 1920);
  EXPECT_EQ(Screen::Height(), 1080);
  // The refresh rate is a fraction, which keeps rates such as 60000 / 1001 = 59.94 exact.
  Screen::SetCurrentResolutionForTests({2560, 1440, {60000, 1001}});
  EXPECT_NEAR(Screen::CurrentResolution().refresh.Value(), 59.94, 0.001);

  Screen::SetResolution(1280, 720, FullScreenMode::Windowed);
  EXPECT_FALSE(Screen::FullScreen());
  EXPECT_EQ(Screen::Width(), 1280);
  EXPECT_EQ(Screen::CurrentResolution().width, 2560);  // the desktop stays

  // Exclusive full screen changes the desktop resolution itself, including its refresh rate,
  // unlike the windowed call above, which changed just the window's size.
  Screen::SetResolution(1920, 1080, FullScreenMode::ExclusiveFullScreen, {120, 1});
  EXPECT_TRUE(Screen::FullScreen());
  EXPECT_EQ(Screen::CurrentResolution(), (engine::Resolution{1920, 1080, {120, 1}}));
  Screen::SetFullScreen(false);
  EXPECT_EQ(Screen::Mode(), FullScreenMode::Windowed);
  // Switching back on returns to the full-screen mode that was in use before, here the exclusive
  // one.
  Screen::SetFullScreen(true);
  EXPECT_EQ(Screen::Mode(), FullScreenMode::ExclusiveFullScreen);
  // The two SetResolution() calls are counted, but the SetFullScreen() switches are not.
  EXPECT_EQ(Screen::SetResolutionCount(), 2);
}

TEST_F(AppTest, DisplaysActivateOnlyExistingOnes) {
  using engine::Displays;
  EXPECT_EQ(Displays::Count(), 1);
  EXPECT_TRUE(Displays::Main().active);
  Displays::SetDisplaysForTests({{1920, 1080, 1920, 1080, false}, {1240, 1080, 1240, 1080, false}});
  // Both entries were passed in as inactive, yet the main display reads as active; the second one
  // has to be activated explicitly.
  EXPECT_TRUE(Displays::Main().active);
  EXPECT_FALSE(Displays::Get(1).active);
  EXPECT_TRUE(Displays::Activate(1, 1240, 1080));
  EXPECT_TRUE(Displays::Get(1).active);
  // With two displays the valid indices are 0 and 1, so 2 and -1 are refused with false.
  EXPECT_FALSE(Displays::Activate(2));
  EXPECT_FALSE(Displays::Activate(-1));
}

// Scene data names a loading priority by its member name.
TEST(AppLoadingPriorityTest, PriorityNamesReadFromData) {
  const engine::EnumInfo* info = engine::TypeRegistry::Instance().EnumOf<engine::BackgroundLoadingPriority>();
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->ValueOf("Low"), 0);
  EXPECT_EQ(info->ValueOf("High"), 3);
  // An unknown name gives no value instead of a default such as 0, which would be
  // indistinguishable from Low.
  EXPECT_EQ(info->ValueOf("Urgent"), std::nullopt);
}

}  // namespace
