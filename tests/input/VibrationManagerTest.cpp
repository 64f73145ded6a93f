/*
 * Exercises the static VibrationManager service together with the mixer it plays on and the
 * definition and asset types that supply its data. Cases build VibrationData from one shared set
 * of curves or from an asset file, start emissions through PlayVibrationClipOneShot, and step time
 * with Frames before reading the mix. The setting and the fade strength are service-wide state,
 * and their product scales what is felt. Emissions are held by shared pointer, so a case can still
 * inspect one after it has stopped.
 */
#include "input/Vibration/VibrationManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "flow/ConfigManager.h"
#include "input/Vibration/VibrationDefinition.h"
#include "input/Vibration/VibrationManagerUpdater.h"
#include "tests/input/VibrationTestKit.h"

namespace vibrationtest {
namespace {

using Settings = VibrationManager::VibrationSettings;
using Emissions = std::vector<std::shared_ptr<VibrationEmission>>;

class VibrationManagerTest : public VibrationTest {
 protected:
  std::shared_ptr<VibrationEmission> PlayTagged(const std::string& tag) {
    return VibrationManager::PlayVibrationClipOneShot(DataOf(curves), std::nullopt, true, tag);
  }

  void SetUp() override {
    VibrationTest::SetUp();
    // The arguments are name, small motor, large motor and seconds. The motors differ so that a
    // swap would show, and the asset files written below refer to these curves by the name Pulse.
    curves = Constant("Pulse", 0.6f, 0.9f, 3.0f);
  }

