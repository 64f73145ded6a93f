/*
 * Tests the Platform base class through the desktop platform that Platform::Init makes current.
 * The fixture starts the engine, the core loop and the platform for every test, and puts faked
 * memory and screen values back afterwards. Many checks set global engine state, call the
 * platform, and then read that state or a list of the events heard. Several follow a
 * record-and-restore pattern, in which the first recorded value must survive repeated calls until
 * it is restored. Handlers such as readInputHandler and switchMainCamera are static, so the tests
 * replace them to feed input or to watch calls.
 */
#include "persistence/Platform.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/App.h"
#include "engine/platform/Files.h"
#include "engine/platform/Memory.h"
#include "engine/platform/Screen.h"
#include "engine/render/Shader.h"
#include "foundation/CoreLoop.h"
#include "persistence/DesktopPlatform.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::LogLevel;
using MenuActions = Platform::MenuActions;

class PlatformTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // App data goes under the test's own persistent folder. This comes before Platform::Init so
    // that start-up already sees the redirected path.
    engine::App::SetDataFolder(engine::Files::Combine(PersistentFolder(), "app-data"));
    CoreLoop::Init();
    // Added before Init, because the announcement is made during Init and a later listener would
    // miss it.
    Platform::PlatformBecameCurrent.Add([this] { ++becameCurrent; });
    Platform::Init();
    platform = Platform::Current();
    ASSERT_NE(platform, nullptr);
  }
  void TearDown() override {
    // The faked values are global, and would leak into the next test if they were left in place.
    engine::Memory::ResetForTests();
    engine::Screen::ResetForTests();
    EngineTest::TearDown();
  }

  // Borrowed from Platform::Current(), not owned. It must not be used once the engine has been
  // shut down.
  Platform* platform = nullptr;
  int becameCurrent = 0;
};

TEST_F(PlatformTest, InitMakesTheDesktopPlatformCurrentAndAnnouncesIt) {
  EXPECT_NE(dynamic_cast<DesktopPlatform*>(platform), nullptr);
  EXPECT_EQ(becameCurrent, 1);
  EXPECT_EQ(platform->GraphicsTier(), Platform::GraphicsTiers::High);
}

TEST_F(PlatformTest, NoPlatformAfterTheEngineStops) {
  engine::Engine::Shutdown();
  EXPECT_EQ(Platform::Current(), nullptr);
  // The listener from SetUp captures this fixture, so one that outlived the engine's stop could be
  // called after the fixture is gone.
  EXPECT_TRUE(Platform::PlatformBecameCurrent.Empty());
  // Starts the engine again so that TearDown finds it running, as it does after the other tests.
  engine::Engine::Init(Config());
}

TEST_F(PlatformTest, SlotIndexesAndFileNames) {
  // Valid slots run from 0 to 4, so -1 and 5 are the nearest values on either side.
  for (int slot : {-1, 5, 6, -100}) EXPECT_FALSE(Platform::IsSaveSlotIndexValid(slot)) << slot;
  for (int slot : {0, 1, 2, 3, 4}) EXPECT_TRUE(Platform::IsSaveSlotIndexValid(slot)) << slot;
  using Usage = Platform::SaveSlotFileNameUsage;
  struct Case {
    int slot;
    Usage usage;
    const char* name;
  };
  // Slot 0 has no number in its name, while the others do: slot 3 gives "user3.dat". The usage
  // then adds its suffix after ".dat".
  const Case cases[] = {
      {0, Usage::Primary, "user.dat"},     {0, Usage::Backup, "user.dat.bak"},
      {3, Usage::Primary, "user3.dat"},    {3, Usage::BackupMarkedForDeletion, "user3.dat.del"},
      {4, Usage::Backup, "user4.dat.bak"}, {1, Usage::Primary, "user1.dat"},
  };
  for (const Case& c : cases) EXPECT_EQ(Platform::GetSaveSlotFileName(c.slot, c.usage), c.name) << c.name;
}

TEST_F(PlatformTest, ShaderLevelPerTier) {
  // Tiers 0 to 3 give 700 plus 100 per tier, so tier 3 gives 1000. A number outside them gives the
  // largest int, which sets no practical limit.
  const std::pair<int, int> cases[] = {{0, 700}, {1, 800}, {2, 900}, {3, 1000}, {4, 2147483647}, {-1, 2147483647}};
  for (const auto& [tier, lod] : cases) {
    EXPECT_EQ(Platform::GetMaximumShaderLOD(static_cast<Platform::GraphicsTiers>(tier)), lod) << tier;
  }
}

