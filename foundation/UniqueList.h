#pragma once

#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

// A list without duplicates that callers can walk while the walked objects remove themselves.
// The membership set is the truth; List() is a view rebuilt from it when it is stale. Pattern:
// ReserveListUsage, read List() once, walk that list (Remove and Clear only mark the view),
// ReleaseListUsage. Members are listed in the order they were added. Main thread only.
template <class T, class Hash = std::hash<T>>
class UniqueList {
 public:
  const std::vector<T>& List() {
    if (dirty) {
      dirty = false;
      list.clear();
      std::vector<std::pair<uint64_t, const T*>> order;
      order.reserve(hashSet.size());
      for (const auto& [item, sequence] : hashSet) order.emplace_back(sequence, &item);
      std::sort(order.begin(), order.end());
      for (const auto& entry : order) list.push_back(*entry.second);
    }
    return list;
  }

  int Count() const noexcept { return static_cast<int>(hashSet.size()); }

  bool Add(const T& item) {
    const bool added = hashSet.try_emplace(item, nextSequence_).second;
    if (added) {
      ++nextSequence_;
      dirty = true;
    }
    return added;
  }

  bool Remove(const T& item) {
    if (hashSet.erase(item) == 0) return false;
    dirty = true;
    if (hashSet.empty()) {
      if (reservationCount != 0) {
        pendingClear = true;
      } else {
        list.clear();
        dirty = false;
      }
    }
    return true;
  }

  void Clear() {
    hashSet.clear();
    if (reservationCount != 0) {
      dirty = true;
      pendingClear = true;
    } else {
      list.clear();
      dirty = false;
    }
  }

  void FullClear() {
    hashSet.clear();
    list.clear();
    dirty = false;
    pendingClear = false;
    reservationCount = 0;
  }

  void ReserveListUsage() { ++reservationCount; }

  void ReleaseListUsage() {
    --reservationCount;
    if (reservationCount > 0) return;
    reservationCount = 0;
    if (pendingClear) {
      // Members added while the emptying waited are kept: the view is rebuilt from the set.
      list.clear();
      dirty = !hashSet.empty();
      pendingClear = false;
    }
  }

 private:
  std::unordered_map<T, uint64_t, Hash> hashSet;  // member -> order of addition
  std::vector<T> list;
  bool dirty = false;
  bool pendingClear = false;
  int32_t reservationCount = 0;
  uint64_t nextSequence_ = 0;
};
