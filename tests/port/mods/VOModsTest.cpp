/*
 * Checks how VOMods keeps its list of mods in step with the mods folder and mods.json, and how the
 * enabled ones become textures by sheet key. The path runs from files on disk through the registry
 * to the want map, whose textures are decoded at the first request. A registry change bumps
 * SkinStamp and makes the next enabled tick rebuild the map. This state is static and lasts until
 * the engine restarts, so tests that need the registry read again call Restart. The last tests
 * cover the helpers for searching, sprite making and texture copies.
 */
#include "port/mods/VOMods.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Color32.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/platform/Files.h"
#include "engine/render/Material.h"
#include "engine/render/Png.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Shader.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/scene/Scenes.h"
#include "engine/sprites/SpriteCollectionData.h"
#include "port/mods/VOTweaks.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::Files;

// A PNG of w x h pixels, all of one colour.
std::vector<uint8_t> Png(int w, int h, engine::Color32 c) {
  std::vector<uint8_t> rgba;
  // Appends the four channels of one pixel at a time, in the RGBA order the encoder expects.
  for (int i = 0; i < w * h; ++i) rgba.insert(rgba.end(), {c.r, c.g, c.b, c.a});
  auto bytes = engine::EncodePngImage(w, h, rgba);
  EXPECT_TRUE(bytes.has_value());
  return bytes.value_or(std::vector<uint8_t>{});
}

// The mods folder of the test's persistent folder, with the registry and the tweaks file in it.
class VOModsTest : public testsupport::EngineTest {
 protected:
  std::string Root() const { return Files::Combine(PersistentFolder(), "mods"); }
  std::string Reg() const { return Files::Combine(Root(), "mods.json"); }
  // Writes a file below the mods folder and creates the folders on the way. It goes behind the
  // registry's back, as a user copying files would, so the list learns of it at its next scan.
  void Put(const std::string& relative, const std::vector<uint8_t>& bytes) const {
    const std::string path = Files::Combine(Root(), relative);
    ASSERT_TRUE(Files::CreateFolder(Files::DirectoryName(path)));
    ASSERT_TRUE(Files::WriteAllBytes(path, bytes));
  }
  void PutText(const std::string& relative, const std::string& text) const {
    Put(relative, std::vector<uint8_t>(text.begin(), text.end()));
  }
  // A file that cannot be read gives an empty string, in which a search for an id finds nothing.
  std::string RegText() const {
    const auto text = Files::ReadAllText(Reg());
    return text ? *text : std::string();
  }
  // A fresh engine over the same folders: the registry is read again.
  void Restart() {
    // Drops what VOMods holds in memory and starts again with the same configuration. The folders
    // on disk stay, so anything still known afterwards was read from files.
    engine::Engine::Shutdown();
    engine::Engine::Init(Config());
  }
  // Frames of `delta` unscaled seconds, each ended by the companion's call of the skin driver.
  void Tick(int frames = 1, double delta = 0.1, bool enabled = true, int32_t selfTestN = 0) {
    for (int i = 0; i < frames; ++i) {
      // The frame comes first, so the driver sees the time after the step and any scene change
      // that happened in it.
      Frames(1, delta);
      VOMods::Tick(enabled, true, selfTestN);
    }
  }
  // Counts by the start of the line, because the load and save errors end in text that depends on
  // the system.
  int Lines(const std::string& prefix) const {
    const auto texts = log.Texts();
    return int(std::count_if(texts.begin(), texts.end(), [&](const std::string& t) { return t.starts_with(prefix); }));
  }
  // The pointer goes into the registry's own list, so a change to the list can leave it stale.
  // Look the entry up again after a change.
  const VOMods::ModEntry* Entry(const std::string& id) const {
    for (const auto& e : VOMods::List()) {
      if (e.id == id) return &e;
    }
    return nullptr;
  }
  // The collection "name" on an object outside the scenes, whose first page material shows
  // `tex`.
  engine::SpriteCollectionData& Collection(const std::string& name, std::shared_ptr<engine::Texture> tex) {
    engine::SceneObject& holder = engine::SceneObject::CreateIn(engine::World::AssetScene(), name, true);
    auto& c = holder.AddComponent<engine::SpriteCollectionData>();
    c.collectionName = name;
    // Without a texture the collection gets no material at all, which is how the self-test cases
    // model a collection that is loaded but not usable.
    if (tex) {
      auto material = engine::Material::Create(engine::Shader::Find("Sprites/Default"));
      material->SetMainTexture(std::move(tex));
      c.materials.push_back(material);
      keep.push_back(material);
    }
    return c;
  }

  std::vector<std::shared_ptr<engine::Material>> keep;
};

// The test of which mod wins tells these two apart by the blue channel, 20 against 250.
constexpr engine::Color32 Red{200, 10, 20, 255};
constexpr engine::Color32 Blue{5, 6, 250, 128};

