/*
 * Exercises the blurred background behind the scene: a second camera draws the distance into a
 * texture, which the blur planes then show. Tests mostly switch the shader quality, add planes or
 * resize the screen, run a frame so the managers react, and inspect cameras, materials and the
 * texture. The closest plane divides the depth range between the two cameras, and while the
 * background is active its planes share one material instance. The plane list and the announcing
 * events are static, so they connect objects that hold no reference to each other.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Bounds.h"
#include "engine/core/Destroy.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/render/MeshDraw.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Shader.h"
#include "presentation/BlurPlane.h"
#include "presentation/LightBlur.h"
#include "tests/presentation/ViewFixture.h"

namespace {

// Camera ranges and fields of view come out of float arithmetic, so they are compared within this
// margin.
constexpr float Tolerance = 1e-4f;

// The hub of the view fixture with the blur's materials: a shared plane material that shows
// the background texture, and planes whose own materials carry their vibrancy.
class BlurredBackgroundTest : public viewtest::ViewTest {
 protected:
  // The hub must exist before its background can be given a material. Both shaders declare the
  // properties the tests read back, and the shared one also declares the keyword that the material
  // instance is expected to enable.
  void SetUp() override {
    ViewTest::SetUp();
    engine::Shader::Define({"Test/Blur Plane Shared",
                            {{"_MainTex", engine::ShaderPropertyType::Texture, {}, 0},
                             {"_BlurPlaneVibrance", engine::ShaderPropertyType::Float, {}, 0}},
                            {"BLUR_PLANE"},
                            1,
                            3000});
    planeShader = engine::Shader::Define(
        {"Test/Blur Plane", {{"_Vibrancy", engine::ShaderPropertyType::Float, {}, 0}}, {}, 1, 3000});
    shared = engine::Material::Create(engine::Shader::Find("Test/Blur Plane Shared"));
    shared->name = "BlurPlaneShared";
    blur->blitMaterial = shared;
  }

  // The object is inactive while it is assembled, so the plane is enabled with its depth and
  // material already set; its place in the list depends on that depth. It starts on layer 1 to
  // show that enabling moves it off.
  BlurPlane& MakePlane(const std::string& name, float z, float vibrancy = 0.0f) {
    engine::SceneObject& object = engine::SceneObject::Create(name);
    object.SetActive(false);
    object.SetLayer(1);
    object.Transform().SetPosition({20.0f, 10.0f, z});
    auto& quad = object.AddComponent<engine::MeshDraw>();
    auto own = engine::Material::Create(planeShader);
    own->name = name + "_Material";
    own->SetFloat("_Vibrancy", vibrancy);
    quad.SetSharedMaterial(own);
    // The fixture shares ownership of the material, so it remains available for comparison after
    // the plane has switched to another one.
    materials.push_back(own);
    auto& plane = object.AddComponent<BlurPlane>();
    object.SetActive(true);
    return plane;
  }

  // The light blurred background on, as the manager turns it on at the Medium quality.
  void StartMedium() {
    settings().shaderQuality = ShaderQualities::Medium;
    Frames(1);
    ASSERT_TRUE(blur->IsActiveAndEnabled());
  }

  engine::Camera* Background() const { return blur->backgroundCamera.Get(); }
  const engine::Material* MaterialOf(const BlurPlane& plane) const {
    return plane.meshRenderer->SharedMaterial().Get();
  }

  std::shared_ptr<engine::Shader> planeShader;
  std::shared_ptr<engine::Material> shared;
  std::vector<std::shared_ptr<engine::Material>> materials;
};

// A new plane goes behind those of equal depth, so planes at 30, 10 and 10 are listed as second,
// third, first. Indices outside the list give null rather than an error.
TEST_F(BlurredBackgroundTest, PlanesAreListedByDepthWhateverTheOrderTheyCameIn) {
  BlurPlane& far = MakePlane("Far", 30.0f);
  BlurPlane& near = MakePlane("Near", 10.0f);
  BlurPlane& alsoNear = MakePlane("AlsoNear", 10.0f);
  ASSERT_EQ(BlurPlane::BlurPlaneCount(), 3);
  EXPECT_EQ(BlurPlane::GetBlurPlane(0), &near);
  EXPECT_EQ(BlurPlane::GetBlurPlane(1), &alsoNear) << "after a plane of equal depth";
  EXPECT_EQ(BlurPlane::GetBlurPlane(2), &far);
  EXPECT_EQ(BlurPlane::GetBlurPlane(3), nullptr);
  EXPECT_EQ(BlurPlane::GetBlurPlane(-1), nullptr);
  EXPECT_EQ(near.Object().Layer(), 0) << "moved off layer 1";

  int changes = 0;
  // The event is static and the handler captures a local counter by reference, so it has to be
  // removed before the test returns.
  const int token = BlurPlane::BlurPlanesChanged.Add([&] { ++changes; });
  near.SetEnabled(false);
  // Disabling and destroying each raise the event once, and by then the next plane in depth has
  // become the closest.
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(BlurPlane::ClosestBlurPlane(), &alsoNear);
  engine::DestroyNow(alsoNear.Object());
  EXPECT_EQ(changes, 2);
  EXPECT_EQ(BlurPlane::ClosestBlurPlane(), &far);
  BlurPlane::BlurPlanesChanged.Remove(token);

  BlurPlane::Init();
  EXPECT_EQ(BlurPlane::BlurPlaneCount(), 0) << "the start-up hook empties the list";
  EXPECT_EQ(BlurPlane::ClosestBlurPlane(), nullptr);
}

TEST_F(BlurredBackgroundTest, TheSplitIsAtTheClosestPlaneWhicheverWasEnabledFirst) {
  struct Case {
    const char* name;
    float first, second;
  };
  // The same two depths in both orders show that the split follows depth and not the order of
  // enabling.
  const Case cases[] = {{"10 then 30", 10.0f, 30.0f}, {"30 then 10", 30.0f, 10.0f}};
  StartMedium();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BlurPlane& a = MakePlane("PlaneA", c.first, 0.25f);
    BlurPlane& b = MakePlane("PlaneB", c.second, 0.75f);
    Frames(1);
    // 10 - (-38) + 0.5 for both: the background camera sits on the scene camera.
    EXPECT_NEAR(sceneCamera->farPlane, 48.5f, Tolerance);
    // The background's range begins exactly where the scene camera's ends, so nothing between them
    // is lost or drawn by both.
    EXPECT_NEAR(Background()->nearPlane, 48.5f, Tolerance);
    EXPECT_NEAR(Background()->farPlane, FarPlane, Tolerance);
    // Both planes show the shared instance, not just the closest one that sets the split.
    for (const BlurPlane* plane : {&a, &b}) {
      EXPECT_EQ(MaterialOf(*plane), blur->blitMaterialInstance.get());
      EXPECT_TRUE(plane->meshRenderer->Enabled());
    }
    EXPECT_TRUE(blur->blitMaterialInstance->IsKeywordEnabled("BLUR_PLANE"));
    EXPECT_NE(blur->blitMaterialInstance.get(), shared.get()) << "a copy, not the authored material";
    EXPECT_EQ(blur->blitMaterialInstance->MainTexture().get(), blur->renderTexture.get());
    // The last listed plane's vibrancy stays: the one at 30.
    const float expectedVibrance = c.first > c.second ? 0.25f : 0.75f;
    EXPECT_FLOAT_EQ(blur->blitMaterialInstance->GetFloat("_BlurPlaneVibrance"), expectedVibrance);

    // Removed so that the second case starts from an empty list; a leftover plane at 10 would fix
    // the split by itself.
    engine::DestroyNow(a.Object());
    engine::DestroyNow(b.Object());
  }
}

TEST_F(BlurredBackgroundTest, WithoutAPlaneTheSceneKeepsItsRangeAndTheBackgroundDrawsNothing) {
  StartMedium();
  Frames(1);
  EXPECT_FLOAT_EQ(sceneCamera->farPlane, FarPlane);
  // Near and far coincide at the scene's far plane, which leaves the background camera an empty
  // range.
  EXPECT_FLOAT_EQ(Background()->nearPlane, FarPlane);
  // Something right in front of the background camera that the scene camera sees.
  const engine::Bounds box({20.0f, 10.0f, 0.0f}, {4.0f, 4.0f, 4.0f});
  EXPECT_TRUE(sceneCamera->Sees(box));
  EXPECT_FALSE(Background()->Sees(box));

  BlurPlane& plane = MakePlane("Plane", 10.0f);
  Frames(1);
  EXPECT_NEAR(sceneCamera->farPlane, 48.5f, Tolerance);
  plane.SetEnabled(false);
  Frames(1);
  // The scene camera's range is restored, not left at the last split, once no plane remains to
  // cover the distance.
  EXPECT_FLOAT_EQ(sceneCamera->farPlane, FarPlane) << "the last plane gone: the full range again";
}

TEST_F(BlurredBackgroundTest, TheBackgroundCameraCopiesTheSceneCameraAndLeavesLayerFive) {
  // These values are set before the blur starts because the background camera takes them over when
  // it is made. The mask has layers 0 to 5 on.
  sceneCamera->layerMask = 0x3F;
  sceneCamera->depth = 2.0f;
  sceneCamera->viewport = {0.1f, 0.0f, 0.8f, 1.0f};
  StartMedium();
  engine::Camera* background = Background();
  ASSERT_NE(background, nullptr);
  EXPECT_EQ(background->Object().name, "BlurCamera");
  EXPECT_EQ(background->Transform().Parent(), &sceneCamera->Transform());
  // Removing layer 5 from the copied mask takes 0x20 away from 0x3F and leaves 0x1F.
  EXPECT_EQ(background->layerMask, 0x1F);
  // The depth is the scene camera's minus 5, here 2 - 5 = -3, so the background is rendered before
  // the scene that shows it.
  EXPECT_FLOAT_EQ(background->depth, -3.0f);
  // The viewport is not copied: the background fills its whole texture even when the scene camera
  // covers only part of the screen.
  EXPECT_EQ(background->viewport, (engine::Rect{0.0f, 0.0f, 1.0f, 1.0f}));
  EXPECT_EQ(background->Object().Get<LightBlur>(), blur->lightBlur.Get());
  EXPECT_FLOAT_EQ(background->fov, StartFov) << "the field of view the forcer announced";
}

// NaN fails every comparison and infinity is greater than zero, so a plain test for zero or less
// would let both through. Each must leave the last usable field of view in place.
TEST_F(BlurredBackgroundTest, TheBackgroundCameraKeepsItsFieldOfViewWhenAnUnusableOneIsAnnounced) {
  StartMedium();
  ASSERT_FLOAT_EQ(Background()->fov, StartFov);
  for (const float fov :
       {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
    SCOPED_TRACE(fov);
    ForceCameraAspect::MainCamFovChanged.Raise(fov);
    EXPECT_FLOAT_EQ(Background()->fov, StartFov);
  }
  ForceCameraAspect::MainCamFovChanged.Raise(50.0f);
  EXPECT_FLOAT_EQ(Background()->fov, 50.0f) << "a usable one is copied";
}

TEST_F(BlurredBackgroundTest, TheTextureIsAsHighAsSetAndAsWideAsTheAspect) {
  StartMedium();
  ASSERT_NE(blur->renderTexture, nullptr);
  EXPECT_EQ(blur->RenderTextureHeight(), 360) << "the manager's height off consoles";
  // The width is the height times the aspect: 360 x 16 / 9 = 640.
  EXPECT_EQ(blur->renderTexture->Width(), 640);
  EXPECT_EQ(blur->renderTexture->Height(), 360);
  EXPECT_EQ(blur->renderTexture->DepthBits(), 32);
  EXPECT_EQ(blur->renderTexture->name, "LightBlurredBackground" + std::to_string(blur->InstanceId()));
  EXPECT_EQ(Background()->target.Get(), blur->renderTexture.get());
  Frames(1);
  EXPECT_GE(blur->renderTexture->BlitCount(), 1) << "the blurred background is drawn into it";

  struct Case {
    const char* name;
    int width, height;
    int textureWidth;
    float fov;
  };
  // 360 x 1.6 = 576 with the field of view widened by 16:9 / 1.6; 360 x 2.3916667 = 861.
  const Case cases[] = {{"4:3", 1440, 1080, 576, StartFov * 1.111111f}, {"2.5", 2700, 1080, 861, StartFov}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Holding the old texture keeps the object alive, so its destroyed state can still be checked
    // after the blur has replaced it.
    const std::shared_ptr<engine::RenderTarget> old = blur->renderTexture;
    engine::Screen::SetSize(c.width, c.height);
    Frames(1);
    ASSERT_NE(blur->renderTexture, nullptr);
    EXPECT_EQ(blur->renderTexture->Width(), c.textureWidth);
    EXPECT_EQ(blur->renderTexture->Height(), 360);
    EXPECT_FALSE(old->IsCreated()) << "the old texture was destroyed";
    // A new texture has to be put into the material as well, or the planes would go on showing the
    // destroyed one.
    EXPECT_EQ(blur->blitMaterialInstance->MainTexture().get(), blur->renderTexture.get());
    EXPECT_NEAR(Background()->fov, c.fov, Tolerance);
  }

  const std::shared_ptr<engine::RenderTarget> kept = blur->renderTexture;
  // An aspect of 0 would make a texture of no width, so the existing one is kept.
  ForceCameraAspect::SetViewportAspect(0.0f);
  EXPECT_EQ(blur->renderTexture, kept) << "no aspect, no new texture";
}

TEST_F(BlurredBackgroundTest, ShaderQualityWhilePlayingSwitchesPassesAndMaterialsAtOnce) {
  BlurPlane& plane = MakePlane("Plane", 10.0f);
  // Remembered while the plane still has its authored material, to prove later that the same
  // object is put back.
  const engine::Material* own = MaterialOf(plane);
  Frames(1);
  EXPECT_FALSE(blur->IsActiveAndEnabled()) << "High from the start keeps the authored state";
  EXPECT_EQ(MaterialOf(plane), own);

  StartMedium();
  LightBlur* lightBlur = blur->lightBlur.Get();
  ASSERT_NE(lightBlur, nullptr);
  // Medium runs 4 passes and Low runs 2; the change between them is applied to the live component.
  EXPECT_EQ(lightBlur->BlurPassCount(), 4);
  EXPECT_EQ(MaterialOf(plane), blur->blitMaterialInstance.get());

  settings().shaderQuality = ShaderQualities::Low;
  Frames(1);
  EXPECT_EQ(blur->lightBlur.Get(), lightBlur) << "the running blur is changed, not made again";
  EXPECT_EQ(lightBlur->BlurPassCount(), 2);

  // Taken before the switch to High, because the background lets go of its camera and texture when
  // it turns off. The reference reads as empty once the object is destroyed.
  const engine::Ref<engine::SceneObject> blurCamera(&Background()->Object());
  const std::shared_ptr<engine::RenderTarget> texture = blur->renderTexture;
  // Hidden on purpose, so the later check on the renderer shows that switching off also makes
  // planes visible again.
  plane.SetPlaneVisibility(false);
  settings().shaderQuality = ShaderQualities::High;
  Frames(1);
  EXPECT_FALSE(blur->IsActiveAndEnabled());
  EXPECT_EQ(MaterialOf(plane), own) << "the plane's own material is back";
  EXPECT_TRUE(plane.meshRenderer->Enabled());
  EXPECT_FALSE(blurCamera) << "the blur camera is gone";
  EXPECT_FALSE(texture->IsCreated());
  EXPECT_EQ(blur->renderTexture, nullptr);
  EXPECT_FLOAT_EQ(sceneCamera->farPlane, FarPlane);

  // A second start after a full shutdown must build camera and blur afresh and apply the split
  // again to the plane that is still listed.
  settings().shaderQuality = ShaderQualities::Medium;
  Frames(1);
  ASSERT_NE(blur->lightBlur.Get(), nullptr);
  EXPECT_EQ(blur->lightBlur->BlurPassCount(), 4);
  EXPECT_NEAR(sceneCamera->farPlane, 48.5f, Tolerance);
}

TEST_F(BlurredBackgroundTest, ADuplicateHubsBackgroundStaysInert) {
  StartMedium();
  BlurPlane& plane = MakePlane("Plane", 10.0f);
  Frames(1);
  const int blurCameras = int(engine::World::FindAll<LightBlur>().size());
  ASSERT_EQ(blurCameras, 1);

  // A later title scene's hub: its background comes first and is created before the hub
  // removes its own object.
  engine::SceneObject& second = engine::SceneObject::Create("_GameCameras");
  second.SetActive(false);
  // The order of these two components matters: the background must come before the hub component,
  // so that it is created while its object still looks like a valid hub. If it started up, it
  // would add another blur camera and take over the planes' material.
  second.AddComponent<LightBlurredBackground>().blitMaterial = shared;
  second.AddComponent<GameCameras>();
  second.SetActive(true);
  Frames(1);

  EXPECT_EQ(GameCameras::instance(), hub);
  EXPECT_EQ(int(engine::World::FindAll<LightBlur>().size()), 1) << "no second blur camera";
  EXPECT_EQ(MaterialOf(plane), blur->blitMaterialInstance.get()) << "the planes keep the hub's material";
  EXPECT_NEAR(sceneCamera->farPlane, 48.5f, Tolerance);
  // Removing the duplicate must not end the first background's own subscription; the narrow screen
  // proves it by giving 360 x 1.6 = 576.
  engine::Screen::SetSize(1440, 1080);
  Frames(1);
  EXPECT_EQ(blur->renderTexture->Width(), 576) << "the hub still hears the aspect";
}

TEST_F(BlurredBackgroundTest, AMissingBlurShaderIsReportedAndThePictureStillPasses) {
  // The shader has to be gone before the blur starts, because the failed lookup is expected during
  // that start.
  ASSERT_TRUE(engine::Shader::Remove(LightBlur::BlurShaderName));
  StartMedium();
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Failed to find shader Vantry Ostrel/Light Blur"));
  LightBlur* lightBlur = blur->lightBlur.Get();
  ASSERT_NE(lightBlur, nullptr);
  // The background camera has rendered once in that frame.
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Light blur misconfigured or unsupported"));
  // The component turns itself off after the failed render, yet the texture still receives a plain
  // copy, so the planes have a picture to show.
  EXPECT_FALSE(lightBlur->Enabled());
  EXPECT_GE(blur->renderTexture->BlitCount(), 1) << "copied through unblurred";
  ASSERT_TRUE(blur->renderTexture->LastBlit().has_value());
  EXPECT_FALSE(blur->renderTexture->LastBlit()->material) << "without the blur material";
}

// Passes alternate between indices 0 and 1, so Medium's four run 0, 1, 0, 1 and the one that
// writes the final texture has index 1.
TEST_F(BlurredBackgroundTest, TheBlurRunsTwoPassesPerGroupEndingInTheTexture) {
  StartMedium();
  Frames(1);
  ASSERT_TRUE(blur->renderTexture->LastBlit().has_value());
  const engine::BlitRecord& last = *blur->renderTexture->LastBlit();
  LightBlur* lightBlur = blur->lightBlur.Get();
  EXPECT_EQ(last.material.Get(), lightBlur->blurMaterial.get());
  EXPECT_EQ(last.pass, 1) << "the last of an even number of passes is the vertical one";
  const engine::Vec4 info = lightBlur->blurMaterial->GetVector(LightBlur::BlurInfoPropertyName);
  // The vector holds the size of one texel, the inverse of 640 by 360, so sampling offsets follow
  // the size of the texture.
  EXPECT_FLOAT_EQ(info.x, 1.0f / 640.0f);
  EXPECT_FLOAT_EQ(info.y, 1.0f / 360.0f);
}

}  // namespace
