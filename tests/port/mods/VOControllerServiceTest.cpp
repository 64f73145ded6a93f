#include <algorithm>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/android/Android.h"
#include "engine/android/AndroidConfig.h"
#include "engine/android/VOController.h"
#include "engine/core/Destroy.h"
#include "engine/core/ManualExecutor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/DeviceBindingSource.h"
#include "engine/input/InputControlType.h"
#include "engine/platform/App.h"
#include "engine/platform/JavaBridge.h"
#include "engine/reflect/Messages.h"
#include "engine/scene/Scenes.h"
#include "input/InputHandler.h"
#include "port/mods/VOControllerService.h"
#include "port/mods/VOInputDebug.h"
#include "tests/flow/GameManagerFixture.h"

namespace {

using engine::InputControlType;
using GlobalEnums::GamepadType;

// A game manager with its input handler, on frames of 0.01 s, and the service made by its
// start-up hook. Android tests install the stand-ins first.
class ControllerServiceTest : public flowtest::GameManagerTest {
 protected:
  // The manager and one frame come first, because InputHandler::Instance is read right after them.
  // A failed ASSERT here makes gtest skip the test body, so tests use input without a check.
  void SetUp() override {
    GameManagerTest::SetUp();
    MakeManager();
    EnterScene("Room_A");
    Clock().Step(0.01);
    Frames(1);
    input = InputHandler::Instance;
    ASSERT_NE(input, nullptr);
  }
  void TearDown() override {
    // The service keeps its detector handle for the run; the run ends here.
    if (service != nullptr) engine::DestroyNow(service->Object());
    // Compared only after the service is destroyed, since it holds its detector handle until then.
    // Off Android no starting count was taken, so the check is skipped.
    if (android) {
      EXPECT_EQ(engine::JavaBridge::LiveHandles(), handlesAtStart) << "the start-up handles are released";
    }
    GameManagerTest::TearDown();
  }

  // Call this before Boot, so that the service finds the platform and the detector in place when
  // it starts. With a null pad the installed controller keeps the state it starts with.
  void UseAndroid(const engine::android::ControllerPad* pad = nullptr) {
    android = true;
    // Counted before Install, so a handle made from here on and not released shows up in TearDown.
    handlesAtStart = engine::JavaBridge::LiveHandles();
    engine::App::SetPlatform(engine::PlatformId::Android);
    androidConfig.executor = &executor;
    engine::android::Install(androidConfig);
    if (pad != nullptr) engine::android::Controller().SetPad(*pad);
  }

  // The service is looked up in the world and kept in the fixture, so TearDown can destroy it.
  // EXPECT is used because gtest's ASSERT macros cannot stand in a function that returns a value.
  VOControllerService& Boot() {
    VOControllerService::Boot();
    service = engine::World::FindFirst<VOControllerService>();
    EXPECT_NE(service, nullptr);
    return *service;
  }

  // Frames until `condition` holds; the real time it took, or a negative number after `limit` s.
  double FramesUntil(const std::function<bool()>& condition, double limit = 5.0) {
    // The condition is tested before each frame, so one that already holds gives 0 without running
    // a frame.
    const double start = engine::Time::RealTimeDouble();
    while (engine::Time::RealTimeDouble() - start < limit) {
      if (condition()) return engine::Time::RealTimeDouble() - start;
      Frames(1);
    }
    // One more look after the limit catches a condition met by the very last frame. Callers must
    // check for a result of at least 0, since the -1 of a timeout would pass an upper bound alone.
    return condition() ? engine::Time::RealTimeDouble() - start : -1.0;
  }
  void RunFor(double seconds) {
    // The 1e-9 in the loop absorbs the rounding of many added 0.01 s steps: 0.5 s is meant to be
    // 50 frames, not 51.
    const double end = engine::Time::RealTimeDouble() + seconds;
    while (engine::Time::RealTimeDouble() < end - 1e-9) Frames(1);
  }

