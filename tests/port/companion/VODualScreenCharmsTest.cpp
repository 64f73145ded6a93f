/*
 * Checks how the companion's charm tab lays out its cloned pane, fills the detail band with cost
 * pips, and draws the frame's rows of equipped icons and notches. A test writes the player record,
 * starts the companion through the fixture, then runs frames or calls one update method directly
 * and reads positions, sprites and log lines back. The record, the log and the icon list are
 * shared with the running companion, so tables that need a fresh start call Restart between cases.
 * The row tests use a second fixture that builds the frame first, because the rows hang under the
 * frame and are forgotten when it is torn down.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Color32.h"
#include "engine/core/Destroy.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteDraw.h"
#include "engine/render/Texture.h"
#include "engine/text/TextLabel.h"
#include "persistence/PlayerData.h"
#include "port/companion/VODualScreen.h"
#include "tests/port/companion/CompanionKit.h"

namespace {

using companiontest::CharmPaneTest;
using engine::LogLevel;
using engine::SceneObject;
using engine::Vec3;

// What lastEquipStamp holds after a frame teardown. With it the next update fills the new icon
// slots even though the equipped set is the same as before.
constexpr int32_t Smallest = std::numeric_limits<int32_t>::min();
constexpr float Tol = 0.01f;  // world positions lie near 20000, where a float step is 0.002
// Width over height of the companion's view, about 1.148. A half height times this gives the half
// width, and a half width divided by it gives the orthographic size that shows it.
constexpr float A = 1240.0f / 1080.0f;
// The companion root, where the shown clone sits.
constexpr float CX = 20000.0f;
constexpr float CY = 20000.0f;

class VODualScreenCharmsTest : public CharmPaneTest {
 protected:
  static PlayerData& Pd() { return PlayerData::instance(); }
  // Sets the flags by name, as the record stores one per charm. Charms collected before
  // StartCharms are in the first clone; those collected later need the tab to be left and shown
  // again.
  static void Collect(std::initializer_list<int> charms) {
    for (const int n : charms) Pd().SetBool("gotCharm_" + std::to_string(n), true);
  }
  // Counts the layouts logged so far by the start of their line, since the rest of the line
  // varies. The log keeps growing, so callers compare two counts and do not expect an absolute
  // number.
  int RedesignLines() const {
    const auto lines = log.Texts(LogLevel::Info);
    return static_cast<int>(std::count_if(lines.begin(), lines.end(), [](const std::string& line) {
      return line.starts_with("VODS charms redesign n=");
    }));
  }
  // The active pips of the clone, in order.
  static std::vector<engine::SpriteDraw*> Pips(const VODualScreen& ds) {
    // Six pip objects stay under the root whatever the cost is, so the ones in use are told apart
    // by being both active and enabled. Without a root there are no pips, and the list is empty.
    std::vector<engine::SpriteDraw*> on;
    if (!ds.costPipRoot) return on;
    for (int i = 0; i < ds.costPipRoot->ChildCount(); ++i) {
      engine::Transform* pip = ds.costPipRoot->Child(i);
      auto* sr = pip->Object().Get<engine::SpriteDraw>();
      if (pip->Object().ActiveInTree() && sr != nullptr && sr->Enabled()) on.push_back(sr);
    }
    return on;
  }
  // Needs a live clone, since charmCloneCache is dereferenced unchecked. The result is null when
  // the name is not found or its object has no label.
  static engine::TextLabel* CloneText(const VODualScreen& ds, const std::string& name) {
    engine::Transform* t = VODualScreen::FindDeep(ds.charmCloneCache->Transform(), name);
    return t != nullptr ? t->Object().Get<engine::TextLabel>() : nullptr;
  }
  // Inactive objects are counted too, so duplicates hidden from view still show up. Each
  // comparison adds 0 or 1 to the sum.
  static int CountNamed(const SceneObject& root, const std::string& name) {
    int n = 0;
    for (const engine::Transform* t : root.GetAllInChildren<engine::Transform>(true)) n += t->Object().name == name;
    return n;
  }
};

// ---- Layout of the charm pane ----

TEST_F(VODualScreenCharmsTest, TheGridIsCentredOnTheRootScaledAndFittedByItsWidthAndStaysPutOnALaterLayout) {
  // Boards must land at positions worked out from the root, not from where they stood before. For
  // the default case board 1 belongs at x 20000 - 3 = 19997 and y 20000 - 0.6 x 1.77 = 19998.938;
  // the unnumbered board 0 opens the next row, 2 units lower.
  struct Case {
    const char* what;
    int boardPx;
    float cellScale;
    // With 150-pixel boards this is 1.18 x 1.5 = 1.77. The 5-pixel boards are 0.05 units wide,
    // under the limit, and 0.885 = 1.18 x 0.75 shows that 0.75 units stand in for the measured
    // width.
    float u;  // the board unit the layout must arrive at
  };
  // Boards of 1.5 units give 1.18 x 1.5; boards narrower than 0.1 cannot be measured.
  const std::vector<Case> cases = {{"default", 150, 1.0f, 1.77f},
                                   {"tiny boards", 5, 1.0f, 0.885f},
                                   {"cells doubled", 150, 2.0f, 1.77f},
                                   {"cells below the minimum", 150, 0.05f, 1.77f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The fixture's own world serves the first case; each later one starts over. Comparing
    // addresses works because c refers to the element in the vector and is not a copy.
    if (&c != &cases.front()) Restart();
    Collect({1, 2, 3, 4});
    const std::string json = R"({"compTab": 2, "compCharmsCellScale": )" + std::to_string(c.cellScale) + "}";
    VODualScreen& ds = StartCharms(json, c.boardPx);
    Frames(2);
    // The lowest cell scale the layout accepts is 0.2. A configured 0.05 is raised to it, so the
    // column offset becomes 3 x 0.2 = 0.6 and not 0.15.
    const float s = std::max(c.cellScale, 0.2f);
    // The second pass lays out boards that were already moved and scaled. A layout that started
    // from their present positions would shift them again and miss the same expected numbers.
    for (int pass = 0; pass < 2; ++pass) {
      SCOPED_TRACE(pass == 0 ? "first layout" : "a layout after equipping");
      const struct {
        int n;
        float x;
        float y;
      } expected[] = {
          {1, CX - 3.0f * s, CY - 0.6f * c.u},
          {4, CX + 3.0f * s, CY - 0.6f * c.u},
          {0, CX - 3.0f * s, CY - 0.6f * c.u - 2.0f * s},
      };
      for (const auto& e : expected) {
        engine::Transform* board = CloneBoard(ds, e.n);
        ASSERT_NE(board, nullptr);
        EXPECT_NEAR(board->Position().x, e.x, Tol) << "board " << e.n;
        EXPECT_NEAR(board->Position().y, e.y, Tol) << "board " << e.n;
        EXPECT_NEAR(board->LocalScale().x, s, 1e-5f);
        SceneObject* icon = CloneIcon(ds, e.n);
        EXPECT_NEAR(icon->Transform().Position().x, e.x, Tol);
        EXPECT_NEAR(icon->Transform().Position().z, -0.02f, 1e-4f) << "in front of its board";
        // The icon takes 82 % of the 1.5-unit cell, times the cell scale: 1.23 by default and 2.46
        // with doubled cells. The tiny boards expect 1.23 as well, so the icon's scale does not
        // follow the board's measured width.
        EXPECT_NEAR(icon->Transform().LocalScale().x, 1.5f * 0.82f * s, 1e-4f);
      }
      // Half the grid's width over the aspect, for 82 % of the view, with 6 % margin.
      ASSERT_TRUE(ds.fit.valid);
      // Half the 6-unit grid is 3; 3 / 1.148 / 0.82 x 1.06 gives 3.3777. The width grows with the
      // cell scale, so doubled cells need 6.7553.
      EXPECT_NEAR(ds.fit.ortho, 3.3776554f * s, 1e-3f);
      EXPECT_NEAR(ds.fit.center.x, CX, Tol);
      // The centre lies 1.3 board units below the root, 2.301 by default. It does not depend on
      // the cell scale, unlike the size of the fit.
      EXPECT_NEAR(ds.fit.center.y, CY - 1.3f * c.u, Tol);
      // A changed set makes the shown pane lay itself out again, which is what the second pass
      // measures.
      Pd().equippedCharms = {2};
      Frames(1);
    }
  }
}

// Loading the layout file merely marks the pane; the fit itself happens in the next frame, which
// also clears the mark. Checking the flag on both sides of that frame keeps the two halves apart.
// With a zoom of 2 the fit goes from 3.3777 to 1.6888, and the camera has to follow by the same
// factor.
TEST_F(VODualScreenCharmsTest, AReloadedLayoutFitsTheShownPaneAnew) {
  Collect({1, 2, 3, 4});
  VODualScreen& ds = StartCharms();
  Frames(2);
  ASSERT_TRUE(ds.fit.valid);
  ASSERT_FALSE(ds.paneNeedsFit);
  const float fitted = ds.fit.ortho;
  const float camera = ds.attrCam->orthoHalfHeight;
  WriteLayout(R"({"compTab": 2, "compCharmsZoom": 2})");
  ds.LoadConfig(true);
  EXPECT_TRUE(ds.paneNeedsFit);
  Frames(1);
  EXPECT_FALSE(ds.paneNeedsFit);
  // The zoom divides the grid's fit.
  EXPECT_NEAR(ds.fit.ortho, fitted / 2.0f, 1e-4f);
  EXPECT_NEAR(ds.attrCam->orthoHalfHeight, camera / 2.0f, 1e-4f);
}

// Dimming scales red, green and blue to 0.4 and leaves alpha at 1, so an equipped icon turns
// darker without letting its board show through.
TEST_F(VODualScreenCharmsTest, CollectedCharmsShowTheirIconsOnTheBoardsAndEquippedOnesAreDimmed) {
  Collect({1, 2, 3});
  Pd().equippedCharms = {2, 3};
  struct Case {
    int n;
    bool shown;
    float level;
  };
  // 4 is not collected; the unnumbered board keeps its icon.
  const std::vector<Case> cases = {{1, true, 1.0f}, {2, true, 0.4f}, {3, true, 0.4f}, {4, false, 0.0f}, {0, true, 1.0f}};
  VODualScreen& ds = StartCharms();
  Frames(1);
  for (const Case& c : cases) {
    SCOPED_TRACE("charm " + std::to_string(c.n));
    SceneObject* icon = CloneIcon(ds, c.n);
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->ActiveInTree(), c.shown);
    // A hidden icon has no colour worth checking, so the level in the row for charm 4 is never
    // read.
    if (!c.shown) continue;
    const auto* sr = icon->Get<engine::SpriteDraw>();
    EXPECT_TRUE(sr->Enabled());
    EXPECT_EQ(sr->color, engine::Color(c.level, c.level, c.level, 1.0f));
  }
  // The strip shows the equipped charms and the notches: the pane's own are hidden, after the
  // clone built its row as the game would.
  SceneObject& clone = *ds.charmCloneCache;
  engine::Transform* equipped = VODualScreen::FindDeep(clone.Transform(), "Equipped Charms");
  EXPECT_FALSE(equipped->Object().OwnActive());
  EXPECT_EQ(CountNamed(equipped->Object(), "2"), 1);
  EXPECT_EQ(CountNamed(equipped->Object(), "3"), 1);
  // The notches are hidden by switching off their draws, while the equipped row is hidden by
  // deactivating its object. The check therefore looks at Enabled here and at OwnActive above.
  for (const engine::SpriteDraw* notch : clone.GetAllInChildren<engine::SpriteDraw>(true)) {
    if (VODualScreen::IsUnderNamed(&notch->Transform(), "Notches")) {
      EXPECT_FALSE(notch->Enabled()) << notch->Object().name;
    }
  }
  EXPECT_TRUE(source.equipped->OwnActive()) << "the game's own pane is left alone";
}

// Each layout costs a walk over the whole pane, so it may run just when something changed. The
// test counts the logged layouts across four situations: nothing changed, a new set, the same set
// written again, and a return to the tab.
TEST_F(VODualScreenCharmsTest, EquippingWhileTheTabShowsReLaysOnceAndShowingTheTabAgainReLaysTheCachedClone) {
  Collect({1, 2, 3});
  VODualScreen& ds = StartCharms(R"({"compTab": 2, "debug": 1})");
  Frames(3);
  // The first frames may lay the pane out more than once. The count taken after three frames is
  // the base for the later comparisons.
  const int settled = RedesignLines();
  Frames(3);
  EXPECT_EQ(RedesignLines(), settled) << "no change, no layout";
  EXPECT_EQ(CloneIcon(ds, 3)->Get<engine::SpriteDraw>()->color.r, 1.0f);

  Pd().equippedCharms = {3};
  Frames(1);
  EXPECT_EQ(RedesignLines(), settled + 1);
  EXPECT_FLOAT_EQ(CloneIcon(ds, 3)->Get<engine::SpriteDraw>()->color.r, 0.4f);
  Pd().equippedCharms = {3};  // the same set again
  Frames(3);
  EXPECT_EQ(RedesignLines(), settled + 1);

  // Away and back: the cached clone is shown again and laid out through its detail.
  const engine::Ref<SceneObject> clone = ds.charmCloneCache;
  // Writing the tap field has the same effect as choosing a tab by touch; the next frame switches
  // to it.
  ds.tab.tap = VODualScreen::COMP_INV;
  Frames(1);
  const int away = RedesignLines();
  ds.tab.tap = VODualScreen::COMP_CHARM;
  Frames(1);
  EXPECT_EQ(ds.charmCloneCache, clone);
  EXPECT_GT(RedesignLines(), away);

  // A charm collected meanwhile makes the clone stale: a new one shows its icon.
  ds.tab.tap = VODualScreen::COMP_INV;
  Frames(1);
  // The flag is set while another tab shows, so the clone is found stale on the way back and not
  // while it is on screen. The reference taken earlier turns empty once its object is destroyed,
  // which proves that a new clone was made.
  Collect({4});
  ds.tab.tap = VODualScreen::COMP_CHARM;
  Frames(1);
  EXPECT_FALSE(clone) << "the stale clone is gone";
  ASSERT_TRUE(ds.charmCloneCache);
  EXPECT_TRUE(CloneIcon(ds, 4)->ActiveInTree());
}

// Without the redesign nothing is moved: board 1 stays 3 units left of the root and 1 above it,
// and the pane's own equipped row remains active. The fit then comes from the boards' bounds. Half
// of 7.5 over the aspect is 3.27, well above the 1.75 that half of 3.5 asks for, so the width sets
// the size.
TEST_F(VODualScreenCharmsTest, WithTheRedesignOffThePaneKeepsTheGamesLayoutAndIsFittedByItsBoards) {
  Collect({1});
  VODualScreen& ds = StartCharms(R"({"compTab": 2, "compCharmsRedesign": 0})");
  Frames(1);
  engine::Transform* board = CloneBoard(ds, 1);
  EXPECT_NEAR(board->Position().x, CX - 3.0f, Tol);
  EXPECT_NEAR(board->Position().y, CY + 1.0f, Tol);
  EXPECT_TRUE(VODualScreen::FindDeep(ds.charmCloneCache->Transform(), "Equipped Charms")->Object().OwnActive());
  // The boards span 7.5 x 3.5 units around the root; with the 6 % margin the width decides.
  ASSERT_TRUE(ds.fit.valid);
  EXPECT_NEAR(ds.fit.center.x, CX, Tol);
  EXPECT_NEAR(ds.fit.center.y, CY, Tol);
  EXPECT_NEAR(ds.fit.ortho, 3.6352016f, 1e-3f);
}

// ---- Detail band and cost pips ----

TEST_F(VODualScreenCharmsTest, TheDetailBandShowsTheSelectedOrForcedCharmWithOnePipPerNotchOfItsCost) {
  // All rows run on one clone, so each also checks that the previous charm's state is gone, such
  // as going from two pips down to one. A selected charm goes before the forced one, and the pip
  // count is the cost held between 1 and 6: a cost of 0 gives 1 and a cost of 9 gives 6.
  struct Case {
    const char* what;
    int selected;
    int forced;
    int cost;
    std::string name;
    std::string desc;
    size_t pips;
  };
  const std::vector<Case> cases = {
      {"nothing selected", 0, 0, 3, "", "", 0},
      {"forced by the layout", 0, 3, 2, "Charm Three", "About charm Three", 2},
      {"the selection wins", 2, 3, 1, "Charm Two", "About charm Two", 1},
      {"a cost of 0 still shows one", 1, 0, 0, "Charm One", "About charm One", 1},
      {"no more than six", 4, 0, 9, "Charm Four", "About charm Four", 6},
  };
  VODualScreen& ds = StartCharms();
  Frames(1);
  SceneObject& clone = *ds.charmCloneCache;
  engine::Transform* detail = VODualScreen::FindDeep(clone.Transform(), "Detail Sprite");
  auto* detailSr = detail->Object().Get<engine::SpriteDraw>();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ds.sel.charmN = c.selected;
    ds.cfg.compCharmDetailN = c.forced;
    const int n = c.selected > 0 ? c.selected : c.forced;
    if (n > 0) Pd().SetInt("charmCost_" + std::to_string(n), c.cost);
    // Called directly and not through a frame, so that the selection, the forced number and the
    // cost set above are what this very call reads.
    ds.PopulateCharmDetail(clone);
    EXPECT_EQ(ds.lastDetailCharmN, n);
    EXPECT_EQ(CloneText(ds, "Text Name")->text, c.name);
    EXPECT_EQ(CloneText(ds, "Text Desc")->text, c.desc);
    EXPECT_EQ(detailSr->Enabled(), n > 0);
    if (n > 0) {
      // The icon list is indexed by the charm number itself, not by the number less one.
      EXPECT_EQ(detailSr->sprite.Get(), icons->spriteList[size_t(n)].Get());
    }
    EXPECT_EQ(Pips(ds).size(), c.pips);
  }
  EXPECT_FALSE(detail->Object().Get<engine::Machine>()->Enabled()) << "its machine would restore the game's selection";
  EXPECT_EQ(CountNamed(clone, "VODS CostPips"), 1);
  // The six pips are made once and then switched on or off, so five calls leave one root and six
  // children.
  EXPECT_EQ(CountNamed(clone, "pip"), 6);
}

// The band is placed from the grid and the board unit, the pips from the text as rendered. The
// name's top is at 5.3 x 1.77 = 9.381 above the root and its left edge at 0.55 x 6 = 3.3 left of
// it.
TEST_F(VODualScreenCharmsTest, TheNameSitsAtTheBandsTopLeftAndThePipsFollowItsGlyphsOnTheirMiddle) {
  Pd().charmCost_3 = 2;
  VODualScreen& ds = StartCharms(R"({"compTab": 2, "compCharmDetailN": 3})");
  Frames(1);
  const auto* name = CloneText(ds, "Text Name");
  ASSERT_TRUE(name->Object().ActiveInTree()) << "its inactive group is opened";
  // Band at 4 units and the name 1.3 units above it, with the 1.5-unit boards' unit of 1.77;
  // the left edge at -0.55 of the grid's 6-unit width.
  const engine::Bounds box = name->Bounds();
  EXPECT_NEAR(box.Min().x, CX - 3.3f, Tol);
  EXPECT_NEAR(box.Max().y, CY + 5.3f * 1.77f, Tol);
  EXPECT_FLOAT_EQ(name->fontSize, 9.0f);
  const auto* desc = CloneText(ds, "Text Desc");
  EXPECT_NEAR(desc->Bounds().Max().y, CY + 4.0f * 1.77f, Tol);
  EXPECT_FLOAT_EQ(desc->fontSize, 6.5f);

  // Pips of 0.75 units (1.5 x 0.5): the notch sprite is 0.4 wide.
  const auto pips = Pips(ds);
  ASSERT_EQ(pips.size(), 2u);
  Vec3 lo;
  Vec3 hi;
  // The label's box can be wider than its text, so the glyph bounds are measured to learn where
  // the name really ends.
  ASSERT_TRUE(VODualScreen::TryTmpGlyphBoundsWorld(&name->Transform(), lo, hi));
  const float p = 0.75f;
  for (size_t i = 0; i < pips.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(pips[i]->sprite.Get(), costFull.get());
    // The scale divides the wanted size by the sprite's own width: 0.75 / 0.4 = 1.875. A notch
    // sprite of another width would end up equally large on screen.
    EXPECT_NEAR(pips[i]->Transform().LocalScale().x, p / 0.4f, 1e-4f);
    // The first pip starts 0.9 of a pip after the last glyph, so its centre is at 0.675 + 0.375 =
    // 1.05 from there. The next one is 1.2 pips further, at 1.95.
    EXPECT_NEAR(pips[i]->Bounds().center.x, hi.x + 0.9f * p + 0.5f * p + 1.2f * p * float(i), Tol);
    EXPECT_NEAR(pips[i]->Bounds().center.y, (lo.y + hi.y) * 0.5f, Tol);
    EXPECT_EQ(pips[i]->sortOrder, 60);
    EXPECT_EQ(pips[i]->Object().Layer(), VODualScreen::ATTR_LAYER);
  }
}

// With no glyphs to measure, the pips fall back to the label's box. The 1.4 below is the 0.9 gap
// plus half a pip, which puts the centre 1.05 right of the left edge.
TEST_F(VODualScreenCharmsTest, ANameWithoutGlyphsPutsThePipsAtItsEdgeJustBelowItsTop) {
  // Charm 5 has no localised name.
  Pd().charmCost_5 = 1;
  VODualScreen& ds = StartCharms(R"({"compTab": 2, "compCharmDetailN": 5})");
  Frames(1);
  EXPECT_EQ(CloneText(ds, "Text Name")->text, "");
  const auto pips = Pips(ds);
  ASSERT_EQ(pips.size(), 1u);
  // Left edge 20000 - 3.3 and top 20000 + 5.3 x 1.77; pips of 0.75 start 0.9 of one right of
  // the edge and sit 0.6 of one below the top.
  EXPECT_NEAR(pips[0]->Bounds().center.x, CX - 3.3f + 1.4f * 0.75f, Tol);
  EXPECT_NEAR(pips[0]->Bounds().center.y, CY + 5.3f * 1.77f - 0.6f * 0.75f, Tol);
}

// The teardown drops the companion's reference to the pip root, but the objects live on under the
// clone. The next fill has to find that root by name; making a second one would leave the three
// old pips visible beside the new one.
TEST_F(VODualScreenCharmsTest, ARebuiltFrameTakesUpTheClonesPipsInsteadOfDoublingThem) {
  Pd().charmCost_2 = 3;
  VODualScreen& ds = StartCharms(R"({"compTab": 2, "compCharmDetailN": 2})");
  Frames(1);
  ASSERT_EQ(Pips(ds).size(), 3u);
  ds.BuildFrame();
  ds.TeardownFrame();
  EXPECT_FALSE(ds.costPipRoot);
  ds.cfg.compCharmDetailN = 1;
  Pd().charmCost_1 = 1;
  ds.PopulateCharmDetail(*ds.charmCloneCache);
  EXPECT_EQ(CountNamed(*ds.charmCloneCache, "VODS CostPips"), 1);
  int shown = 0;
  // This walks the whole clone and does not use Pips, which would see just the root the companion
  // holds now and miss pips left under another one.
  for (const engine::SpriteDraw* sr : ds.charmCloneCache->GetAllInChildren<engine::SpriteDraw>(false)) {
    shown += sr->Object().name == "pip" && sr->Enabled();
  }
  EXPECT_EQ(shown, 1) << "no pips of the earlier charm stay behind";
}

// ---- Stamp ----

TEST_F(VODualScreenCharmsTest, TheStampCoversCollectedAndBrokenCharmsAndAsksOnlyForFlagsThatExist) {
  struct Case {
    const char* what;
    std::vector<int> got;
    std::vector<int> broken;
    int32_t stamp;
  };
  std::vector<int> all(40);
  for (int n = 1; n <= 40; ++n) all[size_t(n - 1)] = n;
  const std::vector<Case> cases = {
      {"none", {}, {}, 17},
      {"charm 1", {1}, {}, 17 * 31 + 1},
      {"charms 1 and 3", {1, 3}, {}, (17 * 31 + 1) * 31 + 3},
      {"broken only", {}, {23}, 17 * 31 + 23 + 293},
      {"collected and broken", {23}, {23}, (17 * 31 + 23) * 31 + 23 + 293},
      {"all forty wrap around", all, {}, 1114826149},
  };
  VODualScreen& ds = StartCharms();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Flags are read from the shared record.
    PlayerData::instance(std::make_shared<PlayerData>());
    // Pd() looks the instance up at each call, so the flags land in the fresh record installed
    // just above and none carry over from the previous case.
    for (const int n : c.got) Pd().SetBool("gotCharm_" + std::to_string(n), true);
    for (const int n : c.broken) Pd().SetBool("brokenCharm_" + std::to_string(n), true);
    // Cleared after the flags are set, so whatever the log holds below comes from the hashing
    // alone.
    log.Clear();
    EXPECT_EQ(ds.CharmsStampHash(&Pd(), 17), c.stamp);
    EXPECT_TRUE(log.Texts().empty()) << "a flag that does not exist was asked for: " << testing::PrintToString(log.Texts());
  }
}

// ---- Equipped-charm row ----

class VODualScreenCharmRowsTest : public VODualScreenCharmsTest {
 protected:
  // The view's half height that the tests pass to the row updates. The rows' right end is then
  // 0.92 x 8 x 1.148 = 8.450.
  static constexpr float H = 8.0f;
  // The rows' right end: 0.92 of the half width.
  static constexpr float Right = 0.92f * H * A;
  // Builds the frame by hand so that the row methods can be called at once. The check is an EXPECT
  // because an ASSERT cannot be used in a function that returns a value.
  VODualScreen& Framed(const std::string& json = R"({"compTab": 2})") {
    VODualScreen& ds = StartCharms(json);
    ds.BuildFrame();
    EXPECT_TRUE(ds.frameRoot);
    return ds;
  }
  // Without the game's notch-cost sprites anywhere, the row draws its own. The companion's own
  // updates may have found the art already: the row then starts over as if it never had.
  void DropCostArt(VODualScreen& ds) {
    // The art exists twice, in the source pane and in the clone made from it, and either could be
    // found again. Both go before the remembered sprites are emptied and the counter is set to 0,
    // which makes the next row update look at once. A clone must exist when this is called.
    engine::DestroyNow(*source.cost);
    if (engine::Transform* copy = VODualScreen::FindDeep(ds.charmCloneCache->Transform(), "Charm Cost 1")) {
      engine::DestroyNow(copy->Object());
    }
    ds.notchSprFull = {};
    ds.notchSprEmpty = {};
    ds.notchScanT = 0;
  }
  // Translates the sprites back to charm numbers, in slot order and without the hidden slots. A
  // sprite that is not in the list comes out as -1, so a wrong picture fails the comparison
  // instead of being left out.
  static std::vector<int> ShownIcons(const VODualScreen& ds, const CharmIconList* list) {
    std::vector<int> shown;
    for (const auto& ref : ds.equipCharmSRs) {
      const engine::SpriteDraw* sr = ref.Get();
      if (sr == nullptr || !sr->Enabled()) continue;
      int n = -1;
      for (size_t k = 0; k < list->spriteList.size(); ++k) {
        if (list->spriteList[k] == sr->sprite) n = int(k);
      }
      shown.push_back(n);
    }
    return shown;
  }
};

TEST_F(VODualScreenCharmRowsTest, TheFrameHoldsElevenHiddenIconSlotsInTheInventoryLayer) {
  VODualScreen& ds = Framed();
  ASSERT_TRUE(ds.equipRowRoot);
  EXPECT_EQ(ds.equipRowRoot->Object().name, "F_EquipRow");
  EXPECT_EQ(ds.equipRowRoot->Parent(), &ds.frameRoot->Transform());
  ASSERT_EQ(ds.equipCharmSRs.size(), 11u);
  for (size_t i = 0; i < ds.equipCharmSRs.size(); ++i) {
    const engine::SpriteDraw* sr = ds.equipCharmSRs[i].Get();
    EXPECT_EQ(sr->Object().name, "F_EquipCharm" + std::to_string(i));
    EXPECT_FALSE(sr->Enabled());
    EXPECT_EQ(sr->sortLayer, "Inventory");
    EXPECT_EQ(sr->sortOrder, 20055) << "55 lifted with the frame";
    EXPECT_EQ(sr->Object().Layer(), VODualScreen::ATTR_LAYER);
  }
  const engine::Transform* first = ds.equipRowRoot.Get();
  // A second build must return without touching the row; new slots would leave the first eleven
  // orphaned under the frame.
  ds.BuildEquipCharmRow();
  EXPECT_EQ(ds.equipRowRoot.Get(), first) << "built once per frame";
}

// The row is laid out for the whole set, even where slots run out. Two icons put the last centre
// at 8.450 - 0.44 = 8.010. Thirteen would fill thirteen places but have eleven slots, so the last
// visible icon stands two pitches further left, at 5.722.
TEST_F(VODualScreenCharmRowsTest, TheEquippedIconsEndAtTheAnchorInAscendingOrder) {
  struct Case {
    const char* what;
    std::vector<int> equipped;
    bool iconList;
    std::vector<int> shown;
    int lastSlot;  // the rightmost slot with an icon
    float lastX;
  };
  std::vector<int> thirteen;
  for (int n = 13; n >= 1; --n) thirteen.push_back(n);
  // Icons 0.88 high (8 x 0.5 x 0.22) at a pitch of 1.144; the last of n equipped ends at the
  // anchor, so its centre is half an icon left of it.
  const std::vector<Case> cases = {
      {"none", {}, true, {}, -1, 0.0f},
      {"two, in equip order", {3, 1}, true, {1, 3}, 1, Right - 0.44f},
      {"thirteen: the last two have no slot", thirteen, true, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, 10,
       Right - 0.44f - 2.0f * 1.144f},
      {"no icon list", {3, 1}, false, {}, -1, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (&c != &cases.front()) Restart();
    VODualScreen& ds = Framed();
    if (!c.iconList) engine::DestroyNow(icons->Object());
    Pd().equippedCharms = c.equipped;
    Frames(1);
    ds.UpdateEquipCharmRow(H, A);
    if (c.iconList) {
      EXPECT_EQ(ShownIcons(ds, icons), c.shown);
    } else {
      // The list was destroyed above, so ShownIcons could not read it; here it is enough that each
      // slot is off.
      for (const auto& sr : ds.equipCharmSRs) EXPECT_FALSE(sr->Enabled());
    }
    if (c.lastSlot < 0) continue;
    const engine::Transform& last = ds.equipCharmSRs[size_t(c.lastSlot)]->Transform();
    EXPECT_NEAR(last.LocalPosition().x, c.lastX, 1e-4f);
    EXPECT_NEAR(last.LocalPosition().y, 0.85f * H, 1e-4f);
    EXPECT_FLOAT_EQ(last.LocalPosition().z, 4.0f);
    EXPECT_NEAR(last.LocalScale().x, 0.88f, 1e-5f);
    const engine::Transform& first = ds.equipCharmSRs[0]->Transform();
    EXPECT_NEAR(last.LocalPosition().x - first.LocalPosition().x, 1.144f * float(c.lastSlot), 1e-4f);
  }
}

// The lookup is guarded by a stamp of the equipped set. Exchanging the list's sprite for charm 1
// makes a lookup visible: the slot keeps the old sprite until the set really differs, and
// equipping the same charms in another order does not count as a difference.
TEST_F(VODualScreenCharmRowsTest, IconsAreLookedUpOnlyWhenTheSetChangesAndComeBackAfterABenchToast) {
  VODualScreen& ds = Framed();
  Pd().equippedCharms = {3, 1};
  Frames(1);
  ds.UpdateEquipCharmRow(H, A);
  ASSERT_EQ(ShownIcons(ds, icons), (std::vector<int>{1, 3}));

  // A new icon for charm 1 is not picked up while the set stays, in whatever order.
  const auto before = icons->spriteList[1];
  icons->spriteList[1] = companiontest::SquareSprite(100, "charm_1_new");
  Pd().equippedCharms = {1, 3};
  Frames(1);
  ds.UpdateEquipCharmRow(H, A);
  EXPECT_EQ(ds.equipCharmSRs[0]->sprite, before);
  Pd().equippedCharms = {1, 3, 5};
  Frames(1);
  ds.UpdateEquipCharmRow(H, A);
  EXPECT_EQ(ds.equipCharmSRs[0]->sprite, icons->spriteList[1]);
  EXPECT_EQ(ShownIcons(ds, icons), (std::vector<int>{1, 3, 5}));

  ds.benchToastUntil = engine::Time::UnscaledNow() + 0.1f;
  // The toast hides the row without changing the set. Once it has run out the icons must come back
  // although the stamp still matches, so showing them cannot depend on a new lookup.
  ds.UpdateEquipCharmRow(H, A);
  EXPECT_TRUE(ShownIcons(ds, icons).empty()) << "hidden behind the toast";
  Frames(10);  // 0.2 s
  ds.UpdateEquipCharmRow(H, A);
  EXPECT_EQ(ShownIcons(ds, icons), (std::vector<int>{1, 3, 5}));
}

// ---- Notch row ----

TEST_F(VODualScreenCharmRowsTest, OneNotchPerOwnedNotchTheUsedOnesLitAtTheRight) {
  // The row shows at most eleven notches and lights the used ones from the right. Thirteen owned
  // and two used give nine empty and two lit; five used of three owned light all three and add
  // none.
  struct Case {
    const char* what;
    int slots;
    int filled;
    bool gameArt;
    std::string look;  // per notch from the left: 'o' empty, '*' lit
  };
  const std::vector<Case> cases = {
      {"one of two used, drawn art", 2, 1, false, "o*"},
      {"one of two used, the game's art", 2, 1, true, "o*"},
      {"more than eleven", 13, 2, false, "ooooooooo**"},
      {"more used than owned", 3, 5, false, "***"},
      {"none owned", 0, 0, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (&c != &cases.front()) Restart();
    VODualScreen& ds = Framed();
    if (!c.gameArt) DropCostArt(ds);
    Pd().charmSlots = c.slots;
    Pd().charmSlotsFilled = c.filled;
    ds.UpdateNotchRow(H, A, VODualScreen::COMP_CHARM);
    std::string look;
    std::vector<const engine::SpriteDraw*> shown;
    for (const auto& ref : ds.notchSRs) {
      if (!ref->Enabled()) continue;
      shown.push_back(ref.Get());
      // Lit or empty is read from the sprite: the game's full sprite, or the drawn disc when the
      // game's art is absent.
      const bool lit = c.gameArt ? ref->sprite == costFull : ref->sprite == ds.notchSprLitFb.Get();
      look += lit ? '*' : 'o';
      EXPECT_EQ(ref->sortLayer, "Inventory");
      EXPECT_EQ(ref->sortOrder, 30055);
      if (c.gameArt) {
        EXPECT_EQ(ref->color.a, 1.0f);
      } else {
        EXPECT_FLOAT_EQ(ref->color.a, lit ? 0.95f : 0.4f) << "ring at 40 %, disc at 95 %";
      }
    }
    EXPECT_EQ(look, c.look);
    if (shown.empty()) continue;
    // Notches 0.616 high (0.7 x 0.88), 1.15 of one apart, the rightmost ending at the anchor,
    // below the icon row.
    const engine::Transform& right = shown.back()->Transform();
    // Half a notch is 0.308, so the rightmost centre is at 8.142. Vertically it is 6.8 - 0.44 -
    // 0.585 = 5.775: the icon row's centre, less half an icon, less 0.95 of a notch.
    EXPECT_NEAR(right.LocalPosition().x, Right - 0.308f, 1e-4f);
    EXPECT_NEAR(right.LocalPosition().y, 0.85f * H - 0.44f - 0.95f * 0.616f, 1e-4f);
    EXPECT_NEAR(shown.back()->Bounds().Size().y, 0.616f, 2e-3f);
    if (shown.size() > 1) {
      EXPECT_NEAR(right.LocalPosition().x - shown[shown.size() - 2]->Transform().LocalPosition().x, 1.15f * 0.616f, 1e-4f);
    }
  }
}
TEST_F(VODualScreenCharmRowsTest, TheNotchRowShowsOnlyOnTheCharmTabWhileTheIconRowStays) {
  VODualScreen& ds = Framed();
  Pd().charmSlots = 3;
  Pd().equippedCharms = {2};
  Frames(1);
  const auto shownNotches = [&ds] {
    return std::count_if(ds.notchSRs.begin(), ds.notchSRs.end(), [](const auto& sr) { return sr->Enabled(); });
  };
  // The charm tab comes first and last, so the row has to return after being hidden, and with the
  // same three slots.
  for (const int tab : {VODualScreen::COMP_CHARM, VODualScreen::COMP_MAP, VODualScreen::COMP_INV, VODualScreen::COMP_CHARM}) {
    SCOPED_TRACE(tab);
    ds.UpdateNotchRow(H, A, tab);
    ds.UpdateEquipCharmRow(H, A);
    EXPECT_EQ(shownNotches(), tab == VODualScreen::COMP_CHARM ? 3 : 0);
    EXPECT_EQ(ShownIcons(ds, icons), std::vector<int>{2});
  }
  EXPECT_EQ(ds.notchSRs.size(), 3u) << "the slots are reused";
}

// Rows and drawn textures belong to the frame and go with it. The stamp must be reset as well:
// with the old one, the unchanged set {4} would look already done and the new slots would stay
// empty.
TEST_F(VODualScreenCharmRowsTest, AFrameTeardownForgetsTheRowsAndARebuiltFrameFillsFreshSlots) {
  VODualScreen& ds = Framed();
  DropCostArt(ds);
  Pd().charmSlots = 2;
  Pd().charmSlotsFilled = 1;
  Pd().equippedCharms = {4};
  Frames(1);
  ds.UpdateNotchRow(H, A, VODualScreen::COMP_CHARM);
  ds.UpdateEquipCharmRow(H, A);
  const engine::Ref<engine::Texture> drawn = ds.notchTexLit;
  ASSERT_TRUE(drawn);

  ds.TeardownFrame();
  EXPECT_FALSE(ds.equipRowRoot);
  EXPECT_TRUE(ds.equipCharmSRs.empty());
  EXPECT_TRUE(ds.notchSRs.empty());
  EXPECT_EQ(ds.lastEquipStamp, Smallest);
  EXPECT_FALSE(drawn) << "the drawn notch art goes with the frame's assets";

  ds.BuildFrame();
  ds.UpdateNotchRow(H, A, VODualScreen::COMP_CHARM);
  ds.UpdateEquipCharmRow(H, A);
  EXPECT_EQ(ShownIcons(ds, icons), std::vector<int>{4}) << "the same set fills the new slots";
  ASSERT_EQ(ds.notchSRs.size(), 2u);
  EXPECT_EQ(ds.notchSRs[1]->sprite.Get(), ds.notchSprLitFb.Get());
  ASSERT_NE(ds.notchSprLitFb.Get(), nullptr) << "remade";
}

// A search through the scene is too dear for each update, so a counter spaces it out. Call 1 finds
// nothing, calls 2 to 120 go on with the drawn art although the game's art now exists, and call
// 121 picks it up.
TEST_F(VODualScreenCharmRowsTest, TheGamesNotchArtIsLookedForOnceEvery120CallsUntilFound) {
  VODualScreen& ds = Framed();
  DropCostArt(ds);
  Pd().charmSlots = 1;
  Pd().charmSlotsFilled = 1;
  ds.UpdateNotchRow(H, A, VODualScreen::COMP_CHARM);  // the first call looks
  SceneObject& cost = Make("Charm Cost 2");
  Make("Sprite Full", &cost).AddComponent<engine::SpriteDraw>().sprite = costFull;
  Make("Sprite Empty", &cost).AddComponent<engine::SpriteDraw>().sprite = costEmpty;
  for (int call = 2; call <= 120; ++call) ds.UpdateNotchRow(H, A, VODualScreen::COMP_CHARM);
  EXPECT_EQ(ds.notchSRs[0]->sprite.Get(), ds.notchSprLitFb.Get()) << "not looked for again yet";
  ds.UpdateNotchRow(H, A, VODualScreen::COMP_CHARM);  // call 121
  EXPECT_EQ(ds.notchSRs[0]->sprite.Get(), costFull.get());
  // The drawn disc was tinted to 95 % alpha. The game's sprite must get plain white, or it would
  // inherit that tint.
  EXPECT_EQ(ds.notchSRs[0]->color, engine::Color::White());
  EXPECT_EQ(ds.notchSprEmpty.Get(), costEmpty.get());
}

TEST_F(VODualScreenCharmRowsTest, TheDrawnNotchesAreADiscAndARingWhiteOnTransparent) {
  struct Case {
    int x;
    int y;
    bool disc;
    bool ring;
  };
  // 28 pixels: centre 13.5, radius 11.76, the ring 2.8 either side of it.
  const std::vector<Case> cases = {
      {13, 13, true, false},  // the middle
      {25, 13, true, true},   // 11.5 out: on the rim
      {27, 13, false, true},  // 13.5 out: outside the disc, inside the ring's width
      {13, 0, false, true},   // 13.5 out at the bottom edge
      {0, 0, false, false},   // a corner, 19.1 out
      {20, 13, true, false},  // 6.5 out
  };
  for (const bool filled : {true, false}) {
    SCOPED_TRACE(filled ? "disc" : "ring");
    const auto texture = VODualScreen::MakeNotchTex(28, filled);
    ASSERT_EQ(texture->Width(), 28);
    ASSERT_EQ(texture->Height(), 28);
    EXPECT_EQ(texture->filterMode, engine::FilterMode::Bilinear);
    EXPECT_EQ(texture->wrapMode, engine::WrapMode::Clamp);
    EXPECT_FALSE(texture->MipmapsUploaded());
    for (const Case& c : cases) {
      SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
      // A pixel that cannot be read yields an alpha of -1, which matches neither expected value
      // and so fails the check.
      const engine::Color px = texture->GetPixel(c.x, c.y).value_or(engine::Color(0.0f, 0.0f, 0.0f, -1.0f));
      EXPECT_EQ(px.a, (filled ? c.disc : c.ring) ? 1.0f : 0.0f);
      // Transparent pixels are white as well. Bilinear filtering mixes neighbouring colours, and
      // dark transparent pixels would leave a grey fringe around the notch.
      EXPECT_EQ(px.r, 1.0f);
    }
  }
}
}  // namespace
