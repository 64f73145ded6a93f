/*
 * Checks the images that the companion's frame is drawn with: fleurs cut out of a loaded menu
 * atlas and cached as PNG files, and the divider and pill, which are computed pixel by pixel. The
 * component is only added to an object and its steps are called directly, without cameras or a
 * manager being set up by these tests. A bake leaves its result in two places, the fleurBaked flag
 * and the files in the persistent folder, and either can stop a later bake.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Color32.h"
#include "engine/platform/Files.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "port/companion/VODualScreen.h"
#include "port/companion/VOEmbedded.h"
#include "tests/port/companion/CompanionKit.h"

namespace {

using companiontest::CompanionTest;
using engine::Color32;
using engine::LogLevel;

class VODualScreenFrameArtTest : public CompanionTest {
 protected:
  void SetUp() override {
    CompanionTest::SetUp();
    ds = &Make("Companion").AddComponent<VODualScreen>();
    ds->cfg.debug = 1;
  }
  // This must be the path the component itself uses, because the tests read back its files here
  // and also plant a broken one for it to find.
  std::string ArtPath(const std::string& name) const { return engine::Files::Combine(PersistentFolder(), name + ".png"); }
  bool Cached(const std::string& name) const { return engine::Files::FileExists(ArtPath(name)); }
  // The 2 x 2 start size is replaced by that of the decoded image, which the callers check. A
  // missing or broken file records a failure but still returns the small texture, so callers can
  // dereference the result.
  std::shared_ptr<engine::Texture> Load(const std::string& name) const {
    auto t = engine::Texture::Create(2, 2);
    const auto bytes = engine::Files::ReadAllBytes(ArtPath(name));
    EXPECT_TRUE(bytes) << name;
    EXPECT_TRUE(bytes && t->DecodePng(*bytes)) << name;
    return t;
  }
  // The coordinates must lie inside the texture, as the pixel is dereferenced unchecked.
  static uint8_t AlphaAt(const engine::Texture& t, int x, int y) { return Color32::FromColor(*t.GetPixel(x, y)).a; }

  VODualScreen* ds = nullptr;
};

// ---- Fleur bake ----

TEST_F(VODualScreenFrameArtTest, TheAtlasIsTheFirstLoadedMenuTextureThatIsNotThePreMenu) {
  struct Case {
    std::vector<std::string> loaded;  // in creation order, each with its own colour
    int baked;                        // index of the atlas the fleurs come from; -1: none
  };
  // A name matches when it contains "-menu-" in any letter case and does not contain "premenu".
  // That rules out "MenuAtlas" and "Sheet_Menu_0", which lack the hyphens, and
  // "Loading-PreMenu-Menu-0" despite its "-Menu-". In the second row two names match and the
  // earlier one wins.
  const std::vector<Case> cases = {
      {{"Loading-PreMenu-Menu-0", "Sheet-mEnU-1"}, 1},
      {{"Title_A", "ui-MENU-atlas", "Sheet-Menu-2"}, 1},
      {{"MenuAtlas", "Sheet_Menu_0"}, -1},
      {{"sheet-menu-PREMENU"}, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.loaded));
    // Flag and files are reset together: a set flag makes the bake return at once, and two good
    // files satisfy it without an atlas.
    ds->fleurBaked = false;
    for (const std::string name : {"vods_fleur", "vods_fleur_bot"}) (void)engine::Files::DeleteFile(ArtPath(name));
    // Keeps the textures alive during the bake and lets them go at the end of the case, so they
    // are no candidates for the next one.
    std::vector<std::shared_ptr<engine::Texture>> atlases;
    for (size_t i = 0; i < c.loaded.size(); ++i) {
      // The shade tells the atlases apart, 40 for the first and 80 for the second, while red or
      // green tells the upper fleur from the lower.
      const auto shade = static_cast<uint8_t>(40 * (i + 1));
      atlases.push_back(companiontest::MakeMenuAtlas(c.loaded[i], Color32(shade, 0, 0, 255), Color32(0, shade, 0, 255)));
    }
    ds->TryBakeTabFleurs();
    EXPECT_EQ(ds->fleurBaked, c.baked >= 0);
    EXPECT_EQ(Cached("vods_fleur"), c.baked >= 0);
    EXPECT_EQ(Cached("vods_fleur_bot"), c.baked >= 0);
    if (c.baked < 0) continue;
    const auto shade = static_cast<uint8_t>(40 * (c.baked + 1));
    auto top = Load("vods_fleur");
    auto bot = Load("vods_fleur_bot");
    EXPECT_EQ(top->Width(), 409);
    EXPECT_EQ(top->Height(), 64);
    EXPECT_EQ(bot->Width(), 345);
    EXPECT_EQ(bot->Height(), 47);
    EXPECT_EQ(Color32::FromColor(*top->GetPixel(200, 30)), Color32(shade, 0, 0, 255));
    EXPECT_EQ(Color32::FromColor(*bot->GetPixel(170, 20)), Color32(0, shade, 0, 255));
    // The ratios are width over height of the cut pieces, about 6.39 and 7.34.
    EXPECT_NEAR(ds->botFleurAspWH, 409.0f / 64.0f, 1e-4f);
    EXPECT_NEAR(ds->botFleur2AspWH, 345.0f / 47.0f, 1e-4f);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "VODS tab-fleurs bake atlas='" + c.loaded[size_t(c.baked)] +
                                                 "' 1024x512 top=True bot=True"));
  }
}

TEST_F(VODualScreenFrameArtTest, OnlyTheMissingFleurIsBakedAndThePresentOneKeepsItsRatio) {
  auto present = engine::Texture::Create(10, 5);
  ds->CacheCompanionTex("vods_fleur", present.get());
  // Not read again, but the variable keeps the atlas loaded while the bake looks for it.
  auto atlas = companiontest::MakeMenuAtlas("Sheet-Menu-0");
  ds->TryBakeTabFleurs();
  EXPECT_TRUE(ds->fleurBaked);
  EXPECT_EQ(Load("vods_fleur")->Width(), 10) << "the present file is not replaced";
  // Only a fleur that is cut gets a new ratio. The present 10 x 5 image would give 2, yet the
  // value stays at 6.9.
  EXPECT_FLOAT_EQ(ds->botFleurAspWH, 6.9f);
  EXPECT_EQ(Load("vods_fleur_bot")->Width(), 345);
  EXPECT_NEAR(ds->botFleur2AspWH, 345.0f / 47.0f, 1e-4f);
}

TEST_F(VODualScreenFrameArtTest, ACachedFleurThatDoesNotDecodeIsBakedAgain) {
  auto art = engine::Texture::Create(4, 2);
  ds->CacheCompanionTex("vods_fleur_bot", art.get());
  // A PNG header cut short: the file exists but cannot be decoded, so its presence alone must not
  // count as cached.
  const std::vector<uint8_t> torn = {0x89, 'P', 'N', 'G', 0x0D, 0x0A};
  ASSERT_TRUE(engine::Files::WriteAllBytes(ArtPath("vods_fleur"), torn));
  auto atlas = companiontest::MakeMenuAtlas("Sheet-Menu-0");
  ds->TryBakeTabFleurs();
  EXPECT_TRUE(ds->fleurBaked);
  EXPECT_EQ(Load("vods_fleur")->Width(), 409);
  EXPECT_EQ(Load("vods_fleur_bot")->Width(), 4) << "the good file stays";
  // "bot=True" appears although the lower fleur was not cut again, so it reports that the image is
  // available, not that it was just baked.
  EXPECT_TRUE(log.Contains(LogLevel::Info, "VODS tab-fleurs bake atlas='Sheet-Menu-0' 1024x512 top=True bot=True"));
}

TEST_F(VODualScreenFrameArtTest, WithBothFilesCachedTheBakeNeedsNoAtlas) {
  auto art = engine::Texture::Create(4, 2);
  ds->CacheCompanionTex("vods_fleur", art.get());
  ds->CacheCompanionTex("vods_fleur_bot", art.get());
  ds->TryBakeTabFleurs();
  EXPECT_TRUE(ds->fleurBaked);
  for (const std::string& line : log.Texts()) EXPECT_EQ(line.rfind("VODS tab-fleurs bake", 0), std::string::npos) << line;
  // Once baked, later calls change nothing, even with a file gone.
  ASSERT_TRUE(engine::Files::DeleteFile(ArtPath("vods_fleur")));
  // With a usable atlas loaded and a file missing, only the flag can be what holds the bake back.
  auto atlas = companiontest::MakeMenuAtlas("Sheet-Menu-0");
  ds->TryBakeTabFleurs();
  EXPECT_FALSE(Cached("vods_fleur"));
}

// ---- Divider ----

TEST_F(VODualScreenFrameArtTest, TheDividerLeavesItsCentreToTheDiamondAndItsEndsTransparent) {
  std::shared_ptr<engine::Texture> sep = VOEmbedded::BuildDivider();
  ASSERT_NE(sep, nullptr);
  EXPECT_EQ(sep->Width(), 1170);
  EXPECT_EQ(sep->Height(), 37);
  EXPECT_EQ(sep->name, "VODS_sep");
  EXPECT_EQ(sep->wrapMode, engine::WrapMode::Clamp);
  EXPECT_EQ(sep->filterMode, engine::FilterMode::Bilinear);
  EXPECT_FALSE(sep->HasMipmaps());

  // Row 18 across the gap: the diamond's rim at x 579 and 591, its softer inside (0.55) between.
  for (int x = 579; x <= 591; ++x) {
    // The inside is 0.55 * 255 = 140.25, stored as 140.
    EXPECT_EQ(AlphaAt(*sep, x, 18), x == 579 || x == 591 ? 255 : 140) << x;
  }
  // One row off the centre the diamond is 11 wide, so the gap's ends stay empty.
  EXPECT_EQ(AlphaAt(*sep, 579, 17), 0);
  EXPECT_EQ(AlphaAt(*sep, 591, 19), 0);
  for (int y = 0; y < 37; ++y) {
    EXPECT_EQ(AlphaAt(*sep, 0, y), 0) << y;
    EXPECT_EQ(AlphaAt(*sep, 1169, y), 0) << y;
  }
  struct Pixel {
    int x;
    int y;
    int alpha;
  };
  // The soft rows carry about 0.35 of the line's alpha: 89 beside 255, and 59 beside 169 where the
  // line is still fading in. Where shapes overlap the higher alpha stays. At x 560 the line's 242
  // beats the dot's 128 on row 18, but one row off the line has only about 85 and the dot shows.
  const std::vector<Pixel> pixels = {
      {300, 18, 255}, {300, 17, 89}, {300, 16, 0},  // full line, its soft edge rows
      {100, 18, 169}, {100, 19, 59},                 // still fading in
      {560, 18, 242}, {560, 17, 128},                // the line wins over the faint dot, off its row it does not
      {569, 19, 230},                                // a bright dot
      {585, 23, 255}, {585, 24, 0},                  // the diamond's top
      {581, 17, 255}, {582, 17, 140},                // rim and inside one row off the centre
  };
  for (const Pixel& p : pixels) EXPECT_EQ(AlphaAt(*sep, p.x, p.y), p.alpha) << p.x << "," << p.y;
  // Every pixel stays white: only alphas are drawn.
  const auto all = sep->ReadAll();
  ASSERT_TRUE(all);
  // Transparent pixels are white as well, so bilinear filtering does not mix a dark colour into
  // the soft edges.
  for (const Color32& c : *all) {
    ASSERT_EQ(c.r, 255);
    ASSERT_EQ(c.g, 255);
    ASSERT_EQ(c.b, 255);
  }
}

TEST_F(VODualScreenFrameArtTest, PutOnlyEverRaisesAnAlphaInsideTheImage) {
  struct Case {
    int x;
    int y;
    float a;
    uint8_t want;  // alpha of pixel (2, 1), which starts at 100
  };
  // 0.2 is 51 and loses to the 100 already there. The x limits need their own check, because a
  // wrong x can still give a valid index: (4, 1) would land on index 8, the start of the next row,
  // and (-1, 1) on index 3, the end of the row before.
  const std::vector<Case> cases = {
      {2, 1, 0.2f, 100},  // lower: kept
      {2, 1, 0.5f, 128},  // 127.5 to the even neighbour
      {2, 1, 3.0f, 255},  // clamped
      {4, 1, 1.0f, 100},  // x = w
      {2, 3, 1.0f, 100},  // y = h
      {-1, 1, 1.0f, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " " << c.a);
    std::vector<Color32> px(4 * 3, Color32(10, 20, 30, 0));
    px[1 * 4 + 2].a = 100;
    VOEmbedded::Put(px, 4, 3, c.x, c.y, c.a);
    EXPECT_EQ(px[1 * 4 + 2], Color32(10, 20, 30, c.want));
    int touched = 0;
    // Index 6 is pixel (2, 1) in a row width of 4; every other alpha must still be 0, which
    // exposes a write that wrapped into a neighbouring row.
    for (size_t i = 0; i < px.size(); ++i) touched += i != 6 && px[i].a != 0 ? 1 : 0;
    EXPECT_EQ(touched, 0);
  }
  // A size larger than the buffer is no licence to write past it.
  std::vector<Color32> small(2);
  // The position is valid for 1170 x 37 but its index, 18 * 1170 + 600 = 21660, is far beyond the
  // two pixels held.
  VOEmbedded::Put(small, 1170, 37, 600, 18, 1.0f);
  EXPECT_EQ(small[0].a, 0);
}

TEST_F(VODualScreenFrameArtTest, BuiltInImagesExistOnlyForTheDividers) {
  for (const std::string name : {"vods_sep_top", "vods_sep_bot"}) {
    auto t = VOEmbedded::LoadTexture(name);
    ASSERT_NE(t, nullptr) << name;
    EXPECT_EQ(t->Width(), VOEmbedded::SEP_W);
    EXPECT_EQ(t->Height(), VOEmbedded::SEP_H);
  }
  // Other names yield null, so a caller has to be ready for that; the fleurs come from the bake
  // instead.
  for (const std::string name : {"vods_fleur", "vods_fleur_bot", "vologo", ""}) {
    EXPECT_EQ(VOEmbedded::LoadTexture(name), nullptr) << name;
  }
}

// ---- Pill ----

TEST_F(VODualScreenFrameArtTest, ThePillIsAWhiteStadiumWithTransparentEnds) {
  std::shared_ptr<engine::Sprite> pill = ds->MakePillSprite();
  ASSERT_NE(pill, nullptr);
  const engine::Texture& t = *pill->GetTexture();
  EXPECT_EQ(t.Width(), 64);
  EXPECT_EQ(t.Height(), 32);
  EXPECT_EQ(pill->PixelRect(), engine::Rect(0.0f, 0.0f, 64.0f, 32.0f));
  EXPECT_EQ(pill->Pivot(), engine::Vec2(0.5f, 0.5f));
  // At 100 pixels per unit, 64 x 32 pixels measure 0.64 x 0.32.
  EXPECT_NEAR(pill->LocalBounds().Size().x, 0.64f, 1e-5f);
  EXPECT_NEAR(pill->LocalBounds().Size().y, 0.32f, 1e-5f);
  EXPECT_EQ(ds->frameAssets.size(), 2u) << "texture and sprite are owned";

  EXPECT_EQ(AlphaAt(t, 0, 0), 0);
  EXPECT_EQ(AlphaAt(t, 31, 15), 255);
  for (int y = 0; y < 32; ++y) {
    EXPECT_EQ(AlphaAt(t, 0, y), 0) << y;
    EXPECT_EQ(AlphaAt(t, 63, y), 0) << y;
  }
  // The soft edge, fraction dropped: half a pixel past the radius of 14.5.
  EXPECT_EQ(AlphaAt(t, 15, 1), 127);
  // Rows 1 and 30 are both 14.5 from the middle at 15.5, where coverage is one half. 127.5 is cut
  // to 127 here, whereas Put rounds the same value to 128.
  EXPECT_EQ(AlphaAt(t, 40, 30), 127);
  EXPECT_EQ(AlphaAt(t, 40, 0), 0);
  EXPECT_EQ(Color32::FromColor(*t.GetPixel(31, 15)), Color32(255, 255, 255, 255));

  ds->DestroyOwnedAssets();
  // Destroying the assets frees the graphics resource, which shows as a handle of 0 on the texture
  // object.
  EXPECT_EQ(t.NativeHandle(), 0);
}

}  // namespace
