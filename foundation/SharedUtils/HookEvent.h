#pragma once

#include <memory>
#include <vector>

#include "foundation/SharedUtils/HookCallback.h"

namespace engine {
class Object;
}

namespace Tolvane::SharedUtils {

// One event of an update hub: subscribers are called in subscription order. Every change
// replaces the list as a whole, so a dispatch under way calls the list as it was when it
// began: a callback added during a dispatch is first called at the next one, and one removed
// during it is still called when it comes later. An exception from a subscriber is logged
// and the next subscriber runs. Main thread only.
class HookEvent {
 public:
  // Appends; a callback subscribed twice is called twice.
  void Subscribe(HookCallback callback);
  // Removes the last subscription equal to `callback`; nothing when there is none.
  void Unsubscribe(const HookCallback& callback);
  // `context` is named in the log line of a failing subscriber.
  void Dispatch(const engine::Object* context) const;

  bool HasSubscribers() const noexcept { return subscribers_ && !subscribers_->empty(); }
  size_t SubscriberCount() const noexcept { return subscribers_ ? subscribers_->size() : 0; }

 private:
  std::shared_ptr<const std::vector<HookCallback>> subscribers_;
};

}  // namespace Tolvane::SharedUtils
