/*
 * Folds layer numbers into one 32-bit mask.
 */
#include "engine/fsm/LayerMask.h"

namespace engine {

uint32_t LayerMaskFrom(const ArrayParam<IntParam>& layers, bool invert) {
  uint32_t mask = 0;
  for (size_t i = 0; i < layers.Length(); ++i) {
    // Keeps negative layers in range: -1 becomes 31, and 33 becomes 1.
    const int layer = ((layers.Get(i) % 32) + 32) % 32;
    mask |= 1u << unsigned(layer);
  }
  if (invert) mask = ~mask;
  if (mask == 0) mask = ~(1u << 2);
  return mask;
}

}  // namespace engine
