/*
 * Answers touches and nail strikes with a bounce animation, a sound, pooled effects and, for
 * strikes, a camera shake. OnStart starts the Idle routine and subscribes OnHeroCollision to the
 * children's reporters, and OnDestroy removes those subscriptions. BounceSmall and BounceLarge
 * both start the Bounce routine, which stops Idle, waits out its clip and starts Idle again. The
 * bounceRoutine handle keeps a second bounce from starting while one is running.
 */
#include "world/BounceShroom.h"

#include "engine/audio/SoundSource.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/fsm/Machine.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/reflect/Messages.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Instantiate.h"
#include "foundation/Extensions.h"
#include "foundation/ObjectPool.h"
#include "foundation/SpriteAnimation/SpriteAnimator.h"
#include "hero/HeroController.h"
#include "presentation/GameCameras.h"
#include "presentation/audio/RandomAudioClipTable.h"
#include "presentation/audio/RandomAudioClipTableExtensions.h"

REFLECT_ENUM(BounceShroom::AnimType, "BounceShroom.AnimType") {
  REFLECT_ENUM_VALUE(Idle);
  REFLECT_ENUM_VALUE(Bob);
  REFLECT_ENUM_VALUE(Bounce);
}

REFLECT_TYPE(BounceShroom, engine::Component) {
  REFLECT_FIELD(active);
  REFLECT_FIELD(idleParticlePrefab);
  REFLECT_FIELD(bounceSmallPrefab);
  REFLECT_FIELD(bounceLargePrefab);
  REFLECT_FIELD(heroParticlePrefab);
  REFLECT_FIELD(hitEffect);
  REFLECT_FIELD(audioSourcePrefab);
  REFLECT_FIELD(hitSound);
  REFLECT_FIELD(idleAnim);
  REFLECT_FIELD(bobAnim);
  REFLECT_FIELD(bounceAnim);
  REFLECT_METHOD(BounceSmall);
  REFLECT_METHOD(BounceLarge);
}

namespace {

// Depth given to the small and large bounce effects in place of the mushroom's own z.
constexpr float EffectZ = -0.001f;

// An active object without a particle system counts as still emitting.
bool StillEmitting(engine::SceneObject* particles) {
  if (particles == nullptr || !particles->ActiveInTree()) return false;
  engine::ParticleEmitter* emitter = particles->Get<engine::ParticleEmitter>();
  return emitter == nullptr || emitter->IsEmitting();
}

}  // namespace

void BounceShroom::OnCreate() { anim = engine::Ref<SpriteAnimator>(Object().GetInChildren<SpriteAnimator>(true)); }

void BounceShroom::OnStart() {
  // A mushroom that is inactive here gets no subscriptions, and setting active later does not add
  // them.
  if (!active) return;
  if (const engine::SceneObject* prefab = idleParticlePrefab.Get()) {
    engine::SceneObject& idle = engine::Instantiate(*prefab);
    const engine::Vec3 at = Transform().Position();
    const engine::Vec3 own = idle.Transform().Position();
    // Takes the mushroom's x and y but keeps the depth set in the prefab.
    idle.Transform().SetPosition(engine::Vec3(at.x, at.y, own.z));
  }
  idleRoutine = StartRoutine(Idle());
  for (CollisionEnterEvent* reporter : Object().GetAllInChildren<CollisionEnterEvent>(true)) {
    reporter->OnCollisionEnteredDirectional.Add(*this, &BounceShroom::OnHeroCollision);
    subscribedReporters.emplace_back(reporter);
  }
}

void BounceShroom::OnDestroy() {
  // A reporter that outlives the mushroom (destroyed alone, or moved away) must forget it.
  for (const engine::Ref<CollisionEnterEvent>& held : subscribedReporters) {
    if (CollisionEnterEvent* reporter = held.Get()) {
      reporter->OnCollisionEnteredDirectional.Remove(*this, &BounceShroom::OnHeroCollision);
    }
  }
  subscribedReporters.clear();
}

void BounceShroom::OnHeroCollision(CollisionEnterEvent::Direction direction, const engine::Contact2D&) {
  HeroController* hero = HeroController::SilentInstance();
  engine::SceneObject* heroObject = hero != nullptr ? &hero->Object() : nullptr;
  if (heroObject != nullptr) {
    switch (direction) {
      case CollisionEnterEvent::Direction::Top:
        engine::Message(*heroObject, "Bounce");
        // Int excludes its upper bound, so it gives 0 or 1 here: a landing on top also knocks the
        // hero to a random side.
        engine::Message(*heroObject, engine::Random::Int(0, 2) == 1 ? "RecoilRight" : "RecoilLeft");
        break;
      case CollisionEnterEvent::Direction::Right:
        engine::Message(*heroObject, "RecoilRight");
        break;
      case CollisionEnterEvent::Direction::Left:
        engine::Message(*heroObject, "RecoilLeft");
        break;
      // Touching the underside sends the hero nothing, but the mushroom still plays its small
      // bounce below.
      case CollisionEnterEvent::Direction::Bottom:
        break;
    }
  }
  BounceSmall();
}