// Runs many small registry situations from one table, each on an emptied disk and a fresh engine.
// The checks are lambdas, so a failed ASSERT leaves that lambda and the remaining cases still run.
TEST_F(VOModsTest, RegistryCases) {
  struct Case {
    const char* name;
    std::function<void()> setup;
    std::function<void()> check;
  };
  const std::vector<Case> cases = {
      {"no mods folder and no registry: the folder is made, nothing is written", [] {},
       [&] {
         // The first call of List reads the registry. It creates the missing folder but does not
         // write a registry file for an empty list.
         EXPECT_TRUE(VOMods::List().empty());
         EXPECT_TRUE(Files::FolderExists(Root()));
         EXPECT_FALSE(Files::FileExists(Reg()));
       }},
      {"an entry whose folder was removed leaves the list; the file keeps it until the next save",
       [&] {
         // Mod_A is listed but gets no folder below, while Mod_B has one.
         PutText("mods.json",
                 R"({"entries":[{"id":"Mod_A","name":"A","enabled":1,"sheets":3},)"
                 R"({"id":"Mod_B","name":"B","enabled":0,"sheets":1}]})");
         Put("Mod_B/x.png", Png(1, 1, Red));
       },
       [&] {
         ASSERT_EQ(VOMods::List().size(), 1u);
         EXPECT_EQ(VOMods::List()[0].id, "Mod_B");
         EXPECT_EQ(VOMods::List()[0].sheets, 1);
         // Loading drops the entry in memory and does not save, so the file still names Mod_A
         // until SetEnabled writes the list.
         EXPECT_NE(RegText().find("Mod_A"), std::string::npos);
         VOMods::SetEnabled("Mod_B", true);
         EXPECT_EQ(RegText().find("Mod_A"), std::string::npos);
       }},
      {"an unlisted folder shows up disabled, named after it, with its PNGs at any depth counted",
       [&] {
         PutText("mods.json", R"({"entries":[]})");
         Put("Mod_C/a.png", Png(1, 1, Red));
         Put("Mod_C/deep/er/b.png", Png(1, 1, Red));
         // This file adds its 5 bytes to the size of the mod but nothing to the number of sheets.
         PutText("Mod_C/readme.txt", "hello");
       },
       [&] {
         const VOMods::ModEntry* e = Entry("Mod_C");
         ASSERT_NE(e, nullptr);
         EXPECT_EQ(e->name, "Mod_C");
         EXPECT_EQ(e->enabled, 0);
         EXPECT_EQ(e->sheets, 2);
         // Two equal PNGs plus the 5 bytes of the text file: the size covers all files of the mod
         // at any depth, not just the pictures.
         EXPECT_EQ(VOMods::ModBytes("Mod_C"), int64_t(Png(1, 1, Red).size() * 2 + 5));
       }},
      {"\"enabled\": 2 counts as disabled",
       [&] {
         PutText("mods.json", R"({"entries":[{"id":"Mod_A","name":"A","enabled":2,"sheets":1}]})");
         Put("Mod_A/hud.png", Png(2, 2, Red));
       },
       [&] {
         ASSERT_NE(Entry("Mod_A"), nullptr);
         // The odd value is kept as read. It is the test for being enabled that asks for exactly
         // 1, so the mod adds no sheet.
         EXPECT_EQ(Entry("Mod_A")->enabled, 2);
         EXPECT_FALSE(VOMods::AnyEnabled());
         VOMods::RebuildWant(false);
         EXPECT_TRUE(VOMods::want.empty());
       }},
      {"SetEnabled of an unknown id changes, saves and logs nothing",
       [&] { Put("Mod_A/hud.png", Png(1, 1, Red)); },
       [&] {
         // Reads the registry now, so that whatever loading logs is cleared and the empty log
         // below speaks for SetEnabled alone.
         VOMods::List();
         log.Clear();
         VOMods::SetEnabled("Mod_X", true);
         EXPECT_EQ(VOMods::SkinStamp, 0);
         EXPECT_FALSE(Files::FileExists(Reg()));
         EXPECT_TRUE(log.Texts().empty());
       }},
      {"Delete of an unknown id still bumps the stamp and saves the registry",
       [&] { Put("Mod_A/hud.png", Png(1, 1, Red)); },
       [&] {
         VOMods::Delete("Mod_X");
         EXPECT_EQ(VOMods::SkinStamp, 1);
         // Nothing was saved before this. The delete read the folders first, so its save also
         // writes the entry found for Mod_A.
         EXPECT_NE(RegText().find("\"Mod_A\""), std::string::npos) << "the scan's entry is saved";
         EXPECT_TRUE(log.Contains("VOMODS 'Mod_X' deleted"));
         EXPECT_TRUE(Files::FolderExists(Files::Combine(Root(), "Mod_A")));
       }},
      {"deleting an entry with an empty id removes it and deletes no folder",
       [&] {
         PutText("mods.json", R"({"entries":[{"id":"","name":"odd","enabled":1,"sheets":0}]})");
         Put("Mod_A/hud.png", Png(1, 1, Red));
       },
       [&] {
         ASSERT_NE(Entry(""), nullptr) << "an id that names no folder stays listed";
         VOMods::Delete("");
         EXPECT_EQ(Entry(""), nullptr);
         // The sheet of Mod_A stands for the rest of the mods folder, which has to survive when an
         // entry without a folder is deleted.
         EXPECT_TRUE(Files::FileExists(Files::Combine(Root(), "Mod_A/hud.png")));
         EXPECT_TRUE(log.Contains("VOMODS '' deleted"));
       }},
      {"ids that leave the mods folder are skipped at every join",
       [&] {
         // The first two ids lead to the parent of the mods folder, the second by a detour through
         // Mod_A, and the third leads to the mods folder itself.
         PutText("mods.json",
                 R"({"entries":[{"id":"..","name":"up","enabled":1,"sheets":0},)"
                 R"({"id":"Mod_A/../..","name":"up2","enabled":1,"sheets":0},)"
                 R"({"id":".","name":"here","enabled":1,"sheets":0}]})");
         // A sheet the ".." entry would reach if it were joined.
         ASSERT_TRUE(Files::WriteAllBytes(Files::Combine(PersistentFolder(), "hud.png"), Png(1, 1, Red)));
         Put("Mod_A/hud.png", Png(1, 1, Red));
       },
       [&] {
         // The parent folder does hold a file, so a size of 0 means that the id was refused before
         // any folder was counted.
         EXPECT_EQ(VOMods::ModBytes(".."), 0);
         VOMods::RebuildWant(false);
         EXPECT_TRUE(VOMods::want.empty());
         VOMods::RegisterImported("../Mod_Z", "Z");
         EXPECT_EQ(Entry("../Mod_Z"), nullptr);
         VOMods::Delete("..");
         VOMods::Delete(".");
         // One file above the mods folder and one inside it: deleting either ".." or "." would
         // have removed at least one of them.
         EXPECT_TRUE(Files::FileExists(Files::Combine(PersistentFolder(), "hud.png")));
         EXPECT_TRUE(Files::FileExists(Files::Combine(Root(), "Mod_A/hud.png")));
       }},
      {"registering twice leaves one entry in its place, enabled, with the new name and count",
       [&] {
         Put("Mod_A/a.png", Png(1, 1, Red));
         Put("Mod_B/a.png", Png(1, 1, Red));
       },
       [&] {
         VOMods::RegisterImported("Mod_A", "First");
         VOMods::SetEnabled("Mod_A", false);
         // Adds a second PNG in a subfolder, so the next registration has to count again and
         // arrive at 2.
         Put("Mod_A/sub/b.png", Png(1, 1, Red));
         VOMods::RegisterImported("Mod_A", "Second");
         const auto& list = VOMods::List();
         ASSERT_EQ(list.size(), 2u);
         EXPECT_EQ(list[0].id, "Mod_A");
         EXPECT_EQ(list[0].name, "Second");
         EXPECT_EQ(list[0].enabled, 1);
         EXPECT_EQ(list[0].sheets, 2);
         // Three changes, three bumps: register, disable, register again.
         EXPECT_EQ(VOMods::SkinStamp, 3);
         EXPECT_NE(RegText().find("\"Second\""), std::string::npos);
       }},
      {"enabling turns the tweaks' skins-off switch off; disabling leaves it",
       [&] { Put("Mod_A/a.png", Png(1, 1, Red)); },
       [&] {
         VOTweaks::S().skinsOff = 1;
         // The scan lists Mod_A as disabled already. The call still logs, but it must not touch
         // the switch.
         VOMods::SetEnabled("Mod_A", false);
         EXPECT_EQ(VOTweaks::S().skinsOff, 1);
         VOMods::SetEnabled("Mod_A", true);
         EXPECT_EQ(VOTweaks::S().skinsOff, 0);
         // The switch lives in the tweaks' own file, so enabling a mod saves two files. Reading
         // this one shows that the change would last past a restart.
         const auto tweaks = Files::ReadAllText(VOTweaks::StatePath());
         ASSERT_TRUE(tweaks.Ok());
         EXPECT_NE(tweaks->find("\"skinsOff\": 0"), std::string::npos);
         EXPECT_TRUE(log.Contains("VOMODS 'Mod_A' disabled"));
         EXPECT_TRUE(log.Contains("VOMODS 'Mod_A' enabled"));
       }},
      {"a registry that does not parse is logged and rebuilt from the folders",
       [&] {
         // The text breaks off inside the first entry, after the id. Nothing is taken from such a
         // file, not even the part that can be read.
         PutText("mods.json", R"({"entries":[{"id":"Mod_A")");
         Put("Mod_A/a.png", Png(1, 1, Red));
       },
       [&] {
         ASSERT_NE(Entry("Mod_A"), nullptr);
         // What the file said about the mod is lost with it, and an entry rebuilt from a folder
         // starts out disabled.
         EXPECT_EQ(Entry("Mod_A")->enabled, 0);
         EXPECT_EQ(Lines("VOMODS registry load err "), 1);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The overloads with an error code do not throw, so a file that the previous case never made
    // is no problem.
    std::error_code ignored;
    std::filesystem::remove_all(Root(), ignored);
    // This file lies outside the mods folder, so removing that folder does not remove it.
    std::filesystem::remove(Files::Combine(PersistentFolder(), "hud.png"), ignored);
    std::filesystem::remove(VOTweaks::StatePath(), ignored);
    // The restart comes after the clean-up and before setup. That works because the registry is
    // read when it is first asked for, so files written by setup are still in time.
    Restart();
    // Cases that count lines or expect an empty log must not see those of the previous case or of
    // the restart.
    log.Clear();
    c.setup();
    c.check();
  }
}

TEST_F(VOModsTest, AFailedRegistrySaveIsLoggedAndKeepsTheFileAndTheChange) {
  Put("Mod_A/hud.png", Png(1, 1, engine::Color32(200, 10, 20, 255)));
  VOMods::RegisterImported("Mod_A", "A");
  const std::string before = RegText();
  ASSERT_NE(before.find("\"Mod_A\""), std::string::npos);
  // Lets the new text be written and fails the step that would put it in place of the old file.
  // That is the latest point at which the old registry can still be kept whole.
  Files::SetAtomicFaultHookForTests([](engine::AtomicStep step, const std::string&) {
    return step == engine::AtomicStep::Rename ? engine::AtomicFault::Fail : engine::AtomicFault::None;
  });
  VOMods::SetEnabled("Mod_A", false);
  // The hook applies to all atomic writes, so it is removed before the save further down has to
  // succeed.
  Files::SetAtomicFaultHookForTests(nullptr);
  EXPECT_EQ(Lines("VOMODS registry save err "), 1);
  EXPECT_EQ(RegText(), before) << "the file keeps what was saved last, whole";
  ASSERT_NE(Entry("Mod_A"), nullptr);
  EXPECT_EQ(Entry("Mod_A")->enabled, 0) << "the run keeps the change";
  EXPECT_FALSE(VOMods::AnyEnabled());

  // The next save writes the change.
  VOMods::SaveRegistry();
  // Reads the file again. It said enabled after the first save, so 0 shows that the later save
  // reached it.
  Restart();
  ASSERT_NE(Entry("Mod_A"), nullptr);
  EXPECT_EQ(Entry("Mod_A")->enabled, 0);
}

TEST_F(VOModsTest, TheRegistrysOwnNameIsNoModId) {
  EXPECT_FALSE(VOMods::ModFolder("mods.json"));
  // Just the exact name is taken. A longer name that begins with it remains a valid id.
  EXPECT_TRUE(VOMods::ModFolder("mods.json_2"));
  VOMods::RegisterImported("mods.json", "Registry");
  EXPECT_EQ(Entry("mods.json"), nullptr);
  // A folder of that name would stand where the registry file has to go.
  EXPECT_FALSE(Files::FolderExists(Reg()));
}

TEST_F(VOModsTest, ARegistryPastItsSizeCapIsNotReadAndTheFoldersAreScanned) {
  PutText("Mod_A/a.png", "x");
  // The JSON is valid and the 4 MiB of spaces after it would not disturb a parser, so size is the
  // one reason left to refuse it. The text before the padding puts the file just over the cap.
  PutText("mods.json",
          R"({"entries":[{"id":"Mod_A","name":"A","enabled":1,"sheets":1}]})" + std::string(4 * 1048576, ' '));
  ASSERT_EQ(VOMods::List().size(), 1u);
  EXPECT_EQ(VOMods::List()[0].name, "Mod_A") << "rebuilt from the folder, not read from the file";
  EXPECT_EQ(VOMods::List()[0].enabled, 0);
  EXPECT_EQ(Lines("VOMODS registry load err "), 1);
}

TEST_F(VOModsTest, RegistryFileIsIndentedWithItsKeysInOrder) {
  Put("Mod_A/a.png", Png(1, 1, Red));
  VOMods::RegisterImported("Mod_A", "Skin A");
  // The whole text is compared: four spaces for each level, the keys in this order and no line
  // break at the end.
  EXPECT_EQ(RegText(),
            "{\n    \"entries\": [\n        {\n            \"id\": \"Mod_A\",\n            \"name\": \"Skin A\",\n"
            "            \"enabled\": 1,\n            \"sheets\": 1\n        }\n    ]\n}");
  Restart();
  ASSERT_NE(Entry("Mod_A"), nullptr);
  EXPECT_EQ(Entry("Mod_A")->name, "Skin A");
}

TEST_F(VOModsTest, SelfTestBeforeTheHeroIsLoadedOnlyListsTheLoadedCollections) {
  Collection("Room_Tiles", nullptr);
  // A collection without a name is left out of the message, and Room_Tiles, loaded twice, is named
  // once.
  Collection("", nullptr);
  Collection("Room_Tiles", nullptr);
  Collection("Ostrel", nullptr);  // loaded, but without a texture
  VOMods::GenerateSelfTestSkin();
  EXPECT_TRUE(
      log.Contains("VOMODS selftest: Ostrel collection/texture not loaded (start a game session first). Loaded "
                   "collections: [Room_Tiles, Ostrel]"));
  EXPECT_FALSE(Files::Exists(Files::Combine(Root(), "_selftest")));
  // The request failed before anything was created, so there is no folder, no entry and no reason
  // to rebuild.
  EXPECT_EQ(VOMods::SkinStamp, 0);
}

TEST_F(VOModsTest, SelfTestWritesTheRecolouredHeroSheetAndKeepsItsPlaceWhenRunAgain) {
  // Two pixels in a single row, so the expected bytes do not depend on whether rows run upwards or
  // downwards.
  auto sheet = engine::Texture::Create(2, 1);
  sheet->name = "ostrel_atlas";
  // Red, green and blue move round one place: 10, 20, 30 becomes 20, 30, 10. The alpha of 40 has
  // to come through unchanged.
  ASSERT_TRUE(sheet->SetPixel(0, 0, engine::Color32(10, 20, 30, 40).ToColor()));
  ASSERT_TRUE(sheet->SetPixel(1, 0, engine::Color32(200, 100, 50, 255).ToColor()));
  // The name is in capitals, and the self-test still finds it as Ostrel, so the comparison ignores
  // case.
  Collection("OSTREL", sheet);
  Put("Mod_A/a.png", Png(1, 1, Red));

  VOMods::GenerateSelfTestSkin();
  EXPECT_TRUE(log.Contains(
      "VOMODS selftest skin generated from 'ostrel_atlas' 2x1 -> mods/_selftest/Ostrel.png (enabled)"));
  const auto bytes = Files::ReadAllBytes(Files::Combine(Root(), "_selftest/Ostrel.png"));
  ASSERT_TRUE(bytes.Ok());
  const auto image = engine::DecodePngImage(*bytes);
  ASSERT_TRUE(image.has_value());
  ASSERT_EQ(image->width, 2);
  ASSERT_EQ(image->height, 1);
  // Red takes green, green takes blue, blue takes red; alpha stays.
  EXPECT_EQ(image->rgba, (std::vector<uint8_t>{20, 30, 10, 40, 100, 50, 200, 255}));

  const auto& list = VOMods::List();
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].id, "Mod_A") << "the scan lists the existing folder first";
  EXPECT_EQ(list[1].id, "_selftest");
  EXPECT_EQ(list[1].name, "Self-test skin (recolored Ostrel)");
  EXPECT_EQ(list[1].enabled, 1);
  EXPECT_EQ(list[1].sheets, 1);

  // Disabling the skin first shows that a second run enables it again, without adding a second
  // entry or moving the first.
  VOMods::SetEnabled("_selftest", false);
  // A new colour tells a rewritten file from the old one: 1, 2, 3 has to be stored as 2, 3, 1.
  ASSERT_TRUE(sheet->SetPixel(0, 0, engine::Color32(1, 2, 3, 4).ToColor()));
  VOMods::GenerateSelfTestSkin();
  const auto again = engine::DecodePngImage(*Files::ReadAllBytes(Files::Combine(Root(), "_selftest/Ostrel.png")));
  ASSERT_TRUE(again.has_value());
  EXPECT_EQ(again->rgba[0], 2);
  EXPECT_EQ(again->rgba[1], 3);
  EXPECT_EQ(again->rgba[2], 1);
  ASSERT_EQ(VOMods::List().size(), 2u);
  EXPECT_EQ(VOMods::List()[1].id, "_selftest");
  EXPECT_EQ(VOMods::List()[1].enabled, 1);
  EXPECT_EQ(Lines("VOMODS selftest skin generated"), 2);
}

