#include "bossrush/BossSceneController.h"

#include "engine/reflect/Reflect.h"

REFLECT_TYPE(BossSceneController, engine::Component) {
  REFLECT_FIELD(bossLevel);
  REFLECT_FIELD_NOSAVE(isTransitioningOut);
}

void BossSceneController::OnCreate() { Instance = engine::Ref<BossSceneController>(this); }

void BossSceneController::OnDestroy() {
  if (Instance.Get() == this) Instance = engine::Ref<BossSceneController>();
}
