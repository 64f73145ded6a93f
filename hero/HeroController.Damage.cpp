// How the hero is hurt: the rules of a hit, the knock-back with its hit-stop, the invulnerability
// that follows, and the two deaths (ordinary and by a hazard).
#include <string>

#include "bossrush/BossSceneController.h"
#include "engine/audio/SoundClip.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/fsm/Machine.h"
#include "engine/physics/Body2D.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Instantiate.h"
#include "flow/GameManager.h"
#include "foundation/ObjectPool.h"
#include "hero/HeroAudioController.h"
#include "hero/HeroBox.h"
#include "hero/HeroController.h"
#include "input/Vibration/HeroVibrationController.h"
#include "input/Vibration/VibrationManager.h"
#include "input/Vibration/VibrationMixer.h"
#include "persistence/PlayerData.h"
#include "presentation/InvulnerablePulse.h"

using GlobalEnums::HazardType;

namespace {

constexpr int DeadLayer = 2;
// Handed to FreezeMoment as the time scale of the hit-stop: nearly still, but not zero.
constexpr float FrozenTimeScale = 0.0001f;
constexpr float RadiansToDegrees = 57.29578f;

// Hit numbers of the damage dealers.
constexpr int NormalHit = 1;
constexpr int SpikeHit = 2;
constexpr int AcidHit = 3;
constexpr int LavaHit = 4;
constexpr int PitHit = 5;

// The carefree shield's chance out of 100, by hits taken since it last held.
int ShieldChance(int hitsSinceShielded) {
  // Zero hits falls to the default and can't shield, so after a shielded hit the next one always
  // gets through. TakeDamage keeps the count at 7 or below before asking, as 8 would also land on
  // the default.
  switch (hitsSinceShielded) {
    case 1: return 11;
    case 2: return 21;
    case 3: return 31;
    case 4: return 51;
    case 5: return 71;
    case 6: return 81;
    case 7: return 91;
    default: return 0;
  }
}

// The z rotation in radians, which DieFromHazard turns into degrees. Zero when no object is given.
float SpikeAngle(const engine::SceneObject* damagingObject) {
  return damagingObject != nullptr ? damagingObject->Transform().Rotation().z : 0.0f;
}

}  // namespace

// ---- The hit ----

