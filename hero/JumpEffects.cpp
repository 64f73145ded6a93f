/*
 * Runs the short-lived effect played when the hero jumps, chosen by the ground type in the player
 * data. OnEnable clears what an earlier use left, then starts the branch for that ground: dust,
 * grass or bone with a puff and a trail, or one of two splashes. OnFrame then ends puff and trail
 * once the hero stops rising, keeps the trail at the hero, sheds drips and finally hands the
 * object back to the pool. Timers count in seconds of frame time.
 */
#include "hero/JumpEffects.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/physics/Body2D.h"
#include "engine/reflect/Reflect.h"
#include "foundation/ObjectPool.h"
#include "foundation/ObjectPoolExtensions.h"
#include "foundation/SpriteAnimation/SpriteAnimator.h"
#include "hero/HeroController.h"
#include "persistence/PlayerData.h"

namespace {

constexpr int SprayCount = 11;
constexpr float DripInterval = 0.025f;
constexpr float DripSeconds = 0.4f;

void SetActive(const engine::Ref<engine::SceneObject>& object, bool active) {
  if (engine::SceneObject* o = object.Get()) o->SetActive(active);
}

}  // namespace

void JumpEffects::OnEnable() {
  if (pd == nullptr) pd = PlayerData::sharedInstance();
  // All variants go off first, since a pooled object may still show the one from its last use.
  for (const auto* child : {&dustEffects, &grassEffects, &boneEffects, &splash, &jumpPuff}) SetActive(*child, false);
  if (engine::ParticleEmitter* trail = dustTrail.Get()) trail->Object().SetActive(false);
  dripTimer = 0.0f;
  dripEndTimer = 0.0f;
  dripping = false;
  checkForFall = false;
  trailAttached = false;
  // Default lifetime; a branch below may lengthen it, so this must be set before the switch.
  recycleTimer = 1.0f;
  fallTimer = 0.1f;
  // Without player data the value is 0, which lands in the default dust branch.
  switch (pd != nullptr ? pd->environmentType : 0) {
    case 1:
      SetActive(grassEffects, true);
      checkForFall = true;
      // Must come before JumpPuff, which reads the hero's body for its tilt.
      TakeHero();
      JumpPuff();
      Trail();
      // Grass stays longer: the larger of 1.0 and 1.4 gives 1.4 seconds.
      recycleTimer = std::max(recycleTimer, 1.4f);
      break;
    case 2:
      SetActive(boneEffects, true);
      checkForFall = true;
      TakeHero();
      JumpPuff();
      Trail();
      break;
    case 3:
      TakeHero();
      // This branch leaves checkForFall and trailAttached false, so OnFrame only drips and counts
      // down to recycling.
      SplashOut();
      break;
    case 6:
      SetActive(splash, true);
      if (engine::Random::Int(1, 100) > 50 && splash) {
        // Mirrors the splash by negating its current x scale, so the result depends on the side it
        // faced before.
        engine::Transform& t = splash->Transform();
        const engine::Vec3 s = t.LocalScale();
        t.SetLocalScale({-s.x, s.y, s.z});
      }
      break;
    default:
      SetActive(dustEffects, true);
      checkForFall = true;
      TakeHero();
      JumpPuff();
      Trail();
      break;
  }
}

void JumpEffects::TakeHero() {
  // The references are kept between uses and looked up again as soon as either one no longer
  // resolves.
  if (heroObject && heroRigidBody) return;
  if (HeroController* hero = HeroController::SilentInstance()) {
    heroObject = engine::Ref<engine::SceneObject>(&hero->Object());
    heroRigidBody = engine::Ref<engine::Body2D>(hero->Object().Get<engine::Body2D>());
  }
}

engine::Vec3 JumpEffects::HeroPosition() const {
  const engine::SceneObject* hero = heroObject.Get();
  // Without a hero the effect's own position stands in, so spatter and trail still have a place to
  // go.
  return hero != nullptr ? hero->Transform().Position() : Transform().Position();
}

void JumpEffects::JumpPuff() {
  engine::SceneObject* puff = jumpPuff.Get();
  if (puff == nullptr) return;
  const engine::Body2D* body = heroRigidBody.Get();
  const float vx = body != nullptr ? body->Velocity().x : 0.0f;
  // Leans against the direction of travel.
  const engine::Vec3 euler = puff->Transform().LocalEuler();
  // At rest the angle is 2.6; at a horizontal speed of 8 it is 8 * -3 + 2.6 = -21.4. Only z is
  // replaced.
  puff->Transform().SetLocalEuler({euler.x, euler.y, vx * -3.0f + 2.6f});
  puff->SetActive(true);
  if (!jumpPuffAnimator) jumpPuffAnimator = engine::Ref<SpriteAnimator>(puff->Get<SpriteAnimator>());
  // Restarts from the first frame, as a reused puff may have stopped anywhere in its animation.
  if (SpriteAnimator* animator = jumpPuffAnimator.Get()) animator->PlayFromFrame(0);
}