TEST_F(PlatformTest, GraphicsTierChangesReachTheShaderLevelAndListeners) {
  std::vector<Platform::GraphicsTiers> heard;
  Platform::GraphicsTierChanged.Add([&](Platform::GraphicsTiers t) { heard.push_back(t); });
  platform->ChangeGraphicsTier(Platform::GraphicsTiers::High, false);
  EXPECT_TRUE(heard.empty()) << "same tier, not forced";
  platform->ChangeGraphicsTier(Platform::GraphicsTiers::Low, false);
  EXPECT_EQ(engine::Shader::GlobalMaximumLod(), 800);
  platform->ChangeGraphicsTier(Platform::GraphicsTiers::Low, true);
  platform->ResolutionMode(Platform::ResolutionModes::Scale);
  // Three calls were heard: the change to Low, the forced repeat of Low, and the new resolution
  // mode, which raises the same event although the tier stayed as it was.
  EXPECT_EQ(heard, (std::vector<Platform::GraphicsTiers>(3, Platform::GraphicsTiers::Low)));
  EXPECT_EQ(platform->ResolutionMode(), Platform::ResolutionModes::Scale);

  // The override hides the chosen mode without replacing it. The screen fade drops the override,
  // so Scale shows again and listeners are told a fourth time.
  platform->resolutionModeOverride = Platform::ResolutionModes::Native;
  EXPECT_EQ(platform->ResolutionMode(), Platform::ResolutionModes::Native);
  platform->OnScreenFaded();
  EXPECT_EQ(platform->ResolutionMode(), Platform::ResolutionModes::Scale);
  EXPECT_EQ(heard.size(), 4u);
  platform->OnScreenFaded();
  EXPECT_EQ(heard.size(), 4u) << "nothing held, nothing changed";
}

TEST_F(PlatformTest, ScreenModeEventOnlyOnChange) {
  std::vector<Platform::ScreenModeState> heard;
  platform->OnScreenModeChanged.Add([&](Platform::ScreenModeState s) { heard.push_back(s); });
  // Standard is already the mode at start, so setting it again must stay silent.
  platform->ScreenMode(Platform::ScreenModeState::Standard);
  EXPECT_TRUE(heard.empty());
  EXPECT_FALSE(platform->IsRunningOnHandHeld());
  platform->ScreenMode(Platform::ScreenModeState::HandHeld);
  platform->ScreenMode(Platform::ScreenModeState::HandHeld);
  EXPECT_EQ(heard, (std::vector<Platform::ScreenModeState>{Platform::ScreenModeState::HandHeld}));
  EXPECT_TRUE(platform->IsRunningOnHandHeld());
  EXPECT_TRUE(platform->IsTargetHandHeld(Platform::HandHeldTypes::None));
  // Hand-held screen mode alone does not pass for a named device: None matches here, SteamDeck
  // does not.
  EXPECT_FALSE(platform->IsTargetHandHeld(Platform::HandHeldTypes::SteamDeck));
}

