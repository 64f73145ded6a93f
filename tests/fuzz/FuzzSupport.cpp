/*
 * Runs one engine per process over a temporary folder, and gives the fuzz programs the means to
 * fill that folder, start afresh, watch the log and stop on a finding. Get starts the engine at
 * its first call; each Restart then shuts it down and starts it with the same Config, leaving the
 * files alone, so an input meant to be read at startup is written before Restart. AndroidHelper
 * sets up the Android side on top of the running engine.
 */
#include "tests/fuzz/FuzzSupport.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdlib.h>

#include "engine/android/Android.h"
#include "engine/android/AndroidConfig.h"
#include "engine/android/VOPicker.h"
#include "engine/core/Log.h"
#include "engine/platform/App.h"
#include "engine/platform/JavaBridge.h"

namespace fuzzsupport {

namespace {

void WriteFile(const std::filesystem::path& path, std::span<const uint8_t> bytes) {
  std::filesystem::create_directories(path.parent_path());
  // The stream is a temporary, closed at the end of this statement, so the bytes have left its
  // buffer before the caller goes on.
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

// Never destroyed: shutting the engine down from a static destructor would reach state of other
// files that is gone by then. The folder goes at exit.
FuzzEngine& FuzzEngine::Get() {
  static FuzzEngine* engine = new FuzzEngine();
  return *engine;
}

FuzzEngine::FuzzEngine() {
  std::string pattern = (std::filesystem::temp_directory_path() / "emberwake-fuzz-XXXXXX").string();
  // mkdtemp overwrites the six X's in place, so pattern holds the real folder name afterwards.
  if (::mkdtemp(pattern.data()) == nullptr) Violated("no temporary folder");
  root_ = pattern;
  data_ = root_ + "/data";
  persistent_ = root_ + "/persistent";
  std::filesystem::create_directories(data_);
  std::filesystem::create_directories(persistent_);
  // Static because atexit takes a plain function, which can capture nothing. It is constructed
  // before the handler is registered, so the handler runs before the string is destroyed.
  static std::string removedAtExit;
  removedAtExit = root_;
  std::atexit([] {
    std::error_code ignored;
    std::filesystem::remove_all(removedAtExit, ignored);
  });
  engine::Log::SetStderr(false);
  engine::Engine::Init(Config());
  running_ = true;
}

engine::EngineConfig FuzzEngine::Config() const {
  engine::EngineConfig config;
  config.manualClock = true;
  config.logToStderr = false;
  config.dataFolder = data_;
  config.persistentFolder = persistent_;
  return config;
}

void FuzzEngine::Restart() {
  if (running_) engine::Engine::Shutdown();
  engine::Log::SetStderr(false);
  engine::Engine::Init(Config());
  running_ = true;
}

void FuzzEngine::RunFrames(int count) { engine::Engine::RunFrames(count); }

void FuzzEngine::WriteData(const std::string& relative, std::span<const uint8_t> bytes) const {
  WriteFile(std::filesystem::path(data_) / relative, bytes);
}

void FuzzEngine::WritePersistent(const std::string& relative, std::span<const uint8_t> bytes) const {
  WriteFile(std::filesystem::path(persistent_) / relative, bytes);
}

void FuzzEngine::ClearPersistent() const {
  std::error_code ignored;
  // With the error code given, a folder that can't be opened yields no entries instead of
  // throwing.
  for (const auto& entry : std::filesystem::directory_iterator(persistent_, ignored)) {
    std::filesystem::remove_all(entry.path(), ignored);
  }
}

ErrorCount::ErrorCount() {
  // The sink holds this object's address, so the destructor must remove it by its token, and the
  // class can't be copied.
  token_ = engine::Log::AddSink([this](const engine::LogEntry& entry) {
    if (entry.level == engine::LogLevel::Error || entry.level == engine::LogLevel::Exception) ++errors_;
  });
}

ErrorCount::~ErrorCount() { engine::Log::RemoveSink(token_); }

WarningCount::WarningCount() {
  token_ = engine::Log::AddSink([this](const engine::LogEntry& entry) {
    if (entry.level != engine::LogLevel::Info) ++warnings_;
  });
}

WarningCount::~WarningCount() { engine::Log::RemoveSink(token_); }

void Violated(const char* what) {
  std::fprintf(stderr, "fuzz invariant violated: %s\n", what);
  // abort skips the atexit handler, so the temporary folder stays on disk after a finding.
  std::abort();
}

namespace {

// Installs the stand-ins over `executor`; the helper's class name.
std::string HelperOver(engine::ManualExecutor& executor) {
  engine::App::SetPlatform(engine::PlatformId::Android);
  engine::android::AndroidConfig config;
  config.executor = &executor;
  engine::android::Install(config);
  return std::string(engine::android::VOPicker::ClassName);
}

engine::JavaObject CurrentActivity() {
  engine::JavaClass player(engine::JavaBridge::PlayerClassName);
  return player.GetStatic<engine::JavaObject>("currentActivity");
}

}  // namespace

AndroidHelper::AndroidHelper() : picker(HelperOver(executor)), activity(CurrentActivity()) {}

AndroidHelper::~AndroidHelper() {
  // Queued work runs first, while the activity and helper class are still bound.
  executor.RunAll();
  activity.Dispose();
  picker.Dispose();
}

}  // namespace fuzzsupport
