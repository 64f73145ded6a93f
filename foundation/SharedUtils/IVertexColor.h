#pragma once

#include "engine/sprites/IVertexColor.h"

namespace Tolvane::SharedUtils {

// Components tinted through a colour of their own (the toolkit sprite, property-block setters).
using IVertexColor = engine::IVertexColor;

}  // namespace Tolvane::SharedUtils
