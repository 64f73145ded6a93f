#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/platform/Files.h"
#include "engine/platform/Process.h"
#include "engine/render/Png.h"

#include "tests/app/AppProcess.h"
#include "tests/support/TestWorld.h"

namespace {

namespace fs = std::filesystem;

// The app with a second display attached, in its own process on the sample world at the fixed
// step, its saves and pictures in folders of the test.
class SecondDisplayRunTest : public testsupport::EngineTest {
 protected:
  using Run = apptest::AppRun;

  static Run App(const std::vector<std::string>& arguments, const std::vector<std::string>& environment = {}) {
    return apptest::RunApp(arguments, environment);
  }

  std::string Folder(const std::string& name) const { return engine::Files::Combine(PersistentFolder(), name); }

  static std::string Line(const std::string& summary, const std::string& label) {
    return apptest::SummaryLine(summary, label);
  }

  static std::optional<engine::PngImage> Picture(const std::string& folder, int frame, bool second) {
    char name[32];
    std::snprintf(name, sizeof name, second ? "frame_%06d_2.png" : "frame_%06d.png", frame);
    const auto bytes = engine::Files::ReadAllBytes(engine::Files::Combine(folder, name));
    if (!bytes) return std::nullopt;
    return engine::DecodePngImage(*bytes);
  }
};

// Off Android the companion starts after the first scene; in the boot scene there is no HUD
// yet, so the second display is black.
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
    EXPECT_EQ(lit, 0u) << "nothing to show in the boot scene";
  }
}

// A region of a picture (rows from the top) holds a pixel of a colour (each channel within 8).
bool Holds(const engine::PngImage& image, int x0, int y0, int w, int h, int r, int g, int b) {
  for (int y = y0; y < y0 + h; ++y) {
    for (int x = x0; x < x0 + w; ++x) {
      // The decoded rows run bottom to top.
      const std::size_t row = std::size_t(image.height - 1 - y);
      const uint8_t* p = &image.rgba[(row * std::size_t(image.width) + std::size_t(x)) * 4];
      if (std::abs(p[0] - r) <= 8 && std::abs(p[1] - g) <= 8 && std::abs(p[2] - b) <= 8) return true;
    }
  }
  return false;
}

// The bench room's HUD strip on the second display (the first and fifth full masks and the geo
// counter at 0), and no first mask left on the main display.
void ExpectTheHudOnTheSecondDisplayOnly(const engine::PngImage& secondDisplay, const engine::PngImage& mainDisplay) {
  struct Spot {
    const char* what;
    int x, y, w, h, r, g, b;
  };
  const Spot spots[] = {{"the first health mask", 105, 60, 50, 60, 240, 240, 240},
                        {"the fifth health mask", 335, 60, 50, 60, 240, 240, 240},
                        {"the geo icon", 108, 150, 42, 45, 204, 204, 173},
                        {"the geo counter's digit", 165, 150, 35, 45, 255, 255, 255}};
  for (const Spot& spot : spots) {
    EXPECT_TRUE(Holds(secondDisplay, spot.x, spot.y, spot.w, spot.h, spot.r, spot.g, spot.b)) << spot.what;
  }
  EXPECT_FALSE(Holds(mainDisplay, 226, 90, 20, 24, 240, 240, 240)) << "the HUD left the main display";
}