  static bool Has(const engine::InputAction& action, InputControlType control) {
    return action.HasBinding(engine::DeviceBindingSource(control));
  }
  // Which face button accepts and which cancels, as "submit/cancel": "A/B" is western.
  std::string MenuButtons() const {
    const HeroActions& a = *input->inputActions;
    // An action with both buttons gives "AB" and one with neither gives an empty string, so
    // comparing with "A/B" also shows that no opposite button is left over.
    auto one = [](const engine::InputAction& action) {
      std::string out;
      if (Has(action, InputControlType::Action1)) out += "A";
      if (Has(action, InputControlType::Action2)) out += "B";
      return out;
    };
    return one(a.menuSubmit) + "/" + one(a.menuCancel);
  }
  // What a game mapping with accept on the right face button leaves.
  void EasternMenuButtons() {
    input->RemoveGamepadUIInputActions();
    input->inputActions->menuSubmit.AddBinding(InputControlType::Action2);
    input->inputActions->menuCancel.AddBinding(InputControlType::Action1);
    // An ASSERT in a helper ends the helper and marks the test failed, but the calling test runs
    // on.
    ASSERT_EQ(MenuButtons(), "B/A");
  }
  // Counts the entries that begin with the prefix; rfind with position 0 can match nowhere else.
  // The trailing space in prefixes such as "VOController det " keeps longer words out of the
  // count.
  int Logged(const std::string& prefix) const {
    const std::vector<std::string> texts = log.Texts();
    return int(
        std::count_if(texts.begin(), texts.end(), [&](const std::string& t) { return t.rfind(prefix, 0) == 0; }));
  }

  InputHandler* input = nullptr;
  VOControllerService* service = nullptr;
  bool android = false;
  int handlesAtStart = 0;
  engine::ManualExecutor executor;
  engine::android::AndroidConfig androidConfig;
};

// ---- The family ----

TEST_F(ControllerServiceTest, TargetTypeTakesTheForcedFamilyInAnyCaseElseTheDetectorsCode) {
  struct Case {
    const char* force;
    int32_t detected;
    GamepadType expected;
  };
  // A known family name wins over the detector in any letter case. AUTO, the empty string and an
  // unknown word such as "Pad_Z" fall through to the detected code, and there a code without a
  // family of its own, 42 for instance, gives XBOX_360.
  const Case cases[] = {
      {"ps5", VOControllerService::T_NONE, GamepadType::PS5},
      {"Ps4", VOControllerService::T_PS5, GamepadType::PS4},
      {"switch", VOControllerService::T_XBOX, GamepadType::SWITCH_PRO_CONTROLLER},
      {"Nintendo", VOControllerService::T_NONE, GamepadType::SWITCH_PRO_CONTROLLER},
      {"xbox", VOControllerService::T_PS4, GamepadType::XBOX_360},
      {"XBOX_360", VOControllerService::T_PS4, GamepadType::XBOX_360},
      {"xbox_one", VOControllerService::T_PS4, GamepadType::XBOX_ONE},
      {"none", VOControllerService::T_PS5, GamepadType::NONE},
      {"AUTO", VOControllerService::T_NONE, GamepadType::XBOX_360},
      {"AUTO", VOControllerService::T_XBOX, GamepadType::XBOX_360},
      {"AUTO", VOControllerService::T_PS4, GamepadType::PS4},
      {"auto", VOControllerService::T_PS5, GamepadType::PS5},
      {"AUTO", VOControllerService::T_NINTENDO, GamepadType::SWITCH_PRO_CONTROLLER},
      {"AUTO", VOControllerService::T_UNKNOWN, GamepadType::XBOX_360},
      {"AUTO", 42, GamepadType::XBOX_360},
      {"", VOControllerService::T_PS4, GamepadType::PS4},
      {"Pad_Z", VOControllerService::T_NINTENDO, GamepadType::SWITCH_PRO_CONTROLLER},
  };
  // One service serves every case: no frame runs between them, so nothing but the loop writes
  // detType before TargetType reads it.
  VOControllerService& s = Boot();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.force) + " / " + std::to_string(c.detected));
    VOControllerService::ForceType = c.force;
    s.detType = c.detected;
    EXPECT_EQ(s.TargetType(), c.expected);
  }
}

TEST_F(ControllerServiceTest, OffAndroidTheForcedFamilyReachesTheGameOnceAndStays) {
  VOControllerService::ForceType = "ps5";
  Boot();
  Frames(1);
  EXPECT_EQ(input->activeGamepadType, GamepadType::PS5);
  EXPECT_TRUE(log.Contains("VOController applied GamepadType=PS5 (force='ps5')"));
  EXPECT_FALSE(service->ctrl.has_value()) << "no detector off Android";

  // A binding the player adds afterwards survives the reasserts: the mapping is redone only
  // when the family or the last applied one changes.
  ASSERT_TRUE(input->inputActions->jump.AddBinding(InputControlType::LeftBumper));
  RunFor(2.0);
  EXPECT_TRUE(Has(input->inputActions->jump, InputControlType::LeftBumper));
  // Two seconds hold several reasserts, so a count of 1 shows that a reassert with nothing new
  // stays silent.
  EXPECT_EQ(Logged("VOController applied"), 1);

  // A change of the forced family is applied at the next reassert.
  VOControllerService::ForceType = "AUTO";
  // The limit of 0.3 s is the quarter-second reassert interval plus a few frames of margin.
  EXPECT_GE(FramesUntil([&] { return input->activeGamepadType == GamepadType::XBOX_360; }, 0.3), 0.0);
  EXPECT_TRUE(log.Contains("VOController applied GamepadType=XBOX_360 (force='AUTO')"));
}

