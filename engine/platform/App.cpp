/*
 * Holds what the game can ask about its host application in one process-wide AppState, which the
 * static App methods reach through State(). Configure() fills the identity, folder, language and
 * command line fields from an AppConfig, with defaults for empty texts; fields it does not set
 * keep their values until a setter or ResetForTests() changes them. Getters that return references
 * point into that shared state, so a later setter changes what an earlier caller sees. Quit, focus
 * and pause changes also go on to the Engine, while URLs and vibrations are merely recorded.
 */
#include "engine/platform/App.h"

#include <array>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Prefs.h"
#include "engine/reflect/Reflect.h"

#ifndef EMBERWAKE_APP_VERSION
#define EMBERWAKE_APP_VERSION "0.0.0"
#endif
#ifndef EMBERWAKE_APP_IDENTIFIER
#define EMBERWAKE_APP_IDENTIFIER "app"
#endif

REFLECT_ENUM(engine::BackgroundLoadingPriority, "BackgroundLoadingPriority") {
  REFLECT_ENUM_VALUE(Low);
  REFLECT_ENUM_VALUE(BelowNormal);
  REFLECT_ENUM_VALUE(Normal);
  REFLECT_ENUM_VALUE(High);
}

namespace engine {

namespace {

// Must match the number of GpuTextureFormat enumerators, whose values index textureFormats: RGBA32
// is 0 and ASTC6x6 is 5.
constexpr size_t TextureFormatCount = 6;

// The member initialisers are the unconfigured state that ResetForTests() restores; the folders
// stay empty until Configure() or a setter runs.
struct AppState {
  PlatformId platform = PlatformId::LinuxPlayer;
  bool developmentBuild = false;
  std::string version = EMBERWAKE_APP_VERSION;
  std::string identifier = EMBERWAKE_APP_IDENTIFIER;
  std::string persistentFolder;
  std::string streamingFolder;
  std::string dataFolder;
  std::vector<std::string> commandLine;
  int quitCount = 0;
  std::vector<std::string> openedUrls;
  SystemLanguageId systemLanguage = SystemLanguageId::Unknown;
  bool runInBackground = false;
  bool focused = true;
  bool paused = false;
  BackgroundLoadingPriority loadingPriority = BackgroundLoadingPriority::BelowNormal;
  float batteryLevel = -1.0f;
  std::string graphicsDeviceName = "Software Renderer";
  GraphicsDeviceType graphicsDevice = GraphicsDeviceType::OpenGLCore;
  // A desktop GPU: the BC family, no ASTC.
  std::array<bool, TextureFormatCount> textureFormats{true, true, true, true, true, false};
  int vibrateCount = 0;
};

// Built on first use, so code that runs during static initialisation elsewhere can already call
// App.
AppState& State() {
  static AppState state;
  return state;
}

// Drops all trailing slashes but keeps a lone root: "/data//" becomes "/data" and "/" stays "/".
std::string WithoutTrailingSeparator(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

// Tries XDG_DATA_HOME, then HOME, then the temporary directory. A variable counts only when it
// holds an absolute path; HOME=/home/me with identifier "app" gives /home/me/.local/share/app.
std::string DefaultPersistentFolder(const std::string& identifier) {
  const char* dataHome = std::getenv("XDG_DATA_HOME");
  if (dataHome != nullptr && dataHome[0] == '/') return std::string(dataHome) + "/" + identifier;
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] == '/') return std::string(home) + "/.local/share/" + identifier;
  std::error_code ec;
  return (std::filesystem::temp_directory_path(ec) / identifier).string();
}

// The link names the running binary, so the result does not depend on the working directory, which
// is used only when the link cannot be read.
std::string ExecutableFolder() {
  std::error_code ec;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return std::filesystem::current_path(ec).string();
  return exe.parent_path().string();
}

// One row of LocaleTable, which is scanned from the top: with "zh" ahead of "zh_TW", the text
// "zh_TW.UTF-8" would come out as plain Chinese.
struct LocaleLanguage {
  std::string_view prefix;
  SystemLanguageId language;
};

// Two-letter (and a few three-part) codes of the locale texts; longer prefixes first.
constexpr LocaleLanguage LocaleTable[] = {
    {"zh_TW", SystemLanguageId::ChineseTraditional}, {"zh_HK", SystemLanguageId::ChineseTraditional},
    {"zh_CN", SystemLanguageId::ChineseSimplified},  {"zh_SG", SystemLanguageId::ChineseSimplified},
    {"zh", SystemLanguageId::Chinese},               {"af", SystemLanguageId::Afrikaans},
    {"ar", SystemLanguageId::Arabic},                {"eu", SystemLanguageId::Basque},
    {"be", SystemLanguageId::Belarusian},            {"bg", SystemLanguageId::Bulgarian},
    {"ca", SystemLanguageId::Catalan},               {"cs", SystemLanguageId::Czech},
    {"da", SystemLanguageId::Danish},                {"nl", SystemLanguageId::Dutch},
    {"en", SystemLanguageId::English},               {"et", SystemLanguageId::Estonian},
    {"fo", SystemLanguageId::Faroese},               {"fi", SystemLanguageId::Finnish},
    {"fr", SystemLanguageId::French},                {"de", SystemLanguageId::German},
    {"el", SystemLanguageId::Greek},                 {"he", SystemLanguageId::Hebrew},
    {"iw", SystemLanguageId::Hebrew},                {"hu", SystemLanguageId::Hungarian},
    {"is", SystemLanguageId::Icelandic},             {"id", SystemLanguageId::Indonesian},
    {"it", SystemLanguageId::Italian},               {"ja", SystemLanguageId::Japanese},
    {"ko", SystemLanguageId::Korean},                {"lv", SystemLanguageId::Latvian},
    {"lt", SystemLanguageId::Lithuanian},            {"nb", SystemLanguageId::Norwegian},
    {"nn", SystemLanguageId::Norwegian},             {"no", SystemLanguageId::Norwegian},
    {"pl", SystemLanguageId::Polish},                {"pt", SystemLanguageId::Portuguese},
    {"ro", SystemLanguageId::Romanian},              {"ru", SystemLanguageId::Russian},
    {"sh", SystemLanguageId::SerboCroatian},         {"sr", SystemLanguageId::SerboCroatian},
    {"hr", SystemLanguageId::SerboCroatian},         {"sk", SystemLanguageId::Slovak},
    {"sl", SystemLanguageId::Slovenian},             {"es", SystemLanguageId::Spanish},
    {"sv", SystemLanguageId::Swedish},               {"th", SystemLanguageId::Thai},
    {"tr", SystemLanguageId::Turkish},               {"uk", SystemLanguageId::Ukrainian},
    {"vi", SystemLanguageId::Vietnamese},            {"hi", SystemLanguageId::Hindi},
};

// The first non-empty variable decides, even when its text names no known language: LC_ALL=C with
// LANG=de_DE.UTF-8 gives Unknown. An empty variable counts as unset.
SystemLanguageId LanguageFromEnvironment() {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    if (value != nullptr && value[0] != '\0') return App::LanguageFromLocale(value);
  }
  return SystemLanguageId::Unknown;
}

}  // namespace

