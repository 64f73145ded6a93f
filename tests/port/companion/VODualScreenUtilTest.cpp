/*
 * Exercises the helper methods of `VODualScreen` one by one against real scene objects, textures,
 * language sheets and cache files. The fixture puts a fresh component and player record in place
 * for each test and captures the log, so silence can be checked as well as output. Most tests
 * change the scene or the record, call a helper, then read the result back from the same objects;
 * many also feed it null, NaN, out-of-range or destroyed input. Some helpers remember state
 * between calls (routed layers, the charm record of a frame, warned sites), so the order of calls
 * within those tests matters.
 */
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Destroy.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/fsm/ExecutionStack.h"
#include "engine/fsm/Machine.h"
#include "engine/platform/Files.h"
#include "engine/render/MeshDraw.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteDraw.h"
#include "engine/render/Texture.h"
#include "engine/text/TextBox.h"
#include "engine/text/TextLabel.h"
#include "persistence/PlayerData.h"
#include "port/companion/VODualScreen.h"
#include "tests/support/LogCapture.h"
#include "tests/ui/LocalisationFixture.h"
#include "ui/localisation/Localization/Language.h"

namespace {

using Tolvane::Localization::Language;
using Tolvane::Localization::LanguageCode;

class VODualScreenUtilTest : public localisationtest::LocalisationTest {
 protected:
  // The base fixture must be up before `Make` can place the component. The record is installed as
  // the global instance, so code that reads `PlayerData::instance` sees the same object the test
  // edits through `data`. The log is cleared last, so lines written during setup don't count in
  // tests that expect an empty log.
  void SetUp() override {
    LocalisationTest::SetUp();
    ds = &Make("Companion").AddComponent<VODualScreen>();
    data = std::make_shared<PlayerData>();
    PlayerData::instance(data);
    log.Clear();
  }
  // Clears the global record before the base teardown, so the next test can't pick up this test's
  // player data.
  void TearDown() override {
    PlayerData::instance(nullptr);
    LocalisationTest::TearDown();
  }
  // A child of `parent` on `layer`.
  static engine::Transform& Child(engine::Transform& parent, const std::string& name, int layer = 0) {
    engine::SceneObject& o = Make(name);
    o.Transform().SetParent(&parent, false);
    o.SetLayer(layer);
    return o.Transform();
  }
  // Makes a texture filled with one colour. The pixels are uploaded after the last `SetPixel`, and
  // the name matters only to tests that look textures up by name.
  static std::shared_ptr<engine::Texture> Solid(int w, int h, engine::Color c, const std::string& name = "Tex_A") {
    auto t = engine::Texture::Create(w, h);
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) t->SetPixel(x, y, c);
    }
    t->Upload();
    t->name = name;
    return t;
  }
  // Where the tests expect the art cache to keep a picture: `<name>.png` directly in the
  // persistent folder. Tests use it to plant broken files or to check that none was written.
  std::string ArtPath(const std::string& name) const { return engine::Files::Combine(PersistentFolder(), name + ".png"); }

  // Not owned here: the component belongs to the scene object made in `SetUp`.
  VODualScreen* ds = nullptr;
  std::shared_ptr<PlayerData> data;
  testsupport::LogCapture log;
};

// ---- Trees, names and layers ----

TEST_F(VODualScreenUtilTest, FindDeepSearchesDepthFirstRootFirst) {
  // Root { Branch_A { Inner { Target(1) } }, Target(2) }: the deeper match in the first branch wins.
  engine::Transform& root = Make("Root").Transform();
  engine::Transform& branch = Child(root, "Branch_A");
  engine::Transform& inner = Child(branch, "Inner");
  engine::Transform& deep = Child(inner, "Target");
  engine::Transform& shallow = Child(root, "Target");
  // Switching `Inner` off checks that the search also goes through inactive objects; the expected
  // match lies below it.
  inner.Object().SetActive(false);
  EXPECT_EQ(VODualScreen::FindDeep(root, "Target"), &deep);
  EXPECT_EQ(VODualScreen::FindDeep(root, "Root"), &root);
  // Unlike `NameHas`, the lookup is case-sensitive, and a miss gives null.
  EXPECT_EQ(VODualScreen::FindDeep(root, "target"), nullptr);
  EXPECT_EQ(VODualScreen::FindDeep(root, "Missing"), nullptr);
  EXPECT_EQ(VODualScreen::FindDeep(shallow, "Target"), &shallow);

  EXPECT_TRUE(VODualScreen::IsUnderNamed(&deep, "Branch_A"));
  // The walk upwards starts at the object itself, so an object counts as being under its own name.
  EXPECT_TRUE(VODualScreen::IsUnderNamed(&deep, "Target"));
  EXPECT_FALSE(VODualScreen::IsUnderNamed(&shallow, "Branch_A"));
  EXPECT_FALSE(VODualScreen::IsUnderNamed(nullptr, "Root"));
}

