#include "engine/core/Executor.h"

#include <atomic>
#include <thread>

namespace engine {

namespace {

// Initialised during static start-up, which runs on the program's first thread.
std::atomic<std::thread::id> mainThread{std::this_thread::get_id()};

}  // namespace

void MarkMainThread() { mainThread.store(std::this_thread::get_id()); }

bool IsMainThread() { return mainThread.load() == std::this_thread::get_id(); }

}  // namespace engine
