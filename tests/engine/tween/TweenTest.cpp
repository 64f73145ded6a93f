/*
 * Starts tweens on scene objects, advances the test world by a counted number of frames and checks
 * what the tweens changed, called back or left alone. A frame lasts 0.02 s, so every frame count
 * here is a duration divided by that step. The ease curves are tested apart from the tweens, as
 * plain functions of a fraction from 0 to 1. Fades act on a small colour component whose value the
 * tests read directly.
 */
#include "engine/tween/Tween.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Destroy.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/Ease.h"
#include "engine/tween/ITweenColor.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::Ease;
using engine::Loop;
using engine::SceneObject;
using engine::Tween;
using engine::TweenOptions;

// A colour target standing in for a renderer.
class Tint : public engine::Component, public engine::ITweenColor {
 public:
  // White has alpha 1, so every fade in these tests starts from 1 unless something has changed the
  // colour.
  engine::Color color = engine::Color::White();
  engine::Color TweenColor() const override { return color; }
  void SetTweenColor(engine::Color c) override { color = c; }
};

// Stored data holds these numbers.
static_assert(static_cast<int>(Ease::Linear) == 0);
// Inserting or moving an enumerator ahead of one of these shifts its number and stops the build.
// Only these values are pinned: swapping two others between them would pass unnoticed.
static_assert(static_cast<int>(Ease::CircOut) == 11);
static_assert(static_cast<int>(Ease::ElasticInOut) == 18);
static_assert(static_cast<int>(Loop::PingPong) == 2);

struct EaseCase {
  // Also becomes the suffix of the test's name, so it must be unique and made of letters and
  // digits.
  const char* name;
  Ease ease;
  double atHalf;  // worked out by hand from the closed form
};

class EaseTest : public ::testing::TestWithParam<EaseCase> {};

// The ends are compared exactly, as a curve that missed 1 by a rounding error would leave a tween
// short of its target. Only the middle gets a tolerance.
TEST_P(EaseTest, ClosedFormAtZeroHalfAndOne) {
  const EaseCase& c = GetParam();
  EXPECT_EQ(engine::EaseValue(c.ease, 0.0f), 0.0f);
  EXPECT_NEAR(engine::EaseValue(c.ease, 0.5f), c.atHalf, 1e-6);
  EXPECT_EQ(engine::EaseValue(c.ease, 1.0f), 1.0f);
}

// The sine curves give cos(pi/4) at one half, and the circular ones sqrt(1 - 0.25). SineIn is
// therefore about 0.293 and CircIn about 0.134.
const double Root2Half = std::sqrt(2.0) / 2.0;
const double Root3Half = std::sqrt(3.0) / 2.0;

// Back and elastic curves leave the range 0 to 1: BackIn is about -0.088 at one half and BackOut
// about 1.088. The InOut curves are symmetric about their middle, hence 0.5.
INSTANTIATE_TEST_SUITE_P(
    Cases, EaseTest,
    ::testing::Values(EaseCase{"Linear", Ease::Linear, 0.5}, EaseCase{"SineIn", Ease::SineIn, 1.0 - Root2Half},
                      EaseCase{"SineOut", Ease::SineOut, Root2Half}, EaseCase{"SineInOut", Ease::SineInOut, 0.5},
                      EaseCase{"QuadIn", Ease::QuadIn, 0.25}, EaseCase{"QuadOut", Ease::QuadOut, 0.75},
                      EaseCase{"QuadInOut", Ease::QuadInOut, 0.5}, EaseCase{"CubicIn", Ease::CubicIn, 0.125},
                      EaseCase{"CubicOut", Ease::CubicOut, 0.875}, EaseCase{"CubicInOut", Ease::CubicInOut, 0.5},
                      EaseCase{"CircIn", Ease::CircIn, 1.0 - Root3Half}, EaseCase{"CircOut", Ease::CircOut, Root3Half},
                      EaseCase{"CircInOut", Ease::CircInOut, 0.5},
                      // s = 1.70158: (s + 1) / 8 - s / 4 and its mirror.
                      EaseCase{"BackIn", Ease::BackIn, 2.70158 / 8 - 1.70158 / 4},
                      EaseCase{"BackOut", Ease::BackOut, 1.0 - 2.70158 / 8 + 1.70158 / 4},
                      EaseCase{"BackInOut", Ease::BackInOut, 0.5},
                      // -2^-5 sin(-23pi/6) and 1 + 2^-5 sin(17pi/6).
                      EaseCase{"ElasticIn", Ease::ElasticIn, -1.0 / 64}, EaseCase{"ElasticOut", Ease::ElasticOut, 1.0 + 1.0 / 64},
                      EaseCase{"ElasticInOut", Ease::ElasticInOut, 0.5}),
    [](const auto& info) { return std::string(info.param.name); });

