/*
 * Picks a sprite for the running platform each time the component is enabled, by scanning the rows
 * in order.
 */
#include "ui/widgets/PlatformSpecificSprite.h"

#include "engine/platform/App.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/SpriteDraw.h"

REFLECT_RECORD(PlatformSpriteMatch) {
  REFLECT_FIELD(Platform);
  REFLECT_FIELD(Sprite);
}

REFLECT_TYPE(PlatformSpecificSprite, engine::Component) {
  REFLECT_FIELD(spriteRenderer);
  REFLECT_FIELD(sprites);
}

void PlatformSpecificSprite::OnEnable() {
  engine::SpriteDraw* renderer = spriteRenderer.Get();
  if (renderer == nullptr) return;
  const engine::PlatformId platform = engine::App::Platform();
  for (const PlatformSpriteMatch& match : sprites) {
    // The first matching row wins, so a later duplicate for the same platform is not used.
    if (match.Platform == platform) {
      renderer->sprite = match.Sprite;
      return;
    }
  }
}
