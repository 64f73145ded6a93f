#include "combat/DirectionUtils.h"

#include <cmath>

int DirectionUtils::GetCardinalDirection(float degrees) {
  // Wrap whole turns first: the quarter count of a huge angle would not fit an int, and the
  // result only depends on the quarter modulo 4. A non-finite angle reads as Right.
  if (!std::isfinite(degrees)) return Right;
  const double exact = std::fmod(static_cast<double>(degrees), 360.0 * 4.0) / 90.0;
  // Half to even by hand, so the floating-point rounding mode cannot change the result.
  double quarters = std::floor(exact);
  const double fraction = exact - quarters;
  if (fraction > 0.5 || (fraction == 0.5 && std::fmod(quarters, 2.0) != 0.0)) quarters += 1.0;
  return NegSafeMod(static_cast<int>(quarters), 4);
}

int DirectionUtils::NegSafeMod(int val, int len) {
  if (len == 0 || len == -1) return 0;  // no remainder by 0; INT_MIN % -1 overflows
  const long long l = len;
  return static_cast<int>(((val % l) + l) % l);
}

int DirectionUtils::GetX(int cardinalDirection) {
  const int r = cardinalDirection % 4;
  if (r == 0) return 1;
  if (r == 2) return -1;
  return 0;
}

int DirectionUtils::GetY(int cardinalDirection) {
  const int r = cardinalDirection % 4;
  if (r == 1) return 1;
  if (r == 3) return -1;
  return 0;
}
