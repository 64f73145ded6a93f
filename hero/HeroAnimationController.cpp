/*
 * Turns the hero's actor state and state flags into calls on the sprite animator. UpdateState
 * records state changes between frames and queues one-shot transitions; OnFrame then lets
 * ChooseClip play those, the clip for the state and a turn, in that order, so a later call can
 * replace an earlier one. StopControl suspends both the tracking and the choice until one of the
 * two start methods is called. A completion handler on the animator leads certain finished clips
 * back to idle.
 */
#include "hero/HeroAnimationController.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/Reflect.h"
#include "flow/GlobalEnums.h"
#include "foundation/SpriteAnimation/SpriteAnimator.h"
#include "hero/HeroController.h"
#include "hero/HeroControllerStates.h"
#include "persistence/PlayerData.h"

REFLECT_TYPE(HeroAnimationController, engine::Component) {
  REFLECT_FIELD_NOSAVE(actorState);
  REFLECT_FIELD_NOSAVE(prevActorState);
  REFLECT_FIELD_NOSAVE(stateBeforeControl);
  REFLECT_FIELD_NOSAVE(controlEnabled);
  REFLECT_FIELD_NOSAVE(playLanding);
  REFLECT_FIELD_NOSAVE(playRunToIdle);
  REFLECT_FIELD_NOSAVE(playDashToIdle);
  REFLECT_FIELD_NOSAVE(wasAttacking);
  REFLECT_FIELD_NOSAVE(wasFacingRight);
  REFLECT_FIELD_NOSAVE(setEntryAnim);
  REFLECT_FIELD_NOSAVE(waitingToEnter);
  REFLECT_METHOD(UpdateState);
  REFLECT_METHOD(PlayClip);
  REFLECT_METHOD(StopControl);
  REFLECT_METHOD(StartControl);
  REFLECT_METHOD(StartControlWithoutSettingState);
  REFLECT_METHOD(FinishedDash);
  REFLECT_METHOD(StopAttack);
  REFLECT_METHOD(ResetAll);
  REFLECT_METHOD(ResetPlays);
  REFLECT_METHOD(GetClipDuration);
  REFLECT_METHOD(GetCurrentClipDuration);
}

namespace {

// While one of these plays, the idle clip waits for it to end.
constexpr std::string_view IdleBlockers[] = {
    "Land",        "Run To Idle",       "Dash To Idle",   "Backdash Land",  "Backdash Land 2",
    "LookUpEnd",   "LookDownEnd",       "Exit Door To Idle", "Wake Up Ground", "Hazard Respawn",
};

// Clips that end in the idle clip once they complete.
constexpr std::string_view EndsInIdle[] = {"Land", "Run To Idle", "Backdash To Idle", "Dash To Idle",
                                           "Exit Door To Idle"};

}  // namespace

// Fills only the references that are still empty, so it can run from both OnCreate and OnStart.
// cState shares the controller's state object, which is how flags changed there are seen here
// without being passed on.
void HeroAnimationController::TakeCompanions() {
  engine::SceneObject& self = Object();
  if (!animator) animator = engine::Ref<SpriteAnimator>(self.Get<SpriteAnimator>());
  if (!heroCtrl) heroCtrl = engine::Ref<HeroController>(self.Get<HeroController>());
  if (heroCtrl && !cState) cState = heroCtrl->cState;
}

void HeroAnimationController::OnCreate() { TakeCompanions(); }

void HeroAnimationController::OnStart() {
  // The hero controller may have joined the object after this component.
  TakeCompanions();
  wasFacingRight = false;
  // Has to come before PlayIdle below, which reads health and equippedCharm_6 from it.
  pd = PlayerData::sharedInstance();
  waitingToEnter = false;
  controlEnabled = true;
  ResetPlays();
  // Assigned directly rather than through UpdateState, so the first state queues no landing or
  // run-to-idle clip.
  if (heroCtrl) actorState = heroCtrl->hero_state;
  if (actorState == ActorStates::airborne) {
    if (animator) animator->PlayFromFrame("Airborne", 7);
  } else {
    PlayIdle();
  }
}

// Without an animator nothing counts as playing.
bool HeroAnimationController::Playing(std::string_view clipName) const {
  return animator && animator->IsPlaying(clipName);
}

