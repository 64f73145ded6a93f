/*
 * Drives the companion's tweaks pane with simulated fingers and checks what it shows, what it
 * changes in the settings, and what reaches the tweaks file, the slot files and the log. Most
 * tests begin with the opening helper, which has to run before a row is looked up, since the rows
 * exist once the pane is built. The tap helpers scroll to a row, turn the centre of its drawn
 * bounds into a panel position and send a press and a release. The pane's update then acts on the
 * shared settings, which tests read directly or, through another helper, back from disk. Several
 * tests set the selection, the scroll or a setting by hand to start from a known state.
 */
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/android/VOAux.h"
#include "engine/core/Destroy.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/fsm/Machine.h"
#include "engine/physics/Body2D.h"
#include "engine/platform/Files.h"
#include "engine/reflect/Json.h"
#include "engine/render/Camera.h"
#include "engine/text/TextLabel.h"

#include "flow/GameManager.h"
#include "flow/GlobalEnums.h"
#include "flow/SceneManager.h"
#include "hero/HeroAnimationController.h"
#include "hero/HeroController.h"
#include "port/companion/VODualScreen.h"
#include "port/mods/VOTweaks.h"
#include "tests/port/companion/CompanionKit.h"

namespace {

using companiontest::CompanionTest;
using engine::Vec3;
using Row = VODualScreen::TweakRow;

// The companion on Android in a level, with the inventory's pane title (the copies' template)
// scaled to a tenth, so that a row label of font size 5.2 is 0.26 wide a character and 0.624
// high; the tweaks menu on, and the pane opened and built by the first update.
class VODualScreenTweaksPaneTest : public CompanionTest {
 protected:
  // The platform, the displays, the layout, the cameras, the manager and the art are in place
  // before the companion starts, and the menu is made visible before the pane is toggled. The
  // pane's objects are built in the frame that follows the toggle, so tests can look up rows as
  // soon as this returns.
  VODualScreen& Opened(const std::string& json = R"({"debug": 1, "compFrame": 0})") {
    UseAndroid();
    TwoDisplays();
    WriteLayout(json);
    MakeCameras();
    MakeManager();
    art = companiontest::MakeInventoryArt(inventoryFsm->Object());
    art.title->Transform().SetLocalScale({0.1f, 0.1f, 1.0f});
    VOTweaks::S().menuVisible = 1;
    VODualScreen& ds = Start();
    ds.ToggleTweaksPane();
    Frames(1);
    EXPECT_TRUE(ds.tweaksRoot);
    return ds;
  }

  // Returns the first row with the id, or null. The pointer leads into the vector, so it holds
  // only as long as the pane does not rebuild or clear its rows.
  static const Row* Find(const std::vector<Row>& rows, int32_t id) {
    for (const Row& row : rows) {
      if (row.id == id) return &row;
    }
    return nullptr;
  }
  // A missing text gives a marker instead of an empty string, because an empty string is a real
  // result here: the reset row's value and the labels of hidden buttons are expected to be empty.
  static std::string Shown(const engine::TextLabel* text) { return text != nullptr ? text->text : "<none>"; }
  std::string Label(int32_t id) const {
    const Row* row = Find(Companion()->tweakRows, id);
    return row != nullptr ? Shown(row->tmp.Get()) : "<none>";
  }
  std::string Value(int32_t id) const {
    const Row* row = Find(Companion()->twValRows, id);
    return row != nullptr ? Shown(row->tmp.Get()) : "<none>";
  }

  // One finger down and up at a normalised point, a frame apart: a clean tap at the release.
  void TapN(float nx, float ny) {
    engine::android::Aux().Down(0, nx, ny);
    Frames(1);
    engine::android::Aux().Up(0, nx, ny);
    Frames(1);
  }
  // A tap on the middle of what `r` draws, through the pane's camera.
  void TapOn(const engine::Renderer* r) {
    // A fatal assertion in a helper leaves the helper and not the test. With a null renderer the
    // failure is recorded, no tap is sent, and the calling test runs on.
    ASSERT_NE(r, nullptr);
    const engine::Vec2 p = Companion()->WorldToPanelN(r->Bounds().center);
    TapN(p.x, p.y);
  }
  // Scrolls the row to the middle of the list first, as far as the scroll goes.
  void ShowRow(int32_t id) {
    VODualScreen& ds = *Companion();
    // Entry i stands at 3 - 1.12 i + scroll, so this scroll brings it to 0. Run speed is entry 6:
    // the scroll is 6.72 - 3 = 3.72 and the row stands at 3 - 6.72 + 3.72 = 0. The frame after it
    // lets the pane move its rows, as a tap is aimed at the bounds they have by then.
    ds.twScroll = 1.12f * float(VODualScreen::RowIndex(id)) - 3.0f;
    Frames(1);
  }
  void TapRow(int32_t id) {
    ShowRow(id);
    TapOn(Find(Companion()->tweakRows, id)->r.Get());
  }
  void TapValue(int32_t id) {
    ShowRow(id);
    TapOn(Find(Companion()->twValRows, id)->r.Get());
  }

  // One frame of `seconds`, then frames of the usual length again.
  void Wait(double seconds) {
    // The usual step is read before the long frame and put back after it. If the long step stayed,
    // the frames of the next taps would last as long, and a button armed by one tap would lapse
    // before the second.
    const double step = Clock().Delta();
    Frames(1, seconds);
    Clock().Step(step);
  }

  // A one-finger drag at x from y0 to y1, in steps of a frame.
  void Drag(float x, float y0, float y1, int steps = 4) {
    engine::android::Aux().Down(0, x, y0);
    Frames(1);
    for (int i = 1; i <= steps; ++i) {
      // The moves divide the way evenly: from 0.6 to 0.5 in four steps the finger passes 0.575,
      // 0.55 and 0.525 and ends at 0.5. The last move already reaches y1, so the release there
      // adds no scroll of its own.
      engine::android::Aux().Move(0, x, y0 + (y1 - y0) * float(i) / float(steps));
      Frames(1);
    }
    engine::android::Aux().Up(0, x, y1);
    Frames(1);
  }

  // The settings as the tweaks file holds them.
  VOTweaks::State Stored() const {
    // Reads the file and not the settings in memory, so a change that was made but not written
    // shows up as a difference. If the file is missing or unreadable the test fails, yet runs on
    // with the defaults of a fresh state.
    VOTweaks::State state;
    const auto text = engine::Files::ReadAllText(engine::Files::Combine(PersistentFolder(), "tweaks.json"));
    EXPECT_TRUE(static_cast<bool>(text)) << "no tweaks file";
    if (text) {
      EXPECT_TRUE(engine::Json::Read(*text, state));
    }
    return state;
  }

  // A hero at (1, 2), so that a save state can be written.
  void MakeHero() {
    engine::SceneObject& object = Make("Hero_1");
    object.Transform().SetPosition({1.0f, 2.0f, 0.0f});
    // Without gravity the hero stays where it was put while frames run. The log line of a save is
    // compared with the position (1.0,2.0), which a falling hero would have left.
    object.AddComponent<engine::Body2D>().SetGravityScale(0.0f);
    object.AddComponent<HeroAnimationController>();
    object.AddComponent<HeroController>();
    // The frame comes before the check that the hero can be found as the current instance. As
    // above, a failed check here ends the helper, not the test.
    Frames(1);
    ASSERT_NE(HeroController::SilentInstance(), nullptr);
  }

