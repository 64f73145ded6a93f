#pragma once

#include <span>

namespace engine {

// An index drawn in proportion to the weights (entries of zero or negative weight are never
// drawn); -1 when no weight is positive. Uses the engine's random source.
int WeightedPick(std::span<const float> weights);

}  // namespace engine
