/*
 * Restarts the sprite clip on each enable and recycles the object when the animator stops playing.
 */
#include "presentation/RecycleAfterSpriteAnimation.h"

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Reflect.h"
#include "foundation/ObjectPoolExtensions.h"
#include "foundation/SpriteAnimation/SpriteAnimator.h"

void RecycleAfterSpriteAnimation::OnEnable() {
  timer = 0.0f;
  // Looked up only when unset, so an assigned animator is kept and reuse skips the search.
  if (!spriteAnimator) spriteAnimator = engine::Ref<SpriteAnimator>(Object().Get<SpriteAnimator>());
  if (randomiseRotation) {
    engine::Transform& t = Transform();
    const engine::Vec3 euler = t.LocalEuler();
    t.SetLocalEuler({euler.x, euler.y, static_cast<float>(engine::Random::Int(0, 360))});
  }
  // A reused object may still hold its finished clip; without a restart OnFrame would recycle it
  // again immediately.
  if (SpriteAnimator* a = spriteAnimator.Get()) a->PlayFromFrame(0);
}

void RecycleAfterSpriteAnimation::OnFrame() {
  const SpriteAnimator* a = spriteAnimator.Get();
  // Without an animator the object is never recycled here.
  if (a != nullptr && !a->Playing()) ObjectPoolExtensions::Recycle(&Object());
}

REFLECT_TYPE(RecycleAfterSpriteAnimation, engine::Component) {
  REFLECT_FIELD(spriteAnimator);
  REFLECT_FIELD(randomiseRotation);
  REFLECT_FIELD(timer);
}
