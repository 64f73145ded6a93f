/*
 * Exercises the companion's copy of the inventory pane: the change stamp, the equipment grid, the
 * settling of a fresh clone, the spell lift, the counters and the camera bounds. Most tests build
 * a synthetic pane, set the player data, call one operation of the component directly and read the
 * resulting positions, texts and enabled states. The last test takes the same operations through
 * the prewarm and update entry points, from building a parked clone to teardown. Player data is a
 * shared singleton, so a test that replaces it must renew the fixture's pointer before using Own.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <map>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/fsm/Machine.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteDraw.h"
#include "engine/render/Texture.h"
#include "engine/sprites/ToolkitSprite.h"
#include "engine/text/TextLabel.h"
#include "flow/GlobalEnums.h"
#include "persistence/PlayerData.h"
#include "port/companion/VODualScreen.h"
#include "tests/port/companion/CompanionKit.h"

namespace {

using companiontest::InvPane;
using engine::LogLevel;
using engine::Vec3;

// Holds the component under test and the current player data. Both are raw pointers that the
// fixture does not own: ds belongs to the Companion object, and pd points at the instance that was
// installed when SetUp ran.
class InventoryPaneTest : public companiontest::CompanionSheetsTest {
 protected:
  void SetUp() override {
    CompanionSheetsTest::SetUp();
    ds = &Make("Companion").AddComponent<VODualScreen>();
    // The operations are called directly; the companion's own ticks stay out of the way.
    ds->SetEnabled(false);
    // The address is taken once. Own writes through pd and not through the singleton, so after a
    // new PlayerData is installed pd has to be assigned again.
    pd = &PlayerData::instance();
  }

  // The synthetic pane under a new root `name`, its machines started.
  InvPane Pane(const std::string& name = "Inv") {
    InvPane p = companiontest::MakeInvPane(Make(name));
    // One frame lets the machines enter their start states, so tests work on a running pane.
    Frames(1);
    return p;
  }

  // Owns the equipment items of these names.
  void Own(const std::vector<std::string>& names) const {
    // Maps grid names to the player flag that shows them. Simple Key, Ore and Rancid Egg are
    // absent because a count decides them, and they get a count of 1 below. Calls add up, since
    // nothing is cleared here: owning five items and then Lantern gives six.
    const std::map<std::string, std::string> flags = {
        {"Dash Cloak", "hasDash"},       {"Mantis Claw", "hasWalljump"}, {"Super Dash", "hasSuperDash"},
        {"Double Jump", "hasDoubleJump"}, {"Acid Armour", "hasAcidArmour"}, {"Lantern", "hasLantern"},
        {"Map and Quill", "hasMap"},     {"Kings Brand", "hasKingsBrand"}, {"Tram Pass", "hasTramPass"},
        {"City Key", "hasCityKey"},      {"Store Key", "hasSlykey"},      {"White Key", "hasWhiteKey"},
        {"Love Key", "hasLoveKey"},      {"Xun Flower", "hasXunFlower"}};
    for (const std::string& name : names) {
      if (name == "Simple Key") {
        pd->simpleKeys = 1;
      } else if (name == "Ore") {
        pd->ore = 1;
      } else if (name == "Rancid Egg") {
        pd->rancidEggs = 1;
      } else {
        // The lookup throws for a name without a flag, so a misspelt item ends the test instead of
        // quietly staying unowned.
        pd->SetBool(flags.at(name), true);
      }
    }
  }

  static std::vector<engine::Renderer*> Renderers(const engine::SceneObject& root) {
    return root.GetAllInChildren<engine::Renderer>(true);
  }

  VODualScreen* ds = nullptr;
  PlayerData* pd = nullptr;
};

// Compares each axis with a small tolerance, because grid positions are sums and products of
// floats, such as 1.1 + 3 x 2.08. Where a test shows that a grid position was left alone, it
// compares for exact equality instead.
void ExpectNear(Vec3 actual, Vec3 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
  EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

// ---- Stamp and ownership ----

TEST_F(InventoryPaneTest, TheStampMovesWithEachCountAndFlag) {
  // The second argument is held at 17 through both loops, so a changed hash can come only from the
  // player data. The next check changes that argument alone and expects another stamp as well.
  const int32_t base = VODualScreen::InvStampHash(*pd, 17);
  EXPECT_NE(VODualScreen::InvStampHash(*pd, 18), base);
  for (const std::string_view name : VODualScreen::INV_STAMP_INTS) {
    SCOPED_TRACE(std::string(name));
    const int was = pd->GetInt(name);
    // One field is moved at a time and put back before the next. Without the restoring, a field
    // that the hash ignores could pass because of an earlier change.
    pd->SetInt(name, was + 1);
    EXPECT_NE(VODualScreen::InvStampHash(*pd, 17), base);
    pd->SetInt(name, was);
  }
  for (const std::string_view name : VODualScreen::INV_STAMP_BOOLS) {
    SCOPED_TRACE(std::string(name));
    const bool was = pd->GetBool(name);
    pd->SetBool(name, !was);
    EXPECT_NE(VODualScreen::InvStampHash(*pd, 17), base);
    pd->SetBool(name, was);
  }
  // Equal again after both loops: the stamp depends on the values alone and not on how often they
  // were written.
  EXPECT_EQ(VODualScreen::InvStampHash(*pd, 17), base);
  // Extreme counts wrap (the sanitizer sees any signed overflow), and the sign of a count counts.
  for (const std::string_view name : VODualScreen::INV_STAMP_INTS) pd->SetInt(name, INT_MAX);
  const int32_t high = VODualScreen::InvStampHash(*pd, INT_MAX);
  pd->SetInt("geo", INT_MIN);
  EXPECT_EQ(VODualScreen::InvStampHash(*pd, INT_MAX), high);  // geo is not shown by the stamp
  pd->SetInt("heartPieces", INT_MIN);
  EXPECT_NE(VODualScreen::InvStampHash(*pd, INT_MAX), high);
}

// Each case gives new player data the flags or counts of one situation and asks whether the named
// item would be shown. Several rows contrast: White Key is shown when owned, but not once it is
// used; Simple Key is shown at 1 and hidden at -2, so a nonzero count is not enough. Trinket1 is
// no equipment item and stays false although a flag is set.
TEST_F(InventoryPaneTest, EquipmentIsShownByItsOwnFlagsAndCounts) {
  struct Case {
    std::string item;
    std::function<void(PlayerData&)> give;
    bool shown;
  };
  const std::vector<Case> cases = {
      {"Dash Cloak", [](PlayerData& d) { d.hasShadowDash = true; }, true},
      {"Dash Cloak", [](PlayerData& d) { d.hasDash = true; }, true},
      {"Map and Quill", [](PlayerData& d) { d.hasQuill = true; }, true},
      {"Map and Quill", [](PlayerData&) {}, false},
      {"White Key", [](PlayerData& d) { d.hasWhiteKey = true; }, true},
      {"White Key", [](PlayerData& d) { d.hasWhiteKey = d.usedWhiteKey = true; }, false},
      // The store key replaces the white key in the grid.
      {"White Key", [](PlayerData& d) { d.hasWhiteKey = d.hasSlykey = true; }, false},
      {"Store Key", [](PlayerData& d) { d.hasSlykey = true; }, true},
      {"Simple Key", [](PlayerData& d) { d.simpleKeys = 1; }, true},
      {"Simple Key", [](PlayerData& d) { d.simpleKeys = -2; }, false},
      {"Ore", [](PlayerData& d) { d.ore = 3; }, true},
      {"Rancid Egg", [](PlayerData& d) { d.rancidEggs = 0; }, false},
      {"Xun Flower", [](PlayerData& d) { d.hasXunFlower = true; }, true},
      {"Trinket1", [](PlayerData& d) { d.hasDash = true; }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    // A new instance for each case keeps the flags of one row from showing an item in the next.
    PlayerData::instance(std::make_shared<PlayerData>());
    c.give(PlayerData::instance());
    EXPECT_EQ(VODualScreen::EquipShown(&PlayerData::instance(), c.item), c.shown);
    // Without player data nothing is shown, whatever the item.
    EXPECT_FALSE(VODualScreen::EquipShown(nullptr, c.item));
  }
  EXPECT_TRUE(log.Texts(LogLevel::Error).empty()) << testing::PrintToString(log.Texts());
}

// ---- Equipment grid ----

TEST_F(InventoryPaneTest, OwnedEquipmentIsLaidInRowsOfFourAboveTheTrinkets) {
  // The expected spots follow from the first slot at (1.1, -3.8). Five items with both trinkets:
  // the fourth is at 1.1 + 3 x 2.5 = 8.6, and the fifth opens row two at -3.8 - min(2.375, 3.9) =
  // -6.175. Sixteen items need four rows, so the row pitch shrinks to 3.9 / 3 = 1.3. Without a
  // trinket the fourth column is at 1.1 + 3 x 2.08 = 7.34, and four rows are 5.64 / 3 = 1.88
  // apart.
  struct Case {
    const char* what;
    int owned;               // the first items of the grid, the white key left out
    const char* missing;     // a trinket taken away, or null
    float gridDy;
    Vec3 last;               // where the last item goes
    Vec3 fourth;             // where the fourth goes (when there is one)
  };
  // Trinkets 2.5 apart on row -9: pitch Y min(0.95 x 2.5, max(0.8, (-3.8 + 7.7) / (rows - 1))).
  // Without a trinket: pitch 2.08 and row -10.74, so pitch Y min(1.976, 5.64 / (rows - 1)).
  const std::vector<Case> cases = {
      {"one item, one row", 1, nullptr, 0.0f, {1.1f, -3.8f, 0.25f}, {}},
      {"four items, one row", 4, nullptr, 0.0f, {8.6f, -3.8f, 0.25f}, {8.6f, -3.8f, 0.25f}},
      {"five items, two rows", 5, nullptr, 0.0f, {1.1f, -3.8f - 2.375f, 0.25f}, {8.6f, -3.8f, 0.25f}},
      {"sixteen items, four rows", 16, nullptr, 0.0f, {8.6f, -3.8f - 3.0f * 1.3f, 0.25f}, {8.6f, -3.8f, 0.25f}},
      {"no Trinket1", 5, "Trinket1", 0.0f, {1.1f, -3.8f - 1.976f, 0.25f}, {7.34f, -3.8f, 0.25f}},
      {"no Trinket2, four rows", 16, "Trinket2", 0.0f, {7.34f, -3.8f - 5.64f, 0.25f}, {7.34f, -3.8f, 0.25f}},
      {"configured drop", 1, nullptr, 0.5f, {1.1f, -4.3f, 0.25f}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PlayerData::instance(std::make_shared<PlayerData>());
    pd = &PlayerData::instance();
    InvPane p = Pane();
    // The trinket has to go before the layout runs, because the pitches are measured from the
    // trinkets present at that moment.
    if (c.missing != nullptr) engine::DestroyNow(p[c.missing]);
    std::vector<std::string> names;
    for (const std::string_view name : VODualScreen::EQUIP_ORDER) {
      // White Key is skipped because Store Key hides it. With both owned, the sixteen-item rows
      // would expect an item that is not shown.
      if (name != "White Key" && int(names.size()) < c.owned) names.emplace_back(name);
    }
    Own(names);
    ds->cfg.compEquipGridDY = c.gridDy;
    ds->ReassertEquipment(p.inv);
    // The whole order is checked and not just the owned part, so an item that should have been
    // switched off is caught too.
    for (const std::string_view name : VODualScreen::EQUIP_ORDER) {
      const bool owned = std::find(names.begin(), names.end(), name) != names.end();
      EXPECT_EQ(p[std::string(name)].OwnActive(), owned) << name;
    }
    ExpectNear(p[names.back()].Transform().LocalPosition(), c.last);
    if (c.owned >= 4) ExpectNear(p[names[3]].Transform().LocalPosition(), c.fourth);
    ASSERT_EQ(ds->_eqOrder.size(), names.size());
    // The flag asks for a new layout. A finished layout has to clear it, or an unchanged grid
    // would be laid again.
    EXPECT_FALSE(ds->equipGridDirty);
    engine::DestroyNow(*p.inv);
  }
}

// Uses the second item as a probe: if it stays at (20, 20) the call left the grid alone, and if it
// is back in its slot the grid was laid again. With Trinket2 gone the column pitch is 2.08, so
// that slot is at 1.1 + 2.08 = 3.18. The triggers tried in turn are a new item, a collapsed grid
// and a layout reload.
TEST_F(InventoryPaneTest, TheGridIsReLaidOnlyWhenItChangedCollapsedOrWasReloaded) {
  InvPane p = Pane();
  ds->cfg.debug = 1;
  Own({"Dash Cloak", "Mantis Claw", "Super Dash", "Double Jump", "Acid Armour"});
  engine::DestroyNow(p["Trinket2"]);
  ds->ReassertEquipment(p.inv);
  EXPECT_TRUE(log.Contains(LogLevel::Info, "VODS ReassertEquipment 5 items in 2x4 grid at native anchor (pitchX 2.08, "
                                           "pitchY 1.98, dy 0.00)"));
  // The counts are of objects that this call switched. The five owned items were active already,
  // so shown is 0, and the twelve others were turned off.
  EXPECT_TRUE(log.Contains(LogLevel::Info, "VODS ReassertEquipment shown=0 hidden=12"));
  engine::Transform& claw = p["Mantis Claw"].Transform();
  ExpectNear(claw.LocalPosition(), {3.18f, -3.8f, 0.25f});

  // A laid-out grid that nothing changed stays as it is.
  claw.SetLocalPosition({20.0f, 20.0f, 0.25f});
  // Cleared so that the check for an empty log covers the next call alone.
  log.Clear();
  ds->ReassertEquipment(p.inv);
  EXPECT_EQ(claw.LocalPosition(), Vec3(20.0f, 20.0f, 0.25f));
  EXPECT_TRUE(log.Texts().empty()) << testing::PrintToString(log.Texts());

  // A new item re-lays it; so does a grid piled on one spot.
  Own({"Lantern"});
  ds->ReassertEquipment(p.inv);
  ExpectNear(claw.LocalPosition(), {3.18f, -3.8f, 0.25f});
  EXPECT_TRUE(log.Contains(LogLevel::Info, "VODS ReassertEquipment shown=1 hidden=0"));
  // The set of items is the same as at the last layout, so only their positions can cause a new
  // one. One item is left elsewhere to show that the collapse need not be total.
  for (const auto& item : ds->_eqOrder) item->SetPosition({5.0f, 5.0f, 0.25f});
  ds->_eqOrder.back()->SetPosition({9.0f, 9.0f, 0.25f});  // all but one on the first one's spot
  ds->ReassertEquipment(p.inv);
  ExpectNear(claw.LocalPosition(), {3.18f, -3.8f, 0.25f});

  // A layout reload re-lays the kept clone once it is final.
  ds->invCloneCache = engine::Ref<engine::SceneObject>(p.inv);
  claw.SetLocalPosition({20.0f, 20.0f, 0.25f});
  ds->OnConfigReloaded();
  EXPECT_TRUE(ds->equipGridDirty);
  EXPECT_EQ(claw.LocalPosition(), Vec3(20.0f, 20.0f, 0.25f));
  ds->invRun.finalized = true;
  ds->OnConfigReloaded();
  EXPECT_FALSE(ds->equipGridDirty);
  ExpectNear(claw.LocalPosition(), {3.18f, -3.8f, 0.25f});
}

// ---- Settling ----

TEST_F(InventoryPaneTest, SettlingKicksTheMachinesLaysOutHiddenAndFreezesOnce) {
  InvPane p = Pane();
  Own({"Lantern"});
  pd->geo = 37;
  engine::Machine* focus = p["Spell Focus"].Get<engine::Machine>();
  const float focusY = p["Spell Focus"].Transform().Position().y;
  // A run starts with all its kicks and settle steps still to go. Each tick counts it down, and
  // the tick that brings settle to zero also makes it final.
  VODualScreen::PaneRun run{VODualScreen::InvKicks, VODualScreen::InvSettle, false};
  for (int step = 1; step <= VODualScreen::InvSettle; ++step) {
    SCOPED_TRACE(step);
    // Reset before each tick, so the check further down sees what this tick asked for and not what
    // an earlier one left behind.
    ds->paneNeedsFit = false;
    ds->PaneSettleTick(p.inv, &run, true, true);
    // A single tick has to bring the machines to these states and switch off what the player does
    // not own.
    if (step == 1) {
      EXPECT_EQ(focus->ActiveStateName(), "Opened");
      EXPECT_EQ(p.bel->ActiveStateName(), "Built");
      EXPECT_EQ(p.uiInventory->ActiveStateName(), "Idle");
      EXPECT_FALSE(p["Dash Cloak"].OwnActive());
    }
    // Before the last step the renderers are off, so a half-built pane is not seen. During that
    // time a camera fit is asked for on steps 1 to InvKicks, and the final step asks once more.
    if (step < VODualScreen::InvSettle) {
      EXPECT_FALSE(run.finalized);
      EXPECT_EQ(ds->paneNeedsFit, step <= VODualScreen::InvKicks);
      for (const engine::Renderer* r : Renderers(*p.inv)) EXPECT_FALSE(r->Enabled()) << r->Object().name;
    }
  }
  EXPECT_TRUE(run.finalized);
  EXPECT_EQ(run.kicks, 0);
  EXPECT_EQ(run.settle, 0);
  EXPECT_TRUE(ds->paneNeedsFit);
  EXPECT_TRUE(p.inv->OwnActive());
  // The freeze has to cover the whole clone, because a machine left running could change what has
  // just been laid out.
  for (const engine::Machine* m : p.inv->GetAllInChildren<engine::Machine>(true)) EXPECT_FALSE(m->Enabled()) << m->Name();
  // Visible again, the counters written by the companion, the spells lifted, the detail empty.
  EXPECT_TRUE(p["Lantern"].Get<engine::SpriteDraw>()->Enabled());
  ExpectNear(p["Lantern"].Transform().LocalPosition(), {1.1f, -3.8f, 0.25f});
  EXPECT_EQ(p["Geo"].Transform().Child(0)->Object().Get<engine::TextLabel>()->text, "37");
  EXPECT_FALSE(p["Geo"].Get<DisplayItemAmount>()->Enabled());
  // One lift from the starting height. The same value is expected after further ticks, which shows
  // that the lift is not added twice.
  EXPECT_FLOAT_EQ(p["Spell Focus"].Transform().Position().y, focusY + ds->cfg.compFocusDY);
  EXPECT_FALSE(p.Text("Text Name").Enabled());

  // Later steps do nothing.
  p["Lantern"].Get<engine::SpriteDraw>()->SetEnabled(false);
  ds->paneNeedsFit = false;
  for (int i = 0; i < 3; ++i) ds->PaneSettleTick(p.inv, &run, true, true);
  EXPECT_FALSE(p["Lantern"].Get<engine::SpriteDraw>()->Enabled());
  EXPECT_FLOAT_EQ(p["Spell Focus"].Transform().Position().y, focusY + ds->cfg.compFocusDY);
  EXPECT_FALSE(ds->paneNeedsFit);
  EXPECT_EQ(run.settle, 0);
}

// Runs the settling to its end for both pane kinds, each once on show and once parked. A pane on
// show stays active and asks for a camera fit; a parked one is switched off and asks for none.
TEST_F(InventoryPaneTest, EachPaneKindEndsItsSettlingShownOrParked) {
  struct Case {
    bool inv;
    bool current;
  };
  for (const Case c : {Case{true, true}, Case{true, false}, Case{false, true}, Case{false, false}}) {
    SCOPED_TRACE(testing::Message() << (c.inv ? "inventory" : "charms") << (c.current ? " shown" : " parked"));
    InvPane p = Pane(c.inv ? "Inv" : "Charms");
    VODualScreen::PaneRun run{c.inv ? VODualScreen::InvKicks : VODualScreen::CharmKicks,
                              c.inv ? VODualScreen::InvSettle : VODualScreen::CharmSettle, false};
    ds->paneNeedsFit = false;
    ds->sel.Clear();
    ds->cfg.compCharmDetailN = 3;
    // -7 marks the field as untouched. The shown charm pane replaces it with the forced number, 3,
    // and the other three cases must leave it.
    ds->lastDetailCharmN = -7;
    ds->PaneSettleTick(p.inv, &run, c.inv, c.current);
    // Only the inventory hides while it settles.
    EXPECT_EQ(p["Lantern"].Get<engine::SpriteDraw>()->Enabled(), !c.inv);
    while (!run.finalized && run.settle > 0) ds->PaneSettleTick(p.inv, &run, c.inv, c.current);
    EXPECT_TRUE(run.finalized);
    EXPECT_EQ(p.inv->OwnActive(), c.current);
    EXPECT_EQ(ds->paneNeedsFit, c.current);
    // A shown charm pane fills its detail band for the forced charm as it ends.
    EXPECT_EQ(ds->lastDetailCharmN, !c.inv && c.current ? 3 : -7);
    EXPECT_FALSE(p.bel->Enabled());
    // A parked pane no longer settles: it is inactive.
    run.settle = 3;
    ds->PaneSettleTick(p.inv, &run, c.inv, c.current);
    EXPECT_EQ(run.settle, c.current ? 2 : 3);
    engine::DestroyNow(*p.inv);
  }
  VODualScreen::PaneRun run;
  // A null pane and a null run must both be tolerated. Reaching the end of the test is the check.
  ds->PaneSettleTick(nullptr, &run, true, true);
  ds->PaneSettleTick(&Make("Empty"), nullptr, true, true);
}

// Puts stale text in the detail and then finalizes. On show with the lantern selected, the text
// becomes Lantern and the kind stays 4. On show with kind 2 and no item, the text is cleared and
// the kind falls to -1. A parked pane loses its text too, but keeps the kind it had.
TEST_F(InventoryPaneTest, FinalisingFillsTheDetailAgainOnlyForAShownSelection) {
  struct Case {
    bool current;
    bool selected;
    std::string text;  // the detail's name afterwards; empty: cleared
    int kindAfter;
  };
  // A shown selection of the lantern gets the lantern's detail again.
  const std::vector<Case> cases = {{true, false, "", -1}, {true, true, "Lantern", 4}, {false, true, "", 4},
                                   {false, false, "", 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.current << c.selected);
    InvPane p = Pane();
    const std::string old = "Old text";
    ds->SetTmpTextByName(p.inv->Transform(), "Text Name", &old);
    ds->sel.Clear();
    ds->sel.kind = c.selected ? 4 : 2;
    if (c.selected) ds->sel.item = engine::Ref<engine::Transform>(&p["Lantern"].Transform());
    ds->FinalizeInvPane(p.inv, c.current);
    EXPECT_EQ(p.Text("Text Name").text, c.text);
    EXPECT_EQ(p.Text("Text Name").Enabled(), !c.text.empty());
    EXPECT_EQ(ds->sel.kind, c.kindAfter);
    engine::DestroyNow(*p.inv);
  }
}

// ---- Spell cluster ----

TEST_F(InventoryPaneTest, TheSpellsAreLiftedByWhatIsStillToApply) {
  // Changes the settings on one pane step by step. The spells must stand at their start height
  // plus the current setting, not plus the sum of all settings so far. The moves are 1.0, then 0
  // because nothing is left to apply, then -0.5, -0.2 and -0.3, which ends at the start height.
  InvPane p = Pane();
  ds->cfg.debug = 1;
  engine::Transform& quake = p["Spell Quake"].Transform();
  const float y0 = quake.Position().y;
  const float nailY = p["Nail"].Transform().Position().y;
  struct Step {
    float dy;
    float dyGod;
    bool god;
    float expected;
  };
  const std::vector<Step> steps = {{1.0f, 0.3f, false, 1.0f}, {1.0f, 0.3f, false, 1.0f}, {0.5f, 0.3f, false, 0.5f},
                                   {0.5f, 0.3f, true, 0.3f},  {0.5f, 0.0f, true, 0.0f}};
  for (const Step& s : steps) {
    ds->cfg.compFocusDY = s.dy;
    ds->cfg.compFocusDYGod = s.dyGod;
    pd->hasRavazirov = s.god;
    EXPECT_FLOAT_EQ(ds->EffectiveFocusDY(), s.god ? s.dyGod : s.dy);
    ds->NudgeFocusCluster(p.inv);
    EXPECT_NEAR(quake.Position().y, y0 + s.expected, 1e-5f);
  }
  // Nail is not one of the four spells, so its unchanged height shows that the pane as a whole was
  // not moved.
  EXPECT_FLOAT_EQ(p["Nail"].Transform().Position().y, nailY);
  EXPECT_TRUE(log.Contains(LogLevel::Info, "VODS NudgeFocusCluster lifted 4 spells by 1.00 (total 1.00)"));
  EXPECT_TRUE(log.Contains(LogLevel::Info, "VODS NudgeFocusCluster lifted 4 spells by -0.20 (total 0.30)"));

  // While the main-screen lift holds the game's spells, a fresh clone already shows it.
  for (const bool held : {false, true}) {
    InvPane q = Pane(held ? "Inv_Held" : "Inv_Free");
    pd->hasRavazirov = false;
    ds->cfg.compFocusDY = 1.0f;
    // Having a value marks the lift as held. Finalizing must then add nothing, or a clone that
    // already shows the lift would get it twice; the free pane moves by 1.0.
    if (held) ds->mainFocusBase = std::array<float, 8>{};
    const float before = q["Spell Scream"].Transform().Position().y;
    ds->FinalizeInvPane(q.inv, false);
    EXPECT_FLOAT_EQ(q["Spell Scream"].Transform().Position().y, before + (held ? 0.0f : 1.0f)) << held;
  }
}

// ---- Repairs of the frozen clone ----

TEST_F(InventoryPaneTest, TheFrozenCloneIsMadeOpaqueAndItsCountersFollowThePlayer) {
  // Sets up the states that the repairs deal with: a half-transparent sprite, a renderer switched
  // off, another one on an inactive object, and a toolkit sprite whose colour goes through a
  // setter.
  InvPane p = Pane();
  ds->cfg.debug = 1;
  auto& lantern = *p["Lantern"].Get<engine::SpriteDraw>();
  lantern.color = engine::Color(1.0f, 0.0f, 0.0f, 0.5f);
  p["Nail"].Get<engine::SpriteDraw>()->SetEnabled(false);
  auto& relic = *p["Relic Board"].Get<engine::SpriteDraw>();
  relic.SetEnabled(false);
  p["Relic Board"].SetActive(false);
  auto& toolkit = companiontest::CompanionTest::Make("Border", p.inv).AddComponent<engine::ToolkitSprite>();
  toolkit.SetColor(engine::Color(0.0f, 1.0f, 0.0f, 0.2f));

  ds->InvPaneInit(p.inv);
  for (const char* part : {"Self", "Piece1", "Piece2", "Full"}) EXPECT_TRUE(p[part].Get<engine::SpriteDraw>()->Enabled());
  ds->ForcePaneOpaque(p.inv);
  // Alpha is raised to 1 and the colour itself is kept. The renderer on the inactive object stays
  // off, so the repair does not bring back what is hidden on purpose.
  EXPECT_EQ(lantern.color, engine::Color(1.0f, 0.0f, 0.0f, 1.0f));
  EXPECT_TRUE(p["Nail"].Get<engine::SpriteDraw>()->Enabled());
  EXPECT_FALSE(relic.Enabled());
  EXPECT_EQ(toolkit.GetColor(), engine::Color(0.0f, 1.0f, 0.0f, 1.0f));
  EXPECT_TRUE(log.Contains(LogLevel::Info, "VODS ForcePaneOpaque enabled/opaqued 2 renderers"));

  engine::TextLabel& geo = *p["Geo"].Transform().Child(0)->Object().Get<engine::TextLabel>();
  engine::TextLabel& keys = *p["Simple Key"].Transform().Child(0)->Object().Get<engine::TextLabel>();
  geo.SetEnabled(false);
  ds->ForceAmountCounters(p.inv);
  EXPECT_TRUE(geo.Enabled());
  // The game's own component is turned off so that it cannot write over the number that the
  // refresh sets.
  EXPECT_FALSE(p["Geo"].Get<DisplayItemAmount>()->Enabled());
  EXPECT_TRUE(log.Contains(LogLevel::Info, "VODS ForceAmountCounters enabled 1 amount renderers"));

  pd->geo = 250;
  pd->simpleKeys = 3;
  p["Simple Key"].SetActive(false);
  // Rebuilds are counted because the text alone cannot show a needless write. The first refresh
  // costs one rebuild, and the second, with 250 unchanged, costs none.
  const int rebuilds = geo.RebuildCount();
  ds->RefreshInvCounters(p.inv);
  EXPECT_EQ(geo.text, "250");
  EXPECT_EQ(geo.RebuildCount(), rebuilds + 1);
  EXPECT_EQ(keys.text, "0");  // not shown, not written
  ds->RefreshInvCounters(p.inv);
  EXPECT_EQ(geo.RebuildCount(), rebuilds + 1);  // unchanged texts are left alone
  p["Simple Key"].SetActive(true);
  ds->RefreshInvCounters(p.inv);
  EXPECT_EQ(keys.text, "3");
}

// ---- Camera fit ----

TEST_F(InventoryPaneTest, TheFitBoundsTrimStraysAndLeaveOutTheDetailArea) {
  // Every part uses this square sprite scaled to its width, so it covers its x plus and minus half
  // the width. Twelve items at 0 to 11 span -0.5 to 11.5, which is the result whenever the extras
  // are left out.
  auto texture = engine::Texture::Create(100, 100);
  const auto sprite = engine::Sprite::Create(texture, engine::Rect(0, 0, 100, 100));
  struct Part {
    std::string name;
    std::string parent;  // empty: the pane root
    float x;
    float width;
  };
  // total counts the candidates and kept those left after trimming. A trimmed part can still widen
  // the bounds: Divider L, 40 wide at -200, gives a minimum of -200 - 20 = -220 while kept stays
  // 12, and the far spell raises the maximum to 300.5. A divider 60 wide and an item 31 wide do
  // not.
  struct Case {
    const char* what;
    std::vector<Part> extra;
    bool result;
    int total;
    int kept;
    float minX;
    float maxX;
  };
  const std::vector<Case> cases = {
      {"only huge renderers", {{"Sky", "", 0.0f, 250.0f}}, false, 0, 0, 0.0f, 0.0f},
      {"a stray far off", {{"Stray", "", 500.0f, 1.0f}}, true, 13, 12, -0.5f, 11.5f},
      {"detail texts and the prompt",
       {{"Text Name", "", -50.0f, 1.0f}, {"Percentage", "", 60.0f, 1.0f}, {"Item Control", "", -60.0f, 1.0f},
        {"IconDash", "Item Control", -70.0f, 1.0f}},
       true, 12, 12, -0.5f, 11.5f},
      {"a divider", {{"Divider L", "", -200.0f, 40.0f}}, true, 13, 12, -220.0f, 11.5f},
      {"a wide divider", {{"Divider R", "", -200.0f, 60.0f}}, true, 13, 12, -0.5f, 11.5f},
      {"spells far off", {{"Inv_Items", "", 0.0f, 0.0f}, {"Spell Far", "Inv_Items", 300.0f, 1.0f}}, true, 13, 12,
       -0.5f, 300.5f},
      {"a wide item", {{"Inv_Items", "", 0.0f, 0.0f}, {"Wide", "Inv_Items", 300.0f, 31.0f}}, true, 13, 12, -0.5f,
       11.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::SceneObject& root = Make("VOInvClone");
    std::map<std::string, engine::SceneObject*> made{{"", &root}};
    const auto add = [&](const Part& part) {
      engine::SceneObject& o = companiontest::CompanionTest::Make(part.name, made.at(part.parent));
      o.Transform().SetLocalPosition({part.x, 0.0f, 0.0f});
      // A width of 0 makes a plain group without a renderer, such as Inv_Items, which adds no
      // candidate.
      if (part.width > 0.0f) {
        o.Transform().SetLocalScale({part.width, 1.0f, 1.0f});
        o.AddComponent<engine::SpriteDraw>().sprite = sprite;
      }
      made[part.name] = &o;
    };
    // The failing case gets no ordinary items, so its one huge renderer leaves no candidate at
    // all.
    if (c.result) {
      for (int i = 0; i < 12; ++i) add({"Item_" + std::to_string(i), "", float(i), 1.0f});
    }
    for (const Part& part : c.extra) add(part);
    // Switched off or hidden renderers are never candidates.
    add({"Hidden", "", 900.0f, 1.0f});
    made["Hidden"]->SetActive(false);
    add({"Off", "", -900.0f, 1.0f});
    made["Off"]->Get<engine::SpriteDraw>()->SetEnabled(false);

    engine::Bounds bounds;
    // The outputs start with telling values: no case expects a total of -1, and true is wrong for
    // the failing case, so an output left unwritten would show.
    bool have = true;
    int kept = 0;
    int total = -1;
    EXPECT_EQ(ds->InvPaneBounds(&root, bounds, have, kept, total), c.result);
    EXPECT_EQ(have, c.result);
    EXPECT_EQ(total, c.total);
    EXPECT_EQ(kept, c.kept);
    if (c.result) {
      EXPECT_NEAR(bounds.Min().x, c.minX, 1e-4f);
      EXPECT_NEAR(bounds.Max().x, c.maxX, 1e-4f);
    }
    engine::DestroyNow(root);
  }
}

// ---- With the pane clones ----

TEST_F(InventoryPaneTest, AParkedCloneSettlesAndIsShownAndRefreshedOnItsTab) {
  MakeManager(GlobalEnums::GameState::PLAYING);
  engine::Transform* source = VODualScreen::FindDeep(inventoryFsm->Transform(), "Inv");
  ASSERT_NE(source, nullptr);
  // The synthetic parts are built under the game's own Inv object, because that is the pane the
  // companion clones.
  InvPane game = companiontest::MakeInvPane(source->Object());
  Own({"Lantern"});
  pd->geo = 5;
  // With another tab selected, the inventory clone is prepared in the background and ends up
  // parked.
  ds->cfg.compTab = VODualScreen::COMP_MAP;
  Frames(1);

  // The first frame builds the clone, the next 45 settle it.
  for (int frame = 0; frame <= VODualScreen::InvSettle; ++frame) {
    ds->PrewarmTick();
    Frames(1);
  }
  engine::SceneObject* clone = ds->invCloneCache.Get();
  ASSERT_NE(clone, nullptr);
  EXPECT_TRUE(ds->invRun.finalized);
  EXPECT_FALSE(clone->OwnActive());
  engine::Transform* lantern = VODualScreen::FindDeep(clone->Transform(), "Lantern");
  ASSERT_NE(lantern, nullptr);
  ExpectNear(lantern->LocalPosition(), {1.1f, -3.8f, 0.25f});
  for (const engine::Machine* m : clone->GetAllInChildren<engine::Machine>(true)) EXPECT_FALSE(m->Enabled()) << m->Name();
  // The game's own pane is left as it was.
  EXPECT_EQ(game.bel->ActiveStateName(), "Init");
  EXPECT_TRUE(game.bel->Enabled());
  EXPECT_EQ(game["Lantern"].Transform().LocalPosition(), Vec3(0.0f, 0.0f, 0.25f));

  // Shown again: the equipment and the counters are brought up to date and the camera fits it.
  pd->geo = 12;
  ds->cfg.compTab = VODualScreen::COMP_INV;
  ds->UpdateCompanion(nullptr);
  EXPECT_EQ(ds->paneClone.Get(), clone);
  EXPECT_TRUE(clone->OwnActive());
  engine::Transform* geo = VODualScreen::FindDeep(clone->Transform(), "Geo");
  ASSERT_NE(geo, nullptr);
  EXPECT_EQ(geo->Child(0)->Object().Get<engine::TextLabel>()->text, "12");
  EXPECT_TRUE(ds->fit.valid);
  EXPECT_GT(ds->fit.ortho, 5.0f);

  // A new item does not rebuild the shown clone; leaving clears its detail, and the next show
  // builds it anew.
  Own({"Dash Cloak"});
  ds->UpdateCompanion(nullptr);
  EXPECT_EQ(ds->invCloneCache.Get(), clone);
  const std::string text = "Lantern";
  ds->SetTmpTextByName(clone->Transform(), "Text Name", &text);
  ds->cfg.compTab = VODualScreen::COMP_CHARM;
  ds->UpdateCompanion(nullptr);
  EXPECT_EQ(VODualScreen::FindDeep(clone->Transform(), "Text Name")->Object().Get<engine::TextLabel>()->text, "");
  // A reference turns false when its object is destroyed, which shows below that the old clone was
  // replaced and not reused.
  const engine::Ref<engine::SceneObject> old(clone);
  ds->cfg.compTab = VODualScreen::COMP_INV;
  ds->UpdateCompanion(nullptr);
  ASSERT_TRUE(ds->invCloneCache);
  EXPECT_FALSE(old);
  EXPECT_FALSE(ds->invRun.finalized);
  // One kick and one settle step are gone already, since the update that builds the clone also
  // runs its first settling tick.
  EXPECT_EQ(ds->invRun.kicks, VODualScreen::InvKicks - 1);
  EXPECT_EQ(ds->invRun.settle, VODualScreen::InvSettle - 1);

  ds->TeardownCompanion();
  // What was remembered about the clones has to go with them, or a later clone could be taken for
  // one that was already handled.
  EXPECT_FALSE(ds->refsInv.has_value());
  EXPECT_FALSE(ds->refsCharm.has_value());
  EXPECT_FALSE(ds->nudgedFocusFor);
}

}  // namespace
