/*
 * Checks the strip the companion frame carries: the area name, frame rate, battery readout, no-map
 * message, bench toast and tweaks gear. A test builds the frame through Built(), changes the state
 * the strip reads (battery level, layout, tab, zone, tweaks switch), then runs Pass() and reads
 * labels, renderers and positions back from the companion object. Text, placement and visibility
 * change in the frame pass, so a check made before a pass sees the old state. Some placements need
 * two passes, since the first sets a text and the second measures it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Color32.h"
#include "engine/core/Format.h"
#include "engine/core/Time.h"
#include "engine/platform/App.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteDraw.h"
#include "engine/render/Texture.h"
#include "engine/text/TextLabel.h"
#include "flow/GameManager.h"
#include "flow/GlobalEnums.h"
#include "flow/SceneManager.h"
#include "port/companion/VODualScreen.h"
#include "port/mods/VOTweaks.h"
#include "tests/port/companion/CompanionKit.h"

namespace {

using companiontest::CompanionTest;
using companiontest::InventoryArt;
using engine::LogLevel;

// Width of the view per unit of its height. Half the view is H * A = 6.889 world units wide, so an
// anchor at 0.92 lies 6.338 units from the frame's centre.
constexpr float A = 1240.0f / 1080.0f;
// Camera half-height. Heights and vertical positions below are fractions of it: the strip's line
// at -1.05 H is 6.3 units below the frame's centre.
constexpr float H = 6.0f;
// Not at the origin, so a local position mistaken for a world one gives different numbers in the
// checks.
const engine::Vec3 CamPos{3.0f, 40.0f, -10.0f};
// Absolute tolerance, used both for world units and for panel fractions from 0 to 1.
constexpr float Eps = 1e-3f;

// Fixture with a manager, the inventory art and a battery at 50%. Nothing is started in SetUp, so
// a test can still write a layout or destroy art before it calls Built().
class VODualScreenHudTest : public CompanionTest {
 protected:
  void SetUp() override {
    CompanionTest::SetUp();
    MakeManager();
    art = companiontest::MakeInventoryArt(inventoryFsm->Object());
    // Centred on its pivot, as the game's title is, so a label ends or begins at its anchor.
    art.titleText->alignment = engine::TextAlignment::Top;
    // The battery level is static and outlives a test, so it is set here; tests that expect "50%"
    // rely on it.
    engine::App::SetBatteryLevel(0.5f);
  }
  void TearDown() override {
    // The tweaks switch is shared as well. Left on, it would give the next test a gear it did not
    // ask for.
    VOTweaks::S().menuVisible = 0;
    CompanionTest::TearDown();
  }
  // Only flips the switch. The gear appears, hides or closes its pane at the next frame pass.
  static void TweaksMenu(bool on) { VOTweaks::S().menuVisible = on ? 1 : 0; }

  // Starts the companion and returns it with its frame built. The camera's size must be set before
  // BuildFrame, because the labels take their scale from it. A failed build is reported but does
  // not stop the test, as a fatal gtest assertion cannot be used in a function that returns a
  // value.
  VODualScreen& Built() {
    VODualScreen::EnsureStarted();
    Frames(1);
    VODualScreen& ds = *Companion();
    ds.attrCam->orthoHalfHeight = H;
    ds.attrCam->Transform().SetPosition(CamPos);
    ds.BuildFrame();
    EXPECT_TRUE(ds.frameRoot);
    return ds;
  }
  // One frame of `dt` unscaled seconds, then the frame pass with the strip.
  void Pass(VODualScreen& ds, double dt = 1.0 / 60.0) {
    // The clock moves first, so the pass below works with `dt` as the latest frame time.
    Frames(1, dt);
    ds.PositionFrame();
  }
  // Searches the whole frame below its root. Null means that there is no frame or no part of that
  // name, which tests use to show that a label was not built.
  static engine::Transform* Part(VODualScreen& ds, const std::string& name) {
    return ds.frameRoot ? VODualScreen::FindDeep(ds.frameRoot->Transform(), name) : nullptr;
  }
  // Columns of row 7 of the battery icon drawn in `fill`.
  static int FillColumns(const VODualScreen& ds, engine::Color32 fill) {
    // Row 7 is the middle one of the 15, so its pixels start at index 7 * 30 = 210. The colour
    // must match exactly, which keeps the white outline out of the count.
    const auto px = ds.battIconTex->ReadAll();
    EXPECT_TRUE(px.has_value());
    int n = 0;
    for (int x = 0; x < VODualScreen::BattTexW; ++x) {
      if ((*px)[size_t(x) + 7u * size_t(VODualScreen::BattTexW)] == fill) ++n;
    }
    return n;
  }
  // Pixels are stored row by row: in the 30 wide icon, (28, 3) is index 28 + 3 * 30 = 118. An x
  // past the width would read from the next row.
  static engine::Color32 Pixel(const engine::Texture& t, int x, int y) {
    return (*t.ReadAll())[size_t(x) + size_t(y) * size_t(t.Width())];
  }

  // The game's own objects that the strip copies from. It has to be made again after Restart().
  InventoryArt art;
};

// ---- Build ----

TEST_F(VODualScreenHudTest, TheStripLabelsAreCopiesOfThePaneTitleSizedToTheViewAndDrawnAboveTheFrame) {
  VODualScreen& ds = Built();
  struct Row {
    std::string name;
    int order;       // after the frame's lift of 20000
    float scale;     // the title is 1.2 high at scale 1
    bool bold;
  };
  // A label 0.11 H high is 0.66 units, and the title is 1.2 units at scale 1, which gives a scale
  // of 0.55. The no-map message, at 0.09 H, gets 0.45.
  const std::vector<Row> rows = {
      {"F_AreaName", 20007, 0.11f * H / 1.2f, false},
      {"F_Stats", 20052, 0.11f * H / 1.2f, true},
      // Not measured: it takes the frame rate's size.
      {"F_BattLevel", 20052, 0.11f * H / 1.2f, true},
      {"F_NoMap", 20007, 0.09f * H / 1.2f, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    engine::Transform* t = Part(ds, row.name);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->Parent(), &ds.frameRoot->Transform());
    EXPECT_EQ(t->Object().Layer(), VODualScreen::ATTR_LAYER);
    auto* text = t->Object().Get<engine::TextLabel>();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->sortOrder, row.order);
    EXPECT_EQ(text->sortLayer, "Inventory");
    // The style is a set of flags, so the bold bit is tested alone and other bits may be set.
    EXPECT_EQ((text->fontStyle & int(engine::FontStyle::Bold)) != 0, row.bold);
    EXPECT_NEAR(t->LocalScale().y, row.scale, 1e-4f);
    // The scale at build time is kept as the base for later passes. The no-map message, for
    // example, is shown at 1.8 times its base on each pass; multiplying the current scale instead
    // would make it grow from pass to pass.
    ASSERT_TRUE(ds.frameBase.count(engine::Ref<engine::Transform>(t)));
    EXPECT_NEAR(ds.frameBase.at(engine::Ref<engine::Transform>(t)).y, row.scale, 1e-4f);
    // The copy's script is off; the game's title keeps its own and its text.
    EXPECT_FALSE(t->Object().Get<engine::Machine>()->Enabled());
  }
  EXPECT_TRUE(art.titleScript->Enabled());
  EXPECT_EQ(art.titleText->text, "Map");
  // The area name is placed by the frame pass too.
  EXPECT_EQ(ds.frameEdge.at(ds.areaNameT), engine::Vec3(0.92f, 0.5f, 4.0f));

  engine::Transform* icon = Part(ds, "F_BattIcon");
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(icon->Object().Layer(), VODualScreen::ATTR_LAYER);
  EXPECT_EQ(ds.battIconSR->sortOrder, 20050);
  ASSERT_NE(ds.battIconTex, nullptr);
  EXPECT_EQ(ds.battIconTex->Width(), 30);
  EXPECT_EQ(ds.battIconTex->Height(), 15);
  EXPECT_EQ(ds.battIconTex->filterMode, engine::FilterMode::Bilinear);
}

// The layout is written before the start, so the switches are known when the frame is built. A key
// left out keeps its default, which is on for these labels. The two readouts and the battery icon
// share the one switch compStats.
TEST_F(VODualScreenHudTest, TheSwitchesAtBuildTimeDecideWhichStripLabelsExist) {
  struct Case {
    std::string layout;
    bool area, stats, noMap;
  };
  const std::vector<Case> cases = {
      {R"({"compStats": 0})", true, false, true},
      {R"({"compAreaName": 0, "compNoMapMsg": 0})", false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.layout);
    WriteLayout(c.layout);
    VODualScreen& ds = Built();
    EXPECT_EQ(Part(ds, "F_AreaName") != nullptr, c.area);
    EXPECT_EQ(Part(ds, "F_Stats") != nullptr, c.stats);
    EXPECT_EQ(Part(ds, "F_BattIcon") != nullptr, c.stats);
    EXPECT_EQ(Part(ds, "F_BattLevel") != nullptr, c.stats);
    EXPECT_EQ(Part(ds, "F_NoMap") != nullptr, c.noMap);
    // The pass skips what is missing.
    Pass(ds);
    // Each case needs a companion that reads its own layout at start. The manager and the art are
    // then made again as in SetUp, before the next build.
    Restart();
    MakeManager();
    art = companiontest::MakeInventoryArt(inventoryFsm->Object());
  }
}

// The title must go before the build, since the strip labels are copies of it. The battery icon is
// no text, yet it is left out along with the labels. The pass at the end has to run with all five
// parts missing.
TEST_F(VODualScreenHudTest, WithoutThePaneTitleNoStripLabelIsBuiltAndNothingIsReported) {
  engine::DestroyNow(*art.title);
  WriteLayout(R"({"debug": 1})");
  VODualScreen& ds = Built();
  for (const char* name : {"F_AreaName", "F_Stats", "F_BattIcon", "F_BattLevel", "F_NoMap"}) {
    EXPECT_EQ(Part(ds, name), nullptr) << name;
  }
  for (const std::string& line : log.Texts()) EXPECT_EQ(line.find(" err "), std::string::npos) << line;
  Pass(ds);
}

// ---- Readouts ----

TEST_F(VODualScreenHudTest, TheFrameRateReads60Until15FramesAreSampledAndAtMost999) {
  VODualScreen& ds = Built();
  for (int i = 0; i < 14; ++i) Pass(ds, 1.0 / 30.0);
  EXPECT_EQ(ds.statsTmp->text, "60 fps");
  Pass(ds, 1.0 / 30.0);
  EXPECT_EQ(ds.statsTmp->text, "30 fps");
  EXPECT_TRUE(ds.statsR->Enabled());
  for (int i = 0; i < 15; ++i) Pass(ds, 1.0 / 4000.0);
  EXPECT_EQ(ds.statsTmp->text, "999 fps");
  // Frames without time count as the smallest sample, not as a division by zero.
  for (int i = 0; i < 15; ++i) Pass(ds, 0.0);
  EXPECT_EQ(ds.statsTmp->text, "999 fps");
}

// The cases sit on both sides of each colour limit: red up to 15%, amber from 16% to 35%, green
// from 36%. The column counts fit one plus 21 times the level, rounded: 36% gives 1 + 7.56, so 9
// columns, while an unknown level gets the same single column as an empty battery.
TEST_F(VODualScreenHudTest, TheBatteryReadsAPercentageAndAnIconColouredByLevel) {
  const engine::Color32 grey(160, 160, 160, 235);
  const engine::Color32 red(230, 70, 60, 235);
  const engine::Color32 amber(235, 190, 60, 235);
  const engine::Color32 green(90, 210, 110, 235);
  struct Case {
    float level;
    std::string text;
    engine::Color32 fill;
    int columns;
  };
  const std::vector<Case> cases = {
      // Unknown: no percentage, but a grey icon with one column.
      {-1.0f, "", grey, 1},        {0.0f, "0%", red, 1},       {0.15f, "15%", red, 4},
      {0.16f, "16%", amber, 4},    {0.35f, "35%", amber, 8},   {0.36f, "36%", green, 9},
      // Halves go to the even neighbour.
      {0.625f, "62%", green, 14},  {1.0f, "100%", green, 22},
  };
  VODualScreen& ds = Built();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    engine::App::SetBatteryLevel(c.level);
    // A new level is read within 5 s.
    Pass(ds, 5.0);
    EXPECT_EQ(ds.battLevelTmp->text, c.text);
    EXPECT_EQ(ds.battLevelR->Enabled(), !c.text.empty());
    EXPECT_TRUE(ds.battIconSR->Enabled());
    EXPECT_EQ(FillColumns(ds, c.fill), c.columns);
    // The icon remembers which level it was drawn for, and after a pass that must be the level on
    // show.
    EXPECT_EQ(ds.battIconLvl, ds.battShown);
  }
  // The outline and the terminal; the right column and the outer rows stay clear.
  const engine::Texture& t = *ds.battIconTex;
  const engine::Color32 white(255, 255, 255, 235);
  const engine::Color32 clear(0, 0, 0, 0);
  EXPECT_EQ(Pixel(t, 0, 1), white);
  EXPECT_EQ(Pixel(t, 25, 13), white);
  EXPECT_EQ(Pixel(t, 28, 3), white);
  EXPECT_EQ(Pixel(t, 28, 2), clear);
  EXPECT_EQ(Pixel(t, 29, 7), clear);
  EXPECT_EQ(Pixel(t, 10, 0), clear);
  EXPECT_EQ(Pixel(t, 10, 14), clear);
  // The icon was last drawn at 100%, so this clear pixel is the gap between the outline in column
  // 0 and a full fill.
  EXPECT_EQ(Pixel(t, 1, 7), clear);
  // The sprite covers the texture at 100 pixels a unit and is made once.
  const engine::Sprite* sprite = ds.battIconSR->sprite.Get();
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->GetTexture().Get(), ds.battIconTex.get());
  // At this density the 30 x 15 texture is 0.3 x 0.15 world units at scale 1.
  EXPECT_EQ(sprite->PixelsPerUnit(), 100.0f);
}

// After the reading of 50%, two passes of 2 s make 4 s and keep the old text; one more second
// reaches 5 and reads 40%.
TEST_F(VODualScreenHudTest, AKnownBatteryLevelIsReadAtMostEvery5SecondsAndAnUnknownOneOnEveryPass) {
  VODualScreen& ds = Built();
  Pass(ds, 0.1);
  EXPECT_EQ(ds.battLevelTmp->text, "50%");
  engine::App::SetBatteryLevel(0.4f);
  Pass(ds, 2.0);
  Pass(ds, 2.0);
  EXPECT_EQ(ds.battLevelTmp->text, "50%");
  Pass(ds, 1.0);
  EXPECT_EQ(ds.battLevelTmp->text, "40%");

  engine::App::SetBatteryLevel(-1.0f);
  // A full 5 s again, because the 40% just read is a known level. From then on the level is
  // unknown, so 0.1 s is enough to pick up the 30%.
  Pass(ds, 5.0);
  EXPECT_EQ(ds.battShown, -1);
  engine::App::SetBatteryLevel(0.3f);
  Pass(ds, 0.1);
  EXPECT_EQ(ds.battLevelTmp->text, "30%");
}

// Here the switch changes after the build, so the parts exist and are only emptied and hidden.
// Switching it back needs a single pass and no rebuild.
TEST_F(VODualScreenHudTest, WithStatsSwitchedOffAtRunTimeBothLabelsAndTheIconHide) {
  VODualScreen& ds = Built();
  Pass(ds);
  ASSERT_TRUE(ds.statsR->Enabled());
  ds.cfg.compStats = 0;
  Pass(ds);
  EXPECT_EQ(ds.statsTmp->text, "");
  EXPECT_EQ(ds.battLevelTmp->text, "");
  EXPECT_FALSE(ds.statsR->Enabled());
  EXPECT_FALSE(ds.battLevelR->Enabled());
  EXPECT_FALSE(ds.battIconSR->Enabled());
  ds.cfg.compStats = 1;
  Pass(ds);
  EXPECT_TRUE(ds.statsR->Enabled());
  EXPECT_TRUE(ds.battIconSR->Enabled());
}

TEST_F(VODualScreenHudTest, TheReadoutsEndAtTheirAnchorsOnTheTabLineWithTheIconLeftOfThePercentage) {
  VODualScreen& ds = Built();
  Pass(ds);
  // The first pass changes the texts and so leaves the vertical correction alone. The second one
  // finds them unchanged and lines the labels up by their measured boxes.
  Pass(ds);
  const engine::Vec3 f = ds.frameRoot->Transform().Position();
  const engine::Bounds fps = ds.statsR->Bounds();
  const engine::Bounds lvl = ds.battLevelR->Bounds();
  const engine::Bounds mid = ds.frameTabs[1].tmp->Bounds();
  EXPECT_NEAR(lvl.Max().x, f.x + 0.92f * H * A, Eps);
  EXPECT_NEAR(fps.Min().x, f.x - 0.92f * H * A, Eps);
  // The percentage sits on the middle tab label's centre, the frame rate's top on its top.
  EXPECT_NEAR(lvl.center.y, mid.center.y, Eps);
  EXPECT_NEAR(fps.Max().y, lvl.Max().y, Eps);
  // The icon: terminal up, a gap of labelH * 0.12 before the label, raised by labelH * 0.4.
  const float labelH = 2.0f * lvl.extents.y;
  const engine::Bounds icon = ds.battIconSR->Bounds();
  EXPECT_NEAR(icon.Max().x, lvl.Min().x - labelH * 0.12f, Eps);
  EXPECT_NEAR(icon.center.y, mid.center.y + labelH * 0.4f, Eps);
  // The texture is twice as wide as high; taller than wide here means that the icon stands
  // upright.
  EXPECT_GT(icon.Size().y, icon.Size().x);
  // The gear's anchor: the frame-rate label's left end plus its widest half, on the tab line.
  EXPECT_TRUE(ds.hudGearOk);
  // The text has been "60 fps" in both passes, so its widest half is the present half and the
  // anchor falls on the label's centre.
  EXPECT_NEAR(ds.hudGearAnchor.x, fps.center.x, Eps);
  EXPECT_NEAR(ds.hudGearAnchor.y, mid.center.y, Eps);
  EXPECT_NEAR(ds.hudGearH, 2.0f * fps.extents.y, Eps);
}

TEST_F(VODualScreenHudTest, APassThatChangesAReadoutTextKeepsTheLastCorrection) {
  VODualScreen& ds = Built();
  Pass(ds);
  Pass(ds);
  ASSERT_TRUE(ds.lvlYNudgeOk);
  ASSERT_TRUE(ds.fpsYNudgeOk);
  const float baseY = -1.05f * H;
  struct Case {
    std::string what;
    float level;  // the battery level of the pass; a new one changes the text
    bool kept;
  };
  const std::vector<Case> cases = {{"text changed", 0.2f, true}, {"text unchanged", 0.2f, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ds.lvlYNudge = 0.25f;
    ds.fpsYNudge = 0.5f;
    engine::App::SetBatteryLevel(c.level);
    Pass(ds, 5.0);
    const float lvlY = ds.battLevelT->LocalPosition().y;
    const float fpsY = ds.statsT->LocalPosition().y;
    if (c.kept) {
      EXPECT_FLOAT_EQ(ds.lvlYNudge, 0.25f);
      EXPECT_FLOAT_EQ(ds.fpsYNudge, 0.5f);
      EXPECT_NEAR(lvlY, baseY + 0.25f * H, Eps);
      EXPECT_NEAR(fpsY, baseY + 0.5f * H, Eps);
    } else {
      EXPECT_NEAR(ds.battLevelR->Bounds().center.y, ds.frameTabs[1].tmp->Bounds().center.y, Eps);
      EXPECT_NE(ds.lvlYNudge, 0.25f);
      EXPECT_NE(ds.fpsYNudge, 0.5f);
    }
    EXPECT_TRUE(ds.lvlYNudgeOk);
  }
}

// ---- Labels ----

TEST_F(VODualScreenHudTest, TheAreaNameFollowsTheZoneOnTheMapAndInventoryTabsAndIsEmptyOnTheCharmTab) {
  VODualScreen& ds = Built();
  struct Step {
    int tab;
    std::string raw;
  };
  // Without a scene manager the game reports the zone "NONE".
  const std::vector<Step> steps = {{0, "NONE"}, {2, ""}, {1, "NONE"}};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.tab);
    ds.tab.cur = s.tab;
    Pass(ds);
    EXPECT_EQ(ds.lastAreaZoneRaw, s.raw);
    // No zone has a display name of its own yet, so the label stays empty and hidden.
    EXPECT_EQ(ds.lastAreaName, "");
    EXPECT_FALSE(ds.areaNameR->Enabled());
  }
}

TEST_F(VODualScreenHudTest, TheNoMapMessageShowsOnTheMapTabOutsideTheCreditsAndTheTweaksPane) {
  struct Case {
    std::string what;
    int tab;
    bool credit;
    bool tweaks;
    bool shown;
  };
  const std::vector<Case> cases = {
      {"map tab", 0, false, false, true},       {"inventory tab", 1, false, false, false},
      {"charm tab", 2, false, false, false},    {"credits", 0, true, false, false},
      {"tweaks pane", 0, false, true, false},   {"map tab again", 0, false, false, true},
  };
  VODualScreen& ds = Built();
  engine::Transform& t = *ds.noMapT;
  // Taken before the first pass; a shown message must be 1.8 times this, 0.45 * 1.8 = 0.81,
  // however many passes have run.
  const engine::Vec3 base = ds.frameBase.at(ds.noMapT);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ds.tab.cur = c.tab;
    ds.creditNow = c.credit;
    ds.tweaksOpen = c.tweaks;
    ds.PositionFrame();
    EXPECT_EQ(ds.noMapR->Enabled(), c.shown);
    EXPECT_EQ(ds.noMapTmp->text, "Map not acquired yet");
    EXPECT_EQ(ds.noMapTmp->color, engine::Color(0.72f, 0.72f, 0.72f, 0.55f));
    EXPECT_NEAR(t.LocalPosition().y, 0.02f * H, Eps);
    if (c.shown) {
      EXPECT_NEAR(t.LocalScale().y, base.y * 1.8f, 1e-4f);
    }
  }
  EXPECT_TRUE(ds.noMapTextSet);
  EXPECT_FALSE(ds.noMapShownText.has_value());
}

// ---- Bench toast ----

class VODualScreenHudToastTest : public VODualScreenHudTest {
 protected:
  // The hero in the city, which the strip names without a language sheet.
  void InTheCity() {
    engine::SceneObject& settings = Make("_SceneManager");
    settings.SetActive(false);
    auto& sm = settings.AddComponent<SceneManager>();
    sm.mapZone = GlobalEnums::MapZone::CITY;
    // The zone reaches the strip through the manager; without this link it would read "NONE" and
    // the label would stay empty.
    manager->sm = engine::Ref<SceneManager>(&sm);
  }
};

// Every case first returns to the map tab with the map owned and no credits, and checks that the
// area name is showing. The toast then borrows the no-map label, so it can appear even when the
// map is owned and the message itself is not needed.
TEST_F(VODualScreenHudToastTest, ARunningToastHidesTheAreaNameOnEveryTabAndShowsOnItsPillOnTheMapTabOnly) {
  struct Case {
    std::string what;
    int tab;
    bool mapOwned;
    bool credit;
    bool toastShown;
  };
  const std::vector<Case> cases = {
      {"map tab", 0, false, false, true},
      {"map tab with the map owned", 0, true, false, true},
      {"inventory tab", 1, false, false, false},
      {"charm tab", 2, false, false, false},
      {"map tab under the credits", 0, false, true, false},
  };
  InTheCity();
  VODualScreen& ds = Built();
  const engine::Vec3 f = ds.frameRoot->Transform().Position();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ds.tab.cur = 0;
    ds.mapAvailable = true;
    ds.creditNow = false;
    Pass(ds);
    ASSERT_EQ(ds.lastAreaName, "City of Tears");
    ASSERT_TRUE(ds.areaNameR->Enabled());

    ds.BenchToast("TRAVEL TO ROOM_A?  TAP THE PIN AGAIN", 4.0f);
    ds.tab.cur = c.tab;
    ds.mapAvailable = c.mapOwned;
    ds.creditNow = c.credit;
    // The second pass places the label by the width of the text the first one set.
    Pass(ds);
    Pass(ds);
    EXPECT_FALSE(ds.areaNameR->Enabled());
    EXPECT_EQ(ds.noMapR->Enabled(), c.toastShown);
    engine::SpriteDraw* pill = ds.benchPillSR.Get();
    if (!c.toastShown) {
      // The pill may not exist before a toast has been visible, so a case with a hidden toast
      // could also stand first in the table.
      if (pill != nullptr) {
        EXPECT_FALSE(pill->Enabled());
      }
      // Neither shows until the toast's time is over.
      Pass(ds, 4.1);
      // The credits hide the toast but not the area name, so after the toast only the charm tab
      // keeps the name hidden.
      EXPECT_EQ(ds.areaNameR->Enabled(), c.tab != 2);
      continue;
    }
    EXPECT_EQ(ds.noMapTmp->text, "TRAVEL TO ROOM_A?  TAP THE PIN AGAIN");
    EXPECT_EQ(ds.noMapTmp->color, engine::Color(0.08f, 0.08f, 0.08f, 1.0f));
    EXPECT_EQ(ds.noMapTmp->sortOrder, 30052);
    // The label now holds the toast's text, so the no-map message counts as not applied and will
    // be set again afterwards.
    EXPECT_FALSE(ds.noMapTextSet);
    // In the area name's place: ending at its anchor, on its line.
    const engine::Bounds lb = ds.noMapR->Bounds();
    EXPECT_NEAR(lb.Max().x, f.x + 0.92f * H * A, Eps);
    EXPECT_NEAR(ds.noMapT->LocalPosition().y, ds.areaNameT->LocalPosition().y, Eps);
    // On its pill, just behind it.
    ASSERT_NE(pill, nullptr);
    EXPECT_EQ(pill->Object().name, "F_BenchToastPill");
    EXPECT_EQ(pill->Transform().Parent(), &ds.frameRoot->Transform());
    EXPECT_EQ(pill->Object().Layer(), VODualScreen::ATTR_LAYER);
    EXPECT_EQ(pill->sortLayer, "Inventory");
    EXPECT_EQ(pill->sortOrder, 30046);
    EXPECT_EQ(pill->color, engine::Color::White());
    EXPECT_TRUE(pill->Enabled());
    const engine::Bounds pb = pill->Bounds();
    EXPECT_NEAR(pb.center.x, lb.center.x, Eps);
    EXPECT_NEAR(pb.center.y, lb.center.y, Eps);
    EXPECT_NEAR(pill->Transform().Position().z, ds.noMapT->Position().z + 0.5f, Eps);
    EXPECT_NEAR(pb.Size().x, 1.18f * lb.Size().x, Eps);
    EXPECT_NEAR(pb.Size().y, 1.85f * lb.Size().y, Eps);

    // The toast's time over: the name is back and the pill goes.
    Pass(ds, 4.1);
    EXPECT_TRUE(ds.areaNameR->Enabled());
    EXPECT_FALSE(pill->Enabled());
  }
  // One pill for all the toasts.
  int pills = 0;
  for (int i = 0; i < ds.frameRoot->Transform().ChildCount(); ++i) {
    if (ds.frameRoot->Transform().Child(i)->Object().name == "F_BenchToastPill") ++pills;
  }
  EXPECT_EQ(pills, 1);
}

// The toast and the no-map message share one label, so text, colour, place and scale must all come
// back when the toast ends.
TEST_F(VODualScreenHudToastTest, TheNoMapMessageIsAppliedAgainAfterAToast) {
  InTheCity();
  VODualScreen& ds = Built();
  ds.tab.cur = 0;
  Pass(ds);
  ASSERT_EQ(ds.noMapTmp->text, "Map not acquired yet");
  ASSERT_TRUE(ds.noMapR->Enabled());
  const engine::Vec3 scale = ds.noMapT->LocalScale();

  ds.BenchToast("SIT ON THAT BENCH ONCE TO ENABLE TRAVEL", 3.5f);
  Pass(ds);
  EXPECT_EQ(ds.noMapTmp->text, "SIT ON THAT BENCH ONCE TO ENABLE TRAVEL");
  EXPECT_EQ(ds.noMapShownText, std::optional<std::string>("SIT ON THAT BENCH ONCE TO ENABLE TRAVEL"));
  // A new toast while one runs takes its place.
  ds.BenchToast("TRAVELING...", 2.0f);
  Pass(ds);
  EXPECT_EQ(ds.noMapTmp->text, "TRAVELING...");

  // About 2.13 s have passed since the first toast, which would have run for 3.5 s. The message is
  // back already, so the second toast replaced the end time as well as the text.
  Pass(ds, 2.1);
  EXPECT_EQ(ds.noMapTmp->text, "Map not acquired yet");
  EXPECT_EQ(ds.noMapTmp->color, engine::Color(0.72f, 0.72f, 0.72f, 0.55f));
  EXPECT_TRUE(ds.noMapR->Enabled());
  EXPECT_TRUE(ds.noMapTextSet);
  EXPECT_FALSE(ds.noMapShownText.has_value());
  EXPECT_NEAR(ds.noMapT->LocalPosition().x, 0.0f, Eps);
  EXPECT_NEAR(ds.noMapT->LocalPosition().y, 0.02f * H, Eps);
  EXPECT_NEAR(ds.noMapT->LocalScale().y, scale.y, 1e-4f);
  EXPECT_FALSE(ds.benchPillSR->Enabled());
  // It stays applied: the next pass does not set it again.
  ds.noMapTmp->text = "changed";
  // The message is written once and then marked as set. Code that writes another text to this
  // label must clear that mark, or its text stays.
  Pass(ds);
  EXPECT_EQ(ds.noMapTmp->text, "changed");
}

// ---- Teardown ----

TEST_F(VODualScreenHudTest, ATeardownForgetsTheStripAndARebuildStartsAfresh) {
  VODualScreen& ds = Built();
  TweaksMenu(true);
  Pass(ds);
  ASSERT_TRUE(ds.gearT);
  // Shows that there is a measured width to forget, so the zero after the teardown means
  // something.
  ASSERT_GT(ds.hudFpsHalfMax, 0.0f);
  ds.TeardownFrame();
  EXPECT_FALSE(ds.statsTmp);
  EXPECT_FALSE(ds.battLevelTmp);
  EXPECT_FALSE(ds.battIconSR);
  EXPECT_EQ(ds.battIconTex, nullptr);
  EXPECT_FALSE(ds.gearT);
  EXPECT_EQ(ds.gearTex, nullptr);
  // No readout yields these values: a text is empty or ends in "fps" or "%", and a level is -1 or
  // 0 to 100. The first reading after a rebuild therefore differs from what is remembered, even an
  // empty or unknown one.
  EXPECT_EQ(ds.lastStats, "x");
  EXPECT_EQ(ds.lastBattLevel, "z");
  EXPECT_EQ(ds.battIconLvl, -2);
  EXPECT_EQ(ds.hudFpsHalfMax, 0.0f);
  ds.BuildFrame();
  Pass(ds);
  EXPECT_EQ(ds.battLevelTmp->text, "50%");
  EXPECT_TRUE(ds.gearSR->Enabled());
}

// ---- Tweaks gear ----

TEST_F(VODualScreenHudTest, TheGearSitsOverTheFrameRateLabelOnceTheStripHasPlacedIt) {
  WriteLayout(R"({"debug": 1})");
  VODualScreen& ds = Built();
  TweaksMenu(true);
  // The gear's width, 0.39 units. Waiting at the left end it is at x = 0.2145 - 6.7856 = -6.571 in
  // the frame; once the strip has placed its label it sits 0.55 + 1.2 * 0.39 = 1.018 above the
  // anchor.
  const float a = 0.065f * H;
  // Before the strip has placed its label the gear waits at the strip's left end.
  ds.PositionGear(H, A, -1.05f * H);
  ASSERT_TRUE(ds.gearT);
  EXPECT_FALSE(ds.hudGearOk);
  const engine::Vec3 local = ds.gearT->LocalPosition();
  EXPECT_NEAR(local.x, 0.55f * a - 0.985f * H * A, Eps);
  EXPECT_NEAR(local.y, -1.05f * H, Eps);

  Pass(ds);
  engine::Transform& gear = *ds.gearT;
  EXPECT_EQ(gear.Object().name, "F_TweaksGear");
  EXPECT_EQ(gear.Parent(), &ds.frameRoot->Transform());
  EXPECT_EQ(gear.Object().Layer(), VODualScreen::ATTR_LAYER);
  EXPECT_EQ(ds.gearSR->sortLayer, "Inventory");
  EXPECT_EQ(ds.gearSR->sortOrder, 30060);
  EXPECT_TRUE(ds.gearSR->Enabled());
  EXPECT_NEAR(gear.Position().x, ds.hudGearAnchor.x, Eps);
  EXPECT_NEAR(gear.Position().y, ds.hudGearAnchor.y + 0.55f + 1.2f * a, Eps);
  // a world units wide: the sprite is 0.48 at scale 1.
  EXPECT_NEAR(ds.gearSR->Bounds().Size().x, a, Eps);
  EXPECT_EQ(ds.gearSR->color, engine::Color(1.0f, 1.0f, 1.0f, 0.55f));
  ds.ToggleTweaksPane();
  Pass(ds);
  EXPECT_EQ(ds.gearSR->color, engine::Color(1.0f, 1.0f, 1.0f, 1.0f));

  // With the debug switch on, every 90th frame reports the gear.
  while (engine::Time::FrameCount() % 90 != 0) Frames(1);
  // Calls the pass directly, since Pass() would first move the clock on to a frame that is no
  // multiple of 90.
  ds.PositionFrame();
  const std::string expected = engine::Format("VOTW gear en=True wp={0} sc={1:F2} s=6.00 anchOk=True anch={2}",
                                              gear.Position(), a / 0.48f, ds.hudGearAnchor);
  bool found = false;
  // Only the start of the line is compared, so more text may follow the anchor. The scale 0.39 /
  // 0.48 = 0.8125 is logged with two decimals.
  for (const std::string& line : log.Texts(LogLevel::Info)) found = found || line.rfind(expected, 0) == 0;
  EXPECT_TRUE(found) << expected;
}

TEST_F(VODualScreenHudTest, WorldPointsMapToThePanelThroughTheCompanionCameraWithYFromTheTop) {
  VODualScreen& ds = Built();
  // The corners below are H * A to the side, so they meet the panel's edges only with this aspect.
  ds.attrCam->SetAspect(A);
  struct Case {
    engine::Rect viewport;
    engine::Vec3 world;
    engine::Vec2 panel;
  };
  const std::vector<Case> cases = {
      {{0.0f, 0.0f, 1.0f, 1.0f}, CamPos, {0.5f, 0.5f}},
      {{0.0f, 0.0f, 1.0f, 1.0f}, CamPos + engine::Vec3(-H * A, H, 0.0f), {0.0f, 0.0f}},
      {{0.0f, 0.0f, 1.0f, 1.0f}, CamPos + engine::Vec3(H * A, -H, 0.0f), {1.0f, 1.0f}},
      // The viewport's lower right quarter.
      {{0.5f, 0.0f, 0.5f, 0.5f}, CamPos, {0.75f, 0.75f}},
  };
  // A viewport counts y from the bottom and the panel from the top. The centre of the lower right
  // quarter is 0.5 + 0.25 across and 0.25 up, which is (0.75, 0.75) on the panel.
  for (const Case& c : cases) {
    ds.attrCam->viewport = c.viewport;
    const engine::Vec2 p = ds.WorldToPanelN(c.world);
    EXPECT_NEAR(p.x, c.panel.x, Eps);
    EXPECT_NEAR(p.y, c.panel.y, Eps);
  }
}

TEST_F(VODualScreenHudTest, AGearTapHitsTheGearOrTheFrameRateLabelWithTheRightAndBottomEdgesLeftOut) {
  VODualScreen& ds = Built();
  TweaksMenu(true);
  Pass(ds);
  ASSERT_TRUE(ds.gearNROk);
  const engine::Rect g = ds.gearNR;
  const engine::Rect f = ds.fpsNR;
  // The gear's box with its 0.02 margin.
  const engine::Bounds gb = ds.gearSR->Bounds();
  // The box's highest world y gives the smallest panel y, hence the mix of minimum x and maximum y
  // for the upper left corner.
  const engine::Vec2 lo = ds.WorldToPanelN(engine::Vec3(gb.Min().x, gb.Max().y, 0.0f));
  EXPECT_NEAR(g.x, lo.x - 0.02f, Eps);
  EXPECT_NEAR(g.y, lo.y - 0.02f, Eps);
  const float gx = g.x + g.width * 0.5f;
  const float gy = g.y + g.height * 0.5f;
  // A point of the label's rectangle below the gear's.
  const float fx = f.x + f.width * 0.5f;
  const float fy = f.y + f.height * 0.75f;
  // Were this point inside the gear's rectangle too, the label taps below would hit through the
  // gear and show nothing about the label.
  ASSERT_GE(fy, g.YMax());
  struct Tap {
    std::string what;
    float x, y;
    bool hit;
  };
  const std::vector<Tap> taps = {
      {"gear centre", gx, gy, true},          {"gear left edge", g.x, gy, true},
      {"gear top edge", gx, g.y, true},       {"gear right edge", g.XMax(), gy, false},
      {"label", fx, fy, true},                {"label bottom edge", fx, f.YMax(), false},
      {"label right edge", f.XMax(), fy, false}, {"elsewhere", 0.5f, 0.5f, false},
  };
  // Left and top edges belong to a rectangle, right and bottom ones do not.
  for (const Tap& t : taps) EXPECT_EQ(ds.GearTapN(t.x, t.y), t.hit) << t.what;

  // The label counts only once the strip has placed it.
  ds.hudGearOk = false;
  EXPECT_FALSE(ds.GearTapN(fx, fy));
  EXPECT_TRUE(ds.GearTapN(gx, gy));
}

TEST_F(VODualScreenHudTest, WithTheTweaksMenuOffTheGearHidesAnOpenPaneClosesAndItsPlaceIsNoGearTap) {
  VODualScreen& ds = Built();
  // Off from the start: no gear is made.
  Pass(ds);
  EXPECT_FALSE(ds.gearT);
  EXPECT_FALSE(ds.GearTapN(0.5f, 0.5f));

  TweaksMenu(true);
  Pass(ds);
  const float gx = ds.gearNR.x + ds.gearNR.width * 0.5f;
  const float gy = ds.gearNR.y + ds.gearNR.height * 0.5f;
  ASSERT_TRUE(ds.GearTapN(gx, gy));
  ds.ToggleTweaksPane();
  ASSERT_TRUE(ds.tweaksOpen);

  TweaksMenu(false);
  // The pass itself closes the pane when the menu is off; nothing calls the toggle here.
  Pass(ds);
  EXPECT_FALSE(ds.gearSR->Enabled());
  EXPECT_FALSE(ds.tweaksOpen);
  EXPECT_FALSE(ds.GearTapN(gx, gy));
  // Back on: the gear shows again in the same place.
  TweaksMenu(true);
  Pass(ds);
  EXPECT_TRUE(ds.gearSR->Enabled());
  EXPECT_TRUE(ds.GearTapN(gx, gy));
}

// With the camera 1000 units lower, a fresh mapping would put the gear about 83 panel heights
// away. The rectangles are frozen while the pane is open, so the same spot still takes the tap,
// and they are worked out again after it closes.
TEST_F(VODualScreenHudTest, TheGearTapRectanglesStayWhileThePaneIsOpen) {
  VODualScreen& ds = Built();
  TweaksMenu(true);
  Pass(ds);
  const engine::Rect before = ds.gearNR;
  ds.ToggleTweaksPane();
  // The camera turns to the pane far away.
  ds.attrCam->Transform().SetPosition(CamPos + engine::Vec3(0.0f, -1000.0f, 0.0f));
  Pass(ds);
  EXPECT_EQ(ds.gearNR.x, before.x);
  EXPECT_EQ(ds.gearNR.y, before.y);
  ds.ToggleTweaksPane();
  ds.attrCam->Transform().SetPosition(CamPos);
  Pass(ds);
  EXPECT_NEAR(ds.gearNR.x, before.x, Eps);
}

// Opening activates the pane's root and clears twCleanInit. Closing deactivates the root and
// clears that flag again, along with the drag and twArm, so no half-finished tap carries over to
// the next opening.
TEST_F(VODualScreenHudTest, TheToggleOpensAndClosesThePaneAndTheCloseClearsItsTapState) {
  WriteLayout(R"({"debug": 1})");
  VODualScreen& ds = Built();
  engine::SceneObject& pane = Make("VOTweaksPane");
  ds.tweaksRoot = engine::Ref<engine::SceneObject>(&pane);
  ds.twCleanInit = true;
  ds.ToggleTweaksPane();
  EXPECT_TRUE(ds.tweaksOpen);
  EXPECT_FALSE(ds.twCleanInit);
  EXPECT_TRUE(pane.OwnActive());
  EXPECT_TRUE(log.Contains(LogLevel::Info, "VODS gear -> tweaks OPEN"));

  ds.twDragValid = true;
  ds.twCleanInit = true;
  ds.twArm = 2;
  ds.ToggleTweaksPane();
  EXPECT_FALSE(ds.tweaksOpen);
  EXPECT_FALSE(ds.twDragValid);
  EXPECT_FALSE(ds.twCleanInit);
  EXPECT_EQ(ds.twArm, 0);
  EXPECT_FALSE(pane.OwnActive());
  EXPECT_TRUE(log.Contains(LogLevel::Info, "VODS gear -> tweaks closed"));

  // A close without a pane root only clears the state.
  ds.tweaksRoot.Reset();
  ds.tweaksOpen = true;
  ds.twArm = 1;
  ds.CloseTweaksPane();
  EXPECT_FALSE(ds.tweaksOpen);
  EXPECT_EQ(ds.twArm, 0);
}

TEST_F(VODualScreenHudTest, TheGearTextureIsAWhiteRingWithEightTeeth) {
  VODualScreen& ds = Built();
  const std::shared_ptr<engine::Texture> t = ds.MakeGearTex(48);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->Width(), 48);
  EXPECT_EQ(t->Height(), 48);
  EXPECT_EQ(t->filterMode, engine::FilterMode::Bilinear);
  EXPECT_EQ(t->wrapMode, engine::WrapMode::Clamp);
  EXPECT_FALSE(t->MipmapsUploaded());
  const engine::Color32 white(255, 255, 255, 235);
  const engine::Color32 clear(0, 0, 0, 0);
  const auto px = t->ReadAll();
  ASSERT_TRUE(px.has_value());
  // The texture has just two colours and no blended edge pixels, so a tooth can be found by plain
  // comparison.
  for (const engine::Color32& p : *px) EXPECT_TRUE(p == white || p == clear);
  const auto at = [&px](int x, int y) { return (*px)[size_t(y) * 48u + size_t(x)]; };
  // The hole in the middle, the ring (radius 4.8 to 16.3) all round, nothing past 21.8.
  EXPECT_EQ(at(23, 23), clear);
  EXPECT_EQ(at(35, 23), white);
  EXPECT_EQ(at(12, 24), white);
  EXPECT_EQ(at(23, 11), white);
  EXPECT_EQ(at(0, 0), clear);
  EXPECT_EQ(at(47, 24), clear);
  // Around a circle of radius 19 between the ring and the tips: eight teeth.
  int teeth = 0;
  bool was = false;
  bool first = false;
  // Half a degree at radius 19 is about 0.17 pixels, so no pixel on the circle is jumped over. A
  // tooth is counted where clear turns to white, and the largest coordinate, 42.5 before rounding,
  // stays inside the 48 pixels.
  for (int i = 0; i < 720; ++i) {
    const double angle = i * 3.14159265358979323846 / 360.0;
    const int x = int(std::lround(23.5 + 19.0 * std::cos(angle)));
    const int y = int(std::lround(23.5 + 19.0 * std::sin(angle)));
    const bool on = at(x, y) == white;
    if (i == 0) first = on;
    if (on && !was) ++teeth;
    was = on;
  }
  // A tooth running over the start is counted once.
  if (first && was) --teeth;
  EXPECT_EQ(teeth, 8);
}

}  // namespace
