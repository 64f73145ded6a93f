/*
 * An atomic flag guards the stored hook, so reaching a step with no hook set costs one atomic
 * load.
 */
#include "engine/core/WorkSteps.h"

#include <atomic>
#include <utility>

namespace engine {

namespace {

std::function<void(std::string_view)>& StepHook() {
  static std::function<void(std::string_view)> hook;
  return hook;
}

std::atomic<bool> stepHooked{false};

}  // namespace

void WorkSteps::Reach(std::string_view step) {
  if (stepHooked.load(std::memory_order_acquire)) StepHook()(step);
}

void WorkSteps::SetHookForTests(std::function<void(std::string_view)> hook) {
  // Lowered first so that new calls to Reach skip the hook while it is replaced; calls already
  // past the check are not waited for.
  stepHooked.store(false, std::memory_order_release);
  StepHook() = std::move(hook);
  // The release store pairs with the acquire load in Reach: a thread that sees true also sees the
  // hook stored above.
  stepHooked.store(static_cast<bool>(StepHook()), std::memory_order_release);
}

}  // namespace engine