TEST_F(VODualScreenUtilTest, NameHasIgnoresCase) {
  const std::string name = "Charm Tutorial Msg(Clone)";
  EXPECT_TRUE(VODualScreen::NameHas(name, "tutorial"));
  EXPECT_TRUE(VODualScreen::NameHas(name, "MSG(CLONE)"));
  EXPECT_FALSE(VODualScreen::NameHas(name, "credit"));
  // A null name is accepted and matches nothing.
  EXPECT_FALSE(VODualScreen::NameHas(nullptr, "a"));
}

// The first route records where each object came from, and the second must not overwrite that.
// `child` goes 8, 6, 7 and has to return to 8; had the second call recorded afresh, it would end
// on 6. Its inactive state must not keep it or its own child from being routed.
TEST_F(VODualScreenUtilTest, RoutingTwiceThenRestoringPutsEveryObjectBackOnItsOwnLayer) {
  engine::Transform& root = Make("Hud_A").Transform();
  root.Object().SetLayer(5);
  engine::Transform& child = Child(root, "Child_A", 8);
  engine::Transform& grandchild = Child(child, "Grandchild_A", 5);
  child.Object().SetActive(false);
  engine::Transform& gone = Make("Hud_B").Transform();

  ds->RouteToLayer(&root, 6);
  EXPECT_EQ(child.Object().Layer(), 6);
  ds->RouteToLayer(&root, 7);
  ds->RouteToLayer(&gone, 7);
  ds->RouteToLayer(nullptr, 7);
  EXPECT_EQ(root.Object().Layer(), 7);
  EXPECT_EQ(grandchild.Object().Layer(), 7);
  // Joined the tree while it was routed: follows the root back.
  engine::Transform& late = Child(root, "Late_A", 7);
  // Destroyed while still recorded, so the restore meets an entry whose object no longer exists
  // and has to pass over it.
  engine::DestroyNow(gone.Object());

  ds->RestoreRoutedLayers();
  EXPECT_EQ(root.Object().Layer(), 5);
  EXPECT_EQ(child.Object().Layer(), 8);
  EXPECT_EQ(grandchild.Object().Layer(), 5);
  EXPECT_EQ(late.Object().Layer(), 5);
  EXPECT_TRUE(ds->routedLayers.empty());
  EXPECT_TRUE(ds->routedObjectLayers.empty());

  // Routed again after the restore: recorded afresh.
  child.Object().SetLayer(9);
  ds->RouteToLayer(&child, 3);
  ds->RestoreRoutedLayers();
  EXPECT_EQ(child.Object().Layer(), 9);
}

// ---- Text-mesh texts ----

TEST_F(VODualScreenUtilTest, SetTmpTextByNameSetsTheFirstTextUnderTheObject) {
  engine::Transform& root = Make("Pane_A").Transform();
  engine::Transform& holder = Child(root, "Text Name");
  engine::Transform& inner = Child(holder, "Inner");
  inner.Object().SetActive(false);
  auto& label = inner.Object().AddComponent<engine::TextLabel>();
  label.text = "old";

  struct Case {
    std::optional<std::string> text;
    std::string shown;
    bool enabled;
  };
  // The order matters: an empty or absent text blanks the label and disables it, and the "Again"
  // case between the two shows that a later real text enables it again.
  const std::vector<Case> cases = {
      {"Hello", "Hello", true}, {std::string(), "", false}, {"Again", "Again", true}, {std::nullopt, "", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.value_or("<none>"));
    ds->SetTmpTextByName(root, "Text Name", c.text ? &*c.text : nullptr);
    EXPECT_EQ(label.text, c.shown);
    EXPECT_EQ(label.Enabled(), c.enabled);
  }
  const std::string text = "x";
  ds->SetTmpTextByName(root, "Missing", &text);
  // Here the start object itself bears the name, so the search includes its root. The label was
  // left empty by the last case, which means the "x" below comes from these calls.
  ds->SetTmpTextByName(inner, "Inner", &text);
  EXPECT_EQ(label.text, "x");
}