  companiontest::InventoryArt art;
};

// ---- The tables ----

TEST_F(VODualScreenTweaksPaneTest, EveryRowShowsItsLabelValueAndDetailFromTheDefaultSettings) {
  // The label in the list and the title in the detail column are separate texts and may differ:
  // row 2 is "SKINS (MODS)" in the list and "SKINS" in the detail, and row 9 drops "BUILT-IN" from
  // its title.
  struct Case {
    int32_t id;
    const char* label;
    const char* value;
    const char* title;
    const char* body;
  };
  const Case cases[] = {
      {0, "MASTER", "OFF", "MASTER",
       "The gate for every\ngameplay tweak.\nOFF reverts everything\nto vanilla instantly.\n\n<alpha=#88>Tap the row "
       "again\nto change."},
      {2, "SKINS (MODS)", "NONE", "SKINS",
       "Mirrors the launcher's\nSkins page — skins apply\neven with the Mod menu\nunchecked. NONE: enable\na skin in "
       "the launcher\nfirst.\n\n<alpha=#88>Tap the row again\nto change."},
      {3, "CHARM COSTS", "VANILLA", "CHARM COSTS",
       "VANILLA, ALL 1 notch,\nor FREE. Originals are\nsnapshotted per save\nand restored exactly.\n\n<alpha=#88>Tap "
       "the row again\nto change."},
      {4, "UNLIMITED SLOTS", "OFF", "UNLIMITED SLOTS",
       "Equip every charm;\novercharm never triggers.\nOff while over-equipped:\nkept until next "
       "bench.\n\n<alpha=#88>Tap the row again\nto change."},
      {5, "NAIL DAMAGE", "×1", "NAIL DAMAGE",
       "×1 ×2 ×3 ×5 — recomputed\nfrom your real smith\nupgrades, revert exact.\n\n<alpha=#88>Tap the row "
       "again\nto change."},
      {6, "RUN SPEED", "VANILLA", "RUN SPEED",
       "VANILLA, +25% or +50%.\nAlways-run walking\nspeed too.\n\n<alpha=#88>Tap the row again\nto change."},
      {7, "AUTO-MAP", "OFF", "AUTO-MAP",
       "Rooms appear on the map\nas you enter them — no\nQuill needed. Revealed\nrooms stay "
       "(progress).\n\n<alpha=#88>Tap the row again\nto change."},
      {8, "BUILT-IN COMPASS", "OFF", "BUILT-IN COMPASS",
       "Position marker without\nequipping Wayward\nCompass (forced at zero\nnotch cost).\n\n<alpha=#88>Tap the row "
       "again\nto change."},
      {9, "BUILT-IN GEO MAGNET", "OFF", "GEO MAGNET",
       "Geo pulls to you without\nGathering Swarm (forced\nat zero notch cost).\n\n<alpha=#88>Tap the row "
       "again\nto change."},
      {10, "JOURNAL: ONE KILL", "OFF", "JOURNAL: ONE KILL",
       "Hunter's Journal entries\ncomplete on the first\nkill.\n\n<alpha=#88>Tap the row again\nto change."},
      {11, "KEEP GEO ON DEATH", "OFF", "KEEP GEO ON DEATH",
       "Dying costs no geo —\nit returns on respawn,\nthe Shade holds nothing.\n\n<alpha=#88>Tap the row "
       "again\nto change."},
      {12, "ONE-HIT KILLS", "OFF", "ONE-HIT KILLS",
       "Regular enemies die in\none hit. Bosses excluded.\nDisabling restores their\nlive HP.\n\n<alpha=#88>Tap the "
       "row again\nto change."},
      {13, "DAMAGE CAP", "VANILLA", "DAMAGE CAP",
       "Every hit costs at most\n1 mask — double-damage\nfoes and spikes tamed.\n(Patched game "
       "code.)\n\n<alpha=#88>Tap the row again\nto change."},
      {14, "GEO ×N", "×1", "GEO ×N",
       "Geo pickups multiplied\n×1 ×2 ×5 ×10.\n(Patched game code.)\n\n<alpha=#88>Tap the row again\nto change."},
      {15, "CHARMS ANYWHERE", "OFF", "CHARMS ANYWHERE",
       "(Un)equip charms from\nthe inventory anywhere,\nno bench needed.\n\n<alpha=#88>Tap the row again\nto "
       "change."},
      {19, "STATE 1", "EMPTY", "STATE 1",
       "Slot 1 is empty.\nLOAD replaces current\nprogress. Works with\nMASTER off.\n<alpha=#88>Buttons below "
       "confirm\non a second tap."},
      {22, "STATE 4", "EMPTY", "STATE 4",
       "Slot 4 is empty.\nLOAD replaces current\nprogress. Works with\nMASTER off.\n<alpha=#88>Buttons below "
       "confirm\non a second tap."},
      {25, "DAMAGE RECEIVED", "VANILLA", "DAMAGE RECEIVED",
       "NO MASK LOSS: hits still\nknock you back with\ni-frames, but the masks\nrefill instantly.\nINVINCIBLE: "
       "hits pass\nthrough entirely.\n\n<alpha=#88>Tap the row again\nto change."},
      {26, "BENCH TELEPORT", "OFF", "BENCH TELEPORT",
       "On the map, tap a bench\npin to travel to it —\ntap the pin again to\nconfirm. Only benches\nyou have SAT "
       "ON at\nleast once.\n\n<alpha=#88>Tap the row again\nto change."},
      {27, "UNLIMITED SOUL", "OFF", "UNLIMITED SOUL",
       "The soul gauge keeps\nitself full — focus and\nspells always available.\nUses the game's own\nrefill (orb "
       "animates).\n\n<alpha=#88>Tap the row again\nto change."},
      {28, "RESET ALL TWEAKS", "", "RESET ALL TWEAKS",
       "Every tweak back to its\nvanilla default value.\nMASTER, SKINS and your\nsave states are "
       "kept.\n\n<alpha=#88>Tap the row again\nto reset."},
      {29, "ENEMY HP BARS", "OFF", "ENEMY HP BARS",
       "A small red bar over\nevery enemy's head on\nthe main screen.\n\n<alpha=#88>Tap the row again\nto change."},
      {30, "DAMAGE NUMBERS", "OFF", "DAMAGE NUMBERS",
       "Floating numbers show\nthe damage of each of\nyour hits.\n\n<alpha=#88>Tap the row again\nto change."},
      {31, "BOSS RETRY", "OFF", "BOSS RETRY",
       "Entering a boss room\nauto-saves a practice\nstate; dying there jumps\nyou straight back to the\narena — "
       "no bench run.\n\n<alpha=#88>Tap the row again\nto change."},
      {32, "SECRET RADAR", "OFF", "SECRET RADAR",
       "Pulsing dots mark\nbreakable walls and\ncollapsing floors in\nthe current room.\n\n<alpha=#88>Tap the row "
       "again\nto change."},
      {33, "FAST TRANSITIONS", "OFF", "FAST TRANSITIONS",
       "Room changes run at\n2.5x speed — fades,\nload waits and the\nwalk-in all shorter.\n\n<alpha=#88>Tap the "
       "row again\nto change."},
      {34, "BLACK BACKGROUND", "OFF", "BLACK BACKGROUND",
       "Bottom screen sits on\npure black instead of\nthe dimmed mirror of\nthe main screen.\n\n<alpha=#88>Tap the "
       "row again\nto change."},
  };
  VODualScreen& ds = Opened();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // MASTER is selected from the start.
    EXPECT_EQ(Label(c.id), std::string(c.id == VODualScreen::TW_MASTER ? "> " : "  ") + c.label);
    EXPECT_EQ(Value(c.id), c.value);
    // The detail is asked for by id and does not depend on the selection, so each body can be
    // compared without tapping its row. What the pane itself draws is checked once, for the
    // selected row, further down.
    const auto [title, body] = VODualScreen::TweakDetail(c.id);
    EXPECT_EQ(title, c.title);
    EXPECT_EQ(body, c.body);
  }
  EXPECT_EQ(Label(20), "  STATE 2");
  EXPECT_EQ(Label(21), "  STATE 3");

