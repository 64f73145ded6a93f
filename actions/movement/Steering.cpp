/*
 * Holds the per-step rules that steer ground walkers and two kinds of fliers. The functions keep
 * no state of their own: callers pass positions, settings and the body, and the walker's turning
 * flag comes back through a reference. The distance flier rewrites the body's velocity, while the
 * smooth flier either damps it or adds a force and then limits the speed.
 */
#include "actions/movement/Steering.h"

#include "actions/movement/BodyCaps.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Vec2.h"
#include "engine/physics/Body2D.h"
#include "foundation/SpriteAnimation/SpriteAnimator.h"

namespace movement {

void PlayTurnAndRun(SpriteAnimator* animator, bool targetOnRight, float vx, bool& turning,
                    const std::string& turnClip, const std::string& runClip) {
  // At vx 0 neither test holds, so a halted body keeps its clip and flag. The flag lets a clip
  // start once per change of direction instead of restarting on every call.
  const bool against = targetOnRight ? vx < 0.0f : vx > 0.0f;
  const bool with = targetOnRight ? vx > 0.0f : vx < 0.0f;
  if (against && !turning) {
    if (animator != nullptr) animator->Play(turnClip);
    turning = true;
  } else if (with && turning) {
    if (animator != nullptr) animator->Play(runClip);
    turning = false;
  }
}

engine::Vec2 AtMostUnit(engine::Vec2 d) {
  const float length = d.Magnitude();
  // Returning short vectors untouched also keeps a zero vector out of the division.
  return length > 1.0f ? engine::Vec2(d.x / length, d.y / length) : d;
}

void DistanceFlyStep(const DistanceFlySettings& s, engine::Vec2 p, engine::Vec2 t, engine::Body2D& body) {
  engine::Vec2 v = body.Velocity();
  const bool tooFar = engine::Vec2::Distance(p, t) > s.distance;
  // The side rules win over the normal horizontal rule, in both the approach and the retreat.
  if (s.stayLeft && p.x > t.x + 1.0f) {
    v.x -= s.acceleration;
  } else if (s.stayRight && p.x < t.x - 1.0f) {
    v.x += s.acceleration;
  } else {
    v.x = tooFar ? Toward(v.x, p.x, t.x, s.acceleration) : Away(v.x, p.x, t.x, s.acceleration);
  }
  if (s.targetsHeight) {
    const float goal = t.y + s.height;
    if (p.y < goal) {
      v.y += s.acceleration;
    } else if (p.y > goal) {
      v.y -= s.acceleration;
    }
  } else {
    v.y = tooFar ? Toward(v.y, p.y, t.y, s.acceleration) : Away(v.y, p.y, t.y, s.acceleration);
  }
  // Each axis is limited separately, so a diagonal flight can reach about 1.41 times speedMax.
  v.x = engine::Math::Clamp(v.x, -s.speedMax, s.speedMax);
  v.y = engine::Math::Clamp(v.y, -s.speedMax, s.speedMax);
  body.SetVelocity(v);
}

void SmoothFlyStep(const SmoothFlySettings& s, engine::Vec2 p, engine::Vec2 aim, engine::Body2D& body) {
  const float d = engine::Vec2::Distance(p, aim);
  // Both ends are exclusive: distance 5 with targetRadius 1 brakes only between 4 and 6.
  if (d > s.distance - s.targetRadius && d < s.distance + s.targetRadius) {
    // Braking never reverses a component: a factor below 0 stops it instead.
    auto brake = [&s](float c) {
      const float out = c * s.deceleration;
      return (out > 0.0f && c < 0.0f) || (out < 0.0f && c > 0.0f) ? 0.0f : out;
    };
    const engine::Vec2 v = body.Velocity();
    body.SetVelocity(engine::Vec2(brake(v.x), brake(v.y)));
    return;
  }
  // Less than one unit from the aim point the force weakens with the gap; beyond that it has full
  // strength.
  engine::Vec2 force = AtMostUnit(engine::Vec2(aim.x - p.x, aim.y - p.y)) * s.accelerationForce;
  if (d < s.distance) force = force * -1.0f;
  body.AddForce(force);
  ClampLength(body, s.speedMax);
}

}  // namespace movement
