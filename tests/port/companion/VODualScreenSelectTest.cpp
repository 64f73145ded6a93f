#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/android/VOAux.h"
#include "engine/core/Destroy.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/JavaBridge.h"
#include "engine/render/Camera.h"
#include "engine/render/LineDraw.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteDraw.h"
#include "engine/render/Texture.h"
#include "engine/text/TextLabel.h"
#include "engine/text/TextLayout.h"
#include "persistence/PlayerData.h"
#include "port/companion/VODualScreen.h"
#include "port/mods/VOTweaks.h"
#include "tests/port/companion/CompanionKit.h"
#include "ui/screens/InvCharmBackboard.h"
#include "ui/screens/InvItemDisplay.h"

namespace {

using companiontest::CompanionTest;
using engine::SceneObject;
using engine::Vec3;

// The companion camera of these tests: half-height 5 and aspect 1 at the origin, so a
// normalised display point (nx, ny) looks at world ((nx - 0.5) * 10, (0.5 - ny) * 10).
constexpr float H = 5.0f;
float NormX(float wx) { return wx / (2.0f * H) + 0.5f; }
float NormY(float wy) { return 0.5f - wy / (2.0f * H); }

class VODualScreenSelectTest : public CompanionTest {
 protected:
  void SetUp() override {
    CompanionTest::SetUp();
    art = engine::Texture::Create(4, 4);
    unit = engine::Sprite::Create(art, engine::Rect(0.0f, 0.0f, 4.0f, 4.0f), {0.5f, 0.5f}, 4.0f);
  }
  void TearDown() override {
    engine::JavaBridge::ClearScriptedFailures();
    VOTweaks::S().menuVisible = 0;
    CompanionTest::TearDown();
  }

  // The companion on Android with the layout `json` (debug on unless it says otherwise), its
  // camera fixed as above and a pane clone shown on the inventory tab.
  VODualScreen& Started(const std::string& json = R"({"debug": 1})") {
    UseAndroid();
    TwoDisplays();
    WriteLayout(json);
    VODualScreen& ds = Start();
    // Driven by hand from here: without the game's cameras its own ticks run no tap step, so
    // they would take every tap as handled before the test's step reads it.
    ds.StopAllRoutines();
    engine::Camera& cam = *ds.attrCam;
    cam.ortho = true;
    cam.orthoHalfHeight = H;
    cam.SetAspect(1.0f);
    cam.viewport = engine::Rect(0.0f, 0.0f, 1.0f, 1.0f);
    cam.Transform().SetPosition({0.0f, 0.0f, -10.0f});
    pane = &Make("Pane");
    ds.paneClone = engine::Ref<SceneObject>(pane);
    ds.tab.cur = VODualScreen::COMP_INV;
    return ds;
  }

  // An object under `parent` drawing a w x h box centred at (x, y).
  SceneObject& Box(const std::string& name, SceneObject* parent, float x, float y, float w, float h) {
    SceneObject& o = Make(name, parent);
    o.Transform().SetPosition({x, y, 0.0f});
    o.Transform().SetLocalScale({w, h, 1.0f});
    o.AddComponent<engine::SpriteDraw>().sprite = unit;
    return o;
  }

  // One finger down and up at a normalised point, a frame apart; the helper counts the tap at
  // the release.
  void Tap(float nx, float ny) {
    engine::android::Aux().Down(0, nx, ny);
    Frames(1);
    engine::android::Aux().Up(0, nx, ny);
    Frames(1);
  }

  // Three labels "Tab" (1.5 wide) at x = -2, 0, 2 in columns 0, 1, 2.
  void MakeTabs(VODualScreen& ds) {
    for (int col = 0; col < 3; ++col) {
      SceneObject& o = Make("F_Tab" + std::to_string(col));
      o.Transform().SetPosition({2.0f * float(col - 1), -4.5f, 0.0f});
      auto& text = o.AddComponent<engine::TextLabel>();
      text.text = "Tab";
      text.fontSize = 1.0f;
      text.alignment = engine::TextAlignment::Middle;
      ds.frameTabs.push_back(VODualScreen::FrameTab{engine::Ref<engine::TextLabel>(&text),
                                                    engine::Ref<engine::Transform>(&o.Transform()), col});
    }
  }

  // An info line beginning with `prefix`.
  bool Logged(const std::string& prefix) const {
    for (const std::string& line : log.Texts(engine::LogLevel::Info)) {
      if (line.starts_with(prefix)) return true;
    }
    return false;
  }

