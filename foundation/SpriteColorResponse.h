#pragma once

#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/sprites/ToolkitSprite.h"

// A toolkit sprite and the colour a build-type response gives it.
struct SpriteColorResponse {
  engine::Ref<engine::ToolkitSprite> Sprite;
  engine::Color Color{};
};
