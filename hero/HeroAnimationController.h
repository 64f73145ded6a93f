#pragma once

#include "engine/core/Component.h"
#include "hero/GlobalEnums.Hero.h"

// Chooses the hero's clips from its state. Sits on the hero object; the controller tells it
// every change of the actor state.
class HeroAnimationController final : public engine::Component {
 public:
  // The state the clips follow, as the controller last reported it.
  ActorStates actorState = ActorStates::idle;
  ActorStates prevActorState = ActorStates::idle;
  // The next clip is the landing.
  bool playLanding = false;
  // While false the controller's state changes do not choose clips.
  bool controlEnabled = true;

  void UpdateState(ActorStates newState);
  void StopControl() { controlEnabled = false; }
  void StartControl() { controlEnabled = true; }
};
