#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "engine/core/Ref.h"

namespace engine {

enum class LogLevel { Info = 0, Warning = 1, Error = 2, Exception = 3 };

const char* LogLevelName(LogLevel level);

struct LogEntry {
  LogLevel level = LogLevel::Info;
  std::string text;
  Ref<Object> context;       // may be empty
  std::string contextName;   // the context's name when the line was written
  std::string stack;         // exception lines only
};

// The engine log. One line per event, fixed text; patterns use "{0}" placeholders.
// Sinks receive every entry in order; stderr is a sink, and tests add a capture.
class Log {
 public:
  using Sink = std::function<void(const LogEntry&)>;

  static void Info(std::string_view text, const Object* context = nullptr);
  static void Warning(std::string_view text, const Object* context = nullptr);
  static void Error(std::string_view text, const Object* context = nullptr);
  // An exception line: the text plus the stack at the point of the call.
  static void Exception(std::string_view text, const Object* context = nullptr);

  static void Write(LogLevel level, std::string_view text, const Object* context = nullptr);

  // Returns a token for RemoveSink.
  static int AddSink(Sink sink);
  static void RemoveSink(int token);
  static void SetStderr(bool enabled);
  // Lowest level that reaches stderr (captures see everything).
  static void SetStderrLevel(LogLevel level);
};

}  // namespace engine
