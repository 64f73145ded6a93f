/*
 * Runs a dead body through a small state machine. BeginBase puts it in the air, or straight into
 * the death animation when massless; contacts then probe for ground and Land either counts a
 * bounce towards Smash or starts a one-second wait. OnFrame watches the current state and calls
 * Complete when the wait or the animation is over. Setup has to come before the start, because
 * BeginBase reads its two flags only once. Variants change the course by overriding Begin,
 * LandEffects or Smash and reuse the protected helpers for the rest.
 */
#include "combat/Corpse.h"

#include <string>

#include "engine/audio/SoundSource.h"
#include "engine/core/Color.h"
#include "engine/core/Destroy.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/Shape2D.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Instantiate.h"
#include "engine/sprites/ToolkitSprite.h"

#include "combat/DirectionUtils.h"
#include "combat/Sweep.h"
#include "flow/GameManager.h"
#include "foundation/FSMUtility.h"
#include "foundation/SpriteAnimation/SpriteAnimator.h"
#include "presentation/GameCameras.h"
#include "presentation/SpriteFlash.h"
#include "presentation/audio/RandomAudioClipTable.h"
#include "presentation/audio/RandomAudioClipTableExtensions.h"
#include "world/props/GlobalPrefabDefaults.h"

REFLECT_ENUM(Corpse::States, "Corpse.States") {
  REFLECT_ENUM_VALUE(NotStarted);
  REFLECT_ENUM_VALUE(InAir);
  REFLECT_ENUM_VALUE(DeathAnimation);
  REFLECT_ENUM_VALUE(Complete);
  REFLECT_ENUM_VALUE(PendingLandEffects);
}

REFLECT_TYPE(Corpse, engine::Component) {
  REFLECT_FIELD_NOSAVE(meshRenderer);
  REFLECT_FIELD_NOSAVE(sprite);
  REFLECT_FIELD_NOSAVE(spriteAnimator);
  REFLECT_FIELD_NOSAVE(spriteFlash);
  REFLECT_FIELD_NOSAVE(body);
  REFLECT_FIELD_NOSAVE(bodyCollider);
  REFLECT_FIELD(corpseFlame);
  REFLECT_FIELD(corpseSteam);
  REFLECT_FIELD(landEffects);
  REFLECT_FIELD(audioPlayerPrefab);
  REFLECT_FIELD(deathWaveInfectedPrefab);
  REFLECT_FIELD(spatterOrangePrefab);
  REFLECT_FIELD(splatAudioClipTable);
  REFLECT_FIELD(smashBounces);
  REFLECT_FIELD(breaker);
  REFLECT_FIELD(bigBreaker);
  REFLECT_FIELD(chunker);
  REFLECT_FIELD(deathStun);
  REFLECT_FIELD(fungusExplode);
  REFLECT_FIELD(goopExplode);
  REFLECT_FIELD(hatcher);
  REFLECT_FIELD(spineBurst);
  REFLECT_FIELD(zomHive);
  REFLECT_FIELD(instantChunker);
  REFLECT_FIELD(massless);
  REFLECT_FIELD(resetRotation);
  REFLECT_FIELD(startAudio);
  REFLECT_FIELD_NOSAVE(noSteam);
  REFLECT_FIELD_NOSAVE(spellBurn);
  REFLECT_FIELD_NOSAVE(hitAcid);
  REFLECT_FIELD_NOSAVE(state);
  REFLECT_FIELD_NOSAVE(bouncedThisFrame);
  REFLECT_FIELD_NOSAVE(bounceCount);
  REFLECT_FIELD_NOSAVE(landEffectsDelayRemaining);
  REFLECT_METHOD(Acid);
  REFLECT_METHOD(Land);
  REFLECT_METHOD(LandEffects);
  REFLECT_METHOD(Smash);
}

namespace {

void CorpseBleed(engine::Vec3 at, int16_t countMin, int16_t countMax, float speedMin, float speedMax, float angleMin,
           float angleMax) {
  if (GlobalPrefabDefaults* defaults = GlobalPrefabDefaults::Instance()) {
    defaults->SpawnBlood(at, countMin, countMax, speedMin, speedMax, angleMin, angleMax);
  }
}

void Stop(const engine::Ref<engine::ParticleEmitter>& emitter) {
  if (engine::ParticleEmitter* e = emitter.Get()) e->Stop();
}

}  // namespace

