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

// The relics' backboard: lit once any of the four relics has been found.
class InvRelicBackboard final : public engine::Component {
 public:
  engine::Asset<engine::Sprite> activeSprite;
  engine::Asset<engine::Sprite> inactiveSprite;
  std::shared_ptr<PlayerData> playerData;
  engine::Ref<engine::SpriteDraw> spriteRenderer;

 protected:
  void OnCreate() override;
  void OnEnable() override;
};