void HeroController::TakeDamage(engine::SceneObject* damagingObject, CollisionSide side, int damageAmount,
                                int hazardType) {
  int damage = damageAmount;
  // The cap comes before the boss multiplier: with it on, a hit of 2 becomes 1, and boss level 1
  // doubles that to 2 again.
  if (PlayerData::VOTW_dmgCap == 1 && damage >= 2) damage = 1;
  if (damage <= 0) return;
  if (BossSceneController::IsBossScene()) {
    const int level = BossSceneController::Instance->BossLevel();
    if (level == 2) {
      damage = 9999;
    } else if (level == 1) {
      damage *= 2;
    }
  }
  if (playerData == nullptr) playerData = PlayerData::sharedInstance();
  PlayerData& pd = *playerData;

  // A hero who can't be hurt is still subject to acid and spikes if the invulnerable flag is set,
  // no hazard death is under way and isInvincible is off. Everything else ends here.
  if (!CanTakeDamage()) {
    // Hazards still act on a hero blinking after a hit; a pit does not.
    if (!cState->invulnerable || cState->hazardDeath || pd.isInvincible) return;
    switch (hazardType) {
      case LavaHit:
        engine::Log::Info("Lava damage");
        return;
      case AcidHit:
        pd.TakeHealth(damage);
        TakeDamageCharmEffects(damage);
        SendProxyEvent("HeroCtrl-HeroDamaged");
        // Health is read after the deduction: anything left leads to a hazard death, zero to an
        // ordinary one.
        StartRoutine(pd.health != 0 ? DieFromHazard(HazardType::ACID, 0.0f) : Die());
        return;
      case SpikeHit:
        if (!takeNoDamage) {
          pd.TakeHealth(damage);
          TakeDamageCharmEffects(damage);
        }
        SendProxyEvent("HeroCtrl-HeroDamaged");
        if (pd.health != 0) {
          if (audioCtrl) audioCtrl->PlaySound(GlobalEnums::HeroSounds::TAKE_HIT, true);
          StartRoutine(DieFromHazard(HazardType::SPIKES, SpikeAngle(damagingObject)));
        } else {
          StartRoutine(Die());
        }
        return;
      default:
        return;
    }
  }

  // Only normal hits are dodged by a shadow dash, a parry or HAZARD_ONLY; hazards carry on below.
  if (hazardType == NormalHit &&
      (damageMode == DamageMode::HAZARD_ONLY || cState->shadowDashing || parryInvulnTimer > 0.0f)) {
    return;
  }
  if (VibrationMixer* mixer = VibrationManager::GetMixer()) mixer->StopAllEmissionsWithTag("heroAction");

  bool shielded = false;
  if (hazardType == NormalHit && carefreeShieldEquipped) {
    // Held at the last entry of ShieldChance, whose default would otherwise drop the chance to
    // zero.
    if (hitsSinceShielded > 7) hitsSinceShielded = 7;
    const int chance = ShieldChance(hitsSinceShielded);
    // The comparison is strict. After 3 hits the chance value is 31: a roll of 20 shields and
    // resets the count to 0, while a roll of 60 lets the hit in and raises it to 4, making the
    // next value 51.
    if (engine::Random::Int(1, 100) < chance) {
      hitsSinceShielded = 0;
      if (carefreeShield) carefreeShield->SetActive(true);
      damage = 0;
      shielded = true;
    } else {
      ++hitsSinceShielded;
    }
  }

  bool spawnDamageEffect = false;
  // A blocker hit needs charm 5, focusing and blocker hits left. It costs no health and shows no
  // damage effect, yet the hero is still knocked back further down.
  if (CharmEquipped(5) && hazardType == NormalHit && pd.blockerHits > 0 && !shielded && cState->focusing) {
    SendProxyEvent("HeroCtrl-TookBlockerHit");
    PlayOneShot(blockerImpact.Get());
    damage = 0;
  } else {
    // A shielded hit comes this way too: the damage event is sent, but the effect is suppressed.
    SendProxyEvent("HeroCtrl-HeroDamaged");
    spawnDamageEffect = !shielded;
  }

  // From here on the hit interrupts whatever the hero was doing, even when shield or blocker has
  // brought the damage to zero.
  CancelAttack();
  if (cState->wallSliding) {
    cState->wallSliding = false;
    wallSlidingL = false;
    wallSlidingR = false;
    if (vibrationCtrl) vibrationCtrl->StopWallSlide();
  }
  cState->touchingWall = false;
  CancelRecoilHorizontal();
  if (cState->bouncing || cState->shroomBouncing) {
    CancelBounce();
    cState->shroomBouncing = false;
    // Only the rise of the bounce is stopped; the horizontal speed stays.
    if (rb2d) rb2d->SetVelocity({rb2d->Velocity().x, 0.0f});
  }
  if (!shielded && audioCtrl) audioCtrl->PlaySound(GlobalEnums::HeroSounds::TAKE_HIT, true);
  // Being overcharmed doubles only what is taken from health: a hit of 1 costs 2, while the charm
  // effects and the recoil below still receive 1.
  if (!takeNoDamage && !pd.invinciTest) pd.TakeHealth(pd.overcharmed ? damage * 2 : damage);

  TakeDamageCharmEffects(damage);
  // The charm 27 beam is lost with the first hit that does damage, and stays off until CharmUpdate
  // grants it again.
  if (damage > 0) duvoBeam = false;
  cState->nailCharging = false;
  nailChargeTimer = 0.0f;
  if (damage > 0) OnTakenDamage.Raise();

  // Tested before the kind of hit, so a hazard that takes the last health starts the ordinary
  // death and not the hazard respawn.
  if (pd.health == 0) {
    StartRoutine(Die());
    return;
  }
  switch (hazardType) {
    case SpikeHit:
      StartRoutine(DieFromHazard(HazardType::SPIKES, SpikeAngle(damagingObject)));
      break;
    case AcidHit:
      StartRoutine(DieFromHazard(HazardType::ACID, 0.0f));
      break;
    case LavaHit:
      engine::Log::Info("Lava death");
      break;
    case PitHit:
      StartRoutine(DieFromHazard(HazardType::PIT, 0.0f));
      break;
    default:
      // Zero-damage hits also end here, with spawnDamageEffect false.
      StartRoutine(StartRecoil(side, spawnDamageEffect, damage));
      break;
  }
}

