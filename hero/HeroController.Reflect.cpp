/*
 * Registers the hero's enumerations and the controller's fields, properties and methods with the
 * reflection layer, so that scene data and tools can reach them by name. Settings and object
 * references are listed as plain fields, while state that changes during play is marked NOSAVE.
 * Calls by name end in the same C++ methods that the controller uses itself; those needing several
 * arguments pass through CallWithArguments, which checks and unpacks a list first. The registered
 * names form a contract with the data, so renaming a member here also changes what the data has to
 * say.
 */
#include "hero/HeroController.h"

#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/audio/SoundClip.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/fsm/Machine.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/reflect/Reflect.h"
#include "engine/reflect/Variant.h"
#include "foundation/SpriteAnimation/SpriteAnimator.h"
#include "hero/HeroAnimationController.h"
#include "hero/HeroAudioController.h"
#include "hero/NailSlash.h"
#include "input/Vibration/HeroVibrationController.h"
#include "ui/GeoCounter.h"
#include "world/EndBeta.h"

// Adapts a method with several parameters to the single-Variant form used for calls by name.
// Operation is fixed at compile time, and Args must repeat its parameter types in order, since
// they decide how each list item is read. Any result of the operation is dropped.
template <auto Operation, class... Args>
void HeroController::CallWithArguments(const engine::Variant& args) {
  const std::vector<engine::Variant>* list = args.ListPtr();
  // The null test has to come first, as size() is read through the pointer. The count must match
  // exactly, because C++ default arguments are not filled in: an operation with two parameters
  // rejects lists of one and of three.
  if (list == nullptr || list->size() != sizeof...(Args)) {
    engine::Log::Error(engine::Format("HeroController: a call by name needs a list of {0} arguments, not {1}",
                                      sizeof...(Args), args.TypeName()));
    return;
  }
  // The lambda is called at once; it exists only to obtain the indices as a pack alongside Args.
  // For string, string, int, bool the indices are 0 to 3, so item 2 is read as an int and item 3
  // as a bool.
  [&]<size_t... I>(std::index_sequence<I...>) {
    // Every item is converted before the operation runs, so a wrong type in the last place cannot
    // leave a call half done. Each result is an optional that stays empty when the conversion
    // fails.
    std::tuple<std::optional<Args>...> values{(*list)[I].template As<Args>()...};
    // The fold is true only if all the conversions succeeded, which makes the dereferences in the
    // call below valid. The return leaves just the lambda, but nothing follows it in the outer
    // function.
    if (!(std::get<I>(values).has_value() && ...)) {
      engine::Log::Error("HeroController: an argument of a call by name has the wrong type");
      return;
    }
    (this->*Operation)(*std::get<I>(values)...);
  }(std::index_sequence_for<Args...>{});
}

// The hero's enumerations by name, for scene data and tools.
REFLECT_ENUM(ActorStates, "ActorStates") {
  // Values are registered by their enumerator alone, whereas the type's name is a separate string.
  // Renaming an enumerator therefore changes the name that data must use, while renaming the C++
  // type need not.
  REFLECT_ENUM_VALUE(grounded);
  REFLECT_ENUM_VALUE(idle);
  REFLECT_ENUM_VALUE(running);
  REFLECT_ENUM_VALUE(airborne);
  REFLECT_ENUM_VALUE(wall_sliding);
  REFLECT_ENUM_VALUE(hard_landing);
  REFLECT_ENUM_VALUE(dash_landing);
  // While this state is set, OnContactStay stops after its super dash check, and OnContactBegin
  // does no landing or head bump work.
  REFLECT_ENUM_VALUE(no_input);
  REFLECT_ENUM_VALUE(previous);
}
REFLECT_ENUM(HeroTransitionState, "HeroTransitionState") {
  REFLECT_ENUM_VALUE(WAITING_TO_TRANSITION);
  REFLECT_ENUM_VALUE(EXITING_SCENE);
  REFLECT_ENUM_VALUE(WAITING_TO_ENTER_LEVEL);
  REFLECT_ENUM_VALUE(ENTERING_SCENE);
  // OnContactBegin looks for this value together with a top or bottom gate, and then ends the
  // scene entry on contact.
  REFLECT_ENUM_VALUE(DROPPING_DOWN);
}
// SetDamageMode is registered below in its int form, so a call through that name supplies a number
// rather than one of these names.
REFLECT_ENUM(DamageMode, "DamageMode") {
  REFLECT_ENUM_VALUE(FULL_DAMAGE);
  REFLECT_ENUM_VALUE(HAZARD_ONLY);
  REFLECT_ENUM_VALUE(NO_DAMAGE);
}
// The contact and touch probes produce the first four values only. CheckStillTouchingWall and
// CheckForBump accept just left and right; for the rest they log an error and return false.
REFLECT_ENUM(CollisionSide, "CollisionSide") {
  REFLECT_ENUM_VALUE(top);
  REFLECT_ENUM_VALUE(left);
  REFLECT_ENUM_VALUE(right);
  REFLECT_ENUM_VALUE(bottom);
  REFLECT_ENUM_VALUE(other);
}
REFLECT_ENUM(AttackDirection, "AttackDirection") {
  REFLECT_ENUM_VALUE(normal);
  REFLECT_ENUM_VALUE(upward);
  REFLECT_ENUM_VALUE(downward);
}
REFLECT_ENUM(HeroType, "HeroType") {
  REFLECT_ENUM_VALUE(OSTREL);
  REFLECT_ENUM_VALUE(RUZORE);
  REFLECT_ENUM_VALUE(VUZU);
}
// The registered name joins scope and type with a dot where C++ uses two colons. HeroSounds and
// FootstepSound follow the same form, and data must use the dotted spelling.
REFLECT_ENUM(GlobalEnums::HazardType, "GlobalEnums.HazardType") {
  REFLECT_ENUM_VALUE(NON_HAZARD);
  REFLECT_ENUM_VALUE(SPIKES);
  REFLECT_ENUM_VALUE(ACID);
  REFLECT_ENUM_VALUE(LAVA);
  REFLECT_ENUM_VALUE(PIT);
}
REFLECT_ENUM(GlobalEnums::HeroSounds, "GlobalEnums.HeroSounds") {
  REFLECT_ENUM_VALUE(FOOTSTEPS_RUN);
  REFLECT_ENUM_VALUE(FOOTSTEPS_WALK);
  REFLECT_ENUM_VALUE(JUMP);
  REFLECT_ENUM_VALUE(WALLJUMP);
  REFLECT_ENUM_VALUE(SOFT_LANDING);
  REFLECT_ENUM_VALUE(HARD_LANDING);
  REFLECT_ENUM_VALUE(BACKDASH);
  REFLECT_ENUM_VALUE(DASH);
  REFLECT_ENUM_VALUE(TAKE_HIT);
  REFLECT_ENUM_VALUE(WALLSLIDE);
  REFLECT_ENUM_VALUE(NAIL_ART_CHARGE);
  REFLECT_ENUM_VALUE(NAIL_ART_READY);
  REFLECT_ENUM_VALUE(FALLING);
}
REFLECT_ENUM(HeroController::FootstepSound, "HeroController.FootstepSound") {
  REFLECT_ENUM_VALUE(None);
  REFLECT_ENUM_VALUE(Walk);
  REFLECT_ENUM_VALUE(Run);
}

