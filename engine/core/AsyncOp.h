#pragma once

#include <memory>

#include "engine/core/Event.h"

namespace engine {

// An operation that completes on a later frame (scene loads, asset release, HTTP, video).
// Held by std::shared_ptr; a routine can `co_await` it. Completion is reported once.
class AsyncOp {
 public:
  virtual ~AsyncOp() = default;

  bool IsDone() const noexcept { return done_; }
  virtual float Progress() const { return done_ ? 1.0f : 0.0f; }
  // Raised once when the operation completes.
  Event<AsyncOp&> completed;

 protected:
  void Complete() {
    if (done_) return;
    done_ = true;
    completed.Raise(*this);
  }

 private:
  bool done_ = false;
};

// An operation that a caller completes by hand.
class ManualAsyncOp final : public AsyncOp {
 public:
  void Finish() { Complete(); }
};

}  // namespace engine
