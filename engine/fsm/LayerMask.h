#pragma once

#include <cstdint>

#include "engine/fsm/ArrayParam.h"

namespace engine {

// A layer mask from a list of layers: bit (layer mod 32) for each entry, the whole mask
// inverted when `invert`; a result of 0 means every layer but layer 2.
uint32_t LayerMaskFrom(const ArrayParam<IntParam>& layers, bool invert);

}  // namespace engine
