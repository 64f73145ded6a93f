/*
 * Counts the marker colours the player owns each time the button is enabled and hides the button
 * when they are too few. The verdict stays in shouldDisable, which the frame step reads to hide it
 * again if keepDisabled asks for that.
 */
#include "ui/screens/MapMarkerButton.h"

#include "engine/core/SceneObject.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/SpriteDraw.h"
#include "flow/GameManager.h"
#include "persistence/PlayerData.h"

REFLECT_ENUM(MapMarkerButton::DisableType, "MapMarkerButton.DisableType") {
  REFLECT_ENUM_VALUE(HideObject);
  REFLECT_ENUM_VALUE(HideSprite);
}

REFLECT_TYPE(MapMarkerButton, engine::Component) {
  REFLECT_FIELD(neededMarkerTypes);
  REFLECT_FIELD(disable);
  REFLECT_FIELD(keepDisabled);
  REFLECT_FIELD(shouldDisable);
  REFLECT_FIELD_NOSAVE(spriteRenderer);
}

void MapMarkerButton::OnCreate() {
  spriteRenderer = engine::Ref<engine::SpriteDraw>(Object().Get<engine::SpriteDraw>());
}

void MapMarkerButton::OnEnable() {
  const GameManager* gm = GameManager::UnsafeInstance();
  const PlayerData& pd = gm != nullptr && gm->playerData != nullptr ? *gm->playerData : PlayerData::instance();
  // Each owned colour adds one: with the default need of 2, red alone gives 1 < 2 and hides, red
  // and blue give 2 and do not.
  const int owned = int(pd.hasMarker_r) + int(pd.hasMarker_b) + int(pd.hasMarker_y) + int(pd.hasMarker_w);
  shouldDisable = owned < neededMarkerTypes;
  if (shouldDisable) Hide();
}

void MapMarkerButton::OnFrame() {
  if (keepDisabled && shouldDisable) Hide();
}

void MapMarkerButton::Hide() {
  if (disable == DisableType::HideObject) {
    if (Object().OwnActive()) Object().SetActive(false);
  } else if (engine::SpriteDraw* sprite = spriteRenderer.Get(); sprite != nullptr && sprite->Enabled()) {
    sprite->SetEnabled(false);
  }
}