  std::shared_ptr<engine::Texture> art;
  std::shared_ptr<engine::Sprite> unit;
  SceneObject* pane = nullptr;
};

// ---- The item hit test ----

TEST_F(VODualScreenSelectTest, AnItemTapSelectsTheSmallestBoxUnderTheFingerByItsKind) {
  struct Case {
    const char* what;
    float wx, wy;
    const char* item;  // nullptr: nothing selected
    int kind;
    std::optional<std::string> key;
  };
  const Case cases[] = {
      {"a small item on a larger panel", 0.1f, 0.1f, "Geo", 5, "GEO"},
      // An item's key is what the item detail resolves; no sheet holds one here, so it is empty.
      {"the panel beside the small item", 1.5f, 1.5f, "Heart Pieces", 0, std::string()},
      {"a spell", -3.0f, 3.0f, "Spell Fireball", 2, "SPELL"},
      {"an equipment piece", 3.0f, -3.0f, "Dash Cloak", 4, "EQUIP"},
      {"an item display", -3.0f, -3.0f, "Item_1", 0, std::string()},
      {"a charm's own box, grown by 0.175", 3.0f + 0.5f, 3.0f, "Charm_1", 1, std::nullopt},
      {"a sliver 0.2 wide", -4.0f, 0.0f, nullptr, -1, std::nullopt},
      {"a strip 5 wide and 1 high", 0.0f, -4.3f, nullptr, -1, std::nullopt},
      {"an object of no kind", -1.0f, 4.0f, nullptr, -1, std::nullopt},
  };
  VODualScreen& ds = Started();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    log.Clear();
    engine::DestroyNow(*pane);
    pane = &Make("Pane");
    ds.paneClone = engine::Ref<SceneObject>(pane);
    ds.sel.Clear();
    Box("Heart Pieces", pane, 0.0f, 0.0f, 4.0f, 4.0f);
    Box("Geo", pane, 0.0f, 0.0f, 1.0f, 1.0f);
    Box("Spell Fireball", pane, -3.0f, 3.0f, 1.0f, 1.0f);
    SceneObject& equipment = Make("Equipment", pane);
    Box("Dash Cloak", &equipment, 3.0f, -3.0f, 1.0f, 1.0f);
    auto& display = Box("Item_1", pane, -3.0f, -3.0f, 1.0f, 1.0f).AddComponent<InvItemDisplay>();
    display.activeSprite = unit;
    display.inactiveSprite = unit;
    display.Object().Get<engine::SpriteDraw>()->sprite = unit;
    SceneObject& charm = Make("Charm_1", pane);
    charm.Transform().SetPosition({3.0f, 3.0f, 0.0f});
    charm.AddComponent<InvCharmBackboard>();
    Box("Geo", pane, -4.0f, 0.0f, 0.2f, 1.0f);
    Box("Geo", pane, 0.0f, -4.3f, 5.0f, 1.0f);
    Box("Plain", pane, -1.0f, 4.0f, 1.0f, 1.0f);

    ds.PollItemTap(NormX(c.wx), NormY(c.wy));
    if (c.item == nullptr) {
      EXPECT_FALSE(ds.sel.item);
      EXPECT_EQ(ds.sel.kind, -1);
      continue;
    }
    ASSERT_TRUE(ds.sel.item);
    EXPECT_EQ(ds.sel.item->Object().name, c.item);
    EXPECT_EQ(ds.sel.kind, c.kind);
    EXPECT_EQ(ds.sel.invKey, c.key);
    EXPECT_TRUE(Logged(std::string("VODS item tap '") + c.item + "' kind=" + std::to_string(c.kind)));
  }
}

TEST_F(VODualScreenSelectTest, AnUnownedCharmIsNoCandidateSoWhatLiesUnderItWins) {
  struct Case {
    const char* what;
    bool owned;
    bool panel;        // a larger item under the charm
    const char* item;  // nullptr: nothing selected
  };
  const Case cases[] = {
      {"an owned charm", true, true, "Charm_5"},
      {"an unowned charm over a panel", false, true, "Heart Pieces"},
      {"an unowned charm alone", false, false, nullptr},
  };
  VODualScreen& ds = Started();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::DestroyNow(*pane);
    pane = &Make("Pane");
    ds.paneClone = engine::Ref<SceneObject>(pane);
    ds.sel.Clear();
    PlayerData::instance().gotCharm_5 = c.owned;
    if (c.panel) Box("Heart Pieces", pane, 0.0f, 0.0f, 4.0f, 4.0f);
    SceneObject& charm = Make("Charm_5", pane);
    charm.AddComponent<InvCharmBackboard>().charmNum = 5;
    ds.PollItemTap(0.5f, 0.5f);
    if (c.item == nullptr) {
      EXPECT_FALSE(ds.sel.item);
      continue;
    }
    ASSERT_TRUE(ds.sel.item);
    EXPECT_EQ(ds.sel.item->Object().name, c.item);
    EXPECT_EQ(ds.sel.charmN, c.owned ? 5 : 0);
  }
}

TEST_F(VODualScreenSelectTest, AMissOrATapOffThePaneCameraKeepsTheSelection) {
  VODualScreen& ds = Started();
  Box("Geo", pane, 0.0f, 0.0f, 1.0f, 1.0f);
  ds.PollItemTap(0.5f, 0.5f);
  ASSERT_TRUE(ds.sel.item);
  const engine::Ref<engine::Transform> geo = ds.sel.item;
  SceneObject& other = Box("Heart Pieces", pane, 0.0f, 0.0f, 2.0f, 2.0f);
  // The camera films only the right half of the display: the left half is off it.
  ds.attrCam->viewport = engine::Rect(0.5f, 0.0f, 0.5f, 1.0f);
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    const char* what;
    float nx, ny;
  };
  const Case cases[] = {
      {"nothing under the finger", 0.97f, 0.5f},
      {"more than 2 % left of the camera", 0.48f, 0.5f},
      {"below the display", 0.75f, 1.5f},
      {"no number", nan, 0.5f},
      {"no number on y", 0.75f, nan},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ds.PollItemTap(c.nx, c.ny);
    EXPECT_EQ(ds.sel.item, geo);
    EXPECT_EQ(ds.sel.kind, 5);
  }
  // Up to 2 % off lands on the nearest edge: x 0.49 is the camera's left edge, world x -5.
  other.Transform().SetPosition({-5.0f, 0.0f, 0.0f});
  ds.PollItemTap(0.49f, 0.5f);
  ASSERT_TRUE(ds.sel.item);
  EXPECT_EQ(ds.sel.item->Object().name, "Heart Pieces");
  // A viewport of no size divides by nothing and is not a tap on the pane.
  ds.sel.Clear();
  ds.attrCam->viewport = engine::Rect(0.5f, 0.5f, 0.0f, 0.0f);
  ds.PollItemTap(0.5f, 0.5f);
  EXPECT_FALSE(ds.sel.item);
  EXPECT_TRUE(std::isfinite(ds.TouchToWorld(0.7f, 0.2f).x));
  EXPECT_TRUE(std::isfinite(ds.TouchToWorld(nan, nan).y));
}

