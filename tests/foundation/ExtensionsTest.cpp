/*
 * Checks two helper classes that share the name Extensions: the shared one, used here by its bare
 * name, and the global one, reached as GameExtensions or with a leading ::. They cover transform
 * setters, element-wise arithmetic, bit helpers, a timer routine and a walk along UI links. The
 * timer tests fix the frame length with Clock().Step before starting a routine, then advance it
 * with Frames and compare the recorded callbacks.
 */
#include "foundation/Extensions.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/UiSelectable.h"
#include "foundation/SharedUtils/Extensions.h"
#include "tests/support/TestWorld.h"

namespace {

using Tolvane::SharedUtils::Extensions;
using GameExtensions = ::Extensions;

// Empty component that serves as the owner on which timer routines are started and stopped.
class Host : public engine::Component {};

class ExtensionsTest : public testsupport::EngineTest {};

TEST_F(ExtensionsTest, SettersReplaceOneComponent) {
  engine::SceneObject& o = engine::SceneObject::Create("o");
  o.Transform().SetPosition({3.0f, 4.0f, 1.0f});
  o.Transform().SetLocalScale({-1.0f, 2.0f, 1.0f});
  GameExtensions::SetPositionZ(o.Transform(), -0.2f);
  // The old X scale of -1 is replaced outright, sign included, and does not turn 3 into -3.
  GameExtensions::SetScaleX(o.Transform(), 3.0f);
  EXPECT_EQ(o.Transform().Position(), engine::Vec3(3.0f, 4.0f, -0.2f));
  EXPECT_EQ(o.Transform().LocalScale(), engine::Vec3(3.0f, 2.0f, 1.0f));
  GameExtensions::SetPosition2D(o.Transform(), engine::Vec2(7.0f, 8.0f));
  EXPECT_EQ(o.Transform().Position(), engine::Vec3(7.0f, 8.0f, -0.2f));
  GameExtensions::SetScaleMatching(o.Transform(), 0.5f);
  EXPECT_EQ(o.Transform().LocalScale(), engine::Vec3(0.5f, 0.5f, 0.5f));
}

TEST_F(ExtensionsTest, Rotation2DWritesWorldAndReadsLocal) {
  engine::SceneObject& parent = engine::SceneObject::Create("parent");
  engine::SceneObject& child = engine::SceneObject::Create("child");
  child.Transform().SetParent(&parent.Transform(), false);
  parent.Transform().SetEuler({0.0f, 0.0f, 30.0f});
  // This sets the world angle: with the parent at 30, a world angle of 50 leaves 20 as the local
  // angle, which is what GetRotation2D returns.
  GameExtensions::SetRotation2D(child.Transform(), 50.0f);
  EXPECT_NEAR(child.Transform().Euler().z, 50.0f, 1e-3f);
  EXPECT_NEAR(GameExtensions::GetRotation2D(child.Transform()), 20.0f, 1e-3f);
  // SetRotationZ sets the local angle instead, so the world angle becomes 30 + 10 = 40.
  GameExtensions::SetRotationZ(child.Transform(), 10.0f);
  EXPECT_NEAR(child.Transform().Euler().z, 40.0f, 1e-3f);
}

TEST_F(ExtensionsTest, SignCountsZeroAsPositive) {
  EXPECT_EQ(GameExtensions::GetSign({0.0f, -0.5f, 2.0f}), engine::Vec3(1.0f, -1.0f, 1.0f));
}

TEST_F(ExtensionsTest, ResetAndParentReset) {
  engine::SceneObject& parent = engine::SceneObject::Create("parent");
  parent.Transform().SetPosition({5.0f, 0.0f, 0.0f});
  engine::SceneObject& o = engine::SceneObject::Create("o");
  o.Transform().SetPosition({1.0f, 2.0f, 3.0f});
  o.Transform().SetLocalScale({2.0f, 2.0f, 2.0f});
  o.Transform().SetEuler({0.0f, 0.0f, 45.0f});
  // Position, scale and rotation were all moved off their neutral values above, so each reset
  // shows. A zero local position puts the object exactly on the parent, at x = 5.
  Extensions::SetParentReset(o.Transform(), &parent.Transform());
  EXPECT_EQ(o.Transform().Parent(), &parent.Transform());
  EXPECT_EQ(o.Transform().LocalPosition(), engine::Vec3());
  EXPECT_EQ(o.Transform().LocalScale(), engine::Vec3(1.0f, 1.0f, 1.0f));
  EXPECT_EQ(o.Transform().Position(), engine::Vec3(5.0f, 0.0f, 0.0f));
  EXPECT_NEAR(o.Transform().Euler().z, 0.0f, 1e-4f);
}

TEST(SharedExtensionsTest, ElementWiseAndOptionalFactors) {
  // The final 0.5 halves all four channels, 0.5 to 0.25 and alpha 1 to 0.5, while the three empty
  // factors change nothing.
  const engine::Color c = Extensions::MultiplyElements(engine::Color{0.5f, 0.5f, 0.5f, 1.0f}, {}, {}, {}, 0.5f);
  EXPECT_EQ(c, (engine::Color{0.25f, 0.25f, 0.25f, 0.5f}));
  // An empty or omitted factor leaves its component alone: only y is doubled, from 2 to 4.
  EXPECT_EQ(Extensions::MultiplyElements(engine::Vec3(1.0f, 2.0f, 3.0f), std::nullopt, 2.0f),
            engine::Vec3(1.0f, 4.0f, 3.0f));
  EXPECT_EQ(Extensions::DivideElements(engine::Vec2(6.0f, 6.0f), 3.0f), engine::Vec2(2.0f, 6.0f));
  // Where replaces the given component rather than scaling it, so z becomes 9.
  EXPECT_EQ(Extensions::Where(engine::Vec3(1.0f, 2.0f, 3.0f), std::nullopt, std::nullopt, 9.0f),
            engine::Vec3(1.0f, 2.0f, 9.0f));
  EXPECT_EQ(Extensions::Abs(engine::Vec2(-1.5f, 2.0f)), engine::Vec2(1.5f, 2.0f));
}

TEST(SharedExtensionsTest, IsAnyIsExactAndAddIfNotPresentRefusesDuplicates) {
  EXPECT_TRUE(Extensions::IsAny("Crawler", {"Buzzer", "Crawler"}));
  EXPECT_FALSE(Extensions::IsAny("crawler", {"Buzzer", "Crawler"}));
  std::vector<int> list{1, 2};
  // The result tells whether the value was added. A refused duplicate leaves the list as it was,
  // and a new value goes to the end.
  EXPECT_FALSE(Extensions::AddIfNotPresent(list, 2));
  EXPECT_EQ(list, (std::vector<int>{1, 2}));
  EXPECT_TRUE(Extensions::AddIfNotPresent(list, 3));
  EXPECT_EQ(list, (std::vector<int>{1, 2, 3}));
}

// One mask and index with the results expected from the three helpers. afterSet and afterReset
// both start from mask, not from each other.
struct Bit32Case {
  int32_t mask;
  int index;
  bool isSet;
  int32_t afterSet;
  int32_t afterReset;
};

// Only the low five bits of the index count, so indexes past 31 and negative ones wrap round. With
// mask 5 (binary 101), setting bit 1 gives 7, and clearing it leaves 5 because it was not set.
TEST(SharedExtensionsTest, BitHelpers32TakeIndexAnd31) {
  const Bit32Case cases[] = {
      {2, 33, true, 2, 0},                        // 33 & 31 = 1
      {0, -1, false, INT32_MIN, 0},               // -1 & 31 = 31: the sign bit
      {-1, 31, true, -1, INT32_MAX},
      {5, 2, true, 5, 1},
      {5, 1, false, 7, 5},
      {1, 32, true, 1, 0},                        // 32 & 31 = 0
      {0, -32, false, 1, 0},                      // -32 & 31 = 0
  };
  for (const Bit32Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mask " << c.mask << " index " << c.index);
    EXPECT_EQ(Extensions::IsBitSet(c.mask, c.index), c.isSet);
    EXPECT_EQ(Extensions::SetBitAtIndex(c.mask, c.index), c.afterSet);
    EXPECT_EQ(Extensions::ResetBitAtIndex(c.mask, c.index), c.afterReset);
  }
}

struct Bit64Case {
  int64_t mask;
  int index;
  bool isSet;
  int64_t afterSet;
  int64_t afterReset;
};

// The 64-bit mask makes the helpers keep six bits of the index: 65 & 63 = 1, and 64 & 63 = 0, so
// resetting index 64 in mask 3 gives 2. Index 40 must give 2 to the power 40, which a 32-bit shift
// could not produce.
TEST(SharedExtensionsTest, BitHelpers64TakeIndexAnd63) {
  const Bit64Case cases[] = {
      {2, 65, true, 2, 0},
      {0, -1, false, INT64_MIN, 0},
      {0, 40, false, 1099511627776LL, 0},
      {-1, 63, true, -1, INT64_MAX},
      {3, 64, true, 3, 2},
  };
  for (const Bit64Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mask " << c.mask << " index " << c.index);
    EXPECT_EQ(Extensions::IsBitSet(c.mask, c.index), c.isSet);
    EXPECT_EQ(Extensions::SetBitAtIndex(c.mask, c.index), c.afterSet);
    EXPECT_EQ(Extensions::ResetBitAtIndex(c.mask, c.index), c.afterReset);
  }
}

// Timer routine: each event is recorded as "<frame>:<what>", frame 0 being the start call.
struct TimerCase {
  // Becomes the last part of the test's name, so it must be unique in the list and made of
  // characters a test name allows.
  const char* name;
  float delay;
  float duration;
  bool isRealtime;
  float timeScale;
  // Frames run after the start call. Cases that finish on frame 4 run 6, so a callback that came
  // after the end would be caught.
  int frames;
  // "h" with a number is the handler and its progress value, "after" the callback at the end of
  // the delay, and "end" the final one.
  std::vector<std::string> expected;
};

class TimerRoutineTest : public testsupport::EngineTest, public testing::WithParamInterface<TimerCase> {};

// Stream output drops trailing zeros, giving "1" and "0.25", which is how the expected lists spell
// the values; std::to_string would give "1.000000".
std::string Text(float v) {
  std::ostringstream s;
  s << v;
  return s.str();
}

TEST_P(TimerRoutineTest, CallsInOrderOnItsClock) {
  const TimerCase& c = GetParam();
  engine::SceneObject& o = engine::SceneObject::Create("host");
  Host& host = o.AddComponent<Host>();
  engine::Time::SetTimeScale(c.timeScale);
  // A quarter is exact in binary, so the running sums hit 0.25, 0.5 and 1 without rounding and can
  // be compared as text.
  Clock().Step(0.25);
  std::vector<std::string> seen;
  // note reads this by reference at the moment of each call. It is still 0 while StartTimerRoutine
  // runs, which marks the callbacks made inside the start call itself.
  int frame = 0;
  auto note = [&](const std::string& what) { seen.push_back(std::to_string(frame) + ":" + what); };
  Extensions::StartTimerRoutine(
      host, c.delay, c.duration, [&](float t) { note("h" + Text(t)); }, [&] { note("after"); },
      [&] { note("end"); }, c.isRealtime);
  // Reuses the outer counter, not a new one, so callbacks made during Frames(1) carry the number
  // of the current frame.
  for (frame = 1; frame <= c.frames; ++frame) Frames(1);
  EXPECT_EQ(seen, c.expected);
}

// The handler gets the elapsed share of the duration. It is called with 0 at the start and again
// when the delay ends, hence the double h0 without a delay. In ScaledDelay, 0.5 of delay at 0.25 a
// frame ends on frame 2; each later frame adds 0.25 / 0.5 = 0.5, reaching 1 on frame 4. At half
// scale a frame counts 0.125, so a duration of 0.5 also takes four frames. At scale zero the
// scaled clock never advances, but the realtime one does.
INSTANTIATE_TEST_SUITE_P(
    Clocks, TimerRoutineTest,
    testing::Values(
        TimerCase{"ScaledNoDelay", 0.0f, 1.0f, false, 1.0f, 6,
                  {"0:h0", "0:after", "0:h0", "1:h0.25", "2:h0.5", "3:h0.75", "4:h1", "4:end"}},
        TimerCase{"RealNoDelay", 0.0f, 1.0f, true, 1.0f, 6,
                  {"0:h0", "0:after", "0:h0", "1:h0.25", "2:h0.5", "3:h0.75", "4:h1", "4:end"}},
        TimerCase{"ScaledDelay", 0.5f, 0.5f, false, 1.0f, 6, {"0:h0", "2:after", "2:h0", "3:h0.5", "4:h1", "4:end"}},
        TimerCase{"RealDelay", 0.5f, 0.5f, true, 1.0f, 6, {"0:h0", "2:after", "2:h0", "3:h0.5", "4:h1", "4:end"}},
        TimerCase{"HalfScaleTakesTwiceAsLong", 0.0f, 0.5f, false, 0.5f, 6,
                  {"0:h0", "0:after", "0:h0", "1:h0.25", "2:h0.5", "3:h0.75", "4:h1", "4:end"}},
        TimerCase{"ScaledStandsStillAtScaleZero", 0.0f, 1.0f, false, 0.0f, 3,
                  {"0:h0", "0:after", "0:h0", "1:h0", "2:h0", "3:h0"}},
        TimerCase{"ScaledDelayNeverEndsAtScaleZero", 0.5f, 0.5f, false, 0.0f, 6, {"0:h0"}},
        TimerCase{"RealRunsAtScaleZero", 0.0f, 1.0f, true, 0.0f, 6,
                  {"0:h0", "0:after", "0:h0", "1:h0.25", "2:h0.5", "3:h0.75", "4:h1", "4:end"}},
        TimerCase{"RealDelayRunsAtScaleZero", 0.5f, 0.5f, true, 0.0f, 6,
                  {"0:h0", "2:after", "2:h0", "3:h0.5", "4:h1", "4:end"}},
        TimerCase{"NoDurationRunsWithinTheCall", 0.0f, 0.0f, false, 1.0f, 2, {"0:h0", "0:after", "0:h1", "0:end"}},
        TimerCase{"NoDurationWithDelayStopsAtTheDelay", 0.5f, 0.0f, false, 1.0f, 4, {"0:h0"}}),
    [](const testing::TestParamInfo<TimerCase>& info) { return std::string(info.param.name); });

TEST_F(ExtensionsTest, TimerWithoutDurationReturnsNoHandle) {
  engine::SceneObject& o = engine::SceneObject::Create("host");
  Host& host = o.AddComponent<Host>();
  // With neither delay nor duration the timer finishes inside the call, so there is nothing left
  // to hold a handle to.
  EXPECT_TRUE(Extensions::StartTimerRoutine(host, 0.0f, 0.0f, [](float) {}).IsEmpty());
  engine::RoutineHandle running = Extensions::StartTimerRoutine(host, 0.0f, 1.0f, [](float) {});
  EXPECT_TRUE(running.IsRunning());
}

TEST_F(ExtensionsTest, StoppedTimerCallsNothingMore) {
  engine::SceneObject& o = engine::SceneObject::Create("host");
  Host& host = o.AddComponent<Host>();
  Clock().Step(0.25);
  std::vector<float> values;
  bool ended = false;
  // The empty braces pass no callback for the end of the delay, which is allowed.
  engine::RoutineHandle handle = Extensions::StartTimerRoutine(
      host, 0.0f, 1.0f, [&](float t) { values.push_back(t); }, {}, [&] { ended = true; });
  Frames(1);
  // Stopping after one frame leaves the two opening zeros and 0.25. Three more frames would have
  // completed the timer, so the six that follow would show a late handler call or the end
  // callback.
  host.StopRoutine(handle);
  Frames(6);
  EXPECT_EQ(values, (std::vector<float>{0.0f, 0.0f, 0.25f}));
  EXPECT_FALSE(ended);
}

}  // namespace