TEST_F(VOModsTest, SelfTestRunsAtEachChangeOfTheRequestNumberToOneOrMore) {
  // The second and fifth ticks run the self-test. The repeated 3 is no change, and the 0 does not
  // run it but lets the same number count as new afterwards.
  for (int32_t n : {0, 3, 3, 0, 3}) Tick(1, 0.1, true, n);
  EXPECT_EQ(Lines("VOMODS selftest: Ostrel collection/texture not loaded"), 2);
}

TEST_F(VOModsTest, TheFirstEnabledTickBuildsTheWantedSheets) {
  Put("Mod_A/Hud.png", Png(2, 2, Red));
  Put("Mod_A/sub/deeper/Knight_Extra.png", Png(4, 2, Red));
  // The registry is written by hand, so no call has asked for a rebuild. The sheets are built
  // because a fresh start counts as a change.
  PutText("mods.json", R"({"entries":[{"id":"Mod_A","name":"A","enabled":1,"sheets":2}]})");
  Tick();
  EXPECT_FALSE(VOMods::dirty);
  // A key is the file's name in lower case without folder or extension, so the depth of a file
  // inside its mod does not matter.
  EXPECT_TRUE(log.Contains("VOMODS want rebuilt: 2 sheets [hud, knight_extra]"));
  ASSERT_EQ(VOMods::want.count("knight_extra"), 1u);
  const VOMods::Sheet& deep = *VOMods::want["knight_extra"];
  EXPECT_EQ(deep.modId, "Mod_A");
  EXPECT_EQ(deep.file, Files::Combine(Root(), "Mod_A/sub/deeper/Knight_Extra.png"));
  EXPECT_EQ(deep.tex, nullptr) << "no pass has asked for the key yet";
  // The decoded texture is stored in the sheet that deep already refers to, so the checks below
  // see it without another look into the map.
  ASSERT_NE(VOMods::LiveTexture("knight_extra"), nullptr) << "the first ask decodes it";
  EXPECT_EQ(deep.tex->Width(), 4);
  // The texture's name keeps the case of the file, although the key does not.
  EXPECT_EQ(deep.tex->name, "VOMODS_Knight_Extra");
  EXPECT_EQ(deep.tex->wrapMode, engine::WrapMode::Clamp);
  EXPECT_TRUE(deep.tex->IsReadable());
}

