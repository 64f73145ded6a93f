#pragma once

#include "actions/movement/DistanceFlySmooth.h"

// The same flight as DistanceFlySmooth under the name scene data also uses.
class SmoothFlyTo final : public DistanceFlySmooth {};
