#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <optional>
#include <signal.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

#include "engine/platform/App.h"
#include "engine/platform/Files.h"
#include "engine/platform/Process.h"

#include "tests/app/AndroidRunKit.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

using apptest::ImportBuild;
using apptest::ImportFolder;
using apptest::ImportPatch;
using apptest::MenuImportGame;

class AndroidRunTest : public apptest::AndroidRunKit {
 protected:
  // A picked file with its size, or a picked folder's listing.
  static std::vector<std::string> Picked(const std::string& input) {
    if (fs::is_directory(input)) return Listing(input);
    return {fs::path(input).filename().string() + " " + std::to_string(fs::file_size(input))};
  }

  // A desktop game folder like the sample's, every file at the manifest's size (sparse), and
  // one file at another size when `wrongFile` names it.
  std::string GameFolder(const std::string& name, const std::string& wrongFile, int64_t wrongSize) const {
    const std::string game = Folder(name + "/Vantry Ostrel");
    const auto manifest =
        engine::Files::ReadAllLines(std::string(EMBERWAKE_SAMPLE_DATA) + "/streaming/vo_manifest.txt");
    for (const std::string& line : *manifest) {
      const size_t tab = line.find('\t');
      if (line.rfind("sha256", 0) == 0 || tab == std::string::npos) continue;
      const std::string path = game + "/Vantry Ostrel_Data/" + line.substr(0, tab);
      fs::create_directories(fs::path(path).parent_path());
      { std::ofstream(path, std::ios::binary) << "a file of the test's game folder\n"; }
      fs::resize_file(path,
                      line.substr(0, tab) == wrongFile ? uintmax_t(wrongSize) : std::stoull(line.substr(tab + 1)));
    }
    return game;
  }

  // Import Game, the folder and the patch picked, then Build.
  static std::string BuildScript(const std::string& folder, const std::string& patch) {
    return Tap(10, MenuImportGame) + Tap(30, ImportFolder) + "40 pick folder " + folder + "\n" + Tap(120, ImportPatch) +
           "130 pick file " + patch + "\n" + Tap(200, ImportBuild);
  }
};

// The whole path of android.input: first start, the folder and the patch picked and checked,
// the data built through xdelta3 and stamped, START GAME relaunching the app, the data usable at
// the relaunched boot, START GAME into the title and a new game.
TEST_F(AndroidRunTest, TheSetupRunsFromFirstStartThroughTheBuildAndTheRelaunchIntoANewGame) {
  const std::string saves = Folder("save");
  const Run run = App({"--input", Sample("android.input"), "--save-folder", saves});
  ASSERT_EQ(run.exitCode, 0) << Tail(run.errors);
  ExpectCleanLog(run, 1);
  // The first process's account comes first, then the relaunched one's.
  const size_t second = run.summary.find("emberwake: process 2 of the run (1 relaunches before it)");
  ASSERT_NE(second, std::string::npos) << run.summary;
  const std::string first = run.summary.substr(0, second), relaunched = run.summary.substr(second);
  EXPECT_EQ(
      Line(first, "set-up pages shown"),
      "Menu > Import > Busy > Import > Busy > Import > Busy > Menu > Saves > Busy > Saves > Busy > Saves > Busy > "
      "Saves > Menu")
      << first;
  // Each flow and the start of what it ended with (an import's closing words name the backup).
  const std::vector<std::pair<std::string, std::string>> flows = {
      {"Choose the folder that holds your Vantry Ostrel copy…", "folder chosen (8 files verified, 81 MB)"},
      {"Choose the patch file (vo-android-gog.xdelta)…", "patch chosen (881 MB — verified)"},
      {"Building game data from your copy…", "game data installed"},
      {"Choose a save file to load into slot 2…", "Slot 2 imported."},
      {"Choose a folder to export slot 2 into…", "Slot 2 exported as user2.dat"},
      {"Choose a save file to load into slot 3…", "Slot 3 imported."},
  };
  std::string rest = Line(first, "set-up flows");
  for (const auto& [name, result] : flows) {
    SCOPED_TRACE(name);
    const std::string expected = name + " -> " + result;
    ASSERT_EQ(rest.substr(0, expected.size()), expected) << first;
    const size_t next = rest.find("; ");
    rest = next == std::string::npos ? std::string() : rest.substr(next + 2);
  }
  EXPECT_EQ(rest, "") << "no flow beyond these";
  // The exported slot lies in the picked folder, and both imports hold the sample's save.
  const auto sampleSave = engine::Files::ReadAllBytes(Sample("android/bench_slot.dat"));
  ASSERT_TRUE(sampleSave);
  for (const std::string& copy : {Sample("android/exports/user2.dat"), saves + "/user2.dat", saves + "/user3.dat"}) {
    EXPECT_EQ(engine::Files::ReadAllBytes(copy).value, sampleSave.value) << copy;
  }
  EXPECT_EQ(Line(first, "scenes entered"), "Sample_Room") << first;
  // Usable at boot: the menu offers START GAME at once, which loads the game's first scene.
  EXPECT_EQ(Line(relaunched, "set-up pages shown"), "Menu") << relaunched;
  EXPECT_EQ(Line(relaunched, "set-up flows"), "none") << relaunched;
  EXPECT_EQ(Line(relaunched, "scenes entered"),
            "Sample_Room > Pre_Menu_Intro > Menu_Title > Opening_Sequence > Tutorial_01")
      << relaunched;
  EXPECT_EQ(Line(relaunched, "screens opened"),
            "MainMenuScreen > SaveProfileScreen > OverscanMenuScreen > BrightnessMenuScreen")
      << relaunched;
  EXPECT_EQ(Line(relaunched, "warnings logged"), "0, errors logged: 1") << relaunched;
  EXPECT_EQ(Line(first, "warnings logged"), "0, errors logged: 0") << first;
  // The data file the patch built, its stamp, and nothing half-made beside it.
  EXPECT_EQ(Listing(saves + "/obb"),
            (std::vector<std::string>{"main.1." + engine::App::Identifier() + ".obb 1095338033"}));
  EXPECT_EQ(*engine::Files::ReadAllText(saves + "/vo_data_stamp.txt"), "nohash:1095338033");
}

