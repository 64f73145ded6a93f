#pragma once

#include "engine/core/Component.h"

// A marker the health manager looks for: a blocked hit on this object makes no clink (no "HIT",
// no hero recoil, no freeze, no shake, no spark).
class DontClinkGates final : public engine::Component {};
