#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"

namespace testsupport {

// Collects every log entry written while it lives.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<engine::LogEntry>& Entries() const { return entries_; }
  // Texts of the entries at `level` (all levels when none is given), in order.
  std::vector<std::string> Texts() const;
  std::vector<std::string> Texts(engine::LogLevel level) const;
  // Texts that begin with `prefix` (at `level` when one is given), in order.
  std::vector<std::string> TextsStartingWith(std::string_view prefix) const;
  std::vector<std::string> TextsStartingWith(engine::LogLevel level, std::string_view prefix) const;
  bool Contains(std::string_view text) const;
  bool Contains(engine::LogLevel level, std::string_view text) const;
  int Count(engine::LogLevel level) const;
  void Clear() { entries_.clear(); }

 private:
  std::vector<engine::LogEntry> entries_;
  int token_;
};

}  // namespace testsupport