TEST_F(VOModsTest, TheLaterModWinsASheetAndItsTextureGoesWhenItIsDisabled) {
  Put("Mod_A/hud.png", Png(1, 1, Red));
  // Same key as the file above, since case is ignored. Three files therefore give two sheets.
  Put("Mod_B/HUD.png", Png(1, 1, Blue));
  Put("Mod_B/knight.png", Png(1, 1, Blue));
  // The order of registration is the order in the list, and for a shared key the entry further
  // down wins.
  VOMods::RegisterImported("Mod_A", "A");
  VOMods::RegisterImported("Mod_B", "B");
  Tick();
  ASSERT_EQ(VOMods::want.size(), 2u);
  EXPECT_EQ(VOMods::want["hud"]->modId, "Mod_B");
  ASSERT_NE(VOMods::LiveTexture("hud"), nullptr);
  ASSERT_NE(VOMods::LiveTexture("knight"), nullptr);
  EXPECT_EQ(VOMods::want["hud"]->tex->GetPixel(0, 0)->b, Blue.ToColor().b);
  // A weak reference, so the test itself does not keep the texture alive and can see it go.
  const std::weak_ptr<engine::Texture> dropped = VOMods::want["hud"]->tex;
  const std::weak_ptr<engine::Texture> knight = VOMods::want["knight"]->tex;
  // This one is held on purpose. Destroying a texture has to free its native side even while
  // somebody still owns the object.
  const std::shared_ptr<engine::Texture> kept = knight.lock();
  EXPECT_NE(kept->NativeHandle(), 0);

  VOMods::SetEnabled("Mod_B", false);
  Tick();
  ASSERT_EQ(VOMods::want.size(), 1u);
  EXPECT_EQ(VOMods::want["hud"]->modId, "Mod_A");
  EXPECT_TRUE(dropped.expired()) << "the dropped sheet's texture is destroyed";
  EXPECT_EQ(kept->NativeHandle(), 0) << "a texture held elsewhere is still destroyed";

  // An unchanged file keeps its decoded texture across rebuilds.
  const engine::Texture* hud = VOMods::LiveTexture("hud").get();
  ASSERT_NE(hud, nullptr);
  // Registering the same mod again asks for a rebuild although no file has changed.
  VOMods::RegisterImported("Mod_A", "A");
  Tick();
  // The same object as before the rebuild, so sprites already made from this texture stay valid
  // and the file is not decoded again.
  EXPECT_EQ(VOMods::want["hud"]->tex.get(), hud);
}

