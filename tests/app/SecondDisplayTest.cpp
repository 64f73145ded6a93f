#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/android/Android.h"
#include "engine/android/AndroidConfig.h"
#include "engine/android/VOAux.h"
#include "engine/core/Color32.h"
#include "engine/core/ManualExecutor.h"
#include "engine/platform/App.h"
#include "engine/platform/Displays.h"
#include "engine/platform/JavaBridge.h"
#include "engine/platform/JavaClass.h"
#include "engine/platform/JavaObject.h"
#include "engine/platform/Plugins.h"
#include "engine/render/Compositor.h"
#include "engine/render/Render.h"
#include "engine/render/Texture.h"

#include "app/SecondDisplay.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::Color32;

// Rows of a picture top to bottom, one letter a pixel: the frame's colours by name, '.' black.
std::string Rows(const engine::Texture& picture) {
  const auto pixels = picture.ReadAll();
  if (!pixels) return "?";
  std::string out;
  for (int y = picture.Height() - 1; y >= 0; --y) {
    for (int x = 0; x < picture.Width(); ++x) {
      const Color32 p = (*pixels)[std::size_t(y) * std::size_t(picture.Width()) + std::size_t(x)];
      char c = '?';
      if (p == Color32(0, 0, 0, 255)) c = '.';
      if (p == Color32(200, 0, 0, 255)) c = 'r';
      if (p == Color32(0, 200, 0, 255)) c = 'g';
      if (p == Color32(0, 0, 200, 255)) c = 'b';
      if (p == Color32(200, 200, 0, 255)) c = 'y';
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
    ASSERT_TRUE(aux.CallStatic<bool>("start", activity, true));
  }

  // A 4 x 2 frame handed over as the companion hands its picture: red green / blue yellow
  // on top, the other way round below.
  void Present() {
    frame_ = engine::Texture::Create(4, 2);
    const Color32 r(200, 0, 0, 255), g(0, 200, 0, 255), b(0, 0, 200, 255), y(200, 200, 0, 255);
    ASSERT_TRUE(frame_->WriteBlock(0, 0, 4, 2, std::vector<Color32>{y, b, g, r, r, g, b, y}));
    using SetTexture = void (*)(int, int, int);
    using GetFunc = void (*(*)())(int);
    engine::Plugins::FindAs<SetTexture>("vogpu", "voSetTexture")(int(frame_->NativeHandle()), 4, 2);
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
    app::ConnectDisplays(app::DisplaySize{c.width, c.height});
    const auto picture = app::SecondDisplayPicture();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->Width(), c.width);
    EXPECT_EQ(picture->Height(), c.height);
    EXPECT_EQ(Rows(*picture), c.rows);
  }
}

TEST_F(SecondDisplayTest, IsBlackWhileNothingIsPresentedAndAbsentWithoutASecondDisplay) {
  app::ConnectDisplays(std::nullopt);
  EXPECT_EQ(app::SecondDisplayPicture(), nullptr);
  app::ConnectDisplays(app::DisplaySize{4, 2});
  auto picture = app::SecondDisplayPicture();
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(Rows(*picture), "..../..../") << "off Android no plug-in draws on it";
  StartAndroid();
  EXPECT_EQ(Rows(*app::SecondDisplayPicture()), "..../..../") << "nothing presented yet";
  Present();
  EXPECT_EQ(Rows(*app::SecondDisplayPicture()), "rgby/ybgr/");
  engine::JavaClass(engine::android::VOAux::ClassName).CallStatic("setShown", false);
  EXPECT_EQ(Rows(*app::SecondDisplayPicture()), "..../..../") << "a hidden display shows nothing";
}

TEST(SecondDisplaySizeTest, IsWidthByHeightInWholePixelsUpToTheLargestTexture) {
  EXPECT_EQ(app::ParseDisplaySize("1240x1080"), (app::DisplaySize{1240, 1080}));
  EXPECT_EQ(app::ParseDisplaySize("1x8192"), (app::DisplaySize{1, 8192}));
  for (const char* bad : {"", "x", "0x5", "5x0", "8193x5", "-5x5", "5x+5", "5 x5", "5X5", "5x5x5", "0x0005", "5.0x5"}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(app::ParseDisplaySize(bad).has_value());
  }
}

}  // namespace