TEST_F(ControllerServiceTest, ADetectorChangeIsAppliedWithinAQuarterSecondOfItsPoll) {
  const engine::android::ControllerPad none{0, false, 0, 0, ""};
  UseAndroid(&none);
  Boot();
  EXPECT_TRUE(log.Contains("VOController service started"));
  // Start-up is left behind first, with the fallback family in place, so the change below is found
  // by a regular poll.
  RunFor(1.5);
  ASSERT_EQ(input->activeGamepadType, GamepadType::XBOX_360);

  engine::android::Controller().SetPad({VOControllerService::T_PS5, true, 0x054c, 0x0ce6, "Pad_B"});
  // The ids are printed as four upper-case hex digits with leading zeros, so 0x054c appears as
  // 0x054C. The type is the number behind T_PS5.
  const std::string det = "VOController det type=3 hasGamepad=True vid=0x054C pid=0x0CE6 name='Pad_B'";
  ASSERT_GE(FramesUntil([&] { return log.Contains(det); }, 1.1), 0.0) << "read at the next poll, within 1 s";
  EXPECT_EQ(service->detName, "Pad_B");
  // The wait of 0.5 s is longer than the bound checked below, so a late change reports its real
  // delay instead of a bare timeout.
  const double applied = FramesUntil([&] { return input->activeGamepadType == GamepadType::PS5; }, 0.5);
  EXPECT_GE(applied, 0.0);
  // The small addition covers floating-point error when the change lands exactly on the interval.
  EXPECT_LE(applied, 0.25 + 1e-6);
  EXPECT_TRUE(log.Contains("VOController applied GamepadType=PS5 (force='AUTO')"));
}

TEST_F(ControllerServiceTest, TheAndroidSidesNoticeByNameMakesTheNextPollReadAgain) {
  const engine::android::ControllerPad pad{VOControllerService::T_XBOX, true, 0x045e, 0x02ea, "Pad_A"};
  UseAndroid(&pad);
  Boot();
  Frames(1);
  ASSERT_EQ(Logged("VOController det "), 1);
  RunFor(2.0);
  EXPECT_EQ(Logged("VOController det "), 1) << "an unchanged counter is not read again";

  // The message finds its receiver by object name, so the service's object must keep the name
  // VOControllerService.
  engine::MessageToNamed("VOControllerService", "OnControllerChanged", "Pad_A");
  Frames(1);
  // The handler itself reads nothing. It sets the remembered counter to the smallest int32, which
  // differs from the detector's current counter, and so the next poll takes the pad for a changed
  // one.
  EXPECT_EQ(service->lastSeq, std::numeric_limits<int32_t>::min());
  EXPECT_GE(FramesUntil([&] { return Logged("VOController det ") == 2; }, 1.1), 0.0);
  for (const std::string& error : log.Texts(engine::LogLevel::Error)) {
    EXPECT_EQ(error.find("OnControllerChanged"), std::string::npos) << error;
    EXPECT_EQ(error.find("MessageToNamed"), std::string::npos) << error;
  }
}