// ---- Taps through the helper ----

TEST_F(VODualScreenSelectTest, ATapInTheBandPicksTheNearerTabAndTheContentAreaSelectsItems) {
  struct Case {
    const char* what;
    float nx, ny;
    int tap;        // tab.tap afterwards
    bool selected;  // the item in the content area
    bool outside;   // the "fps/battery" line
  };
  // Slack areas: tab 0 from -3.275 to -0.725, tab 1 from -1.275 to 1.275, tab 2 from 0.725.
  const Case cases[] = {
      {"the band's top edge", NormX(0.0f), 0.85f, 0, false, false},
      {"just above the band", NormX(0.0f), 0.849f, -1, true, false},
      {"overlap, nearer the middle tab", NormX(0.9f), 0.9f, 0, false, false},
      {"overlap, nearer the right tab", NormX(1.1f), 0.9f, 2, false, false},
      {"the left tab", NormX(-2.0f), 0.99f, 1, false, false},
      {"beyond the outer tabs", NormX(4.0f), 0.9f, -1, false, true},
  };
  VODualScreen& ds = Started();
  MakeTabs(ds);
  // A panel reaching into the band, under every content tap of the table.
  Box("Geo", pane, 0.0f, -2.0f, 1.0f, 6.0f);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    log.Clear();
    ds.tab.tap = -1;
    ds.sel.Clear();
    Tap(c.nx, c.ny);
    ds.PollTouch();
    EXPECT_EQ(ds.tab.tap, c.tap);
    EXPECT_EQ(static_cast<bool>(ds.sel.item), c.selected);
    EXPECT_EQ(log.Contains(engine::LogLevel::Info, "VODS tab-band tap outside tabs (fps/battery) -> ignored"),
              c.outside);
  }
}

TEST_F(VODualScreenSelectTest, EachTapIsHandledOnceAndTheSwitchesStopContentTapsButNotTabs) {
  VODualScreen& ds = Started(R"({"debug": 1, "compTapSelect": 0})");
  MakeTabs(ds);
  Box("Geo", pane, 0.0f, 0.0f, 1.0f, 1.0f);
  Tap(0.5f, 0.5f);
  ds.PollTouch();
  EXPECT_FALSE(ds.sel.item) << "content taps are off";
  Tap(NormX(2.0f), 0.95f);
  ds.PollTouch();
  EXPECT_EQ(ds.tab.tap, VODualScreen::COMP_CHARM) << "the tabs still work";
  // The same counter again is no new tap.
  ds.tab.tap = -1;
  ds.PollTouch();
  EXPECT_EQ(ds.tab.tap, -1);

  ds.cfg.compTapSelect = 1;
  ds.cfg.compTouch = 0;
  Tap(0.5f, 0.5f);
  ds.PollTouch();
  EXPECT_FALSE(ds.sel.item) << "touch is off";
  ds.cfg.compTouch = 1;
  ds.PollTouch();
  EXPECT_TRUE(ds.sel.item) << "the newest tap is read once touch is on again";
}

TEST_F(VODualScreenSelectTest, TheGearTogglesThePaneWhichStopsContentTapsUntilATabTapClosesIt) {
  VODualScreen& ds = Started();
  VOTweaks::S().menuVisible = 1;
  MakeTabs(ds);
  ds.frameRoot = engine::Ref<SceneObject>(&Make("VOCompFrame"));
  // The gear at the content area's left edge, over an item: a gear tap goes nowhere else.
  ds.PositionGear(H, 1.0f, 0.0f);
  ASSERT_TRUE(ds.gearNROk);
  const Vec3 gear = ds.gearSR->Bounds().center;
  const float gx = NormX(gear.x);
  const float gy = NormY(gear.y);
  Box("Geo", pane, gear.x, gear.y, 1.0f, 1.0f);
  Box("Heart Pieces", pane, 0.0f, 0.0f, 1.0f, 1.0f);

  Tap(gx, gy);
  ds.PollTouch();
  EXPECT_TRUE(ds.tweaksOpen);
  EXPECT_FALSE(ds.sel.item);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "VODS gear -> tweaks OPEN"));
  // Content taps do nothing while the pane is open.
  Tap(0.5f, 0.5f);
  ds.PollTouch();
  EXPECT_FALSE(ds.sel.item);
  EXPECT_TRUE(ds.tweaksOpen);
  // A second gear tap closes it, and content taps select again.
  Tap(gx, gy);
  ds.PollTouch();
  EXPECT_FALSE(ds.tweaksOpen);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "VODS gear -> tweaks closed"));
  Tap(0.5f, 0.5f);
  ds.PollTouch();
  ASSERT_TRUE(ds.sel.item);
  EXPECT_EQ(ds.sel.item->Object().name, "Heart Pieces");
  // Open again, a tab tap closes the pane and switches the tab.
  Tap(gx, gy);
  ds.PollTouch();
  ASSERT_TRUE(ds.tweaksOpen);
  Tap(NormX(2.0f), 0.95f);
  ds.PollTouch();
  EXPECT_FALSE(ds.tweaksOpen);
  EXPECT_EQ(ds.tab.tap, VODualScreen::COMP_CHARM);
}

