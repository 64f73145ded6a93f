/*
 * Swaps the object's sprite once, at start, for the one paired with the current language; OnCreate
 * finds the renderer beforehand.
 */
#include "ui/localisation/LocaliseSprite.h"

#include "engine/core/SceneObject.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteDraw.h"
#include "ui/localisation/Localization/Language.h"

REFLECT_RECORD_NAMED(LocaliseSprite::LangSpritePair, "LocaliseSprite.LangSpritePair") {
  REFLECT_FIELD(language);
  REFLECT_FIELD(sprite);
}

REFLECT_TYPE(LocaliseSprite, engine::Component) { REFLECT_FIELD(sprites); }

void LocaliseSprite::OnCreate() {
  spriteRenderer = engine::Ref<engine::SpriteDraw>(Object().Get<engine::SpriteDraw>());
}

void LocaliseSprite::OnStart() {
  const auto current = Tolvane::Localization::Language::CurrentLanguage();
  for (const LangSpritePair& pair : sprites) {
    if (pair.language != current) continue;
    if (engine::SpriteDraw* renderer = spriteRenderer.Get()) renderer->sprite = pair.sprite;
    // The first pair for the language decides, even if its sprite is empty or the object has no
    // renderer; later duplicates are not reached.
    return;
  }
}
