/*
 * Checks how VOMods brings mod sheets onto game textures, from files on disk to single pixels. The
 * collection and atlas tests write PNGs below the mods folder, register the mod, build game
 * collections or textures and then call Tick, which does the loading and swapping; they look at
 * materials, pixels, log lines and VOMods' static bookkeeping, and several end with a restore. The
 * HUD tests go around the files and hand small painted textures to RepairHudSheet, where every
 * expected pixel can be worked out by hand. Colours that went through a conversion are compared
 * with a tolerance, restored atlases exactly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "engine/core/Color32.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/platform/Files.h"
#include "engine/render/Material.h"
#include "engine/render/Png.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "engine/sprites/SpriteCollectionData.h"
#include "port/mods/VOMods.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::Color32;
using engine::Files;

// The colours lie far apart in at least one channel, so the tolerance in Near cannot take one for
// another.
constexpr Color32 Red{200, 10, 20, 255};
constexpr Color32 Green{10, 220, 30, 255};
constexpr Color32 Blue{5, 6, 250, 255};
constexpr Color32 Clear{0, 0, 0, 0};
constexpr Color32 White{255, 255, 255, 255};

std::vector<uint8_t> Png(int w, int h, Color32 c) {
  std::vector<uint8_t> rgba;
  for (int i = 0; i < w * h; ++i) rgba.insert(rgba.end(), {c.r, c.g, c.b, c.a});
  auto bytes = engine::EncodePngImage(w, h, rgba);
  // A failed encode is reported here and yields an empty file body, so the test goes on to fail at
  // its own checks instead of reading an empty optional.
  EXPECT_TRUE(bytes.has_value());
  return bytes.value_or(std::vector<uint8_t>{});
}

std::shared_ptr<engine::Texture> Tex(int w, int h, Color32 c, const std::string& name = "Game_Tex") {
  auto t = engine::Texture::Create(w, h);
  t->name = name;
  // Matters where a scaled copy samples beyond the outermost pixel centre: with a repeating
  // texture, a sample at pixel coordinate 0.25 would blend in the last column, while clamping
  // stays with the first.
  t->wrapMode = engine::WrapMode::Clamp;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) t->SetPixel(x, y, c.ToColor());
  }
  return t;
}

// The end coordinates are exclusive: 0, 0, 4, 4 paints columns and rows 0 to 3, which matches the
// cells given to Def.
void Fill(engine::Texture& t, int x0, int y0, int x1, int y1, Color32 c) {
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) t.SetPixel(x, y, c.ToColor());
  }
}

Color32 At(const engine::Texture& t, int x, int y) {
  const auto block = t.ReadBlock(x, y, 1, 1);
  // The fallback for a failed read matches none of the test colours, not even Clear, from which it
  // is 2 away in green. A failed read therefore cannot pass a Near check.
  return block ? (*block)[0] : Color32{1, 2, 3, 4};
}

// Allows one step per channel, alpha included, for rounding between float and byte colours: 220
// against 221 is near, 220 against 222 is not.
bool Near(Color32 a, Color32 b) {
  auto d = [](uint8_t p, uint8_t q) { return std::abs(int(p) - int(q)) <= 1; };
  return d(a.r, b.r) && d(a.g, b.g) && d(a.b, b.b) && d(a.a, b.a);
}

// Cells in pixels of a sheet of the given size, as a sprite definition's four uvs.
engine::SpriteDefinition Def(const std::string& name, int x0, int y0, int x1, int y1, int w, int h) {
  engine::SpriteDefinition d;
  d.name = name;
  const float u0 = float(x0) / float(w);
  const float u1 = float(x1) / float(w);
  const float v0 = float(y0) / float(h);
  const float v1 = float(y1) / float(h);
  // Corner order is low u and low v, high u, high v, then both high. Cell x 12 to 20 of a sheet 24
  // wide gives u from 0.5 to 0.8333. As these are fractions, one definition fits sheets of
  // different pixel sizes.
  d.uvs = {{u0, v0}, {u1, v0}, {u0, v1}, {u1, v1}};
  return d;
}

class VOModsPassesTest : public testsupport::EngineTest {
 protected:
  std::string Root() const { return Files::Combine(PersistentFolder(), "mods"); }
  // A failing ASSERT leaves only this helper, not the calling test, so a file that could not be
  // written also shows up as later failures there.
  void Put(const std::string& relative, const std::vector<uint8_t>& bytes) const {
    const std::string path = Files::Combine(Root(), relative);
    ASSERT_TRUE(Files::CreateFolder(Files::DirectoryName(path)));
    ASSERT_TRUE(Files::WriteAllBytes(path, bytes));
  }
  void Tick(int frames = 1, bool enabled = true) {
    for (int i = 0; i < frames; ++i) {
      // Time has to move on before each call, or the next Tick would not be due for a rescan; this
      // is why one round here can be counted as one scan.
      Frames(1, 2.1);
      VOMods::Tick(enabled, true, 0);
    }
  }
  std::shared_ptr<engine::Material> Mat(std::shared_ptr<engine::Texture> tex) {
    auto m = engine::Material::Create(engine::Shader::Find("Sprites/Default"));
    m->SetMainTexture(std::move(tex));
    // The fixture shares ownership of each material it hands out. A test that wants a material to
    // die has to clear this list as well as the collection's own.
    keep.push_back(m);
    return m;
  }
  // A collection outside the scenes with `pages` page materials and, optionally, a main one,
  // all showing `tex`.
  engine::SpriteCollectionData& Collection(const std::string& name, const std::shared_ptr<engine::Texture>& tex,
                                           int pages = 1, bool main = false) {
    engine::SceneObject& holder = engine::SceneObject::CreateIn(engine::World::AssetScene(), name, true);
    auto& c = holder.AddComponent<engine::SpriteCollectionData>();
    c.collectionName = name;
    // Each page gets a material of its own even though all show the same texture, so swaps are
    // counted per page and not per texture.
    for (int i = 0; i < pages; ++i) c.materials.push_back(Mat(tex));
    if (main) c.material = Mat(tex);
    return c;
  }
  int Lines(const std::string& prefix) const {
    const auto texts = log.Texts();
    return int(std::count_if(texts.begin(), texts.end(), [&](const std::string& t) { return t.starts_with(prefix); }));
  }

  std::vector<std::shared_ptr<engine::Material>> keep;
};

// ---- Collection pass ----

TEST_F(VOModsPassesTest, CollectionsTakeTheirWantedSheetsByAliasAndPage) {
  const auto game = Tex(4, 4, Red);
  Put("Mod_A/hud.png", Png(4, 4, Green));
  Put("Mod_A/sprint.png", Png(4, 4, Blue));
  Put("Mod_A/hud_soulorb_fills.png", Png(4, 4, Blue));
  VOMods::RegisterImported("Mod_A", "A");
  engine::SpriteCollectionData& hud = Collection("Hud Cln", game, 2, true);
  engine::SpriteCollectionData& fills = Collection("HUD_SoulOrb_Fills", game);
  engine::SpriteCollectionData& hero = Collection("Ostrel", game, 3, true);
  // An instance material at index 0 belongs to page 0, whose sheet is not among the files, so it
  // has to keep the game's texture like materials[0].
  hero.materialInstances.push_back(Mat(game));
  Tick();

  const auto hudSheet = VOMods::want.at("hud")->tex;
  const auto sprint = VOMods::want.at("sprint")->tex;
  EXPECT_EQ(hud.materials[0]->MainTexture(), hudSheet);
  EXPECT_EQ(hud.materials[1]->MainTexture(), hudSheet);
  EXPECT_EQ(hud.material->MainTexture(), hudSheet);
  EXPECT_TRUE(VOMods::hudRepaired.contains(engine::Ref<engine::Texture>(hudSheet.get())));
  EXPECT_EQ(fills.materials[0]->MainTexture(), game) << "the orb fills are never swapped";
  EXPECT_EQ(hero.materials[0]->MainTexture(), game) << "page 0 wants the missing `ostrel` sheet";
  EXPECT_EQ(hero.material->MainTexture(), game);
  EXPECT_EQ(hero.materials[1]->MainTexture(), sprint);
  EXPECT_EQ(hero.materials[2]->MainTexture(), sprint) << "pages past the table take the last page";
  EXPECT_EQ(hero.materialInstances[0]->MainTexture(), game);
  // Five swaps are two pages and the main material of the HUD, plus pages 1 and 2 of Ostrel. Three
  // sheets are wanted because the orb fills' file still counts, although it is never shown.
  EXPECT_TRUE(log.Contains("VOMODS applied 5 material swaps (3 sheets wanted)"));

  // A steady rescan changes nothing and says nothing.
  log.Clear();
  // Materials that already show their sheet count as no swap, and without a swap the summary line
  // is left out.
  Tick();
  EXPECT_EQ(Lines("VOMODS applied"), 0);

  // Skins off puts the game's textures back.
  Tick(1, false);
  EXPECT_TRUE(VOMods::orig.empty());
  EXPECT_EQ(hud.material->MainTexture(), game);
  EXPECT_EQ(hero.materials[2]->MainTexture(), game);
}

TEST_F(VOModsPassesTest, OnlyFilesWhoseKeyAPassAsksForAreDecoded) {
  const auto game = Tex(4, 4, Red);
  Put("Mod_A/hud.png", Png(4, 4, Green));
  Put("Mod_A/Screenshot_01.png", Png(8, 8, Blue));
  Put("Mod_A/atlas_a.png", Png(64, 1, Green));
  VOMods::RegisterImported("Mod_A", "A");
  engine::SpriteCollectionData& hud = Collection("Hud Cln", game);
  const auto atlas = Tex(64, 1, Red, "Atlas_A");
  Tick(3);

  // The key is listed as soon as the file is found; decoding is a separate step that leaves `tex`
  // null until a pass asks for the sheet.
  ASSERT_EQ(VOMods::want.count("screenshot_01"), 1u);
  EXPECT_EQ(VOMods::want.at("screenshot_01")->tex, nullptr) << "no game sheet and no pass names it";
  EXPECT_NE(VOMods::want.at("hud")->tex, nullptr);
  EXPECT_EQ(hud.materials[0]->MainTexture(), VOMods::want.at("hud")->tex);
  EXPECT_TRUE(Near(At(*atlas, 0, 0), Green));
  EXPECT_EQ(VOMods::want.at("atlas_a")->tex, nullptr) << "the atlas pass reads its file for the one copy";
  // A null `tex` alone would not rule out that a file was decoded and the texture left lying
  // around, so the loaded textures are searched by the name a decoded sheet would carry.
  for (const engine::Texture* t : engine::Texture::AllLoaded()) {
    EXPECT_NE(t->name, "VOMODS_Screenshot_01");
    EXPECT_NE(t->name, "VOMODS_atlas_a");
  }
}

TEST_F(VOModsPassesTest, ALaterSheetThatDoesNotDecodeGivesWayToTheEarlierModsSheet) {
  const auto game = Tex(4, 4, Red);
  const std::vector<uint8_t> garbage(64, 0x5a);
  Put("Mod_A/hud.png", Png(4, 4, Green));
  Put("Mod_B/hud.png", garbage);
  Put("Mod_A/atlas_a.png", Png(64, 1, Green));
  Put("Mod_B/atlas_a.png", garbage);
  VOMods::RegisterImported("Mod_A", "A");
  VOMods::RegisterImported("Mod_B", "B");
  ASSERT_EQ(VOMods::List().size(), 2u);
  // The order is a precondition: the later mod wins a shared key, so Mod_B's broken files are
  // tried first and the fall back to Mod_A really happens.
  ASSERT_EQ(VOMods::List()[0].id, "Mod_A");
  engine::SpriteCollectionData& hud = Collection("Hud Cln", game);
  const auto atlas = Tex(64, 1, Red, "Atlas_A");
  Tick(3);

  const VOMods::Sheet* sheet = VOMods::LiveSheet("hud");
  ASSERT_NE(sheet, nullptr);
  EXPECT_EQ(sheet->modId, "Mod_A");
  const auto shown = hud.materials[0]->MainTexture();
  ASSERT_NE(shown, game);
  EXPECT_EQ(shown, sheet->tex);
  EXPECT_TRUE(Near(At(*shown, 1, 1), Green));
  EXPECT_TRUE(Near(At(*atlas, 0, 0), Green)) << "the atlas pass falls back the same way";
}

TEST_F(VOModsPassesTest, ALinkedSheetIsNotReadThroughItsLink) {
  const auto game = Tex(4, 4, Red);
  const std::string outside = Files::Combine(PersistentFolder(), "elsewhere/hud.png");
  ASSERT_TRUE(Files::CreateFolder(Files::DirectoryName(outside)));
  ASSERT_TRUE(Files::WriteAllBytes(outside, Png(4, 4, Green)));
  // This ordinary file creates the Mod_A folder that the link below goes into. It also proves that
  // the folder was scanned, so the absent `hud` key must come from the link.
  Put("Mod_A/sprint.png", Png(4, 4, Blue));
  std::error_code ec;
  // The link's target is a valid PNG, so following it would turn the HUD green. With the
  // error_code overload a refused link does not throw but stops the test at the next line.
  std::filesystem::create_symlink(outside, Files::Combine(Root(), "Mod_A/hud.png"), ec);
  ASSERT_FALSE(ec) << ec.message();
  VOMods::RegisterImported("Mod_A", "A");
  engine::SpriteCollectionData& hud = Collection("Hud Cln", game);
  Tick();
  EXPECT_EQ(VOMods::want.count("hud"), 0u);
  EXPECT_EQ(VOMods::want.count("sprint"), 1u);
  EXPECT_EQ(hud.materials[0]->MainTexture(), game);
}

TEST_F(VOModsPassesTest, TheFirstSwapIsWhatTheRestoreBringsBack) {
  const auto game = Tex(2, 2, Red);
  const auto a = Tex(2, 2, Green, "A");
  const auto b = Tex(2, 2, Blue, "B");
  const auto m = Mat(game);
  // The result is the number of materials changed: 1 for a new texture, 0 when it is already
  // shown. The backup is taken at the first change only, so after game, A, B the restore goes
  // straight back to game.
  EXPECT_EQ(VOMods::SwapOne(m.get(), a), 1);
  EXPECT_EQ(VOMods::SwapOne(m.get(), a), 0);
  EXPECT_EQ(VOMods::SwapOne(m.get(), b), 1);
  EXPECT_EQ(VOMods::SwapMats({}, b), 0);
  EXPECT_EQ(VOMods::SwapMatsPaged({m}, {}), 0);
  VOMods::RestoreAll();
  EXPECT_EQ(m->MainTexture(), game);
  EXPECT_TRUE(VOMods::orig.empty());
}

TEST_F(VOModsPassesTest, ADeadMaterialLeavesTheBackups) {
  const auto game = Tex(2, 2, Red);
  Put("Mod_A/hud.png", Png(2, 2, Green));
  VOMods::RegisterImported("Mod_A", "A");
  engine::SpriteCollectionData& hud = Collection("hud cln", game);
  Tick();
  ASSERT_EQ(VOMods::orig.size(), 1u);
  // Both holders have to let go before the material dies. The next Apply must then drop its backup
  // entry, which has nothing left to restore.
  hud.materials.clear();
  keep.clear();
  VOMods::Apply(false);
  EXPECT_TRUE(VOMods::orig.empty());
}

// ---- Atlas pass ----

TEST_F(VOModsPassesTest, AtlasesNamedAfterASheetAreSkinnedInPlaceWithinTheSizeLimits) {
  Put("Mod_A/atlas_a.png", Png(64, 1, Green));
  Put("Mod_A/icon.png", Png(64, 1, Green));
  VOMods::RegisterImported("Mod_A", "A");
  struct Case {
    int width;
    const char* name;
    bool skinned;
  };
  // Widths 64 and 4096 are the accepted ends, 63 and 4097 lie just outside. Case in the name does
  // not matter. Icon has a fitting file and width and is still refused, and so is a texture whose
  // name carries the VOMODS_ prefix of loaded sheets.
  const std::vector<Case> cases = {
      {63, "Atlas_A", false}, {64, "Atlas_A", true},   {4096, "ATLAS_A", true},
      {4097, "atlas_a", false}, {64, "Icon", false}, {64, "VOMODS_atlas_a", false},
  };
  std::vector<std::shared_ptr<engine::Texture>> atlases;
  std::vector<std::vector<Color32>> before;
  for (const Case& c : cases) {
    atlases.push_back(Tex(c.width, 1, Red, c.name));
    // Every third pixel is half transparent with a colour of its own, so a backup that lost alpha,
    // colour or position would show up in the exact comparison after the restore.
    for (int x = 0; x < c.width; x += 3) atlases.back()->SetPixel(x, 0, engine::Color(0.2f, 0.4f, 0.6f, 0.5f));
    before.push_back(atlases.back()->ReadAll().value_or(std::vector<Color32>{}));
  }
  Tick();

  for (size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(std::string(cases[i].name) + " " + std::to_string(cases[i].width));
    const engine::Texture& t = *atlases[i];
    if (cases[i].skinned) {
      EXPECT_TRUE(Near(At(t, 0, 0), Green));
      EXPECT_TRUE(Near(At(t, t.Width() - 1, 0), Green)) << "a PNG of another size is scaled over the whole atlas";
    } else {
      EXPECT_EQ(t.ReadAll(), before[i]);
    }
  }
  EXPECT_TRUE(log.Contains("VOMODS atlas 'Atlas_A' skinned in place (64x1)"));
  EXPECT_TRUE(log.Contains("VOMODS atlas 'ATLAS_A' skinned in place (4096x1)"));
  EXPECT_EQ(engine::RenderTarget::Active(), nullptr) << "the scaling leaves the active target as it was";
  EXPECT_EQ(VOMods::atlasOrig.size(), 2u);

  // Restore gives the game's pixels back and frees the copies.
  std::vector<std::shared_ptr<engine::Texture>> copies;
  // The copies are held here because the restore empties atlasOrig. A native handle of 0 on a
  // texture that is still owned shows that it was released explicitly and not just by its last
  // reference.
  for (const auto& [atlas, bak] : VOMods::atlasOrig) copies.push_back(bak.copy);
  VOMods::RestoreAll();
  for (size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(atlases[i]->ReadAll(), before[i]) << "exactly the game's pixels";
  for (const auto& copy : copies) EXPECT_EQ(copy->NativeHandle(), 0);
  EXPECT_TRUE(VOMods::atlasOrig.empty());
  EXPECT_TRUE(VOMods::atlasDone.empty());
}

TEST_F(VOModsPassesTest, TheScanSettlesAfterEightQuietScansUntilTheNextRebuild) {
  Put("Mod_A/atlas_a.png", Png(64, 1, Green));
  Put("Mod_A/atlas_b.png", Png(64, 1, Green));
  VOMods::RegisterImported("Mod_A", "A");
  const auto a = Tex(64, 1, Red, "Atlas_A");
  Tick();  // skins it, and counts the first quiet scan
  EXPECT_EQ(VOMods::atlasQuiet, 1);
  // One quiet scan came from the first Tick, so these six make seven, and the single Tick after
  // them is the eighth that settles the scan.
  Tick(6);
  EXPECT_FALSE(VOMods::atlasSettled) << "seven quiet scans";
  Tick();
  EXPECT_TRUE(VOMods::atlasSettled);

  const auto late = Tex(64, 1, Red, "Atlas_B");
  Tick(3);
  EXPECT_TRUE(Near(At(*late, 0, 0), Red)) << "a settled scan does not look for new atlases";
  VOMods::dirty = true;
  Tick();
  EXPECT_FALSE(VOMods::atlasSettled);
  EXPECT_TRUE(Near(At(*late, 0, 0), Green));

  // A skinned atlas that goes away takes its backup copy with it.
  ASSERT_EQ(VOMods::atlasOrig.count(engine::Ref<engine::Texture>(a.get())), 1u);
  // Taken while the atlas is still alive, since the entry and its key are gone after the pass. Of
  // the two backups only Atlas_B's is left at the end.
  const auto copy = VOMods::atlasOrig.at(engine::Ref<engine::Texture>(a.get())).copy;
  a->Release();
  VOMods::AtlasPass(false);
  EXPECT_EQ(copy->NativeHandle(), 0);
  EXPECT_EQ(VOMods::atlasOrig.size(), 1u);
}

TEST_F(VOModsPassesTest, AnAtlasWithoutPixelsIsReportedAndItsCollectionTakesTheSheetBySwap) {
  Put("Mod_A/atlas_a.png", Png(64, 1, Green));
  VOMods::RegisterImported("Mod_A", "A");
  const auto atlas = Tex(64, 1, Red, "Atlas_A");
  atlas->Upload(false, true);  // resident, but its pixels are gone from the CPU side
  // The collection bears the atlas's name, so the collection pass asks for the same key. Skinning
  // in place fails for lack of pixels, but swapping the material's texture needs none.
  engine::SpriteCollectionData& c = Collection("Atlas_A", atlas);
  Tick();
  EXPECT_EQ(Lines("VOMODS atlas 'Atlas_A' skinned in place"), 0);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "VOMODS atlas 'Atlas_A' err texture conversion failed"));
  // A failed atlas is marked as done too, so later scans do not try it again and repeat the error.
  EXPECT_TRUE(VOMods::atlasDone.contains(engine::Ref<engine::Texture>(atlas.get())));
  EXPECT_EQ(c.materials[0]->MainTexture(), VOMods::want.at("atlas_a")->tex) << "the swap shows the sheet";
}

TEST_F(VOModsPassesTest, AnAtlasWhoseSheetNoLongerLoadsIsDoneAndKeepsItsPixels) {
  Put("Mod_A/atlas_a.png", Png(64, 1, Green));
  VOMods::RegisterImported("Mod_A", "A");
  Tick();
  // The entry in `want` was made by the Tick before and keeps its path, so the pass learns that
  // the file is gone only when it tries to read it.
  ASSERT_TRUE(Files::DeleteFile(VOMods::want.at("atlas_a")->file));
  const auto a = Tex(64, 1, Red, "Atlas_A");
  VOMods::AtlasPass(false);
  EXPECT_TRUE(VOMods::atlasDone.contains(engine::Ref<engine::Texture>(a.get())));
  EXPECT_TRUE(Near(At(*a, 0, 0), Red));
  EXPECT_EQ(VOMods::atlasQuiet, 1) << "a failed atlas counts as done for settling";
}

// ---- HUD sheet repair ----

class HudRepairTest : public VOModsPassesTest {
 protected:
  // The HUD collection showing `game`, with the given definitions.
  engine::SpriteCollectionData& Hud(const std::shared_ptr<engine::Texture>& game,
                                    std::vector<engine::SpriteDefinition> defs) {
    // The upper case name must be recognised as the HUD collection just like "Hud Cln" and "hud
    // cln" in the other tests.
    engine::SpriteCollectionData& c = Collection("HUD CLN", game, 1, true);
    c.SetDefinitions(std::move(defs));
    return c;
  }
};

TEST_F(HudRepairTest, AFilledSheetIsLeftAloneAndSilent) {
  const auto game = Tex(8, 4, Red);
  const auto skin = Tex(8, 4, Green, "VOMODS_hud");
  engine::SpriteCollectionData& c = Hud(game, {Def("bar_0001", 0, 0, 4, 4, 8, 4), Def("bar_0002", 4, 0, 8, 4, 8, 4)});
  const int uploads = skin->UploadCount();
  log.Clear();
  VOMods::RepairHudSheet(&c, skin);
  EXPECT_TRUE(log.Texts().empty());
  EXPECT_EQ(skin->UploadCount(), uploads);
  EXPECT_TRUE(Near(At(*skin, 0, 0), Green));
  // Once per texture.
  Fill(*skin, 0, 0, 4, 4, Clear);
  // A first call would refill this emptied cell from the game's sheet. It stays clear because the
  // texture was already handled, even though nothing had needed repair then.
  VOMods::RepairHudSheet(&c, skin);
  EXPECT_TRUE(Near(At(*skin, 0, 0), Clear));
}

TEST_F(HudRepairTest, AnEmptyIdleCellIsFittedFromTheHighestAppearFrame) {
  constexpr int W = 24;
  constexpr int H = 8;
  // Skin: frame 2 (green, x 0..4; its right neighbour green too), frame 1 (blue, x 8..12),
  // the idle cell x 12..20 empty.
  const auto skin = Tex(W, H, Clear, "VOMODS_hud");
  // Frame 2 covers only columns 0 to 3. The paint runs on to column 7 so that samples at the
  // frame's right edge, which may blend in the neighbour, stay pure green.
  Fill(*skin, 0, 0, 8, H, Green);
  Fill(*skin, 8, 0, 12, H, Blue);
  // The game's idle sprite is visible on x 14..18, y 1..7 of its cell.
  const auto game = Tex(W, H, Clear);
  Fill(*game, 14, 1, 18, 7, Red);
  engine::SpriteCollectionData& c =
      Hud(game, {Def("appear_v020002", 0, 0, 4, H, W, H), Def("appear_v020001", 8, 0, 12, H, W, H),
                 Def("appear_v02abcd", 20, 0, 24, H, W, H), Def("idle_v020001", 12, 0, 20, H, W, H)});
  // Painted so that this frame is a usable source in every other way. Red in the idle cell would
  // mean that it was chosen despite its suffix.
  Fill(*skin, 20, 0, 24, H, Red);  // a frame whose suffix is no number never wins
  VOMods::RepairHudSheet(&c, skin);

  // Box 4 x 6 at (2, 1); source 4 x 8 is height-limited: 3 x 6, centred at x 2.5.
  for (int y = 0; y < H; ++y) {
    for (int x = 12; x < 20; ++x) {
      // The scale is the smaller of 4/4 and 6/8, so 4 x 8 becomes 3 x 6. The left edge 2 + (4 - 3)
      // / 2 = 2.5 drops to 2, and with the cell starting at 12 the copy fills columns 14 to 16 and
      // rows 1 to 6.
      const bool inside = x >= 14 && x <= 16 && y >= 1 && y <= 6;
      EXPECT_TRUE(Near(At(*skin, x, y), inside ? Green : Clear)) << x << "," << y;
    }
  }
  EXPECT_TRUE(log.Contains("VOMODS hud sheet repair: 1 blank->skin-sibling, 0 blank->vanilla, 0 outlier->medoid"));
}

TEST_F(HudRepairTest, AnotherFamilysEmptyCellIsStretchedFromTheGamesCellAndTheFirstNameWins) {
  // The game's sheet is half the skin's size: its cell x 0..2 is red, x 2..4 blue.
  const auto game = Tex(4, 2, Blue);
  Fill(*game, 0, 0, 2, 2, Red);
  const auto skin = Tex(8, 4, Clear, "VOMODS_hud");
  // The cell's u range 0 to 0.5 means four columns of the skin but two of the game's sheet, so the
  // copy has to enlarge by two.
  engine::SpriteCollectionData& c = Hud(game, {Def("bar_0001", 0, 0, 4, 4, 8, 4), Def("bar_0001", 4, 0, 8, 4, 8, 4)});
  VOMods::RepairHudSheet(&c, skin);

  // Skin column j samples the game at pixel coordinate (j + 0.5) / 2: 0.25, 0.75 and 1.25 are
  // red, 1.75 is a quarter of the way to blue.
  const Color32 mixed = Color32::FromColor(engine::Color::Lerp(Red.ToColor(), Blue.ToColor(), 0.25f));
  for (int y = 0; y < 4; ++y) {
    EXPECT_TRUE(Near(At(*skin, 0, y), Red));
    EXPECT_TRUE(Near(At(*skin, 2, y), Red));
    EXPECT_TRUE(Near(At(*skin, 3, y), mixed));
    EXPECT_TRUE(Near(At(*skin, 5, y), Clear)) << "the second cell of the same name is not looked at";
  }
  EXPECT_TRUE(log.Contains("VOMODS hud sheet repair: 0 blank->skin-sibling, 1 blank->vanilla, 0 outlier->medoid"));
}

TEST_F(HudRepairTest, ACellFarOutsideTheSheetSpansTheWholeSheet) {
  const auto game = Tex(8, 4, Red);
  const auto skin = Tex(8, 4, Clear, "VOMODS_hud");
  engine::SpriteDefinition far;
  far.name = "bar_0001";
  // Scaled by the sheet size these values are far beyond what an int can hold, and converting such
  // a float is undefined in C++. The cell has to be limited to the sheet before it becomes pixel
  // positions.
  far.uvs = {{-1e30f, -1e30f}, {1e30f, -1e30f}, {-1e30f, 1e30f}, {1e30f, 1e30f}};
  VOMods::RepairHudSheet(&Hud(game, {far}), skin);
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 8; ++x) EXPECT_TRUE(Near(At(*skin, x, y), Red)) << x << "," << y;
  }
  EXPECT_TRUE(log.Contains("VOMODS hud sheet repair: 0 blank->skin-sibling, 1 blank->vanilla, 0 outlier->medoid"));
}

// 12 x 12 coin patterns, so that each signature sample hits a pixel centre.
using Pattern = std::function<bool(int x, int y)>;
const Pattern Checker = [](int x, int y) { return (x + y) % 2 == 1; };
const Pattern Columns = [](int x, int) { return x % 2 == 1; };
const Pattern Rows = [](int, int y) { return y % 2 == 1; };
Pattern Mix(const Pattern& a, const Pattern& b, int columnsOfA) {
  // Captures by value: with a reference, `columnsOfA` would be gone as soon as Mix returns, while
  // the pattern is called much later.
  return [=](int x, int y) { return x < columnsOfA ? a(x, y) : b(x, y); };
}

TEST_F(HudRepairTest, CoinFramesUnlikeTheirMedoidAreReplaced) {
  struct Case {
    const char* name;
    std::vector<Pattern> frames;
    // Whether the last frame ends as the first one.
    bool lastReplaced;
    float minCorr;  // range of the last frame's correlation with the first
    float maxCorr;
  };
  // Checker, Columns and Rows correlate at 0 with each other. Sharing 6 of 12 columns with Checker
  // gives 0.5, under the 0.55 limit; sharing 9 gives about 0.75. With two Checkers and one odd
  // frame, a Checker averages 0.5 over the other two and can serve as medoid; with three different
  // patterns no frame can.
  const std::vector<Case> cases = {
      {"two frames: no outlier step", {Checker, Columns}, false, -0.1f, 0.1f},
      {"three frames, the odd one uncorrelated", {Checker, Checker, Columns}, true, -0.1f, 0.1f},
      {"half like the medoid: below 0.55", {Checker, Checker, Mix(Checker, Columns, 6)}, true, 0.4f, 0.55f},
      {"three quarters like it: kept", {Checker, Checker, Mix(Checker, Columns, 9)}, false, 0.55f, 0.9f},
      {"no frame typical enough: best mean under 0.4", {Checker, Columns, Rows}, false, -0.1f, 0.1f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int n = int(c.frames.size());
    const int w = 12 * n;
    const auto game = Tex(w, 12, Red);
    // Each case needs a new skin, because a texture that was repaired once is skipped from then
    // on.
    const auto skin = Tex(w, 12, Clear, "VOMODS_hud");
    std::vector<engine::SpriteDefinition> defs;
    for (int f = 0; f < n; ++f) {
      for (int y = 0; y < 12; ++y) {
        for (int x = 0; x < 12; ++x) skin->SetPixel(12 * f + x, y, (c.frames[size_t(f)](x, y) ? White : Clear).ToColor());
      }
      defs.push_back(Def("HUD_coin_v02" + std::to_string(f), 12 * f, 0, 12 * f + 12, 12, w, 12));
    }
    const auto sig = [&](int f) {
      return VOMods::RectSig(*skin, float(12 * f) / float(w), 0.0f, float(12 * f + 12) / float(w), 1.0f, 12);
    };
    // Checks the input before the repair: if the patterns did not fall on the intended side of the
    // limit, the outcome below would prove nothing.
    const float corr = VOMods::SigCorr(sig(n - 1), sig(0));
    EXPECT_GE(corr, c.minCorr);
    EXPECT_LT(corr, c.maxCorr);
    const std::vector<float> before = sig(n - 1);
    log.Clear();
    VOMods::RepairHudSheet(&Hud(game, defs), skin);
    const std::vector<float> after = sig(n - 1);
    if (c.lastReplaced) {
      const std::vector<float> medoid = sig(0);
      ASSERT_EQ(after.size(), medoid.size());
      for (size_t i = 0; i < after.size(); ++i) EXPECT_NEAR(after[i], medoid[i], 1e-4f) << i;
      EXPECT_TRUE(log.Contains("VOMODS hud sheet repair: 0 blank->skin-sibling, 0 blank->vanilla, 1 outlier->medoid"));
    } else {
      EXPECT_EQ(after, before);
      EXPECT_TRUE(log.Texts().empty());
    }
  }
}

TEST_F(HudRepairTest, SignaturesAndCopiesAtTheirEdges) {
  const std::vector<float> flat(8, 0.5f);
  const std::vector<float> ramp = {0.0f, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f};
  // Neither a constant signature nor an empty one has any variance, so a plain correlation would
  // divide zero by zero. The answer has to be a real 0, which counts as unlike.
  EXPECT_EQ(VOMods::SigCorr(flat, ramp), 0.0f);
  EXPECT_EQ(VOMods::SigCorr({}, {}), 0.0f);
  const float same = VOMods::SigCorr(ramp, ramp);
  // Even a signature against itself stays a little under 1, so code that uses SigCorr must not
  // test for exactly 1.
  EXPECT_LT(same, 1.0f);
  EXPECT_GT(same, 0.999f);
  std::vector<float> down(ramp.rbegin(), ramp.rend());
  EXPECT_LT(VOMods::SigCorr(ramp, down), -0.999f);

  const auto src = Tex(8, 8, Green, "Src");
  const auto dst = Tex(8, 8, Red, "Dst");
  // Zero pixels wide: nothing is written.
  VOMods::CopyRect(*dst, {0.5f, 0.0f, 0.5f, 1.0f}, *src, {0.0f, 0.0f, 1.0f, 1.0f});
  for (int x = 0; x < 8; ++x) EXPECT_TRUE(Near(At(*dst, x, 0), Red));
  // The fitted copy always writes at least one column.
  // The fitted copy always writes at least one column: a square source in a 1 x 8 column
  // fills its middle pixel and clears the rest.
  VOMods::CopyRectFitted(*dst, {0.5f, 0.0f, 0.5f, 1.0f}, *src, *src, {0.0f, 0.0f, 1.0f, 1.0f});
  // The scale is the smaller of 1/8 and 8/8, so the 8 x 8 source shrinks to one pixel. Its offset
  // (8 - 1) / 2 = 3.5 drops to row 3, in column 0.5 * 8 = 4. Columns 3 and 5 stay red because only
  // the cell is cleared.
  EXPECT_TRUE(Near(At(*dst, 4, 3), Green));
  EXPECT_TRUE(Near(At(*dst, 4, 0), Clear));
  EXPECT_TRUE(Near(At(*dst, 3, 3), Red));
  EXPECT_TRUE(Near(At(*dst, 5, 3), Red));


  const auto sprite = Tex(8, 8, Clear, "Spr");
  Fill(*sprite, 2, 1, 4, 3, Green);
  sprite->SetPixel(6, 6, engine::Color(1.0f, 1.0f, 1.0f, 0.05f));  // too faint to count
  VOMods::Cell found;
  ASSERT_TRUE(VOMods::AlphaBBox(*sprite, 0.0f, 0.0f, 1.0f, 1.0f, found));
  // Painted columns 2 and 3 and rows 1 and 2 give edges 2/8, 1/8, 4/8 and 3/8, the upper ones
  // exclusive. Had the faint pixel counted, uMax would be 7/8.
  EXPECT_FLOAT_EQ(found.uMin, 0.25f);
  EXPECT_FLOAT_EQ(found.vMin, 0.125f);
  EXPECT_FLOAT_EQ(found.uMax, 0.5f);
  EXPECT_FLOAT_EQ(found.vMax, 0.375f);
  // Only the faint pixel lies in this quarter, so nothing is found. The out parameter is still
  // written: u spans 0 to 1, neither the earlier result nor the searched quarter.
  EXPECT_FALSE(VOMods::AlphaBBox(*sprite, 0.5f, 0.5f, 1.0f, 1.0f, found));
  EXPECT_EQ(found.uMax, 1.0f);
  EXPECT_EQ(found.uMin, 0.0f);
}

}  // namespace
