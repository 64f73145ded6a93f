/*
 * Steers a body by adding a small stored acceleration to its velocity on each physics step, with x
 * and y handled separately. When the wait timer has run out, both axes get a new push: random
 * inside the roaming range, straight back towards the start outside it. Between draws the stored
 * push keeps acting, unless an axis drifts further out and is turned back early.
 */
#include "world/props/IdleBuzzing.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Body2D.h"
#include "engine/reflect/Reflect.h"

REFLECT_TYPE(IdleBuzzing, engine::Component) {
  REFLECT_FIELD(waitMin);
  REFLECT_FIELD(waitMax);
  REFLECT_FIELD(speedMax);
  REFLECT_FIELD(accelerationMax);
  REFLECT_FIELD(roamingRange);
  REFLECT_FIELD(dampener);
  REFLECT_FIELD_NOSAVE(start2D);
  REFLECT_FIELD_NOSAVE(acceleration2D);
  REFLECT_FIELD_NOSAVE(waitTimer);
}

void IdleBuzzing::OnCreate() { body = engine::Ref<engine::Body2D>(Object().Get<engine::Body2D>()); }

void IdleBuzzing::OnStart() {
  if (const engine::Body2D* b = body.Get()) start2D = b->Position();
  acceleration2D = {0.0f, 0.0f};
  // The timer starts at zero, so this call draws the first wait and the first pushes without
  // waiting for a physics step.
  Buzz(0.0f);
}

void IdleBuzzing::OnPhysicsStep() { Buzz(engine::Time::Delta()); }

void IdleBuzzing::Buzz(float dt) {
  engine::Body2D* b = body.Get();
  if (b == nullptr) return;
  const engine::Vec2 p = b->Position();
  engine::Vec2 v = b->Velocity();
  // Both axes test this old value, because waitTimer already holds the next wait by the time the
  // loop runs.
  const float w = waitTimer;
  waitTimer = w <= 0.0f ? engine::Random::Float(waitMin, waitMax) : w - dt;
  float* velocities[2] = {&v.x, &v.y};
  float* accelerations[2] = {&acceleration2D.x, &acceleration2D.y};
  const float offsets[2] = {p.x - start2D.x, p.y - start2D.y};
  for (int axis = 0; axis < 2; ++axis) {
    const float e = offsets[axis];
    const float s = e >= 0.0f ? 1.0f : -1.0f;
    const bool inside = std::fabs(e) <= roamingRange;
    float& vel = *velocities[axis];
    float acceleration = *accelerations[axis];
    if (w <= 0.0f) {
      // With the default 15, a push lies between -0.0075 and 0.0075 per step (15 / 2000).
      acceleration = (inside ? engine::Random::Float(-accelerationMax, accelerationMax) : -accelerationMax * s) /
                     InspectorAccelerationConstant;
    } else if (!inside && (e > 0.0f) == (vel > 0.0f)) {
      // Drifting further out: push back and damp once per redrawn wait.
      waitTimer = engine::Random::Float(waitMin, waitMax);
      acceleration = -accelerationMax * s / InspectorAccelerationConstant;
      vel /= dampener;
    }
    // Each axis is limited on its own, so a diagonal speed can exceed speedMax.
    vel = std::clamp(vel + acceleration, -speedMax, speedMax);
    *accelerations[axis] = acceleration;
  }
  b->SetVelocity(v);
}
