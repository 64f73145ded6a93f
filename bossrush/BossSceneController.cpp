#include "bossrush/BossSceneController.h"

#include "engine/core/Engine.h"
#include "engine/reflect/Reflect.h"

REFLECT_TYPE(BossSceneController, engine::Component) {}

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