TEST_F(VODualScreenUtilTest, SetTmpFontIgnoresSizesThatAreNotPositive) {
  auto& label = Make("Label_A").AddComponent<engine::TextLabel>();
  // NaN is in the list because it fails every ordered comparison: a guard written as `size <= 0`
  // would let it through, while one written as `!(size > 0)` stops it. Both fields are reset on
  // each pass, so one size can't hide the effect of another.
  for (const float size : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()}) {
    label.autoSize = true;
    label.fontSize = 20.0f;
    ds->SetTmpFont(&label.Transform(), size);
    EXPECT_TRUE(label.autoSize) << size;
    EXPECT_EQ(label.fontSize, 20.0f) << size;
  }
  ds->SetTmpFont(&label.Transform(), 9.0f);
  // Auto-sizing has to go off together with setting the size, otherwise the label could go on
  // choosing a size of its own.
  EXPECT_FALSE(label.autoSize);
  EXPECT_EQ(label.fontSize, 9.0f);
  ds->SetTmpFont(nullptr, 9.0f);

  ds->SetTmpLineSpacing(&label.Transform(), -25.0f);
  EXPECT_EQ(label.lineSpacing, -25.0f);
  // One call sets both spacings, so wrapped lines and separate paragraphs stay equally far apart.
  EXPECT_EQ(label.paragraphSpacing, -25.0f);
}

// The wrap width is given in world units and the box is sized in local ones, so the width is
// divided by the absolute x scale: 12 / |-2| = 6. Scales at or very near zero count as 1, so
// 0.00005 gives 12 and not 240000. The height isn't scaled, only raised to at least 4.
TEST_F(VODualScreenUtilTest, WrapTmpSizesTheBoxByWorldScale) {
  struct Case {
    float scaleX;
    float height;
    float wantWidth;
    float wantHeight;
  };
  const std::vector<Case> cases = {
      {0.0f, 2.0f, 12.0f, 4.0f},     // no usable scale: 1; a low box is raised to 4
      {-2.0f, 6.0f, 6.0f, 6.0f},     // the size of the scale counts, not its sign
      {0.00005f, 4.0f, 12.0f, 4.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scaleX);
    engine::SceneObject& o = Make("Wrap_A");
    auto& label = o.AddComponent<engine::TextLabel>();
    label.wordWrap = false;
    auto& box = o.AddComponent<engine::TextBox>();
    box.size = engine::Vec2(1.0f, c.height);
    o.Transform().SetLocalScale(engine::Vec3(c.scaleX, 1.0f, 1.0f));
    ds->WrapTmp(&o.Transform(), 12.0f);
    EXPECT_TRUE(label.wordWrap);
    EXPECT_FLOAT_EQ(box.size.x, c.wantWidth);
    EXPECT_FLOAT_EQ(box.size.y, c.wantHeight);
  }
  // Without a box only the wrapping changes.
  auto& bare = Make("Wrap_B").AddComponent<engine::TextLabel>();
  bare.wordWrap = false;
  ds->WrapTmp(&bare.Transform(), 12.0f);
  EXPECT_TRUE(bare.wordWrap);
  // Null is accepted; the call just has to return.
  ds->WrapTmp(nullptr, 12.0f);
}

