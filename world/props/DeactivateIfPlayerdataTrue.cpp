/*
 * Every enable checks a flag in the cached player data and switches the object off if it is true.
 */
#include "world/props/DeactivateIfPlayerdataTrue.h"

#include "engine/core/SceneObject.h"
#include "engine/reflect/Reflect.h"
#include "flow/GameManager.h"
#include "persistence/PlayerData.h"

REFLECT_TYPE(DeactivateIfPlayerdataTrue, engine::Component) {
  REFLECT_FIELD(boolName);
  REFLECT_FIELD_NOSAVE(gm);
}

void DeactivateIfPlayerdataTrue::TakeData() {
  GameManager* manager = GameManager::instance();
  gm = engine::Ref<GameManager>(manager);
  pd = manager != nullptr ? manager->playerData : nullptr;
}

// The first enable comes before start, so it takes the data itself.
void DeactivateIfPlayerdataTrue::OnEnable() {
  if (!HasStarted()) TakeData();
  // Missing player data counts as a flag that is not set, so the object stays on.
  if (pd != nullptr && pd->GetBool(boolName)) Object().SetActive(false);
}

void DeactivateIfPlayerdataTrue::OnStart() { TakeData(); }
