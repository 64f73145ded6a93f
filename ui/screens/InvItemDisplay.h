#pragma once

#include <memory>
#include <string>

#include "engine/core/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"

namespace engine {
class SpriteDraw;
}
class PlayerData;

// An inventory item that shows its owned sprite while the player-data bool it names is set,
// and its not-owned sprite otherwise, chosen afresh each time its pane is shown.
class InvItemDisplay final : public engine::Component {
 public:
  std::string playerDataBool;
  engine::Asset<engine::Sprite> activeSprite;
  engine::Asset<engine::Sprite> inactiveSprite;
  std::shared_ptr<PlayerData> playerData;
  engine::Ref<engine::SpriteDraw> spriteRenderer;

 protected:
  void OnCreate() override;
  void OnEnable() override;
};
