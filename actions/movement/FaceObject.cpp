/*
 * Turns one object toward another by mirroring its scale x. OnEnter caches the animator and the
 * scale's magnitude, then DoFace compares the two x positions and reacts only when the sign has to
 * change. With everyFrame set, OnFrame repeats the check until an object goes missing.
 */
#include "actions/movement/FaceObject.h"

#include <cmath>

#include "actions/movement/Facing.h"
#include "engine/core/MathUtil.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Reflect.h"
#include "foundation/SpriteAnimation/SpriteAnimator.h"

REFLECT_ACTION(FaceObject, engine::Action) {
  REFLECT_FIELD(objectA);
  REFLECT_FIELD(objectB);
  REFLECT_FIELD(spriteFacesRight);
  REFLECT_FIELD(playNewAnimation);
  REFLECT_FIELD(newAnimationClip);
  REFLECT_FIELD(resetFrame);
  REFLECT_FIELD(everyFrame);
}

void FaceObject::Reset() {
  objectA = engine::ObjectParam();
  objectB = engine::ObjectParam();
  spriteFacesRight = engine::BoolParam(false);
  playNewAnimation = false;
  newAnimationClip = engine::StringParam();
  resetFrame = false;
  everyFrame = false;
}

void FaceObject::OnEnter() {
  engine::SceneObject* a = objectA.Get();
  SpriteAnimator* animator = a != nullptr ? a->Get<SpriteAnimator>() : nullptr;
  spriteAnimator = engine::Ref<SpriteAnimator>(animator);
  // An animator is required even when no clip is to be played; without one the object is not
  // turned.
  if (animator == nullptr) {
    Finish();
    return;
  }
  xScale = std::fabs(a->Transform().LocalScale().x);
  DoFace();
  if (!everyFrame) Finish();
}

void FaceObject::OnFrame() { DoFace(); }

void FaceObject::DoFace() {
  engine::SceneObject* a = objectA.IsNone() ? nullptr : objectA.Get();
  engine::SceneObject* b = objectB.IsNone() ? nullptr : objectB.Get();
  if (a == nullptr || b == nullptr) {
    Finish();
    return;
  }
  engine::Vec3 scale = a->Transform().LocalScale();
  // With a at 2, b at 5, xScale 1 and a sprite that faces left, the result is -1.
  const float wanted =
      movement::FacingScaleX(a->Transform().Position().x, b->Transform().Position().x, spriteFacesRight.Value(), xScale);
  // Approximate: a scale that only drifted in the last bits is not a turn.
  if (!engine::Math::NearlyEqual(scale.x, wanted)) {
    scale.x = wanted;
    if (SpriteAnimator* animator = spriteAnimator.Get()) {
      // The restart comes before Play, so it acts on the clip that was running before the turn.
      if (resetFrame) animator->PlayFromFrame(0);
      if (playNewAnimation) animator->Play(newAnimationClip.Value());
    }
  }
  a->Transform().SetLocalScale(scale);
}