// Queues a transition for the next ChooseClip instead of playing it here. Running to idle, for
// example, leaves prevActorState at running, actorState at idle and playRunToIdle set, unless the
// hero is in a walk zone or attacking. A repeated state returns early and so keeps prevActorState.
// Reports made while control is away are dropped.
void HeroAnimationController::UpdateState(ActorStates newState) {
  if (!controlEnabled || newState == actorState) return;
  if (actorState == ActorStates::airborne && newState == ActorStates::idle) playLanding = true;
  if (actorState == ActorStates::running && newState == ActorStates::idle && !playRunToIdle) {
    const bool walking = cState && cState->inWalkZone;
    const bool attacking = cState && cState->attacking;
    if (!walking && !attacking) playRunToIdle = true;
  }
  prevActorState = actorState;
  actorState = newState;
}

void HeroAnimationController::PlayClip(std::string_view clipName) {
  if (!controlEnabled || !animator) return;
  // This clip has to lead back to idle, so the handler is put in place before it starts. Other
  // clips leave the current handler as it is, and that one reacts only to the names in EndsInIdle.
  if (clipName == "Exit Door To Idle") RegisterCompletion();
  animator->Play(clipName);
}

void HeroAnimationController::StopControl() {
  // A second call must not overwrite stateBeforeControl, which belongs to the moment control was
  // first given up.
  if (!controlEnabled) return;
  controlEnabled = false;
  stateBeforeControl = actorState;
}

void HeroAnimationController::StartControl() {
  // The state was not tracked while control was away.
  if (heroCtrl) actorState = heroCtrl->hero_state;
  // With control already here the call only refreshes the state; the clip that is playing goes on.
  if (!controlEnabled) {
    controlEnabled = true;
    PlayIdle();
  }
}

void HeroAnimationController::StartControlWithoutSettingState() {
  if (controlEnabled) return;
  controlEnabled = true;
  // Running is turned into idle directly, so no Run To Idle is queued and the next report of
  // running counts as a change again.
  if (stateBeforeControl == ActorStates::running && actorState == ActorStates::running) {
    actorState = ActorStates::idle;
  }
}

// Cuts short only the upward and downward slashes; the other attack clips run on.
void HeroAnimationController::StopAttack() {
  if (animator && (animator->IsPlaying("UpSlash") || animator->IsPlaying("DownSlash"))) animator->Stop();
}

// Leaves actorState, wasAttacking and setEntryAnim as they are.
void HeroAnimationController::ResetAll() {
  wasFacingRight = false;
  waitingToEnter = false;
  controlEnabled = true;
  ResetPlays();
}

void HeroAnimationController::ResetPlays() {
  playLanding = false;
  playRunToIdle = false;
  playDashToIdle = false;
}

// Frame count over frame rate: 12 frames at 24 per second give 0.5. The animator is looked up here
// too, so a call may come before OnCreate.
float HeroAnimationController::GetClipDuration(std::string_view clipName) {
  if (!animator) animator = engine::Ref<SpriteAnimator>(Object().Get<SpriteAnimator>());
  const SpriteAnimationClip* clip = animator ? animator->GetClipByName(clipName) : nullptr;
  if (clip == nullptr) {
    engine::Log::Error("HeroAnim: Could not find animation clip with the name " + std::string(clipName), this);
    return -1.0f;
  }
  return float(clip->frames.size()) / clip->fps;
}

// Gives 0 when no clip is current, where GetClipDuration reports a missing clip with -1.
float HeroAnimationController::GetCurrentClipDuration() const {
  const SpriteAnimationClip* clip = animator ? animator->CurrentClip() : nullptr;
  return clip != nullptr ? float(clip->frames.size()) / clip->fps : 0.0f;
}

void HeroAnimationController::RegisterCompletion() {
  if (!animator) return;
  // The handler captures `this`, so the component must outlive it. It compares the finished clip's
  // name, so it may stay in place while unrelated clips play.
  animator->AnimationCompleted = [this](SpriteAnimator*, SpriteAnimationClip* clip) {
    if (clip == nullptr) return;
    for (std::string_view name : EndsInIdle) {
      if (clip->name == name) {
        PlayIdle();
        return;
      }
    }
  };
}

bool HeroAnimationController::CanPlayIdle() const {
  for (std::string_view name : IdleBlockers) {
    if (Playing(name)) return false;
  }
  return true;
}

