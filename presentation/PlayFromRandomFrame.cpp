/*
 * Picks a random frame once at start and plays the object's sprite animation from it. With a
 * frameCount of 8 the pick is 0 to 7.
 */
#include "presentation/PlayFromRandomFrame.h"

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/Reflect.h"
#include "foundation/SpriteAnimation/SpriteAnimator.h"

void PlayFromRandomFrame::OnStart() {
  const int frame = engine::Random::Int(0, frameCount);
  animator = engine::Ref<SpriteAnimator>(Object().Get<SpriteAnimator>());
  if (SpriteAnimator* a = animator.Get()) a->PlayFromFrame(frame);
}

REFLECT_TYPE(PlayFromRandomFrame, engine::Component) {
  REFLECT_FIELD(frameCount);
  REFLECT_FIELD(animator);
}