class TweenTest : public testsupport::EngineTest {
 protected:
  SceneObject& Obj(const char* name = "box") { return SceneObject::Create(name); }
};

TEST_F(TweenTest, LastStepLandsExactlyOnTheEnd) {
  // 0.3 s is 15 frames of 0.02 s; eases that overshoot must still land on the end.
  for (Ease ease : {Ease::Linear, Ease::BackOut, Ease::ElasticOut, Ease::CircOut}) {
    SCOPED_TRACE(static_cast<int>(ease));
    SceneObject& obj = Obj();
    Tint& tint = obj.AddComponent<Tint>();
    std::vector<float> values;
    int completed = 0;
    // This tween has no callback, so completed reaches 2 although three tweens run.
    Tween::ScaleTo(obj, {2.7f, 0.3f, 1.0f}, 0.3f, ease);
    TweenOptions fade;
    fade.time = 0.3f;
    fade.ease = ease;
    fade.onComplete = [&] { ++completed; };
    Tween::FadeTo(obj, 0.35f, fade);
    Tween::ValueTo(obj, 0.1f, 0.7f, 0.3f, ease, [&](float v) { values.push_back(v); }, [&] { ++completed; });
    // 14 frames make 0.28 s, so all three tweens must still be running.
    Frames(14);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(Tween::Count(obj), 3);
    Frames(1);
    // Fifteen float steps of 0.02 need not add up to exactly 0.3, so this also pins the frame on
    // which the tweens end.
    EXPECT_EQ(completed, 2);
    EXPECT_EQ(Tween::Count(obj), 0);
    EXPECT_EQ(obj.Transform().LocalScale(), (engine::Vec3{2.7f, 0.3f, 1.0f}));
    EXPECT_EQ(tint.color.a, 0.35f);
    // One call per frame, the last with the end value; starting the tween makes no call of its
    // own.
    ASSERT_EQ(values.size(), 15u);
    EXPECT_EQ(values.back(), 0.7f);
    Frames(5);
    EXPECT_EQ(values.size(), 15u);
  }
}

TEST_F(TweenTest, MoveByOffsetsTheWorldPosition) {
  SceneObject& obj = Obj();
  obj.Transform().SetPosition({1.0f, 2.0f, 0.0f});
  // The delay of 0.1 s comes on top of the 1 s of movement: 5 frames of waiting, then 50 of
  // moving.
  Tween::MoveBy(obj, {4.0f, -2.0f, 0.0f}, 1.0f, Ease::Linear, 0.1f);
  Frames(5);  // the delay
  EXPECT_EQ(obj.Transform().Position(), (engine::Vec3{1.0f, 2.0f, 0.0f}));
  Frames(25);  // half of the move
  EXPECT_NEAR(obj.Transform().Position().x, 3.0f, 1e-4);
  EXPECT_NEAR(obj.Transform().Position().y, 1.0f, 1e-4);
  Frames(25);
  EXPECT_EQ(obj.Transform().Position(), (engine::Vec3{5.0f, 0.0f, 0.0f}));
}

TEST_F(TweenTest, MoveByKeepsMotionFromElsewhere) {
  SceneObject& obj = Obj();
  obj.Transform().SetPosition({1.0f, 2.0f, 0.0f});
  Tween::MoveBy(obj, {0.0f, 4.0f, 0.0f}, 1.0f, Ease::Linear);
  Frames(25);
  // Something else pushes the object sideways halfway through the move.
  obj.Transform().SetPosition(obj.Transform().Position() + engine::Vec3{3.0f, 0.0f, 0.0f});
  // The move needs 25 more frames. The other 5 show that a finished move adds nothing further.
  Frames(30);
  EXPECT_NEAR(obj.Transform().Position().x, 4.0f, 1e-4) << "the push is not undone";
  EXPECT_NEAR(obj.Transform().Position().y, 6.0f, 1e-4);
}

TEST_F(TweenTest, RealTimeTweensRunAtTimeScaleZero) {
  engine::Time::SetTimeScale(0.0f);
  SceneObject& scaled = Obj("scaled");
  SceneObject& real = Obj("real");
  Tint& a = scaled.AddComponent<Tint>();
  Tint& b = real.AddComponent<Tint>();
  TweenOptions o;
  o.time = 0.2f;
  Tween::FadeTo(scaled, 0.0f, o);
  // Set between the two calls, so only the second fade ignores the time scale.
  o.realtime = true;
  Tween::FadeTo(real, 0.0f, o);
  Frames(10);
  EXPECT_EQ(a.color.a, 1.0f);
  EXPECT_EQ(b.color.a, 0.0f);
  // The scaled tween is paused, not dropped: it still counts and has not changed the alpha.
  EXPECT_EQ(Tween::Count(scaled), 1);
  EXPECT_EQ(Tween::Count(real), 0);
}