// Only an unset or empty variable or exactly "0" means false, so "false" and "00" switch it on.
bool AppConfig::SimulatedAndroidFromEnvironment() {
  const char* value = std::getenv("EMBERWAKE_SIMULATED_ANDROID");
  return value != nullptr && value[0] != '\0' && std::string_view(value) != "0";
}

// The order matters: the default persistent folder is built from the identifier set just before
// it, and the default streaming folder from the finished data folder. Focus, pause, the quit count
// and the recorded URLs are not touched, so a repeated call keeps them.
void App::Configure(const AppConfig& config) {
  AppState& s = State();
  s.platform = config.simulatedAndroid ? PlatformId::Android : config.platform;
  s.developmentBuild = config.developmentBuild;
  s.version = config.version.empty() ? std::string(EMBERWAKE_APP_VERSION) : config.version;
  s.identifier = config.identifier.empty() ? std::string(EMBERWAKE_APP_IDENTIFIER) : config.identifier;
  s.persistentFolder = WithoutTrailingSeparator(
      config.persistentFolder.empty() ? DefaultPersistentFolder(s.identifier) : config.persistentFolder);
  s.dataFolder = WithoutTrailingSeparator(config.dataFolder.empty() ? ExecutableFolder() + "/data" : config.dataFolder);
  s.streamingFolder =
      WithoutTrailingSeparator(config.streamingFolder.empty() ? s.dataFolder + "/streaming" : config.streamingFolder);
  s.commandLine = config.commandLine;
  // The environment is read only when the config names no language and allows detection; Unknown
  // with detection off stays Unknown.
  if (config.systemLanguage != SystemLanguageId::Unknown || !config.detectSystemLanguage) {
    s.systemLanguage = config.systemLanguage;
  } else {
    s.systemLanguage = LanguageFromEnvironment();
  }
  std::error_code ec;
  // A folder that already exists is no error. A failure is logged and the path stays set, so the
  // caller carries on.
  std::filesystem::create_directories(s.persistentFolder, ec);
  if (ec) Log::Error("Could not create the persistent data folder " + s.persistentFolder + ": " + ec.message());
}

// Assigns into the same object, so references to the strings and vectors stay bound and show the
// fresh values. Focus and pause go back without any notice to the Engine.
void App::ResetForTests() { State() = AppState{}; }

PlatformId App::Platform() { return State().platform; }
void App::SetPlatform(PlatformId id) { State().platform = id; }

bool App::IsDevelopmentBuild() { return State().developmentBuild; }
void App::SetDevelopmentBuild(bool value) { State().developmentBuild = value; }

const std::string& App::Version() { return State().version; }
const std::string& App::Identifier() { return State().identifier; }
void App::SetVersion(std::string version) { State().version = std::move(version); }
// Leaves the persistent folder alone, even if its path was built from the former identifier.
void App::SetIdentifier(std::string identifier) { State().identifier = std::move(identifier); }