// Every condition must hold. The hazard branch of TakeDamage looks again at some of these flags,
// so a change here affects which hits reach it.
bool HeroController::CanTakeDamage() const {
  const bool invincible = playerData != nullptr && playerData->isInvincible;
  return damageMode != DamageMode::NO_DAMAGE && transitionState == HeroTransitionState::WAITING_TO_TRANSITION &&
         !cState->invulnerable && !cState->recoiling && !cState->dead && !cState->hazardDeath && !invincible &&
         !BossSceneController::IsTransitioning();
}

void HeroController::TakeDamageCharmEffects(int damage) {
  if (damage <= 0 || !CharmEquipped(3)) return;
  AddMPCharge(CharmEquipped(35) ? GRUB_SOUL_MP_COMBO : GRUB_SOUL_MP);
}

// ---- Damage modes ----

void HeroController::SetDamageMode(DamageMode newDamageMode) {
  // This overload also sets isInvincible to match the mode; the one taking an int changes the mode
  // alone.
  damageMode = newDamageMode;
  if (playerData != nullptr) playerData->isInvincible = newDamageMode == DamageMode::NO_DAMAGE;
}

void HeroController::SetDamageMode(int newDamageMode) {
  // Numbers outside 0 to 2 are ignored and the current mode stays.
  if (newDamageMode < 0 || newDamageMode > 2) return;
  damageMode = static_cast<DamageMode>(newDamageMode);
}

// Leaves NO_DAMAGE as it is; only HAZARD_ONLY goes back to full damage.
void HeroController::ResetQuakeDamage() {
  if (damageMode == DamageMode::HAZARD_ONLY) damageMode = DamageMode::FULL_DAMAGE;
}

// ---- Invulnerability ----

void HeroController::StartInvulnerable(float duration) {
  if (!hazardInvulnRoutine.IsRunning()) {
    // Set before the routine is started, so the protection doesn't depend on when its first step
    // runs.
    cState->invulnerable = true;
    invulnerableFreezeDuration = DAMAGE_FREEZE_DOWN;
    invulnerableDuration = duration;
    hazardInvulnRoutine = StartRoutine(Invulnerable());
    return;
  }
  // A running one only ever grows.
  if (invulnerableFreezeDuration + invulnerableDuration < DAMAGE_FREEZE_DOWN + duration) {
    // If DAMAGE_FREEZE_DOWN were 0.1, a request for 1.3 would total 1.4: with 0.5 left it replaces
    // the rest, with 1.5 left it changes nothing.
    if (invulnerableFreezeDuration > 0.0f) {
      invulnerableFreezeDuration = DAMAGE_FREEZE_DOWN;
      invulnerableDuration = duration;
    } else {
      // The freeze loop has already finished and won't run again, so its share is added to the
      // pulsing time.
      invulnerableDuration = DAMAGE_FREEZE_DOWN + duration;
    }
  }
}

// Both loops test the fields afresh each frame, which is how StartInvulnerable can extend a
// running routine. The pulse shows only in the second phase.
engine::Routine HeroController::Invulnerable() {
  cState->invulnerable = true;
  while (invulnerableFreezeDuration > 0.0f) {
    co_await engine::NextFrame{};
    invulnerableFreezeDuration -= engine::Time::Delta();
  }
  if (InvulnerablePulse* pulse = invPulse.Get()) pulse->startInvulnerablePulse();
  while (invulnerableDuration > 0.0f) {
    co_await engine::NextFrame{};
    invulnerableDuration -= engine::Time::Delta();
  }
  if (InvulnerablePulse* pulse = invPulse.Get()) pulse->stopInvulnerablePulse();
  cState->recoiling = false;
  cState->invulnerable = false;
  // An empty handle makes the next StartInvulnerable begin a new routine.
  hazardInvulnRoutine = engine::RoutineHandle();
}

// ---- Knock-back ----

