/*
 * Checks how frames advance the engine's time values and physics steps, and how wall-clock ticks
 * convert to and from calendar dates. The first tests drive frames and the fixture's clock; the
 * last calls WallClock directly and needs no engine fixture. Time scale affects only frames run
 * after it is set, and replaced wall-clock functions stay in force until Reset.
 */
#include <gtest/gtest.h>

#include "engine/core/Clock.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/WallClock.h"
#include "tests/support/TestWorld.h"

namespace {

class ClockTest : public testsupport::EngineTest {};

TEST_F(ClockTest, ScaledUnscaledAndRealTimeAdvanceAsTheyShould) {
  Frames(2, 0.25);
  engine::Time::SetTimeScale(0.5f);
  Frames(2, 0.25);
  EXPECT_EQ(engine::Time::FrameCount(), 4);
  EXPECT_DOUBLE_EQ(engine::Time::NowDouble(), 0.75);          // 0.25 + 0.25 + 0.125 + 0.125
  EXPECT_DOUBLE_EQ(engine::Time::UnscaledNowDouble(), 1.0);
  EXPECT_FLOAT_EQ(engine::Time::Delta(), 0.125f);
  Clock().AdvanceReal(300);
  EXPECT_DOUBLE_EQ(engine::Time::RealTimeDouble(), 301.0);  // real time runs apart from frames
  EXPECT_DOUBLE_EQ(engine::Time::UnscaledNowDouble(), 1.0);
}

TEST_F(ClockTest, ForcedPhysicsStepsOverrideTheAccumulator) {
  struct Counter : engine::Component {
    int steps = 0;
    void OnPhysicsStep() override { ++steps; }
  };
  auto& c = engine::SceneObject::Create("c").AddComponent<Counter>();
  Frames(1);  // start, one step
  // The forced count replaces what the accumulator would give: a default frame yields one step,
  // here it yields three. Passing nullopt hands control back to the accumulator.
  Clock().ForcePhysicsSteps(3);
  Frames(1);
  Clock().ForcePhysicsSteps(std::nullopt);
  Frames(1, 0.05);  // 0.05 s with the 0.02 s step: two steps, 0.01 s carried
  Frames(1, 0.01);  // the carried 0.01 completes a third
  EXPECT_EQ(c.steps, 1 + 3 + 2 + 1);
}

TEST(WallClockTest, TicksFollowTheCalendar) {
  // 100-ns ticks since 0001-01-01: the Unix epoch is the well-known 621355968000000000.
  const struct {
    engine::DateTime date;
    int64_t ticks;
  } cases[] = {
      {{1, 1, 1, 0, 0, 0, 0}, 0},
      {{1970, 1, 1, 0, 0, 0, 0}, 621355968000000000},
      {{2000, 1, 1, 0, 0, 0, 0}, 630822816000000000},
      {{2000, 3, 1, 12, 30, 15, 250}, 630822816000000000 + 60LL * 864000000000 + 450152500000},
  };
  // In the last row, 60 days are January's 31 plus 29 for February in a leap year, and
  // 12:30:15.250 is 45015.25 s, or 450152500000 ticks.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.date.year);
    EXPECT_EQ(engine::WallClock::TicksOf(c.date), c.ticks);
    EXPECT_EQ(engine::WallClock::DateOfTicks(c.ticks), c.date);
  }
  engine::WallClock::Set({nullptr, [] { return int64_t(42); }, nullptr});
  EXPECT_EQ(engine::WallClock::UtcTicks(), 42);
  engine::WallClock::Reset();
  // The real time lies after the year 2000, so a result this large shows that the replaced
  // function returning 42 is gone.
  EXPECT_GT(engine::WallClock::UtcTicks(), 630822816000000000);
}

}  // namespace