// Bad input ends on the page and with the message the set-up gives it, and leaves the user's
// files as they were, with no ".part", no data file and no pending mark beside them.
TEST_F(AndroidRunTest, BadInputEndsOnItsPageWithItsMessageAndLeavesTheFilesAlone) {
  const std::string sampleFolder = Sample("android/Vantry Ostrel"),
                    samplePatch = Sample("android/vo-android-gog.xdelta");
  // One byte of the patch's delta window flipped (the window lies after the padding hole).
  const std::string damaged = Folder("damaged.xdelta");
  ASSERT_TRUE(engine::Process::Run({"cp", "--sparse=always", samplePatch, damaged}));
  {
    std::fstream patch(damaged, std::ios::in | std::ios::out | std::ios::binary);
    patch.seekg(-200, std::ios::end);
    const char byte = char(patch.get());
    patch.seekp(-200, std::ios::end);
    patch.put(char(byte ^ 0x5a));
  }
  const std::string wrong = GameFolder("wrong", "resources.assets", 30000);
  // Every size as listed, but the first patch source's own line says something else: the patch
  // builds another file from it, which its checksum refuses.
  const std::string changed = Folder("changed");
  ASSERT_TRUE(engine::Process::Run({"cp", "-r", "--sparse=always", sampleFolder, changed}));
  {
    std::fstream source(changed + "/Vantry Ostrel_Data/globalgamemanagers",
                        std::ios::in | std::ios::out | std::ios::binary);
    source.seekp(0);
    source.write("Changed", 7);
    ASSERT_TRUE(source.good());
  }
  struct Case {
    const char* name;
    std::string script;
    int64_t freeBytes;
    std::string lastPage;
    std::string lastFlow;
    std::vector<std::string> inputs;  // the picked files, unchanged
  };
  const std::vector<Case> cases = {
      {"a damaged patch",
       BuildScript(sampleFolder, damaged) + "400 end\n",
       0,
       "Failed",
       "Building game data from your copy… -> failed: Could not build the game data:",
       {damaged}},
      {"a folder with a source's content changed",
       BuildScript(changed, samplePatch) + "400 end\n",
       0,
       "Failed",
       "Building game data from your copy… -> failed: Could not build the game data:",
       {changed, samplePatch}},
      {"a folder with a wrong file",
       Tap(10, MenuImportGame) + Tap(30, ImportFolder) + "40 pick folder " + wrong + "\n200 end\n",
       0,
       "Failed",
       "Choose the folder that holds your Vantry Ostrel copy… -> failed: That copy of Vantry Ostrel does not match "
       "this patch: 1 of 8 files are wrong.",
       {wrong}},
      {"a cancelled pick",
       Tap(10, MenuImportGame) + Tap(30, ImportFolder) + "40 pick cancel\n200 end\n",
       0,
       "Import",
       "Choose the folder that holds your Vantry Ostrel copy… -> cancelled",
       {}},
      {"too little free space",
       BuildScript(sampleFolder, samplePatch) + "400 end\n",
       500 * 1048576LL,
       "Failed",
       "(before any step) -> failed: Not enough free space: about 1172 MB needed, 500 MB free.",
       {samplePatch, sampleFolder}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string saves = Folder(std::string("save-") + c.name);
    std::vector<std::vector<std::string>> before;
    for (const std::string& input : c.inputs) before.push_back(Picked(input));
    const Run run =
        App({"--input", Script(std::string(c.name) + ".input", c.script), "--save-folder", saves}, c.freeBytes);
    ASSERT_EQ(run.exitCode, 0) << Tail(run.errors);
    const std::string pages = Line(run.summary, "set-up pages shown");
    EXPECT_EQ(pages.substr(pages.rfind(' ') + 1), c.lastPage) << run.summary;
    const std::string flows = Line(run.summary, "set-up flows");
    EXPECT_EQ(flows.substr(flows.rfind("; ") == std::string::npos ? 0 : flows.rfind("; ") + 2), c.lastFlow)
        << run.summary;
    EXPECT_EQ(Listing(saves + "/obb"), std::vector<std::string>{}) << "no data file and no \".part\"";
    EXPECT_FALSE(fs::exists(saves + "/vo_data_stamp.txt"));
    EXPECT_FALSE(fs::exists(saves + "/vo_data_pending.txt")) << "nothing is left to check again";
    for (std::size_t i = 0; i < c.inputs.size(); ++i) {
      const std::string& input = c.inputs[i];
      EXPECT_EQ(Picked(input), before[i]) << input;
    }
  }
}

// The app's own child killed in the middle of a build leaves nothing that stops the retry,
// which builds the data from the choices the first run stored.
TEST_F(AndroidRunTest, AKillInTheMiddleOfABuildLeavesNothingThatStopsTheRetry) {
  const std::string saves = Folder("save");
  const std::string script =
      Script("build.input",
             BuildScript(Sample("android/Vantry Ostrel"), Sample("android/vo-android-gog.xdelta")) + "3000 end\n");
  const std::vector<std::string> argv = {EMBERWAKE_APP_PROGRAM, "--data", EMBERWAKE_SAMPLE_DATA, "--input", script,
                                         "--save-folder",       saves,    "--no-summary"};
  std::vector<char*> args;
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
  int log[2];
  ASSERT_EQ(::pipe(log), 0);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, log[1], STDERR_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addclose(&actions, log[0]);
  ::setenv("EMBERWAKE_SIMULATED_ANDROID", "1", 1);
  ::setenv("EMBERWAKE_RELEASE_API_HOST", "https://127.0.0.1:1", 1);
  pid_t child = 0;
  const int spawned = ::posix_spawn(&child, args[0], &actions, nullptr, args.data(), environ);
  ::unsetenv("EMBERWAKE_SIMULATED_ANDROID");
  ::unsetenv("EMBERWAKE_RELEASE_API_HOST");
  posix_spawn_file_actions_destroy(&actions);
  ::close(log[1]);
  ASSERT_EQ(spawned, 0);
  // The build has begun once the flow says so; the patch runs right after that frame.
  std::string seen;
  char buffer[4096];
  ssize_t n = 0;
  while (seen.find("VOProv: applyPatch starting") == std::string::npos &&
         (n = ::read(log[0], buffer, sizeof buffer)) > 0) {
    seen.append(buffer, std::size_t(n));
  }
  ::kill(child, SIGKILL);
  int status = 0;
  ::waitpid(child, &status, 0);
  ::close(log[0]);
  ASSERT_TRUE(WIFSIGNALED(status)) << Tail(seen);
  const std::string dataFile = "main.1." + engine::App::Identifier() + ".obb";
  EXPECT_FALSE(fs::exists(saves + "/obb/" + dataFile)) << "the data file came to be whole";
  EXPECT_FALSE(fs::exists(saves + "/vo_data_stamp.txt"));

  // The retry: Import Game and Build, the folder read again.
  const Run retry =
      App({"--input", Script("retry.input", Tap(10, MenuImportGame) + Tap(30, ImportBuild) + "1000 end\n"),
           "--save-folder", saves});
  ASSERT_EQ(retry.exitCode, 0) << Tail(retry.errors);
  ExpectCleanLog(retry);
  EXPECT_EQ(Line(retry.summary, "set-up flows"), "Re-reading your Vantry Ostrel folder… -> game data installed")
      << retry.summary;
  EXPECT_EQ(Listing(saves + "/obb"), (std::vector<std::string>{dataFile + " 1095338033"}));
  EXPECT_EQ(*engine::Files::ReadAllText(saves + "/vo_data_stamp.txt"), "nohash:1095338033");
}

}  // namespace
