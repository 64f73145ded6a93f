/*
 * Checks the control calls of SpriteAnimator: play, stop, pause, rate changes, frame selection,
 * name lookup, automatic start and the choice of sprite. Tests put clips in the library, start
 * one, advance time with Step and compare the shown sprite id, the playing state and the recorded
 * notices. Most clips run at 8 fps, so 0.125 s is one frame and expected ids follow from the
 * elapsed time. TakeHeard empties the record, so a call to it before an action limits the next
 * comparison to what that action raised.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/reflect/Instance.h"
#include "foundation/SpriteAnimation/SpriteAnimator.h"
#include "tests/foundation/SpriteAnimatorFixture.h"

namespace {

using spriteanimtest::Heard;
using spriteanimtest::Untouched;
using WrapMode = SpriteAnimationClip::WrapMode;

// Recording is on before a test body runs, so the first Play is heard as well unless the test
// discards it.
class SpriteAnimatorPlayTest : public spriteanimtest::AnimatorTest {
 protected:
  void SetUp() override {
    AnimatorTest::SetUp();
    Record(*animator);
  }
  float ClipTimeFrames() const { return engine::Instance::Of(*animator).Field("clipTime").Get<float>().value_or(-99); }
  // The fallback -99 differs from -1, which is a real value of this field and means no frame.
  int PreviousFrame() const { return engine::Instance::Of(*animator).Field("previousFrame").Get<int>().value_or(-99); }
};

// Play on a clip that is already running keeps its position and takes over the given rate, with
// zero or no rate meaning the clip's own.
TEST_F(SpriteAnimatorPlayTest, PlayOfThePlayingClipOnlyChangesTheRate) {
  SpriteAnimationClip* walk = AddClip(Clip("Walk", 8, 8, WrapMode::Loop, {0}));
  animator->Play(walk);
  Step(0.25);
  ASSERT_EQ(sprite->spriteId, 2);
  // Drops the notices of the first start and step.
  TakeHeard();

  animator->Play(walk);
  EXPECT_EQ(sprite->spriteId, 2);
  EXPECT_EQ(animator->ClipFps(), 8);
  EXPECT_FLOAT_EQ(ClipTimeFrames(), 2);
  // The clip time counts frames, not seconds, so doubling the rate leaves it at 2 and the sprite
  // does not jump.
  animator->Play(walk, 0.0f, 16.0f);
  EXPECT_EQ(animator->ClipFps(), 16);
  EXPECT_EQ(TakeHeard(), Heard{}) << "no clip notice, no frame shown anew, no event";

  Step(0.125);  // 16 fps: two frames
  EXPECT_EQ(sprite->spriteId, 4);
  animator->Play("Walk");
  EXPECT_EQ(animator->ClipFps(), 8) << "by name, at the clip's own rate";
  EXPECT_EQ(sprite->spriteId, 4);
  EXPECT_EQ(TakeHeard(), Heard{"frame 2>4"});
}

// A stopped clip starts over on Play, unlike a running one. Stop leaves it as the current clip,
// which is why the restart is heard as Walk>Walk.
TEST_F(SpriteAnimatorPlayTest, PlayAfterStopOrOfAnotherClipRestarts) {
  SpriteAnimationClip* walk = AddClip(Clip("Walk", 8, 8, WrapMode::Loop));
  SpriteAnimationClip* run = AddClip(Clip("Run", 8, 8, WrapMode::Loop));
  animator->Play(walk);
  Step(0.375);
  animator->Stop();
  EXPECT_FALSE(animator->Playing());
  EXPECT_EQ(sprite->spriteId, 3) << "stop keeps the frame";
  Step(0.125);
  EXPECT_EQ(sprite->spriteId, 3);
  TakeHeard();

  animator->Play(walk);
  EXPECT_EQ(sprite->spriteId, 0);
  // 0.25 s at the clip's own 8 fps starts on frame 2; the zero rate selects that own rate.
  animator->Play(run, 0.25f, 0.0f);
  EXPECT_EQ(sprite->spriteId, 2);
  EXPECT_EQ(TakeHeard(), (Heard{"clip Walk>Walk", "clip Walk>Run"}));
  EXPECT_TRUE(animator->IsPlaying("Run"));
  EXPECT_TRUE(animator->IsPlaying(run));
  EXPECT_FALSE(animator->IsPlaying("run")) << "names are case-sensitive";
  EXPECT_FALSE(animator->IsPlaying(walk));
}

// The extra 0.001 frame keeps the way through seconds and back from landing just below a whole
// frame: 11 / 30 * 30 could round to slightly under 11 and be cut to 10. Frame 3 at 24 fps thus
// starts at 3.001 / 24 = 0.125042 s.
struct FromFrameCase {
  std::string name;
  int frameCount;
  float fps;
  int frame;
  float seconds;  // ClipTimeSeconds: (frame + 0.001) / fps
};

void PrintTo(const FromFrameCase& c, std::ostream* os) { *os << c.name; }

class SpriteAnimatorFromFrameTest : public SpriteAnimatorPlayTest, public ::testing::WithParamInterface<FromFrameCase> {};

// Unlike Play, PlayFromFrame restarts a clip that is already running, so a second clip notice
// names the same clip on both sides.
TEST_P(SpriteAnimatorFromFrameTest, AlwaysRestartsOnTheRequestedFrame) {
  const FromFrameCase& c = GetParam();
  SpriteAnimationClip* clip = AddClip(Clip(c.name, c.frameCount, c.fps, WrapMode::Loop));
  animator->Play(clip);
  animator->PlayFromFrame(c.frame);  // the clip already playing
  EXPECT_EQ(sprite->spriteId, c.frame);
  EXPECT_NEAR(ClipTimeFrames(), c.frame + 0.001f, 1e-4);
  EXPECT_NEAR(animator->ClipTimeSeconds(), c.seconds, 1e-5);
  EXPECT_EQ(TakeHeard(), (Heard{"clip ->" + c.name, "clip " + c.name + ">" + c.name}));
}

INSTANTIATE_TEST_SUITE_P(Frames, SpriteAnimatorFromFrameTest,
                         ::testing::Values(FromFrameCase{"Frame3At24", 12, 24, 3, 0.125042f},
                                           FromFrameCase{"Frame0At24", 12, 24, 0, 0.0000417f},
                                           FromFrameCase{"LastFrameAt30", 12, 30, 11, 0.3667f},
                                           FromFrameCase{"Frame7At12", 9, 12, 7, 0.583417f}),
                         [](const ::testing::TestParamInfo<FromFrameCase>& info) { return info.param.name; });

// Frame 0 is a real request here, not a default that leaves the running clip alone. The jump back
// from 4 raises the clip notice but no frame notice.
TEST_F(SpriteAnimatorPlayTest, PlayFromFrameZeroOfThePlayingClipRestartsIt) {
  SpriteAnimationClip* walk = AddClip(Clip("Walk", 8, 8, WrapMode::Loop));
  animator->Play(walk);
  Step(0.5);
  ASSERT_EQ(sprite->spriteId, 4);
  TakeHeard();
  animator->PlayFromFrame(walk, 0);
  EXPECT_EQ(sprite->spriteId, 0);
  EXPECT_EQ(TakeHeard(), Heard{"clip Walk>Walk"});
  animator->PlayFromFrame("Walk", 5);
  EXPECT_EQ(sprite->spriteId, 5);
}

TEST_F(SpriteAnimatorPlayTest, RealtimeAnimatorsAdvanceAtTimeScaleZero) {
  engine::ToolkitSprite* realSprite = nullptr;
  // MakeAnimator runs a frame of its own, which would also step an animator that is already
  // playing, so it comes before both Play calls.
  SpriteAnimator& real = MakeAnimator("Menu", realSprite);
  real.isRealtime = true;
  SpriteAnimationClip* clip = AddClip(Clip("Idle", 8, 8, WrapMode::Loop));
  animator->Play(clip);
  real.Play(clip);

  // At scale 0 the two steps add nothing to game time but 0.375 s to real time, which is 3 frames
  // at 8 fps.
  engine::Time::SetTimeScale(0.0f);
  Step(0.25);
  Step(0.125);
  EXPECT_EQ(sprite->spriteId, 0) << "game time stands still";
  EXPECT_EQ(realSprite->spriteId, 3);

  // At half scale, 0.5 s is 0.25 s of game time, or 2 frames, while the realtime animator gains 4
  // and goes from 3 to 7.
  engine::Time::SetTimeScale(0.5f);
  Step(0.5);
  EXPECT_EQ(sprite->spriteId, 2);
  EXPECT_EQ(realSprite->spriteId, 7);
  // The time scale is global, so it is put back before the test ends.
  engine::Time::SetTimeScale(1.0f);
}

// Pause holds one animator and Set_g_Paused holds both. Paused time is not made up later: the last
// step moves each sprite by one frame.
TEST_F(SpriteAnimatorPlayTest, PausedAnimatorsStayPlayingWithoutAdvancing) {
  engine::ToolkitSprite* otherSprite = nullptr;
  SpriteAnimator& other = MakeAnimator("Other", otherSprite);
  SpriteAnimationClip* clip = AddClip(Clip("Idle", 8, 8, WrapMode::Loop));
  animator->Play(clip);
  other.Play(clip);

  animator->Pause();
  Step(0.125);
  EXPECT_TRUE(animator->Playing());
  EXPECT_TRUE(animator->Paused());
  EXPECT_EQ(sprite->spriteId, 0);
  EXPECT_EQ(otherSprite->spriteId, 1);

  // Lifts the animator's own pause first, so that just the global one holds it in the next step.
  animator->Resume();
  SpriteAnimator::Set_g_Paused(true);
  EXPECT_TRUE(SpriteAnimator::g_Paused());
  Step(0.125);
  EXPECT_EQ(sprite->spriteId, 0);
  EXPECT_EQ(otherSprite->spriteId, 1);

  SpriteAnimator::Set_g_Paused(false);
  Step(0.125);
  EXPECT_EQ(sprite->spriteId, 1);
  EXPECT_EQ(otherSprite->spriteId, 2);
}

// A disabled animator still counts as playing. The 0.25 s spent disabled is lost, so the sprite
// ends on frame 2 and not on frame 4.
TEST_F(SpriteAnimatorPlayTest, DisabledAnimatorsDoNotAdvance) {
  SpriteAnimationClip* clip = AddClip(Clip("Idle", 8, 8, WrapMode::Loop));
  animator->Play(clip);
  animator->SetEnabled(false);
  Step(0.25);
  EXPECT_EQ(sprite->spriteId, 0);
  EXPECT_TRUE(animator->Playing());
  animator->SetEnabled(true);
  Step(0.25);
  EXPECT_EQ(sprite->spriteId, 2);
}

// For one trigger frame the single slot is called before the listeners of the event. Both get the
// frame index and read the payload from the clip's frame.
TEST_F(SpriteAnimatorPlayTest, FrameEventsReachTheSlotThenTheEventWithThePayload) {
  SpriteAnimationClip* attack = AddClip(Clip("Attack", 6, 8, WrapMode::Once, {2, 4}));
  attack->frames[2].eventInfo = "swing";
  attack->frames[4].eventInt = 7;
  std::vector<std::string> order;
  // Assigning the slot replaces the function that Record stored there, whereas Add below appends a
  // listener.
  animator->AnimationEventTriggered = [&](SpriteAnimator*, SpriteAnimationClip* clip, int frame) {
    order.push_back("slot " + clip->frames[size_t(frame)].eventInfo + std::to_string(frame));
  };
  animator->AnimationEventTriggeredEvent.Add([&](SpriteAnimator* a, SpriteAnimationClip* clip, int frame) {
    EXPECT_EQ(a, animator);
    order.push_back("event " + std::to_string(clip->frames[size_t(frame)].eventInt) + "@" + std::to_string(frame));
  });
  animator->AnimationCompletedEvent.Add([&](SpriteAnimator*, SpriteAnimationClip* clip) { order.push_back("completed " + clip->name); });

  animator->Play(attack);
  // Three frames at 8 fps: the step passes frame 2 and stops short of the second trigger.
  Step(0.375);
  EXPECT_EQ(order, (std::vector<std::string>{"slot swing2", "event 0@2"}));
  // Eight more frames run past the end of six. Frame 4 is passed on the way, so its events still
  // come, and before the completion.
  Step(1.0);
  EXPECT_EQ(order, (std::vector<std::string>{"slot swing2", "event 0@2", "slot 4", "event 7@4", "completed Attack"}));
  // After completion the animator holds no previous frame.
  EXPECT_EQ(PreviousFrame(), -1);
}

// The index wraps by the frame count: 6 mod 4 is frame 2. Frame 1 is a trigger too but stays
// silent, since SetFrame jumps and does not play the frames between.
TEST_F(SpriteAnimatorPlayTest, SetFrameShowsTheFrameModuloAndFiresItsOwnEvent) {
  SpriteAnimationClip* clip = AddClip(Clip("Idle", 4, 8, WrapMode::Loop, {1, 2}));
  // The id is an index into the library's clips, and this is the first one added.
  animator->defaultClipId = 0;
  animator->SetFrame(6);  // the default clip becomes current
  EXPECT_EQ(animator->CurrentClip(), clip);
  EXPECT_EQ(sprite->spriteId, 2);
  EXPECT_EQ(TakeHeard(), Heard{"event 2"}) << "only the shown frame's own event";
  // Frame 1 is a trigger; the false argument is what silences it.
  animator->SetFrame(1, false);
  EXPECT_EQ(sprite->spriteId, 1);
  EXPECT_EQ(TakeHeard(), Heard{});
}

// The step reaches frame 2, so a return to 0 shows the reset that Stop alone does not do.
TEST_F(SpriteAnimatorPlayTest, StopAndResetFrameShowsTheFirstFrame) {
  SpriteAnimationClip* clip = AddClip(Clip("Idle", 4, 8, WrapMode::Loop));
  animator->Play(clip);
  Step(0.25);
  animator->StopAndResetFrame();
  EXPECT_EQ(sprite->spriteId, 0);
  EXPECT_FALSE(animator->Playing());
}

// The rate belongs to the current clip: with none, ClipFps answers -1. Zero is not a standstill
// here but brings back the clip's own 8 fps.
TEST_F(SpriteAnimatorPlayTest, ClipFpsIsIgnoredWithoutAClipAndRestoredByZero) {
  animator->SetClipFps(12);
  EXPECT_EQ(animator->ClipFps(), -1);
  SpriteAnimationClip* clip = AddClip(Clip("Idle", 4, 8, WrapMode::Loop));
  animator->Play(clip);
  animator->SetClipFps(12);
  EXPECT_EQ(animator->ClipFps(), 12);
  animator->SetClipFps(0);
  EXPECT_EQ(animator->ClipFps(), 8);
}

// The two calls treat a missing name differently: Play also completes the running clip, while
// PlayFrom leaves it running. Their messages differ by the word "named", so neither check can
// match the other call's error.
TEST_F(SpriteAnimatorPlayTest, PlayingAMissingNameLogsAndCompletesThePlayingClip) {
  SpriteAnimationClip* walk = AddClip(Clip("Walk", 4, 8, WrapMode::Loop));
  animator->Play(walk);
  TakeHeard();
  animator->Play("Nope");
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Unable to find clip 'Nope' in library"));
  EXPECT_FALSE(animator->Playing());
  EXPECT_EQ(TakeHeard(), Heard{"done Walk"});
  EXPECT_EQ(animator->CurrentClip(), walk);

  // Starts Walk again, because the failed Play above ended it.
  animator->Play(walk);
  TakeHeard();
  animator->PlayFrom("Nope", 0.5f);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Unable to find clip named 'Nope' in library"));
  EXPECT_TRUE(animator->Playing()) << "PlayFrom by a missing name only logs";
  EXPECT_EQ(TakeHeard(), Heard{});
}

// Lookups answer null or -1 without logging. PlayFromFrame by name logs and raises a completion
// with a null clip, which Record writes as "-".
TEST_F(SpriteAnimatorPlayTest, WithoutALibraryLookupsAreSilentAndPlayByNameLogs) {
  animator->library = nullptr;
  EXPECT_EQ(animator->GetClipByName("Walk"), nullptr);
  EXPECT_EQ(animator->GetClipIdByName("Walk"), -1);
  EXPECT_EQ(animator->GetClipById(0), nullptr);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
  animator->PlayFromFrame("Walk", 2);
  EXPECT_EQ(log.Texts(engine::LogLevel::Error), std::vector<std::string>{"Library not set"});
  EXPECT_EQ(TakeHeard(), Heard{"done -"});
}

TEST_F(SpriteAnimatorPlayTest, PlayAutomaticallyStartsTheDefaultClipAndRestartsOnEnable) {
  // Takes index 0, so that the default id 1 can be told from a fallback to the first clip.
  AddClip(Clip("Other", 4, 8, WrapMode::Loop));
  SpriteAnimationClip* idle = AddClip(Clip("Idle", 4, 8, WrapMode::Loop));
  engine::SceneObject& object = engine::SceneObject::Create("Auto");
  engine::ToolkitSprite& autoSprite = object.AddComponent<engine::ToolkitSprite>();
  ASSERT_TRUE(autoSprite.SetSprite(collection, Untouched));
  SpriteAnimator& a = object.AddComponent<SpriteAnimator>();
  // Library, default id and flags must be set before the first frame, since that frame does the
  // automatic start.
  a.library = library.get();
  a.defaultClipId = 1;
  a.playAutomatically = true;
  a.playAutomaticallyOnEnable = true;
  Frames(1, 0.25);  // starts it; the hub already steps it in the same frame
  EXPECT_EQ(a.CurrentClip(), idle);
  EXPECT_TRUE(a.hasStarted);
  EXPECT_EQ(autoSprite.spriteId, 2);
  Step(0.125);
  EXPECT_EQ(autoSprite.spriteId, 3);

  // No frame runs between these calls and the check, so the restart happens inside SetEnabled.
  a.SetEnabled(false);
  a.SetEnabled(true);
  EXPECT_EQ(autoSprite.spriteId, 0) << "restarted from its first frame";
  EXPECT_TRUE(a.Playing());
}

// No frame is run here: the missing sprite is noticed while the component is being added.
TEST_F(SpriteAnimatorPlayTest, AnAnimatorWithoutASpriteLogsAndDisablesItself) {
  engine::SceneObject& object = engine::SceneObject::Create("Bare");
  SpriteAnimator& a = object.AddComponent<SpriteAnimator>();
  EXPECT_FALSE(a.Enabled());
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
}

TEST_F(SpriteAnimatorPlayTest, SpriteOverrideIsDrivenInsteadOfTheOwnSprite) {
  engine::SceneObject& other = engine::SceneObject::Create("Other");
  engine::ToolkitSprite& target = other.AddComponent<engine::ToolkitSprite>();
  ASSERT_TRUE(target.SetSprite(collection, Untouched));
  animator->spriteOverride = &target;
  animator->Play(AddClip(Clip("Idle", 4, 8, WrapMode::Loop)));
  Step(0.125);
  EXPECT_EQ(target.spriteId, 1);
  EXPECT_EQ(sprite->spriteId, Untouched);
}

}  // namespace
