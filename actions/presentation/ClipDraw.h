#pragma once

#include <cstddef>

#include "engine/fsm/ArrayParam.h"
#include "engine/fsm/Param.h"

namespace engine {
class Action;
}

// Draws a clip index by `weights` for an action that keeps its clips in a list beside them.
// -1 when nothing is drawn, and when the draw lands past the clips: then one error names the
// action and both lengths.
int DrawClip(const engine::Action& action, const engine::ArrayParam<engine::FloatParam>& weights,
             std::size_t clipCount);