namespace {

class FirstInteractableTest : public testsupport::EngineTest {
 protected:
  // Builds a selectable whose downward link the test fills in by hand. Explicit navigation
  // replaces whatever the component started with.
  engine::UiSelectable& Make(const char* name, bool interactable) {
    engine::UiSelectable& s = engine::SceneObject::Create(name).AddComponent<engine::UiSelectable>();
    s.interactable = interactable;
    s.navigation = engine::UiNavigation::Explicit();
    return s;
  }
};

TEST_F(FirstInteractableTest, FollowsMoveDownLinks) {
  engine::UiSelectable& a = Make("a", false);
  engine::UiSelectable& b = Make("b", false);
  engine::UiSelectable& c = Make("c", true);
  a.navigation.selectOnDown = &b;
  b.navigation.selectOnDown = &c;
  // The walk starts with the given element itself, so c returns c, while a is passed over by way
  // of b.
  EXPECT_EQ(::Extensions::GetFirstInteractable(&a), &c);
  EXPECT_EQ(::Extensions::GetFirstInteractable(&c), &c);
  // Once c is off, the chain ends at c, which has no downward link, and the result is null.
  c.interactable = false;
  EXPECT_EQ(::Extensions::GetFirstInteractable(&a), nullptr);
  EXPECT_EQ(::Extensions::GetFirstInteractable(nullptr), nullptr);
}

TEST_F(FirstInteractableTest, LoopWithoutInteractableEndsWithNone) {
  engine::UiSelectable& a = Make("a", false);
  engine::UiSelectable& b = Make("b", false);
  engine::UiSelectable& c = Make("c", false);
  a.navigation.selectOnDown = &b;
  b.navigation.selectOnDown = &c;
  // The cycle leaves out the starting element, so a walk that only watched for a return to its
  // start would never end. The link from c to itself below is the shortest such cycle.
  c.navigation.selectOnDown = &b;  // back to b, never to a
  EXPECT_EQ(::Extensions::GetFirstInteractable(&a), nullptr);
  c.navigation.selectOnDown = &c;
  EXPECT_EQ(::Extensions::GetFirstInteractable(&a), nullptr);
  a.interactable = true;
  // Links are followed downward only: b cannot reach a, although a is now interactable and points
  // to b.
  EXPECT_EQ(::Extensions::GetFirstInteractable(&b), nullptr);
  EXPECT_EQ(::Extensions::GetFirstInteractable(&a), &a);
}

}  // namespace
