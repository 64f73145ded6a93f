/*
 * Chooses the backboard's sprite from two player-data flags each time the component is enabled; a
 * flag that changes meanwhile shows at the next enable.
 */
#include "ui/screens/InvNailArtBackboard.h"

#include "engine/core/SceneObject.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/SpriteDraw.h"
#include "persistence/PlayerData.h"

REFLECT_TYPE(InvNailArtBackboard, engine::Component) {
  REFLECT_FIELD(activeSprite);
  REFLECT_FIELD(inactiveSprite);
  REFLECT_FIELD_NOSAVE(playerData);
  REFLECT_FIELD_NOSAVE(spriteRenderer);
}

void InvNailArtBackboard::OnCreate() { spriteRenderer = Object().Get<engine::SpriteDraw>(); }

void InvNailArtBackboard::OnEnable() {
  if (playerData == nullptr) playerData = PlayerData::sharedInstance();
  engine::SpriteDraw* sprite = spriteRenderer.Get();
  if (sprite == nullptr) return;
  const PlayerData& pd = *playerData;
  // The whole || expression is the condition: knowing none or all gives inactiveSprite, only the
  // state between gives activeSprite.
  sprite->sprite = !pd.hasNailArt || pd.hasAllNailArts ? inactiveSprite : activeSprite;
}
