#pragma once

#include <cstdint>

namespace Tolvane::Cinematics {

// Stored in scene data.
enum class CinematicVideoFaderStyles : int32_t { Black = 0, White = 1 };

}  // namespace Tolvane::Cinematics
