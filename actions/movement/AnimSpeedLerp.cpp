/*
 * Entry looks up the animator and records its current speed, each frame blends from that speed
 * toward the target speed, and exit sets it to 0. The action finishes itself only when no animator
 * is found.
 */
#include "actions/movement/AnimSpeedLerp.h"

#include "engine/anim/StateAnimator.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Time.h"
#include "engine/reflect/Reflect.h"
#include "foundation/FSMUtility.h"

REFLECT_ACTION(AnimSpeedLerp, engine::Action) {
  REFLECT_FIELD(target);
  REFLECT_FIELD(duration);
  REFLECT_FIELD(toSpeed);
}

void AnimSpeedLerp::Reset() {
  target = engine::OwnerObject();
  duration = engine::FloatParam();
  toSpeed = engine::FloatParam();
}

void AnimSpeedLerp::OnEnter() {
  elapsed = 0.0f;
  engine::StateAnimator* found = FSMUtility::GetSafe<engine::StateAnimator>(target, *this);
  animator = engine::Ref<engine::StateAnimator>(found);
  if (found == nullptr) {
    Finish();
    return;
  }
  // Taken once, because OnFrame overwrites the animator's speed and could not recover the starting
  // point from it.
  fromSpeed = found->speed;
}

void AnimSpeedLerp::OnFrame() {
  engine::StateAnimator* a = animator.Get();
  if (a == nullptr) return;
  const float d = duration.Value();
  // A ramp of no length is already at its end (never 0 / 0).
  const float t = d > 0.0f ? engine::Math::Clamp01(elapsed / d) : 1.0f;
  // From 1 to 3 over 2 seconds, 0.5 seconds in: t is 0.25 and the speed 1.5. The time is added
  // afterwards, so with a positive duration the first frame writes fromSpeed itself.
  a->speed = fromSpeed + (toSpeed.Value() - fromSpeed) * t;
  elapsed += engine::Time::Delta();
}

void AnimSpeedLerp::OnExit() {
  if (engine::StateAnimator* a = animator.Get()) a->speed = 0.0f;
}
