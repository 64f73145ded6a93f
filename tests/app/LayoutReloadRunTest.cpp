#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/platform/Files.h"
#include "engine/render/Png.h"

#include "tests/app/AndroidRunKit.h"
#include "tests/app/AppProcess.h"

namespace {

namespace fs = std::filesystem;

// The script's write step, and through it the companion's layout file changed while the app
// runs: what the second display shows follows the file within the companion's poll, a broken
// edit keeps what was shown and is logged once.
class LayoutReloadRunTest : public apptest::AndroidRunKit {
 protected:
  static std::optional<engine::PngImage> Picture(const std::string& folder, const std::string& name) {
    const auto bytes = engine::Files::ReadAllBytes(engine::Files::Combine(folder, name));
    if (!bytes) return std::nullopt;
    return engine::DecodePngImage(*bytes);
  }

  static std::string Text(const std::string& folder, const std::string& name) {
    const auto text = engine::Files::ReadAllText(engine::Files::Combine(folder, name));
    return text ? *text : std::string();
  }

  static std::vector<uint8_t> Bytes(const std::string& folder, const std::string& name) {
    const auto bytes = engine::Files::ReadAllBytes(engine::Files::Combine(folder, name));
    return bytes ? *bytes : std::vector<uint8_t>();
  }

  // The left edges of the white runs on a row (from the top) of a picture: the HUD's masks.
  static std::vector<int> WhiteRunsOnRow(const engine::PngImage& image, int y) {
    std::vector<int> starts;
    bool inside = false;
    const std::size_t row = std::size_t(image.height - 1 - y);  // decoded rows run bottom to top
    for (int x = 0; x < image.width; ++x) {
      const uint8_t* p = &image.rgba[(row * std::size_t(image.width) + std::size_t(x)) * 4];
      const bool white = p[0] >= 230 && p[1] >= 230 && p[2] >= 230;
      if (white && !inside) starts.push_back(x);
      inside = white;
    }
    return starts;
  }

  static int Count(const std::string& text, const std::string& part) {
    int count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
  }
};

TEST_F(LayoutReloadRunTest, WriteStepsPutTheirTextIntoFilesOfTheSaveFolderOnTheirFrame) {
  const std::string saves = Folder("save");
  const std::string script = Script("write.input",
                                    "5 write notes.txt first  words # a comment is no text\n"
                                    "9 write deep/er/b.json {\"panX\": -6}\n"
                                    "12 write notes.txt second\n"
                                    "14 write empty.txt\n"
                                    "20 end\n");
  const Run run = apptest::RunApp({"--data", EMBERWAKE_SAMPLE_DATA, "--input", script, "--save-folder", saves});
  ASSERT_EQ(run.exitCode, 0) << Tail(run.errors);
  ExpectCleanLog(run);
  EXPECT_EQ(Line(run.summary, "files written"),
            "notes.txt at frame 5; deep/er/b.json at frame 9; notes.txt at frame 12; empty.txt at frame 14");
  EXPECT_EQ(Text(saves, "notes.txt"), "second\n");
  EXPECT_EQ(Text(saves, "deep/er/b.json"), "{\"panX\": -6}\n");
  EXPECT_TRUE(fs::is_regular_file(Folder("save/empty.txt")));
  EXPECT_EQ(Text(saves, "empty.txt"), "");
}

// A file outside the save folder stops the run before anything starts, with one line naming
// the script's line; no save folder is made.
TEST_F(LayoutReloadRunTest, AWriteOutsideTheSaveFolderStopsTheRunWithOneLine) {
  const std::string saves = Folder("save-bad");
  for (const std::string file :
       {"../outside.txt", "/tmp/outside.txt", "a/../../outside.txt", ".", "sub/..", "sub/../..", "./"}) {
    SCOPED_TRACE(file);
    const std::string script = Script("bad.input", "1 tap Z\nrelaunch\n3 write " + file + " text\n");
    const Run run = apptest::RunApp({"--data", EMBERWAKE_SAMPLE_DATA, "--input", script, "--save-folder", saves});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.summary, "");
    EXPECT_EQ(run.errors,
              "emberwake: " + script + ":3: write " + file + ": the file must lie inside the save folder\n");
    EXPECT_FALSE(fs::exists(saves));
  }
  EXPECT_FALSE(fs::exists(Folder("outside.txt")));
}

