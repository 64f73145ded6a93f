/*
 * Drives a pooled companion that hatches, hovers around the hero, charges at enemies, catches up
 * when left behind and settles down at a bench. OnEnable resets it and starts Spawn, which hands
 * over to the state machine by setting the first real state. OnPhysicsStep runs one step function
 * per state, and each returns the next state; range callbacks and the Fsm methods can change the
 * state between steps. While a routine such as TeleEnd or Explode is in charge the state is None,
 * so no step function moves the body. The leaving routines stop the other routines first.
 */
#include "hero/OstrelHatchling.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "combat/DamageEnemies.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Shape2D.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Renderer.h"
#include "flow/GameManager.h"
#include "foundation/Extensions.h"
#include "foundation/ObjectPool.h"
#include "foundation/ObjectPoolExtensions.h"
#include "foundation/SpriteAnimation/SpriteAnimator.h"
#include "hero/HeroController.h"
#include "persistence/PlayerData.h"
#include "presentation/SpriteFlash.h"
#include "world/props/GlobalPrefabDefaults.h"
#include "world/triggers/TriggerEnterEvent.h"

namespace {

// The buzz's configured accelerations are per 2000 of a velocity change per step.
constexpr float BuzzAccelerationScale = 2000.0f;
// Terrain probes below the resting spot.
constexpr uint32_t OstrelHatchlingTerrainMask = 1u << 8;

engine::Vec2 Flat(engine::Vec3 v) { return {v.x, v.y}; }

float Length(engine::Vec2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }

// Line-of-sight blockers, by the project's layer names; a name the project lacks blocks nothing.
uint32_t SightBlockingMask() {
  uint32_t mask = 0;
  for (const char* name : {"Terrain", "Soft Terrain"}) {
    const int layer = engine::Physics2D::LayerFromName(name);
    // Shifting by a negative count or by 32 and more is undefined, so such layers are left out.
    // Layer 8, for example, adds the bit 256.
    if (layer >= 0 && layer < 32) mask |= 1u << layer;
  }
  return mask;
}

// Looked up anew on each use and never cached; the callers test for null because the hero may be
// absent.
HeroController* Hero() { return HeroController::SilentInstance(); }

}  // namespace

// Starts from the default record and replaces only what differs, so birthSound and groundPoint
// keep their defaults until they are set elsewhere.
OstrelHatchling::TypeDetails OstrelHatchling::TypeDetails::Dung() {
  TypeDetails d;
  d.damage = 4;
  d.spatterColor = engine::Color(0.749f, 0.522f, 0.353f, 1.0f);
  d.dung = true;
  d.attackAnim = "D Attack";
  d.flyAnim = "D Fly";
  d.hatchAnim = "D Hatch";
  d.teleEndAnim = "D Tele End";
  d.teleStartAnim = "D Tele Start";
  d.turnAttackAnim = "D TurnToAttack";
  d.turnFlyAnim = "D TurnToFly";
  d.restStartAnim = "D Rest Start";
  d.restEndAnim = "D Rest End";
  return d;
}

// Setting the current state again changes nothing, so PreviousState stays the last different
// state. No entry work happens here: OnPhysicsStep notices the change on its next run and passes
// entering to the step function.
void OstrelHatchling::SetCurrentState(State state) {
  if (state == currentState) return;
  PreviousState = currentState;
  currentState = state;
}

// --- life cycle ---------------------------------------------------------------------------

void OstrelHatchling::OnCreate() {
  audioSource = engine::Ref<engine::SoundSource>(Object().Get<engine::SoundSource>());
  meshRenderer = engine::Ref<engine::Renderer>(Object().Get<engine::Renderer>());
  animator = engine::Ref<SpriteAnimator>(Object().Get<SpriteAnimator>());
  body = engine::Ref<engine::Body2D>(Object().Get<engine::Body2D>());
  spriteFlash = engine::Ref<SpriteFlash>(Object().Get<SpriteFlash>());
  // The hit collider is the own one that is not the solid terrain collider.
  for (engine::Shape2D* shape : Object().GetAll<engine::Shape2D>()) {
    if (shape != terrainCollider.Get()) {
      col = engine::Ref<engine::Shape2D>(shape);
      break;
    }
  }
}

void OstrelHatchling::OnStart() {
  if (TriggerEnterEvent* range = enemyRange.Get()) {
    range->OnTriggerStayed.Add(*this, &OstrelHatchling::OnEnemyRangeStay);
    range->OnTriggerExited.Add(*this, &OstrelHatchling::OnEnemyRangeExit);
    // The range subscribed to is remembered apart from the public field, so that OnDestroy
    // unsubscribes from the same object even if enemyRange has been reassigned since.
    subscribedEnemyRange = enemyRange;
  }
  if (TriggerEnterEvent* range = groundRange.Get()) {
    range->OnTriggerEntered.Add(*this, &OstrelHatchling::OnGroundRangeEnter);
    range->OnTriggerExited.Add(*this, &OstrelHatchling::OnGroundRangeExit);
    subscribedGroundRange = groundRange;
  }
  // The two intervals do not overlap: startZ is always larger than sleepZ, so a resting hatchling
  // has a different depth from a flying one. The random part spreads several hatchlings over
  // slightly different depths.
  startZ = engine::Random::Float(0.0041f, 0.0049f);
  sleepZ = engine::Random::Float(0.003f, 0.0035f);
  SetWorldZ(startZ);
}

