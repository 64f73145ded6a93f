/*
 * Picks an index by laying the positive weights end to end and finding the stretch a random number
 * falls in.
 */
#include "engine/fsm/WeightedPick.h"

#include "engine/core/Random.h"

namespace engine {

int WeightedPick(std::span<const float> weights) {
  float total = 0.0f;
  int last = -1;
  for (size_t i = 0; i < weights.size(); ++i) {
    if (weights[i] > 0.0f) {
      total += weights[i];
      last = int(i);
    }
  }
  if (last < 0) return -1;
  const float r = Random::Float(0.0f, total);
  float upTo = 0.0f;
  for (size_t i = 0; i < weights.size(); ++i) {
    if (weights[i] <= 0.0f) continue;
    upTo += weights[i];
    // With weights 1, 0, 3 the total is 4: r = 0.5 gives index 0, while r = 1 gives index 2.
    if (r < upTo) return int(i);
  }
  return last;  // r == total (the closed upper end) or rounding
}

}  // namespace engine
