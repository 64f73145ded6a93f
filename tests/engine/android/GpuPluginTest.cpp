/*
 * Plays the companion's part in handing a frame to the graphics plug-in, then checks the composed
 * pixels. HandOff sets flips, dimming and textures through exports found by name and queues a
 * render event; the event latches those values and composes when the frame runs. A frame is
 * composed only if the second display is started and shown, so most tests call StartAux first.
 * EventCount and ComposedCount tell events that arrived from events that drew.
 */
#include "engine/android/GpuPlugin.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/android/VOAux.h"
#include "engine/core/Color32.h"
#include "engine/platform/JavaBridge.h"
#include "engine/platform/Plugins.h"
#include "engine/render/Compositor.h"
#include "engine/render/Render.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Texture.h"
#include "tests/engine/android/AndroidTest.h"

namespace {

using engine::Color32;
using engine::Plugins;
using engine::Texture;
using engine::android::GpuPlugin;

using RenderEventFunc = void (*)(int);
using GetFunc = RenderEventFunc (*)();
using SetInt = void (*)(int);
using SetFloat = void (*)(float);
using SetTexture = void (*)(int, int, int);

// Alpha is left out, so the comparisons cover colour alone. Pixels keep the order they were read
// in.
std::string Text(const std::vector<Color32>& pixels) {
  std::string out;
  for (const Color32& p : pixels) {
    out += "(" + std::to_string(p.r) + "," + std::to_string(p.g) + "," + std::to_string(p.b) + ")";
  }
  return out;
}

// The hand-off as the companion makes it each frame, through the plug-in's exports.
class GpuPluginTest : public androidtest::AndroidTest {
 protected:
  // Passing true makes the display shown as well as started, and composing needs both. The bridge
  // handles are released on return; the display stays started.
  void StartAux() {
    engine::JavaClass aux(engine::android::VOAux::ClassName);
    engine::JavaClass player(engine::JavaBridge::PlayerClassName);
    engine::JavaObject activity = player.GetStatic<engine::JavaObject>("currentActivity");
    ASSERT_TRUE(aux.CallStatic<bool>("start", activity, true));
  }
  // Texture or background 0 means none. A flip of 1 mirrors left to right, and a bgFlip of 2 turns
  // the background upside down.
  void HandOff(int texture, int width, int height, int background, int flip, int bgFlip, float dim) {
    Plugins::FindAs<SetInt>("vogpu", "voSetFlip")(flip);
    Plugins::FindAs<SetInt>("vogpu", "voSetBgFlip")(bgFlip);
    Plugins::FindAs<SetFloat>("vogpu", "voSetDim")(dim);
    Plugins::FindAs<SetInt>("vogpu", "voSetBgTexture")(background);
    Plugins::FindAs<SetTexture>("vogpu", "voSetTexture")(texture, width, height);
    const RenderEventFunc event = Plugins::FindAs<GetFunc>("vogpu", "voGetRenderEventFunc")();
    ASSERT_NE(event, nullptr);
    // This just queues the event. The values set above are read when it runs, so a second HandOff
    // before the next frame would overwrite them for both.
    engine::Render::QueuePluginEvent(event, GpuPlugin::ComposeEvent);
  }
  static std::shared_ptr<Texture> Make(int w, int h, const std::vector<Color32>& pixels) {
    auto texture = Texture::Create(w, h);
    // EXPECT and not ASSERT, because ASSERT returns without a value and cannot stand in a function
    // that returns one.
    EXPECT_TRUE(texture->WriteBlock(0, 0, w, h, pixels));
    return texture;
  }
  // Narrowed because the plug-in's exports take texture handles as int.
  static int Handle(const std::shared_ptr<Texture>& t) { return int(t->NativeHandle()); }
};

TEST_F(GpuPluginTest, TheFrameIsTheMainImageOverTheDimmedBackground) {
  StartAux();
  // Main image 4x2 (rows bottom to top): the left 2x2 block is opaque, the right one empty,
  // so the 2x1 frame shows the block's average on the left and the background on the right.
  const auto main = Make(4, 2, {{200, 0, 0, 255}, {0, 100, 0, 255}, {0, 0, 0, 0}, {0, 0, 0, 0},
                                {100, 0, 0, 255}, {100, 100, 0, 255}, {0, 0, 0, 0}, {0, 0, 0, 0}});
  // Alpha 128 is 0.502, so the green of the half transparent case is 200 * 0.502 + 80 * 0.5 *
  // 0.498 = 120.3, stored as 120.
  const auto half = Make(2, 2, std::vector<Color32>(4, {200, 200, 200, 128}));
  const auto flat = Make(1, 1, {{40, 80, 120, 255}});
  // Stretched to four pixels, the centres fall at -0.25, 0.25, 0.75 and 1.25 in this texture's own
  // pixels. The outer two clamp to 0 and 200, and the inner two blend to 50 and 150.
  const auto ramp = Make(2, 1, {{0, 0, 0, 255}, {200, 0, 0, 255}});
  // The first entry is the bottom row, so upright reads black then blue, and upside down the
  // reverse.
  const auto column = Make(1, 2, {{0, 0, 0, 255}, {0, 0, 200, 255}});

  struct Case {
    const char* what;
    int texture, width, height, background, flip, bgFlip;
    float dim;
    std::string expected;
  };
  // Worked by hand: out = main * a + background * dim * (1 - a); the background is sampled
  // bilinearly with pixel centres at (i + 0.5) / size, clamped at the edges.
  const std::vector<Case> cases = {
      {"box filter and dim", Handle(main), 2, 1, Handle(flat), 0, 0, 0.5f, "(100,50,0)(20,40,60)"},
      {"mirrored left to right", Handle(main), 2, 1, Handle(flat), 1, 0, 0.5f, "(20,40,60)(100,50,0)"},
      {"no background", Handle(main), 2, 1, 0, 0, 0, 1.0f, "(100,50,0)(0,0,0)"},
      {"black background by dim 0", Handle(main), 2, 1, Handle(flat), 0, 0, 0.0f, "(100,50,0)(0,0,0)"},
      // a = 128 / 255: 200a + 40 * 0.5 * (1 - a) = 110.35, and so on.
      {"half transparent", Handle(half), 1, 1, Handle(flat), 0, 0, 0.5f, "(110,120,130)"},
      {"background scaled up", 0, 4, 1, Handle(ramp), 0, 0, 1.0f, "(0,0,0)(50,0,0)(150,0,0)(200,0,0)"},
      {"background mirrored", 0, 4, 1, Handle(ramp), 0, 1, 1.0f, "(200,0,0)(150,0,0)(50,0,0)(0,0,0)"},
      {"background upside down", 0, 1, 2, Handle(column), 0, 2, 1.0f, "(0,0,200)(0,0,0)"},
      {"background upright", 0, 1, 2, Handle(column), 0, 0, 1.0f, "(0,0,0)(0,0,200)"},
      {"unknown handles", 987654, 2, 1, 987655, 0, 0, 1.0f, "(0,0,0)(0,0,0)"},
  };
  // Runs on over the cases, since the plug-in's count is not reset between them.
  int composed = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HandOff(c.texture, c.width, c.height, c.background, c.flip, c.bgFlip, c.dim);
    EXPECT_EQ(engine::android::Gpu().ComposedCount(), composed) << "drawn in the plug-in phase, not at the call";
    Frames(1);
    ASSERT_EQ(engine::android::Gpu().ComposedCount(), ++composed);
    // Fetched again in each round, so the size checks below see the frame just composed and not
    // one of the previous case's size.
    const auto frame = engine::android::Gpu().LastFrame();
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->Width(), c.width);
    EXPECT_EQ(frame->Height(), c.height);
    EXPECT_EQ(Text(*frame->ReadAll()), c.expected);
  }
}