void OstrelHatchling::OnDestroy() {
  if (TriggerEnterEvent* range = subscribedEnemyRange.Get()) {
    range->OnTriggerStayed.Remove(*this, &OstrelHatchling::OnEnemyRangeStay);
    range->OnTriggerExited.Remove(*this, &OstrelHatchling::OnEnemyRangeExit);
  }
  if (TriggerEnterEvent* range = subscribedGroundRange.Get()) {
    range->OnTriggerEntered.Remove(*this, &OstrelHatchling::OnGroundRangeEnter);
    range->OnTriggerExited.Remove(*this, &OstrelHatchling::OnGroundRangeExit);
  }
}

// Runs for each life out of the pool, so it has to undo whatever the last life left behind:
// colliders, ranges, target, states and the renderer. Components come from OnCreate and are not
// looked up again.
void OstrelHatchling::OnEnable() {
  const GameManager* gm = GameManager::instance();
  dreamSpawn = gm != nullptr && gm->entryGateName == "dreamGate";
  const std::shared_ptr<PlayerData> pd = PlayerData::sharedInstance();
  const bool dungKind = pd != nullptr && pd->equippedCharm_10;
  // A fresh copy for each life. The bonus below changes only this copy, so it cannot add up when
  // the object is reused.
  details = dungKind ? dungDetails : normalDetails;
  if (engine::SoundSource* source = audioSource.Get()) {
    source->pitch = engine::Random::Float(0.85f, 1.15f);
    // With no clips listed the source keeps the clip it already has.
    if (!loopClips.empty()) source->clip = loopClips[size_t(engine::Random::Int(0, int(loopClips.size())))];
  }
  // Checked once, at enable, so a later change of health neither grants nor removes the bonus in
  // this life. With the damage of 4 from Dung() the attack deals 9.
  if (pd != nullptr && pd->equippedCharm_6 && pd->health == 1 && (!pd->equippedCharm_27 || pd->healthBlue <= 0)) {
    if (SpriteFlash* flash = spriteFlash.Get()) flash->FlashingFury();
    details.damage += 5;
  }
  if (engine::ParticleEmitter* particles = dungPt.Get()) {
    // A dream arrival is still hidden at this point; Spawn starts its particles after the arrival
    // clip.
    if (details.dung && !dreamSpawn) {
      particles->Play();
    } else {
      particles->Stop();
    }
  }
  // Enemies are not looked for until StepFollow switches this range on, so a hatching one cannot
  // pick a target. The ground range and the terrain collider are switched on because a life that
  // ended during a teleport leaves them off.
  if (TriggerEnterEvent* range = enemyRange.Get()) range->Object().SetActive(false);
  if (TriggerEnterEvent* range = groundRange.Get()) range->Object().SetActive(true);
  if (engine::Shape2D* c = col.Get()) c->SetEnabled(false);
  groundColliders.clear();
  target = {};
  // With both states None, whichever state Spawn sets first differs from LastFrameState and gets
  // its entry work.
  LastFrameState = State::None;
  SetCurrentState(State::None);
  if (engine::Shape2D* c = terrainCollider.Get()) c->SetEnabled(true);
  // Hidden until Spawn shows it, which happens a frame later at the earliest.
  SetRendererShown(false);
  StartRoutine(Spawn());
}

void OstrelHatchling::OnDisable() {
  // Cleared here and not in OnEnable, so a quick spawn requested just before enabling is still
  // there when Spawn reads it.
  quickSpawn = false;
  dreamSpawn = false;
}

// --- operations of the charm logic ----------------------------------------------------------

void OstrelHatchling::FsmHitLanded() {
  SetCurrentState(State::None);
  // The damage goes to zero at once, because Explode leaves the hit collider on until the next
  // physics step.
  SetDamageDealt(0);
  StartLeaving(Explode());
}

void OstrelHatchling::FsmCharmsEnd() {
  SetCurrentState(State::None);
  StartLeaving(CharmsEnd());
}

// Goes straight back to the pool, with no clip, sound or fading.
void OstrelHatchling::FsmHazardReload() { ObjectPoolExtensions::Recycle(&Object()); }

void OstrelHatchling::FsmBenchRestStart() { SetCurrentState(State::BenchRestStart); }

void OstrelHatchling::FsmBenchRestEnd() {
  // Only a hatchling that has settled needs the waking clip. One still hovering or sinking goes
  // back to following directly. WakeUp keeps the state at BenchResting until its clip is over, so
  // the body stays still meanwhile.
  if (currentState == State::BenchResting) {
    StartRoutine(WakeUp());
  } else {
    SetCurrentState(State::Follow);
  }
}

void OstrelHatchling::FsmQuickSpawn() { quickSpawn = true; }

void OstrelHatchling::FsmDreamGateOut() {
  SetCurrentState(State::None);
  StartLeaving(DreamGateOut());
}

