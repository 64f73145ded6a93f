// Pause as the input handler drives it.
#include "flow/GameManager.h"

#include "engine/core/Routine.h"
#include "hero/HeroController.h"
#include "input/InputHandler.h"
#include "persistence/PlayerData.h"

using GlobalEnums::GameState;

engine::Routine GameManager::PauseGameToggle() {
  if (TimeSlowed()) co_return;
  InputHandler* input = InputHandler::Instance;
  if (gameState == GameState::PLAYING && !(playerData != nullptr && playerData->disablePause)) {
    isPaused = true;
    gameState = GameState::PAUSED;
    if (HeroController* hero = HeroController::UnsafeInstance()) hero->Pause();
    if (input != nullptr) {
      input->PreventPause();
      input->StopUIInput();
    }
  } else if (gameState == GameState::PAUSED) {
    isPaused = false;
    if (HeroController* hero = HeroController::UnsafeInstance()) hero->UnPause();
    if (input != nullptr) input->PreventPause();
    gameState = GameState::PLAYING;
  } else {
    co_return;
  }
  co_await engine::WaitRealSeconds(0.3);
  // The handler may have gone with its object while this waited.
  if (InputHandler::Instance != nullptr) InputHandler::Instance->AllowPause();
}
