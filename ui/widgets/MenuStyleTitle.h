#pragma once

#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/platform/PlatformId.h"

namespace engine {
class Sprite;
class SpriteDraw;
}  // namespace engine

// The title logo of a menu style, in the current language.
class MenuStyleTitle : public engine::Component {
 public:
  struct TitleSpriteCollection {
    // The platforms this set is drawn for; elsewhere the default set is.
    std::vector<engine::PlatformId> PlatformWhitelist;
    engine::Asset<engine::Sprite> Default;
    engine::Asset<engine::Sprite> Chinese;
    engine::Asset<engine::Sprite> ChineseTraditional;
    engine::Asset<engine::Sprite> Russian;
    engine::Asset<engine::Sprite> Italian;
    engine::Asset<engine::Sprite> Japanese;
    engine::Asset<engine::Sprite> Spanish;
    engine::Asset<engine::Sprite> Korean;
    engine::Asset<engine::Sprite> French;
    engine::Asset<engine::Sprite> BrazilianPT;
  };

  engine::Ref<engine::SpriteDraw> Title;
  TitleSpriteCollection DefaultTitleSprite;
  std::vector<TitleSpriteCollection> TitleSprites;

  void SetTitle(int index);
};
