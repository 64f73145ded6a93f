/*
 * Checks two effects that send a camera's picture into a texture: a still of the main camera shown
 * on a quad, with an optional blur, and a second camera whose picture the shaders read as a global
 * texture. RenderProbe sits on the rendering camera and notes global values that hold only during
 * the render. The frozen display is driven by Freeze, SetBlurT and Unfreeze, partly at once and
 * partly over the following frames, whereas the darkness effect follows the main camera frame by
 * frame. Tests keep their own reference to a texture in order to see that it was released.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Destroy.h"
#include "engine/core/Mat4.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshDraw.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Shader.h"
#include "engine/sprites/ToolkitListeners.h"
#include "presentation/CameraRenderScaled.h"
#include "presentation/DarknessCameraEffect.h"
#include "presentation/DisplayFrozenCamera.h"
#include "presentation/FastNoise.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::ShaderPropertyType;

// Notes, whenever its camera renders, whether the frozen display says it is capturing, as the
// toolkit camera would ask, and the darkness preview value the shaders would read.
class RenderProbe : public engine::Component {
 public:
  // Runs inside the camera's render. Both values are back at rest once control returns to the
  // test, so this is the place where they can be seen raised.
  void OnBeforeRender() override {
    capturing.push_back(engine::ToolkitListeners::IsFrozenCameraRendering());
    previewLerp.push_back(engine::Shader::GetGlobalFloat("_PreviewLerp"));
  }
  // Gains one entry for each render of the probe's camera, so its size also counts the renders,
  // and the last entry belongs to the latest one.
  std::vector<bool> capturing;
  std::vector<float> previewLerp;
};

// The main camera (tagged, 640 x 360, with the grain effect), and the display camera
// (orthographic, half height 5, 800 x 400) with the frozen display's quad in front of it.
class FrozenFrameTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::SceneObject& mainObject = engine::SceneObject::Create("Camera_Main");
    mainObject.tag = "MainCamera";
    main = &mainObject.AddComponent<engine::Camera>();
    mainPicture = engine::RenderTarget::Make(640, 360, 24);
    main->target = mainPicture;
    probe = &mainObject.AddComponent<RenderProbe>();
    noise = &mainObject.AddComponent<FastNoise>();
    // The grain is not to draw in these tests; the component is there for its force flag, which
    // Unfreeze sets.
    noise->SetEnabled(false);

    engine::SceneObject& displayObject = engine::SceneObject::Create("FrozenDisplayCamera");
    display = &displayObject.AddComponent<engine::Camera>();
    display->ortho = true;
    display->orthoHalfHeight = 5.0f;
    display->depth = 5.0f;
    // The aspect of 2 goes into the size expected for the quad, and the size differs from the main
    // picture's, so a capture made at the wrong camera's size would show.
    display->target = engine::RenderTarget::Make(800, 400);

    quadShader = engine::Shader::Define(
        {"Test/Frozen Quad", {{"_MainTex", ShaderPropertyType::Texture, {}, 0}}, {}, 1, 3000});
    // The number of passes comes from the component's own constant, so the test shader has every
    // pass that the blur chain asks for.
    blurShader = engine::Shader::Define({"Test/Frozen Blur",
                                         {{"_MainTex", ShaderPropertyType::Texture, {}, 0},
                                          {"_Size", ShaderPropertyType::Float, {}, 0}},
                                         {},
                                         DisplayFrozenCamera::BLUR_MAT_PASSES,
                                         2000});
    blurMaterial = engine::Material::Create(blurShader);
    blurMaterial->name = "FrozenBlur";
  }

  void TearDown() override {
    // The scaled resolution is static and one test sets it; left in place it would change the
    // capture size in later tests.
    CameraRenderScaled::Clear();
    EngineTest::TearDown();
  }

  DisplayFrozenCamera& MakeDisplay(bool withBlur = true) {
    engine::SceneObject& object = engine::SceneObject::Create("FrozenQuad");
    // Inactive until the references are set, because the activation already makes the private blur
    // material and updates the blur, for which it needs the quad and the source material.
    object.SetActive(false);
    // The depth of 3 is a marker: fitting the quad to the view may change x and y but has to leave
    // z alone.
    object.Transform().SetLocalScale({1.0f, 1.0f, 3.0f});
    quad = &object.AddComponent<engine::MeshDraw>();
    quad->SetSharedMaterial(engine::Material::Create(quadShader));
    // Starts hidden, so a quad found enabled later was switched on by Freeze.
    quad->SetEnabled(false);
    auto& frozen = object.AddComponent<DisplayFrozenCamera>();
    frozen.displayCamera = engine::Ref<engine::Camera>(display);
    frozen.fixNoise = engine::Ref<FastNoise>(noise);
    if (withBlur) frozen.blurMaterial = blurMaterial;
    frozen.blurSpacingMax = 4.0f;
    object.SetActive(true);
    return frozen;
  }

  std::shared_ptr<engine::Texture> Shown() const { return quad->OwnMaterial()->GetTexture("_MainTex"); }

  engine::Camera* main = nullptr;
  std::shared_ptr<engine::RenderTarget> mainPicture;
  RenderProbe* probe = nullptr;
  FastNoise* noise = nullptr;
  engine::Camera* display = nullptr;
  engine::MeshDraw* quad = nullptr;
  std::shared_ptr<engine::Shader> quadShader;
  std::shared_ptr<engine::Shader> blurShader;
  std::shared_ptr<engine::Material> blurMaterial;
};

TEST_F(FrozenFrameTest, UnfreezeWithoutAFreezeDoesNothing) {
  DisplayFrozenCamera& frozen = MakeDisplay();
  frozen.Unfreeze();
  Frames(3);
  // -1 means that no removal is queued. Unfreeze has to leave it there when nothing is frozen, and
  // must neither force new grain nor touch the main camera.
  EXPECT_EQ(frozen.unfreezeQueueFrames, -1);
  EXPECT_FALSE(noise->ForceRender());
  EXPECT_TRUE(main->Enabled());
  EXPECT_FALSE(quad->Enabled());
}

TEST_F(FrozenFrameTest, FreezeCapturesTheMainCameraOnceAndShowsItOnTheQuad) {
  DisplayFrozenCamera& frozen = MakeDisplay();
  // Gives the probe one ordinary render first, the `false` in the list below, to compare with the
  // capture's `true`.
  Frames(1);
  const int rendersBefore = main->RenderCount();
  frozen.Freeze();

  // Freeze renders the camera itself before it returns, and the count rises without a frame being
  // stepped.
  EXPECT_EQ(main->RenderCount(), rendersBefore + 1);
  EXPECT_EQ(probe->capturing, (std::vector<bool>{false, true})) << "raised only for the capture";
  EXPECT_FALSE(DisplayFrozenCamera::IsRendering());
  // Switched off only after the capture; from here on the quad shows the still in place of the
  // live picture.
  EXPECT_FALSE(main->Enabled());
  EXPECT_EQ(main->target.Get(), mainPicture.get()) << "its own target is restored";
  EXPECT_EQ(frozen.frozenCamera.Get(), main);

  // The unit quad fills the display camera's view: 2 x 5 x aspect 2 by 2 x 5, depth kept.
  EXPECT_EQ(frozen.Transform().LocalScale(), engine::Vec3(20.0f, 10.0f, 3.0f));

  ASSERT_NE(frozen.baseTexture, nullptr);
  ASSERT_NE(frozen.blurredTexture, nullptr);
  const std::string name = "DisplayFrozenCamera" + std::to_string(frozen.InstanceId());
  for (const auto& texture : {frozen.baseTexture, frozen.blurredTexture}) {
    EXPECT_EQ(texture->Width(), 640);
    EXPECT_EQ(texture->Height(), 360);
    EXPECT_EQ(texture->DepthBits(), 24);
    EXPECT_EQ(texture->name, name);
  }
  EXPECT_GE(frozen.baseTexture->BlitCount(), 1) << "the capture went into the base texture";
  EXPECT_TRUE(quad->Enabled());
  EXPECT_EQ(Shown(), frozen.baseTexture);

  // While frozen the main camera stays off and is not drawn.
  Frames(2);
  EXPECT_EQ(main->RenderCount(), rendersBefore + 1);
  EXPECT_EQ(probe->capturing.size(), 2u);
}

TEST_F(FrozenFrameTest, WithoutADisplayCameraFreezeReportsAndCapturesNothing) {
  DisplayFrozenCamera& frozen = MakeDisplay();
  // Taken away after the activation, so it is Freeze itself that has to notice it, before it
  // changes anything: camera, textures, quad and scale are all checked as untouched.
  frozen.displayCamera.Reset();
  Frames(1);
  // Drops messages from the set-up, so the exact list below holds what Freeze reports and nothing
  // else.
  log.Clear();
  const int rendersBefore = main->RenderCount();
  frozen.Freeze();
  EXPECT_EQ(log.Texts(engine::LogLevel::Error),
            std::vector<std::string>{"DisplayFrozenCamera has no display camera to freeze into"});
  EXPECT_EQ(main->RenderCount(), rendersBefore) << "nothing captured";
  EXPECT_TRUE(main->Enabled());
  EXPECT_EQ(main->target.Get(), mainPicture.get());
  EXPECT_EQ(frozen.baseTexture, nullptr);
  EXPECT_FALSE(quad->Enabled());
  EXPECT_EQ(frozen.Transform().LocalScale(), engine::Vec3(1.0f, 1.0f, 3.0f)) << "the quad keeps its scale";
  Frames(2);
  EXPECT_GT(main->RenderCount(), rendersBefore) << "the main camera goes on drawing";
}

TEST_F(FrozenFrameTest, TheCaptureTakesTheScaledResolutionWhereItIsSet) {
  DisplayFrozenCamera& frozen = MakeDisplay(false);
  // Width and height are taken separately, and 0 means not set: 320 replaces the camera's 640,
  // while its height of 360 stays.
  CameraRenderScaled::Resolution = {320, 0};
  frozen.Freeze();
  ASSERT_NE(frozen.baseTexture, nullptr);
  EXPECT_EQ(frozen.baseTexture->Width(), 320);
  EXPECT_EQ(frozen.baseTexture->Height(), 360) << "no height set: the camera's own";
  EXPECT_EQ(frozen.blurredTexture, nullptr) << "nothing to blur with";
}

TEST_F(FrozenFrameTest, TheQuadGoesOnTheSecondFrameAfterUnfreeze) {
  DisplayFrozenCamera& frozen = MakeDisplay();
  frozen.Freeze();
  // A second reference keeps the object alive after the display has let go of it, so that its
  // release can still be asked for below.
  std::shared_ptr<engine::RenderTarget> base = frozen.baseTexture;
  frozen.Unfreeze();
  // The main camera is back on at once, while the still stays up for the frames counted by
  // `unfreezeQueueFrames`, so the live picture can be drawn before the quad goes.
  EXPECT_TRUE(main->Enabled());
  EXPECT_FALSE(frozen.frozenCamera);
  EXPECT_TRUE(noise->ForceRender()) << "fresh grain for the live picture";
  EXPECT_EQ(frozen.unfreezeQueueFrames, 2);

  Frames(1);
  EXPECT_TRUE(quad->Enabled()) << "the live picture is not ready yet";
  EXPECT_NE(frozen.baseTexture, nullptr);
  Frames(1);
  EXPECT_FALSE(quad->Enabled());
  EXPECT_EQ(frozen.baseTexture, nullptr);
  EXPECT_EQ(frozen.blurredTexture, nullptr);
  EXPECT_FALSE(base->IsCreated());
  Frames(2);
  EXPECT_EQ(frozen.unfreezeQueueFrames, -1);
}

TEST_F(FrozenFrameTest, FreezingAgainCancelsThePendingRemovalAndReusesTheTextures) {
  DisplayFrozenCamera& frozen = MakeDisplay();
  frozen.Freeze();
  std::shared_ptr<engine::RenderTarget> base = frozen.baseTexture;
  frozen.Unfreeze();
  // Uses up one of the two queued frames, so the removal would come with the very next one if
  // Freeze did not cancel it.
  Frames(1);
  frozen.Freeze();
  EXPECT_EQ(frozen.unfreezeQueueFrames, -1);
  // Longer than the old countdown: a removal still pending would have hidden the quad and released
  // the textures by now.
  Frames(3);
  EXPECT_TRUE(quad->Enabled());
  // The very same texture, not one of equal size: freezing again writes into what is already
  // there.
  EXPECT_EQ(frozen.baseTexture, base);
  EXPECT_EQ(Shown(), base);
  EXPECT_FALSE(main->Enabled());
}

TEST_F(FrozenFrameTest, BlurRunsTheFivePassChainAtTheCurveSpacing) {
  DisplayFrozenCamera& frozen = MakeDisplay();
  ASSERT_NE(frozen.activeBlurMat, nullptr);
  EXPECT_NE(frozen.activeBlurMat, blurMaterial) << "a private copy";
  frozen.Freeze();
  frozen.SetBlurT(0.5f);
  EXPECT_FLOAT_EQ(frozen.BlurT(), 0.5f);
  EXPECT_FLOAT_EQ(frozen.activeBlurMat->GetFloat("_Size"), 2.0f) << "curve 0.5 x spacing 4";
  EXPECT_FLOAT_EQ(blurMaterial->GetFloat("_Size"), 0.0f) << "the scene's material is left alone";
  EXPECT_EQ(Shown(), frozen.blurredTexture);

  // base -> A (0) -> B (1) -> A (2) -> B (3) -> blurred (4); A and B went back to the pool.
  std::shared_ptr<engine::RenderTarget> x = engine::RenderTarget::Borrow(640, 360);
  std::shared_ptr<engine::RenderTarget> y = engine::RenderTarget::Borrow(640, 360);
  ASSERT_TRUE(x->LastBlit() && y->LastBlit());
  // The pool hands back the two targets that the blur returned, with their blit records intact,
  // but in no fixed order. The last pass tells them apart: 2 was written into A and 3 into B.
  engine::RenderTarget* a = x->LastBlit()->pass == 2 ? x.get() : y.get();
  engine::RenderTarget* b = a == x.get() ? y.get() : x.get();
  EXPECT_EQ(a->BlitCount(), 2);
  EXPECT_EQ(b->BlitCount(), 2);
  EXPECT_EQ(a->LastBlit()->pass, 2);
  EXPECT_EQ(a->LastBlit()->source.Get(), b);
  EXPECT_EQ(b->LastBlit()->pass, 3);
  EXPECT_EQ(b->LastBlit()->source.Get(), a);
  const engine::BlitRecord& last = *frozen.blurredTexture->LastBlit();
  EXPECT_EQ(last.pass, 4);
  EXPECT_EQ(last.source.Get(), b);
  EXPECT_EQ(last.material.Get(), frozen.activeBlurMat.get());
  EXPECT_EQ(frozen.blurredTexture->BlitCount(), 1);

  // The same amount again does not blur again; a curve value of 0 shows the capture.
  frozen.SetBlurT(0.5f);
  // Still one blit. Without the shortcut for an unchanged amount, each repeated call would run all
  // five passes again.
  EXPECT_EQ(frozen.blurredTexture->BlitCount(), 1);
  // The curve is now 0 everywhere, so the spacing is 0 for any amount. The amount of 0.8 differs
  // from the last one, which keeps the call from being skipped as a repeat.
  frozen.blurSpacingCurve = engine::Curve::Constant(0.0f, 1.0f, 0.0f);
  frozen.SetBlurT(0.8f);
  EXPECT_EQ(Shown(), frozen.baseTexture);
  EXPECT_EQ(frozen.blurredTexture->BlitCount(), 1);
}

TEST_F(FrozenFrameTest, ABlurWithoutARendererWarnsLooksAgainAndReportsTheMissingOne) {
  engine::SceneObject& object = engine::SceneObject::Create("NoQuad");
  object.SetActive(false);
  auto& frozen = object.AddComponent<DisplayFrozenCamera>();
  frozen.blurMaterial = blurMaterial;
  // The activation alone brings the warning and, as the second look finds no renderer either, the
  // error. No blur has been asked for yet.
  object.SetActive(true);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                           "Attempting to update blur with no renderer. Will try to find it now..."));
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
  frozen.Freeze();
  // Freezing has to stop before it disables the camera; otherwise neither a live picture nor a
  // still would be on screen.
  EXPECT_TRUE(main->Enabled()) << "nothing to show the still on";
  EXPECT_EQ(frozen.baseTexture, nullptr);
}

// A second camera following the main camera (640 x 360 in a viewport of 0.8 of the width).
class DarknessCameraTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::SceneObject& mainObject = engine::SceneObject::Create("Camera_Main");
    main = &mainObject.AddComponent<engine::Camera>();
    main->target = engine::RenderTarget::Make(800, 360, 24);
    // 0.8 x 800 = 640 pixels of width. The rectangle is not the full one, so tests can tell a
    // viewport copied from the main camera from one that was reset.
    main->viewport = engine::Rect(0.1f, 0.0f, 0.8f, 1.0f);
    main->fov = 38.0f;
    main->transparencySortMode = engine::TransparencySortMode::Orthographic;

    object = &engine::SceneObject::Create("DarknessCamera");
    // Each test activates the object itself, which leaves room to take the main camera away first.
    object->SetActive(false);
    own = &object->AddComponent<engine::Camera>();
    own->depth = 1.0f;
    probe = &object->AddComponent<RenderProbe>();
    darkness = &object->AddComponent<DarknessCameraEffect>();
    darkness->mainCamera = engine::Ref<engine::Camera>(main);
  }

  engine::Camera* main = nullptr;
  engine::SceneObject* object = nullptr;
  engine::Camera* own = nullptr;
  RenderProbe* probe = nullptr;
  DarknessCameraEffect* darkness = nullptr;
};

TEST_F(DarknessCameraTest, WithoutAMainCameraItReportsAndDoesNothing) {
  darkness->mainCamera = nullptr;
  object->SetActive(true);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Can't merge null camera!"));
  // The shaders must not expect a cut-out texture that will never be made, so the keyword stays
  // off.
  EXPECT_FALSE(engine::Shader::IsGlobalKeywordEnabled("DARKNESS_CAMERA_ENABLED"));
  Frames(2);
  EXPECT_EQ(darkness->camTex, nullptr);
}

TEST_F(DarknessCameraTest, TheCutoutTextureFollowsTheMainCameraSize) {
  object->SetActive(true);
  EXPECT_TRUE(engine::Shader::IsGlobalKeywordEnabled("DARKNESS_CAMERA_ENABLED"));
  Frames(1);
  ASSERT_NE(darkness->camTex, nullptr);
  std::shared_ptr<engine::RenderTarget> first = darkness->camTex;
  EXPECT_EQ(first->Width(), 640);
  EXPECT_EQ(first->Height(), 360);
  EXPECT_EQ(first->DepthBits(), 0);
  EXPECT_EQ(first->name, "DarknessCameraEffect" + std::to_string(darkness->InstanceId()));
  EXPECT_EQ(own->target.Get(), first.get());
  // The texture already has the size of the main camera's viewport, so the second camera fills all
  // of it; using the viewport again would shrink the picture twice.
  EXPECT_EQ(own->viewport, engine::Rect(0.0f, 0.0f, 1.0f, 1.0f));
  EXPECT_FLOAT_EQ(own->fov, 38.0f);
  EXPECT_EQ(own->transparencySortMode, engine::TransparencySortMode::Orthographic);
  EXPECT_EQ(engine::Shader::GetGlobalTexture("_DarknessCutout"), first);
  // The projection has to be on the left, so that a world position goes into camera space first
  // and is projected after that.
  EXPECT_EQ(engine::Shader::GetGlobalMatrix("_DarknessCameraVP"),
            own->DeviceProjectionMatrix(true) * own->WorldToCameraMatrix());
  // One frame gives one render, with the value at 1 inside it. The check that follows finds 0
  // again, so other cameras are not affected.
  EXPECT_EQ(probe->previewLerp, std::vector<float>{1.0f}) << "full cut-outs while rendering";
  EXPECT_FLOAT_EQ(engine::Shader::GetGlobalFloat("_PreviewLerp"), 0.0f) << "back to 0 afterwards";

  Frames(2);
  EXPECT_EQ(darkness->camTex, first) << "kept while the size stays";

  // 0.8 x 400 = 320, so the next frame has to replace the texture, release the old one and pass
  // the new one to both the camera and the shaders.
  main->target = engine::RenderTarget::Make(400, 200, 24);
  Frames(1);
  ASSERT_NE(darkness->camTex, nullptr);
  EXPECT_EQ(darkness->camTex->Width(), 320);
  EXPECT_EQ(darkness->camTex->Height(), 200);
  EXPECT_FALSE(first->IsCreated()) << "the old one was released";
  EXPECT_EQ(own->target.Get(), darkness->camTex.get());
  EXPECT_EQ(engine::Shader::GetGlobalTexture("_DarknessCutout"), darkness->camTex);

  std::shared_ptr<engine::RenderTarget> last = darkness->camTex;
  // Destroys the component but not its camera, which must not be left pointing at a released
  // texture.
  engine::DestroyNow(*darkness);
  EXPECT_FALSE(last->IsCreated()) << "released at once";
  EXPECT_EQ(own->target.Get(), nullptr);
}

TEST_F(DarknessCameraTest, TheDebugViewShowsTheDarknessCameraInsteadOfTheMainOne) {
  object->SetActive(true);
  Frames(1);
  // Kept so that its release can be checked after the effect has dropped it. The main camera goes
  // off inside the setter, while the texture is given up by the next frame.
  std::shared_ptr<engine::RenderTarget> texture = darkness->camTex;
  darkness->SetIsDebugView(true);
  EXPECT_TRUE(darkness->IsDebugView());
  EXPECT_FALSE(main->Enabled());
  Frames(1);
  EXPECT_EQ(darkness->camTex, nullptr);
  EXPECT_FALSE(texture->IsCreated());
  EXPECT_EQ(own->target.Get(), nullptr) << "on screen";
  // Drawing on screen in the main camera's place, it takes over that camera's rectangle instead of
  // the full one used for the texture.
  EXPECT_EQ(own->viewport, main->viewport);
  EXPECT_FLOAT_EQ(probe->previewLerp.back(), 0.0f);

  // Undoes it in the same two steps: the main camera is back at once, and the next frame makes a
  // new texture, restores the full viewport and raises the preview value during the render.
  darkness->SetIsDebugView(false);
  EXPECT_TRUE(main->Enabled());
  Frames(1);
  ASSERT_NE(darkness->camTex, nullptr);
  EXPECT_EQ(own->target.Get(), darkness->camTex.get());
  EXPECT_EQ(own->viewport, engine::Rect(0.0f, 0.0f, 1.0f, 1.0f));
  EXPECT_FLOAT_EQ(probe->previewLerp.back(), 1.0f);
}

}  // namespace
