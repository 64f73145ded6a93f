// The floors' loops, compiled apart from the types they call so that each call is a real
// virtual call or resume, as the engine's are.

#include "bench/CoreBenchParts.h"

namespace corebench {

void TickAll(const std::vector<std::unique_ptr<BareBehaviour>>& all) {
  for (const auto& b : all) b->Tick();
}

void ResumeAll(const std::vector<std::coroutine_handle<>>& all) {
  for (std::coroutine_handle<> h : all) h.resume();
}

}  // namespace corebench
