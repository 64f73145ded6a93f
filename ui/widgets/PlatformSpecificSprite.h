#pragma once

#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/platform/PlatformId.h"
#include "engine/render/Sprite.h"

namespace engine {
class SpriteDraw;
}

// One row of a platform-specific sprite: the sprite shown on that runtime platform.
struct PlatformSpriteMatch {
  engine::PlatformId Platform = engine::PlatformId::MacEditor;
  engine::Asset<engine::Sprite> Sprite;
};

// Shows the sprite of the running platform; without a match the sprite stays.
class PlatformSpecificSprite : public engine::Component {
 public:
  engine::Ref<engine::SpriteDraw> spriteRenderer;
  std::vector<PlatformSpriteMatch> sprites;

  void OnEnable() override;
};
