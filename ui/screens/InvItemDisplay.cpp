/*
 * Picks the item's sprite from one player-data bool on enable; a flag that changes while the item
 * is showing takes effect at the next enable.
 */
#include "ui/screens/InvItemDisplay.h"

#include "engine/core/SceneObject.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/SpriteDraw.h"
#include "persistence/PlayerData.h"

REFLECT_TYPE(InvItemDisplay, engine::Component) {
  REFLECT_FIELD(playerDataBool);
  REFLECT_FIELD(activeSprite);
  REFLECT_FIELD(inactiveSprite);
  REFLECT_FIELD_NOSAVE(playerData);
  REFLECT_FIELD_NOSAVE(spriteRenderer);
}

void InvItemDisplay::OnCreate() { spriteRenderer = Object().Get<engine::SpriteDraw>(); }

void InvItemDisplay::OnEnable() {
  if (playerData == nullptr) playerData = PlayerData::sharedInstance();
  engine::SpriteDraw* sprite = spriteRenderer.Get();
  // An object without a sprite renderer has nothing to update.
  if (sprite == nullptr) return;
  sprite->sprite = playerData->GetBool(playerDataBool) ? activeSprite : inactiveSprite;
}