void JumpEffects::Trail() {
  if (engine::ParticleEmitter* trail = dustTrail.Get()) trail->Object().SetActive(true);
  trailAttached = true;
}

void JumpEffects::SplashOut() {
  // Set before the prefab check, so the drip phase runs and expires even when there is nothing to
  // spawn.
  dripEndTimer = DripSeconds;
  dripping = true;
  engine::SceneObject* prefab = spatterWhitePrefab.Get();
  if (prefab == nullptr) return;
  const engine::Vec3 at = HeroPosition();
  for (int i = 0; i < SprayCount; ++i) {
    engine::SceneObject* spatter = ObjectPool::Spawn(prefab, at);
    if (spatter == nullptr) continue;
    const float speed = engine::Random::Float(5.0f, 12.0f);
    // Degrees turned into radians, with 90 straight up. The range reaches 10 degrees to the right
    // and 20 to the left; speed 10 at 80 degrees gives about (1.7, 9.8).
    const float angle = engine::Random::Float(80.0f, 110.0f) * std::numbers::pi_v<float> / 180.0f;
    if (engine::Body2D* body = spatter->Get<engine::Body2D>()) {
      body->SetVelocity({speed * std::cos(angle), speed * std::sin(angle)});
    }
  }
}

void JumpEffects::OnFrame() {
  const float dt = engine::Time::Delta();
  if (checkForFall) {
    // The vertical speed is not looked at until this delay has run out, so a body that is not yet
    // rising does not end the effect at once.
    if (fallTimer >= 0.0f) {
      fallTimer -= dt;
    } else {
      const engine::Body2D* body = heroRigidBody.Get();
      // A missing body counts as falling, which lets the puff and trail end without a hero.
      if (body == nullptr || body->Velocity().y <= 0.0f) {
        SetActive(jumpPuff, false);
        if (engine::ParticleEmitter* trail = dustTrail.Get()) trail->Stop();
        // Makes the stop happen once per use; trailAttached stays set, so the emitter keeps
        // following the hero.
        checkForFall = false;
      }
    }
  }
  if (recycleTimer <= 0.0f) {
    ObjectPoolExtensions::Recycle(&Object());
    // Nothing below may run once the object has gone back to the pool.
    return;
  }
  recycleTimer -= dt;
  if (trailAttached) {
    if (engine::ParticleEmitter* trail = dustTrail.Get()) {
      trail->Transform().SetPosition(HeroPosition() + engine::Vec3(0.0f, -1.5f, 0.001f));
    }
  }
  if (dripping) {
    // A frame either spawns one drip or counts down, not both. With frames of 0.02 the timer goes
    // from 0 to 0.025, 0.005 and -0.015, then the next spawn makes it 0.01: adding the interval
    // instead of assigning it carries the overshoot on.
    if (dripTimer <= 0.0f) {
      if (engine::SceneObject* prefab = spatterWhitePrefab.Get()) {
        const float x = engine::Random::Float(-0.25f, 0.25f);
        const float y = engine::Random::Float(-0.5f, 0.5f);
        ObjectPool::Spawn(prefab, HeroPosition() + engine::Vec3(x, y, 0.0f));
      }
      dripTimer += DripInterval;
    } else {
      dripTimer -= dt;
    }
    // Checked after the spawn, so the frame that ends the phase can still shed a drip.
    if (dripEndTimer <= 0.0f) {
      dripping = false;
    } else {
      dripEndTimer -= dt;
    }
  }
}

REFLECT_TYPE(JumpEffects, engine::Component) {
  REFLECT_FIELD(dustEffects);
  REFLECT_FIELD(grassEffects);
  REFLECT_FIELD(boneEffects);
  REFLECT_FIELD(splash);
  REFLECT_FIELD(jumpPuff);
  REFLECT_FIELD(dustTrail);
  REFLECT_FIELD(spatterWhitePrefab);
  // From here on the fields are working state, marked as not saved: OnEnable resets the timers and
  // flags, and the references are looked up when needed.
  REFLECT_FIELD_NOSAVE(pd);
  REFLECT_FIELD_NOSAVE(heroObject);
  REFLECT_FIELD_NOSAVE(heroRigidBody);
  REFLECT_FIELD_NOSAVE(jumpPuffAnimator);
  REFLECT_FIELD_NOSAVE(recycleTimer);
  REFLECT_FIELD_NOSAVE(fallTimer);
  REFLECT_FIELD_NOSAVE(dripTimer);
  REFLECT_FIELD_NOSAVE(dripEndTimer);
  REFLECT_FIELD_NOSAVE(dripping);
  REFLECT_FIELD_NOSAVE(checkForFall);
  REFLECT_FIELD_NOSAVE(trailAttached);
}
