#pragma once

namespace Tolvane::SharedUtils {

// Common base of the override kinds, so that editing tools can find them all.
struct OverrideValueBase {};

}  // namespace Tolvane::SharedUtils