// Spawn, TeleEnd and WakeUp all end by setting a state. If one of them kept running, it would
// bring a leaving hatchling back to life, so they are stopped before the new routine starts.
void OstrelHatchling::StartLeaving(engine::Routine routine) {
  StopAllRoutines();
  StartRoutine(std::move(routine));
}

// --- physics step ---------------------------------------------------------------------------

void OstrelHatchling::OnPhysicsStep() {
  const State state = currentState;
  // Also true when a callback or routine changed the state since the last step, so entry work does
  // not depend on who made the change.
  const bool entering = state != LastFrameState;
  State next = state;
  bool teleArrived = false;
  switch (state) {
    case State::Follow:
      next = StepFollow(entering);
      break;
    case State::Tele:
      next = StepTele(entering, teleArrived);
      break;
    case State::Attack:
      next = StepAttack(entering);
      break;
    case State::BenchRestStart:
      next = StepBenchRestStart(entering);
      break;
    case State::BenchRestLower:
      next = StepBenchRestLower(entering);
      break;
    case State::None:
    case State::BenchResting:
      break;
  }
  // Stores the state that was just handled, not the next one. If Follow returns Tele, this holds
  // Follow, and the next step sees Tele as newly entered.
  LastFrameState = state;
  SetCurrentState(next);
  // After the change to None, so that an arrival without an animator can go on to follow.
  if (teleArrived) StartRoutine(TeleEnd());
}

// Entry also undoes what the other states changed: damage from an attack, the loop and enemy range
// switched off by Tele and Attack, the kinematic body and the depth from resting. Other code can
// therefore set Follow without cleaning up first.
OstrelHatchling::State OstrelHatchling::StepFollow(bool entering) {
  if (entering) {
    SetDamageDealt(0);
    if (engine::Shape2D* c = col.Get()) c->SetEnabled(true);
    if (TriggerEnterEvent* range = enemyRange.Get()) range->Object().SetActive(true);
    PlayAnim(details.flyAnim);
    PlayLoop();
    if (engine::Body2D* b = body.Get()) b->SetType(engine::BodyType2D::Dynamic);
    // Each entry draws its own ring width and hovering point, up to 3.5 to either side of the hero
    // and 0.25 to 2 above, so several hatchlings do not gather on one spot.
    targetRadius = engine::Random::Float(0.1f, 0.75f);
    const float ox = engine::Random::Float(-3.5f, 3.5f);
    const float oy = engine::Random::Float(0.25f, 2.0f);
    offset = engine::Vec3(ox, oy, 0.0f);
    awayTimer = 0.0f;
    SetWorldZ(startZ);
  }
  HeroController* hero = Hero();
  if (hero == nullptr) return State::Follow;
  const engine::Vec2 heroPosition = Flat(hero->Transform().Position());
  const engine::Vec2 toHero = heroPosition - Position2D();
  const float d = Length(toHero);
  FaceDirection(details.turnFlyAnim, 0.5f, entering);
  // The speed limit grows with the distance: 6 at a distance of 2, 14 at 10, and 18 from 14 on.
  // Chase comes before Buzz because Buzz reads the velocity Chase has set and adds its jitter to
  // it.
  Chase(heroPosition, 2.0f, std::clamp(d + 4.0f, 4.0f, 18.0f), 40.0f, targetRadius, 0.9f, {offset.x, offset.y});
  Buzz(entering, 0.75f, 1.0f, 18.0f, 80.0f, 110.0f, {50.0f, 50.0f});
  // True beyond a distance of about 8.7. Only an unbroken stay out there for 4 seconds leads to a
  // teleport, as coming closer resets the timer.
  if (d * 1.15f > 10.0f) {
    awayTimer += engine::Time::Delta();
    if (awayTimer >= 4.0f) return State::Tele;
  } else {
    awayTimer = 0.0f;
  }
  return State::Follow;
}

OstrelHatchling::State OstrelHatchling::StepTele(bool entering, bool& arrived) {
  if (entering) {
    StopLoop();
    PlayAnim(details.teleStartAnim);
    // With the ranges off no target or ground contact is collected on the way, and without its
    // terrain collider the body is not held up by walls. TeleEnd restores the last two, StepFollow
    // the enemy range.
    if (TriggerEnterEvent* range = enemyRange.Get()) range->Object().SetActive(false);
    if (TriggerEnterEvent* range = groundRange.Get()) range->Object().SetActive(false);
    if (engine::Shape2D* c = terrainCollider.Get()) c->SetEnabled(false);
  }
  HeroController* hero = Hero();
  if (hero == nullptr) return State::Tele;
  const engine::Vec2 heroPosition = Flat(hero->Transform().Position());
  // A ring of 0 leaves the damping band empty, so Chase applies its force on every step.
  Chase(heroPosition, 2.0f, 25.0f, 150.0f, 0.0f, 0.0f, {0.0f, -0.5f});
  if (Length(heroPosition - Position2D()) < 1.0f) {
    arrived = true;
    // None keeps the step functions idle while TeleEnd slows the body and plays its clip; TeleEnd
    // then sets Follow.
    return State::None;
  }
  return State::Tele;
}

