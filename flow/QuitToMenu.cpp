/*
 * Runs the return to the title as one routine spread over several frames. OnStart launches
 * Teardown, which destroys the run's long-lived objects, resets the records, loads the title,
 * collects memory and at last destroys its own object. The records are reached through the game
 * manager, so they must be reset before that manager is destroyed.
 */
#include "flow/QuitToMenu.h"

#include <exception>
#include <memory>
#include <string>

#include "bossrush/BossSequenceController.h"
#include "bossrush/BossStatueLoadManager.h"
#include "engine/core/Destroy.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Assets.h"
#include "engine/scene/SceneLoadOp.h"
#include "engine/scene/Scenes.h"
#include "flow/GameManager.h"
#include "foundation/EventRegister.h"
#include "foundation/GCManager.h"
#include "foundation/ObjectPool.h"
#include "foundation/TimeController.h"
#include "hero/HeroController.h"
#include "persistence/Platform.h"
#include "persistence/SceneData.h"
#include "presentation/GameCameras.h"
#include "ui/menus/UIManager.h"

REFLECT_TYPE(QuitToMenu, engine::Component) {}

// The initialiser runs during static initialisation, so the reset is registered without a call
// from elsewhere. It matters when an engine run ends while Teardown is suspended and the flag is
// still true.
const bool QuitToMenu::engineResetRegistered_ = [] {
  engine::Engine::RegisterModule(engine::EngineModule{"QuitToMenu", 1, nullptr, [] { isQuitting_ = false; }});
  return true;
}();

void QuitToMenu::OnStart() { StartRoutine(Teardown()); }

engine::Routine QuitToMenu::Teardown() {
  isQuitting_ = true;
  // The Single load further down replaces the loaded scenes; without this call the object would go
  // with them, and with it the routine awaiting the load.
  Object().KeepAcrossLoads();
  co_await engine::NextFrame{};

  if (Platform* platform = Platform::Current()) platform->SetSceneLoadState(true, true);
  if (UIManager* menus = UIManager::instance()) {
    menus->AudioGoToGameplay(0.0f);
    engine::Destroy(menus->Object());
  }
  if (HeroController* hero = HeroController::SilentInstance()) engine::Destroy(hero->Object());
  if (GameCameras* cameras = GameCameras::instance()) engine::Destroy(cameras->Object());
  if (GameManager* manager = GameManager::UnsafeInstance()) {
    // A pool error is only logged, so the record resets and the manager's destruction below still
    // happen.
    try {
      ObjectPool::RecycleAll();
    } catch (const std::exception& error) {
      engine::Log::Error(std::string("Error while recycling all as part of quit, attempting to continue regardless. ") +
                         error.what());
    }
    if (manager->playerData != nullptr) manager->playerData->Reset();
    if (manager->sceneData != nullptr) manager->sceneData->Reset();
    engine::Destroy(manager->Object());
  }
  TimeController::SetGenericTimeScale(1.0f);
  // The boss sequence and the statue fights are forgotten with the run.
  BossSequenceController::Reset();
  BossStatueLoadManager::Clear();
  co_await engine::NextFrame{};

  std::shared_ptr<engine::SceneLoadOp> title = engine::Scenes::LoadAsync("Menu_Title", engine::LoadMode::Single);
  co_await title;

  GCManager::ForceCollect(true, false);
  co_await engine::Assets::ReleaseUnused();

  GCManager::ForceCollect(true, false);
  if (Platform* platform = Platform::Current()) platform->SetSceneLoadState(false, false);
  co_await engine::NextFrame{};

  isQuitting_ = false;
  EventRegister::SendEvent("FADE MENU BLANKER");
  engine::Destroy(Object());
}
