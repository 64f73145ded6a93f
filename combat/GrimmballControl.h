#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Body2D;
class ParticleEmitter;
class Shape2D;
}  // namespace engine

// A pooled fire ball a boss launches: it drifts up or down a little while a steady sideways
// force pushes it, and shrinks away into the pool when it touches terrain or its life runs out.
class GrimmballControl final : public engine::Component {
 public:
  engine::Ref<engine::ParticleEmitter> ptFlame;
  engine::Ref<engine::ParticleEmitter> ptSmoke;
  float maxLifeTime = 10.0f;  // seconds of flight
  engine::Ref<engine::Shape2D> col;
  engine::Ref<engine::Body2D> body;
  engine::RoutineHandle fireRoutine;
  engine::RoutineHandle shrinkRoutine;
  float force = 0.0f;
  float tweenY = 0.0f;  // world units
  bool hit = false;
  bool addForce = false;

  float Force() const { return force; }
  void SetForce(float value) { force = value; }
  float TweenY() const { return tweenY; }
  void SetTweenY(float value) { tweenY = value; }

  // Launches the ball unless it is flying already.
  void Fire();

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnTriggerBegin(engine::Shape2D& other) override;

 private:
  void DoHit();
  engine::Routine FireRoutine();
  engine::Routine ShrinkRoutine();
};
