/*
 * Turns an action's weight list into one clip index: the params are evaluated into plain floats,
 * drawn from once, and the result is checked against the clip count.
 */
#include "actions/presentation/ClipDraw.h"

#include <span>
#include <vector>

#include "engine/core/Format.h"
#include "engine/fsm/Action.h"
#include "engine/fsm/WeightedPick.h"

int DrawClip(const engine::Action& action, const engine::ArrayParam<engine::FloatParam>& weights,
             std::size_t clipCount) {
  std::vector<float> drawWeights(weights.Length());
  for (std::size_t i = 0; i < drawWeights.size(); ++i) drawWeights[i] = weights.Get(i);
  const int index = engine::WeightedPick(std::span<const float>(drawWeights));
  // A negative draw returns unlogged, tested before the cast because -1 as size_t would be huge.
  // With 3 weights and 2 clips, a draw of 2 fails 2 < 2 and is logged.
  if (index < 0 || static_cast<std::size_t>(index) < clipCount) return index;
  action.Log(engine::LogLevel::Error,
             engine::Format("{0}: drew entry {1} of {2} weights, but there are only {3} clips", action.TypeName(),
                            index, drawWeights.size(), clipCount));
  return -1;
}
