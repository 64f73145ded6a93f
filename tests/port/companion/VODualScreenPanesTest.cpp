/*
 * Checks how the dual screen's companion copies the game's inventory and charms panes, then parks,
 * shows, films, slides and destroys the copies. A test starts a companion from a JSON layout, runs
 * a few frames, changes fields such as tab.tap or cfg directly, and reads back the companion's
 * state, the world's objects and the log. Refs copied before a change tell whether a clone
 * survived it, because a Ref tests false once its object is destroyed. Tables that need a fresh
 * companion per case call Restart at the end of the loop body, while the others reuse one
 * companion.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Bounds.h"
#include "engine/core/Destroy.h"
#include "engine/core/Quat.h"
#include "engine/core/Rect.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteDraw.h"
#include "port/companion/VODualScreen.h"
#include "port/mods/VOMods.h"
#include "tests/port/companion/CompanionKit.h"

namespace {

using companiontest::PaneTest;
using engine::LogLevel;
using engine::SceneObject;
using engine::Vec3;
using GlobalEnums::GameState;

// The value the equip, inventory and charm stamps go back to on a reset. The tests plant small
// numbers such as 3 or 5 first, so that a reset can be told from a stamp that was not touched.
constexpr int32_t Smallest = std::numeric_limits<int32_t>::min();
const Vec3 Origin{0.0f, 0.0f, 0.0f};
// World position of the companion root. A shown clone has local position Origin under that root,
// so its world position equals this.
const Vec3 RootPos{20000.0f, 20000.0f, 0.0f};

class VODualScreenPanesTest : public PaneTest {
 protected:
  // Counts Info entries whose whole text equals the given line; a partial match does not count.
  // The tests that use it start with "debug": 1 in their layout.
  int CountLine(const std::string& text) const {
    const auto lines = log.Texts(LogLevel::Info);
    return static_cast<int>(std::count(lines.begin(), lines.end(), text));
  }
  // Searches the whole world rather than the companion's caches, so a second clone that no cache
  // refers to would still raise the count.
  static int CountNamed(const std::string& name) {
    int n = 0;
    for (const SceneObject* o : engine::World::AllObjects()) n += o->name == name ? 1 : 0;
    return n;
  }
  // Checks the object and then its children recursively. EXPECT does not stop the walk, so one run
  // names each object that is on the wrong layer.
  static void ExpectOnLayer(engine::Transform& t, int layer) {
    EXPECT_EQ(t.Object().Layer(), layer) << t.Object().name;
    for (int i = 0; i < t.ChildCount(); ++i) ExpectOnLayer(*t.Child(i), layer);
  }
  // Where a pane cache is: '-' none, 'p' parked and active, 's' shown at the root's origin.
  static char Place(const engine::Ref<SceneObject>& clone) {
    if (!clone) return '-';
    const Vec3 at = clone->Transform().LocalPosition();
    // Being active is part of both states: a clone that is switched off, or is somewhere else such
    // as halfway through a slide, gives '?'. No expected list contains '?', so such a state fails
    // the comparison.
    if (clone->ActiveInTree() && at == VODualScreen::PARK) return 'p';
    if (clone->ActiveInTree() && at == Origin) return 's';
    return '?';
  }
  // The panes after each tick's companion steps, from the first tick on (the first frame has
  // two: one as the companion starts, one at the frame's end).
  struct TickState {
    char inv;
    char charm;
    bool done;
    // Lets EXPECT_EQ compare whole vectors of ticks at once, including their length.
    bool operator==(const TickState&) const = default;
    // GoogleTest finds this by name and uses it in failure messages: a parked inventory, shown
    // charms and a finished pre-build print as {p s done}.
    friend void PrintTo(const TickState& t, std::ostream* os) {
      *os << "{" << t.inv << " " << t.charm << (t.done ? " done}" : "}");
    }
  };
  // Grows by one entry per recorded tick until a test clears it. RecordTicks does not empty it, so
  // a loop over cases has to.
  std::vector<TickState> ticks;
  // Call this before the companion starts, because the start itself already runs two ticks and
  // they would be missed. The hook is static and captures the fixture, so it stays installed until
  // something replaces or clears it.
  void RecordTicks() {
    VODualScreen::stepHook = [this](int step) {
      // The hook runs for many steps of a tick; recording at a single one gives one entry per
      // tick.
      if (step != 21) return;
      if (const VODualScreen* ds = Companion()) ticks.push_back({Place(ds->invCloneCache), Place(ds->charmCloneCache), ds->prewarmDone});
    };
  }
  // A stand-in map clone under the companion root (the map pane builds the real one).
  SceneObject& FakeMapClone(VODualScreen& ds) {
    SceneObject& map = Make("Map_A");
    map.Transform().SetParent(ds.compRoot.Get(), false);
    // Setting mapClone by hand gives the skin-change and teardown tests a map to see destroyed,
    // without a game map to build it from.
    ds.mapClone = engine::Ref<SceneObject>(&map);
    return map;
  }
  // The inventory machine of a second inventory screen, whose "Inv" holds a marker.
  engine::Machine& SecondInventory() {
    SceneObject& inventory = Make("Inventory_B");
    // The marker sits inside "Inv", the part that gets cloned, so finding "Marker_B" in a clone
    // proves that it was copied from this inventory and not from the first one.
    Make("Marker_B", &Make("Inv", &inventory));
    Make("Charms", &inventory);
    auto& fsm = inventory.AddComponent<engine::Machine>();
    fsm.SetName("Inventory Control");
    fsm.AddState("Closed");
    fsm.SetStartState("Closed");
    // Only the manager's reference moves. The first inventory stays in the world, so the companion
    // has to notice the change by comparing its source machine, not by the old one being gone.
    manager->inventoryFSM = engine::Ref<engine::Machine>(&fsm);
    return fsm;
  }
};

// ---- Tabs ----

TEST_F(VODualScreenPanesTest, TheShownTabIsTheTappedOneOrTheLayoutsTabClampedToTheRow) {
  VODualScreen& ds = StartInLevel();
  struct Case {
    int compTab;
    int tap;
    int cur;
  };
  // A tap of -1 means no tap, so compTab decides after clamping to 0..2: 5 gives 2 and -4 gives 0.
  // A tap of 0 or more wins, as in {1, 0, 0}, where tab 0 is shown although the layout asks for 1.
  const std::vector<Case> cases = {
      {0, -1, 0}, {1, -1, 1}, {2, -1, 2}, {5, -1, 2}, {-4, -1, 0}, {2, 1, 1}, {1, 0, 0}, {0, 2, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("compTab " + std::to_string(c.compTab) + " tap " + std::to_string(c.tap));
    ds.cfg.compTab = c.compTab;
    Frames(1);  // a changed compTab drops the tap
    ds.tab.tap = c.tap;
    Frames(1);
    EXPECT_EQ(ds.tab.cur, c.cur);
  }
}

// ---- Building, parking and reuse ----

TEST_F(VODualScreenPanesTest, WithTheInventoryTabConfiguredTheFirstTickShowsTheClonePreBuiltInIt) {
  RecordTicks();
  VODualScreen& ds = StartInLevel(R"({"compTab": 1})");
  ASSERT_FALSE(ticks.empty());
  EXPECT_EQ(ticks.front(), (TickState{'s', '-', false})) << "pre-built, then shown at the root's origin";
  ASSERT_TRUE(ds.compRoot);
  const SceneObject& root = ds.compRoot->Object();
  EXPECT_EQ(root.name, "VOCompanionRoot");
  EXPECT_EQ(root.Scene(), &engine::World::PersistentScene());
  EXPECT_EQ(ds.compRoot->Position(), RootPos);

  SceneObject* clone = ds.invCloneCache.Get();
  ASSERT_NE(clone, nullptr);
  EXPECT_EQ(ds.paneClone.Get(), clone);
  EXPECT_EQ(CountNamed("VOInvClone"), 1) << "the update reused the pre-built clone";
  EXPECT_EQ(clone->Transform().Parent(), ds.compRoot.Get());
  EXPECT_TRUE(clone->ActiveInTree());
  // The companion camera's mask holds just this layer. A child left on another layer would be
  // missing from the companion picture, and the game's own pane on layer 0 stays out of it.
  ExpectOnLayer(clone->Transform(), VODualScreen::ATTR_LAYER);
  EXPECT_EQ(invPane->Layer(), 0) << "the game's own pane stays where it was";
  EXPECT_EQ(ds.tab.built, 1);
  EXPECT_EQ(ds.paneSrcRef.Get(), inventoryFsm);
  // The two panes keep separate run state: after the same two ticks the shown inventory stands at
  // 8 and 45, the charms at 0 and 20.
  EXPECT_EQ(ds.invRun.kicks, 8);
  EXPECT_EQ(ds.invRun.settle, 45);
  EXPECT_FALSE(ds.invRun.finalized);
  EXPECT_EQ(ds.charmRun.kicks, 0);
  EXPECT_EQ(ds.charmRun.settle, 20);
  EXPECT_EQ(ds.compFrameTick, 2) << "one per update that showed a pane";
}

TEST_F(VODualScreenPanesTest, AFreshLevelBuildsTheInventoryTheShownTabThenTheCharmsOnePerTick) {
  struct Case {
    const char* what;
    int compTab;
    GameState state;
    std::vector<TickState> ticks;
  };
  // The pre-build makes one clone per tick and needs one more look to find that nothing is left.
  // On the map tab that takes three ticks: inventory, charms, done. On the charms tab the update
  // builds the charms itself in the first tick, right after the inventory was pre-built, so the
  // second tick is already done. While loading the pre-build stands still, yet the update still
  // builds a shown pane tab.
  const std::vector<Case> cases = {
      {"map tab in play", 0, GameState::PLAYING, {{'p', '-', false}, {'p', 'p', false}, {'p', 'p', true}}},
      {"charm tab entering a level", 2, GameState::ENTERING_LEVEL, {{'p', 's', false}, {'p', 's', true}}},
      {"map tab while loading", 0, GameState::LOADING, {{'-', '-', false}, {'-', '-', false}, {'-', '-', false}}},
      {"inventory tab while loading: only the shown tab", 1, GameState::LOADING,
       {{'s', '-', false}, {'s', '-', false}, {'s', '-', false}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    log.Clear();
    ticks.clear();
    RecordTicks();
    VODualScreen& ds = StartInLevel(R"({"debug": 1, "compTab": )" + std::to_string(c.compTab) + "}", c.state);
    // The start has already run two ticks, so two are subtracted. The charm case expects two
    // entries and therefore runs no further frame.
    Frames(static_cast<int>(c.ticks.size()) - 2);
    EXPECT_EQ(ticks, c.ticks);
    if (c.compTab == 0 && c.state == GameState::PLAYING) {
      EXPECT_EQ(CountLine("VODS prewarm: Inventory clone built (parked)"), 1);
      EXPECT_EQ(CountLine("VODS prewarm: Charms clone built (parked)"), 1);
      EXPECT_EQ(CountLine("VODS companion: no gameMap yet"), 3) << "the map tab is tried on every update";
      // Parked clones do not count as a built tab. With the map tab shown and no game map, nothing
      // has been built for display.
      EXPECT_EQ(ds.tab.built, -1);
    }
    // The hook would otherwise stay installed while the companion restarts; the next case installs
    // it again through RecordTicks.
    VODualScreen::stepHook = nullptr;
    Restart();
  }
}

TEST_F(VODualScreenPanesTest, EachCloneKeepsOnlyItsPanesMachinesRunningAndTheGamesArt) {
  VODualScreen& ds = StartInLevel(R"({"debug": 1})");
  Frames(1);
  ASSERT_TRUE(ds.invCloneCache);
  ASSERT_TRUE(ds.charmCloneCache);
  EXPECT_EQ(ds.invCloneCache->name, "VOInvClone");
  EXPECT_EQ(ds.charmCloneCache->name, "VOCharmClone");
  EXPECT_EQ(CountLine("VODS pane clone built tab=1 renderers=1"), 1);
  EXPECT_EQ(CountLine("VODS pane clone built tab=2 renderers=1"), 1);
  struct Case {
    bool charms;
    const char* machine;
    bool enabled;
  };
  // The clone switches machines in both directions. "Build Equipment List" is off in the game's
  // pane but on in the clone, while "UI Inventory" runs in the game and is off in the clone.
  // "Update Text" is listed for both panes because each clone has to switch off its own copy.
  const std::vector<Case> cases = {
      {false, "Check Active", true},  // on an inactive object
      {false, "Build Equipment List", true},  // disabled in the game's pane
      {false, "Set Pieces", true},
      {false, "UI Inventory", false},
      {false, "Update Text", false},
      {true, "UI Charms", true},
      {true, "charm_show_if_collected", true},
      {true, "Charm Extra", false},
      {true, "Update Text", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.charms ? "charms: " : "inventory: ") + c.machine);
    engine::Machine* inClone = MachineIn(c.charms ? *ds.charmCloneCache : *ds.invCloneCache, c.machine);
    ASSERT_NE(inClone, nullptr);
    EXPECT_EQ(inClone->Enabled(), c.enabled);
  }
  // Cloning must not write back to the source: the machine that was enabled in the clone is still
  // disabled here, and the one disabled there still runs.
  EXPECT_FALSE(MachineIn(*invPane, "Build Equipment List")->Enabled()) << "the game's machines are left alone";
  EXPECT_TRUE(MachineIn(*invPane, "UI Inventory")->Enabled());
  for (SceneObject* clone : {ds.invCloneCache.Get(), ds.charmCloneCache.Get()}) {
    const auto* draw = clone->Get<engine::SpriteDraw>();
    ASSERT_NE(draw, nullptr);
    // Compares pointers, so an equal copy of the sprite would fail. The clone has to refer to the
    // same sprite object as the game's pane.
    EXPECT_EQ(draw->sprite.Get(), paneSprite.get()) << "the clone shows the game's own art";
  }
}

// Leaving a tab: a finalised clone slides out (or is hidden at once without the slide); one
// still settling is parked, active, and never slides. Coming back reuses it, with or without
// player data.
TEST_F(VODualScreenPanesTest, LeavingATabSlidesHidesOrParksItsCloneAndComingBackReusesIt) {
  struct Case {
    bool finalized;
    int slide;
    bool slides;
    // This and awayAt are checked one frame after the tab change, and just for the cases without a
    // slide. A sliding clone is checked after the slide has ended.
    bool activeAway;
    Vec3 awayAt;
  };
  const std::vector<Case> cases = {
      {false, 1, false, true, VODualScreen::PARK},
      {true, 1, true, true, Origin},  // after the slide it is hidden, below
      {true, 0, false, false, Origin},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.finalized ? "finalised" : "settling") + " slide " + std::to_string(c.slide));
    VODualScreen& ds = StartInLevel(R"({"compTab": 1, "compTabSlide": )" + std::to_string(c.slide) + "}");
    Frames(1);
    const engine::Ref<SceneObject> inv = ds.invCloneCache;
    ASSERT_TRUE(inv);
    // Sets the settled state by hand, so the outcome depends on the case and not on how many
    // frames the clone has had.
    ds.invRun.finalized = c.finalized;
    ds.tab.tap = 2;
    Frames(1);
    EXPECT_EQ(ds.paneClone, ds.charmCloneCache);
    EXPECT_EQ(ds.slideOutClone == inv, c.slides);
    if (!c.slides) {
      EXPECT_EQ(inv->OwnActive(), c.activeAway);
      EXPECT_EQ(inv->Transform().LocalPosition(), c.awayAt);
    }
    // Long enough for the slide to finish at the default frame time, so slideOutClone has to be
    // empty afterwards in all three cases.
    Frames(30);
    EXPECT_FALSE(ds.slideOutClone);
    if (c.slides) {
      EXPECT_FALSE(inv->OwnActive()) << "a slid-out clone ends hidden";
      EXPECT_EQ(inv->Transform().LocalPosition(), Origin);
    }

    // Removes the player data before going back, so the return works only if the cached clone is
    // used without asking for it.
    PlayerData::instance(nullptr);
    ds.tab.tap = 1;
    Frames(1);
    EXPECT_EQ(ds.paneClone, inv) << "the same clone comes back";
    EXPECT_EQ(CountNamed("VOInvClone"), 1);
    EXPECT_TRUE(inv->ActiveInTree());
    Frames(30);
    // The returning clone may have slid in or come from the parking place; either way it has to
    // end exactly on the root.
    EXPECT_EQ(inv->Transform().Position(), RootPos);
    Restart();
  }
}

TEST_F(VODualScreenPanesTest, ANewInventoryObjectReplacesBothCaches) {
  // Once the pre-build is done, at the next pane-tab build.
  VODualScreen& ds = StartInLevel();
  Frames(2);
  ASSERT_TRUE(ds.prewarmDone);
  // Copies of the references, not of the clones. The caches are filled again later, so only these
  // can show that the old objects were really destroyed.
  engine::Ref<SceneObject> oldInv = ds.invCloneCache;
  engine::Ref<SceneObject> oldCharm = ds.charmCloneCache;
  engine::Machine& second = SecondInventory();
  Frames(2);
  EXPECT_TRUE(oldInv) << "the map tab builds no pane and a finished pre-build looks no further";
  // Building a pane tab compares the game's machine with paneSrcRef. On a mismatch both clones go,
  // since both were copied from the same inventory, and prewarmDone drops back to false so that
  // the next tick makes the charms again.
  ds.tab.tap = 1;
  Frames(1);
  EXPECT_FALSE(oldInv);
  EXPECT_FALSE(oldCharm);
  ASSERT_TRUE(ds.invCloneCache);
  EXPECT_NE(VODualScreen::FindDeep(ds.invCloneCache->Transform(), "Marker_B"), nullptr);
  EXPECT_EQ(ds.paneSrcRef.Get(), &second);
  EXPECT_FALSE(ds.prewarmDone);
  Frames(1);
  EXPECT_TRUE(ds.charmCloneCache) << "the pre-build makes the other one again";

  // While the pre-build is still running, at its next step.
  Restart();
  // After the start both clones exist but prewarmDone is still false, as the pre-build needs a
  // third tick to finish. That third tick is the one that meets the new inventory, with no tap
  // needed.
  VODualScreen& early = StartInLevel();
  oldInv = early.invCloneCache;
  ASSERT_TRUE(oldInv);
  engine::Machine& third = SecondInventory();
  Frames(1);
  EXPECT_FALSE(oldInv);
  ASSERT_TRUE(early.invCloneCache);
  EXPECT_NE(VODualScreen::FindDeep(early.invCloneCache->Transform(), "Marker_B"), nullptr);
  EXPECT_EQ(early.paneSrcRef.Get(), &third);
}

TEST_F(VODualScreenPanesTest, ASkinChangeDropsTheMapCloneAtOnceAndThePaneClonesAtTheirNextBuild) {
  const std::string line = "VODS companion clones invalidated (skin change)";
  // On a pane tab the pane is built again in the same tick.
  VODualScreen& ds = StartInLevel(R"({"compTab": 1, "debug": 1})");
  Frames(2);
  ASSERT_TRUE(ds.prewarmDone);
  engine::Ref<SceneObject> map(&FakeMapClone(ds));
  engine::Ref<SceneObject> oldInv = ds.invCloneCache;
  engine::Ref<SceneObject> oldCharm = ds.charmCloneCache;
  // Any value other than Smallest would do; it makes the reset visible below.
  ds.lastEquipStamp = 5;
  // Stands for a skin change: the companion reacts to the stamp differing from the last one it
  // saw, and logs once per difference.
  ++VOMods::SkinStamp;
  Frames(1);
  EXPECT_EQ(CountLine(line), 1);
  EXPECT_FALSE(map);
  EXPECT_EQ(ds.lastEquipStamp, Smallest);
  EXPECT_FALSE(oldInv);
  EXPECT_FALSE(oldCharm);
  EXPECT_TRUE(ds.invCloneCache);
  EXPECT_EQ(ds.paneClone, ds.invCloneCache);
  EXPECT_EQ(ds.tab.built, 1);
  EXPECT_EQ(ds.paneSrcRef.Get(), inventoryFsm);
  // The update rebuilt just the shown inventory. The charms come back one tick later through the
  // pre-build.
  Frames(1);
  EXPECT_TRUE(ds.charmCloneCache);
  EXPECT_EQ(CountLine(line), 1) << "once per change";

  // On the map tab the pane clones wait for the next pane-tab build.
  Restart();
  VODualScreen& onMap = StartInLevel();
  Frames(2);
  oldInv = onMap.invCloneCache;
  ++VOMods::SkinStamp;
  Frames(3);
  EXPECT_TRUE(oldInv);
  // The pane clones are still alive, but the source they came from is already forgotten. The tap
  // below triggers a pane build, which then destroys them, the inventory included although the
  // charms are the tab being shown.
  EXPECT_FALSE(onMap.paneSrcRef);
  onMap.tab.tap = 2;
  Frames(1);
  EXPECT_FALSE(oldInv);
  EXPECT_TRUE(onMap.charmCloneCache);
}

TEST_F(VODualScreenPanesTest, WhileTheHudIsHiddenThePreBuildGoesOnAndTheUpdateWaits) {
  TwoDisplays();
  WriteLayout(R"({"compTab": 1})");
  MakeCameras();
  MakeManager();
  FillPanes();
  // The scene is set up step by step instead of through StartInLevel, so that the game's inventory
  // can be opened before the companion's first tick.
  inventoryFsm->SendEvent("BUTTON PRESSED");
  VODualScreen& ds = Start();
  ASSERT_TRUE(VODualScreen::GameInventoryOpen);
  ASSERT_TRUE(ds.invCloneCache);
  EXPECT_EQ(ds.invCloneCache->Transform().LocalPosition(), VODualScreen::PARK);
  EXPECT_FALSE(ds.paneClone);
  EXPECT_EQ(ds.tab.built, -1);
  // An empty mask makes the companion camera draw nothing while the game's inventory is open. The
  // mask returns with the first frame after "CLOSE".
  EXPECT_EQ(ds.attrCam->layerMask, 0);
  Frames(1);
  EXPECT_TRUE(ds.charmCloneCache);
  inventoryFsm->SendEvent("CLOSE");
  Frames(1);
  EXPECT_EQ(ds.paneClone, ds.invCloneCache);
  EXPECT_EQ(ds.invCloneCache->Transform().LocalPosition(), Origin);
  EXPECT_EQ(ds.attrCam->layerMask, 1 << VODualScreen::ATTR_LAYER);
}

TEST_F(VODualScreenPanesTest, MissingGameObjectsPostponeTheBuildToTheNextUpdate) {
  struct Case {
    const char* what;
    int compTab;
    bool manager;
    bool invPane;
    const char* line;
  };
  const std::vector<Case> cases = {
      {"no game map", 0, true, true, "VODS companion: no gameMap yet"},
      {"no game manager", 1, false, true, "VODS companion: no inventoryFSM yet"},
      {"no inventory pane", 1, true, false, "VODS companion: inventory pane not found (retry)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    log.Clear();
    TwoDisplays();
    WriteLayout(R"({"debug": 1, "compTab": )" + std::to_string(c.compTab) + "}");
    MakeCameras();
    if (c.manager) MakeManager();
    // Destroys the pane but leaves its machine, so the update gets past the check for the machine
    // and stops at the search for "Inv".
    if (!c.invPane) engine::DestroyNow(VODualScreen::FindDeep(inventoryFsm->Transform(), "Inv")->Object());
    VODualScreen& ds = Start();
    Frames(2);
    // Two updates during the start and one for each of the two frames make four tries, hence four
    // lines.
    EXPECT_EQ(CountLine(c.line), 4) << "every update tries again";
    EXPECT_EQ(ds.tab.built, -1);
    EXPECT_FALSE(ds.paneClone);
    Restart();
  }
}

// ---- Teardown ----

TEST_F(VODualScreenPanesTest, QuitToTheMenuTearsTheCompanionDownOnce) {
  const std::string line = "VODS session reset: quit-to-menu -> companion torn down, tab -> cfg.compTab";
  VODualScreen& ds = StartInLevel(R"({"debug": 1})");
  Frames(2);
  engine::Ref<SceneObject> inv = ds.invCloneCache;
  engine::Ref<SceneObject> charm = ds.charmCloneCache;
  ASSERT_TRUE(inv && charm);
  // Moves away from the layout's tab first; otherwise tab.cur would be 0 below even if the reset
  // left the tap alone.
  ds.tab.tap = 2;
  Frames(1);
  manager->gameState = GameState::MAIN_MENU;
  Frames(1);
  EXPECT_EQ(CountLine(line), 1);
  EXPECT_FALSE(inv);
  EXPECT_FALSE(charm);
  // The session reset clears the tap itself. TeardownCompanion on its own keeps it, as the last
  // teardown test shows.
  EXPECT_EQ(ds.tab.tap, -1);
  EXPECT_FALSE(ds.prewarmDone);
  EXPECT_EQ(ds.tab.cur, 0) << "back to the layout's tab";
  Frames(3);
  EXPECT_EQ(CountLine(line), 1) << "staying in the menu tears nothing down again";
  EXPECT_FALSE(ds.invCloneCache) << "nothing is pre-built in the menu";
}

TEST_F(VODualScreenPanesTest, SwitchingTheCompanionOffTearsItDownAndOnAgainRebuilds) {
  VODualScreen& ds = StartInLevel(R"({"compTab": 1})");
  Frames(1);
  engine::Ref<SceneObject> inv = ds.invCloneCache;
  ASSERT_TRUE(inv);
  ds.compOn = 0;
  Frames(2);
  EXPECT_FALSE(inv);
  EXPECT_FALSE(ds.charmCloneCache);
  EXPECT_EQ(ds.tab.built, -1);
  // Nothing is left to film, so the camera's mask is emptied along with the clones.
  EXPECT_EQ(ds.attrCam->layerMask, 0);
  ds.compOn = 1;
  Frames(1);
  EXPECT_TRUE(ds.invCloneCache);
  EXPECT_EQ(ds.paneClone, ds.invCloneCache);
  EXPECT_EQ(ds.tab.built, 1);
}

TEST_F(VODualScreenPanesTest, TeardownResetsWhatItOwnsAndKeepsTheTabs) {
  VODualScreen& ds = StartInLevel(R"({"compTab": 2})");
  Frames(2);
  engine::Ref<SceneObject> map(&FakeMapClone(ds));
  engine::Ref<SceneObject> inv = ds.invCloneCache;
  engine::Ref<SceneObject> charm = ds.charmCloneCache;
  ASSERT_TRUE(inv && charm);
  // Fills the fields with values a fresh companion would not have, so that each check below can
  // fail. The slide is made to look unfinished, with the inventory on its way out at 0.4.
  ds.slideOutClone = inv;
  ds.slideT = 0.4f;
  ds.fit = {Vec3(1.0f, 2.0f, 3.0f), 4.0f, true};
  ds.invStamp = 3;
  ds.charmStamp = 4;
  ds.tab.tap = 2;
  ASSERT_TRUE(ds.prewarmDone);
  // Called directly with no frame afterwards, since a tick would start building again before the
  // checks.
  ds.TeardownCompanion();
  EXPECT_FALSE(map);
  EXPECT_FALSE(inv);
  EXPECT_FALSE(charm);
  EXPECT_FALSE(ds.mapClone);
  EXPECT_FALSE(ds.paneClone);
  EXPECT_FALSE(ds.slideOutClone);
  EXPECT_FALSE(ds.paneSrcRef);
  // A slide position of 1 means finished, so no half-done slide carries over to the next clones.
  EXPECT_FLOAT_EQ(ds.slideT, 1.0f);
  EXPECT_FALSE(ds.prewarmDone);
  EXPECT_EQ(ds.invStamp, Smallest);
  EXPECT_EQ(ds.charmStamp, Smallest);
  EXPECT_FALSE(ds.fit.valid);
  EXPECT_EQ(ds.tab.built, -1);
  EXPECT_EQ(ds.tab.cur, 2);
  EXPECT_EQ(ds.tab.tap, 2);
  EXPECT_TRUE(ds.compRoot) << "the root lives on";
}

// ---- Camera fit ----

TEST_F(VODualScreenPanesTest, AShownPaneWithoutAFitIsFilmedAtTheFallbackSizeOverItsZoom) {
  VODualScreen& ds = StartInLevel(R"({"compTab": 1})");
  const engine::Camera& cam = *ds.attrCam;
  EXPECT_FALSE(ds.fit.valid);
  EXPECT_NEAR(cam.orthoHalfHeight, 8.71f / 0.82f, 1e-4f);
  const Vec3 at = cam.Transform().Position();
  // 8.71 / 0.82 is 10.622, and 0.3 of that moves the camera 3.187 to the right of the root. The
  // tolerance is wider than in the table below because floats near 20000 are about 0.002 apart.
  EXPECT_NEAR(at.x, 20000.0f + 0.3f * 8.71f / 0.82f, 1e-2f);
  EXPECT_NEAR(at.y, 20000.0f, 1e-2f);
  EXPECT_NEAR(at.z, -10.0f, 1e-4f);
}

TEST_F(VODualScreenPanesTest, TheCameraIsPlacedByTabFitFrameAndZoom) {
  VODualScreen& ds = StartInLevel();
  engine::Camera& cam = *ds.attrCam;
  struct Case {
    const char* what;
    int tab;
    float fitOrtho;  // 0: no valid fit
    VOLayout cfg;
    float ortho;
    Vec3 at;
  };
  // Starts from a default layout and lets the case change a few fields, so a row shows just what
  // differs.
  const auto with = [](auto change) {
    VOLayout cfg;
    change(cfg);
    return cfg;
  };
  const VOLayout defaults;
  // The half-height is the fit times the frame factor, or 8.71 without a fit, divided by the tab's
  // zoom and the layout's. Inventory with a fit of 4: 4 * 1.15 / 0.82 = 5.609756, and the camera
  // moves right by 0.3 of it. Charms without a fit: 8.71 / 1.05 = 8.295238, moved up by 0.15 of
  // it. The lift moves the camera down by its share of the half-height: 0.5 * 4.6 = 2.3, so y is
  // 47.7.
  const std::vector<Case> cases = {
      {"inventory, no fit", 1, 0.0f, defaults, 10.621951f, {103.186585f, 50.0f, -10.0f}},
      {"charms, no fit", 2, 0.0f, defaults, 8.295238f, {100.0f, 51.244286f, -10.0f}},
      {"map tab, no fit", 0, 0.0f, defaults, 8.71f, {100.0f, 50.0f, -10.0f}},
      {"inventory, framed fit", 1, 4.0f, defaults, 5.609756f, {101.682927f, 50.0f, -10.0f}},
      {"unframed: no frame factor and no lift", 2, 4.0f, with([](VOLayout& l) {
         l.compFrame = 0;
         l.compMapCenterY = 0.5f;
       }),
       3.809524f, {100.0f, 50.571429f, -10.0f}},
      {"framed with a lift", 0, 4.0f, with([](VOLayout& l) { l.compMapCenterY = 0.5f; }), 4.6f,
       {100.0f, 47.7f, -10.0f}},
      {"a frame factor under 1 counts as 1", 0, 4.0f, with([](VOLayout& l) { l.compFrameFit = 0.5f; }), 4.0f,
       {100.0f, 50.0f, -10.0f}},
      {"a tiny zoom counts as 0.05", 0, 0.0f, with([](VOLayout& l) { l.compZoom = 0.001f; }), 174.2f,
       {100.0f, 50.0f, -10.0f}},
      {"a huge zoom stops at 0.5", 0, 0.0f, with([](VOLayout& l) { l.compZoom = 1000.0f; }), 0.5f,
       {100.0f, 50.0f, -10.0f}},
      {"offsets", 0, 0.0f, with([](VOLayout& l) {
         l.compOffX = 2.0f;
         l.compOffY = -1.0f;
       }),
       8.71f, {102.0f, 49.0f, -10.0f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ds.cfg = c.cfg;
    ds.tab.cur = c.tab;
    // The fit's center is planted far from the expected positions. The camera has to follow the
    // point passed to ApplyCompanionCamera and take only the size from the fit.
    ds.fit = {Vec3(7.0f, 7.0f, 7.0f), c.fitOrtho, c.fitOrtho > 0.0f};
    // Perspective mode and a tilt of 30 degrees are set first, to show that the call restores both
    // on each use.
    cam.ortho = false;
    cam.Transform().SetRotation(engine::Quat::Euler(0.0f, 0.0f, 30.0f));
    ds.ApplyCompanionCamera(Vec3(100.0f, 50.0f, 0.0f));
    EXPECT_TRUE(cam.ortho);
    EXPECT_NEAR(cam.orthoHalfHeight, c.ortho, 1e-4f);
    const Vec3 at = cam.Transform().Position();
    EXPECT_NEAR(at.x, c.at.x, 1e-4f);
    EXPECT_NEAR(at.y, c.at.y, 1e-4f);
    EXPECT_NEAR(at.z, c.at.z, 1e-4f);
    EXPECT_EQ(cam.Transform().Rotation(), engine::Quat::Identity());
  }
}

TEST_F(VODualScreenPanesTest, TheBoxSettingsGiveTheViewportAndAnAspectThatNeverDividesByZero) {
  VODualScreen& ds = StartInLevel();
  engine::Camera& cam = *ds.attrCam;
  struct Case {
    const char* what;
    int box;
    float boxH;
    engine::Rect viewport;
    float aspect;
  };
  // The aspects agree with a target of 1240 by 1080: 1240 / 1080 = 1.1481482 without a box, and
  // 1190.4 / 972 = 1.2246914 with one. For a box of no height the divisor counts as 1, which gives
  // 1190.4 instead of a division by zero.
  const std::vector<Case> cases = {
      {"no box", 0, 0.9f, {0.0f, 0.0f, 1.0f, 1.0f}, 1.1481482f},
      {"the default box", 1, 0.9f, {0.03f, 0.005f, 0.96f, 0.9f}, 1.2246914f},
      {"a box of no height", 1, 0.0f, {0.03f, 0.005f, 0.96f, 0.0f}, 1190.4f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ds.cfg.compBox = c.box;
    ds.cfg.compBoxH = c.boxH;
    ds.ApplyCompanionCamera(RootPos);
    EXPECT_EQ(cam.viewport, c.viewport);
    EXPECT_NEAR(cam.Aspect(), c.aspect, 1e-3f);
  }
}

TEST_F(VODualScreenPanesTest, APaneFitShowsTheContentWithItsMarginsAtTheCamerasAspect) {
  struct Case {
    const char* what;
    engine::Bounds bounds;
    float aspect;
    float ortho;
  };
  // The larger of half the height and half the width over the aspect governs. Wide: 5 / 1.1481482
  // = 4.3548 beats 2, and times 1.113 gives 4.846935. Tall: 6 beats 0.871 and gives 6.678. At an
  // aspect of 2.5 both come to 2, which gives 2.226.
  const std::vector<Case> cases = {
      // 6 % margin, then 5 %: the governing half-extent times 1.113.
      {"wide content: the width governs", engine::Bounds({1.0f, 2.0f, 0.0f}, {10.0f, 4.0f, 0.0f}), 1.1481482f,
       4.846935f},
      {"tall content: the height governs", engine::Bounds({0.0f, 0.0f, 0.0f}, {2.0f, 12.0f, 0.0f}), 1.1481482f,
       6.678f},
      {"a wider view lets the width shrink", engine::Bounds({0.0f, 0.0f, 0.0f}, {10.0f, 4.0f, 0.0f}), 2.5f,
       2.2260f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const VODualScreen::FitResult r = VODualScreen::FitOfBounds(c.bounds, c.aspect);
    EXPECT_TRUE(r.valid);
    EXPECT_EQ(r.center, c.bounds.center);
    EXPECT_NEAR(r.ortho, c.ortho, 1e-3f);
  }
  VODualScreen& ds = StartInLevel();
  Vec3 center(5.0f, 5.0f, 5.0f);
  float ortho = 0.0f;
  // A missing pane returns false but still overwrites both outputs, with the zero vector and 8. A
  // caller must not expect its earlier values to survive a failed call.
  EXPECT_FALSE(ds.TryPaneBounds(nullptr, center, ortho, false));
  EXPECT_EQ(center, Origin);
  EXPECT_FLOAT_EQ(ortho, 8.0f);
}

// ---- Tab slide ----

// Between the two panes, both settled: the new clone enters from its side while the old one
// leaves towards its own, eased, for compTabSlideTime (at least 0.05 s), and the old one ends
// hidden at the root's origin.
TEST_F(VODualScreenPanesTest, ASettledPaneSlidesOutWhileTheNewOneSlidesIn) {
  struct Case {
    float slideTime;
    double delta;  // 0.4 of the slide per frame
  };
  // Times under 0.05 count as 0.05, so 0.02 per frame covers the same 0.4 of the slide as 0.1 does
  // of 0.25.
  const std::vector<Case> cases = {{0.25f, 0.1}, {0.0f, 0.02}, {-1.0f, 0.02}};
  for (const Case& c : cases) {
    SCOPED_TRACE("compTabSlideTime " + std::to_string(c.slideTime));
    VODualScreen& ds = StartInLevel(R"({"compTab": 1})");
    Frames(1);
    ds.cfg.compTabSlideTime = c.slideTime;
    ds.invRun.finalized = true;
    // The charms are the outgoing pane on the way back, so they need to count as settled too;
    // otherwise they would be parked without a slide.
    ds.charmRun.finalized = true;
    struct Way {
      int to;
      int dir;
    };
    for (const Way& way : {Way{2, 1}, Way{1, -1}}) {
      SCOPED_TRACE("to tab " + std::to_string(way.to));
      SceneObject* out = ds.paneClone.Get();
      ds.tab.tap = way.to;
      Frames(1, c.delta);
      SceneObject* in = ds.paneClone.Get();
      ASSERT_NE(in, out);
      EXPECT_EQ(ds.slideOutClone.Get(), out);
      EXPECT_EQ(ds.slideDir, way.dir) << "from the tab row's columns: inventory left, charms right";
      const engine::Camera& cam = *ds.attrCam;
      // Half-height times aspect is the half-width of the view. At 2.15 half-widths the panes are
      // slightly more than one full view apart.
      const float d = 2.15f * cam.orthoHalfHeight * cam.Aspect();
      // The part of the way still left at 0.4 of the slide, eased as a cube: 0.6 cubed is 0.216.
      // The new pane is 0.216 * d from its place and the old one has gone 0.784 * d, so they stay
      // d apart.
      const float e = 0.6f * 0.6f * 0.6f;
      EXPECT_NEAR(in->Transform().Position().x - RootPos.x, e * d * float(way.dir), 1e-2f);
      EXPECT_NEAR(out->Transform().Position().x - RootPos.x, -(1.0f - e) * d * float(way.dir), 1e-2f);
      EXPECT_TRUE(out->OwnActive()) << "the hidden clone is shown while it slides";
      // This frame brings the slide to 0.8, and the one after it passes 1 and ends it.
      Frames(1);
      EXPECT_TRUE(ds.slideOutClone) << "still sliding";
      Frames(1);
      EXPECT_FALSE(ds.slideOutClone);
      EXPECT_FLOAT_EQ(ds.slideT, 1.0f);
      EXPECT_FALSE(out->OwnActive());
      EXPECT_EQ(out->Transform().LocalPosition(), Origin);
      EXPECT_EQ(in->Transform().Position(), RootPos);
    }
    Restart();
  }
}

TEST_F(VODualScreenPanesTest, ATabChangeDuringASlideEndsItBeforeTheNextStarts) {
  struct Case {
    const char* what;
    int next;
    bool firstActive;  // the first outgoing clone after the second change
  };
  const std::vector<Case> cases = {
      {"back to the first tab: its clone stays shown", 1, true},
      {"on to the map: the first clone is put away", 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    VODualScreen& ds = StartInLevel(R"({"compTab": 1})");
    Frames(1);
    ds.invRun.finalized = true;
    ds.charmRun.finalized = true;
    const engine::Ref<SceneObject> inv = ds.invCloneCache;
    const engine::Ref<SceneObject> charm = ds.charmCloneCache;
    ds.tab.tap = 2;
    Frames(1);
    // Makes sure the first slide is still running, since the second change would otherwise not
    // interrupt anything.
    ASSERT_EQ(ds.slideOutClone, inv);
    ds.tab.tap = c.next;
    Frames(1);
    EXPECT_EQ(ds.slideOutClone, charm) << "the charm clone slides out now";
    // The same for both cases: the inventory and the map each count as left of the charms.
    EXPECT_EQ(ds.slideDir, -1);
    // Just one clone can slide out at a time, so the inventory's slide has to end first. Going
    // back to tab 1 makes it the incoming pane and it stays active; going to the map leaves it
    // without a role, so it is hidden and put back at the root's origin.
    EXPECT_EQ(inv->OwnActive(), c.firstActive);
    if (!c.firstActive) {
      EXPECT_EQ(inv->Transform().LocalPosition(), Origin);
    }
    Restart();
  }
}

}  // namespace