// Only the operations listed here are reachable from scene data by name.
REFLECT_TYPE(HeroController, engine::Component) {
  // The upper-case fields are tuning values. Those ending in STEPS are limits counted in steps,
  // and the matching lower-case counters are registered further down as NOSAVE.
  REFLECT_FIELD(RUN_SPEED);
  REFLECT_FIELD(RUN_SPEED_CH);
  REFLECT_FIELD(RUN_SPEED_CH_COMBO);
  REFLECT_FIELD(WALK_SPEED);
  REFLECT_FIELD(UNDERWATER_SPEED);
  REFLECT_FIELD(JUMP_SPEED);
  REFLECT_FIELD(JUMP_SPEED_UNDERWATER);
  REFLECT_FIELD(MIN_JUMP_SPEED);
  REFLECT_FIELD(JUMP_STEPS);
  REFLECT_FIELD(JUMP_STEPS_MIN);
  REFLECT_FIELD(DOUBLE_JUMP_STEPS);
  REFLECT_FIELD(WJLOCK_STEPS_SHORT);
  REFLECT_FIELD(WJLOCK_STEPS_LONG);
  REFLECT_FIELD(WJ_KICKOFF_SPEED);
  REFLECT_FIELD(WALL_STICKY_STEPS);
  REFLECT_FIELD(DASH_SPEED);
  REFLECT_FIELD(DASH_SPEED_SHARP);
  REFLECT_FIELD(DASH_TIME);
  REFLECT_FIELD(DASH_QUEUE_STEPS);
  REFLECT_FIELD(SHADOW_DASH_COOLDOWN);
  REFLECT_FIELD(DASH_COOLDOWN);
  REFLECT_FIELD(DASH_COOLDOWN_CH);
  REFLECT_FIELD(WALLSLIDE_SPEED);
  REFLECT_FIELD(WALLSLIDE_DECEL);
  REFLECT_FIELD(WALLSLIDE_CLIP_DELAY);
  REFLECT_FIELD(NAIL_CHARGE_TIME_DEFAULT);
  REFLECT_FIELD(NAIL_CHARGE_TIME_CHARM);
  REFLECT_FIELD(CYCLONE_HORIZONTAL_SPEED);
  REFLECT_FIELD(SWIM_ACCEL);
  REFLECT_FIELD(SWIM_MAX_SPEED);
  REFLECT_FIELD(TIME_TO_ENTER_SCENE_BOT);
  REFLECT_FIELD(SPEED_TO_ENTER_SCENE_HOR);
  REFLECT_FIELD(SPEED_TO_ENTER_SCENE_UP);
  REFLECT_FIELD(SPEED_TO_ENTER_SCENE_DOWN);
  REFLECT_FIELD(DEFAULT_GRAVITY);
  REFLECT_FIELD(UNDERWATER_GRAVITY);
  REFLECT_FIELD(ATTACK_DURATION);
  REFLECT_FIELD(ATTACK_DURATION_CH);
  REFLECT_FIELD(ALT_ATTACK_RESET);
  REFLECT_FIELD(ATTACK_RECOVERY_TIME);
  REFLECT_FIELD(ATTACK_COOLDOWN_TIME);
  REFLECT_FIELD(ATTACK_COOLDOWN_TIME_CH);
  REFLECT_FIELD(BOUNCE_TIME);
  REFLECT_FIELD(BOUNCE_VELOCITY);
  REFLECT_FIELD(SHROOM_BOUNCE_VELOCITY);
  REFLECT_FIELD(RECOIL_HOR_VELOCITY);
  REFLECT_FIELD(RECOIL_HOR_VELOCITY_LONG);
  REFLECT_FIELD(RECOIL_HOR_STEPS);
  REFLECT_FIELD(RECOIL_DOWN_VELOCITY);
  REFLECT_FIELD(BIG_FALL_TIME);
  REFLECT_FIELD(HARD_LANDING_TIME);
  REFLECT_FIELD(DOWN_DASH_TIME);
  REFLECT_FIELD(MAX_FALL_VELOCITY);
  REFLECT_FIELD(RECOIL_DURATION);
  REFLECT_FIELD(RECOIL_DURATION_STAL);
  REFLECT_FIELD(RECOIL_VELOCITY);
  REFLECT_FIELD(DAMAGE_FREEZE_DOWN);
  REFLECT_FIELD(DAMAGE_FREEZE_WAIT);
  REFLECT_FIELD(DAMAGE_FREEZE_UP);
  REFLECT_FIELD(INVUL_TIME);
  REFLECT_FIELD(INVUL_TIME_STAL);
  REFLECT_FIELD(INVUL_TIME_PARRY);
  REFLECT_FIELD(INVUL_TIME_QUAKE);
  REFLECT_FIELD(INVUL_TIME_CYCLONE);
  REFLECT_FIELD(CAST_RECOIL_VELOCITY);
  REFLECT_FIELD(GRUB_SOUL_MP);
  REFLECT_FIELD(GRUB_SOUL_MP_COMBO);
  REFLECT_FIELD(JUMP_QUEUE_STEPS);
  REFLECT_FIELD(JUMP_RELEASE_QUEUE_STEPS);
  REFLECT_FIELD(DOUBLE_JUMP_QUEUE_STEPS);
  REFLECT_FIELD(ATTACK_QUEUE_STEPS);
  REFLECT_FIELD(DELAY_BEFORE_ENTER);
  REFLECT_FIELD(LOOK_DELAY);
  REFLECT_FIELD(LOOK_ANIM_DELAY);
  REFLECT_FIELD(DEATH_WAIT);
  REFLECT_FIELD(HAZARD_DEATH_CHECK_TIME);
  REFLECT_FIELD(FLOATING_CHECK_TIME);
  REFLECT_FIELD(NAIL_TERRAIN_CHECK_TIME);
  REFLECT_FIELD(BUMP_VELOCITY);
  REFLECT_FIELD(BUMP_VELOCITY_DASH);
  REFLECT_FIELD(LANDING_BUFFER_STEPS);
  // Copied into ledgeBufferSteps when the hero leaves terrain with wasOnGround set. Raising it
  // gives a longer period in which a late jump is still allowed.
  REFLECT_FIELD(LEDGE_BUFFER_STEPS);
  // Copied into headBumpSteps whenever a walkable contact is classed as top, restarting the count
  // even if an earlier one is still running.
  REFLECT_FIELD(HEAD_BUMP_STEPS);
  REFLECT_FIELD(MANTIS_CHARM_SCALE);
  // Length of the downward ray in FindGroundPoint and FindGroundPointY; the EXT value replaces it
  // when useExtended is true. If the ground lies farther below than this, both log an error and
  // fall back to the reference position, so a reference point set high in a scene needs a longer
  // reach.
  REFLECT_FIELD(FIND_GROUND_POINT_DISTANCE);
  REFLECT_FIELD(FIND_GROUND_POINT_DISTANCE_EXT);
  REFLECT_FIELD(controller_deadzone);
  REFLECT_FIELD(verboseMode);
  REFLECT_FIELD(heroType);
  // From here on come values that change during play. They can be reached by name but are kept out
  // of the saved fields, so a scene does not start with a stale state or timer.
  REFLECT_FIELD_NOSAVE(hero_state);
  REFLECT_FIELD_NOSAVE(prev_hero_state);
  REFLECT_FIELD_NOSAVE(transitionState);
  REFLECT_FIELD_NOSAVE(damageMode);
  REFLECT_FIELD_NOSAVE(move_input);
  REFLECT_FIELD_NOSAVE(vertical_input);
  REFLECT_FIELD_NOSAVE(current_velocity);
  REFLECT_FIELD_NOSAVE(isGameplayScene);
  REFLECT_FIELD_NOSAVE(isEnteringFirstLevel);
  REFLECT_FIELD_NOSAVE(transition_vel);
  REFLECT_FIELD_NOSAVE(stopWalkingOut);
  REFLECT_FIELD_NOSAVE(recoilVector);
  REFLECT_FIELD_NOSAVE(lastInputState);
  REFLECT_FIELD_NOSAVE(gatePosition);
  REFLECT_FIELD_NOSAVE(acceptingInput);
  // The name follows the member's spelling exactly, so data has to use this spelling as well.
  REFLECT_FIELD_NOSAVE(controlReqlinquished);
  REFLECT_FIELD_NOSAVE(enterWithoutInput);
  REFLECT_FIELD_NOSAVE(isHeroInPosition);
  REFLECT_FIELD_NOSAVE(airDashed);
  REFLECT_FIELD_NOSAVE(doubleJumped);
  // ShouldHardLand returns false while this is set, whatever the fall was like.
  REFLECT_FIELD_NOSAVE(inAcid);
  REFLECT_FIELD_NOSAVE(wallLocked);
  // Together with touchingWallR and cState->touchingWall this forms one state that the contact
  // handlers update as a group. A value written from outside lasts only until the next terrain
  // contact refreshes it, so changing one flag alone has little lasting effect.
  REFLECT_FIELD_NOSAVE(touchingWallL);
  REFLECT_FIELD_NOSAVE(touchingWallR);
  REFLECT_FIELD_NOSAVE(wallSlidingL);
  REFLECT_FIELD_NOSAVE(wallSlidingR);
  REFLECT_FIELD_NOSAVE(enteringVertically);
  REFLECT_FIELD_NOSAVE(exitedSuperDashing);
  REFLECT_FIELD_NOSAVE(exitedQuake);
  REFLECT_FIELD_NOSAVE(duvoBeam);
  REFLECT_FIELD_NOSAVE(wieldingLantern);
  REFLECT_FIELD_NOSAVE(carefreeShieldEquipped);
  REFLECT_FIELD_NOSAVE(startWithWallslide);
  REFLECT_FIELD_NOSAVE(startWithJump);
  REFLECT_FIELD_NOSAVE(startWithFullJump);
  REFLECT_FIELD_NOSAVE(startWithDash);
  REFLECT_FIELD_NOSAVE(startWithAttack);
  REFLECT_FIELD_NOSAVE(doingHazardRespawn);
  REFLECT_FIELD_NOSAVE(blockerFix);
  REFLECT_FIELD_NOSAVE(isEnteringDream);
  REFLECT_FIELD_NOSAVE(jumpQueuing);
  REFLECT_FIELD_NOSAVE(doubleJumpQueuing);
  REFLECT_FIELD_NOSAVE(jumpReleaseQueuing);
  REFLECT_FIELD_NOSAVE(dashQueuing);
  REFLECT_FIELD_NOSAVE(attackQueuing);
  REFLECT_FIELD_NOSAVE(recoilSteps);
  REFLECT_FIELD_NOSAVE(wallLockSteps);
  REFLECT_FIELD_NOSAVE(dash_timer);
  REFLECT_FIELD_NOSAVE(back_dash_timer);
  REFLECT_FIELD_NOSAVE(attack_time);
  REFLECT_FIELD_NOSAVE(attack_cooldown);
  REFLECT_FIELD_NOSAVE(lookDelayTimer);
  REFLECT_FIELD_NOSAVE(bounceTimer);
  REFLECT_FIELD_NOSAVE(hardLandingTimer);
  REFLECT_FIELD_NOSAVE(dashLandingTimer);
  REFLECT_FIELD_NOSAVE(recoilTimer);
  REFLECT_FIELD_NOSAVE(dashCooldownTimer);
  REFLECT_FIELD_NOSAVE(shadowDashTimer);
  REFLECT_FIELD_NOSAVE(nailChargeTimer);
  REFLECT_FIELD_NOSAVE(nailChargeTime);
  REFLECT_FIELD_NOSAVE(parryInvulnTimer);
  REFLECT_FIELD_NOSAVE(preventCastByDialogueEndTimer);
  REFLECT_FIELD_NOSAVE(prevGravityScale);
  REFLECT_FIELD_NOSAVE(forceFootstepSound);
  REFLECT_FIELD_NOSAVE(jump_steps);
  REFLECT_FIELD_NOSAVE(jumped_steps);
  REFLECT_FIELD_NOSAVE(doubleJump_steps);
  REFLECT_FIELD_NOSAVE(landingBufferSteps);
  // Loaded from LEDGE_BUFFER_STEPS in OnContactEnd; headBumpSteps is loaded from HEAD_BUMP_STEPS
  // in OnContactBegin. Both restart from the full setting rather than adding to what is left.
  REFLECT_FIELD_NOSAVE(ledgeBufferSteps);
  REFLECT_FIELD_NOSAVE(headBumpSteps);
  REFLECT_FIELD_NOSAVE(wallUnstickSteps);
  REFLECT_FIELD_NOSAVE(jumpQueueSteps);
  REFLECT_FIELD_NOSAVE(doubleJumpQueueSteps);
  REFLECT_FIELD_NOSAVE(jumpReleaseQueueSteps);
  REFLECT_FIELD_NOSAVE(dashQueueSteps);
  REFLECT_FIELD_NOSAVE(attackQueueSteps);
  REFLECT_FIELD_NOSAVE(wallJumpedL);
  REFLECT_FIELD_NOSAVE(wallJumpedR);
  // Has effect on landing only together with cState->dashing: both must hold at a bottom contact
  // for the hero to enter dash_landing.
  REFLECT_FIELD_NOSAVE(dashingDown);
  REFLECT_FIELD_NOSAVE(recoilLarge);
  // Also set by a downward dash that reaches the ground, so true does not prove that DoHardLanding
  // ran.
  REFLECT_FIELD_NOSAVE(hardLanded);
  REFLECT_FIELD_NOSAVE(fallRumble);
  // Cleared by a walkable contact while input is allowed, and set when the hero leaves the ground
  // without jumping. Setting it by name suppresses the next trail.
  REFLECT_FIELD_NOSAVE(fallTrailGenerated);
  REFLECT_FIELD_NOSAVE(playingWallslideClip);
  REFLECT_FIELD_NOSAVE(playedMantisClawClip);
  REFLECT_FIELD_NOSAVE(fallCheckFlagged);
  REFLECT_FIELD_NOSAVE(jumpReleaseQueueingEnabled);
  REFLECT_FIELD_NOSAVE(fallTimer);
  REFLECT_FIELD_NOSAVE(wallslideClipTimer);
  REFLECT_FIELD_NOSAVE(hardLandFailSafeTimer);
  REFLECT_FIELD_NOSAVE(floatingBufferTimer);
  REFLECT_FIELD_NOSAVE(currentWalljumpSpeed);
  REFLECT_FIELD_NOSAVE(walljumpSpeedDecel);
  REFLECT_FIELD_NOSAVE(conveyorSpeed);
  REFLECT_FIELD_NOSAVE(conveyorSpeedV);
  REFLECT_FIELD(vignette);
  REFLECT_FIELD(footstepsRunDust);
  REFLECT_FIELD(footstepsRunGrass);
  REFLECT_FIELD(footstepsRunBone);
  REFLECT_FIELD(footstepsRunSpa);
  REFLECT_FIELD(footstepsRunMetal);
  REFLECT_FIELD(footstepsRunWater);
  REFLECT_FIELD(footstepsWalkDust);
  REFLECT_FIELD(footstepsWalkGrass);
  REFLECT_FIELD(footstepsWalkBone);
  REFLECT_FIELD(footstepsWalkSpa);
  REFLECT_FIELD(footstepsWalkMetal);
  // Receives "HIT WALL" from the contact handlers, which test the reference first, so leaving it
  // unset merely drops the event.
  REFLECT_FIELD(superDash);
  REFLECT_FIELD(fsm_thornCounter);
  REFLECT_FIELD(dashBurst);
  REFLECT_FIELD(spellControl);
  REFLECT_FIELD(softLandingEffectPrefab);
  REFLECT_FIELD(hardLandingEffectPrefab);
  REFLECT_FIELD(runEffectPrefab);
  REFLECT_FIELD(backDashPrefab);
  REFLECT_FIELD(jumpEffectPrefab);
  REFLECT_FIELD(shadowdashBurstPrefab);
  REFLECT_FIELD(shadowdashDownBurstPrefab);
  REFLECT_FIELD(shadowRingPrefab);
  REFLECT_FIELD(shadowRechargePrefab);
  REFLECT_FIELD(dJumpWingsPrefab);
  REFLECT_FIELD(dJumpFlashPrefab);
  REFLECT_FIELD(wallPuffPrefab);
  REFLECT_FIELD(sharpShadowPrefab);
  REFLECT_FIELD(dashParticlesPrefab);
  REFLECT_FIELD(shadowdashParticlesPrefab);
  REFLECT_FIELD(wallslideDustPrefab);
  REFLECT_FIELD(dJumpFeathers);
  REFLECT_FIELD(shadowDashClip);
  REFLECT_FIELD(sharpShadowClip);
  REFLECT_FIELD(doubleJumpClip);
  REFLECT_FIELD(mantisClawClip);
  // Receives "PLAY" when the hero walks off dry ground. It may be unset; the trail is then marked
  // as generated all the same.
  REFLECT_FIELD(fsm_fallTrail);
  REFLECT_FIELD_NOSAVE(attackDuration);
  REFLECT_FIELD_NOSAVE(altAttackTime);
  REFLECT_FIELD_NOSAVE(wallSlashing);
  REFLECT_FIELD_NOSAVE(nailArt_cyclone);
  REFLECT_FIELD_NOSAVE(drainMP);
  REFLECT_FIELD_NOSAVE(drainMP_timer);
  REFLECT_FIELD_NOSAVE(drainMP_time);
  REFLECT_FIELD_NOSAVE(drainMP_seconds);
  REFLECT_FIELD_NOSAVE(MP_drained);
  REFLECT_FIELD_NOSAVE(focusMP_amount);
  // The five slash fields each have a partner ending in Fsm, from normalSlash with normalSlashFsm
  // to wallSlash with wallSlashFsm. A new slash needs both entries. slashComponent and slashFsm
  // are NOSAVE, unlike these ten.
  REFLECT_FIELD(normalSlash);
  REFLECT_FIELD(alternateSlash);
  REFLECT_FIELD(upSlash);
  REFLECT_FIELD(downSlash);
  REFLECT_FIELD(wallSlash);
  REFLECT_FIELD(normalSlashFsm);
  REFLECT_FIELD(alternateSlashFsm);
  REFLECT_FIELD(upSlashFsm);
  REFLECT_FIELD(downSlashFsm);
  REFLECT_FIELD(wallSlashFsm);
  REFLECT_FIELD_NOSAVE(slashComponent);
  REFLECT_FIELD_NOSAVE(slashFsm);
  REFLECT_FIELD(fsm_orbitShield);
  REFLECT_FIELD(nailTerrainImpactEffectPrefab);
  REFLECT_FIELD(artChargeEffect);
  REFLECT_FIELD(artChargedEffect);
  REFLECT_FIELD(artChargedFlash);
  REFLECT_FIELD(artChargedEffectAnim);
  REFLECT_FIELD(nailArtChargeComplete);
  // One prefab for each of the directions L, R, U and D, then the same four again with the _fury
  // suffix, so a change to one set usually has to be mirrored in the other. divevadUzeBeam is the
  // NOSAVE entry beside these eight.
  REFLECT_FIELD(divevadUzeBeamPrefabL);
  REFLECT_FIELD(divevadUzeBeamPrefabR);
  REFLECT_FIELD(divevadUzeBeamPrefabU);
  REFLECT_FIELD(divevadUzeBeamPrefabD);
  REFLECT_FIELD(divevadUzeBeamPrefabL_fury);
  REFLECT_FIELD(divevadUzeBeamPrefabR_fury);
  REFLECT_FIELD(divevadUzeBeamPrefabU_fury);
  REFLECT_FIELD(divevadUzeBeamPrefabD_fury);
  REFLECT_FIELD_NOSAVE(divevadUzeBeam);
  REFLECT_METHOD(Attack);
  REFLECT_METHOD(CanAttack);
  REFLECT_METHOD(CanNailCharge);
  REFLECT_METHOD(CancelAttack);
  REFLECT_METHOD(CancelDownAttack);
  REFLECT_METHOD(ResetAttacksDash);
  REFLECT_METHOD(NailParry);
  REFLECT_METHOD(NailParryRecover);
  REFLECT_METHOD(QuakeInvuln);
  REFLECT_METHOD(CycloneInvuln);
  REFLECT_METHOD(CancelParryInvuln);
  REFLECT_METHOD(StartCyclone);
  REFLECT_METHOD(EndCyclone);
  REFLECT_METHOD(PreventCastByDialogueEnd);
  // The registered name differs from the method that runs: calling "CheckForTerrainThunk" by name
  // runs StartCheckForTerrainThunk. A search for the data's name alone will not lead to the right
  // function.
  REFLECT_METHOD_AS("CheckForTerrainThunk", &Self::StartCheckForTerrainThunk);
  REFLECT_METHOD(StartMPDrain);
  REFLECT_METHOD(StopMPDrain);
  REFLECT_METHOD(AddMPCharge);
  REFLECT_METHOD(SoulGain);
  REFLECT_METHOD(TryAddMPChargeSpa);
  REFLECT_METHOD(AddMPChargeSpa);
  REFLECT_METHOD(SetMPCharge);
  REFLECT_METHOD(TakeMP);
  REFLECT_METHOD(TakeMPQuick);
  REFLECT_METHOD(TakeReserveMP);
  REFLECT_METHOD(ClearMP);
  REFLECT_METHOD(ClearMPSendEvents);
  REFLECT_METHOD(AddToMaxMPReserve);
  // A property is reached through its getter and setter, while the field forceFootstepSound
  // registered above goes straight to the member. The two names differ only in the case of the
  // first letter.
  REFLECT_PROPERTY(ForceFootstepSound, ForceFootstepSound, SetForceFootstepSound);
  REFLECT_READONLY_PROPERTY(IsDreamReturning, IsDreamReturning);
  REFLECT_PROPERTY(IsEnteringDream, IsEnteringDream, SetIsEnteringDream);
  REFLECT_METHOD(SceneInit);
  REFLECT_METHOD(SetState);
  REFLECT_METHOD(GetState);
  REFLECT_METHOD(GetCState);
  // Expects a list of a string and a bool, in that order. The extra parentheses are required:
  // without them the preprocessor would split the macro's arguments at the commas inside the
  // template brackets.
  REFLECT_METHOD_AS("SetCState", (&Self::CallWithArguments<&Self::SetCState, std::string, bool>));
  REFLECT_METHOD(ResetState);
  REFLECT_METHOD(CanInput);
  REFLECT_METHOD(AcceptInput);
  REFLECT_METHOD(IgnoreInput);
  REFLECT_METHOD(IgnoreInputWithoutReset);
  REFLECT_METHOD(ResetInput);
  REFLECT_METHOD(PauseInput);
  REFLECT_METHOD(UnPauseInput);
  REFLECT_METHOD(Pause);
  REFLECT_METHOD(UnPause);
  REFLECT_METHOD(PauseAudio);
  REFLECT_METHOD(UnPauseAudio);
  REFLECT_METHOD(StopPlayingAudio);
  REFLECT_METHOD(RelinquishControl);
  REFLECT_METHOD(RelinquishControlNotVelocity);
  REFLECT_METHOD(RegainControl);
  REFLECT_METHOD(SetStartingMotionState);
  REFLECT_METHOD(EnterWithoutInput);
  REFLECT_METHOD(CanExitNoInput);
  REFLECT_METHOD(SetWalkZone);
  REFLECT_METHOD(NearBench);
  REFLECT_METHOD(StopAnimationControl);
  REFLECT_METHOD(StartAnimationControl);
  REFLECT_METHOD(StartAnimationControlLeavingScene);
  REFLECT_METHOD(EnableRenderer);
  REFLECT_METHOD(SetDarkness);
  REFLECT_METHOD(SetWieldingLantern);
  REFLECT_METHOD(checkEnvironment);
  REFLECT_METHOD(FilterInput);
  REFLECT_METHOD(CanTalk);
  REFLECT_METHOD(CanCast);
  REFLECT_METHOD(CanFocus);
  REFLECT_METHOD(CanNailArt);
  REFLECT_METHOD(CanQuickMap);
  REFLECT_METHOD(CanInspect);
  REFLECT_METHOD(CanBackDash);
  REFLECT_METHOD(CanSuperDash);
  REFLECT_METHOD(CanDreamNail);
  REFLECT_METHOD(CanDreamGate);
  REFLECT_METHOD(CanInteract);
  REFLECT_METHOD(CanOpenInventory);
  REFLECT_METHOD(CharmUpdate);
  REFLECT_METHOD(MaxHealth);
  REFLECT_METHOD(MaxHealthKeepBlue);
  REFLECT_METHOD(AddHealth);
  REFLECT_METHOD(TakeHealth);
  REFLECT_METHOD(AddToMaxHealth);
  REFLECT_METHOD(AddGeo);
  REFLECT_METHOD(AddGeoQuietly);
  REFLECT_METHOD(AddGeoToCounter);
  REFLECT_METHOD(TakeGeo);
  REFLECT_METHOD(ToZero);
  REFLECT_METHOD(UpdateGeo);
  // Takes exactly four items: string, string, int, bool. The two strings are told apart by
  // position alone, so swapping them passes the type check and is not reported.
  REFLECT_METHOD_AS("SetBenchRespawn", (&Self::CallWithArguments<&Self::SetBenchRespawn, std::string, std::string, int, bool>));
  // The position must arrive as a single Vec3 item, making a list of two; three loose numbers and
  // a bool would be four items and be refused.
  REFLECT_METHOD_AS("SetHazardRespawn", (&Self::CallWithArguments<&Self::SetHazardRespawn, engine::Vec3, bool>));
  REFLECT_METHOD(ResetMotion);
  REFLECT_METHOD(ResetMotionNotVelocity);
  REFLECT_METHOD(ResetAttacks);
  REFLECT_METHOD(AffectedByGravity);
  REFLECT_METHOD(FaceRight);
  REFLECT_METHOD(FaceLeft);
  REFLECT_METHOD(FlipSprite);
  REFLECT_METHOD(Move);
  REFLECT_METHOD(DoDoubleJump);
  REFLECT_METHOD(DoWallJump);
  REFLECT_METHOD(CanJump);
  REFLECT_METHOD(CanDoubleJump);
  REFLECT_METHOD(CanWallJump);
  REFLECT_METHOD(CanWallSlide);
  REFLECT_METHOD(CanInfiniteAirJump);
  REFLECT_METHOD(CanDash);
  REFLECT_METHOD(CanSwim);
  // The same CancelJump, CancelDoubleJump and CancelBounce that OnContactBegin uses on a head
  // bump, so a change to them affects both scene data and collisions. The contact handler also
  // zeroes the vertical speed after CancelBounce; a call by name does not include that step.
  REFLECT_METHOD(CancelJump);
  REFLECT_METHOD(CancelDoubleJump);
  REFLECT_METHOD(CancelHeroJump);
  REFLECT_METHOD(CancelDash);
  REFLECT_METHOD(CancelBackDash);
  REFLECT_METHOD(CancelBounce);
  REFLECT_METHOD(CancelWallsliding);
  REFLECT_METHOD(CancelSuperDash);
  REFLECT_METHOD(CancelRecoilHorizontal);
  REFLECT_METHOD(FinishedDashing);
  REFLECT_METHOD(Bounce);
  REFLECT_METHOD(BounceHigh);
  REFLECT_METHOD(ShroomBounce);
  REFLECT_METHOD(RecoilLeft);
  REFLECT_METHOD(RecoilRight);
  REFLECT_METHOD(RecoilLeftLong);
  REFLECT_METHOD(RecoilRightLong);
  REFLECT_METHOD(RecoilDown);
  REFLECT_METHOD(ResetLook);
  REFLECT_METHOD(ResetAirMoves);
  REFLECT_METHOD(ForceHardLanding);
  REFLECT_METHOD(ResetHardLandingTimer);
  // A call by name skips the ShouldHardLand test that the contact handlers make first, so soft
  // ground and acid are not considered by them in this case.
  REFLECT_METHOD(DoHardLanding);
  REFLECT_METHOD(SetBackOnGround);
  REFLECT_METHOD(SetStartWithWallslide);
  REFLECT_METHOD(SetStartWithJump);
  REFLECT_METHOD(SetStartWithFullJump);
  REFLECT_METHOD(SetStartWithDash);
  REFLECT_METHOD(SetStartWithAttack);
  REFLECT_METHOD(SetSuperDashExit);
  REFLECT_METHOD(SetQuakeExit);
  REFLECT_METHOD(SetConveyorSpeed);
  REFLECT_METHOD(SetConveyorSpeedV);
  REFLECT_METHOD(EnterAcid);
  REFLECT_METHOD(ExitAcid);
  REFLECT_METHOD(IsSwimming);
  REFLECT_METHOD(NotSwimming);
  REFLECT_METHOD(StartFallRumble);
  REFLECT_METHOD(CancelFallEffects);
  REFLECT_METHOD(BackDash);
  REFLECT_METHOD(ShadowDash);
  REFLECT_METHOD(SuperDash);
  REFLECT_METHOD(CheckNearRoof);
  // The argument must be left or right. Any other side logs an error and returns false, which a
  // caller cannot tell apart from finding no step.
  REFLECT_METHOD(CheckForBump);
  REFLECT_METHOD(JumpReleased);
  REFLECT_METHOD(HeroJump);
  REFLECT_METHOD(HeroJumpNoEffect);
  REFLECT_METHOD(HeroDash);
  REFLECT_METHOD(DoAttack);
  // Casts rays at the moment of the call instead of reading cState->onGround, so the two can
  // differ until the contact handlers catch up. Only a hero without a collider gets the flag back.
  REFLECT_METHOD(CheckTouchingGround);
  REFLECT_METHOD(SpawnSoftLandingPrefab);
  REFLECT_METHOD(BackOnGround);
  REFLECT_METHOD(SendHeroInPosition);
  // OnContactBegin calls this method with no arguments, but defaults do not carry over to a call
  // through a member pointer. Data must therefore supply both bools, and an empty list is rejected
  // with an error.
  REFLECT_METHOD_AS("FinishedEnteringScene", (&Self::CallWithArguments<&Self::FinishedEnteringScene, bool, bool>));
  REFLECT_FIELD_NOSAVE(takeNoDamage);
  REFLECT_FIELD_NOSAVE(hitsSinceShielded);
  REFLECT_FIELD_NOSAVE(invulnerableFreezeDuration);
  REFLECT_FIELD_NOSAVE(invulnerableDuration);
  REFLECT_FIELD_NOSAVE(hazardDeathTimer);
  REFLECT_FIELD(carefreeShield);
  REFLECT_FIELD(takeHitDoublePrefab);
  REFLECT_FIELD(heroDeathPrefab);
  REFLECT_FIELD(spikeDeathPrefab);
  REFLECT_FIELD(acidDeathPrefab);
  REFLECT_FIELD(blockerImpact);
  REFLECT_FIELD(damageEffectFSM);
  REFLECT_FIELD(vignetteFSM);
  REFLECT_FIELD_NOSAVE(tilemapTestActive);
  REFLECT_FIELD_NOSAVE(boundsChecking);
  REFLECT_FIELD_NOSAVE(fadedSceneIn);
  REFLECT_FIELD_NOSAVE(lastHazardRespawnTime);
  REFLECT_METHOD(CanTakeDamage);
  REFLECT_METHOD(TakeDamageCharmEffects);
  // The cast selects the overload that takes an int; a bare &Self::SetDamageMode would not say
  // which one is meant. CallWithArguments has no such cast, so the methods handed to it by plain
  // name must not be overloaded.
  REFLECT_METHOD_AS("SetDamageMode", static_cast<void (Self::*)(int)>(&Self::SetDamageMode));
  REFLECT_METHOD(SetDamageModeFSM);
  REFLECT_METHOD(ResetQuakeDamage);
  REFLECT_METHOD(SetTakeNoDamage);
  REFLECT_METHOD(EndTakeNoDamage);
  REFLECT_METHOD(StartInvulnerable);
  REFLECT_METHOD(Invulnerable);
  REFLECT_METHOD(CancelDamageRecoil);
  REFLECT_METHOD(Die);
  // Bound to LeaveSceneByName, so data asking for "LeaveScene" enters through that method.
  REFLECT_METHOD_AS("LeaveScene", &Self::LeaveSceneByName);
  REFLECT_METHOD(EnterSceneDreamGate);
  REFLECT_METHOD(DoEnterSceneDreamGate);
  REFLECT_METHOD(Respawn);
  REFLECT_METHOD(HazardRespawn);
  REFLECT_METHOD(GetEntryGateName);
  REFLECT_METHOD(FirstFadeIn);
  // Capitals differ between TileMapTest and TilemapTestPause, and each name is registered exactly
  // as it is written here.
  REFLECT_METHOD(TileMapTest);
  REFLECT_METHOD(TilemapTestPause);
  REFLECT_METHOD(StopTilemapTest);
  REFLECT_METHOD(ConfirmOutOfBounds);
  REFLECT_FIELD_NOSAVE(endBeta);
  REFLECT_METHOD(BetaReturn);
}
