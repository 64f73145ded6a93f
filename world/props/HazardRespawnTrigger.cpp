/*
 * Writes a respawn marker into the player data when an object on the hero's layer enters the
 * trigger. OnCreate picks the player data that OnTriggerBegin later writes to, and OnStart only
 * warns about an absent marker.
 */
#include "world/props/HazardRespawnTrigger.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Shape2D.h"
#include "engine/reflect/Reflect.h"
#include "flow/GameManager.h"
#include "persistence/PlayerData.h"
#include "world/HazardRespawnMarker.h"

REFLECT_TYPE(HazardRespawnTrigger, engine::Component) {
  REFLECT_FIELD(respawnMarker);
  REFLECT_FIELD(fireOnce);
  REFLECT_FIELD_NOSAVE(inactive);
}

namespace {
constexpr int HeroLayer = 9;
}

void HazardRespawnTrigger::OnCreate() {
  // The game manager's record is the live one; the shared record stands in without a manager.
  GameManager* gm = GameManager::UnsafeInstance();
  // Falls back to the shared record when the manager exists but holds no player data, too.
  playerData = gm != nullptr && gm->playerData != nullptr ? gm->playerData : PlayerData::sharedInstance();
  if (playerData == nullptr) {
    engine::Log::Error(Object().name + "- Player Data reference is null, please check this is being set correctly.",
                       &Object());
  }
}

void HazardRespawnTrigger::OnStart() {
  if (!respawnMarker) engine::Log::Warning(Object().name + " does not have a Hazard Respawn Marker Set", &Object());
}

void HazardRespawnTrigger::OnTriggerBegin(engine::Shape2D& other) {
  if (inactive || other.Object().Layer() != HeroLayer) return;
  // Without a marker there is no point to record.
  if (HazardRespawnMarker* marker = respawnMarker.Get(); marker != nullptr && playerData != nullptr) {
    playerData->SetHazardRespawn(*marker);
  }
  // Set on the first hero entry, even if no marker or player data was there to record; later
  // entries then stop at the first check.
  if (fireOnce) inactive = true;
}
