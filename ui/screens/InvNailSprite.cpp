/*
 * Sets the nail's sprite from the saved upgrade count whenever the component is enabled, using the
 * renderer that OnCreate looked up.
 */
#include "ui/screens/InvNailSprite.h"

#include "engine/core/SceneObject.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/SpriteDraw.h"
#include "persistence/PlayerData.h"

REFLECT_TYPE(InvNailSprite, engine::Component) {
  REFLECT_FIELD(level1);
  REFLECT_FIELD(level2);
  REFLECT_FIELD(level3);
  REFLECT_FIELD(level4);
  REFLECT_FIELD(level5);
  REFLECT_FIELD_NOSAVE(spriteRenderer);
  REFLECT_FIELD_NOSAVE(playerData);
}

void InvNailSprite::OnCreate() { spriteRenderer = Object().Get<engine::SpriteDraw>(); }

void InvNailSprite::OnEnable() {
  if (playerData == nullptr) playerData = PlayerData::sharedInstance();
  engine::SpriteDraw* sprite = spriteRenderer.Get();
  if (sprite == nullptr) return;
  // The count is one behind the sprite's number: 1 upgrade draws level2 and 4 draw level5. Zero
  // has no case of its own and reaches the default with out-of-range counts such as 5.
  switch (playerData->GetInt("nailSmithUpgrades")) {
    case 1: sprite->sprite = level2; break;
    case 2: sprite->sprite = level3; break;
    case 3: sprite->sprite = level4; break;
    case 4: sprite->sprite = level5; break;
    default: sprite->sprite = level1; break;
  }
}