TEST_F(VODualScreenSelectTest, AFailingHelperIsADebugLineAndTheSelectionStays) {
  VODualScreen& ds = Started();
  MakeTabs(ds);
  Box("Geo", pane, 0.0f, 0.0f, 1.0f, 1.0f);
  ds.PollItemTap(0.5f, 0.5f);
  ASSERT_TRUE(ds.sel.item);
  const engine::Ref<engine::Transform> before = ds.sel.item;
  engine::JavaBridge::ScriptFailure(std::string(VODualScreen::AuxClassName), "getTouchX", "no display");
  Tap(NormX(2.0f), 0.95f);
  ds.PollTouch();
  EXPECT_TRUE(Logged("VODS touch err "));
  EXPECT_EQ(ds.sel.item, before);
  EXPECT_EQ(ds.tab.tap, -1);
  // A tap position the helper could not give is none.
  engine::JavaBridge::ClearScriptedFailures();
  Tap(-1.0f, 0.95f);
  ds.PollTouch();
  EXPECT_EQ(ds.tab.tap, -1);
}

TEST_F(VODualScreenSelectTest, TheSimulatedTapFiresOncePerCounterOnThePaneTabs) {
  VODualScreen& ds = Started();
  Box("Geo", pane, 0.0f, 0.0f, 1.0f, 1.0f);
  ds.cfg.compSimTapX = 0.5f;
  ds.cfg.compSimTapY = 0.5f;
  ds.cfg.compSimTapN = 1;
  ds.tab.cur = VODualScreen::COMP_MAP;
  ds.PollTouch();
  EXPECT_FALSE(ds.sel.item) << "not on the map tab";
  ds.tab.cur = VODualScreen::COMP_INV;
  ds.PollTouch();
  EXPECT_FALSE(ds.sel.item) << "the counter was handled";
  ds.cfg.compSimTapN = 2;
  ds.PollTouch();
  EXPECT_TRUE(ds.sel.item);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "VODS SIMTAP 0.5,0.5"));
}

// ---- The highlight ----

TEST_F(VODualScreenSelectTest, TheLineBoxOutlinesTheSelectionUnlessThePaneHasItsOwnCursor) {
  VODualScreen& ds = Started();
  ds.frameRoot = engine::Ref<SceneObject>(&Make("VOCompFrame"));
  ds.BuildSelBox();
  ASSERT_TRUE(ds.selBox);
  EXPECT_EQ(ds.selBox->Object().name, "F_SelBox");
  EXPECT_EQ(ds.selBox->Object().Layer(), VODualScreen::ATTR_LAYER);
  EXPECT_FALSE(ds.selBox->Enabled());
  Box("Geo", pane, 1.0f, 2.0f, 2.0f, 1.0f);
  ds.PositionSelection(H);
  EXPECT_FALSE(ds.selBox->Enabled()) << "nothing selected";

  ds.PollItemTap(NormX(1.0f), NormY(2.0f));
  ds.PositionSelection(H);
  ASSERT_TRUE(ds.selBox->Enabled());
  EXPECT_FLOAT_EQ(ds.selBox->widthMultiplier, H * 0.03f);
  // Inset -0.2 widens the box: x from 0 - 0.2 to 2 + 0.2, y from 1.5 - 0.2 to 2.5 + 0.2.
  const std::vector<Vec3>& p = ds.selBox->positions;
  ASSERT_EQ(p.size(), 5u);
  EXPECT_NEAR(p[0].x, -0.2f, 1e-4f);
  EXPECT_NEAR(p[0].y, 1.3f, 1e-4f);
  EXPECT_NEAR(p[2].x, 2.2f, 1e-4f);
  EXPECT_NEAR(p[2].y, 2.7f, 1e-4f);
  EXPECT_EQ(p[4], p[0]);
  ds.tab.cur = VODualScreen::COMP_MAP;
  ds.PositionSelection(H);
  EXPECT_FALSE(ds.selBox->Enabled()) << "no highlight on the map tab";

  // A pane with the game's cursor: its corners go round the selection, never the line box.
  ds.tab.cur = VODualScreen::COMP_INV;
  SceneObject& other = Make("Pane2");
  Box("Geo", &other, 1.0f, 2.0f, 2.0f, 1.0f);
  SceneObject& cursor = Make("Cursor", &other);
  cursor.SetActive(false);
  for (const char* corner : {"TL", "TR", "BL", "BR"}) Make(corner, &cursor).SetActive(false);
  pane->SetActive(false);
  ds.paneClone = engine::Ref<SceneObject>(&other);
  ds.PollItemTap(NormX(1.0f), NormY(2.0f));
  ASSERT_TRUE(ds.sel.item);
  ds.PositionSelection(H);
  EXPECT_FALSE(ds.selBox->Enabled());
  EXPECT_TRUE(cursor.ActiveInTree());
  EXPECT_EQ(cursor.Layer(), VODualScreen::ATTR_LAYER);
  // f = 1 - 0.2: the half-sizes 1 and 0.5 become 0.8 and 0.4.
  ASSERT_TRUE(ds.selCurTL && ds.selCurBR);
  EXPECT_NEAR(ds.selCurTL->Position().x, 0.2f, 1e-4f);
  EXPECT_NEAR(ds.selCurTL->Position().y, 2.4f, 1e-4f);
  EXPECT_NEAR(ds.selCurBR->Position().x, 1.8f, 1e-4f);
  EXPECT_NEAR(ds.selCurBR->Position().y, 1.6f, 1e-4f);
  EXPECT_NEAR(ds.selCurBR->Position().z, -0.2f, 1e-4f);
  ds.sel.Clear();
  ds.PositionSelection(H);
  EXPECT_FALSE(cursor.OwnActive()) << "no selection hides the cursor";
  EXPECT_FALSE(ds.selBox->Enabled());
}

}  // namespace

