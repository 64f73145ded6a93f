/*
 * Sets an indicator for each target door from that door's record and, when all are met, waits for
 * a trigger entry to unlock. OnStart makes this check once and subscribes to the trigger; the
 * handler unsubscribes and starts UnlockRoutine, which stores the player-data bool after the
 * animation. The field subscribed_ keeps the trigger the handler was added to, so it is removed
 * from that same one even if unlockTrigger has changed.
 */
#include "bossrush/BossDoorTargetLock.h"

#include "bossrush/BossSequenceDoor.h"
#include "bossrush/PropHelpers.h"
#include "engine/anim/StateAnimator.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/Reflect.h"
#include "persistence/PlayerData.h"
#include "world/triggers/TriggerEnterEvent.h"

REFLECT_RECORD(BossDoorTargetLock::BossDoorTarget) {
  REFLECT_FIELD(door);
  REFLECT_FIELD(indicator);
}

REFLECT_TYPE(BossDoorTargetLock, engine::Component) {
  REFLECT_FIELD(targets);
  REFLECT_FIELD(playerData);
  REFLECT_FIELD(unlockTrigger);
  REFLECT_FIELD(unlockAnimation);
  REFLECT_FIELD(unlockedAnimation);
  REFLECT_FIELD(animator);
  REFLECT_METHOD(StartRoarLock);
  REFLECT_METHOD(StopRoarLock);
}

bool BossDoorTargetLock::IsUnlocked() const {
  // An empty field name reads as locked, without asking player data.
  return !playerData.empty() && PlayerData::instance().GetBool(playerData);
}

void BossDoorTargetLock::IsUnlocked(bool value) {
  if (playerData.empty()) {
    engine::Log::Error("Can't save an empty PlayerData bool!", &Object());
    return;
  }
  PlayerData::instance().SetBool(playerData, value);
}

void BossDoorTargetLock::OnStart() {
  bool allMet = true;
  for (const BossDoorTarget& target : targets) {
    const BossSequenceDoor* door = target.door.Get();
    engine::SceneObject* indicator = target.indicator.Get();
    // An entry lacking its door or its indicator counts as not met, so the trigger is not armed;
    // an indicator without a door is left as it is.
    if (door == nullptr || indicator == nullptr) {
      allMet = false;
      continue;
    }
    const bool met = door->CurrentCompletion().completed;
    indicator->SetActive(met);
    allMet = allMet && met;
  }
  // Tested after the loop, so a lock that is already open still has its indicators set; it then
  // takes its open pose and needs no trigger.
  if (IsUnlocked()) {
    if (engine::StateAnimator* a = animator.Get()) a->Play(unlockedAnimation);
    return;
  }
  TriggerEnterEvent* trigger = unlockTrigger.Get();
  if (allMet && trigger != nullptr && !subscribed_) {
    trigger->OnTriggerEntered.Add(*this, &BossDoorTargetLock::OnUnlockTriggerEntered);
    subscribed_ = unlockTrigger;
  }
}

// The trigger may outlive the lock and must not keep a handler into a destroyed object.
void BossDoorTargetLock::OnDestroy() { Unsubscribe(); }

void BossDoorTargetLock::Unsubscribe() {
  if (TriggerEnterEvent* trigger = subscribed_.Get()) {
    trigger->OnTriggerEntered.Remove(*this, &BossDoorTargetLock::OnUnlockTriggerEntered);
  }
  subscribed_ = engine::Ref<TriggerEnterEvent>();
}

void BossDoorTargetLock::OnUnlockTriggerEntered(engine::Shape2D& /*collider*/, engine::SceneObject& /*sender*/) {
  // Done first, so a second entry during the animation cannot start UnlockRoutine again.
  Unsubscribe();
  if (Object().ActiveInTree()) StartRoutine(UnlockRoutine());
}

engine::Routine BossDoorTargetLock::UnlockRoutine() {
  if (engine::StateAnimator* a = animator.Get()) {
    a->Play(unlockAnimation);
    co_await engine::NextFrame{};
    const engine::StateAnimator* playing = animator.Get();
    co_await engine::WaitSeconds(playing != nullptr ? playing->CurrentState(0).length : 0.0f);
  }
  // Stored last, after the wait for the animation; without an animator there is no wait and it is
  // stored at once.
  IsUnlocked(true);
}

void BossDoorTargetLock::StartRoarLock() { bossrush::BeginRoarLock(Object()); }

void BossDoorTargetLock::StopRoarLock() { bossrush::EndRoarLock(); }