OstrelHatchling::State OstrelHatchling::StepAttack(bool entering) {
  if (entering) {
    StopLoop();
    if (engine::SoundSource* source = audioSource.Get(); source != nullptr && attackChargeClip.Get() != nullptr) {
      source->PlayOnce(attackChargeClip);
    }
    PlayAnim(details.attackAnim);
    // No other target is picked during a charge. StepFollow switches the range on again.
    if (TriggerEnterEvent* range = enemyRange.Get()) range->Object().SetActive(false);
    SetDamageDealt(details.damage);
    attackFinishTime = engine::Time::Now() + 2.0f;
  }
  // A charge lasts at most 2 seconds. The target test must stay ahead of the code below, which
  // uses the target without checking it. Clearing the target lets the next range contact choose
  // afresh.
  if (engine::Time::Now() > attackFinishTime || !HasLiveTarget()) {
    target = {};
    return State::Follow;
  }
  FaceDirection(details.turnAttackAnim, 0.1f, entering);
  DirectChase(Flat(target->Transform().Position()), 25.0f, 100.0f);
  return State::Attack;
}

OstrelHatchling::State OstrelHatchling::StepBenchRestStart(bool entering) {
  if (entering) {
    if (engine::Body2D* b = body.Get()) b->SetVelocity({0.0f, 0.0f});
    PlayAnim(details.flyAnim);
    // The random wait of 2 to 5 seconds makes several hatchlings come down one after another.
    // Because the velocity was zeroed on entry, the hovering stays around the spot where the rest
    // began.
    benchRestWaitTime = engine::Time::Now() + engine::Random::Float(2.0f, 5.0f);
  }
  if (engine::Time::Now() < benchRestWaitTime) {
    Buzz(entering, 0.75f, 1.0f, 2.0f, 30.0f, 50.0f, {1.0f, 1.0f});
    FaceDirection(details.turnFlyAnim, 0.5f, entering);
    return State::BenchRestStart;
  }
  return State::BenchRestLower;
}

OstrelHatchling::State OstrelHatchling::StepBenchRestLower(bool entering) {
  engine::Body2D* b = body.Get();
  if (entering) {
    PlayAnim(details.flyAnim);
    SetWorldZ(sleepZ);
    if (b != nullptr) b->SetType(engine::BodyType2D::Dynamic);
  }
  if (b != nullptr) {
    b->AddForce({0.0f, -5.0f});
    const engine::Vec2 v = b->Velocity();
    // Only the sideways speed is damped, so the body sinks almost straight down: 2 becomes 1.7,
    // then 1.445, while the fall keeps building up.
    b->SetVelocity({v.x * 0.85f, v.y});
  }
  FaceDirection(details.turnFlyAnim, 0.5f, entering);
  if (!IsGrounded()) return State::BenchRestLower;
  if (details.dung) dungSleepPlopSound.SpawnAndPlayOneShot(audioSourcePrefab.Get(), Transform().Position());
  StopLoop();
  if (b != nullptr) {
    // Kinematic, so that forces and gravity no longer move the sleeper. StepFollow makes it
    // dynamic again.
    b->SetType(engine::BodyType2D::Kinematic);
    b->SetVelocity({0.0f, 0.0f});
  }
  PlayAnim(details.restStartAnim);
  if (const engine::SceneObject* point = details.groundPoint.Get()) {
    const engine::Vec2 from = Flat(point->Transform().Position());
    const engine::RayHit2D hit = engine::Physics2D::Raycast(from, {0.0f, -1.0f}, 2.0f, OstrelHatchlingTerrainMask);
    if (hit) {
      // Settle so that the ground point sits on the terrain.
      engine::Vec3 p = Transform().Position();
      // Moves the object by the gap between ground point and terrain. With the object at 10, the
      // point at 9.6 and the hit at 9.5 it goes down by 0.1 to 9.9. If nothing lies within 2 units
      // below, it stays where it touched down.
      p.y -= from.y - hit.point.y;
      Transform().SetPosition(p);
    }
  }
  // BenchResting has no step function, so nothing happens until FsmBenchRestEnd or a leaving call.
  return State::BenchResting;
}

// --- movement helpers -----------------------------------------------------------------------

void OstrelHatchling::FaceDirection(const std::string& clip, float pauseTime, bool entering) {
  engine::Vec3 scale = Transform().LocalScale();
  if (entering) {
    xScale = std::fabs(scale.x);
    pauseTimer = 0.0f;
  }
  if (pauseTimer > 0.0f) {
    pauseTimer -= engine::Time::Delta();
    return;
  }
  const engine::Body2D* b = body.Get();
  const float vx = b != nullptr ? b->Velocity().x : 0.0f;
  // The sprite faces left at a positive x scale.
  const float wanted = vx > 0.0f ? -xScale : xScale;
  if (wanted == scale.x) return;
  pauseTimer = pauseTime;
  if (SpriteAnimator* a = animator.Get()) a->PlayFromFrame(clip, 0);
  scale.x = wanted;
  Transform().SetLocalScale(scale);
}

