/*
 * Flies a pooled ball and retires it again. Enabling resets what the last use left behind, Fire
 * starts a routine that pushes the body at every physics step, and DoHit ends the flight by
 * swapping that routine for the shrink routine, which recycles the object. Enabling zeroes force
 * and tweenY, so a launcher must set both after it and before Fire. The two routine handles and
 * the hit flag keep one flight and one shrink per use.
 */
#include "combat/GrimmballControl.h"

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/Shape2D.h"
#include "engine/reflect/Reflect.h"
#include "engine/tween/Tween.h"
#include "foundation/ObjectPoolExtensions.h"

REFLECT_TYPE(GrimmballControl, engine::Component) {
  REFLECT_FIELD(ptFlame);
  REFLECT_FIELD(ptSmoke);
  REFLECT_FIELD(maxLifeTime);
  REFLECT_FIELD_NOSAVE(force);
  REFLECT_FIELD_NOSAVE(tweenY);
  REFLECT_FIELD_NOSAVE(hit);
  REFLECT_FIELD(addForce);
  REFLECT_PROPERTY(Force, Force, SetForce);
  REFLECT_PROPERTY(TweenY, TweenY, SetTweenY);
  REFLECT_METHOD(Fire);
}

namespace {

constexpr int TerrainLayer = 8;
constexpr float ShrinkSeconds = 0.5f;

}  // namespace

void GrimmballControl::OnCreate() {
  col = Object().Get<engine::Shape2D>();
  body = Object().Get<engine::Body2D>();
}

void GrimmballControl::OnEnable() {
  force = 0.0f;
  tweenY = 0.0f;
  // ShrinkRoutine switched the shape off, and without this a reused ball would never touch
  // terrain.
  if (engine::Shape2D* c = col.Get()) c->SetEnabled(true);
  hit = false;
  if (engine::ParticleEmitter* flame = ptFlame.Get()) flame->Play();
  if (engine::ParticleEmitter* smoke = ptSmoke.Get()) smoke->Play();
  // The last shrink left the scale at zero.
  Transform().SetLocalScale(engine::Vec3(1.0f, 1.0f, 1.0f));
}

void GrimmballControl::OnDisable() {
  engine::Tween::Stop(Object());
  StopRoutine(fireRoutine);
  fireRoutine = engine::RoutineHandle();
  // The routines end with the object; a stale handle must not read as a running shrink when
  // the pool hands the ball out again.
  shrinkRoutine = engine::RoutineHandle();
}

void GrimmballControl::OnTriggerBegin(engine::Shape2D& other) {
  // Once hit is set it stays set until the next enabling, so touching a second piece of terrain
  // starts no second shrink.
  if (other.Object().Layer() != TerrainLayer || shrinkRoutine.IsRunning() || hit) return;
  DoHit();
}

void GrimmballControl::Fire() {
  if (fireRoutine.IsRunning()) return;
  fireRoutine = StartRoutine(FireRoutine());
}

void GrimmballControl::DoHit() {
  hit = true;
  StopRoutine(fireRoutine);
  fireRoutine = engine::RoutineHandle();
  shrinkRoutine = StartRoutine(ShrinkRoutine());
}

engine::Routine GrimmballControl::FireRoutine() {
  // Read once at launch: a tweenY of 1 drifts between 0.8 and 1.2 units over 0.7 seconds.
  engine::Tween::MoveBy(Object(), engine::Vec3(0.0f, tweenY + engine::Random::Float(-0.2f, 0.2f), 0.0f), 0.7f,
                        engine::Ease::SineOut);
  float elapsed = 0.0f;
  for (;;) {
    // Tested before the push, so a life time of 0 ends the flight without adding any force.
    if (elapsed >= maxLifeTime) {
      // This routine is the fire routine: let it end by returning rather than be stopped
      // from inside itself.
      fireRoutine = engine::RoutineHandle();
      DoHit();
      co_return;
    }
    if (engine::Body2D* b = body.Get()) b->AddForce(engine::Vec2(force, 0.0f));
    co_await engine::WaitPhysicsStep{};
    elapsed += engine::Time::FixedDelta();
  }
}

engine::Routine GrimmballControl::ShrinkRoutine() {
  if (engine::ParticleEmitter* flame = ptFlame.Get()) flame->Stop();
  if (engine::ParticleEmitter* smoke = ptSmoke.Get()) smoke->Stop();
  // With the shape off, the shrinking ball can touch nothing more.
  if (engine::Shape2D* c = col.Get()) c->SetEnabled(false);
  engine::Tween::ScaleTo(Object(), engine::Vec3(0.0f, 0.0f, 0.0f), ShrinkSeconds, engine::Ease::Linear);
  float elapsed = 0.0f;
  for (;;) {
    if (elapsed >= ShrinkSeconds) {
      shrinkRoutine = engine::RoutineHandle();
      ObjectPoolExtensions::Recycle(&Object());
      co_return;
    }
    // Slows the ball by 15 percent a frame: a speed of 10 becomes 8.5, then about 7.2.
    if (engine::Body2D* b = body.Get()) b->SetVelocity(b->Velocity() * 0.85f);
    co_await engine::NextFrame{};
    elapsed += engine::Time::Delta();
  }
}
