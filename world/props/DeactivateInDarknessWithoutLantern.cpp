/*
 * One check at start compares the room's darkness with the player's lantern; later changes to
 * either are not noticed.
 */
#include "world/props/DeactivateInDarknessWithoutLantern.h"

#include "engine/core/SceneObject.h"
#include "engine/reflect/Reflect.h"
#include "flow/GameManager.h"
#include "flow/SceneManager.h"
#include "persistence/PlayerData.h"

REFLECT_TYPE(DeactivateInDarknessWithoutLantern, engine::Component) {
  REFLECT_FIELD_NOSAVE(gm);
  REFLECT_FIELD_NOSAVE(sm);
}

namespace {

constexpr int DarkRoom = 2;

}  // namespace

void DeactivateInDarknessWithoutLantern::OnStart() {
  GameManager* manager = GameManager::instance();
  gm = engine::Ref<GameManager>(manager);
  if (manager == nullptr) return;
  pd = manager->playerData;
  sm = manager->sm;
  const SceneManager* settings = sm.Get();
  // With no scene settings or player data the object is left on.
  if (settings == nullptr || pd == nullptr) return;
  if (settings->darknessLevel == DarkRoom && !pd->hasLantern) Object().SetActive(false);
}
