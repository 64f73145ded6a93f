#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "engine/platform/Files.h"
#include "engine/platform/Process.h"
#include "engine/render/Png.h"
#include "persistence/PlayerData.h"
#include "persistence/SaveGameData.h"
#include "persistence/Stores/SaveSlotFormat.h"
#include "ui/localisation/Localization/LanguageSheet.h"
#include "tests/app/AppProcess.h"
#include "tests/support/TestWorld.h"

namespace {

namespace fs = std::filesystem;

// The app as a user runs it: its own process on the sample world at the fixed step, reading
// an input script, with its saves and pictures in folders of the test.
class AppRunTest : public testsupport::EngineTest {
 protected:
  using Run = apptest::AppRun;

  static Run App(const std::vector<std::string>& arguments) { return apptest::RunApp(arguments); }

  std::string Folder(const std::string& name) const { return engine::Files::Combine(PersistentFolder(), name); }

  // The value of a summary line ("  saves made: ...").
  static std::string Line(const std::string& summary, const std::string& label) {
    return apptest::SummaryLine(summary, label);
  }

  // An int the game keeps in its settings store ("prefs.json" in the save folder); -1 when absent.
  static int StoredInt(const std::string& saves, const std::string& key) {
    const auto text = engine::Files::ReadAllText(engine::Files::Combine(saves, "prefs.json"));
    if (!text) return -1;
    const nlohmann::json prefs = nlohmann::json::parse(*text, nullptr, false);
    if (!prefs.is_object() || !prefs.contains(key) || !prefs[key].contains("value")) return -1;
    return prefs[key]["value"].is_number_integer() ? prefs[key]["value"].get<int>() : -1;
  }

  // A clean run of the sample world logs no warning and no error: a sound without its clip, a
  // pool without its copies or a missing field of the data shows up here.
  static void ExpectCleanLog(const Run& run) {
    EXPECT_EQ(Line(run.summary, "warnings logged"), "0, errors logged: 0") << run.summary;
    for (const char* level : {"[Warning]", "[Error]", "[Exception]"}) {
      const size_t at = run.errors.find(level);
      EXPECT_EQ(at, std::string::npos) << run.errors.substr(at == std::string::npos ? 0 : at, 300);
    }
  }

