#pragma once

#include <cstdint>

#include "engine/core/Asset.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"

#include "persistence/GlobalEnums.Persistence.h"

class ControllerButtonPositions;

// One controller picture of the controller menu, with the labels placed over it.
struct ControllerImage {
  GlobalEnums::GamepadType gamepadType = GlobalEnums::GamepadType::NONE;
  // Bit n set: the picture is for runtime platform number n. 0: every platform.
  int64_t platformSpecific = 0;
  engine::Asset<engine::Sprite> sprite;
  engine::Ref<ControllerButtonPositions> buttonPositions;
  float displayScale = 1.0f;
  float offsetY = 0.0f;
};
