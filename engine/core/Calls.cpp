/*
 * Checks the timing of delayed calls, then hands them to the Runtime, which keeps the pending
 * ones. A refused request logs an error against the component and schedules nothing.
 */
#include "engine/core/Calls.h"

#include <cmath>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace engine {

void CallLater(Component& component, std::string_view method, float delay) {
  // Zero and negative delays pass; only NaN and the infinities are refused.
  if (!std::isfinite(delay)) {
    Log::Error("CallLater: the delay must be finite", &component);
    return;
  }
  Runtime::Get().AddCall(component, method, delay, 0.0, false);
}

void CallRepeating(Component& component, std::string_view method, float first, float interval) {
  // `first` may be zero or negative; only the interval has to be positive.
  if (!std::isfinite(first) || !std::isfinite(interval) || !(interval > 0)) {
    Log::Error("CallRepeating: the interval must be a positive number of seconds", &component);
    return;
  }
  Runtime::Get().AddCall(component, method, first, interval, true);
}

void CancelCalls(Component& component, std::string_view method) { Runtime::Get().CancelCalls(component, method); }

bool HasPendingCall(const Component& component, std::string_view method) {
  return Runtime::Get().HasCall(component, method);
}

}  // namespace engine