  static std::shared_ptr<PlayerData> ReadSlot(const std::string& path) {
    const auto bytes = engine::Files::ReadAllBytes(path);
    if (!bytes) return nullptr;
    // The sample world has no game configuration, so slots are written plain.
    auto decoded = SaveSlotFormat::DecodeRecord<SaveGameData>(*bytes, false);
    return decoded ? decoded.record->playerData : nullptr;
  }
};

TEST_F(AppRunTest, TheSamplePathPlaysSavesReturnsToTheTitleAndContinues) {
  const std::string saves = Folder("save"), pictures = Folder("pictures");
  // The sample player's settings, as scripts/run gives them: achievement pop-ups on.
  ASSERT_TRUE(engine::Files::CreateFolder(saves));
  const auto settings = engine::Files::ReadAllText(std::string(EMBERWAKE_SAMPLE_DATA) + "/saves/prefs.json");
  ASSERT_TRUE(settings);
  ASSERT_TRUE(engine::Files::WriteAtomicText(engine::Files::Combine(saves, "prefs.json"), *settings));
  const Run run = App({"--data", EMBERWAKE_SAMPLE_DATA, "--input", std::string(EMBERWAKE_SAMPLE_DATA) + "/play.input",
                       "--save-folder", saves, "--frames-png", pictures, "--png-every", "1000"});
  ASSERT_EQ(run.exitCode, 0) << run.errors.substr(run.errors.size() > 4000 ? run.errors.size() - 4000 : 0);
  EXPECT_EQ(Line(run.summary, "scenes entered"),
            "Pre_Menu_Intro > Menu_Title > Opening_Sequence > Tutorial_01 > Path_Enemy > Tutorial_01 > "
            "Quit_To_Menu > Menu_Title > Tutorial_01")
      << run.summary;
  // Resting at the bench saves, and so does the return to the title.
  EXPECT_EQ(Line(run.summary, "saves made"),
            "slot 1 at frame 1855 in Tutorial_01; slot 1 at frame 2065 in Tutorial_01");
  EXPECT_EQ(Line(run.summary, "save folder"), saves);
  // Both crawlers fell to the nail, the crate broke under the same swing as the first, and the
  // hero walked over the three pieces each crawler dropped and the two from the crate.
  EXPECT_EQ(Line(run.summary, "enemies killed"), "2, geo picked up: 8") << run.summary;
  // The first kill earned the sample's achievement: the platform's shared data holds it
  // unlocked, and with the player's pop-up setting on, its pop-up came up on the same frame
  // with the title from the sheet "Achievements". The second kill earns nothing more.
  EXPECT_EQ(Line(run.summary, "achievements unlocked"), "ACH_FIRST_KILL") << run.summary;
  EXPECT_EQ(Line(run.summary, "achievement pop-ups shown"), "First Kill at frame 1303") << run.summary;
  EXPECT_EQ(StoredInt(saves, "GameNativePopups"), 1);
  // The title's pages, the calibration pages, the inventory's three panes opened at the bench,
  // the pause menu, and the title's pages again.
  EXPECT_EQ(Line(run.summary, "screens opened"),
            "MainMenuScreen > SaveProfileScreen > OverscanMenuScreen > BrightnessMenuScreen > Inv > Charms > Map > "
            "PauseMenuScreen > MainMenuScreen > SaveProfileScreen");
  // The inventory closed again and so did the pause menu: the continued game shows no screen.
  EXPECT_EQ(Line(run.summary, "screens shown at the end"), "none") << run.summary;
  ExpectCleanLog(run);
  // The first new game went through both calibration pages, and each wrote its flag.
  EXPECT_EQ(StoredInt(saves, "VidOSSet"), 1);
  EXPECT_EQ(StoredInt(saves, "VidBrightSet"), 1);

  // The continued game holds what slot 1 holds.
  const std::shared_ptr<PlayerData> slot = ReadSlot(engine::Files::Combine(saves, "user1.dat"));
  ASSERT_NE(slot, nullptr);
  EXPECT_EQ(slot->respawnScene, "Tutorial_01");
  EXPECT_EQ(slot->respawnMarkerName, "Bench");
  EXPECT_EQ(slot->respawnType, 1);
  EXPECT_EQ(slot->profileID, 1);
  std::smatch end;
  const std::string atEnd = Line(run.summary, "at the end");
  ASSERT_TRUE(std::regex_match(atEnd, end, std::regex(R"(scene (\S+), health (\d+) of (\d+), geo (\d+))"))) << atEnd;
  EXPECT_EQ(end[1].str(), "Tutorial_01");
  EXPECT_EQ(std::stoi(end[2].str()), slot->health);
  EXPECT_EQ(std::stoi(end[3].str()), slot->maxHealth);
  EXPECT_EQ(std::stoi(end[4].str()), slot->geo);
  // One nail hit on each crawler paid the hero in soul, the kills went to the journal, and
  // the slot kept all of it with the geo.
  EXPECT_EQ(slot->MPCharge, 22);
  EXPECT_TRUE(slot->GetBool("killedCrawler"));
  EXPECT_EQ(slot->geo, 8);

  // Every 1000th frame and the last: 0, 1000, 2000, 3000 and 3164, each a whole picture of the screen.
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(pictures)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"frame_000000.png", "frame_001000.png", "frame_002000.png",
                                             "frame_003000.png", "frame_003164.png"}));
  const auto last = engine::Files::ReadAllBytes(engine::Files::Combine(pictures, "frame_003164.png"));
  ASSERT_TRUE(last);
  const std::optional<engine::PngImage> image = engine::DecodePngImage(*last);
  ASSERT_TRUE(image.has_value());
  EXPECT_EQ(image->width, 1920);
  EXPECT_EQ(image->height, 1080);
  EXPECT_NE(Line(run.summary, "pictures").find("5 PNG files of 1920x1080"), std::string::npos) << run.summary;
}

