/*
 * Mirrors an object by the sign of its scale x to match its body's horizontal velocity. OnEnter
 * caches the object, its animator and the size of its scale; DoFace then picks the sign, on entry
 * and on later frames while the action runs.
 */
#include "actions/movement/FaceDirection.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Body2D.h"
#include "engine/reflect/Reflect.h"
#include "foundation/SpriteAnimation/SpriteAnimator.h"

REFLECT_ACTION(FaceDirection, engine::RigidBodyAction) {
  REFLECT_FIELD(gameObject);
  REFLECT_FIELD(spriteFacesRight);
  REFLECT_FIELD(playNewAnimation);
  REFLECT_FIELD(newAnimationClip);
  REFLECT_FIELD(everyFrame);
  REFLECT_FIELD(pauseBetweenTurns);
  REFLECT_FIELD(pauseTime);
}

void FaceDirection::Reset() {
  gameObject = engine::OwnerObject();
  spriteFacesRight = engine::BoolParam(false);
  playNewAnimation = false;
  newAnimationClip = engine::StringParam();
  everyFrame = false;
  pauseBetweenTurns = false;
  pauseTime = engine::FloatParam();
}

void FaceDirection::OnEnter() {
  engine::SceneObject* resolved = CacheRigidBody(gameObject);
  target = engine::Ref<engine::SceneObject>(resolved);
  spriteAnimator = engine::Ref<SpriteAnimator>(resolved != nullptr ? resolved->Get<SpriteAnimator>() : nullptr);
  // The magnitude is kept without its sign, so an object entered while mirrored still gets the
  // right facing.
  if (resolved != nullptr) xScale = std::fabs(resolved->Transform().LocalScale().x);
  DoFace();
  if (!everyFrame) Finish();
}

void FaceDirection::OnFrame() { DoFace(); }

void FaceDirection::DoFace() {
  engine::SceneObject* t = target.Get();
  const engine::Body2D* body = rb2d.Get();
  if (t == nullptr || body == nullptr) return;
  // The frame that uses up the pause also returns, so a turn can come on the next call at the
  // earliest.
  if (pauseBetweenTurns && pauseTimer > 0.0f) {
    pauseTimer -= engine::Time::Delta();
    return;
  }
  // With xScale 2, a sprite that faces left and moves right gets -2.
  const bool right = spriteFacesRight.Value();
  // At rest (vx 0) the body counts as moving left.
  const float wanted = body->Velocity().x > 0.0f ? (right ? xScale : -xScale) : (right ? -xScale : xScale);
  engine::Vec3 scale = t->Transform().LocalScale();
  if (scale.x != wanted) {
    pauseTimer = pauseTime.Value();
    scale.x = wanted;
    if (playNewAnimation) {
      if (SpriteAnimator* animator = spriteAnimator.Get()) {
        // Play comes first so that the jump to frame 0 applies to the new clip.
        animator->Play(newAnimationClip.Value());
        animator->PlayFromFrame(0);
      }
    }
  }
  t->Transform().SetLocalScale(scale);
}