// On simulated Android after START GAME and a new game, in the bench room: the layout file
// written on frame 1081 moves the second display's HUD camera two units left, so the HUD
// moves right by two units (the masks stand 1.1 units apart); a broken edit (1141) and a
// second one (1161) keep that picture byte for byte and each logs one parse error however
// often the file is polled; the edit that mends the file (1201) is read again. The companion
// polls the file every 20 frames.
TEST_F(LayoutReloadRunTest, ALayoutValueWrittenDuringTheRunChangesTheNextPicturesOfTheSecondDisplay) {
  const std::string pictures = Folder("pictures");
  const std::string script = Script(
      "layout.input", Tap(10, apptest::MenuImportGame) + Tap(30, apptest::ImportFolder) + "40 pick folder " +
                          Sample("android/Vantry Ostrel") + "\n" + Tap(100, apptest::ImportPatch) + "110 pick file " +
                          Sample("android/vo-android-gog.xdelta") + "\n" + Tap(180, apptest::ImportBuild) +
                          Tap(260, apptest::MenuStartGameAfterBuild) + "relaunch\n" + Tap(10, apptest::MenuStartGame) +
                          // The title, a new game in slot 1, the two calibration pages; the hero
                          // lands in the bench room.
                          "220 tap Return 2\n420 tap Return 2\n520 tap Return 2\n620 tap Return 2\n"
                          "1081 write vods_layout.json {\"panX\": -6}\n"
                          "1141 write vods_layout.json {\"panX\": -8, \"dim\":\n"
                          "1161 write vods_layout.json {\"panX\" -8}\n"
                          "1201 write vods_layout.json {\"panX\": -8}\n"
                          "1261 end\n");
  const Run run = App({"--input", script, "--save-folder", Folder("save"), "--second-display", "--frames-png", pictures,
                       "--png-every", "60"});
  ASSERT_EQ(run.exitCode, 0) << Tail(run.errors);
  ExpectCleanLog(run, 1);
  const std::string relaunched = run.summary.substr(run.summary.find("emberwake: process 2 of the run"));
  EXPECT_EQ(Line(relaunched, "scenes entered"),
            "Sample_Room > Pre_Menu_Intro > Menu_Title > Opening_Sequence > "
            "Tutorial_01");
  EXPECT_EQ(Line(relaunched, "files written"),
            "vods_layout.json at frame 1081; vods_layout.json at frame 1141; vods_layout.json at frame 1161; "
            "vods_layout.json at frame 1201");
  EXPECT_EQ(Count(run.errors, "VODS cfg parse error (keeping previous config, will retry)"), 2) << Tail(run.errors);
  EXPECT_EQ(Count(run.errors, "VODS cfg error"), 0) << Tail(run.errors);

  auto name = [](int frame) {
    char text[48];
    std::snprintf(text, sizeof text, "relaunch1_frame_%06d_2.png", frame);
    return std::string(text);
  };
  // The five masks along a row through them.
  auto masks = [&](int frame) {
    const std::optional<engine::PngImage> image = Picture(pictures, name(frame));
    return image ? WhiteRunsOnRow(*image, 90) : std::vector<int>();
  };
  const std::vector<int> before = masks(1080), moved = masks(1140), mended = masks(1260);
  ASSERT_EQ(before.size(), 5u) << "the HUD on the second display with the layout's defaults";
  ASSERT_EQ(moved.size(), 5u);
  ASSERT_EQ(mended.size(), 5u);
  const double unit = (before[4] - before[0]) / 4.0 / 1.1;  // pixels per unit of the HUD
  for (size_t i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(moved[i] - before[i], 2.0 * unit, 2.0);
    EXPECT_NEAR(mended[i] - moved[i], 2.0 * unit, 2.0);
  }
  const std::vector<uint8_t> kept = Bytes(pictures, name(1140));
  ASSERT_FALSE(kept.empty());
  EXPECT_TRUE(Bytes(pictures, name(1200)) == kept) << "a broken layout file keeps the layout read before it";
}

}  // namespace
