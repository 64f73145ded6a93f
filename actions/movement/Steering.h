#pragma once

#include <string>

#include "engine/core/Vec2.h"

class SpriteAnimator;

namespace engine {
class Body2D;
}  // namespace engine

// Rules the chasing, fleeing and distance-keeping actions share. Accelerations are velocity
// changes per physics step; forces are added to the body for the next step.
namespace movement {

// One velocity component moved toward a goal coordinate: up by `step` while below it, down
// otherwise (at the goal too).
constexpr float Toward(float velocity, float position, float goal, float step) {
  return position < goal ? velocity + step : velocity - step;
}
// The reverse of Toward (at the goal it grows).
constexpr float Away(float velocity, float position, float goal, float step) {
  return position < goal ? velocity - step : velocity + step;
}

// `d` shortened to length 1 when longer.
engine::Vec2 AtMostUnit(engine::Vec2 d);

// The turn and run clips of the ground walkers. The tests stay tied to the sign of vx: with
// the target on the right a body moving left turns and one moving right runs, and the other
// way round with the target on the left. A missing animator only skips the clips.
void PlayTurnAndRun(SpriteAnimator* animator, bool targetOnRight, float vx, bool& turning,
                    const std::string& turnClip, const std::string& runClip);

// One step of the distance fliers: approach while farther than `distance`, back off at or
// inside it; with `targetsHeight` the vertical rule instead holds `height` above the target.
// `stayLeft` and `stayRight` (the second version's) keep the flier on one side, 1 unit clear.
struct DistanceFlySettings {
  float distance = 0.0f;
  float speedMax = 0.0f;
  float acceleration = 0.0f;
  bool targetsHeight = false;
  float height = 0.0f;
  bool stayLeft = false;
  bool stayRight = false;
};
void DistanceFlyStep(const DistanceFlySettings& s, engine::Vec2 self, engine::Vec2 target, engine::Body2D& body);

// One step of the smooth fliers: inside the band of `targetRadius` around `distance` from the
// aim point only brake by `deceleration`; outside it push toward the band with a force and
// cap the speed.
struct SmoothFlySettings {
  float distance = 0.0f;
  float speedMax = 0.0f;
  float accelerationForce = 0.0f;
  float targetRadius = 0.0f;
  float deceleration = 0.0f;
};
void SmoothFlyStep(const SmoothFlySettings& s, engine::Vec2 self, engine::Vec2 aim, engine::Body2D& body);

}  // namespace movement
