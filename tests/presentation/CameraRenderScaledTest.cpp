/*
 * Checks when the game camera draws into a smaller texture and when it draws straight to the
 * screen. The texture exists only while the shared resolution has both sides set, the scene is a
 * gameplay one, no source asks for full resolution and the camera that shows the picture is
 * enabled. The resolution and the set of sources are static, so they act on the component without
 * a reference to it. Changes to them reach the texture when the next frame runs, and copies into
 * the showing camera's target tell whether the picture was used.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Destroy.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTarget.h"
#include "presentation/CameraRenderScaled.h"
#include "presentation/CameraRenderScaledApply.h"
#include "tests/flow/GameManagerFixture.h"

namespace {

// A gameplay room with a scaled game camera and, drawn after it, the camera that shows its
// picture, rendering into a target of its own so that its copies can be counted.
class CameraRenderScaledTest : public flowtest::GameManagerTest {
 protected:
  void SetUp() override {
    GameManagerTest::SetUp();
    EnterScene("Room_A");
    engine::SceneObject& sourceObject = engine::SceneObject::Create("GameCamera");
    source = &sourceObject.AddComponent<engine::Camera>();
    scaled = &sourceObject.AddComponent<CameraRenderScaled>();
    engine::SceneObject& applyObject = engine::SceneObject::Create("ScaledCamera");
    shown = &applyObject.AddComponent<engine::Camera>();
    // The higher depth draws this camera second, so the game camera's picture for the frame is
    // ready when it is copied.
    shown->depth = 1.0f;
    screen = engine::RenderTarget::Make(1920, 1080, 24);
    shown->target = screen;
    apply = &applyObject.AddComponent<CameraRenderScaledApply>();
    scaled->applyTo = engine::Ref<CameraRenderScaledApply>(apply);
  }

  // Copies into the shown camera's target in one frame: its own picture, and the scaled
  // picture before it when there is one.
  int ShownBlitsInOneFrame() {
    // The counter keeps growing over the target's life, so only the difference across one frame
    // says anything.
    const int before = screen->BlitCount();
    Frames(1);
    return screen->BlitCount() - before;
  }

  void ExpectFullResolution(const char* why) {
    SCOPED_TRACE(why);
    EXPECT_EQ(scaled->renderTex, nullptr);
    EXPECT_EQ(source->target.Get(), nullptr) << "renders straight to the screen";
    EXPECT_EQ(apply->Texture(), nullptr);
    // One copy is the camera's own picture; a second would mean that a scaled picture is still
    // being shown.
    EXPECT_EQ(ShownBlitsInOneFrame(), 1);
  }

  engine::Camera* source = nullptr;
  CameraRenderScaled* scaled = nullptr;
  engine::Camera* shown = nullptr;
  std::shared_ptr<engine::RenderTarget> screen;
  CameraRenderScaledApply* apply = nullptr;
};

TEST_F(CameraRenderScaledTest, WithoutAResolutionNoTextureIsEverMade) {
  ASSERT_EQ(CameraRenderScaled::Resolution, (Tolvane::SharedUtils::ScreenRes{0, 0}));
  Frames(5);
  ExpectFullResolution("resolution (0, 0)");
  // No frame has run with this value yet when the helper starts, so it is the copy count, taken
  // over a frame, that shows one missing side is enough to prevent scaling.
  CameraRenderScaled::Resolution = {640, 0};
  ExpectFullResolution("no height");
}

TEST_F(CameraRenderScaledTest, TheTextureFollowsTheResolutionAndTheFullResolutionRequests) {
  CameraRenderScaled::Resolution = {640, 360};
  Frames(1);
  // Holding a reference keeps the object alive after the component drops it, so the test can still
  // ask whether its texture was released.
  std::shared_ptr<engine::RenderTarget> first = scaled->renderTex;
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->Width(), 640);
  EXPECT_EQ(first->Height(), 360);
  EXPECT_EQ(first->DepthBits(), 32);
  EXPECT_EQ(first->name, "CameraRenderScaled" + std::to_string(scaled->InstanceId()));
  EXPECT_EQ(source->target.Get(), first.get());
  EXPECT_GE(first->BlitCount(), 1) << "the frame that made the texture already rendered into it";
  EXPECT_EQ(apply->Texture(), first);
  EXPECT_EQ(apply->SourceCamera(), source);
  EXPECT_EQ(ShownBlitsInOneFrame(), 2) << "the scaled picture is copied in first";
  EXPECT_EQ(scaled->renderTex, first) << "kept while the resolution stays";
  EXPECT_EQ(CameraRenderScaled::Resolution_Width(), 640);
  EXPECT_EQ(CameraRenderScaled::Resolution_Height(), 360);

  CameraRenderScaled::Resolution = {320, 180};
  Frames(1);
  ASSERT_NE(scaled->renderTex, nullptr);
  EXPECT_EQ(scaled->renderTex->Width(), 320);
  EXPECT_FALSE(first->IsCreated()) << "the old texture was released";

  engine::SceneObject& player = engine::SceneObject::Create("CinematicPlayer");
  auto& requester = player.AddComponent<engine::Camera>();
  CameraRenderScaled::AddForceFullResolution(&requester);
  // Added twice but removed once below: if each call counted, the flag would still be set after
  // the single removal.
  CameraRenderScaled::AddForceFullResolution(&requester);
  Frames(1);
  EXPECT_EQ(apply->SourceCamera(), nullptr);
  ExpectFullResolution("a requester");
  CameraRenderScaled::RemoveForceFullResolution(&requester);
  // The flag changes within the call, while the texture comes back only in the next frame.
  EXPECT_FALSE(CameraRenderScaled::forceFullResolutionV2) << "a source counts once";
  Frames(1);
  EXPECT_NE(scaled->renderTex, nullptr);

  EnterScene("Menu_Title");
  Frames(1);
  ExpectFullResolution("a non-gameplay scene");
  EnterScene("Room_B");
  Frames(1);
  EXPECT_NE(scaled->renderTex, nullptr);

  shown->SetEnabled(false);
  // ExpectFullResolution does not fit here, since it counts on the showing camera making one copy
  // of its own and that camera is now off.
  Frames(1);
  EXPECT_EQ(scaled->renderTex, nullptr) << "nothing shows the picture";
  EXPECT_EQ(source->target.Get(), nullptr);
}

TEST_F(CameraRenderScaledTest, RequestersAreASetAndDestroyedOnesGoAtTheNextScene) {
  CameraRenderScaled::AddForceFullResolution(nullptr);
  EXPECT_FALSE(CameraRenderScaled::forceFullResolutionV2) << "a missing source is ignored";
  engine::SceneObject& a = engine::SceneObject::Create("A");
  engine::SceneObject& b = engine::SceneObject::Create("B");
  auto& first = a.AddComponent<engine::Camera>();
  auto& second = b.AddComponent<engine::Camera>();
  CameraRenderScaled::AddForceFullResolution(&first);
  CameraRenderScaled::AddForceFullResolution(&second);
  CameraRenderScaled::RemoveForceFullResolution(&first);
  EXPECT_TRUE(CameraRenderScaled::forceFullResolutionV2) << "another source still asks";
  // Removing a source that is no longer in the set must leave the other one in place.
  CameraRenderScaled::RemoveForceFullResolution(&first);
  EXPECT_EQ(CameraRenderScaled::fullResotionSources.size(), 1u);
  // This source is destroyed without withdrawing its request. Entering a scene clears such entries
  // out; otherwise they would keep full resolution on.
  engine::DestroyNow(b);
  EnterScene("Room_B");
  EXPECT_TRUE(CameraRenderScaled::fullResotionSources.empty());
}

}  // namespace