TEST_F(AppRunTest, TheHeroDiesOnTheSpikesAndRespawnsAtTheGate) {
  const Run run = App({"--data", EMBERWAKE_SAMPLE_DATA, "--input", EMBERWAKE_HAZARD_INPUT, "--save-folder", Folder("save")});
  ASSERT_EQ(run.exitCode, 0) << run.errors.substr(run.errors.size() > 4000 ? run.errors.size() - 4000 : 0);
  // Back out of the hazard room on its own feet after the respawn, one mask short.
  EXPECT_EQ(Line(run.summary, "scenes entered"),
            "Pre_Menu_Intro > Menu_Title > Opening_Sequence > Tutorial_01 > Path_Hazard > Tutorial_01")
      << run.summary;
  EXPECT_EQ(Line(run.summary, "at the end"), "scene Tutorial_01, health 4 of 5, geo 0");
  EXPECT_EQ(Line(run.summary, "saves made"), "none");
  EXPECT_EQ(Line(run.summary, "enemies killed"), "0, geo picked up: 0");
  // No kill, no achievement; and with the default settings no pop-up would show anyway.
  EXPECT_EQ(Line(run.summary, "achievements unlocked"), "none");
  EXPECT_EQ(Line(run.summary, "achievement pop-ups shown"), "none");
  EXPECT_EQ(Line(run.summary, "screens opened"),
            "MainMenuScreen > SaveProfileScreen > OverscanMenuScreen > BrightnessMenuScreen");
  ExpectCleanLog(run);
}

// The fixed step makes the game deterministic: a difference between two runs of one script is
// a value left uninitialised or an order taken from a hash or an address. None of the sample's
// saves holds the wall-clock date, so every file of the save folder must match to the byte.
TEST_F(AppRunTest, TwoRunsOfOneScriptWriteTheSamePicturesAndSaves) {
  std::vector<std::string> folders[2];
  for (int i = 0; i < 2; ++i) {
    const std::string root = Folder("run-" + std::to_string(i));
    folders[i] = {engine::Files::Combine(root, "pictures"), engine::Files::Combine(root, "save")};
    const Run run = App({"--data", EMBERWAKE_SAMPLE_DATA, "--input", std::string(EMBERWAKE_SAMPLE_DATA) + "/play.input",
                         "--save-folder", folders[i][1], "--frames-png", folders[i][0], "--png-every", "250"});
    ASSERT_EQ(run.exitCode, 0) << run.errors.substr(run.errors.size() > 4000 ? run.errors.size() - 4000 : 0);
  }
  for (std::size_t kind = 0; kind < 2; ++kind) {
    std::vector<std::string> names[2];
    for (int i = 0; i < 2; ++i) {
      // Folders the run makes (the skin mods' among them) are walked too.
      for (const auto& entry : fs::recursive_directory_iterator(folders[i][kind])) {
        if (entry.is_regular_file()) names[i].push_back(fs::relative(entry.path(), folders[i][kind]).string());
      }
      std::sort(names[i].begin(), names[i].end());
    }
    ASSERT_EQ(names[0], names[1]);
    // Pictures of the title, the play and the slots, and the settings beside them.
    EXPECT_GE(names[0].size(), kind == 0 ? 13u : 3u);
    for (const std::string& name : names[0]) {
      SCOPED_TRACE(name);
      const auto first = engine::Files::ReadAllBytes(engine::Files::Combine(folders[0][kind], name));
      const auto second = engine::Files::ReadAllBytes(engine::Files::Combine(folders[1][kind], name));
      ASSERT_TRUE(first && second);
      EXPECT_TRUE(*first == *second) << "the two runs wrote different bytes";
    }
  }
}

