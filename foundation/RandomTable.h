#pragma once

#include <span>
#include <type_traits>

#include "engine/core/Random.h"
#include "foundation/WeightedItem.h"

// Weighted random choice over entries derived from WeightedItem. One draw per choice.
template <class T>
class RandomTable final {
  static_assert(std::is_base_of_v<WeightedItem, std::remove_const_t<T>>, "entries derive from WeightedItem");

 public:
  RandomTable() = delete;

  // False (and `value` null) with no entries. Otherwise r is drawn in [0, total weight] and the
  // first entry whose running total exceeds r is chosen; the last one when none does (r on the
  // total, or every weight 0).
  static bool TrySelectValue(std::span<T> items, T*& value) {
    value = nullptr;
    if (items.empty()) return false;
    float total = 0.0f;
    for (const T& item : items) total += item.weight;
    const float r = engine::Random::Float(0.0f, total);
    float running = 0.0f;
    for (T& item : items) {
      running += item.weight;
      if (running > r) {
        value = &item;
        return true;
      }
    }
    value = &items.back();
    return true;
  }

  // The chosen entry, or null with no entries.
  static T* SelectValue(std::span<T> items) {
    T* value = nullptr;
    return TrySelectValue(items, value) ? value : nullptr;
  }
};
