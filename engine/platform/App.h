#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/PlatformId.h"
#include "engine/platform/SystemLanguageId.h"

namespace engine {

enum class BackgroundLoadingPriority { Low, BelowNormal, Normal, High };

enum class GraphicsDeviceType { Null, OpenGLCore, Vulkan, OpenGLES3 };

// Compressed texture families the game asks the device about.
enum class GpuTextureFormat { RGBA32, DXT1, DXT5, BC4, BC7, ASTC6x6 };

// Facts handed to App::Configure. Empty texts mean "the default": folders under the
// user's data home, the version and identifier the build was configured with.
struct AppConfig {
  std::string persistentFolder;
  std::string dataFolder;
  std::string streamingFolder;
  PlatformId platform = PlatformId::LinuxPlayer;
  // Reports Android whatever `platform` says, so the port's Android paths run on this machine.
  bool simulatedAndroid = false;
  std::string version;
  std::string identifier;
  // argv as given, program name first.
  std::vector<std::string> commandLine;
  bool developmentBuild = false;
  // Unknown asks the environment (LC_ALL, LC_MESSAGES, LANG).
  SystemLanguageId systemLanguage = SystemLanguageId::Unknown;
  bool detectSystemLanguage = true;

  // True when the environment variable EMBERWAKE_SIMULATED_ANDROID is set to a non-empty text other than "0".
  static bool SimulatedAndroidFromEnvironment();
};

// The application as the game sees it. All state is static and main-thread only; every
// figure is settable so that tests choose what the device reports. Configure may be called
// again (the engine calls it at start-up, tests between cases after ResetForTests).
class App final {
 public:
  App() = delete;

  static void Configure(const AppConfig& config);
  // Back to a fresh, unconfigured state: Linux player, empty folders, nothing recorded.
  static void ResetForTests();

  static PlatformId Platform();
  static void SetPlatform(PlatformId id);
  static std::string_view PlatformName() { return engine::PlatformName(Platform()); }
  static bool IsSimulatedAndroid() { return Platform() == PlatformId::Android; }
  // This runtime is never an editor and always playing.
  static bool IsEditor() { return false; }
  static bool IsPlaying() { return true; }
  static bool IsConsole() { return IsConsolePlatform(Platform()); }
  // The newer console model (the one whose displays offer 120 Hz).
  static bool IsXboxSeriesConsole() { return Platform() == PlatformId::GameCoreXboxSeries; }

  static bool IsDevelopmentBuild();
  static void SetDevelopmentBuild(bool value);

  // Build settings unless configured otherwise.
  static const std::string& Version();
  static const std::string& Identifier();
  static void SetVersion(std::string version);
  static void SetIdentifier(std::string identifier);

  // Absolute folders without a trailing separator. The persistent folder is created by
  // Configure; the others are read-only data of the app and may not exist.
  static const std::string& PersistentFolder();
  static const std::string& StreamingFolder();
  static const std::string& DataFolder();
  static void SetPersistentFolder(std::string folder);
  static void SetStreamingFolder(std::string folder);
  static void SetDataFolder(std::string folder);

  static const std::vector<std::string>& CommandLine();
  static void SetCommandLine(std::vector<std::string> args);

  // Records the request and saves the preferences store; the frame driver ends the run
  // after the current frame when QuitRequested() is true.
  static void Quit();
  static bool QuitRequested();
  static int QuitCount();

  // Recorded, never opened: this runtime has no browser.
  static void OpenUrl(std::string_view url);
  static const std::vector<std::string>& OpenedUrls();

  static SystemLanguageId SystemLanguage();
  static void SetSystemLanguage(SystemLanguageId language);
  // The language named by a POSIX locale text such as "de_DE.UTF-8"; Unknown for "C", "POSIX" or "".
  static SystemLanguageId LanguageFromLocale(std::string_view locale);

  // Focus and pause as the platform reports them (the window or activity; tests set them).
  // A change raises OnAppFocus or OnAppPause on every created component; setting the state
  // the app is already in raises nothing. Focused and not paused at start.
  static bool IsFocused();
  static void SetFocused(bool focused);
  static bool IsPaused();
  static void SetPaused(bool paused);

  static bool RunInBackground();
  static void SetRunInBackground(bool value);
  static BackgroundLoadingPriority LoadingPriority();
  static void SetLoadingPriority(BackgroundLoadingPriority priority);

  // 0..1, or -1 when unknown (the default on this machine).
  static float BatteryLevel();
  static void SetBatteryLevel(float level);

  static const std::string& GraphicsDeviceName();
  static GraphicsDeviceType GraphicsDevice();
  static std::string_view GraphicsDeviceTypeName(GraphicsDeviceType type);
  static void SetGraphicsDevice(std::string name, GraphicsDeviceType type);
  static bool SupportsTextureFormat(GpuTextureFormat format);
  static void SetTextureFormatSupported(GpuTextureFormat format, bool supported);

  // The plain handheld buzz; recorded only.
  static void HandheldVibrate();
  static int HandheldVibrateCount();
};

}  // namespace engine
