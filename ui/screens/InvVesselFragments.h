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

// The soul-vessel fragments: a backboard with one or two pieces on it, or, once every vessel is
// whole, only the full sprite (the backboard and both piece slots go empty).
class InvVesselFragments final : public engine::Component {
 public:
  engine::Ref<engine::SpriteDraw> self;
  engine::Ref<engine::SpriteDraw> piece1;
  engine::Ref<engine::SpriteDraw> piece2;
  engine::Ref<engine::SpriteDraw> full;
  engine::Asset<engine::Sprite> backboardSprite;
  engine::Asset<engine::Sprite> singlePieceSprite;
  engine::Asset<engine::Sprite> doublePieceSprite;
  engine::Asset<engine::Sprite> fullSprite;
  engine::Asset<engine::Sprite> emptySprite;
  std::shared_ptr<PlayerData> playerData;

 protected:
  void OnCreate() override;
  void OnEnable() override;
};