// Keeps the body at a distance from the goal instead of on it. With distance 2 and ring 0.5 it is
// damped between 1.5 and 2.5, pulled in from farther out and pushed away from nearer.
void OstrelHatchling::Chase(engine::Vec2 targetPosition, float distance, float speedLimit, float acceleration,
                            float ring, float deceleration, engine::Vec2 chaseOffset) {
  engine::Body2D* b = body.Get();
  if (b == nullptr) return;
  const engine::Vec2 goal = targetPosition + chaseOffset;
  const engine::Vec2 position = Position2D();
  const float d = Length(goal - position);
  engine::Vec2 v = b->Velocity();
  if (d > distance - ring && d < distance + ring) {
    // Slow down inside the ring without ever turning round.
    const auto damp = [deceleration](float c) {
      const float next = c * deceleration;
      // Only a negative factor can flip the sign; the component then stops at 0.
      return next * c < 0.0f ? 0.0f : next;
    };
    v = {damp(v.x), damp(v.y)};
  } else {
    engine::Vec2 force = goal - position;
    const float length = Length(force);
    // Cut to length 1 only when longer, which also avoids dividing by a length near zero. An
    // offset of (3, 4) becomes (0.6, 0.8), and with an acceleration of 40 the force is (24, 32).
    // Within a distance of 1 the pull weakens as the goal gets nearer.
    if (length > 1.0f) force = force * (1.0f / length);
    force = force * acceleration;
    if (d < distance) force = force * -1.0f;
    b->AddForce(force);
    const float speed = Length(v);
    // Scales both parts alike, so the direction is kept. The velocity was read before this step's
    // force was added.
    if (speed > speedLimit) v = v * (speedLimit / speed);
  }
  b->SetVelocity(v);
}

// Like Chase but without a distance to keep, so the body runs right into the target. The velocity
// is written only when it is over the limit.
void OstrelHatchling::DirectChase(engine::Vec2 targetPosition, float speedLimit, float acceleration) {
  engine::Body2D* b = body.Get();
  if (b == nullptr) return;
  engine::Vec2 force = targetPosition - Position2D();
  const float length = Length(force);
  if (length > 1.0f) force = force * (1.0f / length);
  b->AddForce(force * acceleration);
  const engine::Vec2 v = b->Velocity();
  const float speed = Length(v);
  if (speed > speedLimit) b->SetVelocity(v * (speedLimit / speed));
}

// Adds a random wobble around the point where the state was entered. accelX and accelY are kept
// from step to step and drawn again when waitTime runs out; both axes share that one timer.
// roamingRange is the full width and height of the band, so 50 means 25 to each side.
void OstrelHatchling::Buzz(bool entering, float waitMin, float waitMax, float speedMax, float accelerationMin,
                           float accelerationMax, engine::Vec2 roamingRange) {
  engine::Body2D* b = body.Get();
  if (b == nullptr) return;
  const engine::Vec2 position = Position2D();
  if (entering) {
    startX = position.x;
    startY = position.y;
  }
  const float rx = roamingRange.x * 0.5f;
  const float ry = roamingRange.y * 0.5f;
  engine::Vec2 v = b->Velocity();
  // Drifting out of the band: push back toward it and damp.
  if ((position.y < startY - ry && v.y < 0.0f) || (position.y > startY + ry && v.y > 0.0f)) {
    // Outside the band and still moving outward, the body gets the strongest push back, 110 / 2000
    // = 0.055 per step while following. Dividing by 1.125 also slows it, from 9 to 8 for example.
    // Once it moves inward this no longer applies.
    accelY = (position.y < startY - ry ? accelerationMax : -accelerationMax) / BuzzAccelerationScale;
    waitTime = engine::Random::Float(waitMin, waitMax);
    v.y /= 1.125f;
  }
  if ((position.x < startX - rx && v.x < 0.0f) || (position.x > startX + rx && v.x > 0.0f)) {
    accelX = (position.x < startX - rx ? accelerationMax : -accelerationMax) / BuzzAccelerationScale;
    waitTime = engine::Random::Float(waitMin, waitMax);
    v.x /= 1.125f;
  }
  if (waitTime <= engine::Math::Epsilon) {
    const auto draw = [&](float p, float centre, float half) {
      if (p < centre - half) return engine::Random::Float(accelerationMin, accelerationMax);
      if (p > centre + half) return engine::Random::Float(-accelerationMax, accelerationMin);
      return engine::Random::Float(-accelerationMax, accelerationMax);
    };
    accelY = draw(position.y, startY, ry) / BuzzAccelerationScale;
    accelX = draw(position.x, startX, rx) / BuzzAccelerationScale;
    waitTime = engine::Random::Float(waitMin, waitMax);
  }
  // A wait drawn just now already counts this step.
  if (waitTime > engine::Math::Epsilon) waitTime -= engine::Time::Delta();
  // The acceleration is added straight to the velocity, so its effect depends on the number of
  // steps and not on elapsed time. Each axis is clamped by itself, so a diagonal speed can exceed
  // speedMax.
  b->SetVelocity({std::clamp(v.x + accelX, -speedMax, speedMax), std::clamp(v.y + accelY, -speedMax, speedMax)});
}

// --- contacts -------------------------------------------------------------------------------

