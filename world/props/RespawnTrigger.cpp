/*
 * Writes the respawn record when an object on layer 9 enters the trigger. OnCreate takes the
 * player data from the game manager, or the shared instance if the manager is absent or has none.
 * OnTriggerBegin then relies on those cached references, and the machine's "Activated" flag
 * decides whether a single-use trigger may act again.
 */
#include "world/props/RespawnTrigger.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/fsm/Machine.h"
#include "engine/physics/Shape2D.h"
#include "engine/reflect/Reflect.h"
#include "flow/GameManager.h"
#include "foundation/FSMUtility.h"
#include "persistence/PlayerData.h"
#include "world/RespawnMarker.h"

REFLECT_TYPE(RespawnTrigger, engine::Component) {
  REFLECT_FIELD(respawnMarker);
  REFLECT_FIELD(singleUse);
  REFLECT_FIELD(respawnType);
}

namespace {
constexpr int HeroLayer = 9;
}

void RespawnTrigger::OnCreate() {
  if (GameManager* manager = GameManager::UnsafeInstance()) gm = engine::Ref<GameManager>(manager);
  playerData = gm ? gm->playerData : nullptr;
  if (playerData == nullptr) playerData = PlayerData::sharedInstance();
  // Missing data or a missing machine is only logged; the component lives on, and OnTriggerBegin
  // does nothing while the player data is null.
  if (playerData == nullptr) {
    engine::Log::Error(Object().name + "- Player Data reference is null, please check this is being set correctly.",
                       &Object());
  }
  if (singleUse) {
    myFsm = engine::Ref<engine::Machine>(Object().Get<engine::Machine>());
    if (!myFsm) {
      engine::Log::Error(Object().name + " - Respawn Trigger set to Single Use but has no state machine attached.",
                         &Object());
    }
  }
}

void RespawnTrigger::OnStart() {
  if (!respawnMarker) engine::Log::Warning(Object().name + " does not have a Death Respawn Marker Set", &Object());
}

void RespawnTrigger::OnTriggerBegin(engine::Shape2D& other) {
  if (other.Object().Layer() != HeroLayer) return;
  if (singleUse && FSMUtility::GetBool(myFsm.Get(), "Activated")) return;
  // The respawn record names the marker and takes its facing: without one nothing is written,
  // and a single-use trigger stays armed for when it has one.
  RespawnMarker* marker = respawnMarker.Get();
  if (marker == nullptr || playerData == nullptr) return;
  GameManager* manager = gm.Get();
  // Without a manager the record is still written, but with an empty scene name and no map zone
  // update.
  playerData->SetBenchRespawn(*marker, manager != nullptr ? manager->GetSceneNameString() : std::string(), respawnType);
  // Set only after the record is written, so an entry that returned early does not use up the
  // trigger.
  if (singleUse) FSMUtility::SetBool(myFsm.Get(), "Activated", true);
  if (manager != nullptr) manager->SetCurrentMapZoneAsRespawn();
}
