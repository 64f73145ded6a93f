#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/platform/App.h"
#include "engine/platform/Files.h"

#include "tests/app/AndroidRunKit.h"

namespace {

namespace fs = std::filesystem;

class AndroidObbRunTest : public apptest::AndroidRunKit {
 protected:
  // How many times `what` occurs in `text`.
  static int Count(const std::string& text, const std::string& what) {
    int count = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++count;
    return count;
  }
};

// The whole path of android-obb.input: first start, the sample's finished data file picked on
// the Import page and copied into place with its stamp, START GAME relaunching the app, the data
// usable at the relaunched boot and START GAME into the game's first scene and the title.
TEST_F(AndroidObbRunTest, AFinishedDataFileIsCopiedInAndStampedAndTheRelaunchStartsTheGame) {
  const std::string saves = Folder("save");
  const std::string picked = Sample("android/sample.obb");
  const auto pickedBefore = engine::Files::ReadAllBytes(picked);
  ASSERT_TRUE(pickedBefore);
  const fs::file_time_type pickedTime = fs::last_write_time(picked);
  // The sample's finished data file: 65 MiB, just over the least the set-up takes.
  const uint64_t obbSize = 65ull * 1024 * 1024;
  ASSERT_EQ(pickedBefore->size(), obbSize);

  const Run run = App({"--input", Sample("android-obb.input"), "--save-folder", saves});
  ASSERT_EQ(run.exitCode, 0) << Tail(run.errors);
  ExpectCleanLog(run);
  const size_t second = run.summary.find("emberwake: process 2 of the run (1 relaunches before it)");
  ASSERT_NE(second, std::string::npos) << run.summary;
  const std::string first = run.summary.substr(0, second), relaunched = run.summary.substr(second);
  EXPECT_EQ(run.summary.find("emberwake: process 3"), std::string::npos) << "one relaunch only";

  // The first process: the menu, the Import page, the copy, the menu again with START GAME.
  EXPECT_EQ(Line(first, "set-up pages shown"), "Menu > Import > Busy > Menu") << first;
  EXPECT_EQ(Line(first, "set-up flows"), "Choose the finished .obb… -> game data installed") << first;
  EXPECT_EQ(Line(first, "scenes entered"), "Sample_Room") << first;
  EXPECT_EQ(Line(first, "warnings logged"), "0, errors logged: 0") << first;

  // The relaunched one: usable at boot, so its menu offers START GAME at once, which loads the
  // game's first scene, and the title follows.
  EXPECT_EQ(Line(relaunched, "set-up pages shown"), "Menu") << relaunched;
  EXPECT_EQ(Line(relaunched, "set-up flows"), "none") << relaunched;
  EXPECT_EQ(Line(relaunched, "scenes entered"), "Sample_Room > Pre_Menu_Intro > Menu_Title") << relaunched;
  EXPECT_EQ(Line(relaunched, "screens opened"), "MainMenuScreen") << relaunched;
  EXPECT_EQ(Line(relaunched, "warnings logged"), "0, errors logged: 0") << relaunched;

  // The boot check of each process, the relaunch and the start, in the log once each and in
  // this order.
  const std::vector<std::string> steps = {
      "[Info] VOBoot: game data not usable (no game data installed yet)\n",
      "[Info] VOProv: game data installed (68157440 bytes) at " + saves + "/obb/main.1." + engine::App::Identifier() +
          ".obb\n",
      "[Info] VOBoot: data installed this session -> relaunching to mount it\n",
      "[Info] VOBoot: game data OK\n",
      "[Info] VOBoot: starting game\n",
  };
  size_t from = 0;
  for (const std::string& step : steps) {
    SCOPED_TRACE(step);
    EXPECT_EQ(Count(run.errors, step), 1);
    const size_t at = run.errors.find(step, from);
    ASSERT_NE(at, std::string::npos) << Tail(run.errors);
    from = at + step.size();
  }

  // The data file is the picked one, whole, with its stamp, and nothing half-made beside it.
  const std::string dataFile = saves + "/obb/main.1." + engine::App::Identifier() + ".obb";
  EXPECT_EQ(Listing(saves + "/obb"),
            (std::vector<std::string>{"main.1." + engine::App::Identifier() + ".obb 68157440"}));
  const auto installed = engine::Files::ReadAllBytes(dataFile);
  ASSERT_TRUE(installed);
  EXPECT_TRUE(*installed == *pickedBefore) << "the data file's bytes are the picked file's";
  EXPECT_EQ(*engine::Files::ReadAllText(saves + "/vo_data_stamp.txt"), "nohash:68157440");

  // The picked file is left as it was.
  const auto pickedAfter = engine::Files::ReadAllBytes(picked);
  ASSERT_TRUE(pickedAfter);
  EXPECT_TRUE(*pickedAfter == *pickedBefore) << "the picked file's bytes changed";
  EXPECT_EQ(fs::last_write_time(picked), pickedTime);
}

}  // namespace
