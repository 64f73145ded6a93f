/*
 * Restarts the object's sprite clip on each enable, then polls the animator every frame and
 * switches the object off when nothing plays.
 */
#include "presentation/DeactivateAfterSpriteAnimation.h"

#include "engine/core/SceneObject.h"
#include "engine/reflect/Reflect.h"
#include "foundation/SpriteAnimation/SpriteAnimator.h"

void DeactivateAfterSpriteAnimation::OnEnable() {
  timer = 0.0f;
  if (!spriteAnimator) spriteAnimator = engine::Ref<SpriteAnimator>(Object().Get<SpriteAnimator>());
  if (SpriteAnimator* a = spriteAnimator.Get()) a->PlayFromFrame(0);
}

void DeactivateAfterSpriteAnimation::OnFrame() {
  const SpriteAnimator* a = spriteAnimator.Get();
  // Without an animator there is no end to wait for and the object stays active.
  if (a != nullptr && !a->Playing()) Object().SetActive(false);
}

REFLECT_TYPE(DeactivateAfterSpriteAnimation, engine::Component) {
  REFLECT_FIELD(spriteAnimator);
  REFLECT_FIELD(timer);
}