namespace {

// The map tab with a map clone at the origin; the camera as above.
class VODualScreenMapViewTest : public VODualScreenSelectTest {
 protected:
  VODualScreen& MapStarted(const std::string& json = R"({"debug": 1})") {
    VODualScreen& ds = Started(json);
    ds.paneClone.Reset();
    ds.tab.cur = VODualScreen::COMP_MAP;
    map = &Make("Map_Clone");
    ds.mapClone = engine::Ref<SceneObject>(map);
    return ds;
  }
  // Two fingers at (x0, y), (x1, y): put down, or moved there.
  void Fingers(bool down, float x0, float x1, float y = 0.5f) {
    auto& aux = engine::android::Aux();
    if (down) {
      aux.Down(0, x0, y);
      aux.Down(1, x1, y);
    } else {
      aux.Move(0, x0, y);
      aux.Move(1, x1, y);
    }
    Frames(1);
  }
  // The view as a map set-up leaves it.
  static void Fresh(VODualScreen& ds) {
    ds.mapUserZoom = 1.0f;
    ds.mapUserPan = engine::Vec2();
    ds.pinchLastDist = -1.0f;
    ds.dragLastValid = false;
    ds.resetAnimT = 1.0f;
  }
  SceneObject* map = nullptr;
};

TEST_F(VODualScreenMapViewTest, APinchZoomsBetweenOneAndTheLimitFromItsSecondTick) {
  struct Case {
    float zoomMax;
    float zoom;  // after spreading two fingers to ten times their distance
  };
  const Case cases[] = {{1.0f, 1.5f}, {6.0f, 6.0f}, {3.0f, 3.0f}};
  VODualScreen& ds = MapStarted();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.zoomMax);
    Fresh(ds);
    ds.cfg.compMapZoomMax = c.zoomMax;
    Fingers(true, 0.45f, 0.55f);
    ds.MapPinchTick();
    EXPECT_FLOAT_EQ(ds.mapUserZoom, 1.0f) << "the first tick only measures";
    Fingers(false, 0.0f, 1.0f);
    ds.MapPinchTick();
    EXPECT_NEAR(ds.mapUserZoom, c.zoom, 1e-4f);
    // About the display's centre, which the camera looks at: no pan.
    EXPECT_NEAR(ds.mapUserPan.x, 0.0f, 1e-4f);
    EXPECT_NEAR(ds.mapUserPan.y, 0.0f, 1e-4f);
    engine::android::Aux().Up(0, 0.0f, 0.5f);
    engine::android::Aux().Up(1, 1.0f, 0.5f);
    Frames(1);
    ds.MapPinchTick();
    EXPECT_FLOAT_EQ(ds.pinchLastDist, -1.0f);
  }
}

TEST_F(VODualScreenMapViewTest, FingersTooCloseChangeNothingAndAPinchOffCentreKeepsThePointUnderIt) {
  VODualScreen& ds = MapStarted();
  Fingers(true, 0.5f, 0.5f);
  ds.MapPinchTick();
  Fingers(false, 0.4f, 0.6f);
  ds.MapPinchTick();
  EXPECT_FLOAT_EQ(ds.mapUserZoom, 1.0f) << "the fingers 0 apart measured nothing";
  EXPECT_TRUE(std::isfinite(ds.pinchLastDist));
  // Now doubling about display x 0.75 (world x 2.5): the camera moves half the way there.
  Fingers(false, 0.7f, 0.8f);
  ds.MapPinchTick();
  Fingers(false, 0.65f, 0.85f);
  ds.MapPinchTick();
  EXPECT_NEAR(ds.mapUserZoom, 2.0f, 1e-3f);
  EXPECT_NEAR(ds.mapUserPan.x, 2.5f * 0.5f, 1e-3f);
  EXPECT_NEAR(ds.mapUserPan.y, 0.0f, 1e-3f);
}

TEST_F(VODualScreenMapViewTest, ADragPansOnlyWhileZoomedInAndNotFromTheTabBand) {
  struct Case {
    const char* what;
    float zoom;
    float y;
    float pan;  // x after moving the finger 0.1 of the display to the right
  };
  // Half-height 5 and aspect 1: a tenth of the display is one world unit.
  const Case cases[] = {
      {"at zoom 1", 1.0f, 0.5f, 0.0f},
      {"at zoom 1.01", 1.01f, 0.5f, 0.0f},
      {"zoomed in", 2.0f, 0.5f, -1.0f},
      {"from the tab band", 2.0f, 0.85f, 0.0f},
  };
  VODualScreen& ds = MapStarted();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fresh(ds);
    ds.mapUserZoom = c.zoom;
    auto& aux = engine::android::Aux();
    aux.Down(0, 0.5f, c.y);
    Frames(1);
    ds.MapPinchTick();
    aux.Move(0, 0.6f, c.y);
    Frames(1);
    ds.MapPinchTick();
    EXPECT_NEAR(ds.mapUserPan.x, c.pan, 1e-4f);
    EXPECT_NEAR(ds.mapUserPan.y, 0.0f, 1e-4f);
    EXPECT_FLOAT_EQ(ds.mapUserZoom, c.zoom);
    aux.Up(0, 0.6f, c.y);
    Frames(1);
  }
}

