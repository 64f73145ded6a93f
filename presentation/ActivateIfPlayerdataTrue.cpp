/*
 * Looks up the player data once on start and activates its own object if the bool named by
 * boolName is true; without a manager or player data nothing happens.
 */
#include "presentation/ActivateIfPlayerdataTrue.h"

#include "engine/core/SceneObject.h"
#include "engine/reflect/Reflect.h"
#include "flow/GameManager.h"
#include "persistence/PlayerData.h"

void ActivateIfPlayerdataTrue::OnStart() {
  gm = engine::Ref<GameManager>(GameManager::instance());
  GameManager* manager = gm.Get();
  pd = manager != nullptr ? manager->playerData : nullptr;
  if (pd != nullptr && pd->GetBool(boolName)) Object().SetActive(true);
}

REFLECT_TYPE(ActivateIfPlayerdataTrue, engine::Component) {
  REFLECT_FIELD(boolName);
  REFLECT_FIELD(gm);
}
