#pragma once

#include "engine/core/Component.h"

// A marker the hero's contacts look for: A wall the hero cannot slide down.
class NonSlider : public engine::Component {};
