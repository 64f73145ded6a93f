#include "bossrush/BossSceneController.h"

#include "engine/core/Engine.h"
#include "engine/reflect/Reflect.h"

REFLECT_TYPE(BossSceneController, engine::Component) {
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