// On simulated Android the set-up screen's START GAME starts the companion, which starts the
// second-display helper and hands its picture to the GPU plug-in every frame: the game's HUD
// leaves the main display for the second one. Two runs of the script give the same pictures of
// both displays in play, byte for byte.
TEST_F(SecondDisplayRunTest, OnAndroidStartGameStartsTheCompanionAndTheHudShowsOnTheSecondDisplay) {
  std::string pictures[2];
  for (int i = 0; i < 2; ++i) {
    pictures[i] = Folder("android-pictures-" + std::to_string(i));
    const Run run =
        App({"--data", EMBERWAKE_SAMPLE_DATA, "--input", std::string(EMBERWAKE_ANDROID_SAMPLE) + "/android.input",
             "--save-folder", Folder("android-save-" + std::to_string(i)), "--frames-png", pictures[i], "--png-every",
             "100", "--second-display"},
            {"EMBERWAKE_SIMULATED_ANDROID=1", "EMBERWAKE_RELEASE_API_HOST=https://127.0.0.1:1"});
    ASSERT_EQ(run.exitCode, 0) << run.errors.substr(run.errors.size() > 4000 ? run.errors.size() - 4000 : 0);
    // The first process builds the data and relaunches before START GAME can start the game.
    const std::size_t second = run.summary.find("emberwake: process 2 of the run");
    ASSERT_NE(second, std::string::npos) << run.summary;
    EXPECT_EQ(Line(run.summary.substr(0, second), "second display"), "1240x1080; companion not started");
    EXPECT_EQ(Line(run.summary.substr(second), "second display"), "1240x1080; companion started at frame 11")
        << "START GAME is tapped on frame 10 of the relaunched app";
    // The data file the run built is a gigabyte: gone before the next run builds its own.
    fs::remove_all(Folder("android-save-" + std::to_string(i)));
  }
  char name[48];
  std::snprintf(name, sizeof name, "relaunch1_frame_%06d", 1100);
  const auto bytes2 = engine::Files::ReadAllBytes(engine::Files::Combine(pictures[0], std::string(name) + "_2.png"));
  const auto bytes1 = engine::Files::ReadAllBytes(engine::Files::Combine(pictures[0], std::string(name) + ".png"));
  ASSERT_TRUE(bytes1 && bytes2);
  const std::optional<engine::PngImage> secondDisplay = engine::DecodePngImage(*bytes2);
  const std::optional<engine::PngImage> mainDisplay = engine::DecodePngImage(*bytes1);
  ASSERT_TRUE(secondDisplay && mainDisplay);
  ExpectTheHudOnTheSecondDisplayOnly(*secondDisplay, *mainDisplay);

  std::vector<std::string> names[2];
  for (int i = 0; i < 2; ++i) {
    for (const auto& entry : fs::directory_iterator(pictures[i])) names[i].push_back(entry.path().filename().string());
    std::sort(names[i].begin(), names[i].end());
  }
  ASSERT_EQ(names[0], names[1]);
  EXPECT_EQ(std::count_if(names[0].begin(), names[0].end(), [](const std::string& n) { return n.ends_with("_2.png"); }),
            18);
  for (const std::string& picture : names[0]) {
    // The first process's set-up pages show the save slots' write times, in wall-clock time.
    if (!picture.ends_with("_2.png") && !picture.starts_with("relaunch")) continue;
    SCOPED_TRACE(picture);
    const auto first = engine::Files::ReadAllBytes(engine::Files::Combine(pictures[0], picture));
    const auto again = engine::Files::ReadAllBytes(engine::Files::Combine(pictures[1], picture));
    ASSERT_TRUE(first && again);
    EXPECT_TRUE(*first == *again) << "the two runs wrote different bytes";
  }
}

// Off Android no helper and no plug-in take the companion's picture: the app composes it as the
// plug-in would. On the sample path in the bench room (frame 1200) the second display shows the
// HUD strip, which the main display then no longer shows; without a second display the HUD
// stays on the main display.
TEST_F(SecondDisplayRunTest, OffAndroidTheSecondDisplayShowsTheCompanionsHudAndTheMainOneNoHud) {
  const auto play = [&](const std::string& name, bool second) {
    const std::string pictures = Folder(name);
    std::vector<std::string> arguments = {"--data",       EMBERWAKE_SAMPLE_DATA,
                                          "--input",      std::string(EMBERWAKE_SAMPLE_DATA) + "/play.input",
                                          "--save-folder", Folder(name + "-save"),
                                          "--frames",      "1201",
                                          "--png-every",   "1200",
                                          "--frames-png",  pictures};
    if (second) arguments.emplace_back("--second-display");
    const Run run = App(arguments);
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_EQ(Line(run.summary, "warnings logged"), "0, errors logged: 0") << run.errors;
    return pictures;
  };
  const std::string withSecond = play("second", true);
  const std::string withoutSecond = play("single", false);
  const std::optional<engine::PngImage> secondDisplay = Picture(withSecond, 1200, true);
  const std::optional<engine::PngImage> mainDisplay = Picture(withSecond, 1200, false);
  const std::optional<engine::PngImage> alone = Picture(withoutSecond, 1200, false);
  ASSERT_TRUE(secondDisplay && mainDisplay && alone);
  ExpectTheHudOnTheSecondDisplayOnly(*secondDisplay, *mainDisplay);
  EXPECT_TRUE(Holds(*alone, 226, 90, 20, 24, 240, 240, 240)) << "the first mask on the main display";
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
