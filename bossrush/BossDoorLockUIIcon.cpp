/*
 * Puts one boss icon into its locked or unlocked look, at once or through a routine. SetUnlocked
 * stops the icon's running routines before it picks a path, and UnlockRoutine waits, then either
 * plays the animation with its sound or takes the end pose. The animator is looked up in OnCreate
 * and may be missing: poses are then skipped, but an animated unlock still plays its sound.
 */
#include "bossrush/BossDoorLockUIIcon.h"

#include "engine/anim/StateAnimator.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Reflect.h"
#include "engine/ui/UiImage.h"

REFLECT_TYPE(BossDoorLockUIIcon, engine::Component) {
  REFLECT_FIELD(bossIcon);
  REFLECT_FIELD(unlockAnimDelay);
  REFLECT_FIELD(indexOffsetDelay);
  REFLECT_FIELD(audioSourcePrefab);
  REFLECT_FIELD(unlockSound);
  REFLECT_FIELD_NOSAVE(animator);
}

void BossDoorLockUIIcon::OnCreate() { animator = engine::Ref<engine::StateAnimator>(Object().Get<engine::StateAnimator>()); }

void BossDoorLockUIIcon::SetUnlocked(bool unlocked, bool doUnlockAnim, int indexAnimOffset) {
  StopAllRoutines();
  engine::StateAnimator* a = animator.Get();
  if (!unlocked) {
    if (a != nullptr) a->Play("Locked");
    return;
  }
  if (Object().ActiveInTree()) {
    StartRoutine(UnlockRoutine(doUnlockAnim, indexAnimOffset));
  } else if (!doUnlockAnim && a != nullptr) {
    // A hidden icon runs no routine; it can still take its end pose.
    a->Play("Unlock", 0, 1.0f);
  }
}

engine::Routine BossDoorLockUIIcon::UnlockRoutine(bool doUnlockAnim, int indexAnimOffset) {
  // With the default 1 and 0.25 seconds, offset 0 waits 1 second and offset 2 waits 1.5; without
  // the animation the wait is 0.
  const double delay = doUnlockAnim ? double(unlockAnimDelay) + double(indexOffsetDelay) * indexAnimOffset : 0.0;
  co_await engine::WaitSeconds(delay);
  engine::StateAnimator* a = animator.Get();
  if (doUnlockAnim) {
    if (a != nullptr) a->Play("Unlock");
    unlockSound.SpawnAndPlayOneShot(audioSourcePrefab.Get(), Transform().Position());
  } else if (a != nullptr) {
    a->Play("Unlock", 0, 1.0f);
  }
}
