/*
 * Checks the picture the app gives for a second display by reading its pixels back as letters. On
 * a simulated Android the fixture starts the helper, hands the plug-in a small frame and lets the
 * engine run one frame; off Android the picture comes from the companion's HUD camera. The tests
 * connect displays of several sizes and compare the fitted picture row by row. Compositor and
 * display state outlives a test, so the teardown resets it. A separate test covers sizes written
 * as text.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/android/Android.h"
#include "engine/android/AndroidConfig.h"
#include "engine/android/VOAux.h"
#include "engine/core/Color.h"
#include "engine/core/Color32.h"
#include "engine/core/ManualExecutor.h"
#include "engine/core/Rect.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/platform/App.h"
#include "engine/platform/Displays.h"
#include "engine/platform/Files.h"
#include "engine/platform/JavaBridge.h"
#include "engine/platform/JavaClass.h"
#include "engine/platform/JavaObject.h"
#include "engine/platform/Plugins.h"
#include "engine/render/Camera.h"
#include "engine/render/Compositor.h"
#include "engine/render/Render.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteDraw.h"
#include "engine/render/Texture.h"

#include "app/SecondDisplay.h"
#include "port/companion/VODualScreen.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::Color32;

// Rows of a picture top to bottom, one letter a pixel: the frame's colours by name, '.' black.
std::string Rows(const engine::Texture& picture) {
  const auto pixels = picture.ReadAll();
  // A picture that cannot be read back gives "?", which matches none of the expected strings, so
  // the comparison fails.
  if (!pixels) return "?";
  std::string out;
  // Row 0 of the pixels is the bottom of the picture, so the walk starts at Height() - 1 to print
  // the top row first.
  for (int y = picture.Height() - 1; y >= 0; --y) {
    for (int x = 0; x < picture.Width(); ++x) {
      const Color32 p = (*pixels)[std::size_t(y) * std::size_t(picture.Width()) + std::size_t(x)];
      // A colour outside the list stays '?'. The comparisons are exact, so a pixel blended from
      // two neighbours shows up as a mismatch.
      char c = '?';
      if (p == Color32(0, 0, 0, 255)) c = '.';
      if (p == Color32(200, 0, 0, 255)) c = 'r';
      if (p == Color32(0, 200, 0, 255)) c = 'g';
      if (p == Color32(0, 0, 200, 255)) c = 'b';
      if (p == Color32(200, 200, 0, 255)) c = 'y';
      if (p == Color32(255, 0, 0, 255)) c = 'R';
      if (p == Color32(0, 255, 0, 255)) c = 'G';
      out += c;
    }
    out += '/';
  }
  return out;
}

// The second display as the app shows it: what the GPU plug-in presented, fitted in.
class SecondDisplayTest : public testsupport::EngineTest {
 protected:
  void TearDown() override {
    engine::Compositor::SetEnabled(false);
    engine::Displays::ResetForTests();
    EngineTest::TearDown();
  }

  // Simulated Android with the stand-ins as the app installs them, the helper started.
  void StartAndroid() {
    engine::App::SetPlatform(engine::PlatformId::Android);
    engine::android::AndroidConfig config;
    config.executor = &executor_;
    config.hasSecondary = true;
    config.gpuComposesWithCompositor = true;
    engine::android::Install(config);
    engine::JavaClass aux(engine::android::VOAux::ClassName);
    engine::JavaClass player(engine::JavaBridge::PlayerClassName);
    engine::JavaObject activity = player.GetStatic<engine::JavaObject>("currentActivity");
    // A failed ASSERT here leaves this helper but not the test that called it.
    ASSERT_TRUE(aux.CallStatic<bool>("start", activity, true));
  }

  // A 4 x 2 frame handed over as the companion hands its picture: red green / blue yellow
  // on top, the other way round below.
  void Present() {
    // The plug-in gets a bare handle number, not the shared pointer; the member keeps the texture
    // alive after this method returns.
    frame_ = engine::Texture::Create(4, 2);
    const Color32 r(200, 0, 0, 255), g(0, 200, 0, 255), b(0, 0, 200, 255), y(200, 200, 0, 255);
    // The bottom row comes first: y b g r is the lower line and r g b y the upper, which Rows
    // prints as "rgby/ybgr/".
    ASSERT_TRUE(frame_->WriteBlock(0, 0, 4, 2, std::vector<Color32>{y, b, g, r, r, g, b, y}));
    using SetTexture = void (*)(int, int, int);
    using GetFunc = void (*(*)())(int);
    // The order matters: the texture is named first, then the event that makes the plug-in use it
    // is queued, and the frame at the end gives the queue and the compositor their turn.
    engine::Plugins::FindAs<SetTexture>("vogpu", "voSetTexture")(int(frame_->NativeHandle()), 4, 2);
    // The looked-up function returns the event callback, hence the extra call; the callback is
    // what gets queued, with event number 1.
    engine::Render::QueuePluginEvent(engine::Plugins::FindAs<GetFunc>("vogpu", "voGetRenderEventFunc")(), 1);
    engine::Compositor::SetEnabled(true);
    Frames(1);
  }

  engine::ManualExecutor executor_;
  std::shared_ptr<engine::Texture> frame_;
};

TEST_F(SecondDisplayTest, ShowsThePluginsFrameWholeWithItsAspectKeptAndCentred) {
  struct Case {
    int width, height;
    const char* rows;
  };
  // The scale is the smaller of width / 4 and height / 2. For 8 x 8 that is 2, so the frame covers
  // 8 x 4 and leaves (8 - 4) / 2 = 2 black rows above and below. For 3 x 3 it is 0.75: the frame
  // is 1.5 high, just the middle row's centre lies in it, and the centres at 0.5, 1.5 and 2.5 fall
  // on columns 0, 2 and 3, which gives "rby".
  const Case cases[] = {
      {4, 2, "rgby/ybgr/"},
      {8, 4, "rrggbbyy/rrggbbyy/yybbggrr/yybbggrr/"},
      {8, 8, "......../......../rrggbbyy/rrggbbyy/yybbggrr/yybbggrr/......../......../"},
      {12, 2, "....rgby..../....ybgr..../"},
      {3, 3, ".../rby/.../"},
  };
  StartAndroid();
  Present();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    // The frame was presented once, before the loop; connecting another size must fit that same
    // frame anew.
    app::ConnectDisplays(app::DisplaySize{c.width, c.height});
    const auto picture = app::SecondDisplayPicture();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->Width(), c.width);
    EXPECT_EQ(picture->Height(), c.height);
    EXPECT_EQ(Rows(*picture), c.rows);
  }
}

TEST_F(SecondDisplayTest, IsBlackWhileNothingIsPresentedAndAbsentWithoutASecondDisplay) {
  // No display means no picture at all, which differs from the black picture a connected display
  // shows while it has nothing to present.
  app::ConnectDisplays(std::nullopt);
  EXPECT_EQ(app::SecondDisplayPicture(), nullptr);
  app::ConnectDisplays(app::DisplaySize{4, 2});
  auto picture = app::SecondDisplayPicture();
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(Rows(*picture), "..../..../") << "off Android without a companion";
  StartAndroid();
  EXPECT_EQ(Rows(*app::SecondDisplayPicture()), "..../..../") << "nothing presented yet";
  Present();
  EXPECT_EQ(Rows(*app::SecondDisplayPicture()), "rgby/ybgr/");
  // The frame is still the one presented above; hiding alone has to turn the picture black.
  engine::JavaClass(engine::android::VOAux::ClassName).CallStatic("setShown", false);
  EXPECT_EQ(Rows(*app::SecondDisplayPicture()), "..../..../") << "a hidden display shows nothing";
}

// Off Android nothing is handed to a plug-in: the app composes the companion's picture as the
// plug-in composes what the companion hands it. Here the companion's HUD camera films a red
// left half and a green right half on the HUD's layer; on a 4 x 2 display the 1240 x 1080
// picture is drawn 2 x 2, from its quarter points.
TEST_F(SecondDisplayTest, OffAndroidShowsTheCompanionsPictureWhileItsDualScreenIsOn) {
  struct Case {
    const char* layout;
    const char* rows;
  };
  // The last row follows the one that turns the dual screen off and does not name that setting, so
  // it also shows that a missing key goes back to on instead of keeping the previous value.
  const Case cases[] = {
      {"{}", ".RG./.RG./"},
      {R"({"flip": 1})", ".GR./.GR./"},
      {R"({"dualScreen": 0})", "..../..../"},
      {R"({"flip": 0})", ".RG./.RG./"},
  };
  app::ConnectDisplays(app::DisplaySize{4, 2});
  const std::string layout = engine::Files::Combine(PersistentFolder(), "vods_layout.json");
  // An empty layout is written before the companion starts, so it begins on its defaults.
  ASSERT_TRUE(engine::Files::WriteAllText(layout, "{}"));
  VODualScreen::EnsureStarted();
  Frames(1);
  const auto companions = engine::World::FindAll<VODualScreen>(true);
  ASSERT_EQ(companions.size(), 1u);
  VODualScreen& companion = *companions.front();
  engine::Camera* hud = companion.hudCam2.Get();
  ASSERT_NE(hud, nullptr);
  auto white = engine::Texture::Create(1, 1);
  ASSERT_TRUE(white->WriteBlock(0, 0, 1, 1, std::vector<Color32>{Color32(255, 255, 255, 255)}));
  // The one-pixel sprite is one unit wide with its pivot in the middle, so the scale set below is
  // its size in the world.
  const auto unit = engine::Sprite::Create(white, engine::Rect(0.0f, 0.0f, 1.0f, 1.0f), {0.5f, 0.5f}, 1.0f);
  const float halfWidth = hud->orthoHalfHeight * VODualScreen::BottomAspect;
  for (const float side : {-1.0f, 1.0f}) {
    engine::SceneObject& half = engine::SceneObject::Create(side < 0 ? "Left" : "Right");
    half.SetLayer(companion.hudLayer);
    half.Transform().SetParent(&hud->Transform(), false);
    // Each half is halfWidth wide and centred halfWidth / 2 from the middle, so the left one spans
    // -halfWidth to 0 and the right one 0 to halfWidth. Together they fill the HUD camera's view.
    half.Transform().SetLocalPosition({side * halfWidth / 2.0f, 0.0f, 10.0f});
    half.Transform().SetLocalScale({halfWidth, 2.0f * hud->orthoHalfHeight, 1.0f});
    auto& draw = half.AddComponent<engine::SpriteDraw>();
    draw.sprite = unit;
    draw.color = side < 0 ? engine::Color(1.0f, 0.0f, 0.0f, 1.0f) : engine::Color(0.0f, 1.0f, 0.0f, 1.0f);
  }
  engine::Compositor::SetEnabled(true);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.layout);
    ASSERT_TRUE(engine::Files::WriteAllText(layout, c.layout));
    // The file is written first, then reread by force, and the frame that follows draws the
    // companion's picture with the new layout.
    companion.LoadConfig(true);
    Frames(1);
    const auto picture = app::SecondDisplayPicture();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(Rows(*picture), c.rows);
  }
}

TEST(SecondDisplaySizeTest, IsWidthByHeightInWholePixelsUpToTheLargestTexture) {
  // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
  EXPECT_EQ(app::ParseDisplaySize("1240x1080"), (app::DisplaySize{1240, 1080}));
  EXPECT_EQ(app::ParseDisplaySize("1x8192"), (app::DisplaySize{1, 8192}));
  // Rejected are a zero or oversized side (8193 is one past the limit), signs, spaces, a capital
  // X, a third number, a fraction and missing numbers.
  for (const char* bad : {"", "x", "0x5", "5x0", "8193x5", "-5x5", "5x+5", "5 x5", "5X5", "5x5x5", "0x0005", "5.0x5"}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(app::ParseDisplaySize(bad).has_value());
  }
}

}  // namespace
