#pragma once

#include "engine/core/Component.h"

// A marker the hero's contacts look for: Too steep to stand on or cling to: no landing and no wall.
class SteepSlope final : public engine::Component {};