  // Ids outside the tables: no row, no text.
  for (const int32_t id : {1, 16, 17, 18, 23, 24, 35, -1}) {
    SCOPED_TRACE(id);
    // Some of these ids lie in gaps between used ones and others beyond the ends, so a lookup that
    // merely checked for a smallest and a largest id would not pass.
    EXPECT_EQ(ds.TweakRowText(id), "");
    EXPECT_EQ(VODualScreen::TweakRowValue(id), "");
    EXPECT_EQ(VODualScreen::TweakDetail(id), (std::pair<std::string, std::string>{}));
    EXPECT_EQ(VODualScreen::RowIndex(id), -1);
  }
  // The detail column shows the selected row's.
  EXPECT_EQ(Shown(ds.twDetTitle.Get()), "MASTER");
  // Relies on MASTER being the first entry of the table above; another entry put before it would
  // break this comparison.
  EXPECT_EQ(Shown(ds.twDetBody.Get()), cases[0].body);
  // The table above has 27 rows, and with STATE 2 and STATE 3 that makes 29. Group headers are not
  // counted, as they are kept in a list of their own. The reset row has a value entry too, with an
  // empty text, so both lists have the same length.
  EXPECT_EQ(ds.tweakRows.size(), 29u);
  EXPECT_EQ(ds.twValRows.size(), 29u);
}

TEST_F(VODualScreenTweaksPaneTest, GroupHeadersStandInDisplayOrderAboveTheirRows) {
  VODualScreen& ds = Opened();
  engine::Transform& root = ds.tweaksRoot->Transform();
  // Headers have negative ids, from -101 down in display order, so they cannot clash with a row's
  // id, and the object's name is "TW_" followed by that id. The ids just beyond both ends, -100
  // and -107, have no text.
  const std::vector<std::pair<std::string, std::string>> headers = {
      {"TW_-101", "GENERAL"}, {"TW_-102", "TRAVERSAL"},     {"TW_-103", "COMBAT"},
      {"TW_-104", "CHARMS"},  {"TW_-105", "GEO + JOURNAL"}, {"TW_-106", "SAVE STATES"}};
  for (const auto& [name, text] : headers) {
    SCOPED_TRACE(name);
    engine::Transform* t = root.FindChild(name);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(Shown(t->Object().Get<engine::TextLabel>()), text);
    EXPECT_EQ(t->Object().Get<engine::TextLabel>()->color, engine::Color(0.85f, 0.76f, 0.52f, 0.8f));
  }
  EXPECT_EQ(VODualScreen::HeaderText(-107), "");
  EXPECT_EQ(VODualScreen::HeaderText(-100), "");
  // Display order, by where each entry stands before any scroll: 1.12 apart from y = 3.
  const std::vector<std::string> order = {"TW_-101", "TW_0",  "TW_2",    "TW_34", "TW_28",   "TW_-102", "TW_6",
                                          "TW_33",   "TW_7",  "TW_8",    "TW_26", "TW_32",   "TW_-103", "TW_5",
                                          "TW_25",   "TW_27", "TW_12",   "TW_13", "TW_29",   "TW_30",   "TW_31",
                                          "TW_-104", "TW_15", "TW_3",    "TW_4",  "TW_-105", "TW_9",    "TW_11",
                                          "TW_10",   "TW_14", "TW_-106", "TW_19", "TW_20",   "TW_21",   "TW_22"};
  for (size_t i = 0; i < order.size(); ++i) {
    SCOPED_TRACE(order[i]);
    engine::Transform* t = root.FindChild(order[i]);
    ASSERT_NE(t, nullptr);
    // Headers take a place in the list like rows do, which is why the index counts both. The 35
    // entries run from "GENERAL" at 3 down to STATE 4, entry 34, at 3 - 38.08 = -35.08. Rows far
    // below the visible part exist as well; they are merely not drawn.
    EXPECT_NEAR(t->LocalPosition().y, 3.0f - 1.12f * float(i), 1e-4f);
    EXPECT_NEAR(t->LocalPosition().x, -7.8f, 1e-4f);
    EXPECT_EQ(t->Object().Layer(), VODualScreen::ATTR_LAYER);
  }
  // The copies run none of the template's scripts.
  engine::Transform* master = root.FindChild("TW_0");
  ASSERT_NE(master, nullptr);
  // The component has to be there for the next check to mean anything: the copy keeps its state
  // machine, but switched off. The assertion also keeps a null pointer from being followed.
  ASSERT_NE(master->Object().Get<engine::Machine>(), nullptr);
  EXPECT_FALSE(master->Object().Get<engine::Machine>()->Enabled());
  EXPECT_TRUE(log.Contains("VODS tweaks pane built (grouped 65/35)"));
}

TEST_F(VODualScreenTweaksPaneTest, ValuesEndAtTheValueColumnAndTheCameraLooksAtThePane) {
  VODualScreen& ds = Opened();
  const Vec3 root = ds.tweaksRoot->Transform().Position();
  EXPECT_EQ(root, ds.compRoot->Position() + VODualScreen::TWEAKS_ANCHOR);
  const engine::Camera& cam = *ds.attrCam;
  EXPECT_EQ(cam.Transform().Position(), root + Vec3(0.0f, 0.0f, -10.0f));
  // Half the height is 7.2, so at this aspect half the width is 7.2 * 1240 / 1080, about 8.27. The
  // rows' x of -7.8 therefore lies just inside the left edge of the picture.
  EXPECT_FLOAT_EQ(cam.orthoHalfHeight, 7.2f);
  EXPECT_FLOAT_EQ(cam.Aspect(), 1240.0f / 1080.0f);
  // Every drawn value with glyphs ends 2.1 right of the pane's origin; "VANILLA" and "OFF" differ
  // in width, so their copies stand at different x.
  for (const int32_t id : {0, 2, 34, 6, 33, 7}) {
    SCOPED_TRACE(id);
    const Row* row = Find(ds.twValRows, id);
    ASSERT_NE(row, nullptr);
    // The right edge is the centre plus the half-width, taken from the drawn bounds and then
    // measured from the pane's origin. A check of the object's x would not do, since that differs
    // with the length of the text.
    const engine::Bounds b = row->r->Bounds();
    EXPECT_NEAR(b.center.x + b.extents.x - root.x, 2.1f, 2e-3f);
  }
  // The places are kept by row id. With the default settings row 0 shows "OFF" and row 6 the wider
  // "VANILLA", so equal places would mean that the right edges do not line up.
  EXPECT_NE(ds.twValX.at(0), ds.twValX.at(6));
  // The reset row has no value: it keeps its first place.
  EXPECT_EQ(ds.twValX.count(VODualScreen::TW_RESET), 0u);
  EXPECT_NEAR(Find(ds.twValRows, VODualScreen::TW_RESET)->t->LocalPosition().x, -0.4f, 1e-4f);
}

