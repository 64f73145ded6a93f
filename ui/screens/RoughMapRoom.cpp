/*
 * Swaps in the finished sprite when the room is enabled and either its name is among the player's
 * mapped scenes or all rooms count as mapped. The check repeats at each enable until it succeeds,
 * after which the displayed flag ends it early.
 */
#include "ui/screens/RoughMapRoom.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/SpriteDraw.h"
#include "flow/GameManager.h"
#include "persistence/PlayerData.h"

REFLECT_TYPE(RoughMapRoom, engine::Component) {
  REFLECT_FIELD(fullSprite);
  REFLECT_FIELD_NOSAVE(pd);
  REFLECT_FIELD_NOSAVE(gm);
  REFLECT_FIELD_NOSAVE(sr);
  REFLECT_FIELD(fullSpriteDisplayed);
}

void RoughMapRoom::TakeReferences() {
  pd = PlayerData::sharedInstance();
  gm = engine::Ref<GameManager>(GameManager::UnsafeInstance());
  sr = engine::Ref<engine::SpriteDraw>(Object().Get<engine::SpriteDraw>());
}

void RoughMapRoom::OnStart() { TakeReferences(); }

void RoughMapRoom::OnEnable() {
  if (fullSpriteDisplayed) return;
  // Fetches the references here if OnStart has not done so yet.
  if (pd == nullptr) TakeReferences();
  const std::vector<std::string>& mapped = pd->scenesMapped;
  if (std::find(mapped.begin(), mapped.end(), Object().name) == mapped.end() && !pd->mapAllRooms) return;
  if (engine::SpriteDraw* renderer = sr.Get()) renderer->sprite = fullSprite;
  fullSpriteDisplayed = true;
}
