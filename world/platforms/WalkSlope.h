#pragma once

#include "engine/core/Component.h"

// Retired: it only reports itself, so that old templates still carrying it get cleaned up.
class WalkSlope final : public engine::Component {
 public:
  void OnStart() override;
};
