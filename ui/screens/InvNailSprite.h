#pragma once

#include <memory>

#include "engine/core/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"

namespace engine {
class SpriteDraw;
}
class PlayerData;

// The nail in the inventory, drawn at its upgrade level: one sprite per level, the first for
// an unupgraded nail and for any count the smith never reaches.
class InvNailSprite final : public engine::Component {
 public:
  engine::Asset<engine::Sprite> level1;
  engine::Asset<engine::Sprite> level2;
  engine::Asset<engine::Sprite> level3;
  engine::Asset<engine::Sprite> level4;
  engine::Asset<engine::Sprite> level5;
  engine::Ref<engine::SpriteDraw> spriteRenderer;
  std::shared_ptr<PlayerData> playerData;

 protected:
  void OnCreate() override;
  void OnEnable() override;
};