// The order of the cases is their priority. Health 1 without blue health wins over the look and
// lantern clips, while health 1 with healthBlue 2 falls through to them. LookUpEnd and LookDownEnd
// are among the idle blockers, so the next frame does not replace them with idle.
void HeroAnimationController::PlayIdle() {
  if (!animator) return;
  SpriteAnimator& anim = *animator;
  const HeroController* hero = heroCtrl.Get();
  if (pd && pd->health == 1 && pd->healthBlue <= 0) {
    anim.Play(pd->equippedCharm_6 ? "Idle" : "Idle Hurt");
  } else if (anim.IsPlaying("LookUp")) {
    anim.Play("LookUpEnd");
  } else if (anim.IsPlaying("LookDown")) {
    anim.Play("LookDownEnd");
  } else if (hero != nullptr && hero->wieldingLantern) {
    anim.Play("Lantern Idle");
  } else {
    anim.Play("Idle");
  }
}

// wasAttacking still holds the previous frame's flag, since ChooseClip updates it last. If the
// slash ends between frames 10 and 11, frame 11 starts Run at 3 and frame 12 takes the plain
// branch.
void HeroAnimationController::PlayRun() {
  if (!animator) return;
  SpriteAnimator& anim = *animator;
  if (heroCtrl && heroCtrl->wieldingLantern) {
    anim.Play("Lantern Run");
  } else if (pd && pd->equippedCharm_37) {
    anim.Play("Sprint");
  } else if (wasAttacking) {
    // Straight out of a slash the run picks up mid-stride.
    anim.PlayFromFrame("Run", 3);
  } else {
    anim.Play("Run");
  }
}

// Needs a valid animator; ChooseClip has checked it before calling.
void HeroAnimationController::PlayTransition(std::string_view clipName) {
  animator->Play(clipName);
  RegisterCompletion();
}

void HeroAnimationController::OnFrame() {
  const bool facingRight = cState && cState->facingRight;
  if (!controlEnabled || waitingToEnter) {
    // Facing is followed even while no clip is chosen, so a flip made in that time does not set
    // off a turn afterwards.
    wasFacingRight = facingRight;
  } else {
    ChooseClip();
  }
  // Comes last and ignores controlEnabled, so it overrides whatever was chosen above.
  if (pd && pd->betaEnd && animator) animator->Play("Run");
}

// A transition played in the first step survives the second only if the state's choice leaves it
// alone. In idle, CanPlayIdle holds back the idle clip until Land, for example, has ended; in the
// running state PlayRun takes over in the same frame.
void HeroAnimationController::ChooseClip() {
  if (!animator || !heroCtrl || !cState) return;
  SpriteAnimator& anim = *animator;
  const HeroController& hero = *heroCtrl;
  const HeroControllerStates& states = *cState;
  // 1. Pending transitions.
  if (playLanding) {
    PlayTransition("Land");
    playLanding = false;
  }
  if (playRunToIdle) {
    PlayTransition("Run To Idle");
    playRunToIdle = false;
  }
  if (playDashToIdle) {
    PlayTransition("Dash To Idle");
    playDashToIdle = false;
  }
  // 2. and 3.
  if (actorState == ActorStates::no_input) {
    ChooseNoInputClip(anim, hero, states);
  } else {
    ChooseStateClip(anim, hero, states);
  }
  // 4. Turning, whatever was chosen.
  if (states.facingRight != wasFacingRight && states.onGround && !anim.IsPlaying("Wake Up Ground") &&
      !anim.IsPlaying("Hazard Respawn")) {
    anim.Play("Turn");
  }
  // Updated only after the turn test, so the next frame compares against this one.
  wasFacingRight = states.facingRight;
  ResetPlays();
  wasAttacking = states.attacking;
}

