#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Destroy.h"
#include "engine/core/Time.h"
#include "engine/platform/Files.h"
#include "engine/render/MeshDraw.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteDraw.h"
#include "engine/render/Texture.h"
#include "engine/sprites/ToolkitSprite.h"
#include "engine/text/TextLabel.h"
#include "port/companion/VODualScreen.h"
#include "tests/port/companion/CompanionKit.h"

namespace {

using companiontest::CompanionTest;
using companiontest::InventoryArt;
using engine::LogLevel;

constexpr float A = 1240.0f / 1080.0f;
// The companion camera of these tests: 6 units half-height, away from the origin.
constexpr float H = 6.0f;
const engine::Vec3 CamPos{3.0f, 40.0f, -10.0f};

class VODualScreenFrameTest : public CompanionTest {
 protected:
  void SetUp() override {
    CompanionTest::SetUp();
    MakeManager();
    art = companiontest::MakeInventoryArt(inventoryFsm->Object());
  }

  // The companion started with its camera placed, and its frame built.
  VODualScreen& Built() {
    VODualScreen& ds = Started();
    ds.BuildFrame();
    EXPECT_TRUE(ds.frameRoot);
    return ds;
  }
  VODualScreen& Started() {
    VODualScreen& ds = Start();
    ds.attrCam->orthoHalfHeight = H;
    ds.attrCam->Transform().SetPosition(CamPos);
    return ds;
  }

  // A white w x h image in the art cache.
  void CacheArt(const std::string& name, int w, int h) const {
    auto t = engine::Texture::Create(w, h);
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) t->SetPixel(x, y, engine::Color::White());
    }
    ASSERT_TRUE(engine::Files::WriteAllBytes(ArtPath(name), *t->EncodePng()));
  }
  std::string ArtPath(const std::string& name) const { return engine::Files::Combine(PersistentFolder(), name + ".png"); }

  static engine::Transform* Part(VODualScreen& ds, const std::string& name) {
    return ds.frameRoot ? VODualScreen::FindDeep(ds.frameRoot->Transform(), name) : nullptr;
  }
  static engine::Bounds WorldBox(const engine::Transform* t) {
    const auto* r = t != nullptr ? t->Object().Get<engine::Renderer>() : nullptr;
    EXPECT_NE(r, nullptr);
    return r != nullptr ? r->Bounds() : engine::Bounds();
  }
  static engine::TextLabel& Label(VODualScreen& ds, int col) { return *ds.frameTabs.at(size_t(col)).tmp; }

  InventoryArt art;
};

// ---- Build ----

