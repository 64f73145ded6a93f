#pragma once

#include <memory>

#include "engine/core/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"

namespace engine {
class SpriteDraw;
}
class GameManager;
class PlayerData;

// A room drawn roughly until it is mapped; then its finished drawing replaces the rough one for
// good. The object is named after the room's scene.
class RoughMapRoom final : public engine::Component {
 public:
  engine::Asset<engine::Sprite> fullSprite;
  std::shared_ptr<PlayerData> pd;
  engine::Ref<GameManager> gm;
  engine::Ref<engine::SpriteDraw> sr;
  bool fullSpriteDisplayed = false;

 protected:
  void OnEnable() override;
  void OnStart() override;

 private:
  void TakeReferences();
};