  GamepadVibration* curves = nullptr;
};

TEST_F(VibrationManagerTest, PlayStartsAnEmissionOnThePlatformMixerWithTheDataStrength) {
  VibrationData data = DataOf(curves);
  data.strength.IsEnabled = true;
  data.strength.Value = 0.5f;
  std::shared_ptr<VibrationEmission> e = VibrationManager::PlayVibrationClipOneShot(data);
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(mixer->PlayingEmissionCount(), 1);
  EXPECT_EQ(e->Target().Motors(), VibrationMotors::All) << "no target means both motors";
  EXPECT_FLOAT_EQ(e->BaseStrength(), 0.5f);
  // Both factors are 0.5, so the product 0.25 differs from either one and tells multiplying from
  // replacing.
  e->SetStrength(0.5f);
  EXPECT_FLOAT_EQ(e->Strength(), 0.25f) << "the factor times the base";

  // An override that is not enabled leaves the strength at 1.
  data.strength.IsEnabled = false;
  EXPECT_FLOAT_EQ(VibrationManager::PlayVibrationClipOneShot(data)->BaseStrength(), 1.0f);
}

// Three routes lead to data without curves: default-constructed data, a disabled asset, and a null
// asset pointer, which ToData accepts. Each must give a null emission and leave the mixer empty.
TEST_F(VibrationManagerTest, DataWithoutMotorCurvesPlaysNothing) {
  EXPECT_EQ(VibrationManager::PlayVibrationClipOneShot(VibrationData()), nullptr);
  VibrationDataAsset disabled;
  disabled.vibrationData = DataOf(curves);
  disabled.disable = true;
  EXPECT_EQ(VibrationManager::PlayVibrationClipOneShot(VibrationDataAsset::ToData(&disabled)), nullptr);
  EXPECT_EQ(VibrationManager::PlayVibrationClipOneShot(VibrationDataAsset::ToData(nullptr)), nullptr);
  EXPECT_EQ(mixer->PlayingEmissionCount(), 0);
}

TEST_F(VibrationManagerTest, SettingOffRefusesPlaysAndStopsWhatPlays) {
  std::shared_ptr<VibrationEmission> playing = PlayTagged("a");
  VibrationManager::VibrationSetting(Settings::Off);
  EXPECT_FALSE(playing->IsPlaying()) << "switching to Off stops every emission";
  EXPECT_EQ(VibrationManager::PlayVibrationClipOneShot(DataOf(curves)), nullptr);
  // The overload that replays an existing emission is refused as well, not just the one that
  // creates a new emission from data.
  EXPECT_EQ(VibrationManager::PlayVibrationClipOneShot(playing), nullptr);
  EXPECT_FLOAT_EQ(VibrationManager::StrengthMultiplier(), 0.0f);

  // While Off, stopping is not the service's business: an emission replayed straight on the
  // mixer keeps playing.
  mixer->PlayEmission(playing);
  VibrationManager::StopAllVibration();
  VibrationManager::StopAllVibrationsWithTag("a");
  EXPECT_TRUE(playing->IsPlaying());
  Emissions found;
  // An empty query normally lists what plays, yet nothing is appended here although the emission
  // is running, because the setting is still Off.
  VibrationManager::GetVibrationsWithTag("", &found);
  EXPECT_TRUE(found.empty());

  // With the setting back On, the same StopAllVibration call that was ignored above reaches the
  // emission.
  VibrationManager::VibrationSetting(Settings::On);
  VibrationManager::StopAllVibration();
  EXPECT_FALSE(playing->IsPlaying());
}

TEST_F(VibrationManagerTest, ReplayRewindsAnEmission) {
  std::shared_ptr<VibrationEmission> e = PlayTagged("");
  Frames(5);
  EXPECT_GT(e->Time(), 0.0f);
  e->Stop();
  // Replaying hands back the very pointer it was given instead of a new emission, with its time
  // set back to zero. A null pointer comes back as null.
  EXPECT_EQ(VibrationManager::PlayVibrationClipOneShot(e), e);
  EXPECT_EQ(e->Time(), 0.0f);
  EXPECT_TRUE(e->IsPlaying());
  EXPECT_EQ(VibrationManager::PlayVibrationClipOneShot(std::shared_ptr<VibrationEmission>()), nullptr);
}

TEST_F(VibrationManagerTest, ReducedSettingUsesTheConfiguredFactor) {
  VibrationManager::VibrationSetting(Settings::Reduced);
  // 0.4 is the factor in force before the next line configures another one.
  EXPECT_FLOAT_EQ(VibrationManager::StrengthMultiplier(), 0.4f);
  ConfigManager::ReducedControllerRumble(0.25f);
  // A fade of zero seconds takes effect at once, without a frame. The multiplier is then 0.25 ×
  // 0.5 = 0.125 under Reduced and 1 × 0.5 = 0.5 under On, so the fade strength survives a change
  // of setting.
  VibrationManager::FadeVibration(0.5f, 0.0f);
  EXPECT_FLOAT_EQ(VibrationManager::StrengthMultiplier(), 0.125f);
  VibrationManager::VibrationSetting(Settings::On);
  EXPECT_FLOAT_EQ(VibrationManager::StrengthMultiplier(), 0.5f);
}

TEST_F(VibrationManagerTest, SettingOutsideItsValuesIsAnErrorAndSilencesTheMix) {
  // Something has to be playing, or the mix would be zero whatever the setting does.
  PlayTagged("");
  // Writes the field directly instead of calling the setter, since the value is examined when the
  // next frame computes the mix. The error message carries the raw number.
  VibrationManager::_vibrationSetting = static_cast<Settings>(7);
  Frames(1);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Vibration setting out of range: 7"));
  EXPECT_TRUE(mixer->CurrentValues().IsNearlyZero());
}

TEST_F(VibrationManagerTest, FadeMovesTheStrengthOnTheUnscaledClockAndStopsAtItsTarget) {
  engine::Time::SetTimeScale(0.0f);  // the fade ignores the game clock
  VibrationManager::FadeVibration(0.5f, 2.0f);
  // The fade is advanced by a scene object found under this exact name, which exists once a timed
  // fade has been requested.
  engine::SceneObject* updater = engine::World::FindByName("Vibration Manager Updater");
  ASSERT_NE(updater, nullptr);
  // The fade runs from 1 to 0.5 in 2 seconds, so a half-second frame takes off 0.125.
  Frames(1, 0.5);
  EXPECT_NEAR(VibrationManager::InternalStrength(), 0.875f, 1e-6f) << "0.25 per second";
  Frames(1, 0.5);
  EXPECT_NEAR(VibrationManager::InternalStrength(), 0.75f, 1e-6f);

  // A jump during the fade does not cancel it: the fade goes on from there toward 0.5.
  VibrationManager::FadeVibration(0.2f, 0.0f);
  EXPECT_FLOAT_EQ(VibrationManager::InternalStrength(), 0.2f);
  // The falling step would lead from 0.2 to 0.075, which lies beyond the target of 0.5, so the
  // strength is put on the target instead of sinking further.
  Frames(1, 0.5);
  EXPECT_FLOAT_EQ(VibrationManager::InternalStrength(), 0.5f) << "a falling fade that passed its target";

  VibrationManager::FadeVibration(0.1f, 0.0f);
  VibrationManager::FadeVibration(0.5f, 2.0f);  // now rising, 0.2 per second
  // The new rate is (0.5 - 0.1) / 2 = 0.2 per second. Three half-second frames add 0.3 to reach
  // 0.4; two more would reach 0.6, so the strength is held at 0.5.
  Frames(3, 0.5);
  EXPECT_NEAR(VibrationManager::InternalStrength(), 0.4f, 1e-6f);
  Frames(2, 0.5);
  EXPECT_FLOAT_EQ(VibrationManager::InternalStrength(), 0.5f) << "stops exactly at its target";
  EXPECT_FALSE(updater->Get<VibrationManagerUpdater>()->Enabled()) << "the updater sleeps without a fade";
}

TEST_F(VibrationManagerTest, FadeScalesWhatIsFelt) {
  PlayTagged("");
  VibrationManager::FadeVibration(0.5f, 0.0f);
  // The mixer values are read after a frame, which is when they are computed: 0.6 and 0.9 are
  // halved to 0.3 and 0.45.
  Frames(1);
  EXPECT_NEAR(mixer->CurrentValues().Small, 0.3f, 1e-6f);
  EXPECT_NEAR(mixer->CurrentValues().Large, 0.45f, 1e-6f);
}

TEST_F(VibrationManagerTest, TagQueryTrimsTheTagAndComparesExactly) {
  std::shared_ptr<VibrationEmission> rain = PlayTagged("rain");
  std::shared_ptr<VibrationEmission> upper = PlayTagged("Rain");
  std::shared_ptr<VibrationEmission> spaced = PlayTagged(" rain");
  std::shared_ptr<VibrationEmission> untagged = PlayTagged("");
  struct Row {
    std::string query;
    Emissions expected;
  };
  // Only the query is trimmed, not the stored tag, so " rain" is not found by "rain". An empty
  // query means no filter, while one made of blanks trims to an empty tag and finds just the
  // untagged emission. Results come in the order of playing.
  const Row rows[] = {{"  rain\t", {rain}},
                      {"rain", {rain}},
                      {"RAIN", {}},
                      {"", {rain, upper, spaced, untagged}},
                      {"   ", {untagged}}};
  for (const Row& row : rows) {
    SCOPED_TRACE("[" + row.query + "]");
    Emissions found{nullptr};  // the list is appended to, not cleared
    VibrationManager::GetVibrationsWithTag(row.query, &found);
    Emissions expected{nullptr};
    expected.insert(expected.end(), row.expected.begin(), row.expected.end());
    EXPECT_EQ(found, expected);
  }
  VibrationManager::GetVibrationsWithTag("rain", nullptr);  // a missing list is ignored
}

TEST_F(VibrationManagerTest, StopByTagStopsOnlyThatTag) {
  std::shared_ptr<VibrationEmission> rain = PlayTagged("rain");
  std::shared_ptr<VibrationEmission> other = PlayTagged("wind");
  VibrationManager::StopAllVibrationsWithTag("rain");
  EXPECT_FALSE(rain->IsPlaying());
  EXPECT_TRUE(other->IsPlaying());
  // The stopped emission is expected to be gone from the mixer's list after a frame has run.
  Frames(1);
  EXPECT_EQ(mixer->PlayingEmissionCount(), 1);
}

TEST_F(VibrationManagerTest, DefinitionPrefersItsAssetOverItsOwnFields) {
  // While no asset is assigned, the definition answers from its own fields. The strengths 0.3 and
  // 0.7 differ so that the result shows which source was used.
  VibrationDefinition definition;
  definition.gamepadVibration = curves;
  definition.strength.IsEnabled = true;
  definition.strength.Value = 0.3f;
  EXPECT_EQ(definition.GamepadVibration(), curves);
  EXPECT_FLOAT_EQ(definition.Strength(), 0.3f);

  WriteAsset("Asset", R"({"vibrationData": {"gamepadVibration": {"asset": "Pulse"},
      "strength": {"IsEnabled": true, "Value": 0.7}}, "comments": "kept"})");
  VibrationDataAsset* asset = engine::Assets::Load<VibrationDataAsset>("Asset");
  ASSERT_NE(asset, nullptr);
  EXPECT_EQ(asset->comments, "kept");
  definition.vibrationDataAsset = asset;
  EXPECT_EQ(definition.GamepadVibration(), curves) << "the asset file's reference was loaded";
  EXPECT_FLOAT_EQ(definition.Strength(), 0.7f);
  // Disabling does not bring the definition's own fields back: the strength becomes the default 1,
  // not 0.3. The flag is read on each call, so a change after loading takes effect at once.
  asset->disable = true;
  EXPECT_EQ(definition.GamepadVibration(), nullptr) << "a disabled asset gives empty data";
  EXPECT_FLOAT_EQ(definition.Strength(), 1.0f);
  EXPECT_EQ(definition.ToData().gamepadVibration.Get(), nullptr);
}