TEST_F(VOModsTest, SheetsOutsideTheByteLimitsOrUndecodableAreLeftOutSilently) {
  const std::vector<uint8_t> good = Png(3, 2, Red);
  // A valid picture padded after its end to the given size (sparse, so it costs no disk).
  auto padded = [&](const std::string& name, uintmax_t size) {
    const std::string path = Files::Combine(Root(), name);
    EXPECT_TRUE(Files::CreateFolder(Root()));
    EXPECT_TRUE(Files::WriteAllBytes(path, good));
    // Adds zero bytes after the end of the picture. A decoder stops at the PNG's end marker, so
    // the size limit alone decides about these files.
    std::filesystem::resize_file(path, size);
    return path;
  };
  // The limit itself is still allowed; one byte more is refused.
  const std::string exact = padded("exact.png", uintmax_t(VOMods::MaxPngBytes));
  const std::string over = padded("over.png", uintmax_t(VOMods::MaxPngBytes) + 1);
  std::vector<uint8_t> sixteen = good;
  // Sixteen bytes is the smallest size that gets as far as the decoder, where a file cut off in
  // its header fails. Fifteen is refused for its size.
  sixteen.resize(16);
  std::vector<uint8_t> fifteen = good;
  fifteen.resize(15);
  Put("sixteen.png", sixteen);
  Put("fifteen.png", fifteen);
  std::vector<uint8_t> huge = good;
  // A PNG stores the width in bytes 16 to 19, highest byte first: 0x2328 is 35 * 256 + 40 = 9000.
  huge[16] = 0;  // the header's width becomes 9000, over the decoder's cap
  huge[17] = 0;
  huge[18] = 0x23;
  huge[19] = 0x28;
  Put("huge.png", huge);
  log.Clear();

  const auto loaded = VOMods::LoadPng(exact);
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->Width(), 3);
  EXPECT_EQ(loaded->Height(), 2);
  EXPECT_EQ(VOMods::LoadPng(over), nullptr);
  EXPECT_EQ(VOMods::LoadPng(Files::Combine(Root(), "fifteen.png")), nullptr);
  EXPECT_EQ(VOMods::LoadPng(Files::Combine(Root(), "sixteen.png")), nullptr) << "accepted by size, not decodable";
  EXPECT_EQ(VOMods::LoadPng(Files::Combine(Root(), "huge.png")), nullptr);
  EXPECT_TRUE(log.Texts().empty());
  // Removes the two padded files as soon as they have served, since they have the largest size a
  // sheet may have.
  std::filesystem::remove(exact);
  std::filesystem::remove(over);

  // A file that cannot be read at all does leave a log line, unlike one that is refused for its
  // size or content.
  EXPECT_EQ(VOMods::LoadPng(Files::Combine(Root(), "missing.png")), nullptr);
  EXPECT_EQ(Lines("VOMODS png load err " + Files::Combine(Root(), "missing.png") + ": "), 1);
}

