#pragma once

#include <cstdint>

#include "engine/core/Component.h"

// The point the gameplay camera follows.
class CameraTarget : public engine::Component {
 public:
  enum class TargetMode : int32_t { FOLLOW_HERO = 0, LOCK_ZONE = 1, BOSS = 2, FREE = 3 };

  TargetMode mode = TargetMode::FOLLOW_HERO;
};
