// Death and respawn: the save and fade after a death, the respawn transition to the last bench
// or marker, and the in-place re-entry after a hazard.
#include "flow/GameManager.h"

#include <memory>

#include "engine/core/Routine.h"
#include "engine/fsm/EventId.h"
#include "engine/fsm/Machine.h"
#include "presentation/CameraController.h"
#include "presentation/CameraTarget.h"

using GlobalEnums::CameraFadeType;

namespace {

constexpr float DeathFadeSeconds = 0.8f;

}  // namespace

engine::Routine GameManager::PlayerDead(float waitTime) {
  if (CameraController* camera = cameraCtrl.Get()) camera->FreezeInPlace(true);
  NoLongerFirstGame();
  ResetSemiPersistentItems();
  // Only the report matters: a failed save must not keep the hero from respawning.
  auto reported = std::make_shared<bool>(false);
  SaveGame(profileID, [reported](bool) { *reported = true; });
  co_await engine::WaitSeconds{waitTime};
  if (CameraController* camera = cameraCtrl.Get()) camera->FadeOut(CameraFadeType::HERO_DEATH);
  co_await engine::WaitSeconds{DeathFadeSeconds};
  while (!*reported) co_await engine::NextFrame{};
  const int permadeathMode = playerData != nullptr ? playerData->permadeathMode : 0;
  if (permadeathMode == 2) {
    LoadScene("PermaDeath");
  } else if (permadeathMode == 0) {
    ReadyForRespawn(false);
  }
}

engine::Routine GameManager::PlayerDeadFromHazard(float waitTime) {
  if (CameraController* camera = cameraCtrl.Get()) camera->FreezeInPlace(true);
  NoLongerFirstGame();
  SaveLevelState();
  co_await engine::WaitSeconds{waitTime};
  if (CameraController* camera = cameraCtrl.Get()) camera->FadeOut(CameraFadeType::HERO_HAZARD_DEATH);
  co_await engine::WaitSeconds{DeathFadeSeconds};
  engine::Machine::Broadcast(engine::EventId::GetOrCreate("HAZARD RELOAD"));
  HazardRespawn();
}

void GameManager::HazardRespawn() {
  hazardRespawningHero = true;
  entryGateName = "";
  if (CameraController* camera = cameraCtrl.Get()) {
    camera->ResetStartTimer();
    if (CameraTarget* target = camera->camTarget.Get()) target->mode = CameraTarget::TargetMode::FOLLOW_HERO;
  }
  EnterHero(false);
}

void GameManager::ReadyForRespawn(bool isFirstLevelForPlayer) {
  if (sceneLoad != nullptr) {
    // Refused now, the respawn would be lost and the dead hero left where it fell.
    StartRoutine(RespawnAfterRunningTransition(isFirstLevelForPlayer));
    return;
  }
  RespawningHero = true;
  auto info = std::make_shared<SceneLoadInfo>();
  info->SceneName = playerData != nullptr ? playerData->respawnScene : std::string();
  info->EntryGateName = "";
  info->PreventCameraFadeOut = true;
  info->WaitForSceneTransitionCameraFade = false;
  info->AlwaysUnloadUnusedAssets = true;
  info->Visualization = isFirstLevelForPlayer ? SceneLoadVisualizations::ContinueFromSave
                                              : SceneLoadVisualizations::Default;
  info->IsFirstLevelForPlayer = isFirstLevelForPlayer;
  BeginSceneTransition(std::move(info));
}

engine::Routine GameManager::RespawnAfterRunningTransition(bool isFirstLevelForPlayer) {
  while (sceneLoad != nullptr) co_await engine::NextFrame{};
  ReadyForRespawn(isFirstLevelForPlayer);
}
