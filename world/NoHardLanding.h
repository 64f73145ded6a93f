#pragma once

#include "engine/core/Component.h"

// A marker the hero's contacts look for: Landing on this object is never hard.
class NoHardLanding final : public engine::Component {};
