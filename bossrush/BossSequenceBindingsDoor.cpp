/*
 * Sorts the door at start into open, ready or still short of bindings, and opens a ready one when
 * its trigger is entered. SetUnlocked either switches the transition point at once or leaves that
 * to UnlockRoutine, which does it after the animation.
 */
#include "bossrush/BossSequenceBindingsDoor.h"

#include "bossrush/BossSequenceBindingsDisplay.h"
#include "bossrush/PropHelpers.h"
#include "engine/anim/StateAnimator.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/Reflect.h"
#include "persistence/PlayerData.h"

REFLECT_TYPE(BossSequenceBindingsDoor, engine::Component) {
  REFLECT_FIELD(playerData);
  REFLECT_FIELD(bindingIcons);
  REFLECT_FIELD(transitionPointDoor);
  REFLECT_FIELD(unlockAnimation);
  REFLECT_FIELD(unlockedAnimation);
  REFLECT_FIELD_NOSAVE(isUnlocked);
  REFLECT_FIELD_NOSAVE(shouldBeUnlocked);
  REFLECT_FIELD(animator);
}

void BossSequenceBindingsDoor::OnStart() {
  if (PlayerData::instance().GetBool(playerData)) {
    SetUnlocked(true, false);
    return;
  }
  SetUnlocked(false, false);
  const int completed = BossSequenceBindingsDisplay::CountCompletedBindings();
  for (size_t i = 0; i < bindingIcons.size(); ++i) bossrush::SetActive(bindingIcons[i], int(i) < completed);
  // With three icons, three earned bindings are enough and two are not.
  shouldBeUnlocked = completed >= static_cast<int>(bindingIcons.size());
}

void BossSequenceBindingsDoor::OnTriggerBegin(engine::Shape2D& /*other*/) {
  if (isUnlocked || !shouldBeUnlocked) return;
  // Saved before the animation starts, so leaving the scene halfway still finds the door open next
  // time.
  PlayerData::instance().SetBool(playerData, true);
  SetUnlocked(true, true);
}

void BossSequenceBindingsDoor::SetUnlocked(bool value, bool doUnlockAnimation) {
  isUnlocked = value;
  // Without an animator or an active object the door skips the routine and opens at once below.
  if (value && doUnlockAnimation && animator && Object().ActiveInTree()) {
    StartRoutine(UnlockRoutine());
    return;
  }
  if (value) {
    if (engine::StateAnimator* a = animator.Get()) a->Play(unlockedAnimation);
  }
  bossrush::SetActive(transitionPointDoor, value);
}

engine::Routine BossSequenceBindingsDoor::UnlockRoutine() {
  bossrush::BeginRoarLock(Object());
  if (engine::StateAnimator* a = animator.Get()) a->Play(unlockAnimation);
  // The frame's wait lets Play take effect, so that the length read next belongs to the unlock
  // animation.
  co_await engine::NextFrame{};
  const engine::StateAnimator* a = animator.Get();
  co_await engine::WaitSeconds(a != nullptr ? a->CurrentState(0).length : 0.0f);
  bossrush::EndRoarLock();
  bossrush::SetActive(transitionPointDoor, true);
}
