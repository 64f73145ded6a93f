/*
 * Checks how the time-scale factors held as static state in TimeManager become the one scale the
 * engine runs at. Tests push values through the setters or through owned time controls, then read
 * engine::Time::TimeScale() and, where notifications matter, the values a listener recorded. An
 * open cheat menu substitutes its own value for the product of factors, controls are then applied
 * in the order they were created, and a total above 1 is cut to 1 unless cheats are enabled. The
 * static state outlives a test, so the fixture has to put it back.
 */
#include "flow/TimeManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "foundation/CheatManager.h"
#include "tests/support/TestWorld.h"

namespace {

using Type = TimeManager::TimeControlInstance::Type;

// Records the scales announced through OnTimeScaleUpdated and owns the controls that tests hand to
// it, so neither leaks into the next test.
class TimeManagerTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    token = TimeManager::OnTimeScaleUpdated.Add([this](float value) { updates.push_back(value); });
  }
  void TearDown() override {
    // The listener writes into this fixture, so it goes first: the calls below can change the
    // scale again, and those changes must not be recorded.
    TimeManager::OnTimeScaleUpdated.Remove(token);
    controls.clear();
    TimeManager::SetIsCheatMenuOpen(false);
    // Reset does not touch the background factor, so it needs its own call to return to 1.
    TimeManager::SetPlatformBackgroundTimeScale(1.0f);
    TimeManager::Reset();
    EngineTest::TearDown();
  }

  std::vector<float> updates;
  // Ownership keeps a control in force: dropping its pointer unregisters it and recomputes the
  // scale.
  std::vector<std::unique_ptr<TimeManager::TimeControlInstance>> controls;
  int token = 0;
};

struct Control {
  float scale;
  Type type;
};

// One row of inputs. The four factors multiply, and cheatMenu counts only while cheatMenuOpen is
// true.
struct CombineCase {
  const char* name;
  float timeScale, cameraShake, debug, background;
  bool cheatMenuOpen;
  float cheatMenu;
  std::vector<Control> controls;
  float expected;  // worked out by hand
};

class TimeManagerCombineTest : public TimeManagerTest, public ::testing::WithParamInterface<CombineCase> {};

TEST_P(TimeManagerCombineTest, CombinedValueBecomesTheEngineScale) {
  const CombineCase& c = GetParam();
  TimeManager::SetTimeScale(c.timeScale);
  TimeManager::SetCameraShakeTimeScale(c.cameraShake);
  TimeManager::SetDebugTimeScale(c.debug);
  TimeManager::SetPlatformBackgroundTimeScale(c.background);
  TimeManager::SetCheatMenuTimeScale(c.cheatMenu);
  TimeManager::SetIsCheatMenuOpen(c.cheatMenuOpen);
  // The fixture keeps the returned pointers, since a dropped one would end its control before the
  // check below.
  for (const Control& control : c.controls) controls.push_back(TimeManager::CreateTimeControl(control.scale, control.type));
  EXPECT_FLOAT_EQ(engine::Time::TimeScale(), c.expected);
}

