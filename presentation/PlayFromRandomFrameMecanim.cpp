/*
 * Starts a named animator state at a random point of its length, so that copies fall out of step.
 * The onEnable flag chooses which lifecycle hook calls Play, so one activation does not trigger it
 * from both.
 */
#include "presentation/PlayFromRandomFrameMecanim.h"

#include "engine/anim/StateAnimator.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/Reflect.h"

void PlayFromRandomFrameMecanim::OnCreate() {
  animator = engine::Ref<engine::StateAnimator>(Object().Get<engine::StateAnimator>());
}

void PlayFromRandomFrameMecanim::OnStart() {
  if (!onEnable) Play();
}

void PlayFromRandomFrameMecanim::OnEnable() {
  if (onEnable) Play();
}

void PlayFromRandomFrameMecanim::Play() {
  if (stateToPlay.empty()) {
    engine::Log::Error("PlayFromRandomFrameMecanim: No state name specified to play." + Object().name, this);
    // Without a state name no routine is started and the animator is left alone.
    return;
  }
  StartRoutine(DelayedPlay());
}

engine::Routine PlayFromRandomFrameMecanim::DelayedPlay() {
  co_await engine::NextFrame{};
  // Layer 0; a time of 0.25 starts a quarter of the way through.
  if (engine::StateAnimator* a = animator.Get()) a->Play(stateToPlay, 0, engine::Random::Float(0.0f, 1.0f));
}

REFLECT_TYPE(PlayFromRandomFrameMecanim, engine::Component) {
  REFLECT_FIELD(animator);
  REFLECT_FIELD(stateToPlay);
  REFLECT_FIELD(onEnable);
}