TEST_F(GpuPluginTest, TheCompanionImageIsHalvedIntoTheSecondDisplay) {
  StartAux();
  // The companion's own target at 2480x2160, with pixels as the compositor would draw them.
  auto rt = engine::RenderTarget::Make(2480, 2160, 16, engine::TextureFormat::ARGB32, "VOHudRT");
  // Set before Create, so the target has pixels in memory that the test can fill by hand.
  rt->cpuPixels = true;
  ASSERT_TRUE(rt->Create());
  std::vector<uint8_t>& pixels = rt->PixelData();
  // Four bytes make a pixel, with red first and alpha last. The index is turned back into a column
  // by the remainder of 2480.
  for (size_t i = 0; i < pixels.size(); i += 4) {
    const size_t p = i / 4, x = p % 2480;
    pixels[i] = x % 2 == 0 ? 255 : 0;  // columns alternate: red averages to half
    pixels[i + 3] = 255;
  }
  // Half the size each way, so a 2x2 block feeds each output pixel: red (255 + 0 + 255 + 0) / 4 =
  // 127.5, which rounds to 128.
  HandOff(int(rt->NativeHandle()), 1240, 1080, 0, 0, 0, 1.0f);
  Frames(1);
  const auto frame = engine::android::Gpu().LastFrame();
  ASSERT_TRUE(frame);
  EXPECT_EQ(frame->Width(), 1240);
  EXPECT_EQ(frame->Height(), 1080);
  const auto corner = frame->ReadBlock(0, 0, 2, 1);
  // The last pixel of the frame shows that sampling reaches the far corner with the same scale.
  const auto far = frame->ReadBlock(1239, 1079, 1, 1);
  EXPECT_EQ(Text(*corner), "(128,0,0)(128,0,0)");
  EXPECT_EQ(Text(*far), "(128,0,0)");

  // A released target is no longer found: the layer goes empty.
  const int handle = int(rt->NativeHandle());
  // The handle was saved before this, so a number that no longer names a target can be handed
  // over.
  rt->Release();
  HandOff(handle, 2, 1, 0, 0, 0, 1.0f);
  Frames(1);
  EXPECT_EQ(Text(*engine::android::Gpu().LastFrame()->ReadAll()), "(0,0,0)(0,0,0)");
}