TEST_F(VODualScreenFrameTest, WithTheDefaultsTheFrameHasTheTopDividerTheTabRowAndTheBorderFleurAbove) {
  WriteLayout(R"({"debug": 1})");
  VODualScreen& ds = Built();
  engine::SceneObject& frame = *ds.frameRoot;
  EXPECT_EQ(frame.name, "VOCompFrame");
  EXPECT_EQ(frame.Transform().Parent(), &ds.attrCam->Transform());
  EXPECT_EQ(ds.frameRefOrtho, H);

  // No fleur art cached yet: the border's own fleur, sprite 41 in white, and nothing below.
  ASSERT_TRUE(ds.botFleurT);
  EXPECT_EQ(ds.botFleurT->Object().name, "F_Inv_Border_Top");
  auto* border = ds.botFleurT->Object().Get<engine::ToolkitSprite>();
  ASSERT_NE(border, nullptr);
  EXPECT_EQ(border->spriteId, 41);
  EXPECT_EQ(border->GetColor(), engine::Color::White());
  EXPECT_EQ(art.borderSprite->spriteId, 0) << "the game's own border is left alone";
  EXPECT_FALSE(ds.botFleur2T);
  // The top divider is drawn by code and cached; the bottom one is switched off by default.
  ASSERT_TRUE(ds.sepTopT);
  EXPECT_EQ(ds.sepTopT->Object().name, "F_Sep_vods_sep_top");
  EXPECT_TRUE(engine::Files::FileExists(ArtPath("vods_sep_top")));
  EXPECT_FALSE(ds.sepBotT);
  EXPECT_FALSE(engine::Files::FileExists(ArtPath("vods_sep_bot")));
  EXPECT_TRUE(log.Contains(LogLevel::Info, "VODS sep 'vods_sep_top': restored from the built-in copy"));

  ASSERT_EQ(ds.frameTabs.size(), 3u);
  const std::vector<std::string> labels{"Inventory", "Map", "Charms"};
  for (int col = 0; col < 3; ++col) {
    SCOPED_TRACE(col);
    const VODualScreen::FrameTab& tab = ds.frameTabs[size_t(col)];
    EXPECT_EQ(tab.col, col);
    EXPECT_EQ(tab.t->Object().name, "F_Tab" + std::to_string(col));
    EXPECT_EQ(tab.tmp->text, labels[size_t(col)]);
    // The copy's scripts are off, so nothing rewrites the label; the game's title keeps its own.
    EXPECT_FALSE(tab.t->Object().Get<engine::Machine>()->Enabled());
  }
  EXPECT_TRUE(art.titleScript->Enabled());
  EXPECT_EQ(art.titleText->text, "Map");

  // Every part on the private layer 3 and in the inventory's sorting layer; the masks and the
  // reset button keep their own orders.
  for (const engine::Transform* t : frame.GetAllInChildren<engine::Transform>(true)) {
    EXPECT_EQ(t->Object().Layer(), VODualScreen::ATTR_LAYER) << t->Object().name;
  }
  for (const engine::Renderer* r : frame.GetAllInChildren<engine::Renderer>(true)) {
    EXPECT_EQ(r->sortLayer, "Inventory") << r->Object().name;
  }
  struct Order {
    std::string part;
    int order;
    bool enabled;
  };
  const std::vector<Order> orders = {
      {"F_Inv_Border_Top", 20000, true}, {"F_Sep_vods_sep_top", 20040, true}, {"F_Tab1", 20007, true},
      {"VODS MapMaskTop", 10000, false}, {"VODS MapMaskBot", 10000, false},  {"F_MapReset", 30050, false},
      {"pill", 30045, false},
  };
  for (const Order& o : orders) {
    SCOPED_TRACE(o.part);
    engine::Transform* t = Part(ds, o.part);
    ASSERT_NE(t, nullptr);
    const auto* r = t->Object().Get<engine::Renderer>();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->sortOrder, o.order);
    EXPECT_EQ(r->Enabled(), o.enabled);
  }
  EXPECT_EQ(ds.mapResetTmp->text, "RESET");
  EXPECT_TRUE(log.Contains(LogLevel::Info, "VODS frame built, parts=6 tabs=3"));

  // A second build does nothing while the frame exists.
  ds.BuildFrame();
  EXPECT_EQ(ds.frameRoot.Get(), &frame);
}