// ---- Selecting and changing ----

TEST_F(VODualScreenTweaksPaneTest, MasterChangesOnTheFirstTapOtherRowsSelectFirstAndChangeOnTheSecond) {
  VODualScreen& ds = Opened();
  TapRow(VODualScreen::TW_MASTER);
  EXPECT_EQ(VOTweaks::S().master, 1) << "MASTER is selected when the companion starts";
  EXPECT_EQ(Value(VODualScreen::TW_MASTER), "ON");
  EXPECT_EQ(Stored().master, 1);

  // A tap on a row that is not selected moves the selection, the marker and the detail column to
  // it and leaves the setting alone. Only a tap on the selected row changes something, so a finger
  // that lands on the wrong row costs no more than the selection.
  TapRow(VODualScreen::TW_RUN);
  EXPECT_EQ(ds.twSel, VODualScreen::TW_RUN);
  EXPECT_EQ(VOTweaks::S().runSpeed, 0) << "the first tap only selects";
  EXPECT_EQ(Label(VODualScreen::TW_RUN), "> RUN SPEED");
  EXPECT_EQ(Label(VODualScreen::TW_MASTER), "  MASTER");
  EXPECT_EQ(Shown(ds.twDetTitle.Get()), "RUN SPEED");
  TapRow(VODualScreen::TW_RUN);
  EXPECT_EQ(VOTweaks::S().runSpeed, 1);
  EXPECT_EQ(Value(VODualScreen::TW_RUN), "+25%");
  // The value text takes taps too.
  TapValue(VODualScreen::TW_RUN);
  EXPECT_EQ(Value(VODualScreen::TW_RUN), "+50%");
  TapValue(VODualScreen::TW_RUN);
  EXPECT_EQ(Value(VODualScreen::TW_RUN), "VANILLA");
  EXPECT_EQ(Stored().runSpeed, 0);

  // Back to MASTER: selected first, switched off on the second tap.
  TapRow(VODualScreen::TW_MASTER);
  EXPECT_EQ(VOTweaks::S().master, 1);
  TapRow(VODualScreen::TW_MASTER);
  EXPECT_EQ(VOTweaks::S().master, 0);
  EXPECT_EQ(Stored().master, 0);
}

TEST_F(VODualScreenTweaksPaneTest, RowColoursShowTheSelectionAndDimWhatNeedsTheMasterSwitch) {
  VODualScreen& ds = Opened();
  const engine::Color selected(1.0f, 1.0f, 0.82f, 1.0f);
  const engine::Color bright(1.0f, 1.0f, 1.0f, 0.95f);
  const engine::Color dim(1.0f, 1.0f, 1.0f, 0.45f);
  struct Case {
    int32_t id;
    int32_t master;
    engine::Color colour;
  };
  // The selection's colour wins over the dimming, as row 0 shows with the master off. Skins and
  // the state slots are bright either way because they work without the master, while the reset
  // row is dimmed with the tweaks. A stray master value of -3 counts as on for these colours.
  const Case cases[] = {
      {0, 0, selected}, {2, 0, bright}, {19, 0, bright}, {22, 0, bright},  {6, 0, dim},
      {28, 0, dim},     {6, 1, bright}, {6, -3, bright}, {0, 1, selected},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    VOTweaks::State s;
    s.master = c.master;
    // The settings are handed in, so both positions of the master switch can be checked without
    // touching the shared ones. The drawn colours checked after the loop come from the shared
    // settings, where the master is still off.
    EXPECT_EQ(ds.RowColor(c.id, s), c.colour);
  }
  // The labels and values drawn.
  const Row* run = Find(ds.tweakRows, VODualScreen::TW_RUN);
  EXPECT_EQ(run->tmp->color, dim);
  EXPECT_EQ(Find(ds.twValRows, VODualScreen::TW_MASTER)->tmp->color, selected);
}

