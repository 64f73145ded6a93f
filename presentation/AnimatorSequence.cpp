/*
 * Starts an animator state from its beginning and reports it as playing until its normalised time
 * reaches the finish share. OnFrame then switches the animator's object off.
 */
#include "presentation/AnimatorSequence.h"

#include <algorithm>

#include "engine/anim/StateAnimator.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/Reflect.h"

namespace {

// Seconds the animator is run on at once by a skip.
constexpr float SkipAdvance = 1000.0f;

}  // namespace

REFLECT_TYPE(AnimatorSequence, SkippableSequence) {
  REFLECT_FIELD(animator);
  REFLECT_FIELD(animatorStateName);
  REFLECT_FIELD(normalizedFinishTime);
  REFLECT_FIELD_NOSAVE(fadeByController);
  REFLECT_FIELD_NOSAVE(isSkipped);
  REFLECT_PROPERTY(FadeByController, FadeByController, SetFadeByController);
}

void AnimatorSequence::Begin() {
  engine::StateAnimator* a = animator.Get();
  if (a == nullptr) return;
  // OnFrame may have switched the object off after an earlier run.
  a->Object().SetActive(true);
  a->Play(animatorStateName, 0, 0.0f);
}

bool AnimatorSequence::IsPlaying() const {
  const engine::StateAnimator* a = animator.Get();
  if (a == nullptr || !a->IsActiveAndEnabled()) return false;
  // A stored 0.8 ends the part at 80 percent of the state; 1.5 is cut to 1.
  const float finish = std::min(normalizedFinishTime, 1.0f);
  return a->CurrentState(0).normalizedTime < finish;
}

void AnimatorSequence::OnFrame() {
  engine::StateAnimator* a = animator.Get();
  if (a == nullptr || !a->IsActiveAndEnabled()) return;
  if (!IsPlaying()) a->Object().SetActive(false);
}

void AnimatorSequence::Skip() {
  isSkipped = true;
  // The flag alone ends nothing: the advanced time makes IsPlaying false, and the next OnFrame
  // does the rest.
  if (engine::StateAnimator* a = animator.Get()) a->Update(SkipAdvance);
}
