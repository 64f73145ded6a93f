/*
 * Drives VOMods' object passes over a small scene and checks which texture or sprite each target
 * shows afterwards. A test puts ready sheets into `VOMods::want`, calls a pass directly or through
 * Tick, and compares by pointer: the renderer's own material for the liquid and the hero's
 * objects, the sprite for the soul orb. A restore, or skins off, must then bring back what the
 * game had. That state is static in VOMods, so the sheets must be in place before the pass runs.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteDraw.h"
#include "engine/render/Texture.h"
#include "port/mods/VOMods.h"
#include "presentation/GameCameras.h"
#include "tests/hero/HeroFixture.h"

namespace {

std::shared_ptr<engine::Texture> Tex(int w, int h, const std::string& name) {
  auto t = engine::Texture::Create(w, h);
  t->name = name;
  return t;
}

// The hero of the hero fixture and a camera hub whose HUD canvas holds the soul orb.
class ObjectPassesTest : public herotest::HeroTest {
 protected:
  void SetUp() override {
    HeroTest::SetUp();
    engine::SceneObject& hubObject = engine::SceneObject::Create("_GameCameras");
    hub = &hubObject.AddComponent<GameCameras>();
    hub->init = true;
    // The tests never hand these objects to a pass, so the names and the nesting matter: Orb Full
    // sits inside Soul Orb, while the pulse and the liquid hang directly on the canvas.
    canvas = &Child(hubObject, "HudCanvas");
    hub->hudCanvas = engine::Ref<engine::SceneObject>(canvas);
    engine::SceneObject& orb = Child(Child(*canvas, "Soul Orb"), "Orb Full");
    orbDraw = &orb.AddComponent<engine::SpriteDraw>();
    // The pivot is off centre, so a skin sprite that merely kept it would not pass for a centred
    // one. The 64 pixels per unit are the value that carries over.
    orbGame = engine::Sprite::Create(engine::Asset<engine::Texture>(Tex(8, 8, "OrbGame")), engine::Rect(0, 0, 8, 8),
                                     {0.3f, 0.7f}, 64.0f);
    orbDraw->sprite = orbGame;
    pulse = &Child(*canvas, "Pulse Sprite");
    liquid = &Child(*canvas, "Liquid");
    liquidShared = Drawn(*liquid, liquidGame);
  }
  void TearDown() override {
    // The fixture object outlives TearDown, so without this the materials would still be held
    // while the base class tears down.
    materials.clear();
    HeroTest::TearDown();
  }

  static engine::SceneObject& Child(engine::SceneObject& parent, const std::string& name) {
    engine::SceneObject& o = engine::SceneObject::Create(name);
    o.Transform().SetParent(&parent.Transform(), false);
    return o;
  }
  // A renderer on the object whose shared material shows `tex`.
  engine::Material* Drawn(engine::SceneObject& object, const std::shared_ptr<engine::Texture>& tex) {
    // The caller gets a bare pointer, which stays valid because `materials` keeps a reference
    // until TearDown.
    auto m = engine::Material::Create(engine::Shader::Find("Sprites/Default"));
    m->SetMainTexture(tex);
    materials.push_back(m);
    object.AddComponent<engine::SpriteDraw>().SetSharedMaterial(m);
    return m.get();
  }
  // Gives the material the passes change, not the shared one set by Drawn. The object must already
  // have a SpriteDraw, as the lookup result is used unchecked.
  static engine::Material* Own(engine::SceneObject& object) {
    return object.Get<engine::SpriteDraw>()->OwnMaterial().Get();
  }
  // Puts a finished texture straight into `want`, with no file read. A second call with the same
  // key replaces the first sheet, and the returned pointer tells the two apart although their
  // names are equal.
  static std::shared_ptr<engine::Texture> Want(const std::string& key, int w = 16, int h = 8) {
    auto tex = Tex(w, h, "VOMODS_" + key);
    VOMods::want[key] = std::make_shared<VOMods::Sheet>(VOMods::Sheet{tex, "Mod_A", ""});
    return tex;
  }
  static void HudCalls(int n) {
    for (int i = 0; i < n; ++i) VOMods::HudObjectPass(false);
  }

  GameCameras* hub = nullptr;
  engine::SceneObject* canvas = nullptr;
  engine::SpriteDraw* orbDraw = nullptr;
  std::shared_ptr<engine::Sprite> orbGame;
  engine::SceneObject* pulse = nullptr;
  engine::SceneObject* liquid = nullptr;
  std::shared_ptr<engine::Texture> liquidGame = Tex(4, 4, "LiquidGame");
  engine::Material* liquidShared = nullptr;
  std::vector<std::shared_ptr<engine::Material>> materials;
};

TEST_F(ObjectPassesTest, OnlyTheLiquidWantedIsSetAtTheFirstCallAndEverySixtiethAfter) {
  const auto sheet = Want("liquid");
  VOMods::HudObjectPass(false);
  EXPECT_EQ(Own(*liquid)->MainTexture(), sheet);
  EXPECT_EQ(liquidShared->MainTexture(), liquidGame) << "only the liquid's own material changes";
  EXPECT_FALSE(VOMods::orbFullSR.IsAlive()) << "the full orb is not looked for";
  EXPECT_EQ(orbDraw->sprite.Get(), orbGame.get());
  EXPECT_TRUE(log.Contains("VOMODS liquid -> 'Liquid' material"));

  // The game puts its texture back; calls 2 to 60 do not look, call 61 sets it again.
  Own(*liquid)->SetMainTexture(liquidGame);
  HudCalls(59);
  EXPECT_EQ(Own(*liquid)->MainTexture(), liquidGame);
  VOMods::HudObjectPass(false);
  EXPECT_EQ(Own(*liquid)->MainTexture(), sheet);

  VOMods::RestoreHudObjects();
  EXPECT_EQ(Own(*liquid)->MainTexture(), liquidGame);
  EXPECT_TRUE(VOMods::origLiquid.empty());
}

TEST_F(ObjectPassesTest, TheFullOrbTakesTheGamesScaleCentredHidesThePulseAndComesBack) {
  // At 64 pixels per unit the 20 x 10 sheet is 0.3125 units wide, against 0.125 for the game's 8 x
  // 8 sprite: the scale is the game's, the size follows the sheet.
  const auto sheet = Want("orbfull", 20, 10);
  VOMods::HudObjectPass(false);
  engine::Sprite* skin = orbDraw->sprite.Get();
  ASSERT_NE(skin, orbGame.get());
  ASSERT_NE(skin, nullptr);
  EXPECT_EQ(skin->GetTexture().Get(), sheet.get());
  EXPECT_EQ(skin->PixelRect(), engine::Rect(0, 0, 20, 10));
  EXPECT_EQ(skin->Pivot(), engine::Vec2(0.5f, 0.5f));
  EXPECT_FLOAT_EQ(skin->PixelsPerUnit(), 64.0f);
  EXPECT_FALSE(pulse->OwnActive());
  EXPECT_TRUE(log.Contains("VOMODS orbfull -> 'Orb Full' sprite"));

  // Once found, every call checks it: the game's own sprite and pulse are undone at once.
  orbDraw->sprite = orbGame;
  pulse->SetActive(true);
  VOMods::HudObjectPass(false);
  EXPECT_EQ(orbDraw->sprite.Get(), skin) << "the one skin sprite is reused";
  EXPECT_FALSE(pulse->OwnActive());

  // A weak reference keeps nothing alive, so it can show that the restore dropped the last owner.
  // The bare `skin` pointer must not be followed after that.
  const std::weak_ptr<engine::Sprite> made = VOMods::orbSkinSprite;
  VOMods::RestoreHudObjects();
  EXPECT_EQ(orbDraw->sprite.Get(), orbGame.get());
  EXPECT_TRUE(pulse->OwnActive());
  EXPECT_TRUE(made.expired());
  EXPECT_FALSE(VOMods::orbFullSR.IsAlive());
  EXPECT_EQ(VOMods::pulseGO.Get(), nullptr);
}

TEST_F(ObjectPassesTest, AHeroRowWaitsForItsLastObjectWhileTheOthersShowTheSheet) {
  MakeHero();
  const auto gameTex = Tex(4, 4, "Burst");
  // The row covers three objects, one directly on the hero and two under Effects. W is left out at
  // first, so the first pass skins two of them and must not mark the key as done.
  engine::SceneObject& gl = Child(*heroObject, "SD Crystal Burst GL");
  engine::SceneObject& effects = Child(*heroObject, "Effects");
  engine::SceneObject& gr = Child(effects, "SD Crystal Burst GR");
  Drawn(gl, gameTex);
  Drawn(gr, gameTex);
  const auto sheet = Want("sdcrystalburst");

  VOMods::HeroObjectPass();
  EXPECT_EQ(Own(gl)->MainTexture(), sheet);
  EXPECT_EQ(Own(gr)->MainTexture(), sheet);
  EXPECT_FALSE(VOMods::objDone.contains("sdcrystalburst"));

  engine::SceneObject& w = Child(effects, "SD Crystal Burst W");
  Drawn(w, gameTex);
  VOMods::HeroObjectPass();
  EXPECT_EQ(Own(w)->MainTexture(), sheet);
  EXPECT_TRUE(VOMods::objDone.contains("sdcrystalburst"));
  EXPECT_TRUE(log.Contains("VOMODS obj sheet 'sdcrystalburst' -> 3 target(s)"));

  // Done rows are not visited again: a rebuilt object keeps the game's sheet until the restore.
  Own(w)->SetMainTexture(gameTex);
  VOMods::HeroObjectPass();
  EXPECT_EQ(Own(w)->MainTexture(), gameTex);
}

TEST_F(ObjectPassesTest, TheRestoreBringsBackTheTexturesFromBeforeTheFirstOfSeveralSheets) {
  MakeHero();
  const auto hitGame = Tex(4, 4, "HitGame");
  engine::SceneObject& hit1 = Child(*heroObject, "Hit Pt 1");
  Drawn(hit1, hitGame);
  // "Hit Pt 2" is missing, so the row stays pending and takes each new sheet.
  Want("hitpt");
  Want("liquid");
  VOMods::HeroObjectPass();
  VOMods::HudObjectPass(false);
  // This round replaces a mod's texture, not the game's. If it overwrote the backup, the restore
  // would bring back the first sheet instead of HitGame and LiquidGame.
  const auto second = Want("hitpt");
  const auto secondLiquid = Want("liquid");
  VOMods::HeroObjectPass();
  // Makes the next call look for the liquid again; otherwise the second sheet would have to wait
  // for the sixty-first call.
  VOMods::hudScanT = 0;
  VOMods::HudObjectPass(false);
  ASSERT_EQ(Own(hit1)->MainTexture(), second);
  ASSERT_EQ(Own(*liquid)->MainTexture(), secondLiquid);

  VOMods::RestoreAll();
  EXPECT_EQ(Own(hit1)->MainTexture(), hitGame);
  EXPECT_EQ(Own(*liquid)->MainTexture(), liquidGame);
  EXPECT_TRUE(VOMods::origObj.empty());
  EXPECT_TRUE(VOMods::objDone.empty());
}

TEST_F(ObjectPassesTest, TheRescanRunsTheObjectPassesAndSkinsOffUndoesThem) {
  MakeHero();
  const auto headsGame = Tex(4, 4, "HeadsGame");
  engine::SceneObject& heads = Child(*heroObject, "Scr Heads");
  engine::SceneObject& base = Child(*heroObject, "Scr Base");
  Drawn(heads, headsGame);
  Drawn(base, headsGame);
  const auto wraiths = Want("wraiths");
  Want("orbfull");
  // These sheets were put into `want` by hand with no mod files behind them, so a rebuild is kept
  // out and Tick goes on to its rescan.
  VOMods::dirty = false;

  Frames(1, 2.1);
  VOMods::Tick(true, false, 0);
  EXPECT_EQ(Own(heads)->MainTexture(), wraiths);
  EXPECT_EQ(Own(base)->MainTexture(), wraiths);
  EXPECT_NE(orbDraw->sprite.Get(), orbGame.get());

  Frames(1, 2.1);
  VOMods::Tick(false, false, 0);
  EXPECT_EQ(Own(heads)->MainTexture(), headsGame);
  EXPECT_EQ(orbDraw->sprite.Get(), orbGame.get());
  EXPECT_TRUE(pulse->OwnActive());
  EXPECT_TRUE(VOMods::origObj.empty());
}

}  // namespace