TEST_F(VODualScreenTweaksPaneTest, MultipliersAndCyclesStepThroughTheirValuesAndStrayValuesStartOver) {
  VODualScreen& ds = Opened();
  VOTweaks::State& s = VOTweaks::S();
  struct Case {
    const char* what;
    int32_t id;
    // A pointer to member, so that one loop can set a field in the shared settings and read the
    // same field from the stored copy.
    int32_t VOTweaks::State::*field;
    int32_t start;
    std::vector<std::string> shown;  // before the first tap, then after each
  };
  // Values from outside a cycle behave in one of several ways. A multiplier of 4 or 7 is shown as
  // it is and steps to ×1. A geo multiplier of -3 counts as ×1, so its next step is ×2. A mode of
  // 7, 5 or -2 shows the last choice of its cycle, and the next tap therefore leads to "VANILLA".
  const std::vector<Case> cases = {
      {"nail", VODualScreen::TW_NAIL, &VOTweaks::State::nailMul, 1, {"×1", "×2", "×3", "×5", "×1"}},
      {"nail from the file, outside the cycle", VODualScreen::TW_NAIL, &VOTweaks::State::nailMul, 4, {"×4", "×1"}},
      {"geo", VODualScreen::TW_GEOMUL, &VOTweaks::State::geoMul, 1, {"×1", "×2", "×5", "×10", "×1"}},
      {"geo from the file, outside the cycle", VODualScreen::TW_GEOMUL, &VOTweaks::State::geoMul, 7, {"×7", "×1"}},
      {"geo below 2 shows as 1", VODualScreen::TW_GEOMUL, &VOTweaks::State::geoMul, -3, {"×1", "×2"}},
      {"charm costs",
       VODualScreen::TW_CHARMCOST,
       &VOTweaks::State::charmCosts,
       0,
       {"VANILLA", "ALL 1", "FREE", "VANILLA"}},
      {"charm costs outside the cycle",
       VODualScreen::TW_CHARMCOST,
       &VOTweaks::State::charmCosts,
       7,
       {"FREE", "VANILLA"}},
      {"damage received",
       VODualScreen::TW_DMGRECV,
       &VOTweaks::State::damageRecv,
       0,
       {"VANILLA", "NO MASK LOSS", "INVINCIBLE", "VANILLA"}},
      {"damage received below the cycle",
       VODualScreen::TW_DMGRECV,
       &VOTweaks::State::damageRecv,
       -2,
       {"INVINCIBLE", "VANILLA"}},
      {"run speed", VODualScreen::TW_RUN, &VOTweaks::State::runSpeed, 5, {"+50%", "VANILLA", "+25%"}},
      {"damage cap", VODualScreen::TW_DMGCAP, &VOTweaks::State::dmgCap, 0, {"VANILLA", "1 MASK MAX", "VANILLA"}},
      {"a switch", VODualScreen::TW_HPBARS, &VOTweaks::State::hpBars, 0, {"OFF", "ON", "OFF"}},
      // A switch shown OFF for a stray value turns ON, as MASTER does.
      {"a switch from the file, outside 0 and 1",
       VODualScreen::TW_KEEPGEO,
       &VOTweaks::State::keepGeo,
       5,
       {"OFF", "ON", "OFF"}},
      {"master from the file, outside 0 and 1",
       VODualScreen::TW_MASTER,
       &VOTweaks::State::master,
       3,
       {"OFF", "ON", "OFF"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The field is written behind the pane's back, so the pane is refreshed by hand before its
    // text is read. Setting the selection as well makes the first tap change the value; otherwise
    // it would be spent on selecting the row.
    s.*(c.field) = c.start;
    ds.twSel = c.id;
    ds.RefreshTweaksPane(true);
    EXPECT_EQ(Value(c.id), c.shown[0]);
    // The first text is the one before a tap, so the loop starts at 1 and taps once for each text
    // after it. The nail cycle lists five texts and gets four taps: ×2, ×3, ×5 and back to ×1.
    for (size_t i = 1; i < c.shown.size(); ++i) {
      TapRow(c.id);
      EXPECT_EQ(Value(c.id), c.shown[i]) << "after tap " << i;
    }
    EXPECT_EQ(Stored().*(c.field), s.*(c.field)) << "each change is stored";
  }
  // Every switch of the table flips its own field.
  const std::vector<std::pair<int32_t, int32_t VOTweaks::State::*>> switches = {
      {4, &VOTweaks::State::unlimitedCharms}, {7, &VOTweaks::State::autoMap},
      {8, &VOTweaks::State::innateCompass},   {9, &VOTweaks::State::innateGeoMagnet},
      {10, &VOTweaks::State::journalOneKill}, {11, &VOTweaks::State::keepGeo},
      {12, &VOTweaks::State::oneHitKills},    {15, &VOTweaks::State::charmsAnywhere},
      {26, &VOTweaks::State::benchTeleport},  {27, &VOTweaks::State::unlimitedSoul},
      {29, &VOTweaks::State::hpBars},         {30, &VOTweaks::State::dmgNumbers},
      {31, &VOTweaks::State::bossRetry},      {32, &VOTweaks::State::secretRadar},
      {33, &VOTweaks::State::fastTrans},      {34, &VOTweaks::State::blackBg},
  };
  for (const auto& [id, field] : switches) {
    SCOPED_TRACE(id);
    // The field starts at 0 because the loop above may have changed it. The action is then called
    // directly, without selection or tap, which checks just the link from id to field: a row tied
    // to another row's field would leave its own at 0.
    s.*field = 0;
    ds.TweakRowAction(id);
    EXPECT_EQ(s.*field, 1);
    EXPECT_EQ(VODualScreen::TweakRowValue(id), "ON");
    EXPECT_EQ(Stored().*field, 1);
  }
}

TEST_F(VODualScreenTweaksPaneTest, ResetPutsTheTweaksBackButKeepsMasterSkinsAndTheStateSlot) {
  VODualScreen& ds = Opened();
  VOTweaks::State& s = VOTweaks::S();
  s.master = 1;
  s.skinsOff = 1;
  s.stateSlot = 3;
  // These three tweaks start away from the values expected after the reset, 1, 1 and 0, so a reset
  // that skipped one of them would be noticed.
  s.nailMul = 5;
  s.geoMul = 10;
  s.blackBg = 1;
  // With the row already selected, one tap resets. From any other selection the first tap would
  // merely select it.
  ds.twSel = VODualScreen::TW_RESET;
  TapRow(VODualScreen::TW_RESET);
  EXPECT_EQ(s.nailMul, 1);
  EXPECT_EQ(s.geoMul, 1);
  EXPECT_EQ(s.blackBg, 0);
  EXPECT_EQ(s.master, 1);
  EXPECT_EQ(s.skinsOff, 1);
  EXPECT_EQ(s.stateSlot, 3);
  EXPECT_EQ(Stored().nailMul, 1);
  EXPECT_TRUE(log.Contains("VOTWEAKS reset to defaults (master/skins kept)"));
}

TEST_F(VODualScreenTweaksPaneTest, SkinsChangeOnlyWhileASkinIsEnabled) {
  VODualScreen& ds = Opened();
  ds.twSel = VODualScreen::TW_SKINS;
  TapRow(VODualScreen::TW_SKINS);
  EXPECT_EQ(Value(VODualScreen::TW_SKINS), "NONE");
  EXPECT_EQ(VOTweaks::S().skinsOff, 0);
  // The file's absence is checked directly, since the helper that reads the stored settings counts
  // a missing file as a failure. It also shows that opening the pane writes nothing.
  EXPECT_FALSE(engine::Files::FileExists(engine::Files::Combine(PersistentFolder(), "tweaks.json")))
      << "nothing changed, so nothing is stored";
}

TEST_F(VODualScreenTweaksPaneTest, SkinsSwitchOffAndOnWithAnEnabledSkin) {
  // One enabled skin, registered before the mods are first read.
  const std::string mods = engine::Files::Combine(PersistentFolder(), "mods");
  ASSERT_TRUE(engine::Files::CreateFolder(engine::Files::Combine(mods, "Mod_A")));
  // The content is a single letter and no real image. The switch still works, as the row needs an
  // enabled entry and not a picture that can be decoded.
  ASSERT_TRUE(engine::Files::WriteAllText(engine::Files::Combine(mods, "Mod_A/sheet.png"), "x"));
  ASSERT_TRUE(engine::Files::WriteAllText(engine::Files::Combine(mods, "mods.json"),
                                          R"({"entries":[{"id":"Mod_A","name":"A","enabled":1,"sheets":1}]})"));
  VODualScreen& ds = Opened();
  EXPECT_EQ(Value(VODualScreen::TW_SKINS), "ON");
  ds.twSel = VODualScreen::TW_SKINS;
  TapRow(VODualScreen::TW_SKINS);
  EXPECT_EQ(Value(VODualScreen::TW_SKINS), "OFF");
  // The stored field is the reverse of the text: 1 means that skins are off, so "ON" goes with 0.
  EXPECT_EQ(Stored().skinsOff, 1);
  TapRow(VODualScreen::TW_SKINS);
  EXPECT_EQ(Value(VODualScreen::TW_SKINS), "ON");
  EXPECT_EQ(Stored().skinsOff, 0);
}

TEST_F(VODualScreenTweaksPaneTest, TheTapThatOpenedThePaneIsNotARowTap) {
  VODualScreen& ds = Opened();
  // Leaves MASTER selected and on. A tap wrongly taken by the row would then switch it off at
  // once, which is what the check after the reopening looks for.
  TapRow(VODualScreen::TW_MASTER);
  ASSERT_EQ(VOTweaks::S().master, 1);
  // The position is taken while the pane is open and its rows are laid out, and is used again for
  // the taps before and after the reopening.
  const engine::Vec2 master = ds.WorldToPanelN(Find(ds.tweakRows, VODualScreen::TW_MASTER)->r->Bounds().center);

  // Closed, a tap lands where MASTER was (the gear's tap, in a real run) and opens the pane.
  ds.ToggleTweaksPane();
  Frames(1);
  EXPECT_FALSE(ds.tweaksRoot->OwnActive());
  TapN(master.x, master.y);
  // Pretends that the pane still has a baseline from before it was closed. If the opening did not
  // clear it, the tap just made would look new to the next update and switch the selected MASTER
  // off.
  ds.twCleanInit = true;  // the opening itself must forget the baseline
  ds.ToggleTweaksPane();
  Frames(2);
  EXPECT_TRUE(ds.tweaksRoot->OwnActive());
  EXPECT_EQ(VOTweaks::S().master, 1) << "the opening tap changed MASTER";
  // The next tap is the pane's.
  TapN(master.x, master.y);
  EXPECT_EQ(VOTweaks::S().master, 0);
}

TEST_F(VODualScreenTweaksPaneTest, ThePaneGivesWayWhenTheMenuIsHiddenAndGoesWithTheTeardown) {
  VODualScreen& ds = Opened();
  ASSERT_TRUE(ds.tweaksRoot->OwnActive());
  // Hiding the menu switches the pane's object off but leaves the pane marked as open. That is why
  // it comes back by itself, without another toggle, when the menu is visible again.
  VOTweaks::S().menuVisible = 0;
  Frames(1);
  EXPECT_FALSE(ds.tweaksRoot->OwnActive());
  VOTweaks::S().menuVisible = 1;
  Frames(1);
  EXPECT_TRUE(ds.tweaksRoot->OwnActive()) << "still open: the gear closes it when it hides";

  ds.TeardownCompanion();
  // No frame runs between the teardown and these checks, so the pane's object and the rows that
  // refer to it have to be gone as soon as the call returns. The companion itself remains, and
  // `ds` can still be read.
  EXPECT_FALSE(ds.tweaksRoot);
  EXPECT_TRUE(ds.tweakRows.empty());
  EXPECT_FALSE(ds.tweaksOpen);
  EXPECT_EQ(engine::World::FindByName("VOTweaksPane"), nullptr);
}

// ---- Save states ----

TEST_F(VODualScreenTweaksPaneTest, ButtonsOfAnEmptySlotArmSaveOnlyAndAnArmingLapsesAfterThreeSeconds) {
  VODualScreen& ds = Opened();
  TapRow(VODualScreen::TW_SLOT2);
  ASSERT_EQ(ds.twSel, VODualScreen::TW_SLOT2);
  // For a state slot the selecting tap already changes something: it makes this slot the current
  // one and stores that choice. Saving, loading and deleting are left to the buttons.
  EXPECT_EQ(VOTweaks::S().stateSlot, 2);
  EXPECT_EQ(Stored().stateSlot, 2);
  EXPECT_EQ(Shown(ds.twActSaveT.Get()), "[ SAVE HERE ]");
  EXPECT_EQ(Shown(ds.twActLoadT.Get()), "[ LOAD ] (empty)");
  EXPECT_EQ(Shown(ds.twActDelT.Get()), "[ DELETE ] (empty)");
  EXPECT_EQ(ds.twActLoadT->color, engine::Color(1.0f, 1.0f, 1.0f, 0.4f));
  EXPECT_TRUE(ds.twActSaveR->Enabled());

  // LOAD and DELETE of an empty slot take the tap and arm nothing.
  TapOn(ds.twActLoadR.Get());
  // The armed button is kept as one number: 0 for none, 1 for SAVE, 2 for LOAD and 3 for DELETE.
  // At most one button can therefore be armed at a time.
  EXPECT_EQ(ds.twArm, 0);
  EXPECT_EQ(Shown(ds.twActLoadT.Get()), "[ LOAD ] (empty)");
  TapOn(ds.twActDelR.Get());
  EXPECT_EQ(ds.twArm, 0);
  EXPECT_EQ(ds.twSel, VODualScreen::TW_SLOT2);

  TapOn(ds.twActSaveR.Get());
  EXPECT_EQ(ds.twArm, 1);
  EXPECT_EQ(Shown(ds.twActSaveT.Get()), "> TAP AGAIN: SAVE");
  EXPECT_EQ(ds.twActSaveT->color, engine::Color(1.0f, 0.85f, 0.35f, 1.0f));
  // More than 3 s later the arming has lapsed: the next tap arms again instead of saving.
  Wait(3.2);
  EXPECT_EQ(ds.twArm, 0);
  EXPECT_EQ(Shown(ds.twActSaveT.Get()), "[ SAVE HERE ]");
  TapOn(ds.twActSaveR.Get());
  EXPECT_EQ(ds.twArm, 1);
  // Without a hero the save fails: the pane stays open and disarmed, the slot empty, and the
  // row says the save failed.
  TapOn(ds.twActSaveR.Get());
  EXPECT_EQ(ds.twArm, 0);
  EXPECT_TRUE(ds.tweaksOpen);
  EXPECT_FALSE(VOTweaks::HasStateSlot(2));
  EXPECT_EQ(Value(VODualScreen::TW_SLOT2), "SAVE FAILED");

  // Selecting another row disarms and hides the buttons.
  TapOn(ds.twActSaveR.Get());
  ASSERT_EQ(ds.twArm, 1);
  // An arming belongs to the slot it was made for. If it outlived the change of selection, the
  // next tap on SAVE would write to slot 3 at once, without asking again.
  TapRow(VODualScreen::TW_SLOT3);
  EXPECT_EQ(ds.twArm, 0);
  TapRow(VODualScreen::TW_MASTER);
  EXPECT_FALSE(ds.twActSaveR->Enabled());
  // The label is still there, with an empty text; a label that was gone would give the marker
  // instead. The disabled renderer is what hides the button.
  EXPECT_EQ(Shown(ds.twActSaveT.Get()), "");
}

TEST_F(VODualScreenTweaksPaneTest, TwoSaveTapsWithinThreeSecondsSaveTheSlotAndDeleteAsksTwice) {
  VODualScreen& ds = Opened();
  MakeHero();
  TapRow(VODualScreen::TW_SLOT1);
  TapOn(ds.twActSaveR.Get());
  // Stays below the limit of 3 s and leaves half a second for the frames of the second tap, which
  // count towards the limit too.
  Wait(2.5);
  TapOn(ds.twActSaveR.Get());
  EXPECT_EQ(ds.twArm, 0);
  EXPECT_TRUE(VOTweaks::HasStateSlot(1));
  bool saved = false;
  for (const std::string& line : log.Texts(engine::LogLevel::Info)) {
    // The scene's name stands between the two parts compared, so the check does not depend on it.
    // The end of the line holds the hero's position with one decimal, from the place the helper
    // gave it.
    saved = saved || (line.starts_with("VOTWEAKS state 1 SAVED scene=") && line.ends_with(" pos=(1.0,2.0)"));
  }
  EXPECT_TRUE(saved);
  EXPECT_EQ(Value(VODualScreen::TW_SLOT1), "SAVED");
  EXPECT_EQ(Shown(ds.twActLoadT.Get()), "[ LOAD ]");
  EXPECT_EQ(Shown(ds.twActDelT.Get()), "[ DELETE ]");
  EXPECT_EQ(ds.twActDelT->color, engine::Color(1.0f, 0.75f, 0.65f, 0.95f));
  // Compares the first 24 characters, which is the length of this sentence with its full stop; the
  // text that follows is not checked here.
  EXPECT_EQ(VODualScreen::TweakDetail(VODualScreen::TW_SLOT1).second.substr(0, 24), "Slot 1 holds a snapshot.");
  TapOn(ds.twActSaveR.Get());
  EXPECT_EQ(Shown(ds.twActSaveT.Get()), "> TAP AGAIN: OVERWRITE");

  // Arming DELETE replaces the armed SAVE; the second tap deletes.
  TapOn(ds.twActDelR.Get());
  // Going from 1 to 3 disarms SAVE without a step of its own, and its label returns to the plain
  // text. Nothing was overwritten, as SAVE had been tapped just once since the snapshot was made.
  EXPECT_EQ(ds.twArm, 3);
  EXPECT_EQ(Shown(ds.twActDelT.Get()), "> TAP AGAIN: DELETE");
  EXPECT_EQ(Shown(ds.twActSaveT.Get()), "[ SAVE HERE ]");
  EXPECT_TRUE(VOTweaks::HasStateSlot(1));
  TapOn(ds.twActDelR.Get());
  EXPECT_FALSE(VOTweaks::HasStateSlot(1));
  EXPECT_EQ(Value(VODualScreen::TW_SLOT1), "EMPTY");
  EXPECT_TRUE(log.Contains("VOTWEAKS state 1 DELETED"));
}

TEST_F(VODualScreenTweaksPaneTest, ASaveThatFailsShowsTheFailureAndTheOlderSnapshotStays) {
  VODualScreen& ds = Opened();
  MakeHero();
  // Written directly and not through the pane, so that a snapshot is there to lose before the
  // failing save starts.
  ASSERT_TRUE(VOTweaks::SaveState(2));
  const auto older = engine::Files::ReadAllText(VOTweaks::StateSlotPath(2));
  ASSERT_TRUE(older);
  // Moves the hero so that the next snapshot has to differ from the first. With equal positions
  // the comparisons of the two files could not tell a kept snapshot from a new one.
  HeroController::SilentInstance()->Transform().SetPosition({5.0f, 6.0f, 0.0f});
  TapRow(VODualScreen::TW_SLOT2);
  ASSERT_EQ(Value(VODualScreen::TW_SLOT2), "SAVED");
  // Fails the writing of the temporary file, a step that comes before the slot's own file is
  // replaced, so the older snapshot stays whole. The hook is set after the row was selected, since
  // selecting stores settings through a file as well.
  engine::Files::SetAtomicFaultHookForTests([](engine::AtomicStep step, const std::string&) {
    return step == engine::AtomicStep::WriteTemp ? engine::AtomicFault::Fail : engine::AtomicFault::None;
  });
  TapOn(ds.twActSaveR.Get());
  TapOn(ds.twActSaveR.Get());
  // The hook holds until it is cleared. Left in place, it would make the second pair of taps fail
  // as well.
  engine::Files::SetAtomicFaultHookForTests(nullptr);
  EXPECT_EQ(Value(VODualScreen::TW_SLOT2), "SAVE FAILED");
  // The first 29 characters end in the middle of a word, so the check covers the slot's number and
  // the start of the message but not how the rest is worded.
  EXPECT_EQ(Shown(ds.twDetBody.Get()).substr(0, 29), "The last save into slot 2 fai");
  EXPECT_EQ(Value(VODualScreen::TW_SLOT1), "EMPTY") << "only the slot that failed";
  const auto kept = engine::Files::ReadAllText(VOTweaks::StateSlotPath(2));
  ASSERT_TRUE(kept);
  EXPECT_EQ(*kept, *older);
  EXPECT_FALSE(log.TextsStartingWith(engine::LogLevel::Error, "VOTWEAKS state save err ").empty());

  TapOn(ds.twActSaveR.Get());
  TapOn(ds.twActSaveR.Get());
  // A save that works also clears the failure: the row goes from "SAVE FAILED" to "SAVED" without
  // the slot being selected anew.
  EXPECT_EQ(Value(VODualScreen::TW_SLOT2), "SAVED");
  const auto newer = engine::Files::ReadAllText(VOTweaks::StateSlotPath(2));
  ASSERT_TRUE(newer);
  EXPECT_NE(*newer, *older);
}

TEST_F(VODualScreenTweaksPaneTest, ALoadThatSucceedsClosesThePane) {
  VODualScreen& ds = Opened();
  MakeHero();
  ASSERT_TRUE(VOTweaks::SaveState(3));
  TapRow(VODualScreen::TW_SLOT3);
  TapOn(ds.twActLoadR.Get());
  ASSERT_EQ(ds.twArm, 2);
  TapOn(ds.twActLoadR.Get());
  // The second tap loads, and the pane closes itself without the gear. Its object is already
  // inactive here because the frame of the release has run.
  EXPECT_FALSE(ds.tweaksOpen);
  EXPECT_EQ(ds.twArm, 0);
  EXPECT_FALSE(ds.tweaksRoot->OwnActive());
  EXPECT_FALSE(log.TextsStartingWith(engine::LogLevel::Info, "VOTWEAKS state 3 LOADING scene=").empty());
}

TEST_F(VODualScreenTweaksPaneTest, ALoadThatFailsLeavesThePaneOpenAndDisarmed) {
  VODualScreen& ds = Opened();
  MakeHero();
  // A slot file that names no scene: it is there, but it does not load.
  ASSERT_TRUE(engine::Files::WriteAllText(VOTweaks::StateSlotPath(4), "{}"));
  TapRow(VODualScreen::TW_SLOT4);
  // "SAVED" says that the slot has a file, not that the file can be loaded. LOAD can therefore be
  // armed here, and the failure shows at the second tap.
  EXPECT_EQ(Value(VODualScreen::TW_SLOT4), "SAVED");
  TapOn(ds.twActLoadR.Get());
  EXPECT_EQ(ds.twArm, 2);
  EXPECT_EQ(Shown(ds.twActLoadT.Get()), "> TAP AGAIN: LOAD");
  TapOn(ds.twActLoadR.Get());
  EXPECT_EQ(ds.twArm, 0);
  EXPECT_TRUE(ds.tweaksOpen);
  EXPECT_TRUE(ds.tweaksRoot->OwnActive());
  EXPECT_EQ(Shown(ds.twActLoadT.Get()), "[ LOAD ]");
  EXPECT_TRUE(log.TextsStartingWith("VOTWEAKS state load err ").empty()) << "a state naming no scene is no error";
}

// ---- Scrolling and clipping ----

TEST_F(VODualScreenTweaksPaneTest, OnlyADragOnTheListSideScrollsAndTheScrollStaysInItsRange) {
  VODualScreen& ds = Opened();
  // 0.1 of the display's height is 1.44 world units at the pane's half-height 7.2.
  Drag(0.3f, 0.6f, 0.5f);
  EXPECT_NEAR(ds.twScroll, 1.44f, 1e-3f);
  // This drag is three times as long as the first and would add 4.32 if it counted. Its x of 0.7
  // lies beyond 0.64, where the detail column begins.
  Drag(0.7f, 0.6f, 0.3f);
  EXPECT_NEAR(ds.twScroll, 1.44f, 1e-3f) << "the right 36 % is the detail column";
  Drag(0.3f, 0.9f, 0.86f);
  EXPECT_NEAR(ds.twScroll, 1.44f, 1e-3f) << "the tab band is the tabs'";
  // Dragging the other way by 0.3 asks for 1.44 - 4.32 = -2.88, which is held at 0.
  Drag(0.3f, 0.2f, 0.5f);
  EXPECT_FLOAT_EQ(ds.twScroll, 0.0f);
  // Each drag covers 0.75 of the height, or 10.8 units, so four of them ask for 43.2 and run into
  // the upper limit. That limit is 38.08 - 7.4 = 30.68, the scroll at which entry 34 stands at
  // -4.4, still inside the visible band.
  for (int i = 0; i < 4; ++i) Drag(0.2f, 0.8f, 0.05f);
  EXPECT_NEAR(ds.twScroll, 30.68f, 1e-3f);
  // The last entry has come up to -4.4.
  EXPECT_NEAR(ds.tweaksRoot->Transform().FindChild("TW_22")->LocalPosition().y, -4.4f, 1e-3f);
  EXPECT_EQ(ds.tweaksOpen, true);
}

TEST_F(VODualScreenTweaksPaneTest, RowsOutsideTheVisibleBandAreNeitherDrawnNorHit) {
  VODualScreen& ds = Opened();
  struct Case {
    float scroll;
    int32_t id;
    bool drawn;
  };
  // Entry i stands at 3 - 1.12 i + scroll, and is drawn only within -4.9 .. 3.5. The header
  // "GENERAL" is entry 0, MASTER 1, SKINS 2, FAST TRANSITIONS 7, AUTO-MAP 8.
  const Case cases[] = {
      {0.0f, -101, true},
      {0.0f, VODualScreen::TW_FASTTRANS, true},
      {0.0f, VODualScreen::TW_AUTOMAP, false},
      {0.5f, -101, true},
      {0.6f, -101, false},
      {2.0f, VODualScreen::TW_MASTER, false},
      {1.0f, VODualScreen::TW_SKINS, true},
      {1.0f, VODualScreen::TW_AUTOMAP, false},
      {1.1f, VODualScreen::TW_AUTOMAP, true},
  };
  // The cases lie close to both edges. FAST TRANSITIONS stands at -4.84 without scroll and is
  // drawn; AUTO-MAP is hidden at -4.96 and drawn at -4.86. The header is drawn at exactly 3.5, so
  // that edge belongs to the band, and is hidden at 3.6.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "scroll " << c.scroll << " id " << c.id);
    ds.twScroll = c.scroll;
    Frames(1);
    // Headers and rows are in separate lists, told apart by the sign of the id. A header has no
    // value text, so the value is looked up for rows alone.
    const Row* label = Find(c.id < 0 ? ds.twHdrRows : ds.tweakRows, c.id);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->r->Enabled(), c.drawn);
    if (c.id >= 0) {
      EXPECT_EQ(Find(ds.twValRows, c.id)->r->Enabled(), c.drawn);
    }
  }
  // MASTER, selected, scrolled out of the band at 3.88: a tap on its place changes nothing.
  ds.twScroll = 2.0f;
  Frames(1);
  // The pointer is used again after the pane has scrolled back, which relies on scrolling moving
  // the rows and not building them anew.
  const Row* master = Find(ds.tweakRows, VODualScreen::TW_MASTER);
  ASSERT_FALSE(master->r->Enabled());
  const engine::Vec2 at = ds.WorldToPanelN(master->r->Bounds().center);
  // Makes sure that the tap falls above the tab band. Otherwise the tabs might take it, and an
  // unchanged MASTER would say nothing about hidden rows.
  ASSERT_LT(at.y, 0.85f);
  TapN(at.x, at.y);
  EXPECT_EQ(VOTweaks::S().master, 0);
  // Scrolled back, the same row takes the tap.
  ds.twScroll = 0.0f;
  Frames(1);
  TapOn(master->r.Get());
  EXPECT_EQ(VOTweaks::S().master, 1);
}