void OstrelHatchling::OnEnemyRangeStay(engine::Shape2D& collider, engine::SceneObject&) {
  engine::SceneObject& other = collider.Object();
  if (!HasLiveTarget()) {
    // A magnet is accepted without the line-of-sight test that other objects have to pass.
    if (other.tag == "Hatchling Magnet") {
      target = engine::Ref<engine::SceneObject>(&other);
    } else if (other.tag != "Ignore Hatchling") {
      const engine::RayHit2D blocker =
          engine::Physics2D::Linecast(Position2D(), Flat(other.Transform().Position()), SightBlockingMask());
      if (!blocker) target = engine::Ref<engine::SceneObject>(&other);
    }
  }
  // Only Follow turns into an attack, so a target found while the hatchling goes to rest does not
  // disturb it.
  if (currentState == State::Follow && HasLiveTarget()) SetCurrentState(State::Attack);
}

void OstrelHatchling::OnEnemyRangeExit(engine::Shape2D& collider, engine::SceneObject&) {
  // An exit during an attack is ignored. StepAttack switches the range off on entry, and an exit
  // caused by that must not drop the target being charged.
  if (currentState != State::Attack && target.Get() == &collider.Object()) target = {};
}

void OstrelHatchling::OnGroundRangeEnter(engine::Shape2D& collider, engine::SceneObject&) {
  for (const engine::Ref<engine::Shape2D>& known : groundColliders) {
    // A collider is listed once at most, so that a single exit is enough to forget it.
    if (known.Get() == &collider) return;
  }
  groundColliders.emplace_back(&collider);
}

void OstrelHatchling::OnGroundRangeExit(engine::Shape2D& collider, engine::SceneObject&) {
  std::erase_if(groundColliders, [&](const engine::Ref<engine::Shape2D>& known) {
    // Destroyed colliders are dropped on the same occasion, since their references have become
    // null.
    return known.Get() == &collider || known.Get() == nullptr;
  });
}

// --- routines -------------------------------------------------------------------------------

engine::Routine OstrelHatchling::Spawn() {
  // Waiting a frame lets FsmQuickSpawn still arrive after the object was enabled; the flag is not
  // read before this.
  co_await engine::NextFrame{};
  if (dreamSpawn) co_await engine::WaitSeconds(engine::Random::Float(1.5f, 2.0f));
  PlayLoop();
  if (!dreamSpawn) SetRendererShown(true);
  if (!quickSpawn) {
    SpriteAnimator* a = animator.Get();
    const float hatchTime = a != nullptr ? Extensions::PlayAnimGetTime(*a, details.hatchAnim) : 0.0f;
    // Throws the hatchling upward in a fan of 40 to 140 degrees at speed 45. At 90 degrees that is
    // (0, 45), at 40 degrees about (34.5, 28.9). The damping below brakes it to 36 and then 28.8
    // over the first two steps.
    const float angle = engine::Random::Float(40.0f, 140.0f) * std::numbers::pi_v<float> / 180.0f;
    if (engine::Body2D* b = body.Get()) b->SetVelocity({45.0f * std::cos(angle), 45.0f * std::sin(angle)});
    if (!dreamSpawn) {
      if (HeroController* hero = Hero()) {
        if (GlobalPrefabDefaults* defaults = GlobalPrefabDefaults::Instance()) {
          // The spatter appears beside the hero, not at the hatchling, which is where the birth is
          // meant to be seen.
          defaults->SpawnBlood(hero->Transform().Position() + engine::Vec3(0.2f, -0.7f, 0.0f), 2, 4, 7.0f, 15.0f,
                               20.0f, 160.0f, details.spatterColor);
        }
      }
      details.birthSound.SpawnAndPlayOneShot(audioSourcePrefab.Get(), Transform().Position());
    }
    co_await DampForSteps(hatchTime, 0.8f);
  }
  // A dream arrival shows itself through its own clip, quick spawn or not, so it never stays
  // hidden while it follows.
  if (dreamSpawn) {
    SetRendererShown(true);
    if (SpriteAnimator* a = animator.Get()) co_await Extensions::PlayAnimWait(*a, "Dreamgate In");
    if (engine::ParticleEmitter* particles = dungPt.Get(); particles != nullptr && details.dung) particles->Play();
  }
  const std::shared_ptr<PlayerData> pd = PlayerData::sharedInstance();
  // Ends the time in None and so starts the state machine. At a bench the hatchling goes to rest
  // without following first; without player data it follows.
  SetCurrentState(pd != nullptr && pd->atBench ? State::BenchRestStart : State::Follow);
}

// Brakes once per physics step until the given time is covered, rounding up. At a step of 0.02 a
// time of 0.05 takes three steps, and a factor of 0.8 leaves 0.512 of the speed. A time of 0
// brakes nothing.
engine::Routine OstrelHatchling::DampForSteps(float seconds, float factor) {
  float elapsed = 0.0f;
  while (elapsed < seconds) {
    co_await engine::WaitPhysicsStep{};
    elapsed += engine::Time::FixedDelta();
    if (engine::Body2D* b = body.Get()) b->SetVelocity(b->Velocity() * factor);
  }
}

