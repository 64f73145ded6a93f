/*
 * Loads a named scene additively in the background, holds it short of activation and measures how
 * long that took. Start checks an optional player-data condition, then a routine puts the load on
 * a static list shared by all preloaders. FinishPendingOperations lets the held loads activate and
 * moves them to a second list. Cleanup unloads what is on that second list, so it has to run
 * afterwards.
 */
#include "flow/ScenePreloader.h"

#include "engine/core/Format.h"
#include "engine/core/Rect.h"
#include "engine/core/Time.h"
#include "engine/platform/App.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/Gui.h"
#include "flow/GameManager.h"

void ScenePreloader::OnStart() {
  loadTime.reset();
  if (sceneNameToLoad.empty()) return;
  // A condition without a game manager reads as false, so a preloader that expects false still
  // loads then.
  if (!needsPlayerDataBool.empty()) {
    GameManager* manager = GameManager::UnsafeInstance();
    const bool value = manager != nullptr && manager->GetPlayerDataBool(needsPlayerDataBool);
    if (value != playerDataBoolValue) return;
  }
  StartRoutine(LoadRoutine());
}

engine::Routine ScenePreloader::LoadRoutine() {
  co_await engine::NextFrame{};
  std::shared_ptr<engine::SceneLoadOp> op = engine::Scenes::LoadAsync(sceneNameToLoad, engine::LoadMode::Additive);
  op->allowActivation = false;
  // Listed before the wait below, so that a transition starting in the middle of the load still
  // finds it and releases it.
  pendingOperations.push_back({op, sceneNameToLoad});
  startLoadTime = engine::Time::UnscaledNow();
  // A failed load never reaches 0.9: it stays without a load time.
  while (op->Progress() < 0.9f) {
    if (op->Failed()) co_return;
    co_await engine::NextFrame{};
  }
  endLoadTime = engine::Time::UnscaledNow();
  loadTime = endLoadTime - startLoadTime;
}

engine::Routine ScenePreloader::FinishPendingOperations() {
  // Copied: the list is emptied only after every held load has completed.
  const std::vector<SceneLoadOp> pending = pendingOperations;
  for (const SceneLoadOp& entry : pending) {
    // Activation has to be allowed before the wait: a load held at 0.9 would never be done.
    entry.operation->allowActivation = true;
    completedOperations.push_back(entry);
    if (!entry.operation->IsDone()) co_await entry.operation;
  }
  pendingOperations.clear();
}

void ScenePreloader::Cleanup() {
  for (const SceneLoadOp& entry : completedOperations) {
    // A preload that failed loaded nothing to unload.
    if (!entry.operation->Failed()) engine::Scenes::UnloadAsync(entry.sceneName);
  }
  completedOperations.clear();
}

void ScenePreloader::OnGui() {
  if (!loadTime || !engine::App::IsDevelopmentBuild()) return;
  engine::Gui::Label(engine::Rect{10.0f, 5.0f, 500.0f, 50.0f},
                     engine::Format("Preloaded Level:{0}, Time: {1}", sceneNameToLoad, *loadTime));
}

REFLECT_TYPE(ScenePreloader, engine::Component) {
  REFLECT_FIELD(sceneNameToLoad);
  REFLECT_FIELD(needsPlayerDataBool);
  REFLECT_FIELD(playerDataBoolValue);
  REFLECT_FIELD_NOSAVE(startLoadTime);
  REFLECT_FIELD_NOSAVE(endLoadTime);
}