TEST_F(ControllerServiceTest, AReadThatFailsOnceIsReadWholeAtTheNextPoll) {
  const engine::android::ControllerPad pad{VOControllerService::T_XBOX, true, 0x045e, 0x02ea, "Pad_A"};
  UseAndroid(&pad);
  Boot();
  Frames(1);
  ASSERT_EQ(Logged("VOController det "), 1);

  // The pad changes; the first poll after it cannot read the name.
  engine::JavaBridge::ScriptFailure("com.zorvet.voaux.VOController", "getName", "gone", 1);
  // The failure is scripted for a single call before the pad changes, so it hits the first poll
  // that notices the new pad, and the poll after it succeeds.
  engine::android::Controller().SetPad({VOControllerService::T_PS5, true, 0x054c, 0x0ce6, "Pad_B"});
  // Long enough for one poll at a 1 s interval and too short for two, so the retry is still to
  // come.
  RunFor(1.05);
  EXPECT_EQ(Logged("VOController det "), 1) << "the failed poll takes nothing";
  // The type is unchanged although only the name could not be read: a poll stores its fields
  // together or not at all. The counter must stay unaccepted too, or the next poll would see
  // nothing new.
  EXPECT_EQ(service->detType, VOControllerService::T_XBOX);
  EXPECT_EQ(service->detName, "Pad_A");

  const std::string det = "VOController det type=3 hasGamepad=True vid=0x054C pid=0x0CE6 name='Pad_B'";
  ASSERT_GE(FramesUntil([&] { return log.Contains(det); }, 1.1), 0.0) << "read again at the next poll";
  EXPECT_EQ(Logged("VOController det "), 2);
  EXPECT_EQ(service->detType, VOControllerService::T_PS5);
  EXPECT_EQ(service->detVid, 0x054c);
  EXPECT_EQ(service->detPid, 0x0ce6);
  EXPECT_EQ(service->detName, "Pad_B");
}

TEST_F(ControllerServiceTest, ADetectorThatWillNotStartIsLoggedAndStillPolled) {
  UseAndroid();
  // Scripted before Boot, because that is where the detector is started.
  engine::JavaBridge::ScriptFailure("com.zorvet.voaux.VOController", "start", "boom", 1);
  engine::android::Controller().SetPad({VOControllerService::T_NINTENDO, true, 0x057e, 0x2009, "Pad_C"});
  Boot();
  EXPECT_TRUE(log.Contains("VOController start err boom"));
  EXPECT_FALSE(log.Contains("VOController service started"));
  // A single frame is enough for the first read and its use, so the failed start costs no extra
  // wait.
  Frames(1);
  EXPECT_EQ(service->detType, VOControllerService::T_NINTENDO);
  EXPECT_EQ(input->activeGamepadType, GamepadType::SWITCH_PRO_CONTROLLER);
}

// ---- The touch pad ----

struct TouchCase {
  // Becomes part of the test's name, so it must be unique and made of letters, digits or
  // underscores.
  const char* name;
  const char* mode;
  bool onAndroid;
  // Must be false in desktop cases: no pad is installed there, and the expected log line is built
  // from this value.
  bool gamepad;
  bool shown;
};

class TouchModeTest : public ControllerServiceTest, public ::testing::WithParamInterface<TouchCase> {};

TEST_P(TouchModeTest, ThePadFollowsItsModeAndTheDetectedGamepad) {
  const TouchCase& c = GetParam();
  const engine::android::ControllerPad pad{VOControllerService::T_XBOX, c.gamepad, 1, 2, "Pad_A"};
  if (c.onAndroid) UseAndroid(&pad);
  VOControllerService::TouchMode = c.mode;
  Boot();
  Frames(2);
  EXPECT_EQ(VOInputDebug::TouchEnabled, c.shown);
  // The mode is logged as it was given, not in a normal form: the empty mode gives "(mode=''
  // hasGamepad=False)".
  const std::string line =
      std::string("VOController touch ON (mode='") + c.mode + "' hasGamepad=" + (c.gamepad ? "True" : "False") + ")";
  // Checks both ways: the ON line must be there when the pad is shown and absent when it is not.
  EXPECT_EQ(log.Contains(line), c.shown) << line;
}

// On and off ignore the gamepad. Any other word here, the empty one and "sideways" included, acts
// as auto and shows the pad only without a gamepad.
INSTANTIATE_TEST_SUITE_P(Modes, TouchModeTest,
                         ::testing::Values(TouchCase{"OffWithoutPad", "OFF", true, false, false},
                                           TouchCase{"OffOnDesktop", "off", false, false, false},
                                           TouchCase{"OnWithPad", "on", true, true, true},
                                           TouchCase{"OnOnDesktop", "ON", false, false, true},
                                           TouchCase{"AutoWithPad", "auto", true, true, false},
                                           TouchCase{"AutoWithoutPad", "auto", true, false, true},
                                           TouchCase{"AutoOnDesktop", "AUTO", false, false, true},
                                           TouchCase{"EmptyIsAuto", "", true, false, true},
                                           TouchCase{"OtherWordIsAuto", "sideways", true, true, false}),
                         [](const ::testing::TestParamInfo<TouchCase>& info) { return std::string(info.param.name); });

