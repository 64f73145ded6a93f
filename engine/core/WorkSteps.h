#pragma once

#include <functional>
#include <string_view>

namespace engine {

// Named steps of work that must survive being cut off (a copy into place, a stamp after an
// install). A test's child process hooks them to stop dead at one step, as a kill or a power cut
// would there; the parent then checks what the next start finds. Unhooked, reaching a step does
// nothing. The hook may be called from any thread.
class WorkSteps final {
 public:
  WorkSteps() = delete;

  static void Reach(std::string_view step);
  // An empty function removes the hook. Set it before the work starts.
  static void SetHookForTests(std::function<void(std::string_view step)> hook);
};

}  // namespace engine
