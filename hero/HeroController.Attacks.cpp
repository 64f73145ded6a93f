// The hero's nail: slashes and their timers, beams, the terrain test, nail charge and the
// short invulnerabilities of parries and special attacks.
#include <string>

#include "engine/audio/SoundClip.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Quat.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/fsm/Machine.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Shape2D.h"
#include "foundation/ObjectPool.h"
#include "foundation/SpriteAnimation/SpriteAnimator.h"
#include "hero/HeroAnimationController.h"
#include "hero/HeroAudioController.h"
#include "hero/HeroController.h"
#include "hero/NailSlash.h"
#include "input/HeroActions.h"
#include "input/InputHandler.h"
#include "persistence/PlayerData.h"
#include "presentation/GameCameras.h"
#include "world/NonThunker.h"

namespace {

// Terrain and soft terrain.
constexpr uint32_t ThunkMask = 0x2000100u;
// Both sides of the square box that CheckForTerrainThunk sweeps along the swing.
constexpr float ThunkBoxSize = 0.45f;
// After this long the held button starts to show its charge.
constexpr float ChargeShowTime = 0.5f;

}  // namespace

// The cooldown and the attacking flag are tested separately because they run on separate timers:
// OnFrame counts the cooldown down, while AttackTimerUpdate ends the slash. Both must be over
// before a new slash may start.
bool HeroController::CanAttack() const {
  return attack_cooldown <= 0.0f && !cState->attacking && !cState->dashing && !cState->dead &&
         !cState->hazardDeath && !cState->hazardRespawning && !controlReqlinquished &&
         hero_state != ActorStates::hard_landing && hero_state != ActorStates::dash_landing &&
         hero_state != ActorStates::no_input;
}

// NailChargeUpdate asks this on every unpaused frame in which the button is held. A refusal midway
// drops nailCharging and hides the glow, but leaves the time gathered so far in nailChargeTimer.
bool HeroController::CanNailCharge() const {
  return !cState->attacking && !controlReqlinquished && !cState->recoiling && !cState->recoilingLeft &&
         !cState->recoilingRight && PlayerDataBool("hasNailArt");
}

// Turns one attack press into a cooldown, a direction, a slash and a terrain check. It doesn't ask
// CanAttack itself, so the caller must have done so.
void HeroController::DoAttack() {
  ResetLook();
  cState->recoiling = false;
  // The cooldown is set here and not in Attack, so calling Attack directly starts a slash without
  // one.
  attack_cooldown = CharmEquipped(32) ? ATTACK_COOLDOWN_TIME_CH : ATTACK_COOLDOWN_TIME;
  AttackDirection direction = AttackDirection::normal;
  if (vertical_input > engine::Math::Epsilon) {
    direction = AttackDirection::upward;
  } else if (vertical_input < -engine::Math::Epsilon) {
    // Down on the ground is a side slash: only the air has room below.
    const bool grounded = hero_state == ActorStates::idle || hero_state == ActorStates::running;
    // Only idle and running count as grounded; in other states holding down gives a downward
    // slash. On a wall, Attack tests the wall first and makes a wall slash of it.
    direction = grounded ? AttackDirection::normal : AttackDirection::downward;
  }
  Attack(direction);
  StartRoutine(CheckForTerrainThunk(direction));
}

// Selects the slash component and its state machine, hands the machine the swing angle and starts
// the slash. Angles are in degrees, counter-clockwise from the right: 0 right, 90 up, 180 left,
// 270 down. The wall case is tested first and so wins over the requested direction.
void HeroController::Attack(AttackDirection attackDir) {
  // Side slashes alternate between two forms. After a pause longer than ALT_ATTACK_RESET since the
  // last slash of whatever kind, the sequence starts again with the normal one.
  if (engine::Time::LevelTime() - altAttackTime > ALT_ATTACK_RESET) cState->altAttack = false;
  cState->attacking = true;
  // Fixed at the start of the slash; AttackTimerUpdate compares attack_time with this value to end
  // it.
  attackDuration = CharmEquipped(32) ? ATTACK_DURATION_CH : ATTACK_DURATION;
  float direction = 0.0f;
  const bool wall = cState->wallSliding;
  wallSlashing = wall;
  if (wall) {
    slashComponent = wallSlash;
    slashFsm = wallSlashFsm;
    // Always away from the wall the hero faces.
    direction = cState->facingRight ? 180.0f : 0.0f;
  } else if (attackDir == AttackDirection::downward) {
    slashComponent = downSlash;
    slashFsm = downSlashFsm;
    cState->downAttacking = true;
    direction = 270.0f;
  } else if (attackDir == AttackDirection::upward) {
    slashComponent = upSlash;
    slashFsm = upSlashFsm;
    cState->upAttacking = true;
    direction = 90.0f;
  } else {
    if (cState->altAttack) {
      slashComponent = alternateSlash;
      slashFsm = alternateSlashFsm;
    } else {
      slashComponent = normalSlash;
      slashFsm = normalSlashFsm;
    }
    // Flipped for the next side slash. Up, down and wall slashes leave it alone, so side, up, side
    // still uses both forms.
    cState->altAttack = !cState->altAttack;
    direction = cState->facingRight ? 0.0f : 180.0f;
  }
  if (CharmEquipped(35)) SpawnBeams(attackDir, wall);
  // Written before StartSlash, so that the machine already holds this swing's angle and not the
  // previous one when the slash begins.
  if (slashFsm) slashFsm->Variables().SetFloat("direction", direction);
  // Stamped for every kind of slash, so an upward slash between two side slashes also keeps the
  // alternation alive.
  altAttackTime = engine::Time::LevelTime();
  if (slashComponent) slashComponent->StartSlash();
  if (CharmEquipped(38) && fsm_orbitShield) fsm_orbitShield->SendEvent("SLASH");
}

