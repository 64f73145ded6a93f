/*
 * Moves a body about at random near a start point. BuzzStart fixes the centre of a box, and
 * BuzzStep, called repeatedly with the same state, picks random accelerations, holds them for a
 * random wait and adds them to the velocity. The box is a soft limit: an owner outside it is
 * slowed and pushed back rather than stopped. Both axes share one wait time.
 */
#include "actions/movement/BuzzStep.h"

#include "engine/core/MathUtil.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Vec3.h"
#include "engine/physics/Body2D.h"

namespace movement {

void BuzzStart(const engine::SceneObject* owner, const engine::Vec3* manualStart, BuzzState& state) {
  engine::Vec3 start;
  if (manualStart != nullptr) {
    start = *manualStart;
  } else if (owner != nullptr) {
    start = owner->Transform().Position();
  } else {
    return;
  }
  state.startX = start.x;
  state.startY = start.y;
}

namespace {

constexpr float kDampener = 1.125f;
// Divides the configured accelerations down to a velocity change per step: an accelerationMax of
// 100 adds at most 0.05 to each axis in one call.
constexpr float kAccelerationScale = 2000.0f;

float DrawWait(const BuzzSettings& s) { return engine::Random::Float(s.waitMin, s.waitMax); }

// Softly turns one axis back when the owner is outside the box and still moving outward.
void Bounce(const BuzzSettings& s, float position, float start, float range, float& velocity, float& accel,
            float& waitTime) {
  // The velocity test leaves an owner that is already returning alone. With start 0 and range 2,
  // position -3 and velocity -1.125 give velocity -1 and an acceleration pointing up the axis.
  if (position < start - range && velocity < 0.0f) {
    accel = s.accelerationMax / kAccelerationScale;
    waitTime = DrawWait(s);
    velocity /= kDampener;
  } else if (position > start + range && velocity > 0.0f) {
    accel = -s.accelerationMax / kAccelerationScale;
    waitTime = DrawWait(s);
    velocity /= kDampener;
  }
}

float DrawAcceleration(const BuzzSettings& s, float position, float start, float range) {
  const float max = s.accelerationMax;
  const float min = s.minimumTowardBox ? s.accelerationMin : 0.0f;
  // Outside the box the draw leans back toward it; inside, the last line allows either direction
  // equally.
  if (position < start - range) return engine::Random::Float(min, max);
  if (position > start + range) return engine::Random::Float(-max, min);
  return engine::Random::Float(-max, max);
}

}  // namespace

void BuzzStep(const BuzzSettings& s, BuzzState& state, engine::SceneObject& owner, engine::Body2D& body) {
  const engine::Vec3 p = owner.Transform().Position();
  engine::Vec2 v = body.Velocity();
  // Runs before the wait check, because a bounce draws a new wait: while that is above Epsilon,
  // the redraw below is skipped and the returning acceleration stays. If both axes bounce, the
  // wait drawn for x replaces the one for y.
  Bounce(s, p.y, state.startY, s.rangeY, v.y, state.accelY, state.waitTime);
  Bounce(s, p.x, state.startX, s.rangeX, v.x, state.accelX, state.waitTime);
  if (state.waitTime <= engine::Math::Epsilon) {
    state.accelY = DrawAcceleration(s, p.y, state.startY, s.rangeY) / kAccelerationScale;
    state.accelX = DrawAcceleration(s, p.x, state.startX, s.rangeX) / kAccelerationScale;
    state.waitTime = DrawWait(s);
  }
  if (state.waitTime > engine::Math::Epsilon) state.waitTime -= engine::Time::Delta();
  // The acceleration is added on every call, not only when it is drawn, so the velocity keeps
  // building during the wait until the clamp holds it.
  v.x = engine::Math::Clamp(v.x + state.accelX, -s.speedMax, s.speedMax);
  v.y = engine::Math::Clamp(v.y + state.accelY, -s.speedMax, s.speedMax);
  body.SetVelocity(v);
}

}  // namespace movement