TEST_F(VODualScreenFrameTest, TheInnerBandComesFromTheTopDividerAndTheUpperFleur) {
  VODualScreen& ds = Built();
  // Before any placement the consumers fall back to compSepTopY and compTabY + 0.4.
  EXPECT_TRUE(std::isnan(ds.frameInnerTopFrac));
  EXPECT_TRUE(std::isnan(ds.frameInnerBotFrac));
  ds.PositionFrame();
  // The divider is 0.98 of the view wide and 37/1170 of that high, centred at 0.58 H:
  // 0.58 - A * 0.98 * 37 / 1170.
  EXPECT_NEAR(ds.frameInnerTopFrac, 0.544417f, 1e-4f);
  const engine::Bounds sep = WorldBox(ds.sepTopT.Get());
  EXPECT_NEAR(sep.Size().x, 2.0f * A * H * 0.98f, 1e-3f);
  EXPECT_NEAR(sep.Min().y, CamPos.y + H * ds.frameInnerTopFrac, 1e-3f);
  EXPECT_NEAR(sep.center.y, CamPos.y + 0.58f * H, 1e-3f);
  // Labels 0.11 H x 2.7 high, "Charms" 2.5 times as wide; the border fleur 1/6.9 of that high,
  // its bottom 0.03 H above the labels' top at -1.05 H: -1.05 + 0.03 + 0.297 * 2.5 / 6.9.
  EXPECT_NEAR(WorldBox(&Label(ds, 1).Transform()).Size().y, 0.297f * H, 1e-3f);
  EXPECT_NEAR(ds.frameInnerBotFrac, -0.912391f, 1e-4f);

  // A teardown forgets the band and every part; a rebuilt frame refreshes everything.
  ds.tabColorCol = 2;
  ds.sel.kind = 1;
  const engine::Ref<engine::SceneObject> old = ds.frameRoot;
  ds.TeardownFrame();
  EXPECT_FALSE(old);
  EXPECT_TRUE(std::isnan(ds.frameInnerTopFrac));
  EXPECT_TRUE(std::isnan(ds.frameInnerBotFrac));
  EXPECT_EQ(ds.tabColorCol, -1);
  EXPECT_EQ(ds.sel.kind, -1);
  EXPECT_TRUE(ds.frameEdge.empty());
  EXPECT_TRUE(ds.frameBase.empty());
  EXPECT_TRUE(ds.frameTabs.empty());
  EXPECT_TRUE(ds.frameAssets.empty());
  EXPECT_FALSE(ds.mapResetR);
  EXPECT_FALSE(ds.botFleurT);
  ds.BuildFrame();
  EXPECT_TRUE(ds.frameRoot);
}

TEST_F(VODualScreenFrameTest, MasksAndTheResetButtonShowOnlyOnTheMapTab) {
  VODualScreen& ds = Built();
  struct Case {
    int tab;
    float zoom;
    engine::Vec2 pan;
    bool masks;
    bool reset;
  };
  // A pan counts from 0.01 world units.
  const std::vector<Case> cases = {
      {0, 1.0f, {0.0f, 0.0f}, true, false},     {0, 2.0f, {0.0f, 0.0f}, true, true},
      {1, 2.0f, {0.0f, 0.0f}, false, false},    {2, 3.0f, {0.0f, 0.0f}, false, false},
      {0, 1.01f, {0.0f, 0.0f}, true, false},    {0, 1.5f, {0.0f, 0.0f}, true, true},
      {0, 1.0f, {0.3f, 0.0f}, true, true},      {0, 1.0f, {0.0f, -0.011f}, true, true},
      {0, 1.0f, {0.007f, 0.007f}, true, false}, {1, 1.0f, {0.5f, 0.5f}, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "tab " << c.tab << " zoom " << c.zoom << " pan " << c.pan.x << "," << c.pan.y);
    ds.tab.cur = c.tab;
    ds.mapUserZoom = c.zoom;
    ds.mapUserPan = c.pan;
    ds.PositionFrame();
    EXPECT_EQ(ds.mapMaskTopR->Enabled(), c.masks);
    EXPECT_EQ(ds.mapMaskBotR->Enabled(), c.masks);
    EXPECT_EQ(ds.mapResetR->Enabled(), c.reset);
    EXPECT_EQ(ds.mapResetPillSR->Enabled(), c.reset);
  }

  // On the map tab the masks reach from the inner band out to 1.35 H, 1.15 view widths wide.
  const engine::Bounds top = WorldBox(ds.mapMaskTopT.Get());
  const engine::Bounds bottom = WorldBox(ds.mapMaskBotT.Get());
  EXPECT_NEAR(top.Min().y, CamPos.y + H * ds.frameInnerTopFrac, 1e-3f);
  EXPECT_NEAR(top.Max().y, CamPos.y + 1.35f * H, 1e-3f);
  EXPECT_NEAR(bottom.Max().y, CamPos.y + H * ds.frameInnerBotFrac, 1e-3f);
  EXPECT_NEAR(bottom.Min().y, CamPos.y - 1.35f * H, 1e-3f);
  EXPECT_NEAR(top.Size().x, 2.3f * H * A, 1e-3f);
  EXPECT_NEAR(top.center.x, CamPos.x, 1e-3f);

  // The reset text is 0.12 H high at 0.58 H, dark on a white pill that pads it by 1.2 times
  // its height: "RESET" is 5 / 2.4 times as wide as high.
  const float textH = 0.12f * H;
  const float textW = textH * 5.0f / 2.4f;
  const engine::Bounds text = ds.mapResetTmp->Bounds();
  EXPECT_NEAR(text.Size().y, textH, 1e-3f);
  EXPECT_NEAR(text.Max().y, CamPos.y + 0.58f * H, 1e-3f);
  EXPECT_EQ(ds.mapResetTmp->color, engine::Color(0.08f, 0.08f, 0.1f, 1.0f));
  const engine::Bounds pill = ds.mapResetPillSR->Bounds();
  EXPECT_NEAR(pill.Size().x, textW + 1.2f * textH, 1e-3f);
  EXPECT_NEAR(pill.Size().y, 2.2f * textH, 1e-3f);
  EXPECT_NEAR(pill.center.x, text.center.x, 1e-3f);
  EXPECT_NEAR(pill.center.y, text.center.y, 1e-3f);
}

