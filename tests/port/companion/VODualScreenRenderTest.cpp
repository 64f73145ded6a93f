/*
 * Drives the companion component VODualScreen frame by frame, on two displays or on a simulated
 * Android device, and checks its cameras, render targets, plug-in calls and overlay queries. The
 * platform, and the layout where a test has one, are set up before Start; later changes go
 * straight to the running companion or the scene, mostly with frames run before the result is
 * read. Several hand-off tests put recorders in the plug-in's place, which append to one static
 * list, so the order of calls can be compared as text. Tables that need a new companion for each
 * row end the row with Restart.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/android/GpuPlugin.h"
#include "engine/android/VOAux.h"
#include "engine/core/Color32.h"
#include "engine/core/Format.h"
#include "engine/platform/Plugins.h"
#include "engine/render/Compositor.h"
#include "engine/render/Render.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteDraw.h"
#include "engine/render/Texture.h"
#include "port/companion/VODualScreen.h"
#include "port/mods/VOInputDebug.h"
#include "port/mods/VOTweaks.h"
#include "tests/port/companion/CompanionKit.h"

namespace {

using companiontest::CompanionTest;
using engine::LogLevel;

// A sprite of `size` units on `layer` at (0, 0, 10), in front of every companion camera.
engine::SpriteDraw& Quad(const std::string& name, int layer, float size = 1.0f, engine::Color color = engine::Color::White(),
                         engine::SceneObject* parent = nullptr) {
  auto texture = engine::Texture::Create(4, 4);
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 4; ++x) texture->SetPixel(x, y, engine::Color::White());
  }
  engine::SceneObject& object = engine::SceneObject::Create(name);
  // The parent is set before the position, so the quad ends up at the world position below
  // wherever the parent stands.
  if (parent != nullptr) object.Transform().SetParent(&parent->Transform(), false);
  object.SetLayer(layer);
  object.Transform().SetPosition({0.0f, 0.0f, 10.0f});
  auto& draw = object.AddComponent<engine::SpriteDraw>();
  // The texture is 4 pixels wide, so 4 / size pixels per unit makes the sprite `size` units wide:
  // size 2 gives 2 pixels per unit and 4 / 2 = 2 units.
  draw.sprite = engine::Sprite::Create(texture, engine::Rect(0.0f, 0.0f, 4.0f, 4.0f), {0.5f, 0.5f}, 4.0f / size);
  draw.color = color;
  return draw;
}

class VODualScreenRenderTest : public CompanionTest {};

TEST_F(VODualScreenRenderTest, TheBackgroundTextureShrinksWithTheBlurDivisor) {
  struct Case {
    const char* layout;
    int width, height;
  };
  // The unblurred size is 1280 x 720, and 0, 1 and negative divisors all keep it. The default
  // gives 1280 / 6 = 213 and 720 / 6 = 120. Dividing by 100 would leave only 12 x 7, but the
  // expected size stays at 24 x 14, so a huge divisor cannot shrink the texture to almost nothing.
  const std::vector<Case> cases = {
      {"{}", 213, 120},
      {R"({"bgBlur": 0})", 1280, 720},
      {R"({"bgBlur": 1})", 1280, 720},
      {R"({"bgBlur": -3})", 1280, 720},
      {R"({"bgBlur": 2})", 640, 360},
      {R"({"bgBlur": 100})", 24, 14},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.layout);
    TwoDisplays();
    WriteLayout(c.layout);
    MakeCameras();
    VODualScreen& ds = Start();
    ASSERT_TRUE(ds.bgShow);
    // The checks below dereference the target, so a missing one must end the test here.
    ASSERT_TRUE(ds.bgRT);
    EXPECT_EQ(ds.bgRT->name, "VOBgRT");
    EXPECT_EQ(ds.bgRT->Width(), c.width);
    EXPECT_EQ(ds.bgRT->Height(), c.height);
    EXPECT_EQ(ds.bgRT->DepthBits(), 16);
    EXPECT_TRUE(ds.bgRT->IsCreated());
    Restart();
  }
}

TEST_F(VODualScreenRenderTest, TheCaptureCameraCopiesTheGameCameraButNeverFilmsTheHudOrTutorialLayers) {
  struct Case {
    const char* layout;
    int mask;
  };
  // Whatever the layout asks for, bits 6 and 7 (0xC0) must end up clear: -1 loses just those two,
  // and 192, which is exactly those two, leaves 0. A bgMask of 0 does not mean "film nothing": a
  // non-zero mask takes its place, whose low byte 0x3F has both bits clear already.
  const std::vector<Case> cases = {
      {"{}", 17},  // the layout's default mask
      {R"({"bgMask": 0})", static_cast<int>(0xFFAC453Fu & ~0xC0u)},
      {R"({"bgMask": -1})", ~0xC0},
      {R"({"bgMask": 192})", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.layout);
    TwoDisplays();
    WriteLayout(c.layout);
    MakeCameras();
    // Set before Start, so that the 6.5 found on the capture camera below can be traced to the
    // game camera.
    cams.main->orthoHalfHeight = 6.5f;
    VODualScreen& ds = Start();
    engine::Camera* capture = ds.bgCaptureCam.Get();
    ASSERT_NE(capture, nullptr);
    EXPECT_EQ(capture->Object().name, "VOBgCaptureCam");
    EXPECT_EQ(capture->Object().Scene(), &engine::World::PersistentScene());
    EXPECT_TRUE(capture->Enabled());
    EXPECT_EQ(capture->layerMask, c.mask);
    EXPECT_EQ(capture->target.Get(), ds.bgRT.get());
    EXPECT_FLOAT_EQ(capture->depth, -100.0f);
    EXPECT_EQ(capture->clearColor, engine::Color(0.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_FLOAT_EQ(capture->orthoHalfHeight, 6.5f);
    EXPECT_EQ(capture->Transform().Position(), engine::Vec3(20.0f, 10.0f, -38.0f));
    cams.main->Transform().SetPosition({1.0f, 2.0f, -38.0f});
    Frames(1);
    EXPECT_EQ(capture->Transform().Position(), engine::Vec3(1.0f, 2.0f, -38.0f)) << "followed every tick";
    Restart();
  }
}

TEST_F(VODualScreenRenderTest, SceneCamerasLoseThePrivateLayersAndTheCompanionCamerasKeepThem) {
  TwoDisplays();
  VODualScreen& ds = Start();
  struct Case {
    int mask, after;
  };
  // 0xC8 is bits 3, 6 and 7, the layers of attrCam, hudCam2 and promptCam. Each scene mask loses
  // those bits and keeps the rest: 0x48 (bits 3 and 6) becomes 0, 0x81 becomes 0x1, and 0x37 has
  // none of them and stays as it is.
  const std::vector<Case> cases = {
      {-1, ~0xC8}, {0xC0, 0}, {0x48, 0}, {0x1 | 0x80, 0x1}, {0x37, 0x37}, {0, 0},
  };
  std::vector<engine::Camera*> scene;
  for (size_t i = 0; i < cases.size(); ++i) {
    // These cameras are made after Start, so the companion has to find cameras that appear while
    // it is running, not just those present when it began.
    auto& cam = engine::SceneObject::Create("Camera_" + std::to_string(i)).AddComponent<engine::Camera>();
    cam.layerMask = cases[i].mask;
    scene.push_back(&cam);
  }
  Frames(1);
  for (size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(scene[i]->layerMask, cases[i].after) << i;
  // The game resets a mask: it goes again at the next tick.
  scene[0]->layerMask = -1;
  Frames(1);
  EXPECT_EQ(scene[0]->layerMask, ~0xC8);
  // The companion's own cameras went through the same ticks and must still hold their one private
  // layer, or the second display would lose that content.
  EXPECT_EQ(ds.hudCam2->layerMask, 1 << 6);
  EXPECT_EQ(ds.promptCam->layerMask, 1 << 7);
  EXPECT_EQ(ds.attrCam->layerMask, 1 << 3);
}

TEST_F(VODualScreenRenderTest, TheDualScreenSwitchTellsTheHelperOncePerChangeAndSwitchesTheCameras) {
  UseAndroid();
  MakeCameras();
  VODualScreen& ds = Start();
  // Reads the helper's record anew at each use. The record is never cleared in this test, so the
  // lists expected below are cumulative.
  const auto calls = [] { return engine::android::Aux().ShownCalls(); };
  EXPECT_TRUE(engine::android::Aux().Shown());
  ASSERT_TRUE(calls().empty());
  struct Step {
    int dualScreen;
    std::vector<bool> calls;
    bool camerasOn;
  };
  // The helper starts out shown, so the first 1 causes no call. A repeated 0 adds nothing, 5
  // counts as on just like 1, and going from 5 to 1 is no change.
  const std::vector<Step> steps = {
      {1, {}, true}, {0, {false}, false}, {0, {false}, false}, {5, {false, true}, true}, {1, {false, true}, true},
  };
  for (size_t i = 0; i < steps.size(); ++i) {
    SCOPED_TRACE("step " + std::to_string(i));
    ds.cfg.dualScreen = steps[i].dualScreen;
    // Three frames rather than one, so that a call repeated on every tick would show up as extra
    // entries.
    Frames(3);
    EXPECT_EQ(calls(), steps[i].calls);
    for (engine::Camera* cam : {ds.clearCam.Get(), ds.attrCam.Get(), ds.hudCam2.Get(), ds.promptCam.Get()}) {
      EXPECT_EQ(cam->Enabled(), steps[i].camerasOn) << cam->Object().name;
    }
  }
}

TEST_F(VODualScreenRenderTest, PauseHidesTheSecondDisplayAndResumeShowsItOnlyIfItWasShown) {
  UseAndroid();
  VODualScreen& ds = Start();
  engine::App::SetPaused(true);
  engine::App::SetPaused(false);
  EXPECT_EQ(engine::android::Aux().ShownCalls(), (std::vector<bool>{false, true}));
  EXPECT_TRUE(ds.dsWas);

  ds.cfg.dualScreen = 0;
  // The switch is only noticed in a tick, so a frame has to run before the pause; it adds the
  // third entry, false. The pause and resume that follow add one more false and no true.
  Frames(1);
  engine::App::SetPaused(true);
  engine::App::SetPaused(false);
  // Showing it again would freeze the last frame on a display the switch had turned off.
  EXPECT_EQ(engine::android::Aux().ShownCalls(), (std::vector<bool>{false, true, false, false}));
  EXPECT_FALSE(ds.dsWas) << "pausing does not change the switch's record";
}

// A stand-in plug-in that records every call in order.
struct CallLog {
  // Static because the recorders are plain functions passed as pointers, with no object to hold a
  // log. It outlives a single test, so the fixture's SetUp empties it.
  static inline std::vector<std::string> calls;
};
void RecFlip(int v) { CallLog::calls.push_back("flip " + std::to_string(v)); }
void RecBgFlip(int v) { CallLog::calls.push_back("bgFlip " + std::to_string(v)); }
// Format writes the shortest form, "dim 0.25" or "dim 0", where std::to_string would pad with
// zeros and break the expected texts.
void RecDim(float v) { CallLog::calls.push_back("dim " + engine::Format("{0}", v)); }
// Handles differ from run to run, so only zero or non-zero is recorded; the texture recorder below
// does the same.
void RecBg(int v) { CallLog::calls.push_back(v == 0 ? "bg 0" : "bg handle"); }
void RecTexture(int h, int w, int ht) {
  CallLog::calls.push_back((h != 0 ? std::string("texture handle ") : std::string("texture 0 ")) + std::to_string(w) +
                           "x" + std::to_string(ht));
}
void RecEvent(int id) { CallLog::calls.push_back("event " + std::to_string(id)); }
// The plug-in exports a getter, not the callback itself. The companion keeps the returned pointer
// as renderEvent, and "event N" is logged when that callback runs.
VODualScreen::RenderEventFunc RecGetEvent() { return &RecEvent; }

class VODualScreenHandOffTest : public CompanionTest {
 protected:
  void SetUp() override {
    CompanionTest::SetUp();
    CallLog::calls.clear();
  }
  // Call it after UseAndroid and before Start, as the tests here do, so that the companion finds
  // the recorders when it looks up the exports.
  void UseRecorder() {
    engine::Plugins::Register("vogpu", {{"voGetRenderEventFunc", engine::Plugins::ToExport(&RecGetEvent)},
                                        {"voSetFlip", engine::Plugins::ToExport(&RecFlip)},
                                        {"voSetBgFlip", engine::Plugins::ToExport(&RecBgFlip)},
                                        {"voSetDim", engine::Plugins::ToExport(&RecDim)},
                                        {"voSetBgTexture", engine::Plugins::ToExport(&RecBg)},
                                        {"voSetTexture", engine::Plugins::ToExport(&RecTexture)}});
  }
};

TEST_F(VODualScreenHandOffTest, EachFrameHandsTheSettingsAndHandlesOverInOrderThenRaisesEventOne) {
  UseAndroid();
  UseRecorder();
  WriteLayout(R"({"flip": 2, "bgFlip": 1, "dim": 0.25})");
  MakeCameras();
  VODualScreen& ds = Start();
  // Drops whatever starting up recorded, so the list holds exactly one frame's calls.
  CallLog::calls.clear();
  Frames(1);
  // The event comes last because it tells the render side to use the values handed over before it;
  // raised earlier, it would work with the previous frame's values.
  EXPECT_EQ(CallLog::calls, (std::vector<std::string>{"flip 2", "bgFlip 1", "dim 0.25", "bg handle",
                                                      "texture handle 1240x1080", "event 1"}));
  // The recorder hides the handle values, so these two lines check that the ids kept by the
  // companion belong to its real targets.
  EXPECT_EQ(ds.rtTexId, ds.rt->NativeHandle());
  EXPECT_EQ(ds.bgTexId, ds.bgRT->NativeHandle());

  // The tweaks' black background dims to 0.
  VOTweaks::State& s = VOTweaks::S();
  s.menuVisible = 1;
  s.master = 1;
  s.blackBg = 1;
  CallLog::calls.clear();
  Frames(1);
  // Guards the index below: dim is the third call of a frame, after flip and bgFlip.
  ASSERT_GE(CallLog::calls.size(), 3u);
  EXPECT_EQ(CallLog::calls[2], "dim 0");
}

TEST_F(VODualScreenHandOffTest, WithoutTheBackgroundTheHandleIsZeroAndTheTargetStillGoesOver) {
  struct Case {
    const char* what;
    std::function<void(VODualScreen&)> arrange;
    bool captureOn;
  };
  // Three different reasons stop the background capture, and the last row is the control in which
  // it stays on. In all four the companion's own image must still go over.
  const std::vector<Case> cases = {
      {"a blacked-out popup",
       [](VODualScreen& ds) {
         // An opaque quad on layer 7, registered by hand as a tutorial root, is what counts as a
         // popup being drawn.
         engine::SpriteDraw& tut = Quad("Tutorial_1", 7);
         ds.tutRoots.emplace_back(&tut.Transform());
       },
       false},
      {"the dual screen off", [](VODualScreen& ds) { ds.cfg.dualScreen = 0; }, false},
      {"the HUD canvas down", [this](VODualScreen&) { cams.hudCanvas->SetActive(false); }, false},
      {"no popup", [](VODualScreen&) {}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    UseAndroid();
    UseRecorder();
    MakeCameras();
    VODualScreen& ds = Start();
    c.arrange(ds);
    // Two frames let the arranged change take effect before the log is cleared, so the six calls
    // checked are those of one settled frame: flip, bgFlip, dim, bg, texture and event.
    Frames(2);
    CallLog::calls.clear();
    Frames(1);
    ASSERT_EQ(CallLog::calls.size(), 6u);
    EXPECT_EQ(CallLog::calls[3], c.captureOn ? "bg handle" : "bg 0");
    EXPECT_EQ(CallLog::calls[4], "texture handle 1240x1080");
    EXPECT_EQ(ds.bgCaptureCam->Enabled(), c.captureOn);
    // Only the popup row may set this flag; the other reasons turn the capture off without it.
    EXPECT_EQ(ds.popupBlack, std::string(c.what) == "a blacked-out popup");
    Restart();
  }
}

TEST_F(VODualScreenHandOffTest, ThePlugInComposesTheCompanionImageOverTheBackground) {
  UseAndroid();
  // This test reads real pixels, so it turns the compositor on and leaves the recorders out,
  // letting the simulated plug-in compose the frame.
  engine::Compositor::SetEnabled(true);
  // The second display's HUD camera follows the game's; without a pan it looks at the middle.
  // The kit's camera fade shows its black sprites, which the fade mirroring would follow.
  WriteLayout(R"({"panX": 0, "panY": 0, "compDimSync": 0})");
  MakeCameras();
  VODualScreen& ds = Start();
  // A red square in the middle of the second display's HUD, nothing elsewhere.
  Quad("Hud_Square", 6, 2.0f, engine::Color(1.0f, 0.0f, 0.0f, 1.0f));
  Frames(1);
  const engine::android::GpuSettings latched = engine::android::Gpu().Latched();
  EXPECT_EQ(latched.texture, ds.rtTexId);
  EXPECT_EQ(latched.width, 1240);
  EXPECT_EQ(latched.height, 1080);
  const std::shared_ptr<engine::Texture> frame = engine::android::Gpu().LastFrame();
  ASSERT_TRUE(frame);
  ASSERT_EQ(frame->Width(), 1240);
  ASSERT_EQ(frame->Height(), 1080);
  // Half of 1240 x 1080, the middle of the image, where the 2-unit square stands when the pan is
  // 0.
  const auto centre = frame->GetPixel(620, 540);
  ASSERT_TRUE(centre);
  EXPECT_NEAR(centre->r, 1.0f, 0.01f);
  EXPECT_NEAR(centre->g, 0.0f, 0.01f);
  const auto corner = frame->GetPixel(5, 5);
  ASSERT_TRUE(corner);
  EXPECT_LT(corner->r, 0.5f) << "outside the square the (dimmed, black) background shows";
  engine::Compositor::SetEnabled(false);
}

TEST_F(VODualScreenHandOffTest, AMissingPlugInOrExportIsLoggedOnceAndEverythingElseRuns) {
  struct Case {
    const char* what;
    bool plugin;
    std::string missing;
    std::string line;
  };
  const std::vector<Case> cases = {
      {"no plug-in", false, "", "VODS gpu func err plug-in 'vogpu' not found"},
      {"no render-event export", true, "voGetRenderEventFunc",
       "VODS gpu func err export 'voGetRenderEventFunc' not found in 'vogpu'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    UseAndroid([&](engine::android::AndroidConfig& config) {
      config.gpuPlugin = c.plugin;
      config.gpuMissingExport = c.missing;
    });
    WriteLayout(R"({"touchAlpha": 0.6})");
    // Cleared before Start so that the count below covers this row's companion alone.
    log.Clear();
    VODualScreen& ds = Start();
    auto& sceneCam = engine::SceneObject::Create("Camera_A").AddComponent<engine::Camera>();
    sceneCam.layerMask = -1;
    // Enough ticks for a lookup retried in every frame to show itself as a second log line.
    Frames(30);
    EXPECT_TRUE(ds.auxStarted);
    EXPECT_EQ(ds.renderEvent, nullptr);
    const auto lines = log.Texts(LogLevel::Info);
    // rfind with position 0 matches only at the start of the line, so this counts lines beginning
    // with "VODS gpu".
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return l.rfind("VODS gpu", 0) == 0; }),
              1);
    EXPECT_TRUE(log.Contains(LogLevel::Info, c.line));
    EXPECT_EQ(engine::Render::PendingPluginEvents(), 0);
    // The touch setting and the stripped camera mask show that the rest of the tick still runs
    // without a render callback.
    EXPECT_FLOAT_EQ(VOInputDebug::TouchAlpha, 0.6f);
    EXPECT_EQ(sceneCam.layerMask, ~0xC8);
    Restart();
  }
}

TEST_F(VODualScreenHandOffTest, AHelperThatDoesNotStartDisablesTheHandOff) {
  UseAndroid([](engine::android::AndroidConfig& config) { config.auxStarts = false; });
  UseRecorder();
  VODualScreen& ds = Start();
  Frames(3);
  EXPECT_FALSE(ds.auxStarted);
  // The reverse of the test above: here the callback was found but the helper is not running. The
  // hand-off needs both, so not one call may be recorded.
  EXPECT_NE(ds.renderEvent, nullptr);
  EXPECT_TRUE(CallLog::calls.empty());
}

// ---- Overlay tests ----

TEST_F(VODualScreenRenderTest, ARendererCountsAsDrawingWhenEnabledSeenSizedAndOpaqueEnough) {
  TwoDisplays();
  VODualScreen& ds = Start();
  struct Case {
    const char* what;
    std::function<void(engine::SpriteDraw&)> change;
    bool drawing;
  };
  // The alpha limit lies between 0.07 and 0.08, so a nearly faded renderer no longer counts. Each
  // other failing row breaks a single condition: enabled, on a filmed layer, in view, or having a
  // size.
  const std::vector<Case> cases = {
      {"as made", [](engine::SpriteDraw&) {}, true},
      {"alpha 0.08", [](engine::SpriteDraw& d) { d.color.a = 0.08f; }, true},
      {"alpha 0.07", [](engine::SpriteDraw& d) { d.color.a = 0.07f; }, false},
      {"disabled", [](engine::SpriteDraw& d) { d.SetEnabled(false); }, false},
      {"on a layer no camera films", [](engine::SpriteDraw& d) { d.Object().SetLayer(12); }, false},
      {"out of view", [](engine::SpriteDraw& d) { d.Transform().SetPosition({500.0f, 0.0f, 10.0f}); }, false},
      {"no size", [](engine::SpriteDraw& d) { d.sprite = nullptr; }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::SceneObject& root = engine::SceneObject::Create("Root_A");
    engine::SpriteDraw& quad = Quad("Quad_A", 7, 1.0f, engine::Color::White(), &root);
    c.change(quad);
    // No frame runs in this loop, so a cached renderer list would never grow old enough to be
    // refreshed. Emptying the cache makes each row search its own root.
    ds._rootRs.clear();
    EXPECT_EQ(ds.AnyRendererDrawing(&root.Transform()), c.drawing);
    engine::DestroyNow(root);
  }
}

TEST_F(VODualScreenRenderTest, TheRendererListsAreCachedAndRefreshedAfterThirtyFrames) {
  TwoDisplays();
  VODualScreen& ds = Start();
  engine::SceneObject& root = engine::SceneObject::Create("Root_A");
  // This first query matters: it caches an empty list for the root, so the quad added next stays
  // unseen until the list is refreshed.
  EXPECT_FALSE(ds.AnyRendererDrawing(&root.Transform()));
  Quad("Quad_Late", 7, 1.0f, engine::Color::White(), &root);
  int frames = 0;
  // The limit of 40 ends the loop if the refresh never comes; the range below allows one frame
  // either side of 30.
  while (!ds.AnyRendererDrawing(&root.Transform()) && frames < 40) {
    Frames(1);
    ++frames;
  }
  EXPECT_GE(frames, 29);
  EXPECT_LE(frames, 31);
}

TEST_F(VODualScreenRenderTest, OverlaysAreTheDrawingCreditDreamLoreOrATutorialRoot) {
  TwoDisplays();
  VODualScreen& ds = Start();
  EXPECT_FALSE(ds.CreditShowing());
  EXPECT_FALSE(ds.BottomOverlayActive());

  engine::SpriteDraw& credit = Quad("Credit_A", 7);
  // The references are set by hand and no frame runs in this test, so each answer depends only on
  // the state at the time of the call.
  ds.creditT = engine::Ref<engine::Transform>(&credit.Transform());
  EXPECT_TRUE(ds.CreditShowing());
  credit.Object().SetActive(false);
  EXPECT_FALSE(ds.CreditShowing());

  engine::SpriteDraw& lore = Quad("Lore_A", 7);
  ds.dreamLoreT = engine::Ref<engine::Transform>(&lore.Transform());
  EXPECT_TRUE(ds.BottomOverlayActive());
  lore.Object().SetActive(false);
  EXPECT_FALSE(ds.BottomOverlayActive());

  engine::SpriteDraw& gone = Quad("Tutorial_Gone", 7);
  engine::SpriteDraw& hidden = Quad("Tutorial_Hidden", 7);
  // Fully transparent, so it does not count as an overlay, yet its object is alive and its entry
  // has to stay in the list.
  hidden.color.a = 0.0f;
  ds.tutRoots = {engine::Ref<engine::Transform>(&gone.Transform()), engine::Ref<engine::Transform>(&hidden.Transform())};
  // The list still holds a reference to the destroyed root. The next query has to cope with it and
  // removes the entry itself, leaving just the hidden root.
  engine::DestroyNow(gone.Object());
  EXPECT_FALSE(ds.BottomOverlayActive());
  EXPECT_EQ(ds.tutRoots.size(), 1u) << "the destroyed root is dropped";
  engine::SpriteDraw& shown = Quad("Tutorial_Shown", 7);
  // One drawing root is enough, even behind a hidden one in the list.
  ds.tutRoots.emplace_back(&shown.Transform());
  EXPECT_TRUE(ds.BottomOverlayActive());
}

}  // namespace