engine::Routine OstrelHatchling::TeleEnd() {
  // Ground and terrain count again before the arrival clip starts, so the body already collides
  // while it slows down.
  if (TriggerEnterEvent* range = groundRange.Get()) range->Object().SetActive(true);
  if (engine::Shape2D* c = terrainCollider.Get()) c->SetEnabled(true);
  PlayLoop();
  SpriteAnimator* a = animator.Get();
  if (a == nullptr) {
    SetCurrentState(State::Follow);
    co_return;
  }
  const float duration = Extensions::PlayAnimGetTime(*a, details.teleEndAnim);
  co_await DampForSteps(duration, 0.7f);
  SetCurrentState(State::Follow);
}

engine::Routine OstrelHatchling::Explode() {
  co_await engine::WaitPhysicsStep{};
  if (engine::Shape2D* c = col.Get()) c->SetEnabled(false);
  explodeSound.SpawnAndPlayOneShot(audioSourcePrefab.Get(), Transform().Position());
  if (engine::Body2D* b = body.Get()) b->SetVelocity({0.0f, 0.0f});
  if (SpriteFlash* flash = spriteFlash.Get()) flash->CancelFlash();
  if (details.dung) {
    if (engine::ParticleEmitter* particles = dungPt.Get()) particles->Stop();
    dungExplodeSound.SpawnAndPlayOneShot(audioSourcePrefab.Get(), Transform().Position());
    if (engine::SceneObject* explosion = dungExplosionPrefab.Get()) {
      ObjectPool::Spawn(explosion, Transform().Position());
    }
    SetRendererShown(false);
    // The splash lands where the hero is, as the charm has always shown it.
    if (HeroController* hero = Hero()) {
      if (GlobalPrefabDefaults* defaults = GlobalPrefabDefaults::Instance()) {
        defaults->SpawnBlood(hero->Transform().Position(), 8, 8, 10.0f, 20.0f, 0.0f, 360.0f, details.spatterColor);
      }
    }
    // The object stays active though hidden, which gives its own particles time to fade before it
    // is recycled.
    co_await engine::WaitSeconds(2.0);
  } else {
    SpriteAnimator* a = animator.Get();
    // Without an animator or without this clip burst is null, and a fixed wait of 2 seconds
    // replaces the clip's length.
    SpriteAnimationClip* burst = a != nullptr ? a->GetClipByName("Burst") : nullptr;
    if (burst != nullptr) {
      a->Play(burst);
      co_await engine::WaitSeconds(burst->Duration());
    } else {
      co_await engine::WaitSeconds(2.0);
    }
  }
  ObjectPoolExtensions::Recycle(&Object());
}

engine::Routine OstrelHatchling::CharmsEnd() {
  SpriteAnimator* a = animator.Get();
  const float duration = a != nullptr ? Extensions::PlayAnimGetTime(*a, "Tele Start") : 0.0f;
  co_await DampForSteps(duration, 0.8f);
  SetRendererShown(false);
  engine::ParticleEmitter* particles = dungPt.Get();
  if (details.dung && particles != nullptr) {
    particles->Stop(true);
    // Recycling waits until the particles already in the air are gone. The emitter is fetched
    // again on each check, so its destruction ends the wait.
    co_await engine::WaitWhile([this] {
      const engine::ParticleEmitter* p = dungPt.Get();
      return p != nullptr && p->IsAlive(true);
    });
  }
  ObjectPoolExtensions::Recycle(&Object());
}

engine::Routine OstrelHatchling::WakeUp() {
  SpriteAnimator* a = animator.Get();
  const float duration = a != nullptr ? Extensions::PlayAnimGetTime(*a, details.restEndAnim) : 0.0f;
  // The state is still BenchResting here and the body kinematic; Follow makes it dynamic on the
  // next physics step.
  co_await engine::WaitSeconds(duration);
  SetCurrentState(State::Follow);
}

// Unlike the other leaving routines this one does not recycle the object. It ends hidden, with the
// state at None.
engine::Routine OstrelHatchling::DreamGateOut() {
  SpriteAnimator* a = animator.Get();
  const float duration = a != nullptr ? Extensions::PlayAnimGetTime(*a, "Dreamgate Out") : 0.0f;
  co_await engine::WaitSeconds(duration);
  SetRendererShown(false);
  if (engine::ParticleEmitter* particles = dungPt.Get(); particles != nullptr && details.dung) particles->Stop(true);
}

// --- small helpers --------------------------------------------------------------------------

void OstrelHatchling::PlayLoop() {
  // Starts the clip and pitch that OnEnable picked, so the sound is the same throughout one life.
  if (engine::SoundSource* source = audioSource.Get()) source->Play();
}

void OstrelHatchling::StopLoop() {
  if (engine::SoundSource* source = audioSource.Get()) source->Stop();
}

void OstrelHatchling::PlayAnim(const std::string& clip) {
  if (SpriteAnimator* a = animator.Get()) a->Play(clip);
}

void OstrelHatchling::SetRendererShown(bool shown) {
  if (engine::Renderer* r = meshRenderer.Get()) r->SetEnabled(shown);
}

void OstrelHatchling::SetWorldZ(float z) {
  engine::Vec3 p = Transform().Position();
  p.z = z;
  Transform().SetPosition(p);
}

