#pragma once

// Base of a weighted random-table entry; concrete entries derive from it and add their value.
struct WeightedItem {
  float weight = 1.0f;

  float Weight() const noexcept { return weight; }
};
