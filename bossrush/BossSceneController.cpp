#include "bossrush/BossSceneController.h"

#include <algorithm>

#include "combat/HealthManager.h"
#include "engine/core/Engine.h"
#include "engine/reflect/Reflect.h"

REFLECT_TYPE(BossSceneController, engine::Component) {
  REFLECT_FIELD(bosses);
  REFLECT_FIELD(bossLevel);
}

// A fresh engine (the next test, a restart) starts without a boss scene: the handle of the
// old engine's controller must not resolve to something of the new one.
struct BossSceneControllerState {
  static void Reset() { BossSceneController::instance_.Reset(); }
};

namespace {

const bool registered = [] {
  engine::Engine::RegisterModule(
      engine::EngineModule{"BossSceneController", 0, nullptr, &BossSceneControllerState::Reset});
  return true;
}();

}  // namespace

void BossSceneController::OnCreate() { instance_ = engine::Ref<BossSceneController>(this); }

// A later controller may already have taken over; only the current one clears the slot.
void BossSceneController::OnDestroy() {
  if (instance_.Get() == this) instance_ = engine::Ref<BossSceneController>();
}

void BossSceneController::ReportHealth(HealthManager* healthManager, int baseHP, int adjustedHP, bool forceAdd) {
  BossSceneController* controller = Instance();
  if (controller == nullptr || healthManager == nullptr) return;
  const engine::Ref<HealthManager> key(healthManager);
  if (!forceAdd && std::find(controller->bosses.begin(), controller->bosses.end(), key) == controller->bosses.end()) {
    return;
  }
  controller->BossHealthLookup[key] = BossHealthDetails{baseHP, adjustedHP};
}