TEST_F(VODualScreenUtilTest, ColourAlphaAndPropertyLookups) {
  engine::SceneObject& o = Make("Label_A");
  auto& label = o.AddComponent<engine::TextLabel>();
  VODualScreen::SetTmpColor(&label, engine::Color(0.1f, 0.2f, 0.3f, 0.4f));
  EXPECT_EQ(label.color, engine::Color(0.1f, 0.2f, 0.3f, 0.4f));
  EXPECT_FLOAT_EQ(VODualScreen::EffectiveAlpha(label), 0.4f);
  // A component without a colour is left alone; the miss is cached like a hit.
  auto& box = o.AddComponent<engine::TextBox>();
  VODualScreen::SetTmpColor(&box, engine::Color::Red());
  VODualScreen::SetTmpColor(nullptr, engine::Color::Red());
  EXPECT_EQ(VODualScreen::TmpProp(box, "color"), nullptr);
  // The cache is static and keyed by component type, then by property name. A stored null marks a
  // property known to be absent, so the check is for the key and not for the value.
  EXPECT_TRUE(VODualScreen::_tmpProps[std::type_index(typeid(engine::TextBox))].contains("color"));
  EXPECT_NE(VODualScreen::TmpProp(label, "fontSize"), nullptr);

  auto& sprite = Make("Sprite_A").AddComponent<engine::SpriteDraw>();
  sprite.color.a = 0.25f;
  EXPECT_FLOAT_EQ(VODualScreen::EffectiveAlpha(sprite), 0.25f);
  // A mesh takes the alpha of a text beside it, else 1.
  engine::SceneObject& meshObject = Make("Mesh_A");
  auto& mesh = meshObject.AddComponent<engine::MeshDraw>();
  EXPECT_FLOAT_EQ(VODualScreen::EffectiveAlpha(mesh), 1.0f);
  // The same mesh now answers 0.6, so the alpha is looked up on each call and not remembered from
  // the time when no text stood beside it.
  meshObject.AddComponent<engine::TextLabel>().SetAlpha(0.6f);
  EXPECT_FLOAT_EQ(VODualScreen::EffectiveAlpha(mesh), 0.6f);
}

// Each sprite is 1 unit wide and centred on its object, so those at x = 8 and x = 12 span 7.5 to
// 12.5. The disabled renderer at 30 and the one on an inactive object at -30 lie far outside, so
// counting either would show at once in the minimum or maximum.
TEST_F(VODualScreenUtilTest, ItemBoundsCoversShownRenderersOnly) {
  auto tex = Solid(100, 100, engine::Color::White());
  const auto sprite = engine::Sprite::Create(tex, engine::Rect(0, 0, 100, 100));  // 1 x 1 units
  engine::Transform& item = Make("Item_A").Transform();
  item.SetPosition(engine::Vec3(10.0f, 0.0f, 0.0f));
  const auto place = [&](const std::string& name, float x) -> engine::SpriteDraw& {
    engine::Transform& t = Child(item, name);
    t.SetPosition(engine::Vec3(x, 0.0f, 0.0f));
    auto& r = t.Object().AddComponent<engine::SpriteDraw>();
    r.sprite = sprite;
    return r;
  };
  // With no renderer to cover, the bounds shrink to a point at the item's own position, not at the
  // world origin.
  EXPECT_EQ(VODualScreen::ItemBounds(item).Max(), engine::Vec3(10.0f, 0.0f, 0.0f));  // nothing drawn
  place("Left", 8.0f);
  place("Right", 12.0f);
  place("Off", 30.0f).SetEnabled(false);
  place("Hidden", -30.0f).Object().SetActive(false);
  const engine::Bounds b = VODualScreen::ItemBounds(item);
  EXPECT_FLOAT_EQ(b.Min().x, 7.5f);
  EXPECT_FLOAT_EQ(b.Max().x, 12.5f);
  EXPECT_FLOAT_EQ(b.Max().y, 0.5f);
}

// ---- Localisation and charms ----

TEST_F(VODualScreenUtilTest, CharmStringSearchesEverySheet) {
  WriteSettings({"UI", "Inventory"});
  WriteSheet("EN", "UI", {{"PANE_MAP", "Map"}});
  WriteSheet("EN", "Inventory", {{"CHARM_DESC_1", "Line one&lt;br&gt;line two"}, {"PANE_MAP", "Second"}});
  ASSERT_TRUE(Language::SwitchLanguage(LanguageCode::EN));
  // Both sheets hold this key; the one listed first in the settings wins.
  EXPECT_EQ(ds->CharmString("PANE_MAP"), "Map");
  // The sheet stores the break tag in escaped form, and the returned text has a plain newline in
  // its place.
  EXPECT_EQ(ds->CharmString("CHARM_DESC_1"), "Line one\nline two");
  EXPECT_EQ(ds->CharmString("CHARM_NAME_99"), "");
  // Neither key has a text, so the given default comes back. In the next call the first key misses
  // and the second hits, which shows that keys are tried in order before the default is used.
  EXPECT_EQ(ds->LocalizedLabel("Charms", {"PANE_CHARMS", "CHARM_NAME_99"}), "Charms");
  EXPECT_EQ(ds->LocalizedLabel("Map", {"PANE_CHARMS", "CHARM_DESC_1"}), "Line one\nline two");
}

