#pragma once

namespace engine {

// Ease curves of the tweening package. Stored data (scene machines, templates) holds these
// numbers: never renumber.
enum class Ease : int {
  Linear = 0,
  SineIn = 1,
  SineOut = 2,
  SineInOut = 3,
  QuadIn = 4,
  QuadOut = 5,
  QuadInOut = 6,
  CubicIn = 7,
  CubicOut = 8,
  CubicInOut = 9,
  CircIn = 10,
  CircOut = 11,
  CircInOut = 12,
  BackIn = 13,
  BackOut = 14,
  BackInOut = 15,
  ElasticIn = 16,
  ElasticOut = 17,
  ElasticInOut = 18,
};

// How a tween goes on past its end. Stored as numbers too.
enum class Loop : int {
  None = 0,
  Loop = 1,      // starts over from the start value
  PingPong = 2,  // runs back to the start value, then forward again
};

// The eased fraction for `t` in [0, 1] (clamped): 0 at 0 and exactly 1 at 1 for every ease;
// back and elastic overshoot in between. Unknown numbers ease linearly.
float EaseValue(Ease ease, float t);

}  // namespace engine