engine::Routine HeroController::StartRecoil(CollisionSide impactSide, bool spawnDamageEffect, int damageAmount) {
  // A second knock-back during the first is dropped whole, including its effects and its
  // invulnerability.
  if (cState->recoiling) co_return;
  if (playerData != nullptr) playerData->disablePause = true;
  ResetMotion();
  AffectedByGravity(false);
  // The hero is thrown away from the hit and turned towards it. With a RECOIL_VELOCITY of 10, a
  // hit from the right gives (-10, 5): full speed sideways, half of it upward.
  if (impactSide == CollisionSide::right) {
    recoilVector = {-RECOIL_VELOCITY, RECOIL_VELOCITY * 0.5f};
    FaceRight();
  } else if (impactSide == CollisionSide::left) {
    recoilVector = {RECOIL_VELOCITY, RECOIL_VELOCITY * 0.5f};
    FaceLeft();
  } else {
    recoilVector = {};
  }
  SetState(ActorStates::no_input);
  // During the hit-stop only recoilFrozen is set. DamageRecoilFrame and DamageRecoilPhysicsStep
  // test recoiling, so the push and its timer wait until the freeze is over.
  cState->recoilFrozen = true;
  if (spawnDamageEffect) {
    if (damageEffectFSM) damageEffectFSM->SendEvent("DAMAGE");
    if (damageAmount > 1) {
      if (const engine::SceneObject* prefab = takeHitDoublePrefab.Get()) {
        engine::Instantiate(*prefab, nullptr, Transform().Position(), Transform().Rotation());
      }
    }
  }
  // Begun before the freeze, so the hero is already covered while it lasts.
  StartInvulnerable(CharmEquipped(4) ? INVUL_TIME_STAL : INVUL_TIME);
  if (GameManager* manager = gm.Get()) {
    takeDamageCoroutine = manager->StartRoutine(
        manager->FreezeMoment(DAMAGE_FREEZE_DOWN, DAMAGE_FREEZE_WAIT, DAMAGE_FREEZE_UP, FrozenTimeScale));
    // The knock-back waits for the freeze to finish. Without a manager there is no freeze and the
    // push starts at once.
    if (takeDamageCoroutine.IsRunning()) co_await takeDamageCoroutine;
  }
  cState->recoilFrozen = false;
  cState->recoiling = true;
  if (playerData != nullptr) playerData->disablePause = false;
}

// Times the knock-back and chooses the state to return to. OnFrame calls it only in no_input, the
// state StartRecoil has set.
void HeroController::DamageRecoilFrame() {
  if (!cState->recoiling) return;
  recoilTimer += engine::Time::Delta();
  const float duration = CharmEquipped(4) ? RECOIL_DURATION_STAL : RECOIL_DURATION;
  if (recoilTimer < duration) return;
  CancelDamageRecoil();
  // A hero who stood on the ground before the hit may have been pushed off a ledge. Restoring idle
  // or running in mid-air would be wrong, so the ground is tested again first.
  if ((prev_hero_state == ActorStates::idle || prev_hero_state == ActorStates::running) && !CheckTouchingGround()) {
    cState->onGround = false;
    SetState(ActorStates::airborne);
  } else {
    SetState(ActorStates::previous);
  }
  if (fsm_thornCounter) fsm_thornCounter->SendEvent("THORN COUNTER");
}

// Writes the same velocity every step with gravity off, so the hero flies in a straight line for
// the whole recoil.
void HeroController::DamageRecoilPhysicsStep() {
  if (!cState->recoiling || cState->transitioning || !rb2d) return;
  AffectedByGravity(false);
  rb2d->SetVelocity(recoilVector);
}

// Besides ending the push this sets the damage mode to full and clears isInvincible, whatever they
// were before.
void HeroController::CancelDamageRecoil() {
  cState->recoiling = false;
  recoilTimer = 0.0f;
  ResetMotion();
  AffectedByGravity(true);
  damageMode = DamageMode::FULL_DAMAGE;
  if (playerData != nullptr) playerData->isInvincible = false;
}

// ---- Death ----

void HeroController::HideMesh(bool hidden) {
  if (engine::Renderer* mesh = renderer.Get()) mesh->SetEnabled(!hidden);
}

