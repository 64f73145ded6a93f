/*
 * Runs a pooled projectile from enabling to recycling. OnEnable restores the starting state, each
 * physics step adds the force, and each frame derives rotation and scale from the velocity while
 * the timer runs down.
 */
#include "combat/BrokenVesselGlob.h"

#include "combat/ProjectileShape.h"
#include "engine/core/Quat.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/physics/Body2D.h"
#include "engine/reflect/Reflect.h"
#include "foundation/ObjectPoolExtensions.h"

REFLECT_TYPE(BrokenVesselGlob, engine::Component) {
  REFLECT_FIELD(gasParticle);
  REFLECT_FIELD(rb);
  REFLECT_FIELD_NOSAVE(timer);
  REFLECT_FIELD(force);
  REFLECT_FIELD(stretchFactor);
  REFLECT_FIELD(stretchMinX);
  REFLECT_FIELD(stretchMaxY);
  REFLECT_FIELD(scaleModifier);
}

void BrokenVesselGlob::OnEnable() {
  // Reuse from the pool would otherwise begin with the last flight's stretch.
  Transform().SetLocalScale(engine::Vec3(2.0f, 2.0f, 2.0f));
  if (engine::ParticleEmitter* gas = gasParticle.Get()) gas->Play();
  // Only the vertical speed is replaced; sideways speed set beforehand survives.
  if (engine::Body2D* body = rb.Get()) body->SetVelocity(engine::Vec2(body->Velocity().x, -17.5f));
  timer = 5.0f;
}

void BrokenVesselGlob::OnPhysicsStep() {
  if (engine::Body2D* body = rb.Get()) body->AddForce(force);
}

void BrokenVesselGlob::OnFrame() {
  engine::Transform& t = Transform();
  const engine::Body2D* body = rb.Get();
  const engine::Vec2 velocity = body != nullptr ? body->Velocity() : engine::Vec2();
  t.SetLocalRotation(engine::Quat::Euler(0.0f, 0.0f, ProjectileShape::FlightAngle(velocity)));
  const engine::Vec2 s = ProjectileShape::Stretch(velocity.Magnitude(), stretchFactor, stretchMinX, stretchMaxY);
  // A stretch of (1.5, 0.5) with modifier 2 gives (3, 1); z keeps its value from OnEnable.
  t.SetLocalScale(engine::Vec3(s.x * scaleModifier, s.y * scaleModifier, t.LocalScale().z));
  // Recycling waits for the first frame that starts with the timer below zero.
  if (timer >= 0.0f) {
    timer -= engine::Time::Delta();
  } else {
    ObjectPoolExtensions::Recycle(&Object());
  }
}