const std::string& App::PersistentFolder() { return State().persistentFolder; }
const std::string& App::StreamingFolder() { return State().streamingFolder; }
const std::string& App::DataFolder() { return State().dataFolder; }
void App::SetPersistentFolder(std::string folder) { State().persistentFolder = WithoutTrailingSeparator(std::move(folder)); }
void App::SetStreamingFolder(std::string folder) { State().streamingFolder = WithoutTrailingSeparator(std::move(folder)); }
void App::SetDataFolder(std::string folder) { State().dataFolder = WithoutTrailingSeparator(std::move(folder)); }

const std::vector<std::string>& App::CommandLine() { return State().commandLine; }
void App::SetCommandLine(std::vector<std::string> args) { State().commandLine = std::move(args); }

void App::Quit() {
  // Counted before anything else, so QuitRequested() is true even when no Engine is initialised.
  ++State().quitCount;
  if (Prefs::IsOpen()) Prefs::Save();
  // The run ends at the end of this frame, after the quit notices.
  if (Engine::IsInitialised()) Engine::RequestQuit();
}
// Stays true until ResetForTests(); nothing else lowers the count.
bool App::QuitRequested() { return State().quitCount > 0; }
int App::QuitCount() { return State().quitCount; }

void App::OpenUrl(std::string_view url) { State().openedUrls.emplace_back(url); }
const std::vector<std::string>& App::OpenedUrls() { return State().openedUrls; }

SystemLanguageId App::SystemLanguage() { return State().systemLanguage; }
void App::SetSystemLanguage(SystemLanguageId language) { State().systemLanguage = language; }

// Takes the first table row whose prefix starts the text and ends at a code boundary.
// "de_DE.UTF-8" matches "de" because "_" follows; "zh_CN.UTF-8" matches "zh_CN" before "zh" is
// tried, while "zh_MO" falls through to "zh". Case counts, so "DE" gives Unknown.
SystemLanguageId App::LanguageFromLocale(std::string_view locale) {
  if (locale.empty() || locale == "C" || locale == "POSIX" || locale.starts_with("C.")) {
    return SystemLanguageId::Unknown;
  }
  for (const LocaleLanguage& entry : LocaleTable) {
    if (!locale.starts_with(entry.prefix)) continue;
    // "de" must not match "dex"; the code ends at "_", ".", "@" or the end.
    if (locale.size() == entry.prefix.size()) return entry.language;
    const char next = locale[entry.prefix.size()];
    // A five-character prefix such as "zh_TW" already includes the region and is accepted whatever
    // follows.
    if (next == '_' || next == '.' || next == '@' || entry.prefix.size() == 5) return entry.language;
  }
  return SystemLanguageId::Unknown;
}

bool App::IsFocused() { return State().focused; }

void App::SetFocused(bool focused) {
  if (State().focused == focused) return;
  // Stored before the notice, so a handler that asks IsFocused() gets the new value, and one that
  // sets the same state again returns at once instead of recursing.
  State().focused = focused;
  Engine::RaiseAppFocus(focused);
}

bool App::IsPaused() { return State().paused; }

void App::SetPaused(bool paused) {
  if (State().paused == paused) return;
  State().paused = paused;
  Engine::RaiseAppPause(paused);
}

bool App::RunInBackground() { return State().runInBackground; }
void App::SetRunInBackground(bool value) { State().runInBackground = value; }
BackgroundLoadingPriority App::LoadingPriority() { return State().loadingPriority; }
void App::SetLoadingPriority(BackgroundLoadingPriority priority) { State().loadingPriority = priority; }

float App::BatteryLevel() { return State().batteryLevel; }
void App::SetBatteryLevel(float level) { State().batteryLevel = level; }

const std::string& App::GraphicsDeviceName() { return State().graphicsDeviceName; }
GraphicsDeviceType App::GraphicsDevice() { return State().graphicsDevice; }

std::string_view App::GraphicsDeviceTypeName(GraphicsDeviceType type) {
  switch (type) {
    case GraphicsDeviceType::Null: return "Null";
    case GraphicsDeviceType::OpenGLCore: return "OpenGLCore";
    case GraphicsDeviceType::Vulkan: return "Vulkan";
    case GraphicsDeviceType::OpenGLES3: return "OpenGLES3";
  }
  // Reached only by a value outside the enumerators. With no default label, the compiler can warn
  // when a new enumerator lacks a case.
  return "Unknown";
}

void App::SetGraphicsDevice(std::string name, GraphicsDeviceType type) {
  State().graphicsDeviceName = std::move(name);
  State().graphicsDevice = type;
}

bool App::SupportsTextureFormat(GpuTextureFormat format) {
  // A value outside the enum, even a negative one, becomes an index past the count and so reads as
  // unsupported.
  const auto index = static_cast<size_t>(format);
  return index < TextureFormatCount && State().textureFormats[index];
}

void App::SetTextureFormatSupported(GpuTextureFormat format, bool supported) {
  const auto index = static_cast<size_t>(format);
  if (index < TextureFormatCount) State().textureFormats[index] = supported;
}

void App::HandheldVibrate() { ++State().vibrateCount; }
int App::HandheldVibrateCount() { return State().vibrateCount; }

}  // namespace engine
