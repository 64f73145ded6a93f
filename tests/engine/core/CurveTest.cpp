/*
 * Checks keyframe curves and colour gradients by evaluating them at chosen times against values
 * worked out by hand. A curve keeps its keys sorted by time, blends neighbouring keys with cubic
 * Hermite interpolation and holds the end values outside them. Edits preserve that order, and an
 * index out of range is logged and changes nothing. A gradient keeps colour and alpha in two
 * separate key lists and blends each on its own.
 */
#include "engine/core/Curve.h"

#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Gradient.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// Used as a tangent, infinity turns the segment beside it into a step that holds the left key's
// value until the right key's time.
constexpr float Inf = std::numeric_limits<float>::infinity();

struct Sample {
  float time;
  float value;
};

struct CurveCase {
  std::string name;
  Curve curve;
  std::vector<Sample> samples;
};

// Keys are written as time, value, in tangent, out tangent. The value is h00 * v0 + h10 * m0 + h01
// * v1 + h11 * m1, with s the fraction of the span. For flat keys 0 at time 0 and 4 at time 2,
// time 0.5 is s = 0.25 and gives 0.15625 * 4 = 0.625.
TEST(CurveTest, EvaluateTable) {
  // Hermite basis at s = 0.25: h00 = 0.84375, h10 = 0.140625, h01 = 0.15625, h11 = -0.046875;
  // at s = 0.5: h00 = h01 = 0.5, h10 = 0.125, h11 = -0.125.
  const std::vector<CurveCase> cases = {
      {"linear", Curve::Linear(), {{-1, 0}, {0, 0}, {0.25f, 0.25f}, {0.5f, 0.5f}, {1, 1}, {2, 1}}},
      {"ease in out", Curve::EaseInOut(0, 0, 1, 1), {{0.25f, 0.15625f}, {0.5f, 0.5f}, {0.75f, 0.84375f}}},
      {"flat keys over a span of 2", Curve({{0, 0, 0, 0}, {2, 4, 0, 0}}), {{0.5f, 0.625f}, {1, 2}, {3, 4}}},
      // Tangents scale with the span: m0 = 2 * 2, m1 = -2 * 2 -> 0.125 * 4 + 0.125 * 4 = 1.
      {"tangents scaled by span", Curve({{0, 0, 0, 2}, {2, 0, -2, 0}}), {{1, 1.0f}}},
      {"step from an infinite out tangent", Curve({{0, 1, 0, Inf}, {1, 5, 0, 0}}), {{0.5f, 1}, {0.999f, 1}, {1, 5}}},
      {"step from an infinite in tangent", Curve({{0, 1, 0, 0}, {1, 5, Inf, 0}}), {{0.25f, 1}, {1, 5}}},
      {"one key is constant", Curve({{3, 7, 1, 1}}), {{-10, 7}, {3, 7}, {10, 7}}},
      {"no keys read 0", Curve(), {{0, 0}, {5, 0}}},
      {"constant", Curve::Constant(0, 2, 3.5f), {{0, 3.5f}, {1, 3.5f}, {5, 3.5f}}},
      {"three keys", Curve({{0, 0, 0, 0}, {1, 1, 0, 0}, {2, 0, 0, 0}}), {{0.5f, 0.5f}, {1, 1}, {1.5f, 0.5f}, {1.25f, 0.84375f}}},
      {"linear between points", Curve::Linear(1, 10, 3, 20), {{2, 15}, {1.5f, 12.5f}, {0, 10}, {4, 20}}},
  };
  for (const CurveCase& c : cases) {
    SCOPED_TRACE(c.name);
    for (const Sample& s : c.samples) {
      SCOPED_TRACE(s.time);
      EXPECT_NEAR(c.curve.Evaluate(s.time), s.value, 1e-6f);
    }
  }
}

TEST(CurveTest, UnsortedKeysAreSorted) {
  const Curve c({{2, 4, 0, 0}, {0, 0, 0, 0}, {1, 1, 0, 0}});
  ASSERT_EQ(c.KeyCount(), 3);
  EXPECT_EQ(c.Key(0).time, 0.0f);
  EXPECT_EQ(c.Key(1).time, 1.0f);
  EXPECT_EQ(c.Key(2).time, 2.0f);
  EXPECT_EQ(c.Duration(), 2.0f);
  EXPECT_EQ(c.Evaluate(1.0f), 1.0f);
  EXPECT_EQ(Curve().Duration(), 0.0f);
  EXPECT_EQ(Curve::Linear().Duration(), 1.0f);
}

TEST(CurveTest, LinearHasUnitTangents) {
  const Curve c = Curve::Linear();
  ASSERT_EQ(c.KeyCount(), 2);
  // Only the inner tangents shape the segment. With both equal to the slope of 1 the cubic becomes
  // a straight line: at s = 0.25, 0.140625 + 0.15625 - 0.046875 = 0.25. The outward tangents are
  // 0.
  EXPECT_EQ(c.Key(0), (CurveKey{0, 0, 0, 1}));
  EXPECT_EQ(c.Key(1), (CurveKey{1, 1, 1, 0}));
}

