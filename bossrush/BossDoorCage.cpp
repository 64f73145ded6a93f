#include "bossrush/BossDoorCage.h"

#include <algorithm>

#include "bossrush/BossSequenceDoor.h"
#include "bossrush/PropHelpers.h"
#include "engine/anim/StateAnimator.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/Reflect.h"
#include "persistence/PlayerData.h"
#include "presentation/CameraControlAnimationEvents.h"
#include "world/triggers/TriggerEnterEvent.h"

REFLECT_TYPE(BossDoorCage, engine::Component) {
  REFLECT_FIELD(requiredComplete);
  REFLECT_FIELD(unlockTrigger);
  REFLECT_FIELD(playerData);
  REFLECT_FIELD(animator);
  REFLECT_FIELD(cameraShake);
  REFLECT_METHOD(Unlock);
  REFLECT_METHOD(StartShakeLock);
  REFLECT_METHOD(StopShakeLock);
}

void BossDoorCage::OnCreate() {
  if (!animator) animator = engine::Ref<engine::StateAnimator>(Object().Get<engine::StateAnimator>());
  if (!cameraShake) cameraShake = engine::Ref<CameraControlAnimationEvents>(Object().Get<CameraControlAnimationEvents>());
}

void BossDoorCage::OnStart() {
  if (PlayerData::instance().GetBool(playerData)) {
    Object().SetActive(false);
    return;
  }
  if (TriggerEnterEvent* trigger = unlockTrigger.Get(); trigger != nullptr && !subscribed_) {
    trigger->OnTriggerEntered.Add(*this, &BossDoorCage::OnUnlockTriggerEntered);
    subscribed_ = unlockTrigger;
  }
}

void BossDoorCage::OnDestroy() {
  if (TriggerEnterEvent* trigger = subscribed_.Get()) {
    trigger->OnTriggerEntered.Remove(*this, &BossDoorCage::OnUnlockTriggerEntered);
  }
  subscribed_ = engine::Ref<TriggerEnterEvent>();
}

void BossDoorCage::OnUnlockTriggerEntered(engine::Shape2D& /*collider*/, engine::SceneObject& /*sender*/) { Unlock(); }

void BossDoorCage::Unlock() {
  PlayerData& pd = PlayerData::instance();
  if (pd.GetBool(playerData)) return;
  const bool requiredDone =
      std::all_of(requiredComplete.begin(), requiredComplete.end(), [](const engine::Ref<BossSequenceDoor>& door) {
        const BossSequenceDoor* d = door.Get();
        return d != nullptr && d->CurrentCompletion().completed;
      });
  if (!requiredDone) return;
  pd.SetBool(playerData, true);
  if (animator && Object().ActiveInTree()) StartRoutine(UnlockRoutine());
}

engine::Routine BossDoorCage::UnlockRoutine() {
  if (engine::StateAnimator* a = animator.Get()) a->Play("Unlock");
  co_await engine::NextFrame{};
  const engine::StateAnimator* a = animator.Get();
  co_await engine::WaitSeconds(a != nullptr ? a->CurrentState(0).length : 0.0f);
}

void BossDoorCage::StartShakeLock() {
  if (CameraControlAnimationEvents* shake = cameraShake.Get()) shake->SmallRumble();
  bossrush::BeginRoarLock(Object());
}

void BossDoorCage::StopShakeLock() {
  if (CameraControlAnimationEvents* shake = cameraShake.Get()) shake->StopRumble();
  bossrush::EndRoarLock();
}
