/*
 * Pins the arithmetic that turns angles in degrees and direction numbers into the four cardinal
 * directions and their axes, using tables of inputs and expected results, with ties, negatives and
 * extreme values among them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "combat/DirectionUtils.h"

namespace {

struct CardinalCase {
  float degrees;
  int expected;
};

// An angle is divided by 90, rounded with ties to the even quarter, and wrapped into four. So 45
// gives 0.5, then 0, Right; 135 gives 1.5, then 2, Left; 315 gives 3.5, then 4, which wraps to
// Right.
TEST(DirectionUtilsTest, CardinalDirectionRoundsQuartersHalfToEven) {
  const CardinalCase cases[] = {
      {0.0f, DirectionUtils::Right},   {44.9f, DirectionUtils::Right}, {45.0f, DirectionUtils::Right},
      {45.1f, DirectionUtils::Up},     {90.0f, DirectionUtils::Up},    {135.0f, DirectionUtils::Left},
      {180.0f, DirectionUtils::Left},  {225.0f, DirectionUtils::Left}, {270.0f, DirectionUtils::Down},
      {315.0f, DirectionUtils::Right}, {-45.0f, DirectionUtils::Right}, {-90.0f, DirectionUtils::Down},
      {-135.0f, DirectionUtils::Left}, {-180.0f, DirectionUtils::Left}, {720.0f, DirectionUtils::Right},
      {-630.0f, DirectionUtils::Up},   {405.0f, DirectionUtils::Right}, {495.0f, DirectionUtils::Left},
      // Far beyond an int's worth of quarters: still a direction, never an overflow.
      {1.0e12f, DirectionUtils::Left},
  };
  for (const CardinalCase& c : cases) {
    SCOPED_TRACE(c.degrees);
    EXPECT_EQ(DirectionUtils::GetCardinalDirection(c.degrees), c.expected);
  }
}

TEST(DirectionUtilsTest, NonFiniteAngleReadsAsRight) {
  EXPECT_EQ(DirectionUtils::GetCardinalDirection(std::numeric_limits<float>::quiet_NaN()), DirectionUtils::Right);
  EXPECT_EQ(DirectionUtils::GetCardinalDirection(std::numeric_limits<float>::infinity()), DirectionUtils::Right);
}

TEST(DirectionUtilsTest, NegSafeModWrapsNegativesIntoRange) {
  // Columns are value, modulus and result: -5 leaves -1, and adding 4 gives 3. The last row spells
  // the smallest int as a subtraction because its magnitude does not fit an int literal.
  const int cases[][3] = {{-1, 4, 3}, {-4, 4, 0}, {-5, 4, 3}, {5, 4, 1}, {0, 4, 0}, {-2147483647 - 1, 4, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c[0]);
    EXPECT_EQ(DirectionUtils::NegSafeMod(c[0], c[1]), c[2]);
  }
}

TEST(DirectionUtilsTest, AxesKeepTheRemaindersSign) {
  // Columns are direction, x and y. Since -1 % 4 stays -1, it matches no direction and gives 0 on
  // both axes, unlike NegSafeMod, which would give 3.
  const int cases[][3] = {{0, 1, 0}, {1, 0, 1}, {2, -1, 0}, {3, 0, -1}, {6, -1, 0},
                          {4, 1, 0}, {-2, 0, 0}, {-1, 0, 0}, {-3, 0, 0}, {-4, 1, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c[0]);
    EXPECT_EQ(DirectionUtils::GetX(c[0]), c[1]);
    EXPECT_EQ(DirectionUtils::GetY(c[0]), c[2]);
  }
}

}  // namespace