// The two beam kinds are tested independently and can both fly from one slash. With one health, a
// current maximum of one, charms 6 and 35 and no blue health, a full-health beam and a fury beam
// both appear.
void HeroController::SpawnBeams(AttackDirection attackDir, bool wall) {
  const PlayerData* data = playerData.get();
  if (data == nullptr) return;
  // With charm 27 the health comparison is replaced by duvoBeam, which CharmUpdate sets and a
  // damaging hit in TakeDamage clears.
  const bool fullHealth = CharmEquipped(27) ? duvoBeam : data->health >= data->CurrentMaxHealth();
  const bool oneMaskLeft = data->health == 1 && CharmEquipped(6) && data->healthBlue <= 0;
  const bool mantis = CharmEquipped(13);
  const bool side = wall || attackDir == AttackDirection::normal;
  // Side beams fly with the facing; a wall slash faces away from the wall.
  const bool right = wall ? !cState->facingRight : cState->facingRight;
  const bool up = attackDir == AttackDirection::upward;
  // Upward and downward beams are turned a quarter circle, so their local y lies along the world's
  // x. Taking the hero's x scale there carries its sign over and mirrors the beam with the hero.
  float verticalScale = side ? 1.0f : Transform().LocalScale().x;
  if (mantis) verticalScale *= MANTIS_CHARM_SCALE;
  const float turn = side ? 0.0f : (up ? 270.0f : 90.0f);
  // Maps the swing to one of four prefabs. An unset one comes out as null, which SpawnBeam
  // ignores.
  auto pick = [&](const engine::Ref<engine::SceneObject>& r, const engine::Ref<engine::SceneObject>& l,
                  const engine::Ref<engine::SceneObject>& u, const engine::Ref<engine::SceneObject>& d) {
    if (side) return right ? r.Get() : l.Get();
    return up ? u.Get() : d.Get();
  };
  if (fullHealth) {
    SpawnBeam(pick(divevadUzeBeamPrefabR, divevadUzeBeamPrefabL, divevadUzeBeamPrefabU, divevadUzeBeamPrefabD),
              verticalScale, turn);
  }
  if (oneMaskLeft) {
    SpawnBeam(pick(divevadUzeBeamPrefabR_fury, divevadUzeBeamPrefabL_fury, divevadUzeBeamPrefabU_fury,
                   divevadUzeBeamPrefabD_fury),
              verticalScale, turn);
  }
}

// Spawns one beam at the hero's position and remembers it in divevadUzeBeam. When one slash makes
// two beams, the field ends up holding the second.
void HeroController::SpawnBeam(engine::SceneObject* prefab, float verticalScale, float turn) {
  if (prefab == nullptr) return;
  engine::SceneObject* made = ObjectPool::Spawn(prefab, Transform().Position(), engine::Quat::Euler(0.0f, 0.0f, turn));
  if (made == nullptr) return;
  engine::Vec3 scale = made->Transform().LocalScale();
  // Written even when the value is 1, because a pooled object may still carry the scale of its
  // last use.
  scale.y = verticalScale;
  made->Transform().SetLocalScale(scale);
  divevadUzeBeam = engine::Ref<engine::SceneObject>(made);
}