TEST_F(VODualScreenFrameTest, ATabChangeRecoloursTheLabelsOnceAndMovesBothFleursToTheNewLabel) {
  CacheArt("vods_fleur", 80, 16);      // 5 : 1
  CacheArt("vods_fleur_bot", 60, 20);  // 3 : 1
  VODualScreen& ds = Built();
  ASSERT_TRUE(ds.botFleurT);
  ASSERT_TRUE(ds.botFleur2T);
  EXPECT_EQ(ds.botFleurT->Object().name, "F_Fleur_vods_fleur");
  EXPECT_EQ(ds.botFleur2T->Object().name, "F_Fleur_vods_fleur_bot");
  EXPECT_FLOAT_EQ(ds.botFleurAspWH, 5.0f);
  EXPECT_FLOAT_EQ(ds.botFleur2AspWH, 3.0f);

  struct Step {
    int tab;
    int selectedCol;
    std::function<void()> before;
    std::vector<float> alphas;
  };
  const std::vector<Step> steps = {
      {0, 1, {}, {0.6f, 1.0f, 0.6f}},
      {2, 2, {}, {0.6f, 0.6f, 1.0f}},
      // The same tab again: colours are left as they are.
      {2, 2, [&] { Label(ds, 0).color.a = 0.3f; }, {0.3f, 0.6f, 1.0f}},
      {1, 0, {}, {1.0f, 0.6f, 0.6f}},
  };
  float upperWidth = -1.0f;
  for (size_t i = 0; i < steps.size(); ++i) {
    const Step& step = steps[i];
    SCOPED_TRACE(i);
    if (step.before) step.before();
    ds.tab.cur = step.tab;
    ds.PositionFrame();
    for (int col = 0; col < 3; ++col) EXPECT_FLOAT_EQ(Label(ds, col).color.a, step.alphas[size_t(col)]) << col;

    const engine::Bounds label = Label(ds, step.selectedCol).Bounds();
    const engine::Bounds charms = Label(ds, 2).Bounds();
    const engine::Bounds upper = WorldBox(ds.botFleurT.Get());
    const engine::Bounds lower = WorldBox(ds.botFleur2T.Get());
    // Both centred on the selected label, one above it and one below, each as wide as the
    // "Charms" label (times its width scale, 1 by default).
    EXPECT_NEAR(upper.center.x, label.center.x, 1e-3f);
    EXPECT_NEAR(lower.center.x, label.center.x, 1e-3f);
    EXPECT_NEAR(upper.Min().y, label.Max().y + 0.03f * H, 1e-3f);
    EXPECT_NEAR(lower.Max().y, label.Max().y - 0.09f * H - 0.03f * H, 1e-3f);
    EXPECT_NEAR(upper.Size().x, charms.Size().x, 1e-3f);
    EXPECT_NEAR(lower.Size().x, charms.Size().x, 1e-3f);
    EXPECT_NEAR(upper.Size().y, charms.Size().x / 5.0f, 1e-3f);
    EXPECT_NEAR(lower.Size().y, charms.Size().x / 3.0f, 1e-3f);
    if (upperWidth >= 0.0f) {
      EXPECT_NEAR(upper.Size().x, upperWidth, 1e-4f) << "the width follows Charms on every tab";
    }
    upperWidth = upper.Size().x;
  }
}