void Corpse::OnCreate() {
  engine::SceneObject& self = Object();
  meshRenderer = engine::Ref<engine::Renderer>(self.Get<engine::Renderer>());
  sprite = engine::Ref<engine::ToolkitSprite>(self.Get<engine::ToolkitSprite>());
  spriteAnimator = engine::Ref<SpriteAnimator>(self.Get<SpriteAnimator>());
  spriteFlash = engine::Ref<SpriteFlash>(self.Get<SpriteFlash>());
  body = engine::Ref<engine::Body2D>(self.Get<engine::Body2D>());
  bodyCollider = engine::Ref<engine::Shape2D>(self.Get<engine::Shape2D>());
}

void Corpse::Setup(bool noSteamValue, bool spellBurnValue) {
  noSteam = noSteamValue;
  spellBurn = spellBurnValue;
}

void Corpse::OnStart() { Begin(); }

// Variants override this to stun the corpse first or to change a flag, and reach BeginBase
// themselves.
void Corpse::Begin() { BeginBase(); }

void Corpse::BeginBase() {
  startAudio.SpawnAndPlayOneShot(audioPlayerPrefab.Get(), Transform().Position());
  if (resetRotation) {
    const engine::Vec3 e = Transform().Euler();
    Transform().SetEuler(engine::Vec3(e.x, e.y, 0.0f));
  }
  if (noSteam) {
    if (engine::ParticleEmitter* steam = corpseSteam.Get()) steam->Object().SetActive(false);
  }
  if (spellBurn) {
    if (engine::ToolkitSprite* s = sprite.Get())
      s->SetColor(engine::Color(0.19607843f, 0.19607843f, 0.19607843f, 1.0f));
    if (engine::ParticleEmitter* flame = corpseFlame.Get()) flame->Play();
  }
  // A massless corpse skips InAir, so contacts cannot land it and OnFrame completes it once its
  // animator is not playing.
  if (massless) {
    state = States::DeathAnimation;
  } else {
    state = States::InAir;
    if (SpriteAnimator* animator = spriteAnimator.Get()) {
      if (animator->GetClipByName("Death Air") != nullptr) animator->Play("Death Air");
    }
  }
  // Lands on the spot without looking for ground. This has to follow the state choice above, since
  // Land replaces that state with PendingLandEffects. A breaker is left out because its Land would
  // only count a bounce.
  if (instantChunker && !breaker) Land();
  if (GameManager* gm = GameManager::UnsafeInstance()) {
    if (gm->GetCurrentMapZone() == "COLOSSEUM") StartRoutine(DropThrough());
  }
  StartRoutine(StopFlame());
}

// Waits 3 to 6 seconds, then turns off the colliders so that nothing holds the corpse up. The body
// is made dynamic again because a variant may have left it kinematic, which gravity does not move.
// After one more second the object is deactivated, not destroyed.
engine::Routine Corpse::DropThrough() {
  co_await engine::WaitSeconds(engine::Random::Float(3.0f, 6.0f));
  for (engine::Shape2D* shape : Object().GetAllInChildren<engine::Shape2D>(true)) shape->SetEnabled(false);
  if (engine::Body2D* rb = body.Get()) rb->SetType(engine::BodyType2D::Dynamic);
  co_await engine::WaitSeconds(1.0);
  Object().SetActive(false);
}

// Limits the flame to five seconds from the start; a smash, acid or completion can end it sooner.
engine::Routine Corpse::StopFlame() {
  co_await engine::WaitSeconds(5.0);
  Stop(corpseFlame);
}