// Has two courses. In the two named zones the hero is only hidden and made invincible, without the
// dead flag and without PlayerDead; everywhere else the full death runs and the manager takes
// over.
engine::Routine HeroController::Die() {
  OnDeath.Raise();
  if (cState->dead) co_return;
  if (playerData == nullptr) playerData = PlayerData::sharedInstance();
  playerData->disablePause = true;
  boundsChecking = false;
  StopTilemapTest();
  cState->onConveyor = false;
  cState->onConveyorV = false;
  if (rb2d) rb2d->SetVelocity({0.0f, 0.0f});
  CancelRecoilHorizontal();
  if (vibrationCtrl) vibrationCtrl->PlayHeroDeath();

  const std::string zone = gm ? gm->GetCurrentMapZone() : std::string();
  if (zone == "DREAM_WORLD" || zone == "CORVESSA") {
    // The dream or the boss rush has its own ending; the hero is only taken out of play.
    RelinquishControl();
    StopAnimationControl();
    AffectedByGravity(false);
    playerData->isInvincible = true;
    ResetHardLandingTimer();
    HideMesh(true);
    if (heroDeathPrefab) heroDeathPrefab->SetActive(true);
    co_return;
  }
  // Reached only by an ordinary death, as the named zones have returned by now.
  if (playerData->permadeathMode == 1) playerData->permadeathMode = 2;
  AffectedByGravity(false);
  HeroBox::inactive = true;
  if (rb2d) rb2d->SetType(engine::BodyType2D::Kinematic);
  SetState(ActorStates::no_input);
  // OnPhysicsStep holds the velocity at zero while this is set, and CanTakeDamage refuses further
  // hits.
  cState->dead = true;
  ResetMotion();
  ResetHardLandingTimer();
  HideMesh(true);
  Object().SetLayer(DeadLayer);
  if (heroDeathPrefab) heroDeathPrefab->SetActive(true);
  co_await engine::NextFrame{};
  if (GameManager* manager = gm.Get()) manager->StartRoutine(manager->PlayerDead(DEATH_WAIT));
}

// Hides and disables the hero, leaves an effect for acid or spikes and hands over to the manager
// one frame later. It sets hazardDeath and not dead, and that flag also turns away a second call.
engine::Routine HeroController::DieFromHazard(HazardType hazardType, float angle) {
  if (cState->hazardDeath) co_return;
  if (playerData == nullptr) playerData = PlayerData::sharedInstance();
  playerData->disablePause = true;
  SetHeroParent(nullptr);
  StopTilemapTest();
  SetState(ActorStates::no_input);
  cState->hazardDeath = true;
  ResetMotion();
  ResetHardLandingTimer();
  AffectedByGravity(false);
  HideMesh(true);
  Object().SetLayer(DeadLayer);
  if (vibrationCtrl) vibrationCtrl->PlayHeroHazardDeath();

  const engine::Vec3 at = Transform().Position();
  if (hazardType == HazardType::ACID) {
    engine::SceneObject* effect = acidDeathPrefab ? ObjectPool::Spawn(acidDeathPrefab.Get(), at) : nullptr;
    // Copies the hero's scale including its sign, so the effect is mirrored as the hero was.
    if (effect != nullptr) effect->Transform().SetLocalScale(Transform().LocalScale());
  } else if (hazardType == HazardType::SPIKES) {
    engine::SceneObject* effect = spikeDeathPrefab ? ObjectPool::Spawn(spikeDeathPrefab.Get(), at) : nullptr;
    if (engine::Machine* machine = effect != nullptr ? effect->Get<engine::Machine>() : nullptr) {
      // For example 1.5708 radians becomes 90 degrees.
      machine->Variables().SetFloat("Spike Direction", angle * RadiansToDegrees);
    }
  }
  co_await engine::NextFrame{};
  if (GameManager* manager = gm.Get()) manager->StartRoutine(manager->PlayerDeadFromHazard(0.0f));
}

// A hazard death whose respawn never came leaves the hero free to move; this puts it back.
void HeroController::HazardDeathWatchdog() {
  if (!cState->hazardDeath) {
    hazardDeathTimer = 0.0f;
    return;
  }
  hazardDeathTimer += engine::Time::Delta();
  // The timer keeps growing while the state is no_input. Once the limit has passed, the first
  // frame that finds the hero in another state takes control away again.
  if (hazardDeathTimer > HAZARD_DEATH_CHECK_TIME && hero_state != ActorStates::no_input) {
    ResetMotion();
    AffectedByGravity(false);
    SetState(ActorStates::no_input);
    // Starting over gives the hero another full waiting time before the next correction.
    hazardDeathTimer = 0.0f;
  }
}