TEST_F(VODualScreenFrameTest, FleurFlipMirrorsWithoutMoving) {
  CacheArt("vods_fleur", 80, 16);
  CacheArt("vods_fleur_bot", 60, 20);
  VODualScreen& ds = Built();
  ds.PositionFrame();
  const engine::Vec3 upperAt = ds.botFleurT->Position();
  const engine::Vec3 lowerAt = ds.botFleur2T->Position();
  struct Case {
    int flip;
    int flip2;
    bool upperMirrored;
    bool lowerMirrored;
  };
  for (const Case& c : {Case{1, 0, true, false}, Case{0, 1, false, true}, Case{2, 2, false, false}}) {
    SCOPED_TRACE(testing::Message() << c.flip << "/" << c.flip2);
    ds.cfg.compBotFleurFlip = c.flip;
    ds.cfg.compBotFleur2Flip = c.flip2;
    ds.PositionFrame();
    EXPECT_EQ(ds.botFleurT->LocalScale().y < 0.0f, c.upperMirrored);
    EXPECT_EQ(ds.botFleur2T->LocalScale().y < 0.0f, c.lowerMirrored);
    EXPECT_GT(ds.botFleurT->LocalScale().x, 0.0f);
    EXPECT_NEAR(engine::Vec3::Distance(ds.botFleurT->Position(), upperAt), 0.0f, 1e-4f);
    EXPECT_NEAR(engine::Vec3::Distance(ds.botFleur2T->Position(), lowerAt), 0.0f, 1e-4f);
  }
}

// ---- Layout reload ----

TEST_F(VODualScreenFrameTest, AReloadRebuildsTheFrameOnlyForAChangedBuildTimeSwitch) {
  // The file read at start only records the switches.
  WriteLayout(R"({"debug": 1, "compStats": 0})");
  VODualScreen& ds = Built();
  EXPECT_NE(ds.frameBuildHash, 0);
  const engine::Ref<engine::SceneObject> first = ds.frameRoot;
  ds.PositionFrame();
  const float inventoryX = Label(ds, 0).Transform().Position().x;
  EXPECT_NEAR(inventoryX, CamPos.x - A * H * 0.4f, 1e-3f);

  struct Step {
    std::string layout;
    bool rebuilt;
    float spacing;
  };
  const std::vector<Step> steps = {
      {R"({"debug": 1, "compStats": 0, "compTabSpacing": 0.5})", false, 0.5f},
      {R"({"debug": 1, "compStats": 0, "compTabSpacing": 0.5, "compSepTopY": 0.4, "compFrameScale": 1.2})", false,
       0.5f},
      {R"({"debug": 1, "compStats": 1, "compTabSpacing": 0.5})", true, 0.5f},
      {R"({"debug": 1, "compStats": 1, "compTabSpacing": 0.3})", false, 0.3f},
      {R"({"debug": 1, "compSepBot": 1, "compTabSpacing": 0.3})", true, 0.3f},
  };
  for (size_t i = 0; i < steps.size(); ++i) {
    const Step& step = steps[i];
    SCOPED_TRACE(step.layout);
    log.Clear();
    const engine::SceneObject* before = ds.frameRoot.Get();
    WriteLayout(step.layout);
    ds.LoadConfig(true);
    EXPECT_EQ(!ds.frameRoot, step.rebuilt);
    EXPECT_EQ(log.Contains(LogLevel::Info, "VODS cfg: build-time frame knob changed -> frame rebuilt"), step.rebuilt);
    ds.BuildFrame();
    if (!step.rebuilt) {
      EXPECT_EQ(ds.frameRoot.Get(), before);
    }
    ds.PositionFrame();
    EXPECT_NEAR(Label(ds, 0).Transform().Position().x, CamPos.x - A * H * step.spacing, 1e-3f);
    EXPECT_NEAR(Label(ds, 2).Transform().Position().x, CamPos.x + A * H * step.spacing, 1e-3f);
  }
  EXPECT_FALSE(first);
  // The bottom divider came with its switch.
  EXPECT_TRUE(ds.sepBotT);
}