TEST_F(TweenTest, AbsentObjectEndsSilently) {
  SceneObject& obj = Obj();
  obj.AddComponent<Tint>();
  int completed = 0;
  TweenOptions o;
  o.time = 0.2f;
  o.onComplete = [&] { ++completed; };
  Tween::FadeTo(obj, 0.0f, o);
  Tween::MoveBy(obj, {1.0f, 0.0f, 0.0f}, 0.2f);
  Frames(3);
  // Both tweens are 3 frames into their 10 here. The reference may dangle from now on, so only the
  // counter and the log are read below.
  engine::DestroyNow(obj);
  Frames(20);
  EXPECT_EQ(completed, 0);
  EXPECT_TRUE(log.Entries().empty());
}

// Two fades on one object run side by side; the second does not replace the first. Stopping by id
// ends only the tween with that id, and stopping without one ends the rest, including the scale
// tween that was given no id.
TEST_F(TweenTest, StopByObjectAndId) {
  SceneObject& obj = Obj();
  obj.AddComponent<Tint>();
  TweenOptions a;
  a.id = "pulse";
  TweenOptions b;
  b.id = "fade";
  Tween::FadeTo(obj, 0.0f, a);
  Tween::FadeTo(obj, 0.0f, b);
  Tween::ScaleTo(obj, {2.0f, 2.0f, 2.0f}, 1.0f);
  EXPECT_EQ(Tween::Count(obj), 3);
  Tween::Stop(obj, "pulse");
  EXPECT_EQ(Tween::Count(obj), 2);
  Tween::Stop(obj);
  EXPECT_EQ(Tween::Count(obj), 0);
  // 60 frames are 1.2 s, longer than the scale tween would have taken, so a tween that was still
  // alive would show in the scale.
  Frames(60);
  EXPECT_EQ(obj.Transform().LocalScale(), engine::Vec3::One());
}

TEST_F(TweenTest, FadeReachesChildrenOnlyWhenAsked) {
  for (bool include : {true, false}) {
    SCOPED_TRACE(include);
    SceneObject& parent = Obj("parent");
    SceneObject& child = Obj("child");
    child.Transform().SetParent(&parent.Transform());
    Tint& own = parent.AddComponent<Tint>();
    Tint& sub = child.AddComponent<Tint>();
    TweenOptions o;
    o.time = 0.1f;
    o.includeChildren = include;
    Tween::FadeTo(parent, 0.25f, o);
    Frames(5);
    EXPECT_EQ(own.color.a, 0.25f);
    // Without includeChildren the child keeps the alpha of 1 it was created with.
    EXPECT_EQ(sub.color.a, include ? 0.25f : 1.0f);
  }
}

TEST_F(TweenTest, DelayThenStartAndPingPong) {
  SceneObject& obj = Obj();
  Tint& tint = obj.AddComponent<Tint>();
  int started = 0;
  TweenOptions o;
  o.time = 0.2f;
  o.delay = 0.1f;
  o.loop = Loop::PingPong;
  o.onStart = [&] { ++started; };
  Tween::FadeTo(obj, 0.0f, o);
  // 4 frames are 0.08 s, just short of the delay; the fifth reaches 0.1 s and calls onStart. From
  // there each direction takes 10 frames, so the alpha is 0 after frame 15 and 1 again after frame
  // 25.
  Frames(4);
  EXPECT_EQ(started, 0);
  Frames(1);
  EXPECT_EQ(started, 1);
  Frames(5);  // half way down
  EXPECT_NEAR(tint.color.a, 0.5f, 1e-4);
  Frames(5);  // at the bottom
  EXPECT_NEAR(tint.color.a, 0.0f, 1e-4);
  Frames(5);  // half way back up
  EXPECT_NEAR(tint.color.a, 0.5f, 1e-4);
  Frames(5);
  EXPECT_NEAR(tint.color.a, 1.0f, 1e-4);
  // A ping-pong tween does not end after a round trip, and turning round does not call onStart
  // again.
  EXPECT_EQ(Tween::Count(obj), 1);
  EXPECT_EQ(started, 1);
}

}  // namespace