TEST_F(VODualScreenMapViewTest, TheResetButtonTakesCleanTapsJustOutsideItAndEasesBackExactlyIn035Seconds) {
  struct Case {
    float off;  // world units right of the button's drawn edge
    bool hit;
  };
  const Case cases[] = {{0.29f, true}, {0.31f, false}};
  VODualScreen& ds = MapStarted();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.off);
    log.Clear();
    Fresh(ds);
    // The button: 1 x 1 at world (2, 3).
    SceneObject& button = Box("Reset", nullptr, 2.0f, 3.0f, 1.0f, 1.0f);
    ds.mapResetR = engine::Ref<engine::Renderer>(button.Get<engine::SpriteDraw>());
    ds.mapUserZoom = 3.0f;
    ds.mapUserPan = engine::Vec2(1.0f, -0.5f);
    Tap(NormX(2.5f + c.off), NormY(3.0f));
    ds.MapPinchTick();
    EXPECT_EQ(ds.resetAnimT < 1.0f, c.hit);
    EXPECT_EQ(Logged("VODS map view reset (button, animated)"), c.hit);
    if (!c.hit) {
      EXPECT_FLOAT_EQ(ds.mapUserZoom, 3.0f);
        continue;
    }
    for (int i = 0; i < 4; ++i) {
      Frames(1, 0.07);
      ds.MapPinchTick();
    }
    EXPECT_GT(ds.mapUserZoom, 1.0f);
    EXPECT_LT(ds.mapUserZoom, 3.0f);
    Frames(1, 0.07);
    ds.MapPinchTick();
    EXPECT_EQ(ds.mapUserZoom, 1.0f);
    EXPECT_EQ(ds.mapUserPan.x, 0.0f);
    EXPECT_EQ(ds.mapUserPan.y, 0.0f);
    EXPECT_EQ(ds.resetAnimT, 1.0f);
  }
}

TEST_F(VODualScreenMapViewTest, AFingerDownEndsTheResetWhereItIs) {
  VODualScreen& ds = MapStarted();
  ds.mapUserZoom = 3.0f;
  ds.ResetMapViewAnimated();
  Frames(1, 0.07);
  ds.MapPinchTick();
  const float mid = ds.mapUserZoom;
  EXPECT_LT(mid, 3.0f);
  engine::android::Aux().Down(0, 0.5f, 0.5f);
  Frames(1, 0.07);
  ds.MapPinchTick();
  EXPECT_EQ(ds.resetAnimT, 1.0f);
  EXPECT_FLOAT_EQ(ds.mapUserZoom, mid);
}

TEST_F(VODualScreenMapViewTest, TheAreaFitFillsTheInnerBandOrTheWholeViewWithoutTheFrame) {
  struct Case {
    const char* what;
    int frame;
    float innerBot, innerTop;  // the frame's measured band; NaN: not yet measured
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const Case cases[] = {
      {"no frame", 0, 0.3f, 0.6f},
      {"the frame's band", 1, -0.5f, 0.7f},
      {"the band before it is measured", 1, nan, nan},
  };
  VODualScreen& ds = MapStarted();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ds.cfg.compFrame = c.frame;
    ds.frameInnerBotFrac = c.innerBot;
    ds.frameInnerTopFrac = c.innerTop;
    ds.lastMapZone = "Zone_A";
    ds.mapAreaBFor = "Zone_A";
    ds.mapAreaBValid = true;
    ds.mapAreaB = engine::Bounds(Vec3(1.0f, 2.0f, 0.0f), Vec3(4.0f, 2.0f, 0.0f));
    map->Transform().SetLocalScale({2.0f, 2.0f, 1.0f});
    Vec3 centre{};
    ds.MapFrameTick(centre);
    float bottom = -1.0f, top = 1.0f;
    if (ds.cfg.compFrame == 1) {
      bottom = std::isnan(c.innerBot) ? ds.cfg.compTabY + 0.4f : c.innerBot;
      top = std::isnan(c.innerTop) ? ds.cfg.compSepTopY : c.innerTop;
    }
    EXPECT_FLOAT_EQ(ds.mapInnerYc, (bottom + top) / 2.0f);
    EXPECT_TRUE(ds.mapFitIsArea);
    ASSERT_TRUE(ds.fit.valid);
    EXPECT_NEAR(ds.fit.center.x, 2.0f, 1e-4f);
    EXPECT_NEAR(ds.fit.center.y, 4.0f, 1e-4f);
    EXPECT_EQ(centre, ds.fit.center);
    const float m = ds.cfg.compMapMargin;
    const float h = 1.0f * 2.0f / std::max((top - bottom) / 2.0f - m, 0.05f);
    const float w = 2.0f * 2.0f / std::max(1.0f - m, 0.05f);
    EXPECT_NEAR(ds.fit.ortho, std::max({h, w, 0.5f}), 1e-4f);
  }
}