TEST_F(VODualScreenFrameTest, ALayoutPlacedWhileTheGameRunsRebuildsAFrameBuiltWithTheDefaults) {
  // No file at start: the frame is built with the defaults before any reload.
  VODualScreen& ds = Built();
  EXPECT_TRUE(ds.sepTopT);
  WriteLayout(R"({"debug": 1, "compSepTop": 0})");
  ds.LoadConfig(true);
  EXPECT_FALSE(ds.frameRoot);
  ds.BuildFrame();
  EXPECT_FALSE(ds.sepTopT);
}

// ---- Bad art and missing game objects ----

TEST_F(VODualScreenFrameTest, DamagedArtFallsBackAndTheFrameIsStillBuilt) {
  const std::vector<uint8_t> garbage{0x89, 'P', 'N', 'G', 1, 2, 3};
  ASSERT_TRUE(engine::Files::WriteAllBytes(ArtPath("vods_fleur"), garbage));
  ASSERT_TRUE(engine::Files::WriteAllBytes(ArtPath("vods_sep_top"), garbage));
  CacheArt("vods_fleur_bot", 60, 20);
  VODualScreen& ds = Built();
  // The upper fleur falls back to the border ornament; the lower one comes from its file.
  ASSERT_TRUE(ds.botFleurT);
  EXPECT_EQ(ds.botFleurT->Object().name, "F_Inv_Border_Top");
  ASSERT_TRUE(ds.botFleur2T);
  EXPECT_EQ(ds.botFleur2T->Object().name, "F_Fleur_vods_fleur_bot");
  // The divider is drawn again and its file mended.
  ASSERT_TRUE(ds.sepTopT);
  auto mended = ds.LoadCompanionTex("vods_sep_top");
  ASSERT_NE(mended, nullptr);
  EXPECT_EQ(mended->Width(), 1170);
  EXPECT_EQ(mended->Height(), 37);
  ds.PositionFrame();
  EXPECT_FALSE(std::isnan(ds.frameInnerBotFrac));
}

TEST_F(VODualScreenFrameTest, WithoutThePaneTitleTheFrameHasNoTabsAndNoResetButton) {
  WriteLayout(R"({"debug": 1})");
  engine::DestroyNow(*art.title);
  VODualScreen& ds = Built();
  EXPECT_TRUE(ds.frameTabs.empty());
  EXPECT_FALSE(ds.mapResetT);
  EXPECT_TRUE(log.Contains(LogLevel::Info, "VODS frame: no 'Pane Name'"));
  // Without labels there is nothing to put the fleur on: the band's lower edge keeps waiting.
  ds.PositionFrame();
  EXPECT_TRUE(std::isnan(ds.frameInnerBotFrac));
  EXPECT_FALSE(std::isnan(ds.frameInnerTopFrac));
}

TEST_F(VODualScreenFrameTest, TheBuildWaitsForTheInventoryArtAndForTheSwitch) {
  VODualScreen& ds = Started();
  engine::DestroyNow(*art.border);
  log.Clear();
  ds.BuildFrame();
  EXPECT_FALSE(ds.frameRoot);
  EXPECT_TRUE(log.Texts().empty()) << "a postponed build says nothing";
  ds.PositionFrame();

  art = companiontest::MakeInventoryArt(inventoryFsm->Object());
  ds.cfg.compFrame = 0;
  ds.BuildFrame();
  EXPECT_FALSE(ds.frameRoot);
  ds.cfg.compFrame = 1;
  ds.BuildFrame();
  EXPECT_TRUE(ds.frameRoot);
}

