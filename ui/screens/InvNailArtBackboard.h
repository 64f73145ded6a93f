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

// The nail arts' backboard: lit while the hero knows some nail arts but not yet all of them.
class InvNailArtBackboard final : public engine::Component {
 public:
  engine::Asset<engine::Sprite> activeSprite;
  engine::Asset<engine::Sprite> inactiveSprite;
  std::shared_ptr<PlayerData> playerData;
  engine::Ref<engine::SpriteDraw> spriteRenderer;

 protected:
  void OnCreate() override;
  void OnEnable() override;
};