TEST_F(VODualScreenMapViewTest, WithoutAreaBoundsTheFallbackFitsTheArtAndNearLabelsAndNothingKeepsThePreviousFit) {
  VODualScreen& ds = MapStarted();
  ds.lastMapZone = "Zone_A";
  Vec3 centre{7.0f, 7.0f, 0.0f};
  ds.MapFrameTick(centre);
  EXPECT_FALSE(ds.fit.valid) << "an empty map measures nothing";
  EXPECT_EQ(centre, Vec3(7.0f, 7.0f, 0.0f));

  ds.fit = VODualScreen::FitResult{Vec3(9.0f, 9.0f, 0.0f), 3.0f, true};
  ds.mapAreaBFor.clear();
  Box("Room_Art", map, 0.0f, 0.0f, 4.0f, 2.0f);
  Box("Pin_Bench", map, 20.0f, 0.0f, 1.0f, 1.0f);
  SceneObject& nearLabel = Make("Label_Near", map);
  nearLabel.Transform().SetPosition({0.0f, 3.0f, 0.0f});
  auto& nearText = nearLabel.AddComponent<engine::TextLabel>();
  nearText.text = "AB";
  nearText.fontSize = 1.0f;
  nearText.alignment = engine::TextAlignment::Middle;
  SceneObject& farLabel = Make("Label_Far", map);
  farLabel.Transform().SetPosition({-30.0f, 0.0f, 0.0f});
  auto& farText = farLabel.AddComponent<engine::TextLabel>();
  farText.text = "AB";
  farText.fontSize = 1.0f;
  ds.MapFrameTick(centre);
  ASSERT_TRUE(ds.fit.valid);
  EXPECT_FALSE(ds.mapFitIsArea);
  EXPECT_TRUE(Logged("VODS mapfit FALLBACK zone=Zone_A ortho="));
  // The art (x -2..2, y -1..1) and the near label (1 wide, 1.2 high at y 3) only.
  EXPECT_NEAR(ds.fit.center.x, 0.0f, 1e-3f);
  EXPECT_NEAR(ds.fit.center.y, (-1.0f + 3.6f) / 2.0f, 1e-3f);
  EXPECT_NEAR(ds.fit.ortho, std::max((3.6f + 1.0f) / 2.0f, 2.0f / 1.0f) * 1.05f, 1e-3f);
  EXPECT_EQ(centre, ds.fit.center);
}

}  // namespace

namespace {

class VODualScreenMapCameraTest : public VODualScreenSelectTest {};

TEST_F(VODualScreenMapCameraTest, TheZoomedViewNeverLeavesTheFittedViewAndABadPanIsNone) {
  VODualScreen& ds = Started();
  ds.paneClone.Reset();
  ds.tab.cur = VODualScreen::COMP_MAP;
  ds.cfg.compBox = 0;
  ds.cfg.compZoom = 1.0f;
  ds.cfg.compOffX = 0.0f;
  ds.cfg.compOffY = 0.0f;
  ds.fit = VODualScreen::FitResult{Vec3(10.0f, 20.0f, 0.0f), 4.0f, true};
  ds.mapFitIsArea = true;
  ds.mapAvailable = true;
  ds.mapInnerYc = 0.0f;
  ds.mapUserZoom = 2.0f;
  ds.mapUserPan = engine::Vec2(100.0f, std::numeric_limits<float>::quiet_NaN());
  ds.ApplyCompanionCamera(ds.fit.center);
  const engine::Camera& cam = *ds.attrCam;
  EXPECT_FLOAT_EQ(cam.orthoHalfHeight, 2.0f);
  // At zoom 2 the view may move half the fitted view's half-size each way.
  const float a = 1240.0f / 1080.0f;
  EXPECT_NEAR(ds.mapUserPan.x, 4.0f * a * 0.5f, 1e-4f);
  EXPECT_EQ(ds.mapUserPan.y, 0.0f);
  EXPECT_NEAR(cam.Transform().Position().x, 10.0f + 2.0f * a, 1e-4f);
  EXPECT_NEAR(cam.Transform().Position().y, 20.0f, 1e-4f);
  // Not an area fit, or no map of the area: the user's view has no effect.
  for (const bool area : {false, true}) {
    SCOPED_TRACE(area);
    ds.mapFitIsArea = area;
    ds.mapAvailable = !area;
    ds.mapUserPan = engine::Vec2(1.0f, 0.0f);
    ds.ApplyCompanionCamera(ds.fit.center);
    EXPECT_NEAR(cam.Transform().Position().x, 10.0f, 1e-4f);
  }
}

}  // namespace

// ---- Taps made while their step does not run ----

