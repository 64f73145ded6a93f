#pragma once

#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "ui/localisation/Localization/LanguageCode.h"

namespace engine {
class Sprite;
class SpriteDraw;
}  // namespace engine

// Chooses its object's sprite by the language current at start; languages without a pair keep
// the sprite the object has.
class LocaliseSprite : public engine::Component {
 public:
  struct LangSpritePair {
    Tolvane::Localization::LanguageCode language = Tolvane::Localization::LanguageCode::N;
    engine::Asset<engine::Sprite> sprite;
  };

  std::vector<LangSpritePair> sprites;
  engine::Ref<engine::SpriteDraw> spriteRenderer;

  void OnCreate() override;
  void OnStart() override;
};
