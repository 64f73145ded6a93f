/*
 * Runs the vibration actions inside small state machines and checks what they leave in the mixer
 * and when they let their state end. Run builds an object with a player and a machine from a JSON
 * list of actions, Frames moves the clock, and the tests read the active state and the playing
 * emissions. The frame counts matter, because a frame lasts 0.02 s here: 25 frames make half a
 * second. Emissions live in the shared mixer and not in the machine, so they can outlast the state
 * that started them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/fsm/Machine.h"
#include "input/Vibration/VibrationPlayer.h"
#include "tests/input/VibrationTestKit.h"

namespace vibrationtest {
namespace {

using engine::LogLevel;

// Machines from scene data: a state "Play" running the given actions, left for "Done" when
// they finish or on "LEAVE".
class VibrationActionsTest : public VibrationTest {
 protected:
  void SetUp() override {
    VibrationTest::SetUp();
    // Small motor 0.5, large motor 0.25, for 5 s: unequal values tell the motors apart, and the
    // length outlasts the tests that use it.
    Constant("BuzzCurves", 0.5f, 0.25f, 5.0f);
    WriteAsset("Buzz", R"({"vibrationData": {"gamepadVibration": {"asset": "BuzzCurves"}}})");
    // Lasts 0.1 s, or five frames, for tests that need a vibration to end or to loop soon.
    Constant("TapCurves", 0.8f, 0.8f, 0.1f);
    WriteAsset("Tap", R"({"vibrationData": {"gamepadVibration": {"asset": "TapCurves"}}})");
    // Loads as a valid asset but has no curves, so playing it adds no emission.
    WriteAsset("Empty", R"({"vibrationData": {}})");
  }

  // The argument is a JSON array pasted into the "Play" state. The actions start with the first
  // frame and not in this call, so a test can still set up the player in between. A further call
  // points object, player and machine at a new set.
  engine::Machine& Run(const std::string& actions) {
    object = &engine::SceneObject::CreateIn(engine::World::ActiveScene(), "Switch_1", true);
    // Added to the machine's own object, where the player actions look for it.
    player = &object->AddComponent<VibrationPlayer>();
    engine::Machine& m = object->AddComponent<engine::Machine>();
    const std::string json = R"({"name": "Vibe", "startState": "Play", "states": [
        {"name": "Play", "actions": )" + actions + R"(,
         "transitions": [{"event": "FINISHED", "to": "Done"}, {"event": "LEAVE", "to": "Done"}]},
        {"name": "Done"}]})";
    EXPECT_TRUE(m.LoadFromJson(json)) << json;
    machine = &m;
    return m;
  }

  // Valid after Run, which sets the machine pointer.
  std::string State() const { return std::string(machine->ActiveStateName()); }

  engine::SceneObject* object = nullptr;
  VibrationPlayer* player = nullptr;
  engine::Machine* machine = nullptr;
};

TEST_F(VibrationActionsTest, PlayV3WaitingForAMissingEmissionFinishesAtItsFirstUpdate) {
  // With the setting off, playing gives no emission. Waiting for one must not hold the state
  // forever, nor count as an error.
  VibrationManager::VibrationSetting(VibrationManager::VibrationSettings::Off);
  Run(R"([{"type": "PlayVibrationV3", "fields": {"vibrationDataAsset": {"asset": "Buzz"}, "waitUntilFinished": true}}])");
  Frames(2);
  EXPECT_EQ(State(), "Done");
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(VibrationActionsTest, PlayV3WaitsForItsVibrationAndScalesIt) {
  Run(R"([{"type": "PlayVibrationV3", "fields": {"vibrationDataAsset": {"asset": "Tap"}, "strength": 0.5,
      "waitUntilFinished": true, "tag": "tap"}}])");
  Frames(2);
  EXPECT_EQ(State(), "Play");
  ASSERT_EQ(mixer->PlayingEmissionCount(), 1);
  EXPECT_FLOAT_EQ(mixer->GetPlayingEmission(0)->Strength(), 0.5f);
  EXPECT_EQ(mixer->GetPlayingEmission(0)->Tag(), "tap");
  // The curve value times the strength: 0.8 * 0.5 = 0.4.
  EXPECT_NEAR(mixer->CurrentValues().Small, 0.4f, 1e-6f);
  // Eight frames in total, 0.16 s, well past the 0.1 s of the tap, so the wait is over.
  Frames(6);
  EXPECT_EQ(State(), "Done") << "the 0.1 s tap has ended";
}

TEST_F(VibrationActionsTest, PlayV2LoopAutoPlaysOneLoopAndFinishesAtOnce) {
  Run(R"([{"type": "PlayVibrationV2", "fields": {"vibrationDataAsset": {"asset": "Tap"}, "loopAuto": true}}])");
  Frames(1);
  EXPECT_EQ(State(), "Done");
  ASSERT_EQ(mixer->PlayingEmissionCount(), 1);
  const std::shared_ptr<VibrationEmission> e = mixer->GetPlayingEmission(0);
  EXPECT_TRUE(e->IsLooping());
  // Twenty frames are 0.4 s, four times the length of the tap, so it could not still play without
  // looping.
  Frames(20);
  EXPECT_TRUE(e->IsPlaying()) << "a looping 0.1 s tap goes on after the state";
}

TEST_F(VibrationActionsTest, PlayV2StopsWhatItPlayedOnStateExitOnlyWhenAsked) {
  for (const bool stopOnExit : {false, true}) {
    SCOPED_TRACE(stopOnExit);
    // The first pass leaves its loop running on purpose. Stopping it and giving the mixer a frame
    // to drop it keeps the count at one in the second pass.
    mixer->StopAllEmissions();
    Frames(1);
    // The second action holds the state (it plays empty data every 10 s).
    Run(R"([{"type": "PlayVibrationV2", "fields": {"vibrationDataAsset": {"asset": "Tap"}, "loopAuto": true,
        "stopOnStateExit": )" + std::string(stopOnExit ? "true" : "false") + R"(}},
        {"type": "PlayVibrationV2", "fields": {"vibrationDataAsset": {"asset": "Empty"}, "loopTime": 10.0}}])");
    Frames(1);
    EXPECT_EQ(State(), "Play");
    ASSERT_EQ(mixer->PlayingEmissionCount(), 1);
    // Holding the emission allows the check after the exit, when the mixer may no longer list it.
    const std::shared_ptr<VibrationEmission> e = mixer->GetPlayingEmission(0);
    machine->SendEvent("LEAVE");
    EXPECT_EQ(State(), "Done");
    EXPECT_EQ(e->IsPlaying(), !stopOnExit);
  }
}

TEST_F(VibrationActionsTest, PlayV2WithMotorsNoneStillUsesBothMotorsWhenTheAssetHasCurves) {
  Run(R"([{"type": "PlayVibrationV2", "fields": {"vibrationDataAsset": {"asset": "Buzz"}, "motors": 0}},
          {"type": "PlayVibrationV2", "fields": {"vibrationDataAsset": {"asset": "Empty"}, "motors": 0}}])");
  Frames(2);
  ASSERT_EQ(mixer->PlayingEmissionCount(), 1) << "the empty asset plays nothing";
  // The motors field asks for none, yet the asset with curves is played on both. PlayVibration,
  // tested further down, keeps none as given.
  EXPECT_EQ(mixer->GetPlayingEmission(0)->Target().Motors(), VibrationMotors::All);
  EXPECT_NEAR(mixer->CurrentValues().Small, 0.5f, 1e-6f);
  EXPECT_NEAR(mixer->CurrentValues().Large, 0.25f, 1e-6f);
}

TEST_F(VibrationActionsTest, PlayV2RestartsEveryLoopTimeWhileTheStateLasts) {
  // The loop time is just under 25 frames (0.5 s), so each block of 25 frames below contains one
  // restart without resting on an exact match.
  Run(R"([{"type": "PlayVibrationV2", "fields": {"vibrationDataAsset": {"asset": "Buzz"}, "loopTime": 0.49,
      "tag": "pulse", "stopOnStateExit": true}}])");
  Frames(1);
  EXPECT_EQ(mixer->PlayingEmissionCount(), 1);
  Frames(25);  // 0.5 s on
  // A restart does not end the earlier emission. Each one lasts 5 s, so they pile up as one, two,
  // three.
  EXPECT_EQ(mixer->PlayingEmissionCount(), 2);
  Frames(25);
  EXPECT_EQ(mixer->PlayingEmissionCount(), 3);
  EXPECT_EQ(State(), "Play");
  machine->SendEvent("LEAVE");
  // The exit has to stop every emission the action started, not just the latest.
  for (int i = 0; i < mixer->PlayingEmissionCount(); ++i) EXPECT_FALSE(mixer->GetPlayingEmission(i)->IsPlaying());
}

TEST_F(VibrationActionsTest, PlayFromFieldsOnceWithoutLoopTimeAndKeepsMotorsNone) {
  Run(R"([{"type": "PlayVibration", "fields": {"gamepadVibration": {"asset": "BuzzCurves"}, "loopTime": {"none": true}}},
          {"type": "PlayVibration", "fields": {"gamepadVibration": {"asset": "BuzzCurves"}, "motors": 0}}])");
  // Neither action may hold the state: one has its loop time set to none, the other leaves the
  // field out.
  Frames(1);
  EXPECT_EQ(State(), "Done") << "no loop time: finished on entry";
  Frames(1);
  ASSERT_EQ(mixer->PlayingEmissionCount(), 2);
  EXPECT_EQ(mixer->GetPlayingEmission(0)->Target().Motors(), VibrationMotors::All);
  EXPECT_EQ(mixer->GetPlayingEmission(1)->Target().Motors(), VibrationMotors::None);
}

TEST_F(VibrationActionsTest, StopV2FadesTheFactorOverGameTimeThenStops) {
  std::shared_ptr<VibrationEmission> e =
      VibrationManager::PlayVibrationClipOneShot(DataOf(engine::Assets::Load<GamepadVibration>("BuzzCurves")));
  // A strength other than 1 shows whether the fade scales it or replaces it: scaling would give
  // 0.3 * 0.98 = 0.294 after a frame.
  e->SetStrength(0.3f);
  Run(R"([{"type": "StopVibrationV2", "fields": {"fadeTime": 1.0, "waitUntilFinish": true}}])");
  Frames(1);
  // One frame of a 1 s fade: 1 - 0.02 = 0.98.
  EXPECT_NEAR(e->Strength(), 0.98f, 1e-5f) << "the fade replaces the factor it was played with";
  EXPECT_EQ(State(), "Play");
  // The time scale is global, so it is set back to 1 before the fade goes on.
  engine::Time::SetTimeScale(0.0f);
  Frames(10);
  EXPECT_NEAR(e->Strength(), 0.98f, 1e-5f) << "no progress while the game clock is stopped";
  engine::Time::SetTimeScale(1.0f);
  Frames(25);
  // 26 frames of fading in total, 0.52 s, leave 1 - 0.52 = 0.48.
  EXPECT_NEAR(e->Strength(), 0.48f, 1e-4f);
  EXPECT_TRUE(e->IsPlaying());
  // 24 more frames would bring the factor to zero; two extra absorb rounding before the stop is
  // checked.
  Frames(26);
  EXPECT_FALSE(e->IsPlaying());
  EXPECT_EQ(State(), "Done");
}

TEST_F(VibrationActionsTest, StopV2WithoutFadeStopsATagEvenWhileTheSettingIsOff) {
  std::shared_ptr<VibrationEmission> tagged = VibrationManager::PlayVibrationClipOneShot(
      DataOf(engine::Assets::Load<GamepadVibration>("BuzzCurves")), std::nullopt, false, "door");
  std::shared_ptr<VibrationEmission> other = VibrationManager::PlayVibrationClipOneShot(
      DataOf(engine::Assets::Load<GamepadVibration>("BuzzCurves")), std::nullopt, false, "rain");
  // Changed after both emissions have started, since playing with the setting off would give none
  // to stop.
  VibrationManager::_vibrationSetting = VibrationManager::VibrationSettings::Off;  // stored, nothing stopped
  Run(R"([{"type": "StopVibrationV2", "fields": {"tag": "door"}}])");
  Frames(1);
  // The tag limits the stop: "door" ends while "rain" goes on.
  EXPECT_FALSE(tagged->IsPlaying());
  EXPECT_TRUE(other->IsPlaying());
  EXPECT_EQ(State(), "Done");
}

TEST_F(VibrationActionsTest, StopV2WithoutTagStopsEverything) {
  // Given a tag to show that a stop without one reaches tagged emissions too.
  std::shared_ptr<VibrationEmission> e = VibrationManager::PlayVibrationClipOneShot(
      DataOf(engine::Assets::Load<GamepadVibration>("BuzzCurves")), std::nullopt, false, "any");
  Run(R"([{"type": "StopVibrationV2", "fields": {}}])");
  Frames(1);
  EXPECT_FALSE(e->IsPlaying());
}

TEST_F(VibrationActionsTest, PlayerActionsDriveTheOwnersPlayer) {
  Run(R"([{"type": "VibrationPlayerSetMotors", "fields": {"motors": 0}},
          {"type": "VibrationPlayerPlay", "fields": {}}])");
  // Run creates the player, so its data can be set only after that call, and it must be there
  // before the first frame plays it.
  player->vibrationDataAsset = engine::Assets::Load<VibrationDataAsset>("Buzz");
  player->data = VibrationDataAsset::ToData(player->vibrationDataAsset.Get());
  Frames(1);
  ASSERT_NE(player->Emission(), nullptr);
  // The motors are set by the first action and picked up by the second, so the order in the list
  // matters.
  EXPECT_EQ(player->Emission()->Target().Motors(), VibrationMotors::None);
  EXPECT_EQ(State(), "Done");

  Run(R"([{"type": "VibrationPlayerSetMotors", "fields": {"motors": 3}}, {"type": "VibrationPlayerStop", "fields": {}}])");
  player->vibrationDataAsset = engine::Assets::Load<VibrationDataAsset>("Buzz");
  player->data = VibrationDataAsset::ToData(player->vibrationDataAsset.Get());
  // Starts with no motors, so the value All seen later can only come from the action.
  player->target = VibrationMotors::None;
  player->Play();
  // Taken before the frame, because the stop action empties the player's own reference.
  const std::shared_ptr<VibrationEmission> e = player->Emission();
  Frames(1);
  EXPECT_EQ(e->Target().Motors(), VibrationMotors::All) << "the live emission was retargeted";
  EXPECT_FALSE(e->IsPlaying());
  EXPECT_EQ(player->Emission(), nullptr);
}

}  // namespace
}  // namespace vibrationtest