TEST_F(AppRunTest, BadInputStopsTheRunWithOneLineAndWritesNothing) {
  const std::string scripts = Folder("scripts");
  ASSERT_TRUE(engine::Files::CreateFolder(scripts));
  const std::string noBuildList = Folder("empty-data");
  ASSERT_TRUE(engine::Files::CreateFolder(noBuildList));
  const std::string badBuildList = Folder("bad-data");
  ASSERT_TRUE(engine::Files::CreateFolder(badBuildList));
  ASSERT_TRUE(engine::Files::WriteAllText(engine::Files::Combine(badBuildList, "build.json"), "{\"scenes\":\n [\"A\",\n"));
  const std::string hugeNumber = Folder("huge-data");
  ASSERT_TRUE(engine::Files::CreateFolder(hugeNumber));
  ASSERT_TRUE(engine::Files::WriteAllText(engine::Files::Combine(hugeNumber, "build.json"),
                                          "{\"scenes\": [\"A\"],\n \"weight\": 1e400}\n"));
  auto script = [&](const std::string& name, const std::string& text) {
    const std::string path = engine::Files::Combine(scripts, name);
    EXPECT_TRUE(engine::Files::WriteAllText(path, text));
    return path;
  };
  struct Case {
    std::string what;
    std::string data;
    std::string input;
    std::string line;  // the one line the app prints
  };
  const std::string missing = engine::Files::Combine(scripts, "missing.input");
  const std::string unknownKey = script("key.input", "10 tap Return\n20 press Jump\n");
  const std::string malformed = script("bad.input", "# fine\n10 press Z\n\n12 axis Horizontal\n");
  const std::string backwards = script("back.input", "30 press Z\n10 release Z\n");
  const std::vector<Case> cases = {
      {"missing script", EMBERWAKE_SAMPLE_DATA, missing, "emberwake: " + missing + ": cannot be read: "},
      {"unknown key", EMBERWAKE_SAMPLE_DATA, unknownKey, "emberwake: " + unknownKey + ":2: unknown key 'Jump'"},
      {"malformed line", EMBERWAKE_SAMPLE_DATA, malformed, "emberwake: " + malformed + ":4: expected: FRAME axis NAME VALUE"},
      {"frames backwards", EMBERWAKE_SAMPLE_DATA, backwards, "emberwake: " + backwards + ":2: frame 10 comes before"},
      {"no build list", noBuildList, "", "emberwake: " + noBuildList + "/build.json: no build list"},
      {"broken build list", badBuildList, "", "emberwake: " + badBuildList + "/build.json:3: not JSON"},
      {"number beyond double range", hugeNumber, "",
       "emberwake: " + hugeNumber + "/build.json:2: not JSON: the number 1e400 is out of range"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string saves = Folder("save-" + std::to_string(&c - cases.data()));
    const std::string pictures = Folder("pictures-" + std::to_string(&c - cases.data()));
    std::vector<std::string> arguments = {"--data", c.data, "--save-folder", saves, "--frames-png", pictures};
    if (!c.input.empty()) arguments.insert(arguments.end(), {"--input", c.input});
    const Run run = App(arguments);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.summary, "");
    EXPECT_EQ(run.errors.rfind(c.line, 0), 0u) << run.errors;
    EXPECT_EQ(std::count(run.errors.begin(), run.errors.end(), '\n'), 1) << run.errors;
    EXPECT_FALSE(fs::exists(saves));
    EXPECT_FALSE(fs::exists(pictures));
  }
}

TEST_F(AppRunTest, RefusesAnOptionItDoesNotKnowAndPassesTheGamesSwitches) {
  const std::vector<std::vector<std::string>> typos = {{"--frame", "10"}, {"frames"}, {"--show-performance"}};
  for (const std::vector<std::string>& typo : typos) {
    SCOPED_TRACE(typo[0]);
    const std::string saves = Folder("save-typo");
    std::vector<std::string> arguments = {"--data", EMBERWAKE_SAMPLE_DATA};
    arguments.insert(arguments.end(), typo.begin(), typo.end());
    arguments.insert(arguments.end(), {"--save-folder", saves});
    const Run run = App(arguments);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.summary, "");
    EXPECT_EQ(run.errors.rfind("emberwake: unknown option '" + typo[0] + "'\nusage: emberwake", 0), 0u) << run.errors;
    EXPECT_FALSE(fs::exists(saves));
  }
  const Run run = App({"--data", EMBERWAKE_SAMPLE_DATA, "--save-folder", Folder("save-switches"), "--frames", "1",
                       "--Enable-Developer-Cheats", "--show-performance-hud", "--remote-save-directory=Folder_A"});
  EXPECT_EQ(run.exitCode, 0) << run.errors;
}

