#pragma once

#include <memory>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/ReflectFriend.h"
#include "hero/GlobalEnums.Hero.h"

class HeroController;
class HeroControllerStates;
class PlayerData;
class SpriteAnimator;

// Chooses the hero's sprite clip once per frame from its actor state and state flags. Sits on
// the hero object; the controller reports every change of the actor state and hands clip choice
// to scripted sequences and back. Clip names must match the hero's clip library exactly.
class HeroAnimationController final : public engine::Component {
 public:
  ActorStates actorState = ActorStates::idle;
  ActorStates prevActorState = ActorStates::idle;
  ActorStates stateBeforeControl = ActorStates::idle;
  // While false a scripted sequence drives the animator: no clip choice, no state tracking.
  bool controlEnabled = true;
  engine::Ref<SpriteAnimator> animator;
  engine::Ref<HeroController> heroCtrl;
  std::shared_ptr<HeroControllerStates> cState;
  std::shared_ptr<PlayerData> pd;
  // One-shot transition clips pending for the next frame.
  bool playLanding = false, playRunToIdle = false, playDashToIdle = false;
  bool wasAttacking = false;
  bool wasFacingRight = false;
  // The airborne clip of a scene entry has been set for this entry.
  bool setEntryAnim = false;
  // Set by the hero while it waits to enter a scene: no clip choice meanwhile.
  bool waitingToEnter = false;

  void UpdateState(ActorStates newState);
  void PlayClip(std::string_view clipName);
  void StopControl();
  void StartControl();
  void StartControlWithoutSettingState();
  void FinishedDash() { playDashToIdle = true; }
  void StopAttack();
  void ResetAll();
  void ResetPlays();
  // Seconds of the named clip; -1, with an error, when the library has no such clip.
  float GetClipDuration(std::string_view clipName);
  float GetCurrentClipDuration() const;

  void OnCreate() override;
  void OnStart() override;
  void OnFrame() override;

 private:
  REFLECT_FRIEND;
  void TakeCompanions();
  void ChooseClip();
  void ChooseNoInputClip(SpriteAnimator& anim, const HeroController& hero, const HeroControllerStates& states);
  void ChooseStateClip(SpriteAnimator& anim, const HeroController& hero, const HeroControllerStates& states);
  void PlayIdle();
  void PlayRun();
  void PlayTransition(std::string_view clipName);
  bool CanPlayIdle() const;
  void RegisterCompletion();
  bool Playing(std::string_view clipName) const;
};
