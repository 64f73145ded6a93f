/*
 * TakeData caches the manager and its player data, and each enable tests the flag against that
 * cache.
 */
#include "world/props/DeactivateIfPlayerdataFalse.h"

#include "engine/core/SceneObject.h"
#include "engine/reflect/Reflect.h"
#include "flow/GameManager.h"
#include "persistence/PlayerData.h"

REFLECT_TYPE(DeactivateIfPlayerdataFalse, engine::Component) {
  REFLECT_FIELD(boolName);
  REFLECT_FIELD_NOSAVE(gm);
}

void DeactivateIfPlayerdataFalse::TakeData() {
  GameManager* manager = GameManager::instance();
  gm = engine::Ref<GameManager>(manager);
  pd = manager != nullptr ? manager->playerData : nullptr;
}

// The first enable comes before start, so it takes the data itself.
void DeactivateIfPlayerdataFalse::OnEnable() {
  if (!HasStarted()) TakeData();
  // Without player data the object stays on, since the flag can't be read.
  if (pd != nullptr && !pd->GetBool(boolName)) Object().SetActive(false);
}

void DeactivateIfPlayerdataFalse::OnStart() { TakeData(); }
