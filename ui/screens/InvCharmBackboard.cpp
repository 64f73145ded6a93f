/*
 * Refreshes one charm slot from the player data each time it is enabled: the icon is placed once,
 * the orb is shown for a charm that is both owned and new, and the sprite is swapped when
 * ownership has changed. SelectCharm clears the new flag, so later enables no longer switch the
 * orb on.
 */
#include "ui/screens/InvCharmBackboard.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/SpriteDraw.h"
#include "persistence/PlayerData.h"
#include "presentation/SimpleFadeOut.h"

REFLECT_TYPE(InvCharmBackboard, engine::Component) {
  REFLECT_FIELD(charmObject);
  REFLECT_FIELD(newOrb);
  REFLECT_FIELD(charmNum);
  REFLECT_FIELD(charmNumString);
  REFLECT_FIELD(gotCharmString);
  REFLECT_FIELD(newCharmString);
  REFLECT_FIELD(blankSprite);
  REFLECT_FIELD(activeSprite);
  REFLECT_FIELD_NOSAVE(positionedCharm);
  REFLECT_FIELD_NOSAVE(playerData);
  REFLECT_FIELD(orb);
  REFLECT_FIELD_NOSAVE(spriteRenderer);
  REFLECT_FIELD_NOSAVE(blanked);
  REFLECT_METHOD(SelectCharm);
  REFLECT_METHOD(GetCharmNum);
  REFLECT_METHOD(GetCharmString);
  REFLECT_METHOD(GetCharmNumString);
}

void InvCharmBackboard::OnCreate() { spriteRenderer = Object().Get<engine::SpriteDraw>(); }

void InvCharmBackboard::OnEnable() {
  if (playerData == nullptr) playerData = PlayerData::sharedInstance();
  if (!positionedCharm) {
    // Just in front of the backboard, so the icon draws over it.
    if (engine::SceneObject* charm = charmObject.Get()) {
      // The backboard's local position is given to the charm as its own, which lines up only while
      // both sit in the same parent space.
      const engine::Vec3 local = Transform().LocalPosition();
      charm->Transform().SetLocalPosition(engine::Vec3(local.x, local.y, local.z - 0.001f));
    }
    positionedCharm = true;
  }
  const bool owned = playerData->GetBool(gotCharmString);
  if (owned && playerData->GetBool(newCharmString)) {
    if (engine::SceneObject* orbObject = newOrb.Get()) orbObject->SetActive(true);
  }
  // The owned look is the blank backboard: the icon on it shows the charm.
  if (owned && !blanked) {
    // The blanked flag remembers the last swap, so the sprite is written only on a change. It
    // starts false, so a charm not yet owned keeps the sprite its renderer came with.
    if (engine::SpriteDraw* sprite = spriteRenderer.Get()) sprite->sprite = blankSprite;
    blanked = true;
  } else if (!owned && blanked) {
    if (engine::SpriteDraw* sprite = spriteRenderer.Get()) sprite->sprite = activeSprite;
    blanked = false;
  }
}

void InvCharmBackboard::SelectCharm() {
  // Fetched here too, so the call does not depend on OnEnable having run.
  if (playerData == nullptr) playerData = PlayerData::sharedInstance();
  // Selecting a charm already seen stops here, so its orb is not faded again.
  if (!playerData->GetBool(newCharmString)) return;
  playerData->SetBool(newCharmString, false);
  if (engine::SceneObject* orbObject = newOrb.Get()) {
    if (SimpleFadeOut* fade = orbObject->Get<SimpleFadeOut>()) fade->FadeOut();
  }
}
