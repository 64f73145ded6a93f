#include "hero/HeroAnimationController.h"

#include "engine/reflect/Reflect.h"

REFLECT_TYPE(HeroAnimationController, engine::Component) {
  REFLECT_FIELD(playLanding);
  REFLECT_FIELD(controlEnabled);
  REFLECT_METHOD(StopControl);
  REFLECT_METHOD(StartControl);
}

void HeroAnimationController::UpdateState(ActorStates newState) {
  if (newState == actorState) return;
  prevActorState = actorState;
  actorState = newState;
}