TEST(CurveTest, KeysAreCopiedWithTheCurve) {
  Curve a = Curve::Linear();
  Curve b = a;
  // The return value is the index at which the key landed, here between the two existing keys.
  EXPECT_EQ(b.AddKey(0.5f, 3.0f), 1);
  EXPECT_EQ(a.KeyCount(), 2);
  EXPECT_EQ(b.KeyCount(), 3);
  EXPECT_EQ(b.Evaluate(0.5f), 3.0f);
  std::vector<CurveKey> keys = a.Keys();
  keys[1].value = 9.0f;
  EXPECT_EQ(a.Evaluate(1.0f), 1.0f);
}

TEST(CurveTest, AddMoveRemoveKeys) {
  std::vector<LogEntry> log;
  // The sink writes to the local vector by reference, so it has to be removed by this id before
  // the vector goes out of scope.
  const int sink = Log::AddSink([&](const LogEntry& e) { log.push_back(e); });
  Curve c({{0, 0, 0, 0}, {1, 1, 0, 0}});
  // A duplicate time is refused with -1 but is not an error, as the check for an empty log further
  // down confirms.
  EXPECT_EQ(c.AddKey(1.0f, 5.0f), -1);  // a key already sits at 1
  EXPECT_EQ(c.KeyCount(), 2);
  EXPECT_EQ(c.AddKey(-1.0f, 5.0f), 0);
  // The times are now -1, 0, 1 and 2, so index 2 is the key at 1. Once it is moved to 3 the order
  // is -1, 0, 2, 3.
  EXPECT_EQ(c.AddKey(2.0f, 5.0f), 3);
  // Moving the key at 1 to time 3 puts it last.
  EXPECT_EQ(c.MoveKey(2, {3, 7, 0, 0}), 3);
  EXPECT_EQ(c.Key(3), (CurveKey{3, 7, 0, 0}));
  // Moving onto another key's time keeps the old time.
  EXPECT_EQ(c.MoveKey(0, {0, 8, 0, 0}), 0);
  EXPECT_EQ(c.Key(0), (CurveKey{-1, 8, 0, 0}));
  c.RemoveKey(0);
  EXPECT_EQ(c.KeyCount(), 3);
  EXPECT_EQ(c.Key(0).time, 0.0f);
  EXPECT_TRUE(log.empty());
  // With three keys, index 3 is the first one past the end. This call and the next each log one
  // error and leave the keys alone.
  c.RemoveKey(3);
  EXPECT_EQ(c.MoveKey(-1, {}), -1);
  EXPECT_EQ(c.KeyCount(), 3);
  Log::RemoveSink(sink);
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0].level, LogLevel::Error);
  EXPECT_EQ(log[0].text, "Curve key index 3 is out of range (count 3).");
  EXPECT_EQ(log[1].text, "Curve key index -1 is out of range (count 3).");
}

TEST(GradientTest, ColourAndAlphaKeysBlendSeparately) {
  // Colour keys may come unsorted, as blue at 1 precedes red at 0. Alpha keys are alpha first,
  // then time: 1 at 0.5 and 0 at 1. At 0.75 the alpha is therefore half way down, at 0.5, while
  // the colour is already three quarters blue.
  const Gradient g({{Color::Blue(), 1.0f}, {Color::Red(), 0.0f}}, {{0.0f, 1.0f}, {1.0f, 0.5f}});
  struct Case {
    float time;
    Color color;
  };
  const std::vector<Case> cases = {
      {-1.0f, Color(1, 0, 0, 1)},  {0.0f, Color(1, 0, 0, 1)},      {0.25f, Color(0.75f, 0, 0.25f, 1)},
      {0.75f, Color(0.25f, 0, 0.75f, 0.5f)}, {1.0f, Color(0, 0, 1, 0)}, {2.0f, Color(0, 0, 1, 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.time);
    const Color got = g.Evaluate(c.time);
    EXPECT_FLOAT_EQ(got.r, c.color.r);
    EXPECT_FLOAT_EQ(got.g, c.color.g);
    EXPECT_FLOAT_EQ(got.b, c.color.b);
    EXPECT_FLOAT_EQ(got.a, c.color.a);
  }
}

TEST(GradientTest, DefaultsAndHelpers) {
  EXPECT_EQ(Gradient().Evaluate(0.3f), Color::White());
  EXPECT_EQ(Gradient::Solid(Color(0.2f, 0.4f, 0.6f, 0.8f)).Evaluate(0.9f), Color(0.2f, 0.4f, 0.6f, 0.8f));
  // Clear contributes 0 to all four channels, alpha included, so half way to white each of them is
  // 0.5.
  EXPECT_EQ(Gradient::Between(Color::Clear(), Color::White()).Evaluate(0.5f), Color(0.5f, 0.5f, 0.5f, 0.5f));
  const Gradient copy = Gradient::Between(Color::Black(), Color::White());
  EXPECT_EQ(copy.ColorKeys().size(), 2u);
  EXPECT_EQ(copy.AlphaKeys()[1].time, 1.0f);
}

}  // namespace
}  // namespace engine
