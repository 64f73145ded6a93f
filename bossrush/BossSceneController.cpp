#include "bossrush/BossSceneController.h"

#include <algorithm>

#include "combat/HealthManager.h"
#include "engine/core/Engine.h"
#include "engine/reflect/Reflect.h"

REFLECT_TYPE(BossSceneController, engine::Component) {
  REFLECT_FIELD(bosses);
  REFLECT_FIELD(bossLevel);
  REFLECT_FIELD_NOSAVE(isTransitioningOut);
}

namespace {

// A fresh engine (the next test, a restart) starts without a boss scene: the handle of the
// old engine's controller must not resolve to something of the new one.
const bool registered = [] {
  engine::Engine::RegisterModule(engine::EngineModule{
      "BossSceneController", 0, nullptr, [] { BossSceneController::Instance = engine::Ref<BossSceneController>(); }});
  return true;
}();

}  // namespace

void BossSceneController::OnCreate() { Instance = engine::Ref<BossSceneController>(this); }

// A later controller may already have taken over; only the current one clears the slot.
void BossSceneController::OnDestroy() {
  if (Instance.Get() == this) Instance = engine::Ref<BossSceneController>();
}

void BossSceneController::ReportHealth(HealthManager* healthManager, int baseHP, int adjustedHP, bool forceAdd) {
  BossSceneController* controller = Instance.Get();
  if (controller == nullptr || healthManager == nullptr) return;
  const engine::Ref<HealthManager> key(healthManager);
  if (!forceAdd && std::find(controller->bosses.begin(), controller->bosses.end(), key) == controller->bosses.end()) {
    return;
  }
  controller->BossHealthLookup[key] = BossHealthDetails{baseHP, adjustedHP};
}
