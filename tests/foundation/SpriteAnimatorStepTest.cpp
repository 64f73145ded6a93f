/*
 * Steps clips through the wrap modes and checks which frame is shown and which notices are raised,
 * in which order. WrapCases lists, for each clip, the state right after Play and then after each
 * step; one test plays the table with a fresh animator per case. A second, smaller table checks
 * CurrentFrame against the clip time after a single step. The notices build on the recording set
 * up by the fixture, which TakeHeard empties after each comparison.
 */
#include <gtest/gtest.h>

#include <set>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "foundation/SpriteAnimation/SpriteAnimator.h"
#include "tests/foundation/SpriteAnimatorFixture.h"

namespace {

using spriteanimtest::Heard;
using spriteanimtest::Untouched;
using WrapMode = SpriteAnimationClip::WrapMode;
using SpriteAnimatorTest = spriteanimtest::AnimatorTest;

// One step and the state after it. The heard list holds just the notices of this step, with events
// ahead of the frame change.
struct StepRow {
  double seconds;
  int shown;  // sprite id after the step
  bool playing;
  Heard heard;
};

// A clip, the state expected right after Play and the steps that follow. Rows of one case build on
// each other, because the clip time carries over, so inserting or changing a step shifts the later
// ones.
struct WrapCase {
  std::string name;
  int frameCount;
  float fps;
  WrapMode wrap;
  std::set<int> triggers;
  int loopStart;
  std::vector<float> randomUnits;  // scripted draws for the random modes
  int shownAtPlay;
  // False for RandomFrame and Single, which show one frame and are finished within Play.
  bool playingAtPlay;
  Heard heardAtPlay;
  std::vector<StepRow> steps;
};

void PrintTo(const WrapCase& c, std::ostream* os) { *os << c.name; }

// Frame rates and frame times are powers of two so that every clip time is exact.
std::vector<WrapCase> WrapCases() {
  // With t as the clip time in frames, Loop shows t mod n: its last step goes from t 7 to t 9,
  // passing frame 0 and landing on 1. LoopSection shows loopStart + (t - loopStart) mod (n -
  // loopStart) once past the intro, so t 9 gives 2 + 7 mod 3 = 3. PingPong has a period of 2n - 2:
  // at n 4, t 10 gives 10 mod 6 = 4, mirrored to 6 - 4 = 2. With one frame that period would be
  // zero, hence a case of its own.
  return {
      {"Loop", 4, 8, WrapMode::Loop, {0, 2, 3}, 0, {}, 0, true, {"clip ->Loop", "event 0"},
       {
           {0.125, 1, true, {"frame 0>1"}},
           {0.125, 2, true, {"event 2", "frame 1>2"}},
           {0.125, 3, true, {"event 3", "frame 2>3"}},
           {0.125, 0, true, {"event 0", "frame 3>0"}},
           {0.375, 3, true, {"event 2", "event 3", "frame 0>3"}},
           // Wraps inside one step: the rest of the clip, then from frame 0 on.
           {0.25, 1, true, {"event 0", "frame 3>1"}},
       }},
      {"LoopSection", 5, 8, WrapMode::LoopSection, {1, 2, 4}, 2, {}, 0, true, {"clip ->LoopSection"},
       {
           {0.125, 1, true, {"event 1", "frame 0>1"}},
           {0.125, 2, true, {"event 2", "frame 1>2"}},
           {0.125, 3, true, {"frame 2>3"}},
           {0.125, 4, true, {"event 4", "frame 3>4"}},
           // Back to the section start, never to the intro frames.
           {0.125, 2, true, {"event 2", "frame 4>2"}},
           {0.25, 4, true, {"event 4", "frame 2>4"}},
           {0.25, 3, true, {"event 2", "frame 4>3"}},
       }},
      {"LoopSectionJumpOverIntro", 5, 8, WrapMode::LoopSection, {1, 2, 4}, 2, {}, 0, true,
       {"clip ->LoopSectionJumpOverIntro"},
       {
           {0.5, 4, true, {"event 1", "event 2", "event 4", "frame 0>4"}},
       }},
      {"Once", 3, 8, WrapMode::Once, {2}, 0, {}, 0, true, {"clip ->Once"},
       {
           {0.125, 1, true, {"frame 0>1"}},
           {0.125, 2, true, {"event 2", "frame 1>2"}},
           {0.125, 2, false, {"done Once", "frame 2>-1"}},
           {0.125, 2, false, {}},
       }},
      // 5 frames at 10 fps given a whole second in one step: the last frame, its events, the
      // completion, then the change to no frame.
      {"OnceInOneStep", 5, 10, WrapMode::Once, {2, 4}, 0, {}, 0, true, {"clip ->OnceInOneStep"},
       {
           {1.0, 4, false, {"event 2", "event 4", "done OnceInOneStep", "frame 0>-1"}},
       }},
      {"PingPong", 4, 8, WrapMode::PingPong, {1, 3}, 0, {}, 0, true, {"clip ->PingPong"},
       {
           {0.125, 1, true, {"event 1", "frame 0>1"}},
           {0.125, 2, true, {"frame 1>2"}},
           {0.125, 3, true, {"event 3", "frame 2>3"}},
           {0.125, 2, true, {"frame 3>2"}},
           {0.125, 1, true, {"event 1", "frame 2>1"}},
           {0.125, 0, true, {"frame 1>0"}},
           {0.125, 1, true, {"event 1", "frame 0>1"}},
           // Lands on the way back above the old frame: the span runs against the direction,
           // so no events fire.
           {0.375, 2, true, {"frame 1>2"}},
       }},
      {"PingPongOneFrame", 1, 8, WrapMode::PingPong, {}, 0, {}, 0, true, {"clip ->PingPongOneFrame"},
       {
           {0.5, 0, true, {}},
       }},
      // Draw 0.6 of 4 frames: frame 2.
      {"RandomLoop", 4, 8, WrapMode::RandomLoop, {0}, 0, {0.6f}, 2, true, {"clip ->RandomLoop"},
       {
           {0.125, 3, true, {"frame 2>3"}},
           {0.125, 0, true, {"event 0", "frame 3>0"}},
       }},
      {"RandomFrame", 4, 8, WrapMode::RandomFrame, {3}, 0, {0.9f}, 3, false, {"clip ->RandomFrame", "event 3"},
       {
           {0.5, 3, false, {}},
       }},
      {"Single", 3, 8, WrapMode::Single, {0}, 0, {}, 0, false, {"clip ->Single", "event 0"},
       {
           {0.5, 0, false, {}},
       }},
  };
}

class SpriteAnimatorWrapTest : public spriteanimtest::AnimatorTest, public ::testing::WithParamInterface<WrapCase> {
 protected:
  // Recording starts before Play, so the clip notice and the events of the start frame are part of
  // heardAtPlay.
  void SetUp() override {
    AnimatorTest::SetUp();
    Record(*animator);
  }
};

TEST_P(SpriteAnimatorWrapTest, StepsShowFramesAndRaiseNoticesInOrder) {
  const WrapCase& c = GetParam();
  SpriteAnimationClip* clip = AddClip(Clip(c.name, c.frameCount, c.fps, c.wrap, c.triggers, c.loopStart));
  // Must come before Play, which already draws the start frame: 0.9 of 4 frames is 3.6, so frame
  // 3.
  if (!c.randomUnits.empty()) engine::Random::Script(c.randomUnits);
  // Untouched is no clip frame, so an id of 0 after Play can't be left over from before.
  ASSERT_EQ(sprite->spriteId, Untouched);

  animator->Play(clip);
  EXPECT_EQ(sprite->spriteId, c.shownAtPlay);
  EXPECT_EQ(animator->Playing(), c.playingAtPlay);
  EXPECT_EQ(TakeHeard(), c.heardAtPlay);

  for (size_t i = 0; i < c.steps.size(); ++i) {
    // Names the row, counted from 1, in failures from this loop.
    SCOPED_TRACE("step " + std::to_string(i + 1));
    const StepRow& row = c.steps[i];
    Step(row.seconds);
    EXPECT_EQ(sprite->spriteId, row.shown);
    EXPECT_EQ(animator->Playing(), row.playing);
    EXPECT_EQ(TakeHeard(), row.heard);
  }
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0) << ::testing::PrintToString(log.Texts());
}

