#pragma once

#include <string>

#include "engine/core/Asset.h"
#include "engine/render/Sprite.h"

#include "input/GlobalEnums.Input.h"

// The picture and short label that show one key, mouse button or controller control. Made
// afresh for every request; `symbol` is empty for controller pictures.
struct ButtonSkin {
  engine::Asset<engine::Sprite> sprite;
  std::string symbol;
  GlobalEnums::ButtonSkinType skinType = GlobalEnums::ButtonSkinType::BLANK;
};