void Corpse::OnFrame() {
  switch (state) {
    case States::InAir:
      // Allows the next bounce to count. Several contact callbacks between two frame updates
      // therefore add only one to bounceCount.
      bouncedThisFrame = false;
      // A corpse that falls below y = -10 is taken as lost and destroyed, with its children
      // detached first.
      if (Transform().Position().y < -10.0f) Complete(true, true);
      break;
    case States::PendingLandEffects:
      landEffectsDelayRemaining -= engine::Time::Delta();
      // A landed corpse keeps its object and its children; only this component is switched off.
      if (landEffectsDelayRemaining <= 0.0f) Complete(false, false);
      break;
    case States::DeathAnimation: {
      SpriteAnimator* animator = spriteAnimator.Get();
      // A missing animator counts as a finished animation, so the corpse cannot wait in this state
      // for ever.
      if (animator == nullptr || !animator->Playing()) Complete(true, true);
      break;
    }
    default:
      break;
  }
}

void Corpse::OnContactBegin(const engine::Contact2D&) { CheckGround(); }

void Corpse::OnContactStay(const engine::Contact2D&) { CheckGround(); }

// A contact may be with a wall, so a short downward sweep decides whether there is ground. The
// mask 256 is 1 << 8, the terrain layer. Lasting contacts are tested too, which lets a corpse that
// first touched a wall land later.
void Corpse::CheckGround() {
  if (state != States::InAir) return;
  const Sweep sweep(bodyCollider.Get(), DirectionUtils::Down, Sweep::DefaultRayCount, Sweep::DefaultSkinThickness);
  const engine::Vec3 position = Transform().Position();
  if (sweep.Check(position.x, position.y, 0.08f, 256u)) Land();
}

// A breaker only counts here. With smashBounces = 2 the first landing raises bounceCount to 1 and
// returns, and the next one, after a frame update, raises it to 2 and smashes. Any other corpse
// plays its landing clip and begins the wait that ends in Complete.
void Corpse::Land() {
  if (breaker) {
    if (bouncedThisFrame) return;
    bouncedThisFrame = true;
    bounceCount += 1;
    if (bounceCount == smashBounces) Smash();
    return;
  }
  if (!hitAcid) {
    if (SpriteAnimator* animator = spriteAnimator.Get()) {
      if (animator->GetClipByName("Death Land") != nullptr) animator->Play("Death Land");
    }
  }
  landEffectsDelayRemaining = 1.0f;
  if (engine::SceneObject* effects = landEffects.Get()) effects->SetActive(true);
  // Leaving InAir stops further contacts from landing the corpse again. It is set before
  // LandEffects, so a variant's effects start with the state and the countdown already in place.
  state = States::PendingLandEffects;
  if (!hitAcid) LandEffects();
}

// Unlike Land, this plays the landing clip even after acid; acid only suppresses the blood.
void Corpse::Smash() {
  const engine::Vec3 at = Transform().Position();
  if (!hitAcid) CorpseBleed(at, 6, 8, 10.0f, 20.0f, 75.0f, 105.0f);
  RandomAudioClipTableExtensions::SpawnAndPlayOneShot(splatAudioClipTable.Get(), audioPlayerPrefab.Get(), at);
  StopParticles();
  if (SpriteAnimator* animator = spriteAnimator.Get()) {
    if (animator->GetClipByName("Death Land") != nullptr) animator->Play("Death Land");
  }
  StopBody();
  // OnFrame now waits for the clip to end and then destroys the corpse.
  state = States::DeathAnimation;
  if (bigBreaker) {
    if (!hitAcid) CorpseBleed(at, 30, 30, 20.0f, 30.0f, 80.0f, 100.0f);
    ShakeCamera();
  }
}

// The flag is set first because Land reads it to leave out the landing clip and LandEffects. For a
// breaker the splash counts as one bounce.
void Corpse::Acid() {
  hitAcid = true;
  StopParticles();
  Land();
}

void Corpse::Complete(bool detachChildren, bool destroyMe) {
  state = States::Complete;
  SetEnabled(false);
  StopParticles();
  // Detaching comes before the destruction so that the children outlive the corpse.
  if (detachChildren) Transform().DetachChildren();
  if (destroyMe) engine::Destroy(Object());
}

