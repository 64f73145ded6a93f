/*
 * Keeps a copy-on-write list of callbacks: Subscribe and Unsubscribe build a changed copy and swap
 * it in, and Dispatch walks whichever list it picked up at its start.
 */
#include "foundation/SharedUtils/HookEvent.h"

#include <exception>
#include <utility>

#include "engine/core/Log.h"

namespace Tolvane::SharedUtils {

void HookEvent::Subscribe(HookCallback callback) {
  // Copied rather than extended in place, because push_back could reallocate the vector a running
  // Dispatch is iterating.
  auto next = subscribers_ ? std::make_shared<std::vector<HookCallback>>(*subscribers_)
                           : std::make_shared<std::vector<HookCallback>>();
  next->push_back(std::move(callback));
  subscribers_ = std::move(next);
}

void HookEvent::Unsubscribe(const HookCallback& callback) {
  if (!subscribers_) return;
  // The test comes before the decrement, so the unsigned index stops at 0 without wrapping. In A,
  // B, A, removing A erases index 2.
  for (size_t i = subscribers_->size(); i-- > 0;) {
    if ((*subscribers_)[i] == callback) {
      auto next = std::make_shared<std::vector<HookCallback>>(*subscribers_);
      next->erase(next->begin() + static_cast<std::ptrdiff_t>(i));
      subscribers_ = std::move(next);
      return;
    }
  }
}

void HookEvent::Dispatch(const engine::Object* context) const {
  if (!HasSubscribers()) return;
  // The snapshot keeps this list alive even when a subscriber changes the subscriptions.
  const std::shared_ptr<const std::vector<HookCallback>> snapshot = subscribers_;
  for (const HookCallback& callback : *snapshot) {
    try {
      callback();
    } catch (const std::exception& e) {
      engine::Log::Exception(e.what(), context);
    } catch (...) {
      engine::Log::Exception("Unknown exception in an update hub subscriber", context);
    }
  }
}

}  // namespace Tolvane::SharedUtils
