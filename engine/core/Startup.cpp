/*
 * Keeps two lists of startup hooks, sorted by order as they are added, and runs either list on
 * request; running a list leaves its hooks registered until Clear.
 */
#include "engine/core/Startup.h"

#include <algorithm>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

namespace {

struct StartupHook {
  int order;
  std::function<void()> fn;
};

// Built on first call, so hooks can be added from other files' static initialisers in whatever
// order those run.
std::vector<StartupHook>& BeforeHooks() {
  static std::vector<StartupHook> hooks;
  return hooks;
}

std::vector<StartupHook>& AfterHooks() {
  static std::vector<StartupHook> hooks;
  return hooks;
}

void Add(std::vector<StartupHook>& hooks, int order, std::function<void()> fn) {
  StartupHook hook{order, std::move(fn)};
  // Equal orders keep registration order: with 0, 10, 10 held, a new 10 goes last and a 5 goes to
  // index 1.
  auto at = std::upper_bound(hooks.begin(), hooks.end(), hook,
                             [](const StartupHook& a, const StartupHook& b) { return a.order < b.order; });
  hooks.insert(at, std::move(hook));
}

void Run(const std::vector<StartupHook>& hooks) {
  // A hook may add hooks or clear the list while it runs; the copy keeps this loop valid, and
  // additions wait for the next run.
  const auto copy = hooks;
  for (const StartupHook& hook : copy) {
    try {
      hook.fn();
    } catch (const std::exception& e) {
      Log::Exception(e.what());
    }
  }
}

}  // namespace

void Startup::Before(int order, std::function<void()> hook) { Add(BeforeHooks(), order, std::move(hook)); }
void Startup::After(int order, std::function<void()> hook) { Add(AfterHooks(), order, std::move(hook)); }
void Startup::RunBefore() { Run(BeforeHooks()); }
void Startup::RunAfter() { Run(AfterHooks()); }

void Startup::Clear() {
  BeforeHooks().clear();
  AfterHooks().clear();
}

}  // namespace engine
