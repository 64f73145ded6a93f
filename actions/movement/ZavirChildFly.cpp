/*
 * Mirrors one object to face another and picks its flying clip from its horizontal speed. Entry
 * caches the animator, body and x scale of objectA, then faces and picks a clip at once; each
 * frame does the same before counting down the pause. The two steps share flyingFast: a turn that
 * plays its own clip clears it, which lets the speed test start the fast clip again.
 */
#include "actions/movement/ZavirChildFly.h"

#include <cmath>

#include "actions/movement/Facing.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Body2D.h"
#include "engine/reflect/Reflect.h"
#include "foundation/SpriteAnimation/SpriteAnimator.h"

REFLECT_ACTION(ZavirChildFly, engine::Action) {
  REFLECT_FIELD(objectA);
  REFLECT_FIELD(objectB);
  REFLECT_FIELD(spriteFacesRight);
  REFLECT_FIELD(playNewAnimation);
  REFLECT_FIELD(newAnimationClip);
  REFLECT_FIELD(resetFrame);
  REFLECT_FIELD(fastAnimSpeed);
  REFLECT_FIELD(fastAnimationClip);
  REFLECT_FIELD(normalAnimationClip);
  REFLECT_FIELD(pauseBetweenAnimChange);
}

void ZavirChildFly::Reset() {
  objectA = engine::ObjectParam();
  objectB = engine::ObjectParam();
  spriteFacesRight = engine::BoolParam(false);
  playNewAnimation = false;
  newAnimationClip = engine::StringParam();
  resetFrame = false;
  fastAnimSpeed = engine::FloatParam();
  fastAnimationClip = engine::StringParam();
  normalAnimationClip = engine::StringParam();
  pauseBetweenAnimChange = engine::FloatParam();
}

void ZavirChildFly::OnEnter() {
  engine::SceneObject* a = objectA.Get();
  spriteAnimator = engine::Ref<SpriteAnimator>(a != nullptr ? a->Get<SpriteAnimator>() : nullptr);
  body = engine::Ref<engine::Body2D>(a != nullptr ? a->Get<engine::Body2D>() : nullptr);
  // The size is kept without its sign, so an object that enters already mirrored gives the same
  // value.
  xScale = a != nullptr ? std::fabs(a->Transform().LocalScale().x) : 0.0f;
  DoFace();
  SwitchClip();
}

void ZavirChildFly::OnFrame() {
  DoFace();
  SwitchClip();
  // Counting down after SwitchClip means the frame that starts a pause also takes its own delta
  // off it.
  if (timer > 0.0f) timer -= engine::Time::Delta();
}

// A missing object skips the frame; the flier goes on once both are there again.
void ZavirChildFly::DoFace() {
  engine::SceneObject* a = objectA.IsNone() ? nullptr : objectA.Get();
  engine::SceneObject* b = objectB.IsNone() ? nullptr : objectB.Get();
  if (a == nullptr || b == nullptr) return;
  engine::Vec3 scale = a->Transform().LocalScale();
  const float wanted =
      movement::FacingScaleX(a->Transform().Position().x, b->Transform().Position().x, spriteFacesRight.Value(), xScale);
  if (scale.x != wanted) {
    scale.x = wanted;
    SpriteAnimator* animator = spriteAnimator.Get();
    if (resetFrame && animator != nullptr) animator->PlayFromFrame(0);
    if (playNewAnimation) {
      if (animator != nullptr) animator->Play(newAnimationClip.Value());
      // SwitchClip runs right after this, so at high speed the fast clip replaces the turn clip in
      // the same frame unless a pause is still running.
      flyingFast = false;
    }
  }
  a->Transform().SetLocalScale(scale);
}

void ZavirChildFly::SwitchClip() {
  const engine::Body2D* b = body.Get();
  SpriteAnimator* animator = spriteAnimator.Get();
  // Entry resets neither the timer nor flyingFast, so a pause left from an earlier stay still
  // delays the first switch.
  if (b == nullptr || timer > 0.0f) return;
  const float vx = b->Velocity().x;
  const float fast = fastAnimSpeed.Value();
  // Both comparisons are strict. With fastAnimSpeed 5, a vx of 5.1 or -5.1 selects the fast clip
  // and 4.9 goes back to the normal one, while exactly 5 leaves the current choice alone. The flag
  // changes even without an animator.
  if (!flyingFast && (vx > fast || vx < -fast)) {
    flyingFast = true;
    if (animator != nullptr) animator->Play(fastAnimationClip.Value());
    timer = pauseBetweenAnimChange.Value();
  } else if (flyingFast && vx > -fast && vx < fast) {
    flyingFast = false;
    if (animator != nullptr) animator->Play(normalAnimationClip.Value());
    timer = pauseBetweenAnimChange.Value();
  }
}
