/*
 * Each enable runs DoCheck at once or schedules it, and DoCheck switches the object off if the
 * flag is then false.
 */
#include "world/props/DeactivateIfPlayerdataFalseDelayed.h"

#include "engine/core/Calls.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/Reflect.h"
#include "flow/GameManager.h"
#include "persistence/PlayerData.h"

REFLECT_TYPE(DeactivateIfPlayerdataFalseDelayed, engine::Component) {
  REFLECT_FIELD(boolName);
  REFLECT_FIELD(delay);
  REFLECT_FIELD_NOSAVE(gm);
  REFLECT_METHOD(DoCheck);
}

void DeactivateIfPlayerdataFalseDelayed::TakeData() {
  GameManager* manager = GameManager::instance();
  gm = engine::Ref<GameManager>(manager);
  pd = manager != nullptr ? manager->playerData : nullptr;
}

void DeactivateIfPlayerdataFalseDelayed::OnEnable() {
  if (!HasStarted()) TakeData();
  if (delay <= 0.0f) {
    DoCheck();
  } else {
    // The call is made by name, so this string must match the method registered with
    // REFLECT_METHOD.
    engine::CallLater(*this, "DoCheck", delay);
  }
}

void DeactivateIfPlayerdataFalseDelayed::OnStart() { TakeData(); }

void DeactivateIfPlayerdataFalseDelayed::DoCheck() {
  if (pd != nullptr && !pd->GetBool(boolName)) Object().SetActive(false);
}
