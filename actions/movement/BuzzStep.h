#pragma once

namespace engine {
class Body2D;
class SceneObject;
struct Vec3;
}  // namespace engine

namespace movement {

// The numbers of one idle-buzz step; the three buzz actions differ only in these.
struct BuzzSettings {
  float waitMin = 0.0f;
  float waitMax = 0.0f;
  float speedMax = 0.0f;
  float accelerationMax = 0.0f;
  float rangeX = 0.0f;
  float rangeY = 0.0f;
  // Draws outside the box: [min, max] toward it from below, [-max, min] from above (the
  // newest version's ranges); the older versions use min 0 and draw [-max, 0] from above.
  bool minimumTowardBox = false;
  float accelerationMin = 0.0f;
};

// The working state a buzz action keeps.
struct BuzzState {
  float startX = 0.0f;
  float startY = 0.0f;
  float accelX = 0.0f;
  float accelY = 0.0f;
  float waitTime = 0.0f;
};

// Where a buzz starts: the manual start when given, else the owner's position; nothing
// changes when neither is there.
void BuzzStart(const engine::SceneObject* owner, const engine::Vec3* manualStart, BuzzState& state);

// One step: bounce on y then x, draw when the wait has run out, count the wait down by the
// current call's delta, then accelerate and clamp the velocity.
void BuzzStep(const BuzzSettings& settings, BuzzState& state, engine::SceneObject& owner, engine::Body2D& body);

}  // namespace movement