TEST_F(VibrationManagerTest, AssetFileWithABrokenReferenceLoadsWithoutIt) {
  // One reference names a file that does not exist and the other is a number instead of an object.
  // Both end up null, while the valid field next to them is still read.
  WriteAsset("Broken", R"({"vibrationData": {"gamepadVibration": {"asset": "Missing"}, "ps5Vibration": 5,
      "lowFidelityVibration": 1}, "disable": false})");
  VibrationDataAsset* asset = engine::Assets::Load<VibrationDataAsset>("Broken");
  ASSERT_NE(asset, nullptr);
  EXPECT_EQ(asset->vibrationData.gamepadVibration.Get(), nullptr);
  EXPECT_EQ(asset->vibrationData.ps5Vibration.Get(), nullptr);
  EXPECT_EQ(asset->vibrationData.lowFidelityVibration, LowFidelityVibrations::Vibrate);
  EXPECT_GE(log.Count(engine::LogLevel::Error), 1) << "the store names the missing file";
  EXPECT_EQ(VibrationManager::PlayVibrationClipOneShot(asset->VibrationData()), nullptr);

  // Text that cannot be parsed gives no asset at all, unlike a bad reference inside a valid file.
  WriteAsset("NotJson", "{vibrationData");
  EXPECT_EQ(engine::Assets::Load<VibrationDataAsset>("NotJson"), nullptr);
}

}  // namespace
}  // namespace vibrationtest