// ---- The map flag of the current zone ----

TEST_F(VODualScreenTweaksPaneTest, EachMapZoneNamesThePlayerDataFlagOfItsMap) {
  using Z = GlobalEnums::MapZone;
  MakeManager();
  engine::SceneObject& settingsObject = Make("_SceneManager");
  // The object is inactive before the component is added. All the test needs from it is the zone
  // field, which the manager reaches through the reference set below.
  settingsObject.SetActive(false);
  SceneManager& settings = settingsObject.AddComponent<SceneManager>();
  manager->sm = engine::Ref<SceneManager>(&settings);
  const std::vector<std::pair<Z, std::optional<std::string>>> cases = {
      {Z::KINGS_PASS, "mapRidozevir"},
      {Z::TOWN, "mapRidozevir"},
      {Z::CROSSROADS, "mapCrossroads"},
      {Z::SHAMAN_TEMPLE, "mapCrossroads"},
      {Z::GREEN_PATH, "mapDuzizuvar"},
      {Z::FOG_CANYON, "mapFogCanyon"},
      {Z::MONOMON_ARCHIVE, "mapFogCanyon"},
      {Z::QUEENS_STATION, "mapFungalWastes"},
      {Z::WASTES, "mapFungalWastes"},
      {Z::CITY, "mapCity"},
      {Z::SOUL_SOCIETY, "mapCity"},
      {Z::KINGS_STATION, "mapCity"},
      {Z::LURIENS_TOWER, "mapCity"},
      {Z::WATERWAYS, "mapWaterways"},
      {Z::GODSEEKER_WASTE, "mapWaterways"},
      {Z::MINES, "mapMines"},
      {Z::RESTING_GROUNDS, "mapRestingGrounds"},
      {Z::BEASTS_DEN, "mapZodivove"},
      {Z::ZODIVOVE, "mapZodivove"},
      {Z::HIVE, "mapOutskirts"},
      {Z::OUTSKIRTS, "mapOutskirts"},
      {Z::COLOSSEUM, "mapOutskirts"},
      {Z::CLIFFS, "mapCliffs"},
      {Z::ROYAL_GARDENS, "mapRoyalGardens"},
      {Z::ABYSS, "mapAbyss"},
      {Z::WHITE_PALACE, std::nullopt},
      {Z::DREAM_WORLD, std::nullopt},
      {Z::NONE, std::nullopt},
  };
  for (const auto& [zone, flag] : cases) {
    settings.mapZone = zone;
    // The trace is made after the zone is set, so a failure names the zone being checked and not
    // the one before it.
    SCOPED_TRACE(manager->GetCurrentMapZone());
    EXPECT_EQ(VODualScreen::MapBoolForCurrentZone(), flag);
  }
  // Destroys the manager at once, with no frame in between. The lookup then has to answer with no
  // value, just as it does for a zone that has no map.
  engine::DestroyNow(manager->Object());
  EXPECT_EQ(VODualScreen::MapBoolForCurrentZone(), std::nullopt) << "no game manager";
}

}  // namespace
