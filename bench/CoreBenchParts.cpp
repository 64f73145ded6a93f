/*
 * Supplies the paired workloads the dispatch and resume rows compare: a component and a bare
 * virtual object that each bump a counter, and an engine routine and a bare coroutine that count,
 * then suspend, endlessly. The concrete types stay private here, so callers work through
 * factories, base types and erased handles.
 */
#include "bench/CoreBenchParts.h"

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

namespace corebench {

namespace {

class Ticker final : public engine::Component {
 public:
  int ticks = 0;
  void OnFrame() override { ++ticks; }
};

struct BareTicker final : BareBehaviour {
  // Stands in for the bytes by which the engine's base exceeds BareBehaviour.
  std::byte base[sizeof(engine::Component) - sizeof(BareBehaviour)] = {};
  int ticks = 0;
  void Tick() override { ++ticks; }
};
static_assert(sizeof(BareTicker) == sizeof(Ticker), "the floor's objects are a component's size");

struct BareRoutine {
  struct promise_type {
    BareRoutine get_return_object() { return BareRoutine{std::coroutine_handle<promise_type>::from_promise(*this)}; }
    // The body runs at once to its first co_await, so counter has already risen by one when the
    // handle is returned.
    std::suspend_never initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() {}
  };
  std::coroutine_handle<promise_type> handle;
};

BareRoutine BareEveryFrame(int& counter) {
  for (;;) {
    ++counter;
    co_await std::suspend_always{};
  }
}

}  // namespace

std::unique_ptr<BareBehaviour> MakeBareTicker() { return std::make_unique<BareTicker>(); }

engine::Component& AddTicker(engine::SceneObject& object) { return object.AddComponent<Ticker>(); }

engine::Routine EveryFrame(int& counter) {
  for (;;) {
    ++counter;
    co_await engine::NextFrame{};
  }
}

// The temporary BareRoutine has no destructor, so the suspended frame outlives it; counter is held
// by reference and must outlive the last resume.
std::coroutine_handle<> StartBareEveryFrame(int& counter) { return BareEveryFrame(counter).handle; }

}  // namespace corebench
