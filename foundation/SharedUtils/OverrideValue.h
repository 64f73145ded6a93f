#pragma once

#include "foundation/SharedUtils/OverrideValueBase.h"

namespace Tolvane::SharedUtils {

// A value that replaces what its user would otherwise take, but only while IsEnabled; when
// clear, Value is ignored. A new override is disabled and holds T's default.
template <class T>
struct OverrideValue : OverrideValueBase {
  bool IsEnabled = false;
  T Value{};
};

}  // namespace Tolvane::SharedUtils
