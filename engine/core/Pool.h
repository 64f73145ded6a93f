#pragma once

#include <concepts>
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

// Keeps released items for reuse. `create` makes a new item when none is kept; `onGet` runs
// on every item handed out, `onRelease` on every item given back, `onDestroy` on items the pool
// lets go (over `maxKept`, or on Clear). The pool owns only the kept items; handed-out items
// belong to the caller until released. Main thread only.
template <typename T>
class Pool final {
 public:
  using Create = std::function<T()>;
  using Action = std::function<void(T&)>;

  explicit Pool(Create create, Action onGet = {}, Action onRelease = {}, Action onDestroy = {}, int maxKept = 10000)
      : create_(std::move(create)),
        onGet_(std::move(onGet)),
        onRelease_(std::move(onRelease)),
        onDestroy_(std::move(onDestroy)),
        maxKept_(maxKept < 0 ? 0 : maxKept) {}
  Pool(const Pool&) = delete;
  Pool& operator=(const Pool&) = delete;
  ~Pool() { Clear(); }

  T Get() {
    T item = kept_.empty() ? CreateItem() : TakeKept();
    if (onGet_) onGet_(item);
    return item;
  }

  // Releasing an item that is already kept is refused with an error, so it is never handed
  // out twice.
  void Release(T item) {
    if constexpr (std::equality_comparable<T>) {
      for (const T& k : kept_) {
        if (k == item) {
          Log::Error("Pool: an item was released that is already in the pool.");
          return;
        }
      }
    }
    if (onRelease_) onRelease_(item);
    if (static_cast<int>(kept_.size()) < maxKept_) {
      kept_.push_back(std::move(item));
    } else {
      --countAll_;
      if (onDestroy_) onDestroy_(item);
    }
  }

  // Destroys every kept item; items still handed out stay counted as active.
  void Clear() {
    std::vector<T> kept = std::exchange(kept_, {});
    countAll_ -= static_cast<int>(kept.size());
    if (onDestroy_) {
      for (T& item : kept) onDestroy_(item);
    }
  }
  void Dispose() { Clear(); }

  // Items created and not destroyed, handed out or kept.
  int CountAll() const { return countAll_; }
  int CountActive() const { return countAll_ - CountInactive(); }
  int CountInactive() const { return static_cast<int>(kept_.size()); }

 private:
  T CreateItem() {
    ++countAll_;
    return create_();
  }
  T TakeKept() {
    T item = std::move(kept_.back());
    kept_.pop_back();
    return item;
  }

  Create create_;
  Action onGet_;
  Action onRelease_;
  Action onDestroy_;
  int maxKept_;
  int countAll_ = 0;
  std::vector<T> kept_;
};

}  // namespace engine