TEST_F(VOModsTest, ASceneLoadMakesTheNextTickRescan) {
  engine::Scenes::Register("Room_B", [](engine::Scene&) {});
  Tick();
  const float first = VOMods::nextScan;
  EXPECT_FLOAT_EQ(first, engine::Time::UnscaledNow() + 2.0f);
  Tick(2);
  // Two ticks make 0.2 seconds, well inside the interval, so the planned time has not moved.
  EXPECT_EQ(VOMods::nextScan, first) << "no rescan within 2 s";
  engine::Scenes::Load("Room_B");
  // Runs a frame without the driver. The scene load sets the planned time to 0, and a Tick would
  // have replaced that value before it could be checked.
  Frames(1, 0.1);
  EXPECT_EQ(VOMods::nextScan, 0.0f);
  VOMods::Tick(true, true, 0);
  EXPECT_FLOAT_EQ(VOMods::nextScan, engine::Time::UnscaledNow() + 2.0f);
}

TEST_F(VOModsTest, RescansComeEveryTwoSecondsOfUnscaledTimeAtAnyTimeScale) {
  engine::Time::SetTimeScale(2.5f);
  // Steps of 0.25 are exact in binary, so eight of them add up to precisely 2 seconds and the
  // boundary can be tested.
  Tick(1, 0.25);
  const float first = VOMods::nextScan;
  Tick(7, 0.25);
  EXPECT_EQ(VOMods::nextScan, first) << "1.75 s unscaled (4.4 s scaled) is not yet time";
  // The eighth step reaches the planned time exactly, and that is enough for a rescan.
  Tick(1, 0.25);
  EXPECT_FLOAT_EQ(VOMods::nextScan, first + 2.0f);
  // A registry change does not wait for the interval.
  Put("Mod_A/hud.png", Png(1, 1, Red));
  VOMods::RegisterImported("Mod_A", "A");
  // The last scan was just one step ago, so the new sheet can be there only because the registry
  // change asked for a rebuild.
  Tick(1, 0.25);
  EXPECT_EQ(VOMods::want.size(), 1u);
}