TEST_F(VODualScreenUtilTest, CharmFlagsReadOnlyCharmsOneToForty) {
  data->gotCharm_5 = true;
  data->brokenCharm_23 = true;
  struct Case {
    PlayerData* pd;
    int n;
    bool got;
  };
  const std::vector<Case> cases = {{data.get(), 5, true}, {data.get(), 6, false}, {data.get(), 0, false},
                                   {data.get(), 41, false}, {data.get(), -1, false}, {nullptr, 5, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.n);
    EXPECT_EQ(ds->CharmGot(c.pd, c.n), c.got);
  }
  EXPECT_TRUE(ds->CharmBroken(data.get(), 23));
  EXPECT_FALSE(ds->CharmBroken(data.get(), 24));
  EXPECT_FALSE(ds->CharmBroken(data.get(), 41));
  // Numbers outside 1..40 never reach the record, which would log an unknown name.
  EXPECT_TRUE(log.Texts().empty());
  // The name tables are indexed by charm number directly, so the last charm is at index 40 and no
  // offset is needed.
  EXPECT_EQ(VODualScreen::K_EQ[40], "equippedCharm_40");
  EXPECT_EQ(VODualScreen::K_GOT[1], "gotCharm_1");
  EXPECT_EQ(VODualScreen::K_BROKEN[0], "");
}

// The mask and the hash cover different ranges. Numbers 1 to 63 get a bit, but only 1 to 40 enter
// the hash and the count, so 45 is in the mask of the first case yet adds nothing to the other
// two. The hash starts at 17 and takes h * 31 + n in ascending charm order, whatever the list
// order: for {40, 3, 5} it goes 530, 16435, 509525. Duplicates count once.
TEST_F(VODualScreenUtilTest, CharmsIsComputedOncePerFrame) {
  struct Case {
    std::vector<int32_t> equipped;
    uint64_t mask;
    int32_t hash;
    int32_t count;
  };
  const std::vector<Case> cases = {
      {{2, 45, 0, 64, -1, 2}, (uint64_t{1} << 2) | (uint64_t{1} << 45), 529, 1},
      {{40, 3, 5}, (uint64_t{1} << 3) | (uint64_t{1} << 5) | (uint64_t{1} << 40), 509525, 3},
      {{}, 0, 17, 0},
  };
  for (const Case& c : cases) {
    // Needed before each change to the list: within one frame `Charms` would return the record of
    // the previous case.
    Frames(1);
    data->equippedCharms = c.equipped;
    const VODualScreen::CharmState s = ds->Charms();
    EXPECT_EQ(s.equipped, c.mask);
    EXPECT_EQ(s.hash, c.hash);
    EXPECT_EQ(s.count, c.count);
  }
  // Every charm 1..40: the hash wraps.
  Frames(1);
  data->equippedCharms.clear();
  for (int n = 1; n <= 40; ++n) data->equippedCharms.push_back(n);
  EXPECT_EQ(ds->Charms().hash, 1114826149);
  EXPECT_EQ(ds->Charms().count, 40);

  // Later calls in the same frame see the first record.
  Frames(1);
  data->equippedCharms = {2, 45, 63};
  const VODualScreen::CharmState first = ds->Charms();
  data->equippedCharms = {7};
  EXPECT_EQ(ds->Charms().equipped, first.equipped);
  EXPECT_TRUE(first.Has(45));
  EXPECT_TRUE(first.Has(63));
  EXPECT_FALSE(first.Has(7));
  EXPECT_FALSE(first.Has(0));
  // Bit 64 doesn't exist in a 64-bit mask, and shifting by 64 is undefined in C++, so numbers out
  // of range have to be answered without a shift.
  EXPECT_FALSE(first.Has(64));
  Frames(1);
  EXPECT_TRUE(ds->Charms().Has(7));
}

// ---- Art, assets and textures ----

