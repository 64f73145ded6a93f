/*
 * Watches the source animator each frame and, when its clip name changes, plays the mapped clip on
 * the target. OnStart builds the lookup from the serialised list.
 */
#include "presentation/RemapSpriteAnimator.h"

#include "engine/reflect/Reflect.h"
#include "foundation/SpriteAnimation/SpriteAnimationClip.h"
#include "foundation/SpriteAnimation/SpriteAnimator.h"

void RemapSpriteAnimator::OnStart() {
  shouldAnimate = sourceAnimator && targetAnimator;
  animations.clear();
  // If a source clip is listed twice, the later entry wins.
  for (const AnimationRemap& remap : animationsList) animations[remap.sourceClip] = remap.targetClip;
}

void RemapSpriteAnimator::OnFrame() {
  if (!shouldAnimate) return;
  SpriteAnimator* source = sourceAnimator.Get();
  SpriteAnimator* target = targetAnimator.Get();
  if (source == nullptr || target == nullptr) return;
  const SpriteAnimationClip* clip = source->CurrentClip();
  // Only a change of clip replays the target, whatever else has played on it meanwhile.
  if (clip == nullptr || clip->name == lastSourceClip) return;
  // Stored before the lookup, so an unmapped clip counts as a change too: going from a mapped clip
  // to an unmapped one and back replays the mapping.
  lastSourceClip = clip->name;
  const auto it = animations.find(lastSourceClip);
  if (it == animations.end()) return;
  // With syncFrames, a source already on frame 3 starts the target on frame 3.
  target->PlayFromFrame(it->second, syncFrames ? source->CurrentFrame() : 0);
}

REFLECT_RECORD(RemapSpriteAnimator::AnimationRemap) {
  REFLECT_FIELD(sourceClip);
  REFLECT_FIELD(targetClip);
}

REFLECT_TYPE(RemapSpriteAnimator, engine::Component) {
  REFLECT_FIELD(sourceAnimator);
  REFLECT_FIELD(targetAnimator);
  REFLECT_FIELD(syncFrames);
  REFLECT_FIELD(animationsList);
  REFLECT_FIELD(shouldAnimate);
  REFLECT_FIELD(lastSourceClip);
}