// The contact itself is handled by the DamageEnemies component; this only sets how much it deals.
// Outside an attack the value is 0, although the hit collider stays on.
void OstrelHatchling::SetDamageDealt(int32_t damage) {
  if (DamageEnemies* dealer = damageEnemies.Get()) dealer->damageDealt = damage;
}

engine::Vec2 OstrelHatchling::Position2D() const { return Flat(Transform().Position()); }

// A pooled enemy that went back to its pool is as gone as a destroyed one.
bool OstrelHatchling::HasLiveTarget() const {
  const engine::SceneObject* t = target.Get();
  return t != nullptr && t->ActiveInTree();
}

// --- reflection -----------------------------------------------------------------------------

REFLECT_ENUM(OstrelHatchling::State, "OstrelHatchling.State") {
  REFLECT_ENUM_VALUE(None);
  REFLECT_ENUM_VALUE(Follow);
  REFLECT_ENUM_VALUE(Tele);
  REFLECT_ENUM_VALUE(Attack);
  REFLECT_ENUM_VALUE(BenchRestStart);
  REFLECT_ENUM_VALUE(BenchRestLower);
  REFLECT_ENUM_VALUE(BenchResting);
}

REFLECT_RECORD_NAMED(OstrelHatchling::TypeDetails, "OstrelHatchling.TypeDetails") {
  REFLECT_FIELD(damage);
  REFLECT_FIELD(birthSound);
  REFLECT_FIELD(spatterColor);
  REFLECT_FIELD(dung);
  REFLECT_FIELD(groundPoint);
  REFLECT_FIELD(attackAnim);
  REFLECT_FIELD(flyAnim);
  REFLECT_FIELD(hatchAnim);
  REFLECT_FIELD(teleEndAnim);
  REFLECT_FIELD(teleStartAnim);
  REFLECT_FIELD(turnAttackAnim);
  REFLECT_FIELD(turnFlyAnim);
  REFLECT_FIELD(restStartAnim);
  REFLECT_FIELD(restEndAnim);
}

// Fields marked NOSAVE are the run state that OnCreate, OnStart, OnEnable or the steps fill in.
// The others are settings this code reads but does not assign.
REFLECT_TYPE(OstrelHatchling, engine::Component) {
  REFLECT_FIELD(enemyRange);
  REFLECT_FIELD(groundRange);
  REFLECT_FIELD(terrainCollider);
  REFLECT_FIELD_NOSAVE(groundColliders);
  REFLECT_FIELD_NOSAVE(target);
  REFLECT_FIELD(normalDetails);
  REFLECT_FIELD(dungDetails);
  REFLECT_FIELD_NOSAVE(details);
  REFLECT_FIELD(dungPt);
  REFLECT_FIELD(loopClips);
  REFLECT_FIELD(attackChargeClip);
  REFLECT_FIELD(audioSourcePrefab);
  REFLECT_FIELD(explodeSound);
  REFLECT_FIELD(dungExplodeSound);
  REFLECT_FIELD(dungSleepPlopSound);
  REFLECT_FIELD(dungExplosionPrefab);
  // Goes through the setter, so a write by reflection also records PreviousState.
  REFLECT_PROPERTY(CurrentState, CurrentState, SetCurrentState);
  REFLECT_FIELD_NOSAVE(LastFrameState);
  REFLECT_FIELD_NOSAVE(PreviousState);
  REFLECT_FIELD_NOSAVE(targetRadius);
  REFLECT_FIELD_NOSAVE(offset);
  REFLECT_FIELD_NOSAVE(awayTimer);
  REFLECT_FIELD_NOSAVE(attackFinishTime);
  REFLECT_FIELD_NOSAVE(benchRestWaitTime);
  REFLECT_FIELD_NOSAVE(quickSpawn);
  REFLECT_FIELD_NOSAVE(dreamSpawn);
  REFLECT_FIELD_NOSAVE(startZ);
  REFLECT_FIELD_NOSAVE(sleepZ);
  REFLECT_FIELD(damageEnemies);
  REFLECT_FIELD_NOSAVE(audioSource);
  REFLECT_FIELD_NOSAVE(meshRenderer);
  REFLECT_FIELD_NOSAVE(animator);
  REFLECT_FIELD_NOSAVE(body);
  REFLECT_FIELD_NOSAVE(col);
  REFLECT_FIELD_NOSAVE(spriteFlash);
  REFLECT_FIELD_NOSAVE(pauseTimer);
  REFLECT_FIELD_NOSAVE(xScale);
  REFLECT_FIELD_NOSAVE(startX);
  REFLECT_FIELD_NOSAVE(startY);
  REFLECT_FIELD_NOSAVE(accelX);
  REFLECT_FIELD_NOSAVE(accelY);
  REFLECT_FIELD_NOSAVE(waitTime);
  REFLECT_METHOD(FsmHitLanded);
  REFLECT_METHOD(FsmCharmsEnd);
  REFLECT_METHOD(FsmHazardReload);
  REFLECT_METHOD(FsmBenchRestStart);
  REFLECT_METHOD(FsmBenchRestEnd);
  REFLECT_METHOD(FsmQuickSpawn);
  REFLECT_METHOD(FsmDreamGateOut);
}