// Recoil goes before scene transitions. When none of the flags is set, the clip already playing
// stays.
void HeroAnimationController::ChooseNoInputClip(SpriteAnimator& anim, const HeroController& hero,
                                                const HeroControllerStates& states) {
  if (states.recoilFrozen) {
    anim.Play("Stun");
    return;
  }
  if (states.recoiling) {
    anim.Play("Recoil");
    return;
  }
  if (!states.transitioning) return;
  const HeroTransitionState transition = hero.transitionState;
  if (!states.onGround) {
    if (transition == HeroTransitionState::EXITING_SCENE ||
        transition == HeroTransitionState::WAITING_TO_ENTER_LEVEL) {
      // PlayFromFrame names a start frame, so it is called only when the clip is not yet playing;
      // otherwise each frame would set it back to 7.
      if (!anim.IsPlaying("Airborne")) anim.PlayFromFrame("Airborne", 7);
    } else if (transition == HeroTransitionState::ENTERING_SCENE && !setEntryAnim) {
      if (hero.gatePosition == GlobalEnums::GatePosition::top) {
        anim.PlayFromFrame("Airborne", 7);
      } else if (hero.gatePosition == GlobalEnums::GatePosition::bottom) {
        anim.PlayFromFrame("Airborne", 3);
      }
      // Set for side gates as well, although they pick no clip, so the entry choice is made once.
      setEntryAnim = true;
    }
    return;
  }
  const bool sprint = pd && pd->equippedCharm_37;
  if (transition == HeroTransitionState::ENTERING_SCENE) {
    if (sprint) {
      anim.Play("Sprint");
    } else if (!anim.IsPlaying("Run")) {
      anim.PlayFromFrame("Run", 3);
    }
  } else if (transition == HeroTransitionState::EXITING_SCENE && !anim.IsPlaying("Run")) {
    anim.Play(sprint ? "Sprint" : "Run");
  }
}

void HeroAnimationController::ChooseStateClip(SpriteAnimator& anim, const HeroController& hero,
                                               const HeroControllerStates& states) {
  // The first state choice after an airborne entry is skipped, which lets the entry clip stand for
  // one more frame.
  if (setEntryAnim) {
    setEntryAnim = false;
    return;
  }
  // From here on the first matching flag wins: dash, back dash, attack, cast, wall slide, and only
  // then the actor state.
  if (states.dashing) {
    if (states.shadowDashing) {
      if (pd && pd->equippedCharm_16) {
        anim.Play(hero.dashingDown ? "Shadow Dash Down Sharp" : "Shadow Dash Sharp");
      } else {
        anim.Play(hero.dashingDown ? "Shadow Dash Down" : "Shadow Dash");
      }
    } else {
      anim.Play(hero.dashingDown ? "Dash Down" : "Dash");
    }
    return;
  }
  if (states.backDashing) {
    anim.Play("Back Dash");
    return;
  }
  if (states.attacking) {
    if (states.upAttacking) {
      anim.Play("UpSlash");
    } else if (states.downAttacking) {
      anim.Play("DownSlash");
    } else if (states.wallSliding) {
      anim.Play("Wall Slash");
    } else if (states.altAttack) {
      anim.Play("SlashAlt");
    } else {
      anim.Play("Slash");
    }
    return;
  }
  if (states.casting) {
    anim.Play("Fireball");
    return;
  }
  if (states.wallSliding) {
    anim.Play("Wall Slide");
    return;
  }
  switch (actorState) {
    case ActorStates::idle:
      if (states.lookingUpAnim && !anim.IsPlaying("LookUp")) {
        anim.Play("LookUp");
      } else if (states.lookingDownAnim && !anim.IsPlaying("Lookup")) {
        // "Lookup" is not "LookUp": the look-down test asks about a clip of its own name.
        anim.Play("LookDown");
      } else if (!states.lookingUpAnim && !states.lookingDownAnim && CanPlayIdle()) {
        PlayIdle();
      }
      break;
    case ActorStates::running:
      // A turn begun while running is allowed to finish before the run or walk clip returns.
      if (anim.IsPlaying("Turn")) break;
      if (!states.inWalkZone) {
        PlayRun();
      } else if (!anim.IsPlaying("Walk")) {
        anim.Play("Walk");
      }
      break;
    case ActorStates::airborne:
      if (states.swimming) {
        anim.Play("Swim");
      } else if (hero.wallLocked) {
        anim.Play("Walljump");
      } else if (states.doubleJumping) {
        anim.Play("Double Jump");
      } else if (states.jumping) {
        // One airborne clip serves the whole flight, entered at 0 for a jump, 5 for a fall and 3
        // otherwise. A jump that becomes a fall finds it already playing and is not restarted.
        if (!anim.IsPlaying("Airborne")) anim.PlayFromFrame("Airborne", 0);
      } else if (!anim.IsPlaying("Airborne")) {
        anim.PlayFromFrame("Airborne", states.falling ? 5 : 3);
      }
      break;
    case ActorStates::hard_landing:
      anim.Play("HardLand");
      break;
    case ActorStates::dash_landing:
      anim.Play("Dash Down Land");
      break;
    default:
      break;
  }
}
