#include <atomic>
#include <chrono>
#include <future>

#include <gtest/gtest.h>

#include "engine/core/Log.h"

namespace {

using engine::Log;

// The stderr switches share the lock that Write holds while it delivers a line: a switch made
// by another thread waits for the line to be delivered instead of racing with it.
TEST(LogTest, StderrSwitchesWaitForTheLineBeingWritten) {
  struct Case {
    const char* name;
    void (*flip)();
  };
  const Case cases[] = {
      {"SetStderr", [] { Log::SetStderr(false); }},
      {"SetStderrLevel", [] { Log::SetStderrLevel(engine::LogLevel::Exception); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::future<void> flip;
    bool returnedDuringDelivery = true;
    const int token = Log::AddSink([&](const engine::LogEntry& entry) {
      if (entry.text != "probe line") return;
      flip = std::async(std::launch::async, c.flip);
      // Without the lock the call returns at once; with it, it cannot return before this
      // sink does, however long it is given.
      returnedDuringDelivery = flip.wait_for(std::chrono::milliseconds(200)) == std::future_status::ready;
    });
    Log::SetStderr(false);
    Log::Info("probe line");
    Log::RemoveSink(token);
    ASSERT_TRUE(flip.valid());
    flip.get();
    EXPECT_FALSE(returnedDuringDelivery) << c.name << " changed the flag while a line was being delivered";
    Log::SetStderrLevel(engine::LogLevel::Info);
    Log::SetStderr(true);
  }
}

}  // namespace
