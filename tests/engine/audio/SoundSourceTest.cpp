/*
 * Checks when a sound source counts as playing, where its playback clock stands, and what looping,
 * pausing, one-shots and enabling do to it. The fixture makes sources with automatic start
 * switched off and owns a 1 s and a 0.5 s clip; tests start a voice, step 0.02 s frames and read
 * the state back. Playback follows unscaled time, and a source's own clip and its one-shots end
 * independently, with the source playing until the last of them is done.
 */
#include "engine/audio/SoundSource.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/audio/Audio.h"
#include "engine/audio/SoundClip.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::SceneObject;
using engine::SoundClip;
using engine::SoundSource;

class SoundSourceTest : public testsupport::EngineTest {
 protected:
  SoundSource& Make(const char* name = "speaker") {
    SoundSource& s = SceneObject::Create(name).AddComponent<SoundSource>();
    s.playOnEnable = false;
    return s;
  }
  // The fixture owns both clips and sources receive raw pointers, so the clips stay valid for the
  // whole test body.
  std::unique_ptr<SoundClip> second = SoundClip::OfLength("second", 1.0, 44100);
  std::unique_ptr<SoundClip> half = SoundClip::OfLength("half", 0.5, 44100);
};

// The expected count is 1 s / (0.02 s * pitch): pitch 2 gives 25 frames and pitch 0.5 gives 100.
// The time scale does not enter into it.
struct EndCase {
  // Becomes part of the generated test name, so it must be unique and consist of letters, digits
  // or underscores.
  const char* name;
  float pitch;
  float timeScale;
  int framesToEnd;  // 0.02 s frames for the 1 s clip
};

class SoundEndTest : public SoundSourceTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(SoundEndTest, EndsExactlyWithTheClip) {
  const EndCase& c = GetParam();
  SoundSource& s = Make();
  s.clip = second.get();
  s.pitch = c.pitch;
  engine::Time::SetTimeScale(c.timeScale);
  s.Play();
  // Stopping one frame short pins the end to a single frame: at pitch 1 the source still plays
  // after 49 frames, and after the 50th it has stopped with its time back at 0.
  Frames(c.framesToEnd - 1);
  EXPECT_TRUE(s.IsPlaying());
  Frames(1);
  EXPECT_FALSE(s.IsPlaying());
  EXPECT_FLOAT_EQ(s.Time(), 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Cases, SoundEndTest,
                         ::testing::Values(EndCase{"PitchOne", 1.0f, 1.0f, 50},
                                           EndCase{"PitchTwoDoublesTheClock", 2.0f, 1.0f, 25},
                                           EndCase{"PitchHalf", 0.5f, 1.0f, 100},
                                           EndCase{"TimeScaleZeroDoesNotSlow", 1.0f, 0.0f, 50},
                                           EndCase{"TimeScaleHalfDoesNotSlow", 1.0f, 0.5f, 50}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SoundSourceTest, PlayOnceCountsUntilItEnds) {
  SoundSource& s = Make();
  s.PlayOnce(half.get(), 0.5f);
  EXPECT_TRUE(s.IsPlaying());
  // The 0.5 s clip lasts 25 frames, so it still sounds after 24 and leaves the one-shot list on
  // the next.
  Frames(24);
  EXPECT_TRUE(s.IsPlaying());
  Frames(1);
  EXPECT_FALSE(s.IsPlaying());
  EXPECT_TRUE(s.OneShots().empty());
}

TEST_F(SoundSourceTest, PlayOnceBesideTheOwnClip) {
  SoundSource& s = Make();
  s.clip = half.get();
  s.Play();
  s.PlayOnce(second.get());
  Frames(25);  // the own clip has ended, the one-shot has not
  EXPECT_TRUE(s.IsPlaying());
  ASSERT_EQ(s.OneShots().size(), 1u);
  Frames(25);
  EXPECT_FALSE(s.IsPlaying());
}

TEST_F(SoundSourceTest, LoopingTimeAndSamplesWrap) {
  // At 1000 Hz one sample is one millisecond, which lets times and sample positions be compared
  // directly: 0.2 s is sample 200.
  SoundClip clip("beat", 1000, 1000);  // 1 s at 1 kHz
  SoundSource& s = Make();
  s.clip = &clip;
  s.loop = true;
  s.Play();
  Frames(60);  // 1.2 s
  EXPECT_TRUE(s.IsPlaying());
  EXPECT_NEAR(s.Time(), 0.2f, 1e-5);
  EXPECT_EQ(s.SamplePosition(), 200);
  s.SetSamplePosition(750);
  EXPECT_FLOAT_EQ(s.Time(), 0.75f);
  Frames(25);  // 1.25 s: wraps to 0.25
  EXPECT_EQ(s.SamplePosition(), 250);
}

TEST_F(SoundSourceTest, PausesHoldTheClock) {
  SoundSource& normal = Make("normal");
  SoundSource& menu = Make("menu");
  normal.clip = menu.clip = second.get();
  menu.ignorePause = true;
  normal.Play();
  menu.Play();
  Frames(10);
  // The global pause holds normal at 0.2 s, while menu ignores it and runs on to 0.4 s.
  engine::Audio::paused = true;
  Frames(10);
  EXPECT_NEAR(normal.Time(), 0.2f, 1e-5);
  EXPECT_NEAR(menu.Time(), 0.4f, 1e-5);
  // This flag is shared by all sources. Left on, it would also hold normal during the last ten
  // frames, after UnPause.
  engine::Audio::paused = false;

  // A paused source reports that it is not playing but keeps its position, so UnPause carries on
  // from 0.2 s.
  normal.Pause();
  EXPECT_FALSE(normal.IsPlaying());
  Frames(10);
  EXPECT_NEAR(normal.Time(), 0.2f, 1e-5);
  normal.UnPause();
  EXPECT_TRUE(normal.IsPlaying());
  Frames(10);
  EXPECT_NEAR(normal.Time(), 0.4f, 1e-5);
}

TEST_F(SoundSourceTest, AudioClockIsUnscaled) {
  engine::Time::SetTimeScale(0.0f);
  Frames(10);
  EXPECT_NEAR(engine::Audio::Clock(), 0.2, 1e-6);
}

TEST_F(SoundSourceTest, PlayWithoutClipWarnsAndPlaysNothing) {
  SoundSource& s = Make();
  s.Play();
  s.PlayOnce(nullptr);
  EXPECT_FALSE(s.IsPlaying());
  // One warning comes from Play without a clip and one from PlayOnce with null.
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2);
}

TEST_F(SoundSourceTest, PlayRestartsAndStopEndsEveryVoice) {
  SoundSource& s = Make();
  s.clip = second.get();
  s.Play();
  Frames(10);
  s.Play();
  EXPECT_FLOAT_EQ(s.Time(), 0.0f);
  // Adds a second voice beside the restarted clip, so that Stop has both kinds to end.
  s.PlayOnce(half.get());
  s.Stop();
  EXPECT_FALSE(s.IsPlaying());
  EXPECT_TRUE(s.OneShots().empty());
}

TEST_F(SoundSourceTest, PlayOnEnableStartsTheClip) {
  // The object is created inactive so that the clip can be assigned before the source is enabled.
  // SetActive is then what starts playback.
  SceneObject& obj = SceneObject::CreateIn(engine::World::ActiveScene(), "auto", false);
  SoundSource& s = obj.AddComponent<SoundSource>();
  s.clip = second.get();
  obj.SetActive(true);
  EXPECT_TRUE(s.IsPlaying());
  obj.SetActive(false);
  EXPECT_FALSE(s.IsPlaying());
}

}  // namespace
