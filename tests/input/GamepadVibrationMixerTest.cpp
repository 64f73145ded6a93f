/*
 * Steps vibration mixers by hand with chosen frame lengths and checks the small and large motor
 * levels that come out. Emissions are played into a local mixer; each Tick drops those that have
 * stopped, combines the rest into one pair of levels and moves their timers on. Constant curves
 * keep the expected level independent of the timer. The tests hold emissions by shared pointer, so
 * they can still ask for time and state after the mixer has let go of one. The vibration setting,
 * the adjustment switches and the time scale are static, so they are not tied to a single mixer.
 */
#include "input/Vibration/GamepadVibrationMixer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Time.h"
#include "tests/input/VibrationTestKit.h"

namespace vibrationtest {
namespace {

using Mixer = GamepadVibrationMixer;

// Each test drives a mixer of its own by hand; the platform's mixer is left alone.
class GamepadVibrationMixerTest : public VibrationTest {
 protected:
  // The defaults describe an untagged one-shot on the game clock for all motors, so a test spells
  // out only what it varies.
  std::shared_ptr<VibrationEmission> Play(Mixer& m, GamepadVibration* curves, bool looping = false,
                                          const std::string& tag = std::string(), bool realtime = false,
                                          VibrationMotors motors = VibrationMotors::All) {
    return m.PlayEmission(DataOf(curves), VibrationTarget(motors), looping, tag, realtime);
  }
};

// The factor is applied to the running maximum after each emission, not once at the end, so an
// earlier emission is reduced again by each later one and the order matters. Played the other way
// round, the Reduced row would give 0.32 for small and 0.2 for large.
TEST_F(GamepadVibrationMixerTest, ReducedSettingScalesTheRunningMaximumAtEveryEmission) {
  GamepadVibration* first = Constant("First", 0.8f, 0.5f);
  GamepadVibration* second = Constant("Second", 0.5f, 0.8f);
  struct Row {
    VibrationManager::VibrationSettings setting;
    float small;
    float large;
  };
  // Reduced: small 0.4 × max(0.4 × 0.8, 0.5) = 0.2; large 0.4 × max(0.4 × 0.5, 0.8) = 0.32.
  const Row rows[] = {{VibrationManager::VibrationSettings::On, 0.8f, 0.8f},
                      {VibrationManager::VibrationSettings::Reduced, 0.2f, 0.32f},
                      {VibrationManager::VibrationSettings::Off, 0.0f, 0.0f}};
  for (const Row& row : rows) {
    SCOPED_TRACE(static_cast<int>(row.setting));
    VibrationManager::_vibrationSetting = row.setting;
    // A new mixer for each row, so that the setting is the only difference between rows.
    Mixer m;
    Play(m, first);
    Play(m, second);
    m.Tick(0.02f);
    EXPECT_NEAR(m.CurrentValues().Small, row.small, 1e-6f);
    EXPECT_NEAR(m.CurrentValues().Large, row.large, 1e-6f);
  }
}

// Strength and setting both multiply the curve: small 0.5 × 0.5 × 0.4 = 0.1, large 1 × 0.5 × 0.4 =
// 0.2.
TEST_F(GamepadVibrationMixerTest, OneEmissionGivesItsLevelTimesTheMultiplier) {
  VibrationManager::_vibrationSetting = VibrationManager::VibrationSettings::Reduced;
  Mixer m;
  std::shared_ptr<VibrationEmission> e = Play(m, Constant("Half", 0.5f, 1.0f));
  e->SetStrength(0.5f);
  m.Tick(0.02f);
  EXPECT_NEAR(m.CurrentValues().Small, 0.5f * 0.5f * 0.4f, 1e-6f);
  EXPECT_NEAR(m.CurrentValues().Large, 1.0f * 0.5f * 0.4f, 1e-6f);
}

// Ending and leaving are two separate steps. The fourth quarter second brings the timer to 1 s and
// clears the playing state, yet that step still sounds; the fifth removes the entry. Quarters add
// up exactly in floating point, so the end falls on the fourth step without rounding.
TEST_F(GamepadVibrationMixerTest, NonLoopingEmissionEndsAtItsDurationAndLeavesAtTheNextStep) {
  Mixer m;
  std::shared_ptr<VibrationEmission> e = Play(m, Constant("Second", 1.0f, 1.0f, 1.0f));
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    m.Tick(0.25f);
    EXPECT_FLOAT_EQ(m.CurrentValues().Small, 1.0f) << "contributes until its timer reaches 1 s";
  }
  EXPECT_FALSE(e->IsPlaying());
  EXPECT_EQ(m.PlayingEmissionCount(), 1) << "still listed until the next step";
  m.Tick(0.25f);
  EXPECT_EQ(m.PlayingEmissionCount(), 0);
  EXPECT_TRUE(m.CurrentValues().IsNearlyZero());
}

TEST_F(GamepadVibrationMixerTest, LoopingEmissionWrapsKeepingTheRemainder) {
  Mixer m;
  std::shared_ptr<VibrationEmission> e = Play(m, Constant("Fast", 1.0f, 1.0f, 1.0f, 1.5f), true);
  // Multiplies the asset's own rate of 1.5 and does not replace it, which gives the combined rate
  // of 3.
  e->SetSpeed(2.0f);
  m.Tick(1.1f);  // 1.1 s at combined rate 3 is 3.3 s into a 1 s curve
  // Three whole rounds are taken off 3.3 s. Going back to 0 at the wrap would lose the 0.3 s and
  // let the loop drift from its rhythm.
  EXPECT_NEAR(e->Time(), 0.3f, 1e-5f);
  EXPECT_TRUE(e->IsPlaying());
}

// A single key at time 0 gives a duration of 0, by which no remainder can be taken. The loop
// therefore stays at time 0 and keeps its level, while the one-shot is over after its first step.
TEST_F(GamepadVibrationMixerTest, LoopOfAnAssetWithoutLengthKeepsItsTimerAtZero) {
  WriteAsset("Blip", R"({"smallMotor": {"keys": [{"time": 0.0, "value": 0.7}]}, "largeMotor": {"keys": []}})");
  GamepadVibration* blip = engine::Assets::Load<GamepadVibration>("Blip");
  ASSERT_NE(blip, nullptr);
  ASSERT_EQ(blip->GetDuration(), 0.0f);
  Mixer m;
  std::shared_ptr<VibrationEmission> looping = Play(m, blip, true);
  std::shared_ptr<VibrationEmission> once = Play(m, blip, false);
  m.Tick(0.5f);
  EXPECT_EQ(looping->Time(), 0.0f);
  EXPECT_TRUE(looping->IsPlaying());
  EXPECT_FALSE(once->IsPlaying());
  EXPECT_NEAR(m.CurrentValues().Small, 0.7f, 1e-6f);
  m.Tick(0.5f);
  EXPECT_NEAR(m.CurrentValues().Small, 0.7f, 1e-6f) << "the loop goes on sounding";
}

TEST_F(GamepadVibrationMixerTest, StoppedGameClockLeavesOnlyRealtimeEmissions) {
  Mixer m;
  std::shared_ptr<VibrationEmission> scaled = Play(m, Constant("Scaled", 0.9f, 0.0f, 2.0f));
  std::shared_ptr<VibrationEmission> realtime = Play(m, Constant("Menu", 0.3f, 0.6f, 2.0f), false, "", true);
  // Tick is still handed 0.5 s below; the mixer looks at the time scale itself and passes over
  // emissions on the game clock, for the level as well as for the timer.
  engine::Time::SetTimeScale(0.0f);
  m.Tick(0.5f);
  EXPECT_NEAR(m.CurrentValues().Small, 0.3f, 1e-6f);
  EXPECT_NEAR(m.CurrentValues().Large, 0.6f, 1e-6f);
  EXPECT_EQ(scaled->Time(), 0.0f) << "a skipped emission keeps its timer";
  EXPECT_FLOAT_EQ(realtime->Time(), 0.5f);
  engine::Time::SetTimeScale(1.0f);
  m.Tick(0.5f);
  // Both emissions count again, and the larger of 0.9 and 0.3 wins.
  EXPECT_NEAR(m.CurrentValues().Small, 0.9f, 1e-6f);
}

// A target for one side does not mute the other motor; Left, Right and All give the same levels.
// None is the one that silences, but it does not pause: the timer runs on to 0.1 s.
TEST_F(GamepadVibrationMixerTest, TargetsLeftAndRightDriveBothMotorsAndNoneIsSilentButAdvances) {
  GamepadVibration* curves = Constant("Pair", 0.4f, 0.7f, 2.0f);
  for (VibrationMotors motors : {VibrationMotors::Left, VibrationMotors::Right, VibrationMotors::All}) {
    SCOPED_TRACE(static_cast<int>(motors));
    Mixer m;
    Play(m, curves, false, "", false, motors);
    m.Tick(0.1f);
    EXPECT_NEAR(m.CurrentValues().Small, 0.4f, 1e-6f);
    EXPECT_NEAR(m.CurrentValues().Large, 0.7f, 1e-6f);
  }
  Mixer m;
  std::shared_ptr<VibrationEmission> silent = Play(m, curves, false, "", false, VibrationMotors::None);
  m.Tick(0.1f);
  EXPECT_TRUE(m.CurrentValues().IsNearlyZero());
  EXPECT_NEAR(silent->Time(), 0.1f, 1e-6f);
  // The target is looked at in each step, so the change is heard from the next Tick on.
  silent->Target(VibrationMotors::All);
  m.Tick(0.1f);
  EXPECT_NEAR(m.CurrentValues().Large, 0.7f, 1e-6f) << "retargeting a live emission takes effect";
}

// A second entry for the same emission would move its timer twice in each step, giving 0.5 s after
// one quarter instead of 0.25 s.
TEST_F(GamepadVibrationMixerTest, ReplayOfAListedEmissionKeepsOneEntry) {
  Mixer m;
  GamepadVibration* curves = Constant("Drop", 1.0f, 1.0f, 1.0f);
  std::shared_ptr<VibrationEmission> e = Play(m, curves);
  EXPECT_EQ(m.PlayEmission(e), e);
  EXPECT_EQ(m.PlayingEmissionCount(), 1);
  m.Tick(0.25f);
  EXPECT_NEAR(e->Time(), 0.25f, 1e-6f) << "advanced once, not twice";

  // A stopped emission that has left the list joins it again.
  e->Stop();
  m.Tick(0.25f);
  // The emission has to be off the list here, or playing it again would not show that it joins
  // anew.
  ASSERT_EQ(m.PlayingEmissionCount(), 0);
  m.PlayEmission(e);
  EXPECT_TRUE(e->IsPlaying());
  EXPECT_EQ(m.PlayingEmissionCount(), 1);
  EXPECT_EQ(m.GetPlayingEmission(0), e);
  // An index past the last entry gives null instead of reading beyond the list.
  EXPECT_EQ(m.GetPlayingEmission(1), nullptr);
}

// Both ways of playing answer unusable input with null and add no entry, so a caller has to check
// the result before using it.
TEST_F(GamepadVibrationMixerTest, DataWithoutCurvesPlaysNothing) {
  Mixer m;
  EXPECT_EQ(m.PlayEmission(VibrationData(), VibrationTarget(), false, "", false), nullptr);
  EXPECT_EQ(m.PlayingEmissionCount(), 0);
  EXPECT_EQ(m.PlayEmission(std::shared_ptr<VibrationEmission>()), nullptr);
  EXPECT_EQ(m.PlayingEmissionCount(), 0);
}

TEST_F(GamepadVibrationMixerTest, StopByTagMatchesExactlyAndStoppedOnesLeaveAtTheNextStep) {
  Mixer m;
  // Looping below, so none of the three can end by itself during the test.
  GamepadVibration* curves = Constant("Rumble", 0.5f, 0.5f, 5.0f);
  std::shared_ptr<VibrationEmission> rain = Play(m, curves, true, "rain");
  std::shared_ptr<VibrationEmission> upper = Play(m, curves, true, "Rain");
  std::shared_ptr<VibrationEmission> untagged = Play(m, curves, true);
  m.StopAllEmissionsWithTag("rain");
  EXPECT_FALSE(rain->IsPlaying());
  EXPECT_TRUE(upper->IsPlaying());
  EXPECT_TRUE(untagged->IsPlaying());
  // Stopping only marks the emission; the entry is removed by the Tick that follows.
  EXPECT_EQ(m.PlayingEmissionCount(), 3);
  m.Tick(0.1f);
  EXPECT_EQ(m.PlayingEmissionCount(), 2);
  m.StopAllEmissions();
  m.Tick(0.1f);
  EXPECT_EQ(m.PlayingEmissionCount(), 0);
  EXPECT_TRUE(m.CurrentValues().IsNearlyZero());
}

// A paused step sets the levels to zero but leaves the timer at 0.5 s, so the emission carries on
// from there after the pause.
TEST_F(GamepadVibrationMixerTest, PausedMixerIsSilentAndHoldsEveryTimer) {
  Mixer m;
  std::shared_ptr<VibrationEmission> e = Play(m, Constant("Hold", 1.0f, 1.0f, 2.0f));
  m.Tick(0.5f);
  m.IsPaused(true);
  m.Tick(0.5f);
  EXPECT_TRUE(m.CurrentValues().IsNearlyZero());
  EXPECT_FLOAT_EQ(e->Time(), 0.5f);
  m.IsPaused(false);
  m.Tick(0.5f);
  EXPECT_FLOAT_EQ(m.CurrentValues().Small, 1.0f);
}

// The adjustment blends a level x towards sin(x × π / 2), with the factor held between 0 and 1. So
// 2 acts as 1 and gives the full sine value, -1 acts as 0 and leaves 0.5, and with the switch off
// the factor has no effect.
TEST_F(GamepadVibrationMixerTest, DualShockAdjustmentBlendsTowardTheSineCurve) {
  GamepadVibration* half = Constant("Half", 0.5f, 0.0f, 2.0f);
  // sin(0.5 × π / 2) = 0.7071068; blended halfway from 0.5: 0.6035534.
  struct Row {
    bool allow;
    float factor;
    float small;
  };
  const Row rows[] = {{true, 0.5f, 0.6035534f}, {false, 0.5f, 0.5f}, {true, 2.0f, 0.7071068f}, {true, -1.0f, 0.5f}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.factor);
    GamepadVibrationMixer::AllowPlatformAdjustment = row.allow;
    GamepadVibrationMixer::AdjustmentFactor = row.factor;
    Mixer m(Mixer::PlatformAdjustments::DualShock);
    Play(m, half);
    m.Tick(0.1f);
    EXPECT_NEAR(m.CurrentValues().Small, row.small, 1e-6f);
    // The sine of 0 is 0, so a silent motor stays silent under the adjustment.
    EXPECT_TRUE(m.CurrentValues().Large < engine::Math::Epsilon);
  }
  // The last row left the factor at -1, which would hide an adjustment. With 0.5 and the switch
  // on, an unchanged level shows that this mixer applies none.
  GamepadVibrationMixer::AdjustmentFactor = 0.5f;
  GamepadVibrationMixer::AllowPlatformAdjustment = true;
  Mixer plain;
  Play(plain, half);
  plain.Tick(0.1f);
  EXPECT_FLOAT_EQ(plain.CurrentValues().Small, 0.5f) << "no adjustment on the desktop mixer";
}

TEST_F(GamepadVibrationMixerTest, EmissionTextIsTheAssetName) {
  Mixer m;
  // The cast gives null if the mixer hands out another emission type, which the assertion below
  // catches before the pointer is used.
  auto e = std::dynamic_pointer_cast<Mixer::GamepadVibrationEmission>(Play(m, Constant("Named", 1.0f, 1.0f)));
  ASSERT_NE(e, nullptr);
  EXPECT_NE(e->ToString().find("Named"), std::string::npos);
  // Constructed directly, since PlayEmission returns null for data without curves. The text then
  // has to do without an asset's name.
  Mixer::GamepadVibrationEmission bare(&m, nullptr, false, "", VibrationTarget(), false, 1.0f);
  EXPECT_EQ(bare.ToString(), "null");
}

}  // namespace
}  // namespace vibrationtest
