/*
 * Checks cameras from their geometry up to the full frame pass. The first tests place a camera and
 * compare aspect, coordinate conversions and visibility with values worked out by hand. The later
 * ones attach probe components, run frames and look at what the pass did: the order of notices,
 * which image each component was given, and how many copies or quads reached the target. Probes
 * that log calls share one file-level list, which has to be cleared before a test compares it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Format.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/ColorCurvesEffect.h"
#include "engine/render/Material.h"
#include "engine/render/Render.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Shader.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteDraw.h"
#include "engine/render/Texture.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::Camera;
using engine::RenderTarget;
using engine::SceneObject;
using engine::Vec3;

class CameraTest : public testsupport::EngineTest {};

// Probes on several cameras append here, so one list shows the order across cameras as well as
// within one.
std::vector<std::string> g_calls;

// Logs every camera notice; `writes` makes it draw into its image-pass output.
class PassProbe final : public engine::Component {
 public:
  std::string label;
  bool writes = false;
  RenderTarget* seenSource = nullptr;
  RenderTarget* seenDestination = nullptr;
  void OnBeforeCull() override { g_calls.push_back(label + ".cull"); }
  void OnBeforeRender() override { g_calls.push_back(label + ".render"); }
  void OnImagePass(RenderTarget* source, RenderTarget* destination) override {
    g_calls.push_back(label + ".image");
    seenSource = source;
    seenDestination = destination;
    if (writes) RenderTarget::Blit(source, destination);
  }
  void OnAfterRender() override { g_calls.push_back(label + ".after"); }
};

class SeenProbe final : public engine::Component {
 public:
  // Holds one entry per notice, so a repeated notice with the same value would show up as an extra
  // element.
  std::vector<bool> notices;
  void OnSeenChanged(bool seen) override { notices.push_back(seen); }
};

Camera& MakeCamera(const char* name, Vec3 position) {
  SceneObject& object = SceneObject::Create(name);
  object.Transform().SetPosition(position);
  return object.AddComponent<Camera>();
}

TEST_F(CameraTest, AspectFollowsViewportAndTargetUntilSet) {
  struct Case {
    const char* label;
    engine::Rect viewport;
    int targetWidth;  // 0: the 1920x1080 screen
    int targetHeight;
    float aspect;
  };
  // The expected aspect is the viewport's pixel width over its pixel height. For "target quarter",
  // half of 400 is 200 and half of 100 is 50, giving 4.
  const Case cases[] = {
      {"full screen", {0, 0, 1, 1}, 0, 0, 1920.0f / 1080.0f},
      {"left half", {0, 0, 0.5f, 1}, 0, 0, 960.0f / 1080.0f},
      {"letterbox", {0, 0.125f, 1, 0.75f}, 0, 0, 1920.0f / 810.0f},
      {"square target", {0, 0, 1, 1}, 256, 256, 1.0f},
      {"target quarter", {0.5f, 0.5f, 0.5f, 0.5f}, 400, 100, 200.0f / 50.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Camera& camera = MakeCamera("C", {});
    camera.viewport = c.viewport;
    if (c.targetWidth > 0) camera.target = RenderTarget::Make(c.targetWidth, c.targetHeight);
    EXPECT_FLOAT_EQ(camera.Aspect(), c.aspect);
    camera.SetAspect(1.5f);
    // The viewport changes while the explicit aspect is in force, so 1.5 can only come from
    // SetAspect. After ResetAspect the new viewport counts: on the screen, a quarter of 1920 is
    // 480, over 1080.
    camera.viewport = engine::Rect(0, 0, 0.25f, 1);
    EXPECT_FLOAT_EQ(camera.Aspect(), 1.5f) << "an explicit aspect no longer follows";
    camera.ResetAspect();
    const float w = 0.25f * float(c.targetWidth > 0 ? c.targetWidth : 1920);
    const float h = float(c.targetHeight > 0 ? c.targetHeight : 1080);
    EXPECT_FLOAT_EQ(camera.Aspect(), w / h);
  }
}

TEST_F(CameraTest, ViewportAndScreenConversionsOfAnOrthographicCamera) {
  Camera& camera = MakeCamera("C", {10, 5, -10});
  camera.ortho = true;
  camera.orthoHalfHeight = 5;
  // 16:9 screen: half width 5 * 16 / 9.
  const float halfWidth = 80.0f / 9.0f;
  // Viewport (1, 1) is the top right corner, half a width and half a height from the camera at
  // (10, 5), so y is 5 + 5. Depth 10 counts from the camera's z of -10 and lands on 0.
  const Vec3 corner = camera.ViewportToWorld(1, 1, 10);
  EXPECT_FLOAT_EQ(corner.x, 10 + halfWidth);
  EXPECT_FLOAT_EQ(corner.y, 10);
  EXPECT_FLOAT_EQ(corner.z, 0);
  // The point lies half of the half width left of centre, which is a quarter of the viewport: 0.5
  // - 0.25. The returned z is the distance from the camera, 3 - (-10) = 13.
  const Vec3 back = camera.WorldToViewport({10 - halfWidth / 2, 5, 3});
  EXPECT_FLOAT_EQ(back.x, 0.25f);
  EXPECT_FLOAT_EQ(back.y, 0.5f);
  EXPECT_FLOAT_EQ(back.z, 13);
  // World y 0 is exactly one half height below the camera, the bottom edge, and screen y counts
  // upwards from there.
  const Vec3 screen = camera.WorldToScreen({10, 0, 0});
  EXPECT_FLOAT_EQ(screen.x, 960);
  EXPECT_FLOAT_EQ(screen.y, 0);
  const Vec3 world = camera.ScreenToWorld({1920, 540, 10});
  EXPECT_FLOAT_EQ(world.x, 10 + halfWidth);
  EXPECT_FLOAT_EQ(world.y, 5);
}

TEST_F(CameraTest, PerspectiveViewportToWorld) {
  Camera& camera = MakeCamera("C", {0, 0, -20});
  camera.fov = 90;  // tan(45) = 1: the half height at distance d is d
  camera.SetAspect(2);
  // At distance 20 the half height is 20, and aspect 2 makes the half width 40. Viewport y 0.5
  // stays on the axis.
  const Vec3 p = camera.ViewportToWorld(1, 0.5f, 20);
  EXPECT_NEAR(p.x, 40, 1e-4);
  EXPECT_NEAR(p.y, 0, 1e-4);
  EXPECT_NEAR(p.z, 0, 1e-4);
  // At depth 20, x 10 is a quarter of the half width, so 0.5 + 0.25 / 2 = 0.625; y -10 is half the
  // half height down, so 0.5 - 0.5 / 2 = 0.25.
  const Vec3 v = camera.WorldToViewport({10, -10, 0});
  EXPECT_NEAR(v.x, 0.625f, 1e-5);
  EXPECT_NEAR(v.y, 0.25f, 1e-5);
  EXPECT_NEAR(v.z, 20, 1e-5);
}

TEST_F(CameraTest, IsSeenByLayerMaskAndBounds) {
  Camera& camera = MakeCamera("C", {0, 0, -10});
  camera.ortho = true;
  camera.orthoHalfHeight = 5;  // sees x within +-8.889, y within +-5, z from -9.7 to 990
  camera.layerMask = ~(1u << 5);
  // The sprite covers one world unit centred on its object, and the edge cases below are placed by
  // that box.
  auto sprite = engine::Sprite::Create(engine::Texture::Create(100, 100), engine::Rect(0, 0, 100, 100));
  struct Case {
    const char* label;
    Vec3 position;
    int layer;
    bool seen;
  };
  const Case cases[] = {
      {"centre", {0, 0, 0}, 0, true},
      {"edge overlap", {9.3f, 0, 0}, 0, true},      // box x from 8.8 to 9.8
      {"right of view", {9.5f, 0, 0}, 0, false},    // box x from 9.0
      {"above view", {0, 5.6f, 0}, 0, false},       // box y from 5.1
      {"masked layer", {0, 0, 0}, 5, false},
      {"other layer", {0, 0, 0}, 6, true},
      {"behind the camera", {0, 0, -11}, 0, false},
      {"past the far plane", {0, 0, 995}, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    SceneObject& object = SceneObject::Create("S");
    object.Transform().SetPosition(c.position);
    object.SetLayer(c.layer);
    auto& draw = object.AddComponent<engine::SpriteDraw>();
    draw.sprite = sprite;
    // No frame has run, so IsSeen must work the answer out on request instead of reading the
    // result of an earlier pass.
    EXPECT_EQ(draw.IsSeen(), c.seen);
    draw.SetEnabled(false);
    EXPECT_FALSE(draw.IsSeen()) << "a disabled renderer is never seen";
  }
}

TEST_F(CameraTest, SeenNoticesComeAtTheCameraPassOncePerChange) {
  Camera& camera = MakeCamera("C", {0, 0, -10});
  camera.ortho = true;
  SceneObject& object = SceneObject::Create("S");
  auto& draw = object.AddComponent<engine::SpriteDraw>();
  draw.sprite = engine::Sprite::Create(engine::Texture::Create(100, 100), engine::Rect(0, 0, 100, 100));
  auto& probe = object.AddComponent<SeenProbe>();
  EXPECT_TRUE(probe.notices.empty()) << "nothing before a camera pass";
  // The second frame finds the sprite still in view and must add nothing: only a change is
  // reported.
  Frames(2);
  EXPECT_EQ(probe.notices, std::vector<bool>({true}));
  object.Transform().SetPosition({50, 0, 0});
  // Moving the object does not notify by itself; the count stays at one until the next pass looks
  // again.
  EXPECT_EQ(probe.notices.size(), 1u);
  Frames(1);
  EXPECT_EQ(probe.notices, std::vector<bool>({true, false}));
  // The sprite is back in view, but its only camera is off before the frame runs. It therefore
  // stays unseen, and no third notice is due.
  object.Transform().SetPosition({0, 0, 0});
  camera.SetEnabled(false);
  Frames(1);
  EXPECT_EQ(probe.notices.size(), 2u) << "no enabled camera sees it";
}

TEST_F(CameraTest, PassRunsCamerasByDepthWithTheImageChainInComponentOrder) {
  g_calls.clear();
  // High is created first but has the greater depth, so the expected order below can come only
  // from depth, not from creation.
  Camera& high = MakeCamera("High", {});
  high.depth = 1;
  Camera& low = MakeCamera("Low", {});
  low.depth = -1;
  auto& a = high.Object().AddComponent<PassProbe>();
  a.label = "A";
  a.writes = true;
  auto& b = high.Object().AddComponent<PassProbe>();
  b.label = "B";  // leaves its output alone: the image passes on
  auto& c = high.Object().AddComponent<PassProbe>();
  c.label = "C";
  c.writes = true;
  high.target = RenderTarget::Make(64, 32);
  auto& l = low.Object().AddComponent<PassProbe>();
  l.label = "L";
  // The handler captures nothing and writes to the file-level list, so it holds no reference to
  // this test's locals.
  Camera::afterRender.Add([](Camera& camera) { g_calls.push_back(camera.Object().name + ".afterRender"); });

  Frames(1);
  const std::vector<std::string> expected = {
      "L.cull", "L.render", "L.image", "L.after", "Low.afterRender",
      "A.cull", "B.cull", "C.cull", "A.render", "B.render", "C.render",
      "A.image", "B.image", "C.image", "A.after", "B.after", "C.after", "High.afterRender",
  };
  EXPECT_EQ(g_calls, expected);
  // A wrote its output, so B and C both read it; C writes the camera's target.
  EXPECT_NE(a.seenSource, nullptr);
  EXPECT_EQ(b.seenSource, a.seenDestination);
  EXPECT_EQ(c.seenSource, a.seenDestination);
  EXPECT_EQ(c.seenDestination, high.target.Get());
  EXPECT_EQ(l.seenDestination, nullptr) << "a camera without a target ends on the screen";
  // A and C both blit, yet the target counts one: A's copy went to an intermediate image, and only
  // the last component in the chain was handed the camera's target.
  EXPECT_EQ(high.target->BlitCount(), 1);
}

TEST_F(CameraTest, UntouchedChainStillReachesTheTargetAndMainCamera) {
  Camera& camera = MakeCamera("Main", {});
  camera.Object().tag = "MainCamera";
  auto& probe = camera.Object().AddComponent<PassProbe>();
  probe.label = "P";
  camera.target = RenderTarget::Make(32, 32);
  Frames(1);
  // The probe's writes flag is left false, so this one copy must come from the pass itself.
  EXPECT_EQ(camera.target->BlitCount(), 1) << "the pass copies the image when no component wrote it";
  EXPECT_EQ(Camera::Main(), &camera);
  camera.SetEnabled(false);
  EXPECT_EQ(Camera::Main(), nullptr);
  // The buffer starts with an old entry to show that AllEnabled empties the caller's vector before
  // filling it.
  std::vector<Camera*> buffer{&camera};
  EXPECT_EQ(Camera::AllEnabled(buffer), 0);
  EXPECT_TRUE(buffer.empty());
  const int before = camera.RenderCount();
  camera.RenderOnce();
  EXPECT_EQ(camera.RenderCount(), before + 1) << "a disabled camera renders once on request";
}

// Draws two immediate quads into its image-pass output instead of copying into it.
class QuadProbe final : public engine::Component {
 public:
  std::shared_ptr<engine::Material> material = engine::Material::Create(engine::Shader::Find("Sprites/Default"));
  // The source is ignored. Making the destination active is what directs DrawQuads there, so it
  // has to come first.
  void OnImagePass(RenderTarget*, RenderTarget* destination) override {
    RenderTarget::SetActive(destination);
    engine::ImmediateQuad quads[2];
    RenderTarget::DrawQuads(*material, 2, quads);
  }
};

TEST_F(CameraTest, QuadsDrawnIntoTheOutputCountAsTheComponentsWrite) {
  Camera& camera = MakeCamera("Main", {});
  camera.Object().AddComponent<QuadProbe>();
  camera.target = RenderTarget::Make(32, 32);
  EXPECT_EQ(camera.target->LastQuadPass(), -1);
  Frames(1);
  EXPECT_EQ(camera.target->QuadCount(), 2);
  // The value is the pass index given to DrawQuads; before any quads were drawn it read -1.
  EXPECT_EQ(camera.target->LastQuadPass(), 2);
  EXPECT_EQ(camera.target->BlitCount(), 0) << "the pass does not copy the source over the quads";
}

TEST_F(CameraTest, PluginEventsRunInQueueOrderInThePluginPhase) {
  std::vector<int> ran;
  // The ids are queued as 3 then 1, so the result {3, 1} shows queue order rather than id order.
  engine::Render::QueuePluginEvent([&](int id) { ran.push_back(id); }, 3);
  engine::Render::QueuePluginEvent(
      [&](int id) {
        ran.push_back(id);
        // This event is added while the queue is being run. It must wait for the next frame, by
        // which time `ran` is still in scope for the reference it captured.
        engine::Render::QueuePluginEvent([&](int later) { ran.push_back(later); }, 9);
      },
      1);
  EXPECT_TRUE(ran.empty());
  Frames(1);
  EXPECT_EQ(ran, std::vector<int>({3, 1}));
  Frames(1);
  EXPECT_EQ(ran, std::vector<int>({3, 1, 9})) << "queued while running: the next frame";
}

TEST_F(CameraTest, ColorCurvesBakeTheRamp) {
  Camera& camera = MakeCamera("C", {});
  auto& curves = camera.Object().AddComponent<engine::ColorCurvesEffect>();
  // Red is flat at one half, so column 10 below stands for any other column of its row.
  curves.redChannel = engine::Curve::Constant(0, 1, 0.5f);
  curves.saturation = 0.25f;
  curves.updateTexture = true;
  Frames(1);
  ASSERT_NE(curves.Ramp(), nullptr);
  // The test raised this flag as a request; baking the ramp lowers it again.
  EXPECT_FALSE(curves.updateTexture);
  // 0.5 * 255 = 127.5 rounds half to even: 128.
  EXPECT_EQ(curves.Ramp()->ReadBlock(10, 0, 1, 1)->front().r, 128);
  // Row 0 of the ramp holds red, row 1 green and row 2 blue. An untouched channel maps a column to
  // itself, so green at 255 is 255 and blue at 0 is 0.
  EXPECT_EQ(curves.Ramp()->ReadBlock(255, 1, 1, 1)->front().g, 255) << "green stays the identity";
  EXPECT_EQ(curves.Ramp()->ReadBlock(0, 2, 1, 1)->front().b, 0);
  EXPECT_FLOAT_EQ(curves.EffectMaterial()->GetFloat("_Saturation"), 0.25f);
}

}  // namespace