TEST_F(PlatformTest, MenuActions) {
  struct Case {
    const char* name;
    bool implicitController;
    bool submit, cancel, jump, attack, cast;
    MenuActions expected;
  };
  // The flags are in the order submit, cancel, jump, attack, cast. Rows with two presses fix which
  // one wins: jump beats cast, and with an implicit controller cancel beats jump and submit beats
  // attack.
  const Case cases[] = {
      {"jump and cast", false, false, false, true, false, true, MenuActions::Submit},
      {"attack alone", false, false, false, false, true, false, MenuActions::Cancel},
      {"cast alone", false, false, false, false, false, true, MenuActions::Cancel},
      {"submit alone", false, true, false, false, false, false, MenuActions::Submit},
      {"cancel alone", false, false, true, false, false, false, MenuActions::Cancel},
      {"nothing", false, false, false, false, false, false, MenuActions::None},
      {"implicit: cancel and jump", true, false, true, true, false, false, MenuActions::Cancel},
      {"implicit: submit and attack", true, true, false, false, true, false, MenuActions::Submit},
      {"implicit: jump alone", true, false, false, true, false, false, MenuActions::Submit},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto source =
        c.implicitController ? engine::BindingSourceType::DeviceBindingSource : engine::BindingSourceType::KeyBindingSource;
    // The handler is static and outlives this pass of the loop, so it captures source by value; a
    // reference would dangle.
    Platform::readInputHandler = [source] {
      return std::optional<Platform::InputHandlerState>({source, GlobalEnums::GamepadType::PS4});
    };
    EXPECT_EQ(platform->IsControllerImplicit(), c.implicitController);
    EXPECT_EQ(platform->WasLastInputKeyboard(), !c.implicitController);
    EXPECT_EQ(platform->GetMenuAction(c.submit, c.cancel, c.jump, c.attack, c.cast), c.expected);
  }
  // Without a handler both answers are false, so neither can be worked out as the opposite of the
  // other.
  Platform::readInputHandler = nullptr;
  EXPECT_FALSE(platform->IsControllerImplicit()) << "no input handler";
  EXPECT_FALSE(platform->WasLastInputKeyboard());
}

struct FakeButton {
  bool pressed = false;
  bool WasPressed() const { return pressed; }
};
// GetMenuAction takes this struct as a template argument, so the member names and WasPressed must
// match what it reads.
struct FakeHeroActions {
  FakeButton menuSubmit, menuCancel, jump, attack, cast;
};

TEST_F(PlatformTest, MenuActionFromTheActionSetCanIgnoreAttack) {
  FakeHeroActions actions;
  actions.attack.pressed = true;
  EXPECT_EQ(platform->GetMenuAction(actions, false), MenuActions::Cancel);
  EXPECT_EQ(platform->GetMenuAction(actions, true), MenuActions::None);
}

TEST_F(PlatformTest, TargetFrameRateChoosesVerticalSync) {
  struct Case {
    uint32_t numerator, denominator;
    int frameRate;
    int vSync;
  };
  // The sync count is the refresh rate divided by the target when that comes out nearly whole:
  // 144/48 gives 3, and 60000/1001 is about 59.94, which over 30 rounds to 2. 60/50 is 1.2, so
  // sync is turned off with 0, as it is for -1.
  const Case cases[] = {
      {60, 1, 30, 2}, {60, 1, 50, 0}, {60000, 1001, 30, 2}, {60000, 1001, 60, 1}, {144, 1, 48, 3}, {60, 1, -1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.frameRate);
    engine::Screen::SetCurrentResolutionForTests({1920, 1080, {c.numerator, c.denominator}});
    // Known starting values, so that the restore at the end of each case can be checked against 1
    // and 120.
    engine::Time::SetVSyncCount(1);
    engine::Time::SetTargetFrameRate(120);
    platform->SetTargetFrameRate(c.frameRate);
    EXPECT_EQ(platform->VSyncCount(), c.vSync);
    EXPECT_EQ(engine::Time::TargetFrameRate(), c.frameRate);
    EXPECT_TRUE(platform->RestoreFrameRate());
    EXPECT_EQ(platform->VSyncCount(), 1);
    EXPECT_EQ(engine::Time::TargetFrameRate(), 120);
  }
  log.Clear();
  // Zero is refused before anything is recorded or changed, which is why the restore below has
  // nothing to do.
  platform->SetTargetFrameRate(0);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Cannot set target frame rate to 0."));
  EXPECT_EQ(engine::Time::TargetFrameRate(), 120);
  EXPECT_FALSE(platform->RestoreFrameRate()) << "nothing recorded";
}

TEST_F(PlatformTest, SecondRecordKeepsTheFirst) {
  engine::Time::SetTargetFrameRate(60);
  EXPECT_TRUE(platform->RecordFrameRate(engine::Screen::CurrentResolution()));
  engine::Time::SetTargetFrameRate(24);
  // A second record is refused. Otherwise the restore would bring back 24, the temporary rate,
  // instead of 60. Restoring also uses up the record, so a second restore fails.
  EXPECT_FALSE(platform->RecordFrameRate(engine::Screen::CurrentResolution()));
  EXPECT_TRUE(platform->RestoreFrameRate());
  EXPECT_EQ(engine::Time::TargetFrameRate(), 60);
  EXPECT_FALSE(platform->RestoreFrameRate());
}