TEST_F(VOModsTest, SkinsOffKeepsTheSheetsLoaded) {
  Put("Mod_A/hud.png", Png(1, 1, Red));
  VOMods::RegisterImported("Mod_A", "A");
  Tick();
  ASSERT_EQ(VOMods::want.size(), 1u);
  ASSERT_NE(VOMods::LiveTexture("hud"), nullptr);
  // Three seconds with skins off, longer than the scan interval. The sheet stays in the map and
  // its texture keeps its native side, so turning skins on again needs no decoding.
  Tick(30, 0.1, false);
  EXPECT_EQ(VOMods::want.size(), 1u);
  EXPECT_NE(VOMods::want["hud"]->tex->NativeHandle(), 0);
}

TEST_F(VOModsTest, FindChildDeepTakesTheFirstMatchDepthFirstInactiveIncluded) {
  engine::SceneObject& root = engine::SceneObject::Create("Root");
  auto child = [](engine::SceneObject& parent, const char* name) -> engine::SceneObject& {
    engine::SceneObject& o = engine::SceneObject::Create(name);
    o.Transform().SetParent(&parent.Transform(), false);
    return o;
  };
  // Target exists twice: below A, and directly under the root after A. A search level by level
  // would return the second one.
  engine::SceneObject& a = child(root, "A");
  engine::SceneObject& deep = child(a, "Target");
  child(root, "Target");
  // Inactive objects have to be searched too, because the screens whose sprites are replaced can
  // be closed.
  a.SetActive(false);
  EXPECT_EQ(VOMods::FindChildDeep(&root.Transform(), "Target"), &deep.Transform())
      << "the first child's subtree comes before the second child";
  // The search tests the starting transform itself before its children. The next two lines show
  // that case matters and that a null start gives null.
  EXPECT_EQ(VOMods::FindChildDeep(&root.Transform(), "Root"), &root.Transform());
  EXPECT_EQ(VOMods::FindChildDeep(&root.Transform(), "target"), nullptr);
  EXPECT_EQ(VOMods::FindChildDeep(nullptr, "Target"), nullptr);
}