// The two order rows use the same pair of controls. A gives 1 x 0.5 = 0.5, then min(0.5, 0.4) =
// 0.4; B gives min(1, 0.4) = 0.4, then 0.4 x 0.5 = 0.2.
INSTANTIATE_TEST_SUITE_P(
    Cases, TimeManagerCombineTest,
    ::testing::Values(
        CombineCase{"AllOne", 1, 1, 1, 1, false, 0, {}, 1.0f},
        CombineCase{"FactorsMultiply", 0.5f, 0.5f, 1, 0.5f, false, 0, {}, 0.125f},
        CombineCase{"DebugSpeedsUpASlowClock", 0.25f, 1, 2, 1, false, 0, {}, 0.5f},
        CombineCase{"AboveOneIsCappedWithoutCheats", 1, 1, 2, 1, false, 0, {}, 1.0f},
        CombineCase{"CheatMenuReplacesTheProduct", 0.5f, 0.5f, 1, 1, true, 0.3f, {}, 0.3f},
        CombineCase{"CheatMenuStartsAtZero", 1, 1, 1, 1, true, 0, {}, 0.0f},
        CombineCase{"CheatMenuValueIsCappedToo", 1, 1, 1, 1, true, 3, {}, 1.0f},
        CombineCase{"MultiplicativeControl", 0.5f, 1, 1, 1, false, 0, {{0.5f, Type::Multiplicative}}, 0.25f},
        CombineCase{"MinValueLowers", 0.5f, 1, 1, 1, false, 0, {{0.2f, Type::MinValue}}, 0.2f},
        CombineCase{"MinValueNeverRaises", 0.5f, 1, 1, 1, false, 0, {{0.8f, Type::MinValue}}, 0.5f},
        CombineCase{"ControlsInRegistrationOrderA", 1, 1, 1, 1, false, 0,
                    {{0.5f, Type::Multiplicative}, {0.4f, Type::MinValue}}, 0.4f},
        CombineCase{"ControlsInRegistrationOrderB", 1, 1, 1, 1, false, 0,
                    {{0.4f, Type::MinValue}, {0.5f, Type::Multiplicative}}, 0.2f},
        CombineCase{"ControlsApplyToTheCheatMenuValue", 1, 1, 1, 1, true, 0.5f, {{0.5f, Type::Multiplicative}}, 0.25f},
        CombineCase{"ControlAboveOneIsCapped", 1, 1, 1, 1, false, 0, {{4.0f, Type::Multiplicative}}, 1.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TimeManagerTest, WithCheatsAScaleAboveOneIsApplied) {
  CheatManager::SetCheatsEnabledForTests(true);
  TimeManager::SetDebugTimeScale(2.0f);
  EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 2.0f);
  TimeManager::SetCheatMenuTimeScale(3.0f);
  TimeManager::SetIsCheatMenuOpen(true);
  EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 3.0f) << "the cheat menu's value replaces the product";
  TimeManager::SetIsCheatMenuOpen(false);
  // With the menu closed the product counts again: debug 2 x control 1.5 = 3.
  controls.push_back(TimeManager::CreateTimeControl(1.5f, Type::Multiplicative));
  EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 3.0f);
  // The flag is static and this fixture's TearDown does not name it, so it is switched off here.
  // The setter that follows makes the manager combine again with the cap in force.
  CheatManager::SetCheatsEnabledForTests(false);
  TimeManager::SetTimeScale(0.75f);
  EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f) << "2 x 1.5 x 0.75 is cut to 1 without cheats";
}

// A negative input becomes 0, and the debug setter also limits its value to 100. The getters
// return the clamped value, not the one passed in.
TEST_F(TimeManagerTest, SettersClampTheirInput) {
  TimeManager::SetTimeScale(-1.0f);
  EXPECT_EQ(TimeManager::TimeScale(), 0.0f);
  TimeManager::SetCameraShakeTimeScale(-0.5f);
  EXPECT_EQ(TimeManager::CameraShakeTimeScale(), 0.0f);
  TimeManager::SetPlatformBackgroundTimeScale(-2.0f);
  EXPECT_EQ(TimeManager::PlatformBackgroundTimeScale(), 0.0f);
  TimeManager::SetCheatMenuTimeScale(-3.0f);
  EXPECT_EQ(TimeManager::CheatMenuTimeScale(), 0.0f);
  TimeManager::SetDebugTimeScale(500.0f);
  EXPECT_EQ(TimeManager::DebugTimeScale(), 100.0f);
  TimeManager::SetDebugTimeScale(-3.0f);
  EXPECT_EQ(TimeManager::DebugTimeScale(), 0.0f);
  EXPECT_EQ(engine::Time::TimeScale(), 0.0f) << "a negative factor stops the clock instead of being refused";
}

