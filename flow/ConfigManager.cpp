/*
 * Keeps two strength factors in memory and mirrors them in an ini file on desktop players.
 * Start-up calls Init, which sets the built-in factors and the path, then has LoadConfig run at
 * once or when a platform becomes current. LoadConfig takes what it can read and ends in
 * SaveConfig, which edits the two keys into the existing text. The shake setting is not stored in
 * the file; CameraShakeMultiplier combines it with the factor when asked. Shutdown goes through
 * ResetState.
 */
#include "flow/ConfigManager.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <string>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Startup.h"
#include "engine/platform/App.h"
#include "engine/platform/Files.h"
#include "engine/platform/Ini.h"
#include "engine/platform/PlatformId.h"
#include "persistence/Platform.h"

namespace {

constexpr std::string_view FileName = "AppConfig.ini";
constexpr std::string_view Section = "Accessibility";
constexpr std::string_view CameraShakeKey = "ReducedCameraShake";
constexpr std::string_view RumbleKey = "ReducedControllerRumble";

// The current value when the key is missing or its text is not a finite number.
float ReadFactor(const engine::Ini& ini, std::string_view key, float current) {
  const auto number = ini.GetNumber(Section, key);
  // NAN stands for a missing number, so one test covers both cases. It runs after narrowing: 1e39
  // is finite as a double but infinite as a float, and so keeps the current value.
  const float value = number ? static_cast<float>(*number) : NAN;
  return std::isfinite(value) ? value : current;
}

// The shortest text that reads back as the same float: 0.2f is written "0.2".
std::string FactorText(float value) {
  char buffer[32];
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return ec == std::errc() ? std::string(buffer, end) : std::string("0");
}

const bool configManagerRegistered = [] {
  // After the platform's hook, so the file is read at once on the usual start.
  engine::Startup::Before(2, &ConfigManager::Init);
  engine::Engine::RegisterModule(engine::EngineModule{"ConfigManager", 2, nullptr, &ConfigManager::ResetState});
  return true;
}();

}  // namespace

bool ConfigManager::IsConfigFileSupported() { return engine::IsDesktopPlayer(engine::App::Platform()); }

void ConfigManager::Init() {
  // LoadConfig returns early unless this flag and the path are set, so both come before it.
  _isInit = true;
  // The header and ResetState hold the same two numbers; change them together.
  reducedCameraShake_ = 0.2f;
  reducedControllerRumble_ = 0.4f;
  _path.reset();
  if (!IsConfigFileSupported()) return;
  _path = (std::filesystem::path(engine::App::PersistentFolder()) / FileName).string();
  if (Platform::Current() != nullptr) {
    LoadConfig();
    return;
  }
  // A repeated Init while still waiting drops the earlier handler, so the file is not loaded twice
  // for one event.
  if (platformToken_) Platform::PlatformBecameCurrent.Remove(*platformToken_);
  platformToken_ = Platform::PlatformBecameCurrent.Add([] { LoadConfig(); });
}

void ConfigManager::LoadConfig() {
  if (!IsConfigFileSupported() || !_isInit || !_path) return;
  if (std::filesystem::exists(*_path)) {
    if (const auto ini = engine::Ini::Load(*_path)) {
      reducedCameraShake_ = ReadFactor(*ini, CameraShakeKey, reducedCameraShake_);
      reducedControllerRumble_ = ReadFactor(*ini, RumbleKey, reducedControllerRumble_);
    } else {
      engine::Log::Warning(engine::Format("ConfigManager - could not read {0}; keeping the current values", *_path));
    }
  }
  // Runs even when there was no file: a first start writes 0.2 and 0.4 for the player to edit.
  SaveConfig();
}

void ConfigManager::SaveConfig() {
  if (!IsConfigFileSupported() || !_isInit || !_path) return;
  // Only the two values change: the player's comments, notes and any line we cannot read stay
  // as they were, byte for byte. A file that is there but cannot be read is left alone.
  std::string text;
  if (engine::Files::Exists(*_path)) {
    auto read = engine::Files::ReadAllText(*_path);
    if (!read) {
      engine::Log::Error(engine::Format("ConfigManager - could not read {0} ({1}); not rewriting it", *_path,
                                        read.status.message));
      return;
    }
    text = std::move(*read);
  }
  for (const auto& [key, value] : {std::pair{CameraShakeKey, reducedCameraShake_}, std::pair{RumbleKey, reducedControllerRumble_}}) {
    // Each edit works on the result of the one before; if one yields nothing, the text stays as it
    // was and the other key is still handled.
    if (auto edited = engine::Ini::Edit(text, Section, key, FactorText(value))) text = std::move(*edited);
  }
  const engine::FileStatus status = engine::Files::WriteAtomicText(*_path, text);
  if (!status) engine::Log::Error(engine::Format("ConfigManager - could not write {0} ({1})", *_path, status.message));
}

float ConfigManager::CameraShakeMultiplier() {
  switch (cameraShakeSetting_) {
    case CameraShakeSettings::On: return 1.0f;
    case CameraShakeSettings::Reduced: return reducedCameraShake_;
    case CameraShakeSettings::Off: return 0.0f;
  }
  // Reached only by a value outside the enum's names, such as 3 cast from an integer. Leaving
  // default out of the switch lets the compiler warn when a new name is not handled.
  engine::Log::Error(engine::Format("ConfigManager - camera shake setting {0} is not On, Reduced or Off",
                                    static_cast<int32_t>(cameraShakeSetting_)));
  return 1.0f;
}

void ConfigManager::ResetState() {
  _isInit = false;
  _path.reset();
  reducedCameraShake_ = 0.2f;
  reducedControllerRumble_ = 0.4f;
  cameraShakeSetting_ = CameraShakeSettings::On;
  platformToken_.reset();
}
