/*
 * Drives a CompanionWatch by hand: a test sets the state the watch looks at, calls AfterFrame with
 * a frame number, and then reads what ended up in the fixture's RunReport. The watch is given that
 * report once and fills it as frames pass, so the checks need no further call on the watch. State
 * set before an AfterFrame call is reported under that call's number. The companion, the tweaks
 * and the mod menu are reached through statics, which outlive a single test object, so tests that
 * change tweaks or mod menu references put them back at their end.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"

#include "app/CompanionWatch.h"
#include "app/ScriptedRun.h"
#include "port/companion/VODualScreen.h"
#include "port/mods/VOModsMenu.h"
#include "port/mods/VOTweaks.h"
#include "tests/support/TestWorld.h"
#include "ui/menus/MenuScreen.h"

namespace {

// The summary's second-display lines as a run's frames change what the companion shows. The
// companion here is a component whose fields the test sets; it never runs a tick.
class CompanionWatchTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // An engaged secondDisplay makes SecondDisplaySummary print its lines; the default size shows
    // up there as 1240x1080.
    report.secondDisplay = app::DisplaySize{};
  }

  // Must run before a test touches camera, which is null until then. The mask starts at 0, so the
  // companion counts as started while showing no pane.
  VODualScreen& Companion() {
    VODualScreen::started = true;
    engine::SceneObject& object = engine::SceneObject::Create("VODualScreen");
    VODualScreen& companion = object.AddComponent<VODualScreen>();
    engine::SceneObject& cam = engine::SceneObject::Create("VOAttrCam");
    camera = &cam.AddComponent<engine::Camera>();
    camera->layerMask = 0;
    companion.attrCam = engine::Ref<engine::Camera>(camera);
    return companion;
  }

  app::RunReport report;
  engine::Camera* camera = nullptr;
};

TEST_F(CompanionWatchTest, NotesTheStartEachPaneShownTheTweaksChangedAndTheSaveStates) {
  app::CompanionWatch watch(report);
  // Two frames pass before the companion exists, so the expected start frame of 2 can't be
  // mistaken for the first frame watched.
  watch.AfterFrame(0);
  watch.AfterFrame(1);
  VODualScreen& companion = Companion();
  engine::SceneObject& pane = engine::SceneObject::Create("VOInvClone");
  engine::SceneObject& map = engine::SceneObject::Create("VOMapClone");

  struct Step {
    const char* what;
    int mask;  // the pane camera's mask: 0 films nothing
    int tab;
    bool paneBuilt, mapBuilt, tweaksOpen;
  };
  // One row per frame, from 2 to 10. Frame 4 repeats the inventory and frame 5 picks a map that
  // isn't built, so neither adds a pane; the map counts from frame 6. At frame 7 the open tweaks
  // win over the map tab. The hidden frame 9 ends the charms' showing, so frame 10 lists Charms a
  // second time.
  const std::vector<Step> steps = {
      {"hidden", 0, VODualScreen::COMP_INV, true, false, false},
      {"the inventory", 8, VODualScreen::COMP_INV, true, false, false},
      {"still the inventory", 8, VODualScreen::COMP_INV, true, false, false},
      {"the map tab with no map built", 8, VODualScreen::COMP_MAP, true, false, false},
      {"the map", 8, VODualScreen::COMP_MAP, true, true, false},
      {"the tweaks over the map", 8, VODualScreen::COMP_MAP, true, true, true},
      {"the charms", 8, VODualScreen::COMP_CHARM, true, true, false},
      {"hidden again", 0, VODualScreen::COMP_CHARM, true, true, false},
      {"the charms again", 8, VODualScreen::COMP_CHARM, true, true, false},
  };
  int frame = 2;
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    camera->layerMask = step.mask;
    companion.tab.cur = step.tab;
    companion.paneClone = step.paneBuilt ? engine::Ref<engine::SceneObject>(&pane) : engine::Ref<engine::SceneObject>();
    companion.mapClone = step.mapBuilt ? engine::Ref<engine::SceneObject>(&map) : engine::Ref<engine::SceneObject>();
    companion.tweaksOpen = step.tweaksOpen;
    // Both changes land in one frame and are set in the opposite order to the expected report,
    // which lists master before geoMul whichever was assigned first.
    if (frame == 5) {
      VOTweaks::S().geoMul = 3;
      VOTweaks::S().master = 1;
    }
    // Save states reach the watch through the log: slot and action come from this text, so its
    // wording matters. LOADING is reported as "loaded".
    if (frame == 7) engine::Log::Info("VOTWEAKS state 2 SAVED scene=Room_A pos=(1.0,2.0)");
    if (frame == 9) engine::Log::Info("VOTWEAKS state 2 LOADING scene=Room_A pos=(1.0,2.0)");
    watch.AfterFrame(frame++);
  }
  EXPECT_EQ(report.companionStartedFrame, 2);
  EXPECT_EQ(report.companionPanes, (std::vector<std::string>{"Inventory", "Map", "Tweaks", "Charms", "Charms"}));
  EXPECT_EQ(report.tweaksChanged, (std::vector<std::string>{"master 0 > 1 at frame 5", "geoMul 1 > 3 at frame 5"}));
  EXPECT_EQ(report.saveStates, (std::vector<std::string>{"saved slot 2 at frame 7", "loaded slot 2 at frame 9"}));
  EXPECT_EQ(app::SecondDisplaySummary(report),
            "  second display: 1240x1080; companion started at frame 2\n"
            "  companion panes shown: Inventory > Map > Tweaks > Charms > Charms\n"
            "  tweaks changed: master 0 > 1 at frame 5; geoMul 1 > 3 at frame 5\n"
            "  save states: saved slot 2 at frame 7; loaded slot 2 at frame 9\n");
  // Reached even after a failed check, since EXPECT doesn't leave the test.
  VOTweaks::S() = VOTweaks::State{};
}

// The Mods entry is noted once, by the menu screen it sits under, and each showing of the mod
// screen by the frames it came up and went; the summary line says so, with or without a
// second display.
TEST_F(CompanionWatchTest, NotesTheModsEntryAndEachOpeningAndLeavingOfTheModMenu) {
  app::CompanionWatch watch(report);
  engine::SceneObject& options = engine::SceneObject::Create("OptionsMenuScreen");
  options.AddComponent<MenuScreen>();
  engine::SceneObject& content = engine::SceneObject::Create("Content");
  // The entry sits two levels below the MenuScreen, with a plain object between, so finding the
  // owner takes more than a look at the direct parent.
  content.Transform().SetParent(&options.Transform(), false);
  engine::SceneObject& entry = engine::SceneObject::Create("VODS_ModsButton");
  entry.Transform().SetParent(&content.Transform(), false);
  engine::SceneObject& screen = engine::SceneObject::Create("VODS_ModsScreen");
  MenuScreen& modScreen = screen.AddComponent<MenuScreen>();
  // Inactive before the watch first sees it, so setting the reference at frame 2 doesn't count as
  // an opening.
  screen.SetActive(false);

  watch.AfterFrame(0);
  // -1 stands for an entry not seen yet; the button reference is still empty on frame 0.
  EXPECT_EQ(report.modsEntryFrame, -1);
  VOModsMenu::button = engine::Ref<engine::SceneObject>(&entry);
  watch.AfterFrame(1);
  VOModsMenu::screen = engine::Ref<MenuScreen>(&modScreen);
  watch.AfterFrame(2);
  const std::string notOpened = "  mod menu: entry added to OptionsMenuScreen at frame 1; not opened\n";
  EXPECT_NE(app::Summary(report).find(notOpened), std::string::npos) << app::Summary(report);
  // Active over frames 3 and 4 gives one opening, at 3; the leaving is dated 5, the first frame
  // that finds it inactive.
  screen.SetActive(true);
  watch.AfterFrame(3);
  watch.AfterFrame(4);
  screen.SetActive(false);
  watch.AfterFrame(5);
  screen.SetActive(true);
  watch.AfterFrame(6);
  EXPECT_EQ(report.modsEntryOn, "OptionsMenuScreen");
  EXPECT_EQ(report.modsEntryFrame, 1);
  EXPECT_EQ(report.modMenu, (std::vector<std::string>{"opened at frame 3", "left at frame 5", "opened at frame 6"}));
  const std::string line =
      "  mod menu: entry added to OptionsMenuScreen at frame 1; opened at frame 3, left at frame 5, opened at frame 6\n";
  report.secondDisplay.reset();
  EXPECT_NE(app::Summary(report).find(line), std::string::npos) << app::Summary(report);
  VOModsMenu::button = {};
  VOModsMenu::screen = {};
}

TEST_F(CompanionWatchTest, WithoutASecondDisplayTheSummaryHasNoLinesOfIt) {
  report.secondDisplay.reset();
  EXPECT_EQ(app::SecondDisplaySummary(report), "");
  // No watch runs here, so these are the texts for a report with nothing noted.
  report.secondDisplay = app::DisplaySize{1920, 1080};
  EXPECT_EQ(app::SecondDisplaySummary(report),
            "  second display: 1920x1080; companion not started\n  companion panes shown: none\n"
            "  tweaks changed: none\n  save states: none\n");
}

}  // namespace
