#pragma once

// The four directions all combat code reduces its angles to.
class DirectionUtils final {
 public:
  static constexpr int Right = 0;
  static constexpr int Up = 1;
  static constexpr int Left = 2;
  static constexpr int Down = 3;

  DirectionUtils() = delete;

  // Quarters of the angle rounded half to even, wrapped into 0..3: exact diagonals fall on the
  // even quarter (45 is Right, 135 Left).
  static int GetCardinalDirection(float degrees);
  // A modulo whose result lies in 0..len-1 for a positive len, also for a negative val.
  static int NegSafeMod(int val, int len);
  // The unit vector of a cardinal direction; the remainder keeps the sign, so -2 gives (0, 0).
  static int GetX(int cardinalDirection);
  static int GetY(int cardinalDirection);
};
