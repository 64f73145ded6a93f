#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/reflect/ReflectFriend.h"
#include "presentation/audio/AudioEvent.h"

namespace engine {
class SoundSource;
class StateAnimator;
class UiImage;
}  // namespace engine

// One boss of the door-lock screen: locked, unlocked, or unlocking with a staggered animation
// and a sound. Its animator has the states "Locked" and "Unlock".
class BossDoorLockUIIcon : public engine::Component {
 public:
  engine::Ref<engine::UiImage> bossIcon;
  // Seconds before the first unlock animation of a showing, and between one and the next.
  float unlockAnimDelay = 1.0f;
  float indexOffsetDelay = 0.25f;
  engine::Ref<engine::SoundSource> audioSourcePrefab;
  AudioEvent unlockSound;

  // A locked icon shows "Locked" at once. An unlocked one plays "Unlock" after
  // unlockAnimDelay + indexOffsetDelay × indexAnimOffset seconds with its sound, or, without
  // the animation, jumps to the end of "Unlock" silently on the next frame. A new call drops a
  // pending unlock.
  void SetUnlocked(bool unlocked, bool doUnlockAnim, int indexAnimOffset);

  void OnCreate() override;

 private:
  REFLECT_FRIEND;

  engine::Routine UnlockRoutine(bool doUnlockAnim, int indexAnimOffset);

  engine::Ref<engine::StateAnimator> animator;
};
