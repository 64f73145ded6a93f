/*
 * Picks a sprite for the current language and puts it on the targets that are set. SetSprite runs
 * on each enable and again whenever the game manager raises RefreshLanguageText, to which the
 * component is subscribed only while enabled.
 */
#include "ui/localisation/LogoLanguage.h"

#include "engine/reflect/Reflect.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteDraw.h"
#include "engine/ui/UiImage.h"
#include "flow/GameManager.h"
#include "ui/localisation/Localization/Language.h"

REFLECT_TYPE(LogoLanguage, engine::Component) {
  REFLECT_FIELD(spriteRenderer);
  REFLECT_FIELD(uiImage);
  REFLECT_FIELD(setNativeSize);
  REFLECT_FIELD(englishSprite);
  REFLECT_FIELD(chineseSprite);
  REFLECT_FIELD(chineseTraditionalSprite);
  REFLECT_METHOD(SetSprite);
}

void LogoLanguage::OnEnable() {
  GameManager* manager = GameManager::UnsafeInstance();
  gm_ = engine::Ref<GameManager>(manager);
  if (manager != nullptr) refreshToken_ = manager->RefreshLanguageText.Add(*this, [this] { SetSprite(); });
  SetSprite();
}

void LogoLanguage::OnDisable() {
  // The manager remembered by OnEnable is used, because the token belongs to that manager's event.
  if (GameManager* manager = gm_.Get()) manager->RefreshLanguageText.Remove(refreshToken_);
  refreshToken_ = 0;
  gm_.Reset();
}

void LogoLanguage::SetSprite() {
  using Tolvane::Localization::LanguageCode;
  const LanguageCode language = Tolvane::Localization::Language::CurrentLanguage();
  // English is the starting choice, so ZH_TW without a traditional sprite shows English and does
  // not fall back to the simplified one.
  engine::Asset<engine::Sprite> sprite = englishSprite;
  if (language == LanguageCode::ZH_TW && chineseTraditionalSprite) {
    sprite = chineseTraditionalSprite;
  } else if (language == LanguageCode::ZH && chineseSprite) {
    sprite = chineseSprite;
  }
  if (engine::SpriteDraw* renderer = spriteRenderer.Get()) renderer->sprite = sprite;
  if (engine::UiImage* image = uiImage.Get()) {
    image->sprite = sprite;
    // The size is taken after the new sprite is assigned, otherwise it would fit the old one.
    if (setNativeSize) image->SizeToSprite();
  }
}
