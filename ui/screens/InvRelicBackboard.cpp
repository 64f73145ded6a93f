/*
 * Chooses between the lit and unlit backboard sprite from the four found flags each time the
 * component is enabled, so a relic found meanwhile shows at the next enable.
 */
#include "ui/screens/InvRelicBackboard.h"

#include "engine/core/SceneObject.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/SpriteDraw.h"
#include "persistence/PlayerData.h"

REFLECT_TYPE(InvRelicBackboard, engine::Component) {
  REFLECT_FIELD(activeSprite);
  REFLECT_FIELD(inactiveSprite);
  REFLECT_FIELD_NOSAVE(playerData);
  REFLECT_FIELD_NOSAVE(spriteRenderer);
}

void InvRelicBackboard::OnCreate() { spriteRenderer = Object().Get<engine::SpriteDraw>(); }

void InvRelicBackboard::OnEnable() {
  if (playerData == nullptr) playerData = PlayerData::sharedInstance();
  engine::SpriteDraw* sprite = spriteRenderer.Get();
  if (sprite == nullptr) return;
  const PlayerData& pd = *playerData;
  // One flag is enough, whichever it is; only four false flags give inactiveSprite.
  const bool anyFound = pd.foundTrinket1 || pd.foundTrinket2 || pd.foundTrinket3 || pd.foundTrinket4;
  sprite->sprite = anyFound ? activeSprite : inactiveSprite;
}
