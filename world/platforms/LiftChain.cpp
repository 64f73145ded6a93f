/*
 * Collects the sprite animators once in OnCreate, then plays, resumes or pauses them together,
 * with currentDirection deciding between restart and resume.
 */
#include "world/platforms/LiftChain.h"

#include "engine/core/SceneObject.h"
#include "engine/reflect/Reflect.h"

#include "foundation/SpriteAnimation/SpriteAnimator.h"

REFLECT_TYPE(LiftChain, engine::Component) {
  REFLECT_METHOD(GoUp);
  REFLECT_METHOD(GoDown);
  REFLECT_METHOD(Stop);
}

void LiftChain::OnCreate() {
  spriteAnimators.clear();
  for (SpriteAnimator* animator : Object().GetAllInChildren<SpriteAnimator>()) spriteAnimators.emplace_back(animator);
  currentDirection = 0;
}

void LiftChain::Go(int direction, const char* clip) {
  for (const engine::Ref<SpriteAnimator>& ref : spriteAnimators) {
    SpriteAnimator* animator = ref.Get();
    if (animator == nullptr) continue;
    animator->Resume();
    // After GoUp and Stop, another GoUp carries on from the paused frame, while GoDown starts its
    // clip at frame 0. The initial 0 matches neither direction, so the first move plays from the
    // start.
    if (currentDirection != direction) animator->PlayFromFrame(clip, 0);
  }
  currentDirection = direction;
}

void LiftChain::GoUp() { Go(1, "Chain Up"); }

void LiftChain::GoDown() { Go(-1, "Chain Down"); }

void LiftChain::Stop() {
  for (const engine::Ref<SpriteAnimator>& ref : spriteAnimators) {
    if (SpriteAnimator* animator = ref.Get()) animator->Pause();
  }
}