// Ends the slash once attack_time reaches attackDuration. OnFrame calls it only outside no_input
// and hard_landing, so the timer stands still in those states.
void HeroController::AttackTimerUpdate() {
  // A dash holds the slash where it is.
  if (!cState->attacking || cState->dashing) return;
  attack_time += engine::Time::Delta();
  if (attack_time < attackDuration) return;
  // A button held through the slash therefore begins charging from zero when the slash ends.
  nailChargeTimer = 0.0f;
  cState->upAttacking = false;
  cState->downAttacking = false;
  cState->nailCharging = false;
  cState->attacking = false;
  attack_time = 0.0f;
  if (animCtrl) animCtrl->StopAttack();
}

// Stops the slash last chosen by Attack and resets the attack state. Without a running slash it
// does nothing, so it can be called at any time.
void HeroController::CancelAttack() {
  if (!cState->attacking) return;
  if (slashComponent) slashComponent->CancelAttack();
  ResetAttacks();
}

// Acts only on a downward slash; side, upward and wall slashes carry on.
void HeroController::CancelDownAttack() {
  if (!cState->downAttacking) return;
  if (slashComponent) slashComponent->CancelAttack();
  ResetAttacks();
}

// Clears the flags and the timer only. Unlike CancelAttack it doesn't tell the slash component to
// stop, and it leaves the nail charge alone.
void HeroController::ResetAttacksDash() {
  cState->attacking = false;
  cState->upAttacking = false;
  cState->downAttacking = false;
  attack_time = 0.0f;
}

// Parry, quake and cyclone share this one timer and overwrite it, so the latest call decides the
// time left even when it is shorter. While it is above zero TakeDamage drops normal hits but lets
// hazards through; OnFrame counts it down.
void HeroController::NailParry() { parryInvulnTimer = INVUL_TIME_PARRY; }

// With the cooldown at zero and the slash cancelled, the hero needn't wait out either timer before
// the next attack.
void HeroController::NailParryRecover() {
  attackDuration = 0.0f;
  attack_cooldown = 0.0f;
  CancelAttack();
}

void HeroController::QuakeInvuln() { parryInvulnTimer = INVUL_TIME_QUAKE; }

void HeroController::CycloneInvuln() { parryInvulnTimer = INVUL_TIME_CYCLONE; }

// Sweeps a box along the swing once per frame until it meets solid terrain or
// NAIL_TERRAIN_CHECK_TIME runs out. One slash thus yields at most one impact effect and one
// recoil.
engine::Routine HeroController::CheckForTerrainThunk(AttackDirection attackDir) {
  bool terrainHit = false;
  float thunkTimer = NAIL_TERRAIN_CHECK_TIME;
  while (thunkTimer > 0.0f && !terrainHit) {
    // The charm bonuses add up and don't multiply: with both 18 and 13 the factor is 1.2 + 0.3 =
    // 1.5, so a side swing reaches 3.0 and a vertical one 2.25.
    float factor = CharmEquipped(18) ? 1.2f : 1.0f;
    if (CharmEquipped(13)) factor += 0.3f;
    const float distance = (attackDir == AttackDirection::normal ? 2.0f : 1.5f) * factor;
    // Read afresh each frame, since the hero moves during the check. Without a collider the bounds
    // shrink to a point at the hero's position.
    const engine::Bounds bounds = col2d ? col2d->Bounds() : engine::Bounds(Transform().Position(), {});
    engine::Vec2 origin{bounds.center.x, bounds.center.y + 0.25f};
    engine::Vec2 direction{1.0f, 0.0f};
    if (attackDir == AttackDirection::downward) {
      origin = {bounds.center.x, bounds.Min().y};
      direction = {0.0f, -1.0f};
    } else if (attackDir == AttackDirection::upward) {
      origin = {bounds.center.x, bounds.Max().y};
      direction = {0.0f, 1.0f};
    } else if (cState->facingRight == cState->wallSliding) {
      // Facing right on a wall or facing left in the open: the swing goes left.
      direction = {-1.0f, 0.0f};
    }
    const engine::RayHit2D hit =
        engine::Physics2D::BoxCast(origin, {ThunkBoxSize, ThunkBoxSize}, 0.0f, direction, distance, ThunkMask);
    if (hit && !hit.collider->IsTrigger()) {
      const NonThunker* marker = hit.collider->Object().Get<NonThunker>();
      // A NonThunker silences the impact only while it is active; with the marker switched off the
      // object counts as ordinary terrain.
      if (marker == nullptr || !marker->active) {
        terrainHit = true;
        if (engine::SceneObject* prefab = nailTerrainImpactEffectPrefab.Get()) {
          ObjectPool::Spawn(prefab, {hit.point.x, hit.point.y, 0.0f},
                            engine::Quat::Euler(0.0f, 0.0f, engine::Random::Float(0.0f, 360.0f)));
        }
        // An upward hit pushes the hero down and a side hit pushes against the facing. A downward
        // hit gets the effect but no recoil from here.
        if (attackDir == AttackDirection::upward) {
          RecoilDown();
        } else if (attackDir == AttackDirection::normal) {
          if (cState->facingRight) {
            RecoilLeft();
          } else {
            RecoilRight();
          }
        }
      }
    }
    thunkTimer -= engine::Time::Delta();
    co_await engine::NextFrame{};
  }
}

