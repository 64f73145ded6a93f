/*
 * Turns each logged line into a LogEntry, prints it to stderr if enabled and severe enough, then
 * hands it to the registered sinks. All threads share one LogState, and its mutex is held during
 * both printing and the sink calls. A per-thread flag stops a sink's own logging from reaching the
 * sinks again.
 */
#include "engine/core/Log.h"

#include <execinfo.h>

#include <cstdio>
#include <memory>
#include <mutex>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

namespace engine {

namespace {

struct SinkEntry {
  int token;
  Log::Sink sink;
};

struct LogState {
  std::vector<SinkEntry> sinks;
  int nextToken = 1;
  bool toStderr = true;
  LogLevel stderrLevel = LogLevel::Info;
  // Worker threads log too: one line at a time reaches the sinks.
  std::recursive_mutex mutex;
};

// A sink that logs again would recurse without end; such lines go to stderr only.
thread_local bool t_writing = false;

LogState& State() {
  // Built on first use, so logging also works from the static initialisers of other files.
  static LogState state;
  return state;
}

std::string CurrentStack() {
  void* frames[48];
  const int count = backtrace(frames, 48);
  // backtrace_symbols returns one malloc block holding the array and its strings, so a single free
  // releases everything. On failure it is null and the stack stays empty.
  std::unique_ptr<char*, decltype(&free)> symbols(backtrace_symbols(frames, count), &free);
  std::string stack;
  if (!symbols) return stack;
  // Skip this function and Log::Write.
  for (int i = 2; i < count; ++i) {
    stack += symbols.get()[i];
    stack += '\n';
  }
  return stack;
}

}  // namespace

const char* LogLevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "Info";
    case LogLevel::Warning: return "Warning";
    case LogLevel::Error: return "Error";
    case LogLevel::Exception: return "Exception";
  }
  return "?";
}

void Log::Info(std::string_view text, const Object* context) { Write(LogLevel::Info, text, context); }
void Log::Warning(std::string_view text, const Object* context) { Write(LogLevel::Warning, text, context); }
void Log::Error(std::string_view text, const Object* context) { Write(LogLevel::Error, text, context); }
void Log::Exception(std::string_view text, const Object* context) { Write(LogLevel::Exception, text, context); }

void Log::Write(LogLevel level, std::string_view text, const Object* context) {
  LogState& state = State();
  LogEntry entry;
  entry.level = level;
  entry.text = std::string(text);
  if (context != nullptr) {
    entry.context = Ref<Object>(const_cast<Object*>(context));
    // A component goes by its object's name.
    const auto* component = dynamic_cast<const Component*>(context);
    entry.contextName = component != nullptr ? component->Object().name : context->name;
  }
  if (level == LogLevel::Exception) entry.stack = CurrentStack();

  // Recursive because a sink runs with the lock held and may itself log or add and remove sinks on
  // this thread.
  std::lock_guard<std::recursive_mutex> lock(state.mutex);
  // The threshold filters stderr only; sinks receive entries of every level.
  if (state.toStderr && level >= state.stderrLevel) {
    if (entry.contextName.empty()) {
      std::fprintf(stderr, "[%s] %s\n", LogLevelName(level), entry.text.c_str());
    } else {
      std::fprintf(stderr, "[%s] %s (%s)\n", LogLevelName(level), entry.text.c_str(), entry.contextName.c_str());
    }
  }
  // Checked after the stderr output, so a line logged by a sink is still printed. The flag is per
  // thread, so lines from other threads wait for the lock instead of being dropped.
  if (t_writing) return;
  t_writing = true;
  const auto sinks = state.sinks;  // a sink may remove itself
  // Iterating the copy means a sink removed during this loop still gets the current entry, and one
  // added starts with a later line.
  for (const SinkEntry& s : sinks) s.sink(entry);
  t_writing = false;
}

int Log::AddSink(Sink sink) {
  LogState& state = State();
  std::lock_guard<std::recursive_mutex> lock(state.mutex);
  // Tokens count up from 1 and are not reused after removal, so an old token can't remove a newer
  // sink.
  const int token = state.nextToken++;
  state.sinks.push_back({token, std::move(sink)});
  return token;
}

void Log::RemoveSink(int token) {
  std::lock_guard<std::recursive_mutex> lock(State().mutex);
  auto& sinks = State().sinks;
  // An unknown or already removed token matches nothing and leaves the list unchanged.
  std::erase_if(sinks, [token](const SinkEntry& s) { return s.token == token; });
}

// Under the lock Write reads them with, so a switch never lands inside a line being written.
void Log::SetStderr(bool enabled) {
  std::lock_guard<std::recursive_mutex> lock(State().mutex);
  State().toStderr = enabled;
}

void Log::SetStderrLevel(LogLevel level) {
  std::lock_guard<std::recursive_mutex> lock(State().mutex);
  State().stderrLevel = level;
}

}  // namespace engine
