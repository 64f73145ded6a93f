#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/core/ManualExecutor.h"
#include "engine/platform/JavaClass.h"
#include "engine/platform/JavaObject.h"

// Shared by the fuzz programs: an engine as the tests have it (manual clock, nothing logged to
// stderr), with its data and persistent folders in a temporary folder of the run.
namespace fuzzsupport {

class FuzzEngine {
 public:
  // Started on first use; its folders are removed when the program exits.
  static FuzzEngine& Get();

  // A fresh engine over the same folders, so that no input sees what an earlier one left.
  void Restart();
  void RunFrames(int count);

  const std::string& DataFolder() const { return data_; }
  const std::string& PersistentFolder() const { return persistent_; }
  // Writes a file below the data or persistent folder, creating its folders.
  void WriteData(const std::string& relative, std::span<const uint8_t> bytes) const;
  void WritePersistent(const std::string& relative, std::span<const uint8_t> bytes) const;
  // Empties the persistent folder.
  void ClearPersistent() const;

  FuzzEngine(const FuzzEngine&) = delete;
  FuzzEngine& operator=(const FuzzEngine&) = delete;

 private:
  FuzzEngine();
  engine::EngineConfig Config() const;

  std::string root_, data_, persistent_;
  bool running_ = false;
};

inline std::string_view Text(const uint8_t* data, size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

inline std::span<const uint8_t> Bytes(const uint8_t* data, size_t size) { return {data, size}; }

// Counts the errors (and exceptions) logged while it lives: a reader that refuses its input
// must say why.
class ErrorCount {
 public:
  ErrorCount();
  ~ErrorCount();
  ErrorCount(const ErrorCount&) = delete;
  ErrorCount& operator=(const ErrorCount&) = delete;
  int Errors() const { return errors_; }

 private:
  int errors_ = 0;
  int token_ = 0;
};

// Counts the warnings, errors and exceptions logged while it lives: a reader that says it took
// its input with nothing to report must not be contradicted by another.
class WarningCount {
 public:
  WarningCount();
  ~WarningCount();
  WarningCount(const WarningCount&) = delete;
  WarningCount& operator=(const WarningCount&) = delete;
  int Warnings() const { return warnings_; }

 private:
  int warnings_ = 0;
  int token_ = 0;
};

// The Android stand-ins on simulated Android, their background work run only by `executor`, and
// the helper class and the activity bound as the port binds them. Make one after Restart; it
// releases its handles when it goes.
class AndroidHelper {
 public:
  AndroidHelper();
  ~AndroidHelper();
  AndroidHelper(const AndroidHelper&) = delete;
  AndroidHelper& operator=(const AndroidHelper&) = delete;

  engine::ManualExecutor executor;
  engine::JavaClass picker;
  engine::JavaObject activity;
};

// Stops the run with a finding when an invariant of the reader does not hold.
[[noreturn]] void Violated(const char* what);

}  // namespace fuzzsupport
