#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include <gtest/gtest.h>

#include "engine/platform/Files.h"
#include "engine/platform/Process.h"

#include "tests/app/AppProcess.h"
#include "tests/support/TestWorld.h"

namespace apptest {

// Where the set-up screen's buttons lie on the app's 1920x1080 screen (their centres).
struct At {
  int x, y;
};
constexpr At MenuImportGame{960, 370};
constexpr At ImportFolder{960, 467};
constexpr At ImportPatch{960, 571};
constexpr At ImportBuild{960, 669};
// START GAME below a completion message (after a build), and alone on the menu (at a boot that
// finds the data usable).
constexpr At MenuStartGameAfterBuild{960, 216};
constexpr At MenuStartGame{960, 178};

// The port's set-up as a user meets it: the app on simulated Android, its own process, over
// the sample copy that the build made (tests/app/CMakeLists.txt), with its saves, its data file
// and its pictures in folders of the test.
class AndroidRunKit : public testsupport::EngineTest {
 protected:
  using Run = AppRun;


  static std::string Sample(const std::string& name) { return std::string(EMBERWAKE_ANDROID_SAMPLE) + "/" + name; }
  std::string Folder(const std::string& name) const { return engine::Files::Combine(PersistentFolder(), name); }

  // The app on simulated Android; `freeBytes` > 0 is the stand-in figure for the free space.
  Run App(std::vector<std::string> arguments, int64_t freeBytes = 0) {
    std::vector<std::string> argv = {EMBERWAKE_APP_PROGRAM, "--data", EMBERWAKE_SAMPLE_DATA};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    ::setenv("EMBERWAKE_SIMULATED_ANDROID", "1", 1);
    // The release check fails at once on a closed port of this machine.
    ::setenv("EMBERWAKE_RELEASE_API_HOST", "https://127.0.0.1:1", 1);
    if (freeBytes > 0) ::setenv("EMBERWAKE_FREE_BYTES", std::to_string(freeBytes).c_str(), 1);
    std::optional<engine::ProcessResult> result = engine::Process::Run(argv);
    ::unsetenv("EMBERWAKE_SIMULATED_ANDROID");
    ::unsetenv("EMBERWAKE_RELEASE_API_HOST");
    ::unsetenv("EMBERWAKE_FREE_BYTES");
    if (!result) return {};
    return {result->exitCode, result->output, result->errorOutput};
  }

  std::string Script(const std::string& name, const std::string& text) const {
    const std::string path = Folder(name);
    std::ofstream(path) << text;
    return path;
  }

  // The value of a summary line ("  set-up flows: ..."); the last one when several processes
  // reported it.
  static std::string Line(const std::string& summary, const std::string& label) {
    return SummaryLine(summary, label, true);
  }

  static std::string Tail(const std::string& text) { return text.substr(text.size() > 4000 ? text.size() - 4000 : 0); }

  // No warning and no error, but for the one the game's input handler logs by design when a
  // pad attaches off the desktop (the port's virtual pad, once the game runs).
  static constexpr const char* AndroidPadError = "[Error] Unsupported platform for InputHander Android\n";
  static void ExpectCleanLog(const Run& run, int padErrors = 0) {
    std::string log = run.errors;
    for (int i = 0; i < padErrors; ++i) {
      const size_t at = log.find(AndroidPadError);
      ASSERT_NE(at, std::string::npos) << "the input handler's error on the virtual pad";
      log.erase(at, std::string(AndroidPadError).size());
    }
    for (const char* level : {"[Warning]", "[Error]", "[Exception]"}) {
      const size_t at = log.find(level);
      EXPECT_EQ(at, std::string::npos) << log.substr(at == std::string::npos ? 0 : at, 300);
    }
  }

  // The files of a folder and below, each with its size, by path.
  static std::vector<std::string> Listing(const std::string& folder) {
    namespace fs = std::filesystem;
    std::vector<std::string> out;
    std::error_code ignored;
    if (!fs::exists(folder, ignored)) return out;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
      if (!entry.is_regular_file()) continue;
      out.push_back(fs::relative(entry.path(), folder).string() + " " + std::to_string(entry.file_size()));
    }
    std::sort(out.begin(), out.end());
    return out;
  }

  static std::string Tap(int frame, At at) {
    return std::to_string(frame) + " pointer tap " + std::to_string(at.x) + " " + std::to_string(at.y) + "\n";
  }
};

}  // namespace apptest
