/*
 * Plays an item's entry and exit clips and switches its mesh on and off around them. AnimateUp
 * only arms a timer and AnimateDown starts its clip at once; OnFrame then starts the delayed entry
 * and hides the mesh when the exit clip has stopped.
 */
#include "ui/screens/InvAnimateUpAndDown.h"

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/MeshDraw.h"
#include "foundation/SpriteAnimation/SpriteAnimator.h"

REFLECT_TYPE(InvAnimateUpAndDown, engine::Component) {
  REFLECT_FIELD(upAnimation);
  REFLECT_FIELD(downAnimation);
  REFLECT_FIELD(upDelay);
  REFLECT_FIELD(randomStartFrameSpriteMax);
  REFLECT_FIELD_NOSAVE(spriteAnimator);
  REFLECT_FIELD_NOSAVE(meshRenderer);
  REFLECT_FIELD(timer);
  REFLECT_FIELD(animatingDown);
  REFLECT_FIELD(readyingAnimUp);
  REFLECT_METHOD(AnimateUp);
  REFLECT_METHOD(AnimateDown);
  REFLECT_METHOD(ReplayUpAnim);
}

void InvAnimateUpAndDown::OnCreate() {
  spriteAnimator = Object().Get<SpriteAnimator>();
  meshRenderer = Object().Get<engine::MeshDraw>();
}

void InvAnimateUpAndDown::SetRenderer(bool on) {
  if (engine::MeshDraw* renderer = meshRenderer.Get()) renderer->SetEnabled(on);
}

void InvAnimateUpAndDown::AnimateUp() {
  readyingAnimUp = true;
  // Calling again before the clip starts restarts the wait. With a delay of 0.25 and frames of 0.1
  // the timer goes 0.15, 0.05, -0.05, so the clip starts on the third frame.
  timer = upDelay;
}

void InvAnimateUpAndDown::AnimateDown() {
  if (SpriteAnimator* animator = spriteAnimator.Get()) animator->Play(downAnimation);
  animatingDown = true;
}

void InvAnimateUpAndDown::ReplayUpAnim() {
  SetRenderer(true);
  if (SpriteAnimator* animator = spriteAnimator.Get()) animator->PlayFromFrame(0);
}

void InvAnimateUpAndDown::OnFrame() {
  SpriteAnimator* animator = spriteAnimator.Get();
  // The item stays drawn until its down animation has played out.
  if (animatingDown && (animator == nullptr || !animator->Playing())) {
    SetRenderer(false);
    animatingDown = false;
  }
  if (timer > 0.0f) timer -= engine::Time::Delta();
  if (readyingAnimUp && timer <= 0.0f) {
    // Cancels an exit still under way; otherwise the check above would hide the item as soon as
    // its entry clip ended.
    animatingDown = false;
    SetRenderer(true);
    if (animator != nullptr) {
      if (randomStartFrameSpriteMax > 0) {
        animator->PlayFromFrame(upAnimation, engine::Random::Int(0, randomStartFrameSpriteMax));
      } else {
        animator->Play(upAnimation);
      }
    }
    readyingAnimUp = false;
  }
}
