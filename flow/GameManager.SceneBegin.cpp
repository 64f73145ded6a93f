// The start of a room after a load: binding its settings, the state by scene kind, and the
// level-ready step. The hero's placement at the entry gate and its walk-in are the hero
// controller's; until it exists the entry finishes where nothing has to walk.
#include "flow/GameManager.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "flow/SceneManager.h"
#include "input/InputHandler.h"
#include "persistence/PlayerData.h"
#include "ui/UIManager.h"

using GlobalEnums::GameState;

void GameManager::SetupSceneRefs(bool refreshTilemapInfo) {
  (void)refreshTilemapInfo;
  UpdateSceneName();
  if (!ui) ui = engine::Ref<UIManager>(UIManager::instance());
  if (engine::SceneObject* settings = engine::World::FindWithTag("SceneManager")) {
    if (SceneManager* manager = settings->Get<SceneManager>()) sm = engine::Ref<SceneManager>(manager);
  } else {
    engine::Log::Info("Scene Manager missing from scene " + sceneName);
  }
  UpdateSceneName();
}

void GameManager::BeginScene() {
  UpdateSceneName();
  if (sceneName == "Menu_Title") {
    SetState(GameState::MAIN_MENU);
    UpdateUIStateFromGameState();
    return;
  }
  if (IsNonGameplayScene()) {
    SetState(GameState::CUTSCENE);
    UpdateUIStateFromGameState();
  }
}

void GameManager::OnNextLevelReady() {
  if (IsNonGameplayScene()) return;
  SetState(GameState::ENTERING_LEVEL);
  if (playerData != nullptr) playerData->disablePause = false;
  if (InputHandler* handler = inputHandler.Get()) {
    handler->AllowPause();
    handler->StartAcceptingInput();
  }
  if (RespawningHero || hazardRespawningHero || startedOnThisScene) {
    RespawningHero = false;
    hazardRespawningHero = false;
    FinishedEnteringScene();
  } else if (entryGateName.empty()) {
    engine::Log::Error("No entry gate has been defined in the Game Manager, unable to move hero into position.");
    FinishedEnteringScene();
  }
  // A named gate: the hero controller walks the hero in and reports FinishedEnteringScene.
}

void GameManager::FinishedEnteringScene() {
  entryDelay = 0.0f;
  SetState(GameState::PLAYING);
  hasFinishedEnteringScene = true;
  OnFinishedEnteringScene.Raise();
}