TEST_F(VODualScreenUtilTest, BakeRegionCopiesTheRegionAndClampsItsSize) {
  // Left half red, right half green.
  auto source = Solid(8, 4, engine::Color::Red());
  for (int y = 0; y < 4; ++y) {
    for (int x = 4; x < 8; ++x) source->SetPixel(x, y, engine::Color::Green());
  }
  source->Upload();
  // The region is given in fractions of the source: starting at 0.5 with width 0.5 covers columns
  // 4 to 7 of 8, the green half.
  auto right = VODualScreen::BakeRegion(source.get(), 0.5f, 0.0f, 0.5f, 1.0f);
  ASSERT_NE(right, nullptr);
  EXPECT_EQ(right->Width(), 4);
  EXPECT_EQ(right->Height(), 4);
  EXPECT_EQ(right->GetPixel(1, 1), engine::Color::Green());
  EXPECT_EQ(right->wrapMode, engine::WrapMode::Clamp);

  struct Case {
    int sourceWidth;
    float regionWidth;
    int width;
  };
  // The width is source width times fraction, rounded and then held within 1 to 4096. Halves round
  // to the even number: 5 * 0.5 = 2.5 gives 2, while 7 * 0.5 = 3.5 gives 4. A tiny region (0.08)
  // still yields one pixel, and 8 * 1000 = 8000 is cut to 4096.
  const std::vector<Case> cases = {
      {8, 0.01f, 1}, {5, 0.5f, 2}, {7, 0.5f, 4}, {5000, 1.0f, 4096}, {8, 1000.0f, 4096}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sourceWidth * c.regionWidth);
    auto s = Solid(c.sourceWidth, 2, engine::Color::White());
    auto baked = VODualScreen::BakeRegion(s.get(), 0.0f, 0.0f, c.regionWidth, 1.0f);
    ASSERT_NE(baked, nullptr);
    EXPECT_EQ(baked->Width(), c.width);
  }
  EXPECT_EQ(VODualScreen::BakeRegion(nullptr, 0, 0, 1, 1), nullptr);
  EXPECT_EQ(VODualScreen::BakeRegion(source.get(), 0, 0, std::numeric_limits<float>::quiet_NaN(), 1), nullptr);
}

TEST_F(VODualScreenUtilTest, ArtCacheRoundTripsAndRefusesBadFiles) {
  auto art = Solid(3, 2, engine::Color::Green());
  ds->CacheCompanionTex(VODualScreen::ArtFleur, art.get());
  auto loaded = ds->LoadCompanionTex(VODualScreen::ArtFleur);
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->Width(), 3);
  EXPECT_EQ(loaded->Height(), 2);
  // The far corner of the 3 x 2 picture, so a swapped width and height would show here.
  EXPECT_EQ(loaded->GetPixel(2, 1), engine::Color::Green());
  EXPECT_EQ(loaded->filterMode, engine::FilterMode::Bilinear);
  EXPECT_EQ(loaded->wrapMode, engine::WrapMode::Clamp);

  EXPECT_EQ(ds->LoadCompanionTex(VODualScreen::ArtSepTop), nullptr);  // missing
  ds->CacheCompanionTex(VODualScreen::ArtSepBot, nullptr);
  // Caching a null texture leaves no file behind, so a later load finds nothing instead of an
  // empty picture.
  EXPECT_FALSE(engine::Files::FileExists(ArtPath("vods_sep_bot")));

  // A torn file and one declaring a picture beyond the engine's cap load as none.
  const std::vector<uint8_t> png = *art->EncodePng();
  std::vector<uint8_t> torn(png.begin(), png.begin() + long(png.size() / 2));
  ASSERT_TRUE(engine::Files::WriteAllBytes(ArtPath("vods_fleur_bot"), torn));
  EXPECT_EQ(ds->LoadCompanionTex(VODualScreen::ArtFleurBot), nullptr);
  std::vector<uint8_t> huge = png;
  // In a PNG the width is a big-endian number in bytes 16 to 19, after the 8-byte signature and
  // the length and type of the header chunk. Setting byte 17 to 1 adds 65536 to the width of 3.
  huge[16] = 0x00;
  huge[17] = 0x01;  // width 65536 + 3 in the header
  ASSERT_TRUE(engine::Files::WriteAllBytes(ArtPath("vologo"), huge));
  EXPECT_EQ(ds->LoadCompanionTex(VODualScreen::ArtLogo), nullptr);
}

// A failed write must not reach the caller as an exception. With debug off it passes silently;
// with debug at 1 it leaves one line naming the picture. Only the start of that line is compared,
// so the error's own wording is left open.
TEST_F(VODualScreenUtilTest, CacheWriteErrorIsADebugLine) {
  ASSERT_TRUE(engine::Files::CreateFolder(ArtPath("vods_fleur")));  // a folder where the file goes
  auto art = Solid(2, 2, engine::Color::White());
  ds->CacheCompanionTex("vods_fleur", art.get());
  EXPECT_TRUE(log.Texts().empty());
  ds->cfg.debug = 1;
  ds->CacheCompanionTex("vods_fleur", art.get());
  ASSERT_EQ(log.Texts().size(), 1u);
  EXPECT_EQ(log.Texts()[0].rfind("VODS cache 'vods_fleur' err ", 0), 0u);
}