TEST_F(ControllerServiceTest, AutoShowsThePadExactlyWhileNoGamepadIsConnected) {
  const engine::android::ControllerPad none{0, false, 0, 0, ""};
  UseAndroid(&none);
  Boot();
  Frames(1);
  ASSERT_TRUE(VOInputDebug::TouchEnabled);
  engine::android::Controller().SetPad({VOControllerService::T_PS4, true, 0x054c, 0x09cc, "Pad_D"});
  EXPECT_GE(FramesUntil([] { return !VOInputDebug::TouchEnabled; }, 1.1), 0.0);
  EXPECT_TRUE(log.Contains("VOController touch OFF (mode='auto' hasGamepad=True)"));
  engine::android::Controller().SetPad(none);
  EXPECT_GE(FramesUntil([] { return VOInputDebug::TouchEnabled; }, 1.1), 0.0);
  // ON at the start, OFF when the gamepad comes and ON when it goes: three changes give three
  // lines, and the polls between them add none.
  EXPECT_EQ(Logged("VOController touch "), 3);
}

// ---- Menu accept and cancel ----

TEST_F(ControllerServiceTest, AfterASceneLoadTheMenuButtonsAreWesternAgainAtOneAndOnePointSevenSeconds) {
  Boot();
  // This outlasts both rebind times, so the rebinds seen later belong to the loading of Room_B.
  RunFor(2.5);
  ASSERT_EQ(MenuButtons(), "A/B");
  engine::Scenes::Register("Room_B", [](engine::Scene&) {});
  engine::Scenes::Load("Room_B");
  Frames(1);
  ASSERT_EQ(engine::Scenes::Active().Name(), "Room_B");
  // Taken once the new scene is active. Each check below stands two frames, 0.02 s, before or
  // after the time it tests.
  const double loaded = engine::Time::RealTimeDouble();
  auto since = [&] { return engine::Time::RealTimeDouble() - loaded; };

  // The reapplied mapping has run by now; the game then moves accept to the right button.
  RunFor(0.5);
  EasternMenuButtons();
  while (since() < 0.98) Frames(1);
  EXPECT_EQ(MenuButtons(), "B/A") << "not before 1 s";
  while (since() < 1.02) Frames(1);
  EXPECT_EQ(MenuButtons(), "A/B") << "the first rebind";

  while (since() < 1.3) Frames(1);
  // The first rebind has made the buttons western again, so they are turned round once more;
  // otherwise the second rebind would change nothing visible.
  EasternMenuButtons();
  while (since() < 1.68) Frames(1);
  EXPECT_EQ(MenuButtons(), "B/A") << "not before 1.7 s";
  while (since() < 1.72) Frames(1);
  EXPECT_EQ(MenuButtons(), "A/B") << "the second rebind";
  EXPECT_TRUE(log.Contains("VOController menu accept/reject -> WESTERN (menuSubmit=A menuCancel=B)"));
  EXPECT_EQ(input->lastActiveController, engine::BindingSourceType::DeviceBindingSource);
}

TEST_F(ControllerServiceTest, TheRebindWaitsOnRealTime) {
  Boot();
  RunFor(2.5);
  engine::Scenes::Register("Room_B", [](engine::Scene&) {});
  engine::Scenes::Load("Room_B");
  Frames(1);
  RunFor(0.5);
  EasternMenuButtons();
  // Real time moves on between two frames, as it does during a long frame.
  Clock().AdvanceReal(1.3);
  // Real time is now about 1.8 s past the load, beyond both rebind times, while only some 51
  // frames have run. A wait that counted frames or game time would still be near 0.51 s and leave
  // "B/A".
  Frames(1);
  EXPECT_EQ(MenuButtons(), "A/B");
}

TEST_F(ControllerServiceTest, WithoutWesternAcceptNoRebindRunsAndTheLastInputIsTheGames) {
  VOControllerService::WesternAccept = false;
  Boot();
  RunFor(0.5);
  EasternMenuButtons();
  engine::Scenes::Register("Room_B", [](engine::Scene&) {});
  engine::Scenes::Load("Room_B");
  Frames(1);
  RunFor(0.5);
  // Set again because a scene load reapplies the game's mapping, which would undo the buttons set
  // before it.
  EasternMenuButtons();
  // Ends about 3 s after the load, well past 1 s and 1.7 s, so a rebind that was merely late would
  // show too.
  RunFor(2.5);
  EXPECT_EQ(MenuButtons(), "B/A");
  EXPECT_EQ(Logged("VOController menu accept/reject"), 0);
  // The rebind is what sets this to DeviceBindingSource in the scene-load test above; without it
  // the handler's own value stays.
  EXPECT_EQ(input->lastActiveController, engine::BindingSourceType::None);
}

}  // namespace
