/*
 * Each enable starts a fresh countdown and each disable drops it, so enabling again waits the full
 * delay from the beginning.
 */
#include "bossrush/EndBossSceneTimer.h"

#include "bossrush/BossSceneController.h"
#include "engine/reflect/Reflect.h"

REFLECT_TYPE(EndBossSceneTimer, engine::Component) { REFLECT_FIELD(delay); }

void EndBossSceneTimer::OnEnable() { StartRoutine(Timer()); }

void EndBossSceneTimer::OnDisable() { StopAllRoutines(); }

engine::Routine EndBossSceneTimer::Timer() {
  co_await engine::WaitSeconds(delay);
  if (BossSceneController* controller = BossSceneController::Instance.Get()) controller->EndBossScene();
}