namespace {

class VODualScreenHiddenTapTest;

// A tap on the second display while the game is paused (the companion hidden, none of its tap
// steps running) on what a row's set-up shows.
struct HiddenTapCase {
  const char* name;
  const char* layout;
  // After the companion's first frames.
  void (VODualScreenHiddenTapTest::*show)(VODualScreen& ds);
  // The normalised point of what it shows.
  engine::Vec2 (*target)(const VODualScreen& ds);
  // What a tap there changes.
  std::string (*reading)(const VODualScreen& ds);
};

void PrintTo(const HiddenTapCase& c, std::ostream* os) { *os << c.name; }

// A level with the game's cameras, the inventory's art and the world map of the map fixture
// (the area's map not owned unless a row gives it), and the companion on Android, ticking.
class VODualScreenHiddenTapTest : public companiontest::MapPaneTest,
                                  public testing::WithParamInterface<HiddenTapCase> {
 public:
  // The inventory tab, with three labels "Tab" (1.5 wide) 2 units apart in columns 0, 1, 2,
  // the middle one (the map's) above the display's middle.
  void ShowTabs(VODualScreen& shown) {
    ASSERT_EQ(shown.tab.cur, VODualScreen::COMP_INV);
    const float mid = shown.TouchToWorld(0.5f, 0.95f).x;
    for (int col = 0; col < 3; ++col) {
      engine::SceneObject& o = Make("F_Tab" + std::to_string(col));
      o.Transform().SetPosition({mid + 2.0f * float(col - 1), 0.0f, 0.0f});
      auto& text = o.AddComponent<engine::TextLabel>();
      text.text = "Tab";
      text.fontSize = 1.0f;
      text.alignment = engine::TextAlignment::Middle;
      shown.frameTabs.push_back(VODualScreen::FrameTab{engine::Ref<engine::TextLabel>(&text),
                                                       engine::Ref<engine::Transform>(&o.Transform()), col});
    }
  }
  // The area's map owned, zoomed to 3, with a 1 x 1 reset button switched on under the
  // display's middle.
  void ShowZoomedMap(VODualScreen& shown) {
    pd->hasMap = true;
    pd->mapCity = true;
    Frames(5);
    ASSERT_TRUE(shown.mapAvailable);
    shown.mapUserZoom = 3.0f;
    Frames(2);
    engine::SceneObject& button = Make("Reset");
    button.Transform().SetPosition(shown.TouchToWorld(0.5f, 0.5f));
    shown.mapResetR = engine::Ref<engine::Renderer>(&Drawn(button));
  }
  // The tweaks pane open, MASTER on and selected, as it is after the companion starts.
  void ShowTweaksPane(VODualScreen& shown) {
    VOTweaks::S().menuVisible = 1;
    shown.ToggleTweaksPane();
    Frames(2);
    ASSERT_TRUE(shown.tweaksRoot);
    ASSERT_EQ(shown.twSel, VODualScreen::TW_MASTER);
    VOTweaks::S().master = 1;
    Frames(1);
  }

 protected:
  void SetUp() override {
    MapPaneTest::SetUp();
    // The fixture's hand-driven companion gives way to one that runs its own ticks.
    engine::DestroyNow(ds->Object());
    ds = nullptr;
  }
  void TearDown() override {
    VOTweaks::S().menuVisible = 0;
    VOTweaks::S().master = 0;
    MapPaneTest::TearDown();
  }

  VODualScreen& Shown(const std::string& json) {
    UseAndroid();
    TwoDisplays();
    WriteLayout(json);
    MakeCameras();
    art = companiontest::MakeInventoryArt(inventoryFsm->Object());
    art.title->Transform().SetLocalScale({0.1f, 0.1f, 1.0f});
    ds = &Start();
    Frames(5);
    return *ds;
  }
  // One finger down and up a frame later; the helper counts the tap at the release.
  void Tap(engine::Vec2 at) {
    engine::android::Aux().Down(0, at.x, at.y);
    Frames(1);
    engine::android::Aux().Up(0, at.x, at.y);
    Frames(2);
  }
  void Pause(bool paused) {
    manager->gameState = paused ? GlobalEnums::GameState::PAUSED : GlobalEnums::GameState::PLAYING;
  }

  companiontest::InventoryArt art;
};

TEST_P(VODualScreenHiddenTapTest, ATapWhileTheCompanionIsHiddenNeverActsOnceItShowsAgain) {
  const HiddenTapCase& c = GetParam();
  VODualScreen& shown = Shown(c.layout);
  (this->*c.show)(shown);
  if (HasFatalFailure()) return;
  const engine::Vec2 at = c.target(shown);
  const std::string before = c.reading(shown);

  Pause(true);
  Frames(1);
  Tap(at);
  Pause(false);
  Frames(2);
  EXPECT_EQ(c.reading(shown), before) << "the tap made during the pause acted";

  // The same tap while the companion shows acts: the row's target is right.
  Tap(at);
  EXPECT_NE(c.reading(shown), before);
}

engine::Vec2 TabBandMiddle(const VODualScreen&) { return engine::Vec2(0.5f, 0.95f); }
engine::Vec2 DisplayMiddle(const VODualScreen&) { return engine::Vec2(0.5f, 0.5f); }
engine::Vec2 MasterRow(const VODualScreen& shown) {
  for (const VODualScreen::TweakRow& row : shown.tweakRows) {
    if (row.id == VODualScreen::TW_MASTER) return shown.WorldToPanelN(row.r->Bounds().center);
  }
  ADD_FAILURE() << "no MASTER row";
  return engine::Vec2();
}

std::string TabShown(const VODualScreen& shown) { return "tab " + std::to_string(shown.tab.cur); }
std::string MapView(const VODualScreen& shown) {
  return testing::PrintToString(std::vector<float>{shown.mapUserZoom, shown.mapUserPan.x, shown.mapUserPan.y});
}
std::string Master(const VODualScreen&) { return "master " + std::to_string(VOTweaks::S().master); }

const HiddenTapCase HiddenTapCases[] = {
    {"TheMapTabLabel", R"({"debug": 1, "compFrame": 0, "compTab": 1})", &VODualScreenHiddenTapTest::ShowTabs,
     TabBandMiddle, TabShown},
    {"TheShownResetButton", R"({"debug": 1, "compFrame": 0, "compTab": 0})",
     &VODualScreenHiddenTapTest::ShowZoomedMap, DisplayMiddle, MapView},
    {"TheSelectedMasterRow", R"({"debug": 1, "compFrame": 0})", &VODualScreenHiddenTapTest::ShowTweaksPane,
     MasterRow, Master},
};

INSTANTIATE_TEST_SUITE_P(TapSteps, VODualScreenHiddenTapTest, testing::ValuesIn(HiddenTapCases),
                         [](const testing::TestParamInfo<HiddenTapCase>& info) { return std::string(info.param.name); });

}  // namespace
