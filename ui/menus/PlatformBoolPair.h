#pragma once

#include "engine/platform/PlatformId.h"

// One row of a platform condition: whether the entry exists on that runtime platform.
struct PlatformBoolPair {
  engine::PlatformId platform = engine::PlatformId::MacEditor;
  bool activate = false;
};
