/*
 * Removes its own object once a new game manager has taken over: Setup records the manager of the
 * moment, and OnFrame polls until that one is gone and another exists.
 */
#include "ui/hud/StandaloneLoadingSpinner.h"

#include "engine/core/Destroy.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/Reflect.h"
#include "flow/GameManager.h"

void StandaloneLoadingSpinner::Setup(GameManager* lastGameManagerValue) {
  lastGameManager = engine::Ref<GameManager>(lastGameManagerValue);
  hadGameManager = lastGameManagerValue != nullptr;
}

void StandaloneLoadingSpinner::OnFrame() {
  GameManager* current = GameManager::UnsafeInstance();
  if (current == nullptr) return;
  // With no manager handed over, this wait is skipped and the first manager to appear ends the
  // spinner.
  if (hadGameManager && lastGameManager.Get() != nullptr) return;
  engine::Destroy(Object());
}

REFLECT_TYPE(StandaloneLoadingSpinner, engine::Component) { REFLECT_FIELD_NOSAVE(lastGameManager); }