// What a player sees on the sample path, read off the app's own pictures: the title's logo and
// start button with their texts, and in play the HUD (five full masks, the soul orb holding the
// soul of the two hits, the geo counter) beside the sign's text. Rows from the top, 54 pixels a
// unit of the HUD camera.
TEST_F(AppRunTest, ThePicturesShowTheTitlesTextsAndTheHud) {
  struct Spot {
    const char* what;
    int x, y, w, h;  // the region searched
    int r, g, b;     // a pixel of this colour lies in it (each channel within 8)
  };
  struct Case {
    int frame;
    std::vector<Spot> spots;
  };
  const std::vector<Case> cases = {
      {100,
       {{"the logo's text on the banner", 660, 270, 600, 100, 26, 13, 13},
        {"the start button's text", 840, 820, 240, 40, 255, 255, 255}}},
      {1850,
       {{"the first health mask", 226, 90, 20, 24, 240, 240, 240},
        {"the fifth health mask", 464, 90, 20, 24, 240, 240, 240},
        {"the soul orb holding soul", 108, 136, 20, 20, 217, 224, 242},
        {"the geo icon", 214, 180, 20, 20, 204, 204, 173},
        {"the geo counter's digit", 275, 170, 40, 40, 255, 255, 255},
        {"the sign's text", 960, 520, 600, 200, 255, 255, 255}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.frame);
    const std::string pictures = Folder("pictures-" + std::to_string(c.frame));
    const Run run = App({"--data", EMBERWAKE_SAMPLE_DATA, "--input", std::string(EMBERWAKE_SAMPLE_DATA) + "/play.input",
                         "--save-folder", Folder("save-" + std::to_string(c.frame)), "--frames",
                         std::to_string(c.frame + 1), "--frames-png", pictures});
    ASSERT_EQ(run.exitCode, 0) << run.errors.substr(run.errors.size() > 4000 ? run.errors.size() - 4000 : 0);
    char name[32];
    std::snprintf(name, sizeof name, "frame_%06d.png", c.frame);
    const auto bytes = engine::Files::ReadAllBytes(engine::Files::Combine(pictures, name));
    ASSERT_TRUE(bytes);
    const std::optional<engine::PngImage> image = engine::DecodePngImage(*bytes);
    ASSERT_TRUE(image.has_value());
    for (const Spot& spot : c.spots) {
      bool found = false;
      for (int y = spot.y; y < spot.y + spot.h && !found; ++y) {
        for (int x = spot.x; x < spot.x + spot.w && !found; ++x) {
          // The decoded rows run bottom to top.
          const std::size_t row = std::size_t(image->height - 1 - y);
          const uint8_t* p = &image->rgba[(row * std::size_t(image->width) + std::size_t(x)) * 4];
          found = std::abs(p[0] - spot.r) <= 8 && std::abs(p[1] - spot.g) <= 8 && std::abs(p[2] - spot.b) <= 8;
        }
      }
      EXPECT_TRUE(found) << spot.what;
    }
  }
}

// The developer's sheet tool: what it stores is what the game reads, and it gives the XML back.
TEST_F(AppRunTest, TheSheetToolStoresASheetAsTheGameReadsItAndShowsItAgain) {
  const std::string xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<entries>\n"
                          "  <entry name=\"KEY_A\">Text &amp; more</entry>\n</entries>\n";
  const std::string source = Folder("sheet.xml"), stored = Folder("EN_Sheet_A.txt");
  ASSERT_TRUE(engine::Files::WriteAllText(source, xml));
  const Run store = App({"--encipher-sheet", source});
  ASSERT_EQ(store.exitCode, 0) << store.errors;
  Tolvane::Localization::LanguageSheet sheet;
  ASSERT_TRUE(sheet.Read(store.summary)) << store.summary;
  ASSERT_NE(sheet.Find("KEY_A"), nullptr);
  EXPECT_EQ(*sheet.Find("KEY_A"), "Text & more");

  ASSERT_TRUE(engine::Files::WriteAllText(stored, store.summary));
  const Run show = App({"--decipher-sheet", stored});
  EXPECT_EQ(show.exitCode, 0) << show.errors;
  EXPECT_EQ(show.summary, xml);

  // A file that is not a stored sheet, a missing file and a missing argument fail with status 2.
  for (const std::vector<std::string>& bad : std::vector<std::vector<std::string>>{
           {"--decipher-sheet", source}, {"--encipher-sheet", Folder("missing.xml")}, {"--decipher-sheet"}}) {
    SCOPED_TRACE(bad.back());
    const Run run = App(bad);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.summary, "");
  }
}

}  // namespace