// ---- The baked fleurs reach the frame ----

TEST_F(VODualScreenFrameTest, OnceTheLogoTickBakesTheFleursTheFrameIsRebuiltWithThem) {
  WriteLayout(R"({"debug": 1})");
  VODualScreen& ds = Built();
  EXPECT_EQ(ds.botFleurT->Object().name, "F_Inv_Border_Top");
  Frames(30);
  EXPECT_FALSE(ds.fleurBaked) << "no menu atlas loaded yet";
  EXPECT_TRUE(ds.frameRoot);

  auto atlas = companiontest::MakeMenuAtlas("Sheet-Menu-0");
  int frames = 0;
  while (!ds.fleurBaked && frames < 31) {
    Frames(1);
    ++frames;
  }
  ASSERT_TRUE(ds.fleurBaked);
  EXPECT_EQ(engine::Time::FrameCount() % 30, 0);
  EXPECT_TRUE(log.Contains(LogLevel::Info, "VODS tab-fleurs bake atlas='Sheet-Menu-0' 1024x512 top=True bot=True"));
  EXPECT_FALSE(ds.frameRoot) << "torn down for the rebuild";
  ds.BuildFrame();
  ASSERT_TRUE(ds.botFleurT);
  ASSERT_TRUE(ds.botFleur2T);
  EXPECT_EQ(ds.botFleurT->Object().name, "F_Fleur_vods_fleur");
  EXPECT_EQ(ds.botFleur2T->Object().name, "F_Fleur_vods_fleur_bot");
  EXPECT_NEAR(ds.botFleurAspWH, 409.0f / 64.0f, 1e-4f);
  EXPECT_NEAR(ds.botFleur2AspWH, 345.0f / 47.0f, 1e-4f);

  // Baked once: later ticks leave the frame alone.
  const engine::SceneObject* rebuilt = ds.frameRoot.Get();
  Frames(31);
  EXPECT_EQ(ds.frameRoot.Get(), rebuilt);
}

// ---- Glyph box ----

TEST_F(VODualScreenFrameTest, TheGlyphBoxIsInWorldSpaceWithItsCornersOrdered) {
  // "AB" at size 2: a local box 2 wide from x 0 and 2.4 high below y 0, mirrored in x.
  engine::SceneObject& o = Make("Text_A");
  auto& text = o.AddComponent<engine::TextLabel>();
  text.text = "AB";
  text.fontSize = 2.0f;
  o.Transform().SetPosition({10.0f, 5.0f, 1.0f});
  o.Transform().SetLocalScale({-1.0f, 2.0f, 1.0f});
  engine::Vec3 lo;
  engine::Vec3 hi;
  ASSERT_TRUE(VODualScreen::TryTmpGlyphBoundsWorld(&o.Transform(), lo, hi));
  EXPECT_NEAR(lo.x, 8.0f, 1e-4f);
  EXPECT_NEAR(hi.x, 10.0f, 1e-4f);
  EXPECT_NEAR(lo.y, 5.0f - 4.8f, 1e-4f);
  EXPECT_NEAR(hi.y, 5.0f, 1e-4f);

  engine::SceneObject& bare = Make("Bare_A");
  text.text = "";
  const std::vector<const engine::Transform*> fails = {nullptr, &bare.Transform(), &o.Transform()};
  for (const engine::Transform* t : fails) {
    lo = hi = engine::Vec3(1.0f, 1.0f, 1.0f);
    EXPECT_FALSE(VODualScreen::TryTmpGlyphBoundsWorld(t, lo, hi));
    EXPECT_EQ(lo, engine::Vec3::Zero());
    EXPECT_EQ(hi, engine::Vec3::Zero());
  }
}

}  // namespace