// The exact name wins even though a texture that fits the fallback fragment was made earlier. The
// fragment is matched without regard to case. An empty one finds nothing, although an empty string
// is contained in every name.
TEST_F(VODualScreenUtilTest, FindLoadedTexturePrefersTheExactName) {
  auto menu = Solid(2, 2, engine::Color::White(), "Atlas-Menu-0");
  auto other = Solid(2, 2, engine::Color::White(), "Other_B");
  auto title = Solid(2, 2, engine::Color::White(), "Title_A");
  EXPECT_EQ(VODualScreen::FindLoadedTexture("Title_A", "-menu-"), title.get());
  EXPECT_EQ(VODualScreen::FindLoadedTexture("Nope", "-MENU-"), menu.get());
  EXPECT_EQ(VODualScreen::FindLoadedTexture("Nope", ""), nullptr);
  EXPECT_EQ(VODualScreen::FindLoadedTexture("Nope", "absent"), nullptr);
}

TEST_F(VODualScreenUtilTest, DestroyOwnedAssetsSkipsDestroyedEntries) {
  auto a = ds->Own(Solid(2, 2, engine::Color::White()));
  auto b = ds->Own(Solid(2, 2, engine::Color::White()));
  auto sprite = ds->Own(engine::Sprite::Create(a, engine::Rect(0, 0, 2, 2)));
  // `Own` returns what it was given, so it can wrap a creation call. Null passes through without
  // being recorded, hence three entries below and not four.
  EXPECT_EQ(ds->Own(std::shared_ptr<engine::Texture>()), nullptr);
  ASSERT_EQ(ds->frameAssets.size(), 3u);
  a->Release();  // gone already
  ds->DestroyOwnedAssets();
  EXPECT_TRUE(ds->frameAssets.empty());
  // The test still holds `b`, so the object itself lives on; what the call frees is its native
  // texture and its pixels.
  EXPECT_EQ(b->NativeHandle(), 0);
  EXPECT_FALSE(b->HasPixels());
  // The list is empty by now, and a second call must cope with that.
  ds->DestroyOwnedAssets();
}

// ---- Logging and state machines ----

TEST_F(VODualScreenUtilTest, DbgWritesOnlyWithTheDebugSwitchAtOne) {
  // The switch is compared with exactly 1: other non-zero values such as 2 and -1 keep the log
  // quiet too.
  for (const int debug : {0, 2, -1, 1}) {
    ds->cfg.debug = debug;
    ds->Dbg("VODS line " + std::to_string(debug));
  }
  EXPECT_EQ(log.Texts(), std::vector<std::string>{"VODS line 1"});
}

// The site name alone decides, so the second error at `site_a` is dropped although its message
// differs. The method is static and can't keep its memory of sites in `ds`, so a test that needs a
// first occurrence should use a site name of its own.
TEST_F(VODualScreenUtilTest, WarnOnceWritesOneLinePerSite) {
  VODualScreen::WarnOnce("site_a", std::runtime_error("boom"));
  VODualScreen::WarnOnce("site_a", std::runtime_error("again"));
  VODualScreen::WarnOnce("site_b", std::logic_error("bad"));
  EXPECT_EQ(log.Texts(), (std::vector<std::string>{
                             "VODS site_a err (first occurrence, further ones suppressed): runtime_error: boom",
                             "VODS site_b err (first occurrence, further ones suppressed): logic_error: bad"}));
}

// The limit keeps one call from looping without end if the stack doesn't shrink. Of 1030 pushes
// the first call removes 1024 and leaves 6 for the second; the third runs on an empty stack. The
// stack is reached through static calls, so emptying it also keeps these entries from later tests.
TEST_F(VODualScreenUtilTest, DrainFsmStackPopsAtMost1024PerCall) {
  auto& machine = Make("Machine_A").AddComponent<engine::Machine>();
  for (int i = 0; i < 1030; ++i) engine::ExecutionStack::Push(machine);
  VODualScreen::DrainFsmStack();
  EXPECT_EQ(engine::ExecutionStack::Count(), 6);
  VODualScreen::DrainFsmStack();
  EXPECT_EQ(engine::ExecutionStack::Count(), 0);
  VODualScreen::DrainFsmStack();
}

}  // namespace