TEST_F(PlatformTest, LoadingPriorityReturnsToTheValueBeforeTheFirstRaise) {
  using P = engine::BackgroundLoadingPriority;
  engine::App::SetLoadingPriority(P::BelowNormal);
  std::vector<bool> camera;
  Platform::switchMainCamera = [&](bool on) { camera.push_back(on); };
  platform->SetSceneLoadState(true, true);
  EXPECT_EQ(engine::App::LoadingPriority(), P::High);
  // Raising twice must not remember High as the value to return to, or the next call would leave
  // the priority at High.
  platform->SetSceneLoadState(true, true);
  platform->SetSceneLoadState(false, false);
  EXPECT_EQ(engine::App::LoadingPriority(), P::BelowNormal);
  platform->SetSceneLoadState(true, false);
  EXPECT_EQ(engine::App::LoadingPriority(), P::BelowNormal);
  // The camera switch receives the opposite of the second argument on every call, repeats
  // included: true, true, false, false becomes false, false, true, true.
  EXPECT_EQ(camera, (std::vector<bool>{false, false, true, true}));
}

TEST_F(PlatformTest, AllocatableMemoryEstimate) {
  struct Case {
    int64_t reserved, unused, systemMb;
    int32_t expected;
  };
  // reservedMB vs half the system memory, minus what is in use.
  const Case cases[] = {
      {3000LL * 1048576, 1000LL * 1048576, 4000, 1000},  // max(3000, 2000) - 2000
      {1000LL * 1048576, 0, 8000, 3000},                 // max(1000, 4000) - 1000
      {1048575, 0, 3, 1},                                // max(0, 1) - 0
  };
  // The last row checks rounding down: 1048575 bytes is one short of a megabyte and counts as 0,
  // and half of 3 MB counts as 1.
  for (const Case& c : cases) {
    engine::Memory::SetReservedBytesForTests(c.reserved);
    engine::Memory::SetUnusedReservedBytesForTests(c.unused);
    engine::Memory::SetSystemMemoryMbForTests(c.systemMb);
    EXPECT_EQ(platform->GetEstimateAllocatableMemoryMB(), c.expected);
  }
}

TEST_F(PlatformTest, MountNoticeOnlyWithListenersAndOnALaterFrame) {
  // Nobody is listening yet, so this notice must be dropped and not queued. If it were queued, the
  // listener added next would hear true as well as false.
  platform->LoadSharedDataAndNotify(true);
  std::vector<bool> heard;
  Platform::OnSaveStoreStateChanged.Add([&](bool mounted) { heard.push_back(mounted); });
  platform->LoadSharedDataAndNotify(false);
  EXPECT_TRUE(heard.empty());
  // The notice is delivered by a later frame and not inside the call, so frames have to run before
  // it is heard.
  Frames(2);
  EXPECT_EQ(heard, std::vector<bool>{false});
}

TEST_F(PlatformTest, BaseDefaults) {
  EXPECT_TRUE(platform->IsSaveStoreMounted());
  EXPECT_TRUE(platform->WillDisplayQuitButton());
  EXPECT_TRUE(platform->FetchScenesBeforeFade());
  EXPECT_EQ(platform->SaveImportLabel(), "Save Import");
  EXPECT_EQ(platform->MaxVideoFrameRate(), 60);
  EXPECT_EQ(platform->GetAcceptRejectInputStyle(GlobalEnums::GamepadType::SWITCH_PRO_CONTROLLER),
            Platform::AcceptRejectInputStyles::NonJapaneseStyle);
  // Becomes true only if the callback runs and is given false, so one check covers both. No frames
  // are run, so the answer must come within the call.
  bool gotFalse = false;
  platform->SaveScreenCapture(nullptr, [&](bool ok) { gotFalse = !ok; });
  EXPECT_TRUE(gotFalse);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "SaveScreenCapture not implemented"));
  bool gotNone = false;
  platform->LoadScreenCaptures([&](auto captures) { gotNone = !captures.has_value(); });
  EXPECT_TRUE(gotNone);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "LoadScreenCaptures not implemented"));
  EXPECT_EQ(platform->UserDataDirectory(), PersistentFolder());
}

}  // namespace
