#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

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
#include "tests/support/TestWorld.h"

namespace {

namespace fs = std::filesystem;

// The app as a user runs it: its own process on the sample world at the fixed step, reading
// an input script, with its saves and pictures in folders of the test.
class AppRunTest : public testsupport::EngineTest {
 protected:
  struct Run {
    int exitCode = -1;
    std::string summary;
    std::string errors;
  };

  Run App(std::vector<std::string> arguments) {
    std::vector<std::string> argv = {EMBERWAKE_APP_PROGRAM};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    std::optional<engine::ProcessResult> result = engine::Process::Run(argv);
    if (!result) return {};
    return {result->exitCode, result->output, result->errorOutput};
  }

  std::string Folder(const std::string& name) const { return engine::Files::Combine(PersistentFolder(), name); }

  // The value of a summary line ("  saves made: ...").
  static std::string Line(const std::string& summary, const std::string& label) {
    const std::string key = "  " + label + ": ";
    const size_t at = summary.find(key);
    if (at == std::string::npos) return "";
    const size_t end = summary.find('\n', at);
    return summary.substr(at + key.size(), end - at - key.size());
  }

  // The error lines of the run's log but the managers' look-ups that fail before the title
  // scene: the second-display companion ticks from the first scene on and asks for both
  // managers every frame, and each such call reports that there is none yet.
  static std::vector<std::string> OtherErrors(const std::string& errors) {
    std::vector<std::string> out;
    size_t start = 0;
    while (start < errors.size()) {
      size_t end = errors.find('\n', start);
      if (end == std::string::npos) end = errors.size();
      const std::string line = errors.substr(start, end - start);
      start = end + 1;
      if (line.rfind("[Error]", 0) != 0 && line.rfind("[Exception]", 0) != 0) continue;
      if (line == "[Error] Couldn't find a Game Manager, make sure one exists in the scene." ||
          line == "[Error] Couldn't find a UIManager, make sure one exists in the scene.") {
        continue;
      }
      out.push_back(line);
    }
    return out;
  }

  // An int the game keeps in its settings store ("prefs.json" in the save folder); -1 when absent.
  static int StoredInt(const std::string& saves, const std::string& key) {
    const auto text = engine::Files::ReadAllText(engine::Files::Combine(saves, "prefs.json"));
    if (!text) return -1;
    const nlohmann::json prefs = nlohmann::json::parse(*text, nullptr, false);
    if (!prefs.is_object() || !prefs.contains(key) || !prefs[key].contains("value")) return -1;
    return prefs[key]["value"].is_number_integer() ? prefs[key]["value"].get<int>() : -1;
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
  const Run run = App({"--data", EMBERWAKE_SAMPLE_DATA, "--input", std::string(EMBERWAKE_SAMPLE_DATA) + "/play.input",
                       "--save-folder", saves, "--frames-png", pictures, "--png-every", "1000"});
  ASSERT_EQ(run.exitCode, 0) << run.errors.substr(run.errors.size() > 4000 ? run.errors.size() - 4000 : 0);
  EXPECT_EQ(Line(run.summary, "scenes entered"),
            "Pre_Menu_Intro > Menu_Title > Opening_Sequence > Tutorial_01 > Path_Enemy > Tutorial_01 > "
            "Quit_To_Menu > Menu_Title > Tutorial_01")
      << run.summary;
  // Resting at the bench saves, and so does the return to the title.
  EXPECT_EQ(Line(run.summary, "saves made"),
            "slot 1 at frame 1640 in Tutorial_01; slot 1 at frame 1850 in Tutorial_01");
  EXPECT_EQ(Line(run.summary, "save folder"), saves);
  // The sample world is complete: its language sheets, menu sounds and tile maps are all there.
  EXPECT_EQ(OtherErrors(run.errors), std::vector<std::string>{})
      << run.errors.substr(run.errors.size() > 4000 ? run.errors.size() - 4000 : 0);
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
  // One nail hit on the crawler (its evasion window keeps the swing to one) paid the hero in
  // soul, and the slot kept it.
  EXPECT_EQ(slot->MPCharge, 11);

  // Every 1000th frame and the last: 0, 1000, 2000 and 2949, each a whole picture of the screen.
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(pictures)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"frame_000000.png", "frame_001000.png", "frame_002000.png",
                                             "frame_002949.png"}));
  const auto last = engine::Files::ReadAllBytes(engine::Files::Combine(pictures, "frame_002949.png"));
  ASSERT_TRUE(last);
  const std::optional<engine::PngImage> image = engine::DecodePngImage(*last);
  ASSERT_TRUE(image.has_value());
  EXPECT_EQ(image->width, 1920);
  EXPECT_EQ(image->height, 1080);
  EXPECT_NE(Line(run.summary, "pictures").find("4 PNG files of 1920x1080"), std::string::npos) << run.summary;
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
  EXPECT_EQ(OtherErrors(run.errors), std::vector<std::string>{});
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

}  // namespace
