/*
 * Checks how the manager slows, stops and restarts the game clock. Freezes and ramps run as
 * routines on unscaled time, and timeSlowedCount tells how many freezes are running, which decides
 * whether a new factor may raise the clock. The pause toggle and the inventory drive the same
 * generic factor, so several tests run two of these at once and check which one wins. Stage ends
 * are checked to the exact frame, by stepping up to one frame before the end and then one more.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/platform/Memory.h"
#include "foundation/TimeController.h"
#include "tests/flow/GameManagerFixture.h"

namespace flowtest {
namespace {

using GlobalEnums::GameState;

// 1/128 s frames add up exactly, so every stage of a freeze ends on a known frame.
constexpr double Tick = 1.0 / 128.0;

// Gives each test a manager that has already run a frame, and two views of the clock: the generic
// factor that the manager sets, and the scale at which the engine really runs.
class PauseAndFreezeTest : public GameManagerTest {
 protected:
  void SetUp() override {
    GameManagerTest::SetUp();
    gm = &MakeManager();
    // A separate PlayerData, so that flags such as disablePause are set for this manager and not
    // on the shared instance.
    gm->playerData = std::make_shared<PlayerData>();
    Frames(1, Tick);
  }

  static float Generic() { return TimeController::GenericTimeScale(); }
  static float EngineScale() { return engine::Time::TimeScale(); }

  GameManager* gm = nullptr;
};

// One row for the direct setter: the number of freezes taken to be running, the factor in force,
// the factor asked for and the factor expected.
struct FactorCase {
  const char* name;
  int freezesRunning;
  float current;
  float requested;
  float expected;
};

class SetTimeScaleTest : public PauseAndFreezeTest, public ::testing::WithParamInterface<FactorCase> {};

TEST_P(SetTimeScaleTest, SetsTheGenericFactor) {
  const FactorCase& c = GetParam();
  // Sets the row's starting factor before the pretended freezes are counted, so the limit on
  // raising applies to the second call alone.
  gm->SetTimeScale(c.current);
  gm->timeSlowedCount = c.freezesRunning;
  gm->SetTimeScale(c.requested);
  EXPECT_FLOAT_EQ(Generic(), c.expected);
  EXPECT_FLOAT_EQ(EngineScale(), c.expected);
  // No real freeze stands behind this count, so nothing else would bring it back to zero.
  gm->timeSlowedCount = 0;
}

// Requests up to 0.01 become a full stop, while 0.02 is kept. With two or more freezes the lower
// factor wins: 0.5 in force and 0.75 asked for stays 0.5, while 0.3 in force and 0.1 asked for
// becomes 0.1. A single freeze may raise the clock, which it needs for its own recovery.
INSTANTIATE_TEST_SUITE_P(Cases, SetTimeScaleTest,
                         ::testing::Values(FactorCase{"BelowOneHundredthStops", 0, 1, 0.005f, 0.0f},
                                           FactorCase{"OneHundredthStops", 0, 1, 0.01f, 0.0f},
                                           FactorCase{"TwoHundredthsKept", 0, 1, 0.02f, 0.02f},
                                           FactorCase{"HundredthOfAMillionthStops", 0, 1, 0.0001f, 0.0f},
                                           FactorCase{"OneFreezeMayRaise", 1, 0.3f, 1, 1.0f},
                                           FactorCase{"TwoFreezesOnlyLower", 2, 0.3f, 1, 0.3f},
                                           FactorCase{"TwoFreezesLowerFurther", 2, 0.3f, 0.1f, 0.1f},
                                           FactorCase{"ThreeFreezesOnlyLower", 3, 0.5f, 0.75f, 0.5f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PauseAndFreezeTest, RampMovesTheFactorEachFrameOnUnscaledTime) {
  // The form with a duration is a routine and must be started; the form with one argument acts at
  // once. From 1.0 to 0.5 over 1 s, a frame of 0.25 s takes off 0.125. On scaled time the second
  // step would be smaller, because the clock already runs at 0.875.
  const engine::RoutineHandle ramp = gm->StartRoutine(gm->SetTimeScale(0.5f, 1.0f));
  EXPECT_FLOAT_EQ(Generic(), 1.0f) << "the first step sets the start value";
  const float expected[] = {0.875f, 0.75f, 0.625f};
  for (float value : expected) {
    Frames(1, 0.25);
    EXPECT_FLOAT_EQ(Generic(), value);
  }
  EXPECT_TRUE(ramp.IsRunning());
  Frames(1, 0.25);
  EXPECT_FLOAT_EQ(Generic(), 0.5f);
  EXPECT_FALSE(ramp.IsRunning());

  // A ramp of no duration sets the value inside the call.
  const engine::RoutineHandle instant = gm->StartRoutine(gm->SetTimeScale(0.25f, 0.0f));
  EXPECT_FALSE(instant.IsRunning());
  EXPECT_FLOAT_EQ(Generic(), 0.25f);
  // Puts the clock back to full speed, since the ramps leave it where they end.
  gm->SetTimeScale(1.0f);
}

// Expected timing of one preset, in whole frames. A stage of 13 frames, for example, has a
// duration above 12/128 s and not above 13/128 s.
struct PresetCase {
  int type;
  float target;
  // Frames of 1/128 s until the ramp down ends and until the whole freeze ends, by hand:
  // each stage ends on the first frame whose accumulated time is not below its duration.
  int rampDownFrames;
  int totalFrames;
};

class FreezePresetTest : public PauseAndFreezeTest, public ::testing::WithParamInterface<PresetCase> {};

// Looks at each edge from both sides. One frame before the ramp down ends the scale is still above
// the target, and one frame before the freeze ends it is still counted and the clock is below 1.
// The last comparison is exact, so the recovery must finish on 1 itself.
TEST_P(FreezePresetTest, RampsHoldsAndRecovers) {
  const PresetCase& c = GetParam();
  gm->FreezeMoment(c.type);
  EXPECT_EQ(gm->timeSlowedCount, 1);
  EXPECT_TRUE(gm->TimeSlowed());
  Frames(c.rampDownFrames - 1, Tick);
  EXPECT_GT(EngineScale(), c.target) << "still ramping down";
  Frames(1, Tick);
  EXPECT_FLOAT_EQ(EngineScale(), c.target);
  Frames(c.totalFrames - c.rampDownFrames - 1, Tick);
  EXPECT_EQ(gm->timeSlowedCount, 1);
  EXPECT_LT(EngineScale(), 1.0f);
  Frames(1, Tick);
  EXPECT_EQ(gm->timeSlowedCount, 0);
  EXPECT_EQ(EngineScale(), 1.0f);
}

// The sums are ramp down, hold and ramp up. Type 2 has 0.25 s, 2 s and 0.25 s, which at 128 frames
// a second is 32 + 256 + 32 = 320 frames.
INSTANTIATE_TEST_SUITE_P(Presets, FreezePresetTest,
                         ::testing::Values(PresetCase{0, 0.0f, 2, 2 + 45 + 13}, PresetCase{1, 0.0f, 6, 6 + 4 + 6},
                                           PresetCase{2, 0.15f, 32, 32 + 256 + 32}, PresetCase{3, 0.0f, 2, 2 + 32 + 13},
                                           PresetCase{4, 0.0f, 2, 2 + 32 + 13}, PresetCase{5, 0.0f, 2, 2 + 32 + 13}),
                         [](const auto& info) { return "Type" + std::to_string(info.param.type); });

TEST_F(PauseAndFreezeTest, PresetTwoHoldsFifteenHundredthsForTwoRealSeconds) {
  gm->FreezeMoment(2);
  Frames(32, Tick);  // the 0.25 s ramp
  ASSERT_FLOAT_EQ(EngineScale(), 0.15f);
  Frames(255, Tick);  // 2 s less one frame
  EXPECT_FLOAT_EQ(EngineScale(), 0.15f);
  // The first of these frames ends the hold; the second is the first to move the ramp up.
  Frames(2, Tick);
  EXPECT_GT(EngineScale(), 0.15f) << "the ramp up has begun";
}

TEST_F(PauseAndFreezeTest, UnknownPresetsStartNothing) {
  // Takes one number below the presets, the two just past the last one, and one far away.
  for (int type : {-1, 6, 7, 100}) {
    gm->FreezeMoment(type);
    EXPECT_EQ(gm->timeSlowedCount, 0) << type;
    Frames(1, Tick);
    EXPECT_EQ(EngineScale(), 1.0f) << type;
  }
}

TEST_F(PauseAndFreezeTest, RecoilSpeedStopsTheClockAndTheFlagFormGoesToZero) {
  // The ramps take no time, so only the hold of 0.05 s counts: 6/128 s is 0.047 and 7/128 s is
  // 0.055, hence seven frames. A float as last argument is a speed, while the bool in the loop
  // below picks the other form.
  gm->StartRoutine(gm->FreezeMoment(0.0f, 0.05f, 0.0f, 0.0001f));
  EXPECT_EQ(EngineScale(), 0.0f) << "0.0001 is below the factor's floor";
  Frames(7, Tick);
  EXPECT_EQ(gm->timeSlowedCount, 0);
  EXPECT_EQ(EngineScale(), 1.0f);

  for (bool runGc : {false, true}) {
    const int collections = engine::Memory::CollectCount();
    gm->StartRoutine(gm->FreezeMoment(0.0f, 0.05f, 0.0f, runGc));
    EXPECT_EQ(EngineScale(), 0.0f);
    Frames(7, Tick);
    EXPECT_EQ(gm->timeSlowedCount, 0);
    EXPECT_EQ(engine::Memory::CollectCount(), collections) << "the flag collects nothing";
  }
}

TEST_F(PauseAndFreezeTest, CollectingFormCollectsOnceAtTheEndOfTheHold) {
  const int collections = engine::Memory::CollectCount();
  // With no ramp down, the hold starts at once and ends on the seventh frame. The ramp up then
  // takes 0.25 s, or 32 frames, so the 40 stepped at the end run past it and would show a second
  // collection.
  gm->StartRoutine(gm->FreezeMomentGC(0.0f, 0.05f, 0.25f, 0.0f));
  Frames(6, Tick);
  EXPECT_EQ(engine::Memory::CollectCount(), collections) << "not before the hold ends";
  Frames(1, Tick);  // 7/128 s: the hold is over
  EXPECT_EQ(engine::Memory::CollectCount(), collections + 1);
  EXPECT_EQ(EngineScale(), 0.0f) << "collected before the ramp up moves the clock";
  Frames(40, Tick);
  EXPECT_EQ(engine::Memory::CollectCount(), collections + 1);
  EXPECT_EQ(gm->timeSlowedCount, 0);
}

TEST_F(PauseAndFreezeTest, OverlappingFreezesNeverSpeedEachOtherUp) {
  gm->FreezeMoment(2);
  Frames(32, Tick);
  ASSERT_FLOAT_EQ(EngineScale(), 0.15f);
  // Starts preset 1, which lasts 6 + 4 + 6 = 16 frames, inside the long hold of preset 2. It pulls
  // the clock from 0.15 to 0, and while two freezes are counted its ramp up cannot raise it. The
  // clock stays at 0 until preset 2, by then alone, ramps up.
  gm->FreezeMoment(1);
  EXPECT_EQ(gm->timeSlowedCount, 2);
  float highest = 0.0f;
  for (int i = 0; i < 16; ++i) {
    Frames(1, Tick);
    highest = std::max(highest, EngineScale());
  }
  EXPECT_EQ(gm->timeSlowedCount, 1) << "the short one has ended";
  EXPECT_LE(highest, 0.15f);
  EXPECT_EQ(EngineScale(), 0.0f) << "its ramp up could not raise the clock while both ran";
  Frames(256 + 32, Tick);
  EXPECT_EQ(gm->timeSlowedCount, 0);
  EXPECT_EQ(EngineScale(), 1.0f);
}

TEST_F(PauseAndFreezeTest, ToggleDuringAFreezeIsIgnoredAndWorksAfterIt) {
  gm->gameState = GameState::PLAYING;
  gm->FreezeMoment(1);
  // The freeze is already counted, so the toggle gives up: state, flag and clock stay as they
  // were. The request is dropped, not kept for later.
  gm->StartRoutine(gm->PauseGameToggle());
  EXPECT_EQ(gm->gameState, GameState::PLAYING);
  EXPECT_FALSE(gm->isPaused);
  Frames(16, Tick);
  ASSERT_FALSE(gm->TimeSlowed());

  gm->StartRoutine(gm->PauseGameToggle());
  EXPECT_EQ(gm->gameState, GameState::PAUSED);
  EXPECT_TRUE(gm->isPaused);
  EXPECT_EQ(EngineScale(), 0.0f);
  EXPECT_FALSE(InputHandler::Instance->pauseAllowed);
  // The lock on pausing again lasts 0.3 s of unscaled time, which is needed because the game clock
  // stands still. 38 frames are 0.297 s and the 39th makes 0.305 s.
  Frames(38, Tick);  // 0.297 s of real time
  EXPECT_FALSE(InputHandler::Instance->pauseAllowed);
  Frames(1, Tick);
  EXPECT_TRUE(InputHandler::Instance->pauseAllowed);

  gm->StartRoutine(gm->PauseGameToggle());
  EXPECT_EQ(gm->gameState, GameState::PLAYING);
  EXPECT_FALSE(gm->isPaused);
  EXPECT_EQ(EngineScale(), 1.0f);
}

// The pause toggle looks for running freezes only when it starts: a hit-stop asked for later in
// the same frame runs behind the pause menu and must not move the clock.
TEST_F(PauseAndFreezeTest, FreezeAskedForInThePauseFrameLeavesThePausedClockStopped) {
  gm->gameState = GameState::PLAYING;
  gm->StartRoutine(gm->PauseGameToggle());
  // Asked for after the toggle has made its check, so pause and freeze now run together. The
  // freeze still counts itself down, but its ramp up must not touch the stopped clock.
  gm->FreezeMoment(2);
  ASSERT_EQ(gm->gameState, GameState::PAUSED);
  ASSERT_TRUE(gm->TimeSlowed());
  // The highest scale is gathered frame by frame, because a check after the loop would miss a
  // clock that ran for a moment. Preset 2 needs 320 frames and the loop steps 340.
  float highest = 0.0f;
  // 2.5 s of ramps and hold, and a little more.
  for (int frame = 0; frame < 340; ++frame) {
    Frames(1, Tick);
    highest = std::max(highest, EngineScale());
  }
  EXPECT_FALSE(gm->TimeSlowed()) << "the freeze has ended";
  EXPECT_EQ(highest, 0.0f) << "the game did not run on behind the pause";
  EXPECT_EQ(Generic(), 0.0f) << "the paused factor stays, not 1";
  EXPECT_EQ(gm->gameState, GameState::PAUSED);

  // More than 0.3 s has passed in the loop, so the pause permission is back and the ordinary
  // toggle can resume play.
  gm->StartRoutine(gm->PauseGameToggle());
  EXPECT_EQ(gm->gameState, GameState::PLAYING);
  EXPECT_EQ(EngineScale(), 1.0f);
}

// A refused toggle ends inside StartRoutine, without leaving a routine waiting. Being in play is
// not enough either: disablePause also refuses it.
TEST_F(PauseAndFreezeTest, ToggleOutsidePlayOrWithPauseDisabledDoesNothing) {
  for (GameState state : {GameState::CUTSCENE, GameState::ENTERING_LEVEL, GameState::MAIN_MENU}) {
    gm->gameState = state;
    const engine::RoutineHandle toggle = gm->StartRoutine(gm->PauseGameToggle());
    EXPECT_FALSE(toggle.IsRunning());
    EXPECT_EQ(gm->gameState, state);
    EXPECT_EQ(EngineScale(), 1.0f);
  }
  gm->gameState = GameState::PLAYING;
  gm->playerData->disablePause = true;
  gm->StartRoutine(gm->PauseGameToggle());
  EXPECT_EQ(gm->gameState, GameState::PLAYING);
}

TEST_F(PauseAndFreezeTest, MenuToggleWaitsAFrameAndIgnoresThePausePermission) {
  gm->gameState = GameState::PLAYING;
  gm->StartRoutine(gm->PauseGameToggleByMenu());
  EXPECT_EQ(gm->gameState, GameState::PLAYING) << "one frame later";
  Frames(1, Tick);
  EXPECT_EQ(gm->gameState, GameState::PAUSED);
  ASSERT_FALSE(InputHandler::Instance->pauseAllowed);

  // Comes while pauseAllowed is still false, as asserted just above, when the ordinary toggle
  // would be refused. The menu needs its own way out of a pause.
  gm->StartRoutine(gm->PauseGameToggleByMenu());
  Frames(1, Tick);
  EXPECT_EQ(gm->gameState, GameState::PLAYING) << "the menu's toggle is not refused within 0.3 s";
  EXPECT_EQ(EngineScale(), 1.0f);
}

// Opening the inventory borrows the stopped clock but is no pause: the game state must stay as the
// fixture left it.
TEST_F(PauseAndFreezeTest, InventoryStopsAndRestartsTheClock) {
  gm->SetIsInventoryOpen(true);
  EXPECT_EQ(EngineScale(), 0.0f);
  EXPECT_EQ(gm->gameState, GameState::INACTIVE) << "only the clock and the sound change";
  gm->SetIsInventoryOpen(false);
  EXPECT_EQ(EngineScale(), 1.0f);
}

}  // namespace
}  // namespace flowtest