TEST_F(VOModsTest, SheetSpritesCoverTheSheetAndAreOwned) {
  Put("Mod_A/hud.png", Png(8, 4, Red));
  VOMods::RegisterImported("Mod_A", "A");
  Tick();
  ASSERT_NE(VOMods::LiveTexture("hud"), nullptr);
  const VOMods::Sheet& sheet = *VOMods::want["hud"];
  // Its scale of 64 is what the second sprite has to take over. Without such a model the default
  // is 100.
  auto like = engine::Sprite::Create(sheet.tex, engine::Rect(0, 0, 2, 2), {0.0f, 0.0f}, 64.0f);
  const auto plain = VOMods::SheetSprite(sheet, nullptr);
  const auto liked = VOMods::SheetSprite(sheet, like.get());
  ASSERT_NE(plain, nullptr);
  ASSERT_NE(liked, nullptr);
  EXPECT_EQ(plain->PixelRect().width, 8.0f);
  EXPECT_EQ(plain->PixelRect().height, 4.0f);
  EXPECT_EQ(plain->Pivot(), engine::Vec2(0.5f, 0.5f));
  EXPECT_EQ(plain->PixelsPerUnit(), 100.0f);
  EXPECT_EQ(liked->PixelsPerUnit(), 64.0f);
  // The sprites are owned in the order they were made. The null passed to OwnSpr below comes
  // straight back and adds no entry.
  ASSERT_EQ(VOMods::ownedSprites.size(), 2u);
  EXPECT_EQ(VOMods::ownedSprites[0], plain);
  EXPECT_EQ(VOMods::OwnSpr(nullptr), nullptr);
  EXPECT_EQ(VOMods::ownedSprites.size(), 2u);
}

TEST_F(VOModsTest, GpuReadableCopiesKeepTheActiveTargetAndReturnTheirTemporary) {
  auto source = engine::Texture::Create(3, 2);
  source->name = "Atlas_1";
  // A single pixel in the far corner of a 3 x 2 texture, so a copy turned upside down or mirrored
  // would differ in the byte comparison.
  ASSERT_TRUE(source->SetPixel(2, 1, engine::Color32(9, 8, 7, 6).ToColor()));
  auto screen = engine::RenderTarget::Make(4, 4);
  ASSERT_TRUE(screen->Create());
  // Another target is active while the copy is made, as it could be in the middle of rendering.
  // The copy must switch back to it.
  engine::RenderTarget::SetActive(screen.get());
  // Taken after the screen target exists, so the difference below comes from the copies alone.
  const int pooled = engine::RenderTarget::PooledCount();

  // The first run may add one temporary target to the pool. The second has to take that one again,
  // so a target that was not returned would show up as a higher count.
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run);
    const auto copy = VOMods::GpuReadableCopy(*source);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name, "VOMODS_bak_Atlas_1");
    EXPECT_TRUE(copy->IsReadable());
    EXPECT_EQ(copy->ReadAll(), source->ReadAll());
    EXPECT_EQ(engine::RenderTarget::Active(), screen.get());
    EXPECT_EQ(engine::RenderTarget::PooledCount(), pooled + 1) << "one temporary, reused";
  }
}

}  // namespace
