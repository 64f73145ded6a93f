/*
 * Checks how snapshot blends move a mixer's exposed parameters over frame time, and how a directly
 * set value interacts with them. The fixture builds one mixer with two parameters and two
 * snapshots; tests start a blend with BlendTo, step frames and read the parameters back. Blends
 * with a duration advance only as frames run, while a blend of zero seconds shows its result at
 * once.
 */
#include "engine/audio/Mixer.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/audio/Snapshot.h"
#include "engine/core/Time.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::Mixer;

class MixerTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    mixer.ExposeParameter("MusicVolume", 0.0f);
    mixer.ExposeParameter("SFXVolume", -6.0f);
    mixer.AddSnapshot("Quiet", {{"MusicVolume", -20.0f}});
    mixer.AddSnapshot("Loud", {{"MusicVolume", 10.0f}, {"SFXVolume", 0.0f}});
    mixer.AddGroup("Music");
  }
  // An unknown name yields 999, a value no snapshot here reaches, so a missing parameter fails the
  // comparison instead of passing as 0 dB.
  float Get(const char* name) const { return mixer.GetFloat(name).value_or(999.0f); }
  Mixer mixer{"Main"};
};

TEST_F(MixerTest, SnapshotBlendsLinearlyOnUnscaledTime) {
  // At scale 0 scaled time stands still, so the blend can only progress if unscaled time drives
  // it.
  engine::Time::SetTimeScale(0.0f);
  mixer.FindSnapshot("Quiet")->BlendTo(1.0f);
  struct Step {
    int frames;
    float music;
    float progress;
  };
  // 0 dB to -20 dB over 1 s of 0.02 s frames; SFX is not in the snapshot.
  const Step steps[] = {{0, 0.0f, 0.0f}, {25, -10.0f, 0.5f}, {24, -19.6f, 0.98f}, {1, -20.0f, 1.0f}, {10, -20.0f, 1.0f}};
  // Frame counts add up from step to step: 25 frames are 0.5 s, 24 more make 0.98 s, so the volume
  // is -20 * 0.98 = -19.6. The last ten frames show that a finished blend stays put.
  for (const Step& s : steps) {
    Frames(s.frames);
    SCOPED_TRACE(engine::Time::FrameCount());
    EXPECT_NEAR(Get("MusicVolume"), s.music, 1e-4);
    EXPECT_NEAR(mixer.BlendProgress(), s.progress, 1e-5);
    EXPECT_FLOAT_EQ(Get("SFXVolume"), -6.0f);
  }
  EXPECT_EQ(Get("MusicVolume"), -20.0f);  // lands exactly
  EXPECT_FALSE(mixer.IsBlending());
  EXPECT_EQ(mixer.CurrentSnapshot().Get(), mixer.FindSnapshot("Quiet"));
}

TEST_F(MixerTest, NewBlendStartsFromTheValueReached) {
  mixer.FindSnapshot("Quiet")->BlendTo(1.0f);
  Frames(25);  // -10 dB
  mixer.FindSnapshot("Loud")->BlendTo(1.0f);
  Frames(25);  // half way from -10 to 10, SFX from -6 to 0
  EXPECT_NEAR(Get("MusicVolume"), 0.0f, 1e-4);
  EXPECT_NEAR(Get("SFXVolume"), -3.0f, 1e-4);
}

TEST_F(MixerTest, ZeroSecondsAppliesAtOnce) {
  mixer.FindSnapshot("Loud")->BlendTo(0.0f);
  EXPECT_EQ(Get("MusicVolume"), 10.0f);
  EXPECT_FLOAT_EQ(mixer.BlendProgress(), 1.0f);
}

TEST_F(MixerTest, SetFloatHoldsAgainstSnapshotsUntilCleared) {
  // The set value masks the snapshot without cancelling it: Loud's 10 is kept underneath and shows
  // as soon as the override is cleared.
  ASSERT_TRUE(mixer.SetFloat("MusicVolume", -80.0f));
  mixer.FindSnapshot("Loud")->BlendTo(0.0f);
  EXPECT_EQ(Get("MusicVolume"), -80.0f);
  ASSERT_TRUE(mixer.ClearFloat("MusicVolume"));
  EXPECT_EQ(Get("MusicVolume"), 10.0f);
}

TEST_F(MixerTest, UnknownNames) {
  EXPECT_EQ(mixer.FindSnapshot("Nope"), nullptr);
  EXPECT_EQ(mixer.FindGroup("Nope"), nullptr);
  EXPECT_NE(mixer.FindGroup("Music"), nullptr);
  EXPECT_FALSE(mixer.GetFloat("Nope").has_value());
  EXPECT_FALSE(mixer.SetFloat("Nope", 1.0f));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Mixer 'Main' has no exposed parameter 'Nope'."));
}

}  // namespace
