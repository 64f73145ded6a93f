/*
 * Feeds a SpriteAnimator clips, start times and indices that give no frame, and checks that it
 * shows and raises nothing for them instead of computing a wrong index. The parameterized suite
 * starts a clip through a callback that may spoil it, starts recording, steps twice, then compares
 * sprite, notices, clip time and error log. Sprite ids read as frame indices because clip frame i
 * shows sprite id i, and Untouched means that no frame has been shown yet. The single tests that
 * follow cover recovery from a negative start, SetFrame, logging across clips, a zero rate,
 * missing clips and empty clips.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/reflect/Instance.h"
#include "foundation/SpriteAnimation/SpriteAnimator.h"
#include "tests/foundation/SpriteAnimatorFixture.h"

namespace {

using spriteanimtest::Heard;
using spriteanimtest::Untouched;
using WrapMode = SpriteAnimationClip::WrapMode;

// Clip data that gives no frame index: nothing is shown, no notice is raised, the clip time
// still advances, and one error names the clip however many steps it takes.
struct BadDataCase {
  // Serves as clip name, as test name and as the quoted text looked for in the error, so it must
  // be unique and hold only letters, digits and underscores.
  std::string name;
  int frameCount;
  WrapMode wrap;
  // Read by LoopSection, where a usable value lies from 0 to frameCount - 1.
  int loopStart;
  // Starts the clip on the animator (and may spoil it afterwards).
  std::function<void(SpriteAnimator&, SpriteAnimationClip&)> start;
  float clipTimeAfterStart;  // in frames
};

void PrintTo(const BadDataCase& c, std::ostream* os) { *os << c.name; }

class SpriteAnimatorBadDataTest : public spriteanimtest::AnimatorTest, public ::testing::WithParamInterface<BadDataCase> {
 protected:
  // The clip time is read by field name through reflection. If the field can't be read as a float,
  // -99 comes back, which matches no case and so fails the comparison.
  float ClipTimeFrames() const { return engine::Instance::Of(*animator).Field("clipTime").Get<float>().value_or(-99); }
};

TEST_P(SpriteAnimatorBadDataTest, ShowsNothingRaisesNothingAndLogsOncePerClip) {
  const BadDataCase& c = GetParam();
  // Each of the four frames is a trigger, so a frame reached by mistake would be heard as an event
  // too.
  SpriteAnimationClip* clip = AddClip(Clip(c.name, c.frameCount, 8, c.wrap, {0, 1, 2, 3}, c.loopStart));
  c.start(*animator, *clip);
  // Either 0, when the start itself worked, or Untouched, when the clip began before its first
  // frame.
  const int shownAtStart = sprite->spriteId;
  EXPECT_FLOAT_EQ(ClipTimeFrames(), c.clipTimeAfterStart);
  // Recording begins after the start, so the notices of a valid Play stay out of the comparison
  // below.
  Record(*animator);

  Step(0.125);
  Step(0.125);
  EXPECT_EQ(sprite->spriteId, shownAtStart);
  EXPECT_EQ(TakeHeard(), Heard{});
  // At 8 fps a step of 0.125 s is one frame, so a start at -24 ends at -22.
  EXPECT_FLOAT_EQ(ClipTimeFrames(), c.clipTimeAfterStart + 2) << "the clip time still advances";
  EXPECT_EQ(animator->CurrentFrame(), 0);
  const std::vector<std::string> errors = log.Texts(engine::LogLevel::Error);
  // Stops the test here on a wrong count, since errors[0] is read next.
  ASSERT_EQ(errors.size(), 1u) << ::testing::PrintToString(errors);
  EXPECT_NE(errors[0].find("'" + c.name + "'"), std::string::npos) << errors[0];
}

// The start at -5.999 comes from PlayFromFrame, which adds 0.001 to the requested frame: -6 +
// 0.001.
std::vector<BadDataCase> BadDataCases() {
  auto play = [](SpriteAnimator& a, SpriteAnimationClip& clip) { a.Play(&clip); };
  return {
      // The start itself is fine (frame 0); every step after it would divide by n - loopStart.
      {"LoopStartAtFrameCount", 4, WrapMode::LoopSection, 4, play, 0},
      {"LoopStartPastFrameCount", 4, WrapMode::LoopSection, 9, play, 0},
      {"NegativeLoopStart", 4, WrapMode::LoopSection, -2, play, 0},
      {"FramesRemovedWhilePlaying", 4, WrapMode::Loop, 0,
       [](SpriteAnimator& a, SpriteAnimationClip& clip) {
         a.Play(&clip);
         clip.frames.clear();
       },
       0},
      {"FramesRemovedPingPong", 4, WrapMode::PingPong, 0,
       [](SpriteAnimator& a, SpriteAnimationClip& clip) {
         a.Play(&clip);
         clip.frames.clear();
       },
       0},
      // -3 s at 8 fps: 24 frames before the clip start, still 22 before it after two steps.
      {"NegativeStartTime", 4, WrapMode::Loop, 0, [](SpriteAnimator& a, SpriteAnimationClip& clip) { a.Play(&clip, -3.0f, 0.0f); }, -24},
      {"NegativeStartTimeOnce", 4, WrapMode::Once, 0, [](SpriteAnimator& a, SpriteAnimationClip& clip) { a.PlayFrom(&clip, -3.0f); }, -24},
      {"NegativeStartFrame", 4, WrapMode::PingPong, 0, [](SpriteAnimator& a, SpriteAnimationClip& clip) { a.PlayFromFrame(&clip, -6); }, -5.999f},
  };
}

INSTANTIATE_TEST_SUITE_P(Clips, SpriteAnimatorBadDataTest, ::testing::ValuesIn(BadDataCases()),
                         [](const ::testing::TestParamInfo<BadDataCase>& info) { return info.param.name; });

using SpriteAnimatorFaultsTest = spriteanimtest::AnimatorTest;

// At 8 fps the start lies at frame time -2, and the three steps bring it to -1, 0 and 1. The first
// valid frame is reported as a change from -1, the value for no frame.
TEST_F(SpriteAnimatorFaultsTest, ANegativeStartShowsFramesOnceTheClipTimeReachesThem) {
  SpriteAnimationClip* clip = AddClip(Clip("Late", 4, 8, WrapMode::Loop, {1}));
  animator->Play(clip, -0.25f, 0.0f);  // 2 frames early
  Record(*animator);
  EXPECT_EQ(sprite->spriteId, Untouched);
  Step(0.125);  // -1: still no frame
  EXPECT_EQ(sprite->spriteId, Untouched);
  Step(0.125);  // 0
  EXPECT_EQ(sprite->spriteId, 0);
  Step(0.125);
  EXPECT_EQ(sprite->spriteId, 1);
  EXPECT_EQ(TakeHeard(), (Heard{"frame -1>0", "event 1", "frame 0>1"}));
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
}

// Wrapped into 0 to 3, both -1 and -5 would give 3, the trigger frame, so a negative index that
// was wrapped would be heard as an event.
TEST_F(SpriteAnimatorFaultsTest, SetFrameWithNegativeFramesOrNoFramesShowsNothing) {
  SpriteAnimationClip* clip = AddClip(Clip("Idle", 4, 8, WrapMode::Loop, {3}));
  animator->Play(clip);
  Record(*animator);
  animator->SetFrame(-1);
  animator->SetFrame(-5, true);
  EXPECT_EQ(sprite->spriteId, 0);
  // SetFrame takes the index modulo the frame count, which is now zero.
  clip->frames.clear();
  animator->SetFrame(2);
  EXPECT_EQ(sprite->spriteId, 0);
  EXPECT_EQ(TakeHeard(), Heard{});
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1) << "one line for the one clip";
}

// The first clip comes back after the second has logged its own error. Remembering just the last
// bad clip would give three errors here.
TEST_F(SpriteAnimatorFaultsTest, EachBadClipIsLoggedOnce) {
  SpriteAnimationClip* first = AddClip(Clip("First", 3, 8, WrapMode::LoopSection, {}, 3));
  SpriteAnimationClip* second = AddClip(Clip("Second", 3, 8, WrapMode::LoopSection, {}, 5));
  animator->Play(first);
  Step(0.125);
  Step(0.125);
  animator->Play(second);
  Step(0.125);
  animator->Play(first);
  Step(0.125);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 2) << ::testing::PrintToString(log.Texts());
}

// Dividing 2.001 by a zero rate gives infinity, and converting infinity or NaN to an int is
// undefined in C++, so the value must be rejected before it becomes an index.
TEST_F(SpriteAnimatorFaultsTest, AZeroFrameRateGivesNoFrameInsteadOfGarbage) {
  SpriteAnimationClip* clip = AddClip(Clip("Frozen", 4, 0, WrapMode::Loop));
  animator->PlayFromFrame(clip, 2);  // (2.001) / 0 seconds: no frame index
  EXPECT_EQ(sprite->spriteId, Untouched);
  Step(0.125);
  EXPECT_EQ(sprite->spriteId, Untouched);
  EXPECT_EQ(animator->CurrentFrame(), 0);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
}

TEST_F(SpriteAnimatorFaultsTest, CurrentFrameWithoutAClipAnswersZero) {
  EXPECT_EQ(animator->CurrentClip(), nullptr);
  EXPECT_EQ(animator->CurrentFrame(), 0);
  EXPECT_EQ(animator->ClipTimeSeconds(), 0);
}

TEST_F(SpriteAnimatorFaultsTest, GetFrameOutsideTheFramesAnswersNone) {
  const SpriteAnimationClip clip = Clip("Idle", 3, 8, WrapMode::Loop);
  for (int index : {-1, 3, 100}) {
    SCOPED_TRACE(index);
    EXPECT_EQ(clip.GetFrame(index), nullptr);
  }
  // Index 2 is the last valid one of three frames; the assertion guards the dereference after it.
  ASSERT_NE(clip.GetFrame(2), nullptr);
  EXPECT_EQ(clip.GetFrame(2)->spriteId, 2);
}

// An empty clip does not become current: no clip change is heard, just the completion of Walk, and
// it counts as a stop rather than an error.
TEST_F(SpriteAnimatorFaultsTest, PlayingAnEmptyClipCompletesTheCurrentOne) {
  SpriteAnimationClip* walk = AddClip(Clip("Walk", 4, 8, WrapMode::Loop));
  SpriteAnimationClip* empty = AddClip(Clip("Empty", 0, 8, WrapMode::Loop));
  animator->Play(walk);
  Record(*animator);
  animator->Play(empty);
  EXPECT_FALSE(animator->Playing());
  EXPECT_EQ(TakeHeard(), Heard{"done Walk"});
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

}  // namespace