// Each offset is taken from the fixed start, not from the last position, so the shake cannot
// drift: with amplitude 0.15 x stays within 0.15 of the start. Any other movement is overwritten
// each frame, which is why callers hold the body first. The last write restores the exact start.
engine::Routine Corpse::Jitter(float duration, float amplitude) {
  SpriteAnimator* animator = spriteAnimator.Get();
  engine::Transform& moved = animator != nullptr ? animator->Transform() : Transform();
  const engine::Vec3 start = moved.Position();
  float elapsed = 0.0f;
  while (elapsed < duration) {
    moved.SetPosition(start + engine::Vec3(engine::Random::Float(-amplitude, amplitude), 0.0f, 0.0f));
    co_await engine::NextFrame{};
    elapsed += engine::Time::Delta();
  }
  moved.SetPosition(start);
}

engine::Routine Corpse::Stun(engine::ParticleEmitter* steam) {
  if (SpriteFlash* flash = spriteFlash.Get()) flash->flashInfectedLoop();
  if (steam != nullptr) steam->Play();
  engine::Body2D* rb = body.Get();
  engine::Vec2 velocity;
  if (rb != nullptr) {
    // The launch velocity is saved before it is zeroed, so that the flight can resume after the
    // stun.
    velocity = rb->Velocity();
    rb->SetType(engine::BodyType2D::Kinematic);
    rb->SetVelocity(engine::Vec2(0.0f, 0.0f));
  }
  co_await Jitter(0.75f, 0.15f);
  if (steam != nullptr) steam->Stop();
  if (SpriteFlash* flash = spriteFlash.Get()) flash->CancelFlash();
  if (const engine::SceneObject* wave = deathWaveInfectedPrefab.Get()) {
    engine::SceneObject& made = engine::Instantiate(*wave, nullptr, Transform().Position(), engine::Quat::Identity());
    made.Transform().SetLocalScale(engine::Vec3(2.0f, 2.0f, 2.0f));
  }
  // The body is looked up again because it may have gone while the routine was suspended.
  rb = body.Get();
  if (rb != nullptr) {
    rb->SetType(engine::BodyType2D::Dynamic);
    rb->SetVelocity(velocity);
  }
  // Calls BeginBase, not Begin: a stunned variant's Begin starts this routine, so calling it here
  // would repeat the stun without end.
  BeginBase();
}

// Leaves the body type alone, so a dynamic body can still be moved by gravity or pushes; HoldBody
// also makes it kinematic to prevent that.
void Corpse::StopBody() {
  if (engine::Body2D* rb = body.Get()) {
    rb->SetVelocity(engine::Vec2(0.0f, 0.0f));
    rb->SetAngularVelocity(0.0f);
  }
}

void Corpse::HoldBody() {
  if (engine::Body2D* rb = body.Get()) {
    rb->SetType(engine::BodyType2D::Kinematic);
    rb->SetVelocity(engine::Vec2(0.0f, 0.0f));
    rb->SetAngularVelocity(0.0f);
  }
}

void Corpse::HideMesh() {
  if (engine::Renderer* mesh = meshRenderer.Get()) mesh->SetEnabled(false);
}

void Corpse::StopParticles() {
  Stop(corpseFlame);
  Stop(corpseSteam);
}

void Corpse::ShakeCamera() {
  GameCameras* cameras = GameCameras::instance();
  if (cameras == nullptr) return;
  if (engine::Machine* shake = cameras->cameraShakeFSM.Get()) shake->SendEvent("EnemyKillShake");
}

// Detaching removes the child from the holder, so repeated calls release different children until
// none is left and null is returned. "SPAWN" goes out last, when the child is already free and at
// the corpse's position.
engine::SceneObject* Corpse::ReleaseExtra() {
  engine::SceneObject* holder = engine::World::FindWithTag("Extra Tag");
  if (holder == nullptr || holder->Transform().ChildCount() == 0) return nullptr;
  engine::Transform* child = holder->Transform().Child(engine::Random::Int(0, holder->Transform().ChildCount()));
  if (child == nullptr) return nullptr;
  child->SetParent(nullptr, true);
  child->SetPosition(Transform().Position());
  FSMUtility::SendEventToGameObject(&child->Object(), "SPAWN");
  return &child->Object();
}