TEST_F(GpuPluginTest, NothingIsDrawnWhileTheSecondDisplayIsHidden) {
  const auto flat = Make(1, 1, {{40, 80, 120, 255}});
  // StartAux has not run yet, so this event arrives while there is no display to draw for.
  HandOff(0, 1, 1, Handle(flat), 1, 2, 0.25f);
  Frames(1);
  EXPECT_EQ(engine::android::Gpu().EventCount(), 1);
  EXPECT_EQ(engine::android::Gpu().ComposedCount(), 0) << "not started";
  // The event latched what the setters left, drawn or not.
  const auto latched = engine::android::Gpu().Latched();
  EXPECT_EQ(latched.flip, 1);
  EXPECT_EQ(latched.bgFlip, 2);
  EXPECT_EQ(latched.dim, 0.25f);
  EXPECT_EQ(latched.bgTexture, Handle(flat));
  EXPECT_EQ(latched.width, 1);

  StartAux();
  engine::JavaClass aux(engine::android::VOAux::ClassName);
  // Hidden but still started, which has to stop the drawing on its own.
  aux.CallStatic("setShown", false);
  HandOff(0, 1, 1, Handle(flat), 0, 0, 1.0f);
  Frames(1);
  EXPECT_EQ(engine::android::Gpu().ComposedCount(), 0) << "hidden";
  aux.CallStatic("setShown", true);
  HandOff(0, 1, 1, Handle(flat), 0, 0, 1.0f);
  // Another event id is counted but draws nothing.
  engine::Render::QueuePluginEvent(Plugins::FindAs<GetFunc>("vogpu", "voGetRenderEventFunc")(), 2);
  Frames(1);
  // Four events: before the start, while hidden, while shown, and the one with the other id. The
  // third alone drew.
  EXPECT_EQ(engine::android::Gpu().EventCount(), 4);
  EXPECT_EQ(engine::android::Gpu().ComposedCount(), 1);
}

// The app composites only the frames it writes, and only those give the textures pixels.
TEST_F(GpuPluginTest, SetSoItComposesOnlyWhileTheSoftwareCompositorIsOn) {
  config.gpuComposesWithCompositor = true;
  Reinstall();
  StartAux();
  const auto flat = Make(1, 1, {{40, 80, 120, 255}});
  // Off, on and off again, so the switch is seen to work in both directions and not just at the
  // first use.
  for (const bool compositing : {false, true, false}) {
    SCOPED_TRACE(compositing);
    engine::Compositor::SetEnabled(compositing);
    HandOff(Handle(flat), 1, 1, 0, 0, 0, 1.0f);
    Frames(1);
  }
  engine::Compositor::SetEnabled(false);
  EXPECT_EQ(engine::android::Gpu().EventCount(), 3);
  EXPECT_EQ(engine::android::Gpu().ComposedCount(), 1);
  // The last round drew nothing, so this is still the frame of the middle round.
  ASSERT_NE(engine::android::Gpu().LastFrame(), nullptr);
  EXPECT_EQ(Text(*engine::android::Gpu().LastFrame()->ReadAll()), "(40,80,120)");
}

TEST_F(GpuPluginTest, TheLibraryOrOneExportCanBeMissing) {
  EXPECT_TRUE(Plugins::Has("vogpu"));
  for (const char* name : {"voGetRenderEventFunc", "voSetFlip", "voSetBgFlip", "voSetDim", "voSetBgTexture",
                           "voSetTexture"}) {
    SCOPED_TRACE(name);
    EXPECT_NE(Plugins::Find("vogpu", name), nullptr);
    // One export is left out at a time. The library itself must still be found, so a caller has to
    // check the exports one by one.
    config.gpuMissingExport = name;
    Reinstall();
    EXPECT_EQ(Plugins::Find("vogpu", name), nullptr);
    EXPECT_TRUE(Plugins::Has("vogpu"));
    // Puts the export back before the next name is tried, and leaves the full set in place for the
    // check after the loop.
    config.gpuMissingExport.clear();
    Reinstall();
  }
  // Now the whole library is absent, which Has reports, unlike a single missing export.
  config.gpuPlugin = false;
  Reinstall();
  EXPECT_FALSE(Plugins::Has("vogpu"));
}

}  // namespace