// Runs the charge in two stages, a glow while charging and an effect when ready. Each is switched
// only when its object's active state differs from what the timer and the flag call for, so sounds
// and shake start once and not every frame.
void HeroController::NailChargeUpdate() {
  const HeroActions* actions = inputHandler && inputHandler->inputActions ? inputHandler->inputActions.get() : nullptr;
  // Missing input counts as a released button.
  const bool held = actions != nullptr && actions->attack.IsPressed();
  engine::SceneObject* charge = artChargeEffect.Get();
  engine::SceneObject* charged = artChargedEffect.Get();
  auto stop = [this](GlobalEnums::HeroSounds sound) {
    if (audioCtrl) audioCtrl->StopSound(sound);
  };
  // 1. The timer outlives the release: the nail art asks for it and clears it.
  if (held && CanNailCharge()) {
    cState->nailCharging = true;
    nailChargeTimer += engine::Time::Delta();
  } else if (cState->nailCharging || nailChargeTimer != 0.0f) {
    // Also reached on frames after a release for as long as the timer is nonzero, until CanNailArt
    // or the end of a slash clears it.
    ShowEffect(charge, false);
    cState->nailCharging = false;
    stop(GlobalEnums::HeroSounds::NAIL_ART_CHARGE);
  }
  // 2. 3. The charging glow.
  const bool chargeShown = charge != nullptr && charge->OwnActive();
  // The glow starts strictly between ChargeShowTime and nailChargeTime. If the latter were 0.5 or
  // less, this window would be empty and only the ready effect would show.
  if (cState->nailCharging && nailChargeTimer > ChargeShowTime && nailChargeTimer < nailChargeTime && charge != nullptr &&
      !chargeShown) {
    ShowEffect(charge, true);
    if (audioCtrl) audioCtrl->PlaySound(GlobalEnums::HeroSounds::NAIL_ART_CHARGE, false);
  } else if (chargeShown && (!cState->nailCharging || nailChargeTimer > nailChargeTime)) {
    ShowEffect(charge, false);
    stop(GlobalEnums::HeroSounds::NAIL_ART_CHARGE);
  }
  // 4. 5. Fully charged. Only a held charge announces itself: after a release the kept timer
  // would otherwise show and hide the effect, with its sound and shake, every other frame.
  const bool chargedShown = charged != nullptr && charged->OwnActive();
  if (!chargedShown && cState->nailCharging && nailChargeTimer >= nailChargeTime) {
    ShowEffect(charged, true);
    ShowEffect(artChargedFlash.Get(), true);
    if (artChargedEffectAnim) artChargedEffectAnim->PlayFromFrame(0);
    if (GameCameras* cams = GameCameras::instance(); cams != nullptr && cams->cameraShakeFSM) {
      cams->cameraShakeFSM->SendEvent("EnemyKillShake");
    }
    PlayOneShot(nailArtChargeComplete.Get());
    if (audioCtrl) audioCtrl->PlaySound(GlobalEnums::HeroSounds::NAIL_ART_READY, false);
    cState->nailCharging = true;
  } else if (chargedShown && (nailChargeTimer < nailChargeTime || !cState->nailCharging)) {
    ShowEffect(charged, false);
    stop(GlobalEnums::HeroSounds::NAIL_ART_READY);
  }
}

// Steers horizontally while nailArt_cyclone is set. Neither direction, or both at once, gives
// speed zero; the vertical velocity is passed through unchanged.
void HeroController::CycloneStep() {
  if (!nailArt_cyclone || !rb2d) return;
  const HeroActions* actions = inputHandler && inputHandler->inputActions ? inputHandler->inputActions.get() : nullptr;
  const bool right = actions != nullptr && actions->right.IsPressed();
  const bool left = actions != nullptr && actions->left.IsPressed();
  float speed = 0.0f;
  if (right && !left) {
    speed = CYCLONE_HORIZONTAL_SPEED;
  } else if (left && !right) {
    speed = -CYCLONE_HORIZONTAL_SPEED;
  }
  rb2d->SetVelocity({speed, rb2d->Velocity().y});
}
