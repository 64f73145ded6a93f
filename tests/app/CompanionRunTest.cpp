#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Color32.h"
#include "engine/platform/Files.h"
#include "engine/render/Png.h"
#include "engine/render/Texture.h"

#include "tests/app/AndroidRunKit.h"
#include "tests/support/ReferencePicture.h"

namespace {

namespace fs = std::filesystem;
using engine::Color32;

// android-second.input on simulated Android with the second display attached: the companion
// at work on the sample world's own inventory, world map and HUD.
class CompanionRunTest : public apptest::AndroidRunKit {
 protected:
  Run Play(const std::string& name) {
    return App({"--input", Sample("android-second.input"), "--save-folder", Folder(name + "-save"), "--frames-png",
                Folder(name), "--png-every", "50", "--second-display"});
  }

  // A picture of the relaunched process.
  static std::optional<engine::PngImage> Picture(const std::string& folder, int frame, bool second) {
    char name[48];
    std::snprintf(name, sizeof name, "relaunch1_frame_%06d%s.png", frame, second ? "_2" : "");
    const auto bytes = engine::Files::ReadAllBytes(engine::Files::Combine(folder, name));
    if (!bytes) return std::nullopt;
    return engine::DecodePngImage(*bytes);
  }

  // The part of `image` from column x and row y (counted from the top) on, w by h.
  static std::shared_ptr<engine::Texture> Crop(const engine::PngImage& image, int x, int y, int w, int h) {
    auto out = engine::Texture::Create(w, h);
    std::vector<uint8_t>& to = out->PixelData();
    // Both keep their rows bottom to top.
    for (int row = 0; row < h; ++row) {
      const std::size_t from =
          (std::size_t(image.height - 1 - (y + row)) * std::size_t(image.width) + std::size_t(x)) * 4;
      std::copy_n(image.rgba.begin() + std::ptrdiff_t(from), std::size_t(w) * 4,
                  to.begin() + std::ptrdiff_t(std::size_t(h - 1 - row) * std::size_t(w) * 4));
    }
    return out;
  }

  static std::string Reference(const std::string& name) { return std::string(EMBERWAKE_TEST_REFERENCES) + "/" + name; }

  // The pictures a run wrote that must not depend on the wall clock: every picture of the second
  // display and every one of the relaunched process (the first one's set-up pages show write
  // times of the save slots).
  static std::vector<std::string> Comparable(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
      const std::string name = entry.path().filename().string();
      if (name.ends_with("_2.png") || name.starts_with("relaunch")) names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
  }
};

TEST_F(CompanionRunTest, TheCompanionShowsTheHudItsPanesAndTheTweaksAndTheTweaksChangePlay) {
  const Run run = Play("first");
  ASSERT_EQ(run.exitCode, 0) << Tail(run.errors);
  // The relaunched game attaches the port's virtual pad once.
  ExpectCleanLog(run, 1);
  const std::size_t second = run.summary.find("emberwake: process 2 of the run");
  ASSERT_NE(second, std::string::npos) << run.summary;
  const std::string played = run.summary.substr(second);

  EXPECT_EQ(Line(played, "second display"), "1240x1080; companion started at frame 11");
  // The map pane first; the tab row's taps; the gear twice; and after each closing of the
  // tweaks pane the tab it was opened from.
  EXPECT_EQ(Line(played, "companion panes shown"), "Map > Inventory > Charms > Map > Tweaks > Map > Tweaks > Map");
  EXPECT_EQ(Line(played, "tweaks changed"), "master 0 > 1 at frame 1471; geoMul 1 > 2 at frame 1611");
  EXPECT_EQ(Line(played, "save states"), "saved slot 1 at frame 1661; loaded slot 1 at frame 2631");
  // The walk of play.input, whose two crawlers drop 8 geo: picked up twice over. The state
  // loaded at the end was saved before, with no geo.
  EXPECT_EQ(Line(played, "enemies killed"), "2, geo picked up: 16");
  EXPECT_EQ(Line(played, "at the end"), "scene Tutorial_01, health 5 of 5, geo 0");
  EXPECT_EQ(Line(played, "scenes entered"),
            "Sample_Room > Pre_Menu_Intro > Menu_Title > Opening_Sequence > Tutorial_01 > Path_Enemy > Tutorial_01 > "
            "Tutorial_01")
      << "the load goes back to the bench room";

  const std::string pictures = Folder("first");
  const Color32 black(0, 0, 0, 255), mask(240, 240, 240, 255), geo(204, 204, 173, 255), white(255, 255, 255, 255);
  struct Shot {
    const char* what;
    int frame;
    int x, y, w, h;
    const char* reference;
    std::vector<Color32> solid;
  };
  const std::vector<Shot> shots = {
      // In the bench room on the map pane: five full masks and the geo counter at 0.
      {"the HUD strip", 1200, 0, 40, 420, 170, "companion_hud.png", {black, mask, geo, white}},
      // The clone of the inventory's first pane, with the geo amount.
      {"the inventory pane", 1300, 40, 300, 840, 480, "companion_inventory.png", {black, geo, white}},
      // The list at its end: GEO xN at x2 and save state 1 selected, with what it says of itself.
      {"the tweaks pane", 1650, 0, 420, 1240, 230, "companion_tweaks.png", {black}},
  };
  for (const Shot& shot : shots) {
    SCOPED_TRACE(shot.what);
    const std::optional<engine::PngImage> image = Picture(pictures, shot.frame, true);
    ASSERT_TRUE(image.has_value());
    ASSERT_EQ(image->width, 1240);
    ASSERT_EQ(image->height, 1080);
    EXPECT_TRUE(testsupport::MatchesReference(*Crop(*image, shot.x, shot.y, shot.w, shot.h), Reference(shot.reference),
                                              shot.solid));
  }
  // The geo picked up twice over shows on the second display's HUD.
  const std::optional<engine::PngImage> rich = Picture(pictures, 2550, true);
  const std::optional<engine::PngImage> before = Picture(pictures, 1200, true);
  ASSERT_TRUE(rich && before);
  const auto counter = [](const engine::PngImage& image) { return Crop(image, 160, 140, 80, 60)->PixelData(); };
  EXPECT_NE(counter(*rich), counter(*before)) << "the counter reads 16";
  // The state loaded at frame 2631 holds no geo: once the hero is back in the bench room the
  // counter reads 0 again, as before any geo was picked up.
  const std::optional<engine::PngImage> loaded = Picture(pictures, 2950, true);
  ASSERT_TRUE(loaded);
  EXPECT_EQ(counter(*loaded), counter(*before)) << "the counter reads 0 again after the load";

  // The same script again gives the same pictures of both displays, byte for byte.
  const Run again = Play("again");
  ASSERT_EQ(again.exitCode, 0) << Tail(again.errors);
  const std::vector<std::string> names = Comparable(pictures);
  ASSERT_EQ(names, Comparable(Folder("again")));
  EXPECT_EQ(std::count_if(names.begin(), names.end(), [](const std::string& n) { return n.ends_with("_2.png"); }), 64);
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    const auto first = engine::Files::ReadAllBytes(engine::Files::Combine(pictures, name));
    const auto repeat = engine::Files::ReadAllBytes(engine::Files::Combine(Folder("again"), name));
    ASSERT_TRUE(first && repeat);
    EXPECT_TRUE(*first == *repeat) << "the two runs wrote different bytes";
  }
}

}  // namespace
