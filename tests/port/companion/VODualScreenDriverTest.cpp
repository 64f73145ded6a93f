/*
 * Checks the companion's driver: how it is started, what its cameras and render target look like,
 * and the numbered steps it runs in each tick. Tests hook into the ticks through the static
 * stepHook, which is called with each step's number and may record it, change state or throw.
 * Later steps read what earlier ones wrote in the same tick, so their order is part of what is
 * tested. Because the hook and several settings are static, they outlast a single companion, and
 * tests that start another one clear the hook or replace it. The rest covers input toggles, the
 * reset on returning to the menu, and the cached logo.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/android/GpuPlugin.h"
#include "engine/android/VOAux.h"
#include "engine/core/Startup.h"
#include "engine/core/Time.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteDraw.h"
#include "engine/render/Texture.h"
#include "engine/core/World.h"
#include "engine/render/Render.h"
#include "engine/render/RenderTarget.h"
#include "port/companion/VODualScreen.h"
#include "port/mods/VOControllerService.h"
#include "port/mods/VOInputDebug.h"
#include "tests/port/companion/CompanionKit.h"

namespace {

using companiontest::CompanionTest;
using engine::LogLevel;

class VODualScreenDriverTest : public CompanionTest {
 protected:
  // Compares whole lines, so a line with anything added to it is not counted.
  int CountLine(const std::string& text) const {
    const auto lines = log.Texts(LogLevel::Info);
    return static_cast<int>(std::count(lines.begin(), lines.end(), text));
  }
};

// The platform is switched back after UseAndroid, so a missing plug-in cannot be the reason that
// no event is sent. The touch value shows that the tick still ran its other steps.
TEST_F(VODualScreenDriverTest, OffAndroidTheHookStartsTheCompanionAndNothingReachesThePlugIn) {
  // The stand-ins are installed, so a plug-in exists; only the platform keeps the helper off.
  UseAndroid();
  engine::App::SetPlatform(engine::PlatformId::LinuxPlayer);
  WriteLayout(R"({"touchAlpha": 0.5})");
  MakeCameras();
  MakeManager();
  VODualScreen::Boot();
  ASSERT_TRUE(VODualScreen::started);
  Frames(5);
  VODualScreen* ds = Companion();
  ASSERT_NE(ds, nullptr);
  EXPECT_EQ(ds->Object().name, "VODualScreen");
  EXPECT_FALSE(ds->auxStarted);
  EXPECT_EQ(engine::android::Gpu().EventCount(), 0) << "no frame is handed to the plug-in off Android";
  EXPECT_EQ(engine::Render::PendingPluginEvents(), 0);
  EXPECT_FLOAT_EQ(VOInputDebug::TouchAlpha, 0.5f) << "the other steps still run every frame";
}

// Boot does not create the companion on Android; the static flag stays false until something else
// starts it.
TEST_F(VODualScreenDriverTest, OnAndroidTheHookLeavesTheStartToTheSetUpScreen) {
  UseAndroid();
  VODualScreen::Boot();
  Frames(2);
  EXPECT_FALSE(VODualScreen::started);
  EXPECT_EQ(Companion(), nullptr);
}

TEST_F(VODualScreenDriverTest, ASecondStartCreatesNothing) {
  Start();
  const size_t objects = engine::World::AllObjects().size();
  // The count of all objects is compared as well, because a second start could leave stray cameras
  // behind without adding a second companion.
  VODualScreen::EnsureStarted();
  Frames(1);
  EXPECT_EQ(engine::World::FindAll<VODualScreen>(true).size(), 1u);
  EXPECT_EQ(engine::World::AllObjects().size(), objects);
}

// The four cameras share one target and draw by rising depth. The first has an empty layer mask
// and does nothing but clear to transparent; the others clear nothing, so each adds its layer on
// top of what is there. If one of them cleared, it would wipe the layers below it.
TEST_F(VODualScreenDriverTest, StartMakesTheTargetAndTheFourCamerasInRenderOrder) {
  VODualScreen& ds = Start();
  ASSERT_TRUE(ds.rt);
  EXPECT_EQ(ds.rt->name, "VOHudRT");
  EXPECT_EQ(ds.rt->Width(), 2480);
  EXPECT_EQ(ds.rt->Height(), 2160);
  EXPECT_EQ(ds.rt->DepthBits(), 16);
  EXPECT_TRUE(ds.rt->IsCreated());
  struct Row {
    engine::Camera* cam;
    const char* name;
    float depth;
    int mask;
    engine::ClearMode clear;
  };
  const std::vector<Row> rows = {
      {ds.clearCam.Get(), "VOClearCam", 98.0f, 0, engine::ClearMode::SolidColor},
      {ds.attrCam.Get(), "VOAttrCam", 99.0f, 1 << 3, engine::ClearMode::Nothing},
      {ds.hudCam2.Get(), "VOHudCam2", 100.0f, 1 << 6, engine::ClearMode::Nothing},
      {ds.promptCam.Get(), "VOPromptCam", 101.0f, 1 << 7, engine::ClearMode::Nothing},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ASSERT_NE(row.cam, nullptr);
    EXPECT_EQ(row.cam->Object().name, row.name);
    EXPECT_EQ(row.cam->Object().Scene(), &engine::World::PersistentScene());
    EXPECT_FLOAT_EQ(row.cam->depth, row.depth);
    EXPECT_EQ(row.cam->layerMask, row.mask);
    EXPECT_EQ(row.cam->clearMode, row.clear);
    EXPECT_TRUE(row.cam->ortho);
    // The aspect follows from the target: 2480 / 2160 = 1.14815.
    EXPECT_NEAR(row.cam->Aspect(), 1.1481482f, 1e-6f);
    EXPECT_EQ(row.cam->target.Get(), ds.rt.get());
  }
  EXPECT_EQ(ds.clearCam->clearColor, engine::Color(0.0f, 0.0f, 0.0f, 0.0f));
  EXPECT_FLOAT_EQ(ds.hudCam2->orthoHalfHeight, 8.0f);
}

// ---- Step order ----

// The steps a tick reached, in order, for every tick while recording.
struct StepLog {
  // One inner list per tick, opened by step 1. Steps that arrive before the first step 1 are
  // dropped, so a recording begun in mid-tick does not start with a partial list.
  std::vector<std::vector<int>> ticks;
  // The hook keeps a pointer to this object, so it must be cleared before the log goes out of
  // scope.
  void Install() {
    VODualScreen::stepHook = [this](int step) {
      if (step == 1) ticks.emplace_back();
      if (!ticks.empty()) ticks.back().push_back(step);
    };
  }
};

// Both ends are included. Steps(1, 22, {20}) gives 1 to 19, then 21 and 22.
std::vector<int> Steps(int from, int to, std::vector<int> skip = {}) {
  std::vector<int> out;
  for (int i = from; i <= to; ++i) {
    if (std::find(skip.begin(), skip.end(), i) == skip.end()) out.push_back(i);
  }
  return out;
}

// Steps 19 and 20 exclude each other: the first runs when the game's cameras exist, the second
// when they do not. All the other steps run either way.
TEST_F(VODualScreenDriverTest, ATickRunsItsStepsInOrderAndTakesOneOfTheTwoCameraBranches) {
  struct Case {
    const char* what;
    bool cameras;
    std::vector<int> steps;
  };
  const std::vector<Case> cases = {
      {"with the game's cameras", true, Steps(1, 22, {20})},
      {"without them", false, Steps(1, 22, {19})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.cameras) MakeCameras();
    Start();
    StepLog log;
    // Installed after Start, whose own tick would otherwise be recorded too and make the count
    // four.
    log.Install();
    Frames(3);
    ASSERT_EQ(log.ticks.size(), 3u) << "one tick per frame after the first";
    for (const auto& tick : log.ticks) EXPECT_EQ(tick, c.steps);
    // The hook is static and points at this round's local log, so it is cleared before Restart and
    // before the next round.
    VODualScreen::stepHook = nullptr;
    Restart();
  }
}

// The boot and loading frames have no camera hub: the tick asks for it without a line.
TEST_F(VODualScreenDriverTest, TicksBeforeTheCameraHubExistsLogNothing) {
  Start();
  // Drops what the start itself wrote, so the two counts below cover the three ticks alone.
  log.Clear();
  Frames(3);
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
  EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

// What an early step writes is what a later step of the same tick reads.
TEST_F(VODualScreenDriverTest, LaterStepsSeeWhatEarlierStepsWroteInTheSameTick) {
  TwoDisplays();
  MakeCameras();
  MakeManager();
  VODualScreen& ds = Start();

  // The reload (1) reaches the input settings (8).
  float alphaAtStep9 = -1.0f;
  bool written = false;
  VODualScreen::stepHook = [&](int step) {
    // The layout file is read just on ticks where cfgTick divides evenly by CfgPollTicks. Writing
    // it at step 1 of such a tick lets the same tick load it; at another time it would wait for
    // the next poll.
    if (step == 1 && !written && ds.cfgTick % VODualScreen::CfgPollTicks == 0) {
      WriteLayout(R"({"touchAlpha": 0.75})");
      written = true;
    } else if (step == 9 && written && alphaAtStep9 < 0.0f) {
      alphaAtStep9 = VOInputDebug::TouchAlpha;
    }
  };
  // This many frames are sure to include one polling tick, wherever the counter stood.
  Frames(VODualScreen::CfgPollTicks + 1);
  ASSERT_TRUE(written);
  EXPECT_FLOAT_EQ(alphaAtStep9, 0.75f);

  // The game options (3) force the dual screen off before the toggle (13) reads it.
  engine::Displays::ResetForTests();
  Restart();
  MakeCameras();
  VODualScreen& single = Start();
  // Starts as true, so the check below fails if step 14 is never reached.
  bool camsOnAt14 = true;
  VODualScreen::stepHook = [&](int step) {
    // Step 2 switches the option on by hand right before step 3 looks at it. With a single display
    // step 3 sets it back to 0, and step 13 then turns the cameras off.
    if (step == 2) single.cfg.dualScreen = 1;
    if (step == 14) camsOnAt14 = single.hudCam2->Enabled();
  };
  Frames(1);
  EXPECT_EQ(single.cfg.dualScreen, 0) << "one display";
  EXPECT_FALSE(camsOnAt14);

  // The inventory poll (11) hides the background (16), which the logo (21) and the capture
  // (19.6) follow in that tick.
  VODualScreen::stepHook = nullptr;
  TwoDisplays();
  Restart();
  MakeCameras();
  MakeManager();
  // Made before the start, so the logo can be baked and logoGo exists for the checks that follow.
  auto title = engine::Texture::Create(8, 4);
  title->name = "orvel_title";
  VODualScreen& shown = Start();
  Frames(1);
  ASSERT_TRUE(shown.bgShow);
  ASSERT_TRUE(shown.logoGo);
  EXPECT_FALSE(shown.logoGo->OwnActive());
  // The event opens the inventory between two ticks, so the next tick's poll is the first to see
  // it and steps 16 to 21 have to react without a delay of one tick.
  inventoryFsm->SendEvent("BUTTON PRESSED");
  bool bgAt17 = true;
  VODualScreen::stepHook = [&](int step) {
    if (step == 17) bgAt17 = shown.bgShow;
  };
  Frames(1);
  EXPECT_FALSE(bgAt17);
  EXPECT_TRUE(VODualScreen::GameInventoryOpen);
  EXPECT_TRUE(shown.logoGo->OwnActive()) << "the logo shows while the background does not";
  EXPECT_FALSE(shown.bgCaptureCam->Enabled());
}

// The tick remembers the compTab it saw last and drops a tap when the file brings a different one.
// A tap of -1 means none. Without the remembered value each tick would overwrite the tap.
TEST_F(VODualScreenDriverTest, AChangedCompTabWinsOverATapAndATapStaysOtherwise) {
  VODualScreen& ds = Start();
  EXPECT_EQ(ds.tab.lastCfg, 0) << "the first tick takes the layout's tab";
  ds.tab.tap = 2;
  Frames(3);
  EXPECT_EQ(ds.tab.tap, 2) << "an unchanged compTab leaves the tap";
  WriteLayout(R"({"compTab": 1})");
  Frames(VODualScreen::CfgPollTicks);
  EXPECT_EQ(ds.cfg.compTab, 1);
  EXPECT_EQ(ds.tab.tap, -1);
  EXPECT_EQ(ds.tab.lastCfg, 1);
}

// ---- Failed ticks ----

TEST_F(VODualScreenDriverTest, AThrowingStepSkipsTheRestOfTheTickAndTheNextTickRuns) {
  UseAndroid();
  MakeCameras();
  VODualScreen& ds = Start();
  const int events = engine::android::Gpu().EventCount();
  // Proves that good ticks hand frames over; otherwise the unchanged count after the failed tick
  // would say nothing.
  ASSERT_GT(events, 0);
  std::vector<int> reached;
  VODualScreen::stepHook = [&](int step) {
    reached.push_back(step);
    // The exception must end this tick and no more. Steps 6 onward are skipped, among them the
    // hand-off to the plug-in, and the next tick starts again at step 1.
    if (step == 5) throw std::runtime_error("boom");
  };
  log.Clear();
  Frames(1);
  EXPECT_EQ(reached, (std::vector<int>{1, 2, 3, 4, 5}));
  EXPECT_EQ(engine::android::Gpu().EventCount(), events) << "no hand-off in a failed tick";
  const auto lines = log.Texts(LogLevel::Info);
  ASSERT_EQ(lines.size(), 1u);
  // rfind with position 0 matches at the start of the line alone, so this tests for a prefix. The
  // stack that follows differs from run to run.
  EXPECT_EQ(lines[0].rfind("VODS tick err #1 runtime_error: boom\n", 0), 0u) << lines[0];
  EXPECT_GT(lines[0].size(), std::string("VODS tick err #1 runtime_error: boom\n").size()) << "with the stack";
  EXPECT_EQ(ds._tickErrN, 1);

  VODualScreen::stepHook = nullptr;
  Frames(1);
  EXPECT_EQ(engine::android::Gpu().EventCount(), events + 1);
}

// Every failure raises the counter, logged or not, so the numbers show how many were held back: #1
// at 0 s, #6 at 5 s, #11 at 10 s. Thirteen failures are counted by then, which makes the new
// message #14. Only the last message is remembered, so going back to the old one is logged at once
// as #15.
TEST_F(VODualScreenDriverTest, TheSameErrorIsLoggedAtMostEveryFiveSecondsAndANewOneAtOnce) {
  Start();
  std::string message = "boom";
  VODualScreen::stepHook = [&](int step) {
    if (step == 2) throw std::runtime_error(message);
  };
  log.Clear();
  // 13 ticks 1 s apart: the same error at 0, 5 and 10 s.
  for (int i = 0; i < 13; ++i) Frames(1, 1.0);
  std::vector<std::string> heads;
  // Cuts each entry at its first newline, since the stack after it is not comparable.
  for (const std::string& line : log.Texts(LogLevel::Info)) heads.push_back(line.substr(0, line.find('\n')));
  EXPECT_EQ(heads, (std::vector<std::string>{"VODS tick err #1 runtime_error: boom", "VODS tick err #6 runtime_error: boom",
                                             "VODS tick err #11 runtime_error: boom"}));
  log.Clear();
  message = "bang";
  Frames(1, 1.0);
  message = "boom";
  Frames(1, 1.0);
  heads.clear();
  for (const std::string& line : log.Texts(LogLevel::Info)) heads.push_back(line.substr(0, line.find('\n')));
  EXPECT_EQ(heads, (std::vector<std::string>{"VODS tick err #14 runtime_error: bang",
                                             "VODS tick err #15 runtime_error: boom"}))
      << "a new kind of error is logged at once, and so is the old one after it";
}

// ---- Input toggles ----

TEST_F(VODualScreenDriverTest, TheStickPairTogglesTheCompanionOncePerPress) {
  VODualScreen& ds = Start();
  const auto l3 = VOInputDebug::JoyBtn(8);
  const auto r3 = VOInputDebug::JoyBtn(9);
  struct Step {
    bool l3, r3;
    int frames;
    int compOn;
    std::vector<std::string> lines;
  };
  // The rows build on each other. Holding both sticks for 40 frames toggles once; releasing just
  // one of them is enough to arm the pair again. compOn begins at -1, which counts as on, as the
  // first press turns the companion off.
  const std::vector<Step> steps = {
      {true, false, 5, -1, {}},
      {true, true, 40, 0, {"VODS companion OFF (L3+R3)"}},
      {false, true, 2, 0, {}},
      {true, true, 10, 1, {"VODS companion ON (L3+R3)"}},
      {false, false, 2, 1, {}},
      {true, true, 1, 0, {"VODS companion OFF (L3+R3)"}},
  };
  for (size_t i = 0; i < steps.size(); ++i) {
    SCOPED_TRACE("step " + std::to_string(i));
    const Step& s = steps[i];
    engine::InputScript::SetKey(l3, s.l3);
    engine::InputScript::SetKey(r3, s.r3);
    log.Clear();
    Frames(s.frames);
    EXPECT_EQ(ds.compOn, s.compOn);
    EXPECT_EQ(log.Texts(LogLevel::Info), s.lines);
  }
}

// A press counts when the button number is in range, the game is playing and the camera hub
// exists. Button 19 still works, while 20 and -1 do not. Where the press is refused the machine
// stays closed throughout, so the checks after the second press hold for every row.
TEST_F(VODualScreenDriverTest, TheInventoryButtonOpensAndClosesTheGameInventoryWithinLimits) {
  struct Case {
    const char* what;
    std::string layout;
    bool cameras;
    GlobalEnums::GameState state;
    bool toggles;
  };
  const std::vector<Case> cases = {
      {"the default button 11", "{}", true, GlobalEnums::GameState::PLAYING, true},
      {"button 19", R"({"invBtn": 19})", true, GlobalEnums::GameState::PLAYING, true},
      {"button 20", R"({"invBtn": 20})", true, GlobalEnums::GameState::PLAYING, false},
      {"button -1", R"({"invBtn": -1})", true, GlobalEnums::GameState::PLAYING, false},
      {"a paused game", "{}", true, GlobalEnums::GameState::PAUSED, false},
      {"no camera hub", "{}", false, GlobalEnums::GameState::PLAYING, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteLayout(c.layout);
    if (c.cameras) MakeCameras();
    MakeManager(c.state);
    VODualScreen& ds = Start();
    Frames(1);
    const auto button = VOInputDebug::JoyBtn(ds.cfg.invBtn);
    engine::InputScript::Press(button);
    // Held for three frames: an event per frame would open, close and open again, so the exact
    // count is checked by the single-press frames around it as well.
    Frames(3);
    EXPECT_EQ(inventoryFsm->ActiveStateName(), c.toggles ? "Opened" : "Closed") << "one press, one event";
    EXPECT_EQ(VODualScreen::GameInventoryOpen, c.toggles);
    engine::InputScript::Release(button);
    Frames(1);
    engine::InputScript::Press(button);
    Frames(2);
    EXPECT_EQ(inventoryFsm->ActiveStateName(), "Closed");
    EXPECT_FALSE(VODualScreen::GameInventoryOpen);
    // Keys are released before the restart, or the next case would begin with a button already
    // down and see no new press.
    engine::InputScript::ReleaseAll();
    Restart();
  }
}

TEST_F(VODualScreenDriverTest, TheInventoryPollReportsAnyStateButClosedAsOpen) {
  MakeManager();
  inventoryFsm->AddState("Opening");
  VODualScreen& ds = Start();
  EXPECT_FALSE(VODualScreen::GameInventoryOpen);
  EXPECT_FALSE(ds.PollInventoryToggle(nullptr, false));
  // A global transition can be taken from whatever state the machine is in, so the test reaches a
  // state that is neither open nor closed.
  inventoryFsm->AddGlobalTransition("OPEN SLOWLY", "Opening");
  inventoryFsm->SendEvent("OPEN SLOWLY");
  Frames(1);
  EXPECT_TRUE(VODualScreen::GameInventoryOpen);
  manager->inventoryFSM.Reset();
  Frames(1);
  EXPECT_FALSE(VODualScreen::GameInventoryOpen) << "no machine: closed";
}

// The reset belongs to the change into the menu, not to being there. Each row runs two frames, so
// a reset repeated in the second one would show as a second line. A tap made while already in the
// menu survives, and so does one made when nothing was built, which built = -1 stands for.
TEST_F(VODualScreenDriverTest, ReturningToTheMainMenuResetsTheTappedTabOncePerReturn) {
  WriteLayout(R"({"debug": 1})");
  MakeManager();
  VODualScreen& ds = Start();
  const std::string line = "VODS session reset: quit-to-menu -> companion torn down, tab -> cfg.compTab";
  struct Step {
    GlobalEnums::GameState state;
    int built;
    int tap;
    int lines;
    int tapAfter;
  };
  const std::vector<Step> steps = {
      {GlobalEnums::GameState::PLAYING, 0, 2, 0, 2},
      {GlobalEnums::GameState::MAIN_MENU, 0, 2, 1, -1},
      {GlobalEnums::GameState::MAIN_MENU, 0, 1, 0, 1},  // staying in the menu
      {GlobalEnums::GameState::PLAYING, 0, 1, 0, 1},
      {GlobalEnums::GameState::MAIN_MENU, -1, 1, 0, 1},  // nothing built: nothing to tear down
      {GlobalEnums::GameState::PLAYING, 0, 2, 0, 2},
      {GlobalEnums::GameState::MAIN_MENU, 0, 2, 1, -1},
  };
  for (size_t i = 0; i < steps.size(); ++i) {
    SCOPED_TRACE("step " + std::to_string(i));
    manager->gameState = steps[i].state;
    // Set by hand, so each row decides whether there is something to tear down without building a
    // pane.
    ds.tab.built = steps[i].built;
    ds.tab.tap = steps[i].tap;
    log.Clear();
    Frames(2);
    EXPECT_EQ(CountLine(line), steps[i].lines);
    EXPECT_EQ(ds.tab.tap, steps[i].tapAfter);
  }
}

// The touch mode comes from the game options, which write their stored choice over the layout's.
TEST_F(VODualScreenDriverTest, InputSettingsFollowTheLayoutEveryTick) {
  struct Case {
    std::string layout;
    std::string touchMode, forceType;
    bool western;
    float alpha;
    bool swap, debug;
  };
  // Numbers become switches in different ways. westernAccept is on for both 1 and 2,
  // swapFaceButtons is on for -1 and off for 0, but debug is on for 1 and not for 2. A touchAlpha
  // of 0.0 is kept as given and not taken for a missing value, which would give 0.32.
  const std::vector<Case> cases = {
      {"{}", "auto", "AUTO", false, 0.32f, true, false},
      {R"({"forceType": "", "westernAccept": 2, "touchAlpha": 0.0,
           "swapFaceButtons": 0, "debug": 2})",
       "auto", "AUTO", true, 0.0f, false, false},
      {R"({"forceType": "PS5", "westernAccept": 1, "touchAlpha": 0.9,
           "swapFaceButtons": -1, "debug": 1})",
       "auto", "PS5", true, 0.9f, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.layout);
    WriteLayout(c.layout);
    // No extra frames are needed: the tick run by Start already applies the file written before
    // it.
    Start();
    EXPECT_EQ(VOControllerService::TouchMode, c.touchMode);
    EXPECT_EQ(VOControllerService::ForceType, c.forceType);
    EXPECT_EQ(VOControllerService::WesternAccept, c.western);
    EXPECT_FLOAT_EQ(VOInputDebug::TouchAlpha, c.alpha);
    EXPECT_EQ(VOInputDebug::SwapFace, c.swap);
    EXPECT_EQ(VOInputDebug::VODualScreenDebug, c.debug);
    Restart();
  }
}

// Goes through all 16 combinations of the four flags. Bit 0 is the companion itself and the other
// three each hide it, so 1 is visible while 3, with an overlay, is not.
TEST_F(VODualScreenDriverTest, CompanionVisibleOnlyWhenOnAndNothingCoversIt) {
  for (int bits = 0; bits < 16; ++bits) {
    const bool on = (bits & 1) != 0, overlay = (bits & 2) != 0, faded = (bits & 4) != 0, popup = (bits & 8) != 0;
    EXPECT_EQ(VODualScreen::CompanionVisible(on, overlay, faded, popup), bits == 1) << bits;
  }
}

// ---- Logo ----

TEST_F(VODualScreenDriverTest, TheLogoIsBakedFromTheTitleArtOnceAndLoadedFromTheCacheAfterwards) {
  WriteLayout(R"({"debug": 1, "logoScale": 0.5})");
  auto title = engine::Texture::Create(40, 20);
  title->name = "orvel_title";
  for (int y = 0; y < 20; ++y) {
    // The left half is magenta and the right half blue, so the pixels read back at x 5 and 35 also
    // show that the image was not mirrored or stretched by the cache.
    for (int x = 0; x < 40; ++x) title->SetPixel(x, y, engine::Color(x < 20 ? 1.0f : 0.0f, 0.0f, 1.0f, 1.0f));
  }
  VODualScreen& ds = Start();
  EXPECT_TRUE(log.Contains(LogLevel::Info, "VODS logo bake src=orvel_title ok=True"));
  EXPECT_TRUE(log.Contains(LogLevel::Info, "VODS logo 40x20 loaded"));
  const std::string cached = engine::Files::Combine(PersistentFolder(), "vologo.png");
  ASSERT_TRUE(engine::Files::FileExists(cached));
  ASSERT_TRUE(ds.logoGo);
  engine::SceneObject& logo = *ds.logoGo;
  EXPECT_EQ(logo.name, "VOLogo");
  EXPECT_EQ(logo.Layer(), 6);
  EXPECT_EQ(logo.Transform().Parent(), &ds.hudCam2->Transform());
  EXPECT_EQ(logo.Transform().LocalPosition(), engine::Vec3(0.0f, 0.0f, 10.0f));
  // 70 % of the view width (8 high, aspect 1240/1080) times the layout's 0.5, over 0.4 units.
  const float expected = 8.0f * (1240.0f / 1080.0f) * 2.0f * 0.7f * 0.5f / 0.4f;
  EXPECT_NEAR(logo.Transform().LocalScale().x, expected, 1e-3f);
  auto* draw = logo.Get<engine::SpriteDraw>();
  ASSERT_NE(draw, nullptr);
  EXPECT_EQ(draw->sortOrder, 32000);
  ASSERT_TRUE(draw->sprite);
  EXPECT_FLOAT_EQ(draw->sprite->PixelsPerUnit(), 100.0f);

  // The next run has no title art in memory: the cache serves.
  title.reset();
  Restart();
  VODualScreen& next = Start();
  EXPECT_FALSE(log.Contains(LogLevel::Info, "VODS logo bake src=none ok=False"));
  ASSERT_TRUE(next.logoGo);
  const engine::Texture* loaded = next.logoGo->Get<engine::SpriteDraw>()->sprite->GetTexture().Get();
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->Width(), 40);
  EXPECT_EQ(loaded->GetPixel(5, 5), engine::Color(1.0f, 0.0f, 1.0f, 1.0f));
  EXPECT_EQ(loaded->GetPixel(35, 5), engine::Color(0.0f, 0.0f, 1.0f, 1.0f));
}

// Searching for the title art in each frame would be wasteful, so a failed bake is tried again
// when the frame count divides by 60. The art appears right after the first failure, yet the logo
// must wait for that frame.
TEST_F(VODualScreenDriverTest, WithoutTitleArtTheLogoIsRetriedEverySixtiethFrame) {
  WriteLayout(R"({"debug": 1})");
  VODualScreen& ds = Start();
  EXPECT_TRUE(log.Contains(LogLevel::Info, "VODS logo bake src=none ok=False"));
  EXPECT_FALSE(ds.logoGo);
  EXPECT_TRUE(ds.logoNeedsBake);
  auto title = engine::Texture::Create(16, 16);
  title->name = "orvel_title";
  int frames = 0;
  // Any 60 frames in a row contain a multiple of 60, so 61 is enough, and the limit ends the loop
  // if the retry never comes.
  while (!ds.logoGo && frames < 61) {
    Frames(1);
    ++frames;
  }
  ASSERT_TRUE(ds.logoGo);
  EXPECT_EQ(engine::Time::FrameCount() % 60, 0);
  EXPECT_EQ(CountLine("VODS logo bake src=none ok=False"), 1) << "no retry between";
}

}  // namespace
