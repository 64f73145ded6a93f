#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/platform/Files.h"
#include "engine/platform/Process.h"
#include "engine/render/Png.h"

#include "tests/support/TestWorld.h"

namespace {

namespace fs = std::filesystem;

// The app with a second display attached, in its own process on the sample world at the fixed
// step, its saves and pictures in folders of the test.
class SecondDisplayRunTest : public testsupport::EngineTest {
 protected:
  struct Run {
    int exitCode = -1;
    std::string summary;
    std::string errors;
  };

  static Run App(std::vector<std::string> arguments, std::vector<std::string> environment = {}) {
    std::vector<std::string> argv;
    if (!environment.empty()) {
      argv = {"/usr/bin/env"};
      argv.insert(argv.end(), environment.begin(), environment.end());
    }
    argv.emplace_back(EMBERWAKE_APP_PROGRAM);
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    std::optional<engine::ProcessResult> result = engine::Process::Run(argv);
    if (!result) return {};
    return {result->exitCode, result->output, result->errorOutput};
  }

  std::string Folder(const std::string& name) const { return engine::Files::Combine(PersistentFolder(), name); }

  static std::string Line(const std::string& summary, const std::string& label) {
    const std::string key = "  " + label + ": ";
    const size_t at = summary.find(key);
    if (at == std::string::npos) return "";
    const size_t end = summary.find('\n', at);
    return summary.substr(at + key.size(), end - at - key.size());
  }

  static std::optional<engine::PngImage> Picture(const std::string& folder, int frame, bool second) {
    char name[32];
    std::snprintf(name, sizeof name, second ? "frame_%06d_2.png" : "frame_%06d.png", frame);
    const auto bytes = engine::Files::ReadAllBytes(engine::Files::Combine(folder, name));
    if (!bytes) return std::nullopt;
    return engine::DecodePngImage(*bytes);
  }
};

// Off Android the port hands nothing to the second display (no helper, no plug-in): the
// companion starts after the first scene and its cameras film, but the display stays black.
TEST_F(SecondDisplayRunTest, TheOptionAttachesADisplayWhosePicturesLieBesideTheMainOnes) {
  struct Case {
    std::vector<std::string> option;
    int width, height;  // 0: no second display
  };
  const std::vector<Case> cases = {
      {{}, 0, 0}, {{"--second-display"}, 1240, 1080}, {{"--second-display=1920x1080"}, 1920, 1080}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.width);
    const std::string pictures = Folder("pictures-" + std::to_string(c.width));
    std::vector<std::string> arguments = {
        "--data", EMBERWAKE_SAMPLE_DATA, "--save-folder", Folder("save"), "--frames", "3", "--png-every",
        "2",      "--frames-png",        pictures};
    arguments.insert(arguments.end(), c.option.begin(), c.option.end());
    const Run run = App(arguments);
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(pictures)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    if (c.width == 0) {
      EXPECT_EQ(names, (std::vector<std::string>{"frame_000000.png", "frame_000002.png"}));
      EXPECT_EQ(Line(run.summary, "second display"), "");
      continue;
    }
    EXPECT_EQ(names, (std::vector<std::string>{"frame_000000.png", "frame_000000_2.png", "frame_000002.png",
                                               "frame_000002_2.png"}));
    EXPECT_EQ(Line(run.summary, "second display"),
              std::to_string(c.width) + "x" + std::to_string(c.height) + "; companion started at frame 0");
    EXPECT_EQ(Line(run.summary, "pictures of the second display"), "2 PNG files of " + std::to_string(c.width) + "x" +
                                                                       std::to_string(c.height) + ", the last " +
                                                                       pictures + "/frame_000002_2.png");
    const std::optional<engine::PngImage> image = Picture(pictures, 2, true);
    ASSERT_TRUE(image.has_value());
    EXPECT_EQ(image->width, c.width);
    EXPECT_EQ(image->height, c.height);
    std::size_t lit = 0;
    for (std::size_t i = 0; i < image->rgba.size(); i += 4) {
      if (image->rgba[i] != 0 || image->rgba[i + 1] != 0 || image->rgba[i + 2] != 0 || image->rgba[i + 3] != 255) ++lit;
    }
    EXPECT_EQ(lit, 0u) << "nothing is presented on the second display off Android";
  }
}

TEST_F(SecondDisplayRunTest, ASizeThatIsNoSizeStopsTheRunWithOneLine) {
  for (const char* size : {"0x1080", "1240", "1240x", "x1080", "1240x1080x2", "+1240x1080", "8193x100", "12 40x1080"}) {
    SCOPED_TRACE(size);
    const Run run = App({"--data", EMBERWAKE_SAMPLE_DATA, "--save-folder", Folder("save-bad"),
                         std::string("--second-display=") + size});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.summary, "");
    EXPECT_EQ(run.errors, "emberwake: --second-display= takes WIDTHxHEIGHT, each from 1 to 8192\n");
    EXPECT_FALSE(fs::exists(Folder("save-bad")));
  }
}

}  // namespace
