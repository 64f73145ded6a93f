/*
 * Draws the vessel-fragment display from player data each time the component is enabled. Both
 * paths through OnEnable assign all four renderers, so no sprite from an earlier state is left
 * behind.
 */
#include "ui/screens/InvVesselFragments.h"

#include "engine/core/SceneObject.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/SpriteDraw.h"
#include "persistence/PlayerData.h"

REFLECT_TYPE(InvVesselFragments, engine::Component) {
  REFLECT_FIELD(self);
  REFLECT_FIELD(piece1);
  REFLECT_FIELD(piece2);
  REFLECT_FIELD(full);
  REFLECT_FIELD(backboardSprite);
  REFLECT_FIELD(singlePieceSprite);
  REFLECT_FIELD(doublePieceSprite);
  REFLECT_FIELD(fullSprite);
  REFLECT_FIELD(emptySprite);
  REFLECT_FIELD_NOSAVE(playerData);
}

namespace {

// A renderer that is not set is skipped, so one missing slot doesn't stop the others from being
// drawn.
void Show(const engine::Ref<engine::SpriteDraw>& renderer, const engine::Asset<engine::Sprite>& sprite) {
  if (engine::SpriteDraw* draw = renderer.Get()) draw->sprite = sprite;
}

}  // namespace

void InvVesselFragments::OnCreate() {
  // The backboard is the sprite on this object unless scene data names another.
  if (!self) self = Object().Get<engine::SpriteDraw>();
}

void InvVesselFragments::OnEnable() {
  if (playerData == nullptr) playerData = PlayerData::sharedInstance();
  const PlayerData& pd = *playerData;
  // Reserve at its cap means no vessel is left to build, so the fragment count is not looked at.
  if (pd.MPReserveMax == pd.MPReserveCap) {
    Show(full, fullSprite);
    Show(self, emptySprite);
    Show(piece1, emptySprite);
    Show(piece2, emptySprite);
    return;
  }
  Show(full, emptySprite);
  Show(self, backboardSprite);
  // The second piece is drawn as one sprite holding both, so the first slot goes empty.
  switch (pd.vesselFragments) {
    case 1:
      Show(piece1, singlePieceSprite);
      Show(piece2, emptySprite);
      break;
    case 2:
      Show(piece1, emptySprite);
      Show(piece2, doublePieceSprite);
      break;
    // Zero fragments, or a count outside 1 and 2, leaves the bare backboard.
    default:
      Show(piece1, emptySprite);
      Show(piece2, emptySprite);
      break;
  }
}
