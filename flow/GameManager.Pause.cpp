// Pause, freeze moments and the game's own factor of the clock.
#include <algorithm>

#include "engine/audio/Snapshot.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "flow/GameManager.h"
#include "foundation/GCManager.h"
#include "foundation/TimeController.h"
#include "hero/HeroController.h"
#include "input/InputHandler.h"
#include "persistence/PlayerData.h"
#include "presentation/GameCameras.h"
#include "ui/menus/MenuButtonList.h"
#include "ui/menus/UIManager.h"

using GlobalEnums::GameState;
using GlobalEnums::UIState;

namespace {

// Seconds of real time during which the pause button is refused after a toggle.
constexpr double PauseRepeatGuard = 0.3;
// Seconds over which the menus move the mixer between the pause and gameplay snapshots.
constexpr float PauseMenuAudioBlend = 0.2f;

struct FreezePreset {
  float rampDownTime, waitTime, rampUpTime, targetSpeed;
};

constexpr FreezePreset FreezePresets[] = {
    {0.01f, 0.35f, 0.1f, 0.0f},  // 0
    {0.04f, 0.03f, 0.04f, 0.0f},  // 1: enemy deaths, invincible enemies, levers
    {0.25f, 2.0f, 0.25f, 0.15f},  // 2
    {0.01f, 0.25f, 0.1f, 0.0f},  // 3
    {0.01f, 0.25f, 0.1f, 0.0f},  // 4
    {0.01f, 0.25f, 0.1f, 0.0f},  // 5
};

}  // namespace

engine::Routine GameManager::PauseGameToggle() {
  if (TimeSlowed()) co_return;
  InputHandler* input = InputHandler::Instance;
  if (gameState == GameState::PLAYING && !(playerData != nullptr && playerData->disablePause)) {
    isPaused = true;
    if (UIManager* menus = ui.Get()) menus->SetState(UIState::PAUSED);
    SetPausedState(true);
    gameState = GameState::PAUSED;
    if (HeroController* hero = HeroController::UnsafeInstance()) hero->Pause();
    if (GameCameras* cams = gameCams.Get()) cams->MoveMenuToHUDCamera();
    if (input != nullptr) {
      input->PreventPause();
      input->StopUIInput();
    }
  } else if (gameState == GameState::PAUSED) {
    isPaused = false;
    if (input != nullptr) input->PreventPause();
    if (UIManager* menus = ui.Get()) menus->SetState(UIState::PLAYING);
    SetPausedState(false);
    gameState = GameState::PLAYING;
    if (HeroController* hero = HeroController::UnsafeInstance()) hero->UnPause();
    MenuButtonList::ClearAllLastSelected();
  } else {
    co_return;
  }
  co_await engine::WaitRealSeconds(PauseRepeatGuard);
  // The handler may have gone with its object while this waited.
  if (InputHandler::Instance != nullptr) InputHandler::Instance->AllowPause();
}

engine::Routine GameManager::PauseGameToggleByMenu() {
  // The menus host this routine, so the manager may be gone by the next frame.
  const engine::Ref<GameManager> self(this);
  co_await engine::NextFrame{};
  if (GameManager* manager = self.Get()) co_await manager->PauseGameToggle();
}

void GameManager::SetPausedState(bool value) {
  GameCameras* cams = gameCams.Get();
  UIManager* menus = ui.Get();
  if (value) {
    if (cams != nullptr) cams->StopCameraShake();
    if (engine::Snapshot* mix = actorSnapshotPaused.Get()) mix->BlendTo(0.0f);
    if (menus != nullptr) menus->AudioGoToPauseMenu(PauseMenuAudioBlend);
    SetTimeScale(0.0f);
  } else {
    if (cams != nullptr) cams->ResumeCameraShake();
    if (engine::Snapshot* mix = actorSnapshotUnpaused.Get()) mix->BlendTo(0.0f);
    if (menus != nullptr) menus->AudioGoToGameplay(PauseMenuAudioBlend);
    SetTimeScale(1.0f);
  }
}

void GameManager::SetTimeScale(float newTimeScale) {
  // Overlapping hit-stops: the one that ends first must not speed the others up.
  if (timeSlowedCount > 1) newTimeScale = std::min(newTimeScale, TimeController::GenericTimeScale());
  TimeController::SetGenericTimeScale(newTimeScale <= 0.01f ? 0.0f : newTimeScale);
}

engine::Routine GameManager::SetTimeScale(float newTimeScale, float duration) {
  const float first = TimeController::GenericTimeScale();
  float timer = 0.0f;
  while (timer < duration) {
    const float t = std::clamp(timer / duration, 0.0f, 1.0f);
    SetRampedTimeScale(first + t * (newTimeScale - first));
    co_await engine::NextFrame{};
    timer += engine::Time::UnscaledDelta();
  }
  SetRampedTimeScale(newTimeScale);
}

void GameManager::SetRampedTimeScale(float newTimeScale) {
  // A ramp (a hit-stop asked for in the frame of a pause) must not run the game on behind the
  // pause menu: the paused clock stands until the unpause sets it.
  SetTimeScale(gameState == GameState::PAUSED ? 0.0f : newTimeScale);
}

void GameManager::FreezeMoment(int type) {
  if (type < 0 || type >= int(std::size(FreezePresets))) return;
  const FreezePreset& preset = FreezePresets[type];
  StartRoutine(FreezeMoment(preset.rampDownTime, preset.waitTime, preset.rampUpTime, preset.targetSpeed));
}

engine::Routine GameManager::FreezeMoment(float rampDownTime, float waitTime, float rampUpTime, float targetSpeed) {
  return RunFreezeMoment(rampDownTime, waitTime, rampUpTime, targetSpeed, false);
}

engine::Routine GameManager::FreezeMomentGC(float rampDownTime, float waitTime, float rampUpTime,
                                            float targetSpeed) {
  return RunFreezeMoment(rampDownTime, waitTime, rampUpTime, targetSpeed, true);
}

engine::Routine GameManager::FreezeMoment(float rampDownTime, float waitTime, float rampUpTime, bool runGc) {
  (void)runGc;
  return RunFreezeMoment(rampDownTime, waitTime, rampUpTime, 0.0f, false);
}

engine::Routine GameManager::RunFreezeMoment(float rampDownTime, float waitTime, float rampUpTime, float targetSpeed,
                                             bool collectInHold) {
  ++timeSlowedCount;
  co_await SetTimeScale(targetSpeed, rampDownTime);
  float timer = 0.0f;
  while (timer < waitTime) {
    co_await engine::NextFrame{};
    timer += engine::Time::UnscaledDelta();
  }
  // The clock stands still: a collection here is not seen as a stutter.
  if (collectInHold) GCManager::Collect();
  co_await SetTimeScale(1.0f, rampUpTime);
  --timeSlowedCount;
}
