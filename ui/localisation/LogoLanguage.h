#pragma once

#include "engine/core/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

class GameManager;
namespace engine {
class Sprite;
class SpriteDraw;
class UiImage;
}  // namespace engine

// A logo drawn in the simplified or traditional Chinese version where one exists, the English
// one otherwise, on a sprite renderer, an interface image or both.
class LogoLanguage : public engine::Component {
 public:
  engine::Ref<engine::SpriteDraw> spriteRenderer;
  engine::Ref<engine::UiImage> uiImage;
  bool setNativeSize = true;
  engine::Asset<engine::Sprite> englishSprite;
  engine::Asset<engine::Sprite> chineseSprite;
  engine::Asset<engine::Sprite> chineseTraditionalSprite;

  void SetSprite();

  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Ref<GameManager> gm_;
  engine::Event<>::Token refreshToken_ = 0;
};