// The base of 0.125 leaves room under the cap of 1: two doublings give 0.125 x 4 = 0.5, and one
// halving then gives 0.125 x 2 = 0.25.
TEST_F(TimeManagerTest, DebugKeysDoubleHalveAndReset) {
  TimeManager::SetTimeScale(0.125f);
  TimeManager::SpeedUpDebug();
  TimeManager::SpeedUpDebug();
  EXPECT_EQ(TimeManager::DebugTimeScale(), 4.0f);
  EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.5f);
  TimeManager::SlowDownDebug();
  EXPECT_EQ(TimeManager::DebugTimeScale(), 2.0f);
  EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.25f);
  TimeManager::ResetDebug();
  EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.125f);
  // From 1 the sixth doubling reaches 64; the seventh would be 128 and is held at 100.
  for (int i = 0; i < 10; ++i) TimeManager::SpeedUpDebug();
  EXPECT_EQ(TimeManager::DebugTimeScale(), 100.0f) << "doubling stops at the cap";
}

// A listener receives the combined, capped scale, not the factor that was set, and hears nothing
// when that result stays the same.
TEST_F(TimeManagerTest, ListenersHearOnlyRealChanges) {
  TimeManager::SetTimeScale(0.5f);
  TimeManager::SetTimeScale(0.5f);
  TimeManager::SetCameraShakeTimeScale(1.0f);
  EXPECT_EQ(updates, std::vector<float>{0.5f});
  // Within the engine's approximate equality of the current scale.
  TimeManager::SetTimeScale(0.5f + 1e-8f);
  EXPECT_EQ(updates.size(), 1u);
  TimeManager::SetDebugTimeScale(4.0f);  // 2, capped to 1
  TimeManager::SetDebugTimeScale(8.0f);  // 4, still 1
  EXPECT_EQ(updates, (std::vector<float>{0.5f, 1.0f}));
}

TEST_F(TimeManagerTest, ResetPutsTheEngineOnOneAndKeepsBackgroundCheatFlagAndControls) {
  TimeManager::SetTimeScale(0.5f);
  TimeManager::SetCameraShakeTimeScale(0.5f);
  TimeManager::SetDebugTimeScale(0.5f);
  TimeManager::SetPlatformBackgroundTimeScale(0.5f);
  TimeManager::SetCheatMenuTimeScale(0.75f);
  controls.push_back(TimeManager::CreateTimeControl(0.5f, Type::Multiplicative));
  updates.clear();

  TimeManager::Reset();
  EXPECT_EQ(engine::Time::TimeScale(), 1.0f) << "set directly, without the combination";
  EXPECT_EQ(updates, std::vector<float>{1.0f});
  EXPECT_EQ(TimeManager::TimeScale(), 1.0f);
  EXPECT_EQ(TimeManager::CameraShakeTimeScale(), 1.0f);
  EXPECT_EQ(TimeManager::DebugTimeScale(), 1.0f);
  EXPECT_EQ(TimeManager::CheatMenuTimeScale(), 0.0f);
  EXPECT_EQ(TimeManager::PlatformBackgroundTimeScale(), 0.5f);

  // The next change combines the kept background factor and control again.
  TimeManager::SetTimeScale(1.0f);
  EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.25f);
}

TEST_F(TimeManagerTest, ReleasedOrDestroyedControlsLeaveTheProduct) {
  auto half = TimeManager::CreateTimeControl(0.5f, Type::Multiplicative);
  auto floor = TimeManager::CreateTimeControl(0.1f, Type::MinValue);
  EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.1f);

  // Release unregisters the control while the object lives on in its unique_ptr, so later calls on
  // it are still valid but no longer affect the scale.
  floor->Release();
  EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.5f);
  updates.clear();
  floor->Release();
  floor->SetTimeScale(0.05f);  // no longer registered: changes nothing
  EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.5f);
  EXPECT_TRUE(updates.empty());

  half->SetTimeScale(0.25f);
  EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.25f);
  half->SetControlType(Type::MinValue);
  EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.25f);
  // As a MinValue, 2 cannot lower the running value of 1, so the result is 1.
  half->SetTimeScale(2.0f);
  EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
  // Back below 1, so that the destruction that follows has a visible effect: 0.25 returns to 1.
  half->SetTimeScale(0.25f);
  half.reset();
  EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f) << "destroying a control recomputes";
}

}  // namespace