void BounceShroom::BounceSmall() {
  if (!active) return;
  if (bounceSmallPrefab) {
    const engine::Vec3 at = Transform().Position();
    ObjectPool::Spawn(bounceSmallPrefab.Get(), engine::Vec3(at.x, at.y, EffectZ));
  }
  // The effect above is spawned on every call, while the animation and its sound are not restarted
  // during a running bounce.
  if (!bounceRoutine.IsRunning()) bounceRoutine = StartRoutine(Bounce());
}

void BounceShroom::BounceLarge(bool useEffects) {
  if (!active) return;
  const float now = engine::Time::Now();
  const bool effectsDue = useEffects && now >= nextBounceParticleTime;
  // The clock is static, so it paces all mushrooms together. A strike with effects at 10.0 sets it
  // to 10.25; another at 10.1, on whichever mushroom, gets no effects, and one at 10.25 gets them
  // again.
  if (effectsDue) nextBounceParticleTime = now + bounceParticleDelay;
  const engine::Vec3 at = Transform().Position();
  if (effectsDue && bounceLargePrefab) ObjectPool::Spawn(bounceLargePrefab.Get(), engine::Vec3(at.x, at.y, EffectZ));
  if (!bounceRoutine.IsRunning()) bounceRoutine = StartRoutine(Bounce());
  // The shake has its own clock and does not depend on useEffects, so a strike without effects can
  // still shake the camera.
  if (now > nextCamShakeTime) {
    if (GameCameras* cams = GameCameras::instance(); cams != nullptr && cams->cameraShakeFSM) {
      cams->cameraShakeFSM->SendEvent("EnemyKillShake");
    }
    nextCamShakeTime = now + bounceParticleDelay;
  }
  if (!effectsDue) return;
  if (hitEffect) hitEffect->SetActive(true);
  // heroParticles is shared too: while the last spawned set is still emitting, no mushroom spawns
  // another.
  if (heroParticlePrefab && !StillEmitting(heroParticles.Get())) {
    if (HeroController* hero = HeroController::SilentInstance()) {
      heroParticles = engine::Ref<engine::SceneObject>(
          ObjectPool::Spawn(heroParticlePrefab.Get(), &hero->Transform(), engine::Vec3(0.0f, -1.5f, -0.002f)));
    }
  }
}

float BounceShroom::PlayAnim(AnimType type) {
  SpriteAnimator* animator = anim.Get();
  if (animator == nullptr) return 0.0f;
  switch (type) {
    case AnimType::Idle:
      return Extensions::PlayAnimGetTime(*animator, idleAnim);
    case AnimType::Bob:
      return Extensions::PlayAnimGetTime(*animator, bobAnim);
    case AnimType::Bounce:
      return Extensions::PlayAnimGetTime(*animator, bounceAnim);
  }
  // Reached only when type holds a number outside the enum.
  return Extensions::PlayAnimGetTime(*animator, "NONE");
}

engine::Routine BounceShroom::Idle() {
  // Rests for 2 to 8 seconds, bobs once for the length of that clip, and repeats until Bounce
  // stops it. Without an animator the bob wait is 0, but the random rest still keeps the loop from
  // spinning.
  while (true) {
    PlayAnim(AnimType::Idle);
    co_await engine::WaitSeconds(engine::Random::Float(2.0f, 8.0f));
    co_await engine::WaitSeconds(PlayAnim(AnimType::Bob));
  }
}

engine::Routine BounceShroom::Bounce() {
  // Idle has to stop first, or its next PlayAnim call would cut into the bounce clip.
  StopRoutine(idleRoutine);
  const engine::Vec3 at = Transform().Position();
  RandomAudioClipTableExtensions::SpawnAndPlayOneShot(hitSound.Get(), audioSourcePrefab.Get(), at);
  co_await engine::WaitSeconds(PlayAnim(AnimType::Bounce));
  // The emptied handle lets the next strike or touch start a new bounce, which then stops the Idle
  // routine started here.
  bounceRoutine = engine::RoutineHandle();
  idleRoutine = StartRoutine(Idle());
}
