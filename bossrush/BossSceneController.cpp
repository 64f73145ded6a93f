#include "bossrush/BossSceneController.h"

#include "engine/reflect/Reflect.h"

REFLECT_TYPE(BossSceneController, engine::Component) {}

void BossSceneController::OnCreate() { instance_ = engine::Ref<BossSceneController>(this); }

// A later controller may already have taken over; only the current one clears the slot.
void BossSceneController::OnDestroy() {
  if (instance_.Get() == this) instance_ = engine::Ref<BossSceneController>();
}
