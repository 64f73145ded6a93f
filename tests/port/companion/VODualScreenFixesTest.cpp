/*
 * Runs a started VODualScreen through simulated frames and checks the corrections it makes to the
 * game's own objects: the screen flash, tile map meshes, spell heights, inventory text keys, glow
 * objects, the darkness camera and the hero's light. A test builds its scene through Up, plays the
 * game's part by writing to objects or settings, steps with Frames and reads the same objects
 * back. Table-driven tests call Restart after each case, so pointers into the scene are declared
 * inside the loop and belong to one case only.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Color32.h"
#include "engine/core/Destroy.h"
#include "engine/core/Format.h"
#include "engine/core/World.h"
#include "engine/fsm/Machine.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshSource.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteDraw.h"
#include "engine/sprites/TileMap.h"
#include "persistence/PlayerData.h"
#include "port/companion/VODualScreen.h"
#include "tests/port/companion/CompanionKit.h"

namespace {

using companiontest::CompanionTest;
using engine::LogLevel;
using engine::Vec3;

class VODualScreenFixesTest : public CompanionTest {
 protected:
  // Displays, layout, cameras and manager are in place before the hook runs, and Start comes last.
  // The hook can therefore add or remove what the component is to meet at its start, such as
  // destroying the darkness camera that MakeCameras has just made. The returned component stays
  // open to changes of its cfg between frames.
  VODualScreen& Up(const std::string& json = "{}", const std::function<void()>& before = {}) {
    TwoDisplays();
    WriteLayout(json);
    MakeCameras();
    MakeManager();
    // The default hook is empty, and calling an empty std::function throws.
    if (before) before();
    return Start();
  }
  // Searching backwards from position 0 can match only at the very start of a line, so this is a
  // starts-with test. It counts over the whole Info log; a caller interested in new lines takes a
  // count first and compares the difference.
  int CountPrefix(const std::string& prefix) const {
    const auto lines = log.Texts(LogLevel::Info);
    return static_cast<int>(std::count_if(lines.begin(), lines.end(),
                                           [&](const std::string& l) { return l.rfind(prefix, 0) == 0; }));
  }
  // The result of FindDeep is dereferenced unchecked, so inventoryFsm and its "Inv" child must
  // exist by now. The tests here call it from the hook of Up, directly or through MakeSpells.
  engine::Transform& Inv() const { return *VODualScreen::FindDeep(inventoryFsm->Transform(), "Inv"); }
  // The four spells under "Inv/Inv_Items", spell i with "Up Y" i and "Down Y" -i (the first
  // `count` of them).
  std::vector<engine::Machine*> MakeSpells(size_t count = 4) {
    engine::SceneObject& items = Make("Inv_Items", &Inv().Object());
    std::vector<engine::Machine*> spells;
    for (size_t i = 0; i < count; ++i) {
      // Names come from the component's own list, so `count` must not exceed the length of that
      // list.
      engine::SceneObject& spell = Make(std::string(VODualScreen::FOCUS_SPELL_GOS[i]), &items);
      auto& m = spell.AddComponent<engine::Machine>();
      m.SetName("Check Active");
      m.Variables().Add("Up Y", engine::VarType::Float);
      m.Variables().Add("Down Y", engine::VarType::Float);
      // Different heights per spell tell a shift from a plain overwrite: a lift of 1 takes spell 2
      // from 2 and -2 to 3 and -1.
      m.Variables().SetFloat("Up Y", float(i));
      m.Variables().SetFloat("Down Y", -float(i));
      spells.push_back(&m);
    }
    return spells;
  }
};

// ---- Lifeblood flash ----

TEST_F(VODualScreenFixesTest, TheScreenFlashIsCappedEveryTickOrSwitchedOffWithACapOfZero) {
  struct Case {
    const char* what;
    std::string json;
    float gameAlpha;
    float shown;
    bool on;
  };
  // The default cap is 0.35: an alpha of 1.0 comes down to it, while 0.2 is already below and
  // stays. A cap of 0 disables the drawer instead of writing the alpha, which is why that row
  // still expects 1.0. The last row shows that the cap does not depend on the dual screen being
  // on.
  const std::vector<Case> cases = {
      {"a full flash", "{}", 1.0f, 0.35f, true},
      {"a weaker flash", "{}", 0.2f, 0.2f, true},
      {"a cap of 0", R"({"flashAlpha": 0})", 1.0f, 1.0f, false},
      {"capping switched off", R"({"killBlueFlash": 0})", 1.0f, 1.0f, true},
      {"with the dual screen off", R"({"dualScreen": 0})", 1.0f, 0.35f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Up(c.json);
    auto* flash = cams.screenFlash->Get<engine::SpriteDraw>();
    // The second round catches a cap applied only once: the alpha is written afresh before the
    // tick and would then stay at 1.0.
    for (int i = 0; i < 2; ++i) {
      flash->color = engine::Color(0.2f, 0.4f, 1.0f, c.gameAlpha);  // the game sets it every frame
      Frames(1);
      EXPECT_FLOAT_EQ(flash->color.a, c.shown);
      EXPECT_FLOAT_EQ(flash->color.b, 1.0f) << "the colour is kept";
      EXPECT_EQ(flash->Enabled(), c.on);
    }
    Restart();
  }
}

// ---- Tile map ----

TEST_F(VODualScreenFixesTest, AWipedTileMapIsRebuiltOnThe21stPlayingTickAfterATransition) {
  struct Case {
    const char* what;
    std::function<void(engine::TileMap&)> damage;
    bool rebuilt;
  };
  const std::vector<Case> cases = {
      {"chunk meshes emptied",
       [](engine::TileMap& map) {
         for (engine::MeshSource* f : map.RenderData()->GetAllInChildren<engine::MeshSource>(true)) f->mesh->Clear();
       },
       true},
      {"chunks without meshes",
       [](engine::TileMap& map) {
         // Here the mesh reference itself is null, whereas the case above leaves a mesh with no
         // vertices. Both have to count as wiped.
         for (engine::MeshSource* f : map.RenderData()->GetAllInChildren<engine::MeshSource>(true)) f->mesh.Reset();
       },
       true},
      {"meshes intact", [](engine::TileMap&) {}, false},
      {"a room without chunks",
       [](engine::TileMap& map) {
         // Child 0 is taken again each time because the remaining children move up after an
         // immediate destroy. A map with no chunks at all has nothing that was wiped, so no
         // rebuild is expected.
         engine::Transform& data = map.RenderData()->Transform();
         while (data.ChildCount() > 0) engine::DestroyNow(data.Child(0)->Object());
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::TileMap* map = nullptr;
    Up("{}", [&] {
      map = &Make("Room_A_Tiles").AddComponent<engine::TileMap>();
      map->width = 4;
      map->height = 2;
      // All 4 x 2 cells are filled; eight tiles at four vertices each give the 32 that the log
      // line below must report.
      for (int x = 0; x < 4; ++x) {
        for (int y = 0; y < 2; ++y) map->SetTile(x, y, 0);
      }
      map->Build(true);
      manager->tilemap = engine::Ref<engine::TileMap>(map);
    });
    // A tick outside PLAYING makes the next switch to PLAYING the start of a new period, from
    // which the 21 ticks are counted. The damage falls between the two, as a transition would
    // cause it.
    manager->gameState = GlobalEnums::GameState::ENTERING_LEVEL;
    Frames(1);
    c.damage(*map);
    manager->gameState = GlobalEnums::GameState::PLAYING;
    const int builds = map->BuildCount();
    const std::string line = "VODS tilemap chunks were wiped (dreamgate reload) -> ForceBuild, verts now 32";
    // Only the increase is checked, so lines already in the log do not disturb the count.
    const int lines = CountPrefix(line);
    Frames(20);
    EXPECT_EQ(map->BuildCount(), builds) << "not before the 21st playing tick";
    Frames(1);
    EXPECT_EQ(map->BuildCount(), builds + (c.rebuilt ? 1 : 0));
    EXPECT_EQ(CountPrefix(line) - lines, c.rebuilt ? 1 : 0);
    Frames(30);
    EXPECT_EQ(map->BuildCount(), builds + (c.rebuilt ? 1 : 0)) << "once per playing period";
    Restart();
  }
}

// ---- Spell cluster ----

TEST_F(VODualScreenFixesTest, TheSpellClusterIsLiftedFromItsRecordedHeightsByTheLayoutOrTheGodTunersLift) {
  std::vector<engine::Machine*> spells;
  VODualScreen& ds = Up("{}", [&] { spells = MakeSpells(); });
  // Expected values are worked out from the heights MakeSpells wrote, not from the last reading,
  // so lifts that pile up are noticed.
  const auto expectLift = [&](float dy) {
    for (size_t i = 0; i < spells.size(); ++i) {
      EXPECT_NEAR(spells[i]->Variables().GetFloat("Up Y"), float(i) + dy, 1e-5f) << i;
      EXPECT_NEAR(spells[i]->Variables().GetFloat("Down Y"), -float(i) + dy, 1e-5f) << i;
    }
  };
  expectLift(1.0f);
  Frames(3);
  expectLift(1.0f);  // not lifted again

  // The other lift replaces the first and is not added to it: spell 2 goes from 3.0 to 2.3, not to
  // 3.3.
  PlayerData::instance().hasRavazirov = true;
  Frames(1);
  expectLift(0.3f);
  PlayerData::instance().hasRavazirov = false;
  // A lift of 0 still has to be written, or the spells would stay at the 0.3 of the previous step.
  ds.cfg.compFocusDY = 0.0f;
  Frames(1);
  expectLift(0.0f);
}

TEST_F(VODualScreenFixesTest, APartlyFoundSpellClusterIsNotLiftedAtAll) {
  std::vector<engine::Machine*> spells;
  Up("{}", [&] { spells = MakeSpells(3); });
  Frames(2);
  // One of the four spells is missing, so the others keep 0, 1 and 2; lifting only those found
  // would pull the cluster apart.
  for (size_t i = 0; i < spells.size(); ++i) EXPECT_FLOAT_EQ(spells[i]->Variables().GetFloat("Up Y"), float(i));
}

// ---- Empty counters ----

TEST_F(VODualScreenFixesTest, TheNoneTextsOfEmptyCountersBecomeTheZeroTextsAndTheShownDetailIsRefreshed) {
  struct Case {
    const char* what;
    const char* state;
    std::array<const char*, 4> before;  // heart title, heart desc, vessel title, vessel desc
    std::array<const char*, 4> after;
    const char* convoName;  // "" = not refreshed
  };
  // A refresh needs both a replaced text and the selection resting on that counter's entry. In the
  // third row the vessel title is replaced while "Heart Pieces" is selected, so the detail is left
  // alone. That row also pairs a NONE title with an ordinary description, showing that each text
  // is judged by itself.
  const std::vector<Case> cases = {
      {"no heart pieces, on their entry",
       "Heart Pieces",
       {"INV_NAME_HEARTPIECE_NONE", "INV_DESC_HEARTPIECE_NONE", "INV_NAME_SOULORBS_1", "INV_DESC_SOULORBS_1"},
       {"INV_NAME_HEARTPIECE_0", "INV_DESC_HEARTPIECE_0", "INV_NAME_SOULORBS_1", "INV_DESC_SOULORBS_1"},
       "INV_NAME_HEARTPIECE_0"},
      {"no vessel pieces, on their entry",
       "Soul Orb",
       {"INV_NAME_HEARTPIECE_2", "INV_DESC_HEARTPIECE_2", "INV_NAME_SOULORBS_NONE", "INV_DESC_SOULORBS_NONE"},
       {"INV_NAME_HEARTPIECE_2", "INV_DESC_HEARTPIECE_2", "INV_NAME_SOULORBS_0", "INV_DESC_SOULORBS_0"},
       "INV_NAME_SOULORBS_0"},
      {"no vessel pieces, elsewhere",
       "Heart Pieces",
       {"INV_NAME_HEARTPIECE_2", "INV_DESC_HEARTPIECE_2", "INV_NAME_SOULORBS_NONE", "INV_DESC_SOULORBS_1"},
       {"INV_NAME_HEARTPIECE_2", "INV_DESC_HEARTPIECE_2", "INV_NAME_SOULORBS_0", "INV_DESC_SOULORBS_1"},
       ""},
      {"pieces collected",
       "Heart Pieces",
       {"INV_NAME_HEARTPIECE_2", "INV_DESC_HEARTPIECE_2", "INV_NAME_SOULORBS_1", "INV_DESC_SOULORBS_1"},
       {"INV_NAME_HEARTPIECE_2", "INV_DESC_HEARTPIECE_2", "INV_NAME_SOULORBS_1", "INV_DESC_SOULORBS_1"},
       ""},
  };
  // The order must match the `before` and `after` arrays, since all three are read with the same
  // index.
  const std::array<const char*, 4> vars{"H Piece Title Convo", "H Piece Desc Convo", "Vessel Title Convo",
                                        "Vessel Desc Convo"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::Machine* ui = nullptr;
    engine::Machine* upd = nullptr;
    Up("{}", [&] {
      ui = &Inv().Object().AddComponent<engine::Machine>();
      ui->SetName("UI Inventory");
      for (size_t i = 0; i < vars.size(); ++i) {
        ui->Variables().Add(vars[i], engine::VarType::String);
        ui->Variables().SetString(vars[i], c.before[i]);
      }
      ui->AddState("Heart Pieces");
      ui->AddState("Soul Orb");
      ui->SetStartState(c.state);
      upd = &Inv().Object().AddComponent<engine::Machine>();
      upd->SetName("Update Text");
      upd->Variables().Add("Convo Name", engine::VarType::String);
      upd->Variables().Add("Convo Desc", engine::VarType::String);
      upd->AddState("Idle");
      upd->AddState("Updated");
      // The global transition makes the refresh visible: the machine leaves "Idle" only if the
      // event reaches it.
      upd->AddGlobalTransition("UPDATE TEXT", "Updated");
      upd->SetStartState("Idle");
    });
    Frames(1);
    EXPECT_EQ(ui->Variables().GetString(vars[0]), c.before[0]) << "only while the inventory is open";
    // This event opens the inventory; until then the texts must stay as they were, as checked just
    // above.
    inventoryFsm->SendEvent("BUTTON PRESSED");
    Frames(1);
    for (size_t i = 0; i < vars.size(); ++i) EXPECT_EQ(ui->Variables().GetString(vars[i]), c.after[i]) << vars[i];
    const bool refreshed = std::string(c.convoName).empty() == false;
    EXPECT_EQ(upd->ActiveStateName(), refreshed ? "Updated" : "Idle");
    EXPECT_EQ(upd->Variables().GetString("Convo Name"), c.convoName);
    Restart();
  }
}

// ---- Glow objects, darkness camera and halo ----

TEST_F(VODualScreenFixesTest, GlowObjectsGoByTheirSwitchesAndTheDarknessCameraIsHeldAsSet) {
  // The lights have to be made in the hook because the first checks follow Start without a single
  // frame in between.
  VODualScreen& ds = Up("{}", [&] { MakeRoomLights(); });
  EXPECT_TRUE(engine::World::FindByName("Idle Glow") != nullptr) << "kept by default";
  EXPECT_EQ(engine::World::FindByName("white_light_donut"), nullptr);
  EXPECT_EQ(engine::World::FindByName("white_light_donut2"), nullptr);
  ASSERT_EQ(ds.darknessCam.Get(), cams.darkness);
  cams.darkness->SetEnabled(false);  // by the game
  Frames(1);
  EXPECT_TRUE(cams.darkness->Enabled()) << "held on";
  // Both switches are changed on the running component, so they must be read again after Start and
  // not just once.
  ds.cfg.killDarkness = 1;
  ds.cfg.killIdleGlow = 1;
  Frames(20);
  EXPECT_FALSE(cams.darkness->Enabled());
  EXPECT_EQ(engine::World::FindByName("Idle Glow"), nullptr);
}

TEST_F(VODualScreenFixesTest, ARoomWithoutADarknessCameraIsSearchedThirtyTimesThenNoMore) {
  // Destroyed after MakeCameras but before Start, so that no search can succeed.
  VODualScreen& ds = Up("{}", [&] { engine::DestroyNow(cams.darkness->Object()); });
  // The count fits one try at the start and one more per 20 ticks: 1 + 29 = 30.
  Frames(29 * 20);
  EXPECT_EQ(ds.darkTries, 30);
  EXPECT_TRUE(ds.darkSearched);
  // A camera that turns up after the last try is ignored, even over 60 further ticks; the search
  // does not start again.
  engine::SceneObject& late = Make("Darkness Camera");
  late.AddComponent<engine::Camera>();
  Frames(60);
  EXPECT_FALSE(ds.darknessCam);
  EXPECT_EQ(ds.darkTries, 30);
}

TEST_F(VODualScreenFixesTest, TheHerosLightTakesTheHaloSettings) {
  struct Case {
    const char* what;
    std::string json;
    float alpha;
    Vec3 scale;
    bool glow;
  };
  // The scale setting means two things. Without the solid glow it multiplies the light's own
  // scale, so 1.5 turns (2, 2, 1) into (3, 3, 1.5). With the solid glow it replaces that scale, so
  // 2 gives (2, 2, 2) and not (4, 4, 2). The glow also has its own default alpha of 0.5, where an
  // unset alpha otherwise leaves the light's 0.8.
  const std::vector<Case> cases = {
      {"defaults leave it", "{}", 0.8f, {2.0f, 2.0f, 1.0f}, false},
      {"alpha and scale", R"({"haloAlpha": 0.3, "haloScale": 1.5})", 0.3f, {3.0f, 3.0f, 1.5f}, false},
      {"alpha above 1", R"({"haloAlpha": 4})", 1.0f, {2.0f, 2.0f, 1.0f}, false},
      {"scale 0 counts as 0.01", R"({"haloAlpha": 0.5, "haloScale": 0})", 0.5f, {0.02f, 0.02f, 0.01f}, false},
      {"a solid glow without alpha", R"({"haloSolid": 1})", 0.5f, {1.0f, 1.0f, 1.0f}, true},
      {"a solid glow, scaled", R"({"haloSolid": 1, "haloAlpha": 0.7, "haloScale": 2})", 0.7f, {2.0f, 2.0f, 2.0f},
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::SpriteDraw* light = nullptr;
    // Held outside the hook so that the original sprite stays alive and its address can be
    // compared after the ticks.
    std::shared_ptr<engine::Sprite> own;
    VODualScreen& ds = Up(c.json, [&] {
      engine::SceneObject& o = Make("HeroLight");
      o.tag = "HeroLightMain";
      o.Transform().SetLocalScale({2.0f, 2.0f, 1.0f});
      light = &o.AddComponent<engine::SpriteDraw>();
      own = engine::Sprite::Create(engine::Texture::Create(4, 4), engine::Rect(0.0f, 0.0f, 4.0f, 4.0f));
      light->sprite = own;
      light->color = engine::Color(1.0f, 0.9f, 0.8f, 0.8f);
    });
    // Two ticks reveal a factor applied again each time: 1.5 twice would give 4.5 where 3 is
    // expected.
    Frames(2);
    EXPECT_FLOAT_EQ(light->color.a, c.alpha);
    EXPECT_FLOAT_EQ(light->color.g, 0.9f);
    const Vec3 s = light->Transform().LocalScale();
    EXPECT_NEAR(s.x, c.scale.x, 1e-5f);
    EXPECT_NEAR(s.y, c.scale.y, 1e-5f);
    EXPECT_NEAR(s.z, c.scale.z, 1e-5f);
    EXPECT_EQ(light->sprite.Get() == own.get(), !c.glow);
    if (c.glow) {
      EXPECT_EQ(light->sprite.Get(), ds.haloGlowSprite.get());
    }
    Restart();
  }
}

TEST_F(VODualScreenFixesTest, TheGlowSpriteIsAWhiteDiscFadingFromItsCentre) {
  const std::shared_ptr<engine::Sprite> glow = VODualScreen::MakeGlowSprite(256);
  ASSERT_TRUE(glow);
  const engine::Texture* tex = glow->GetTexture().Get();
  ASSERT_NE(tex, nullptr);
  ASSERT_EQ(tex->Width(), 256);
  ASSERT_EQ(tex->Height(), 256);
  EXPECT_FLOAT_EQ(glow->PixelsPerUnit(), 100.0f);
  // The pixel is dereferenced without a check, so coordinates must lie inside the texture.
  const auto alphaAt = [&](int x, int y) { return engine::Color32::FromColor(*tex->GetPixel(x, y)).a; };
  EXPECT_EQ(alphaAt(0, 0), 0);
  EXPECT_EQ(alphaAt(255, 255), 0);
  EXPECT_EQ(alphaAt(0, 128), 0) << "the edge of the inscribed circle";
  // With an even width the centre lies between pixels 127 and 128, so no pixel sits exactly on it
  // and full 255 cannot be demanded.
  EXPECT_GE(alphaAt(128, 128), 249);
  EXPECT_EQ(engine::Color32::FromColor(*tex->GetPixel(128, 128)).r, 255);
  for (int x = 1; x < 128; ++x) EXPECT_LE(alphaAt(x - 1, 128), alphaAt(x, 128)) << x;
  // Both pixels are 27.5 away from the centre at 127.5.
  EXPECT_EQ(alphaAt(100, 128), alphaAt(155, 128)) << "symmetric";
  // A size of 1 leaves no distance to fade over, yet a sprite must still come back.
  EXPECT_TRUE(VODualScreen::MakeGlowSprite(1)) << "a single pixel is its centre";
}

}  // namespace