INSTANTIATE_TEST_SUITE_P(WrapModes, SpriteAnimatorWrapTest, ::testing::ValuesIn(WrapCases()),
                         [](const ::testing::TestParamInfo<WrapCase>& info) { return info.param.name; });

// CurrentFrame by wrap mode from the clip time after one step from the start.
struct CurrentFrameCase {
  std::string name;
  int frameCount;
  WrapMode wrap;
  int loopStart;
  float seconds;  // of frame time at 8 fps, after a start at 0
  int expected;
};

void PrintTo(const CurrentFrameCase& c, std::ostream* os) { *os << c.name; }

class SpriteAnimatorCurrentFrameTest : public spriteanimtest::AnimatorTest,
                                       public ::testing::WithParamInterface<CurrentFrameCase> {};

// The clip time is seconds times 8. LoopSectionIntro reaches 2, below its loop start of 3, so
// nothing wraps yet. PingPongSecondRound reaches 8, which is 2 into the next period of 6 and still
// on the way up.
TEST_P(SpriteAnimatorCurrentFrameTest, FollowsTheWrapModeArithmetic) {
  const CurrentFrameCase& c = GetParam();
  SpriteAnimationClip* clip = AddClip(Clip(c.name, c.frameCount, 8, c.wrap, {}, c.loopStart));
  animator->Play(clip);
  Step(c.seconds);
  EXPECT_EQ(animator->CurrentFrame(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    WrapModes, SpriteAnimatorCurrentFrameTest,
    ::testing::Values(CurrentFrameCase{"LoopAfterTwoRounds", 4, WrapMode::Loop, 0, 1.125, 1},  // t 9: 9 mod 4
                      CurrentFrameCase{"LoopSectionIntro", 6, WrapMode::LoopSection, 3, 0.25, 2},
                      CurrentFrameCase{"LoopSectionWrapped", 6, WrapMode::LoopSection, 3, 1.0, 5},  // t 8: 3 + 5 mod 3
                      CurrentFrameCase{"OnceRunning", 5, WrapMode::Once, 0, 0.375, 3},
                      CurrentFrameCase{"PingPongOnTheWayBack", 4, WrapMode::PingPong, 0, 0.625, 1},  // t 5: 6 - 5
                      CurrentFrameCase{"PingPongSecondRound", 4, WrapMode::PingPong, 0, 1.0, 2}),  // t 8: 8 mod 6
    [](const ::testing::TestParamInfo<CurrentFrameCase>& info) { return info.param.name; });

// The step covers eight frames, yet the answer stops at 5, the frame count. That is one past the
// last index 4, so it must not be used to index the frames of a finished clip.
TEST_F(SpriteAnimatorTest, FinishedOnceClipReadsTheFrameCount) {
  SpriteAnimationClip* clip = AddClip(Clip("Once", 5, 8, WrapMode::Once));
  animator->Play(clip);
  Step(1.0);
  EXPECT_FALSE(animator->Playing());
  EXPECT_EQ(animator->CurrentFrame(), 5);
}

}  // namespace
