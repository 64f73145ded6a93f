/*
 * Checks the HUD element that shows a copy of the game camera's picture, with an alternative image
 * in its place when there is nothing to show. UpdateDisplay copies the picture through a material
 * into a texture the display keeps; the choice between the two images is made separately, in the
 * frame update. That is why the tests step a frame after each change before they look at the
 * images.
 */
#include "ui/hud/GameCameraTextureDisplay.h"

#include <gtest/gtest.h>

#include "engine/core/Destroy.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Shader.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRawImage.h"
#include "tests/flow/GameManagerFixture.h"

namespace {

using engine::SceneObject;

// A display with its raw image and an alternative image, and a 64 x 32 camera picture with a
// 24-bit depth buffer.
class GameCameraTextureDisplayTest : public flowtest::GameManagerTest {
 protected:
  void SetUp() override {
    GameManagerTest::SetUp();
    SceneObject& object = SceneObject::Create("GameCameraTextureDisplay");
    raw = &object.AddComponent<engine::UiRawImage>();
    // The alternative image has an object of its own, so its enabled flag can be followed apart
    // from the display's.
    alt = &SceneObject::Create("AltImage").AddComponent<engine::UiImage>();
    display = &object.AddComponent<GameCameraTextureDisplay>();
    display->image = engine::Ref<engine::UiRawImage>(raw);
    display->altImage = engine::Ref<engine::UiImage>(alt);
    source = engine::RenderTarget::Make(64, 32, 24);
    source->Create();
    material = engine::Material::Create(engine::Shader::Find("Sprites/Default"));
  }

  GameCameraTextureDisplay* display = nullptr;
  engine::UiRawImage* raw = nullptr;
  engine::UiImage* alt = nullptr;
  std::shared_ptr<engine::RenderTarget> source;
  std::shared_ptr<engine::Material> material;
};

TEST_F(GameCameraTextureDisplayTest, IsTheInstanceUntilDestroyed) {
  EXPECT_EQ(GameCameraTextureDisplay::Instance.Get(), display);
  // DestroyNow takes effect within the call, so the instance can be checked without stepping a
  // frame.
  engine::DestroyNow(display->Object());
  EXPECT_EQ(GameCameraTextureDisplay::Instance.Get(), nullptr);
}

TEST_F(GameCameraTextureDisplayTest, CopiesThePictureThroughTheMaterialIntoATextureMadeOnFirstUse) {
  display->UpdateDisplay(source.get(), material.get());
  engine::RenderTarget* texture = display->texture.Get();
  ASSERT_NE(texture, nullptr);
  // The copy takes its width, height and depth bits from the source, so the 64 x 32 picture with
  // 24 bits gives a texture to match.
  EXPECT_EQ(texture->Width(), 64);
  EXPECT_EQ(texture->Height(), 32);
  EXPECT_EQ(texture->DepthBits(), 24);
  ASSERT_TRUE(texture->LastBlit().has_value());
  EXPECT_EQ(texture->LastBlit()->source.Get(), source.get());
  EXPECT_EQ(texture->LastBlit()->material.Get(), material.get());

  display->UpdateDisplay(source.get(), material.get());
  // A second copy reuses the same texture, and just the blit count goes up. Making one per call
  // would allocate a render target for each picture.
  EXPECT_EQ(display->texture.Get(), texture) << "the texture is made once";
  EXPECT_EQ(texture->BlitCount(), 2);
}

TEST_F(GameCameraTextureDisplayTest, AnInactiveDisplayOrAnEmptyPictureCopiesNothing) {
  // The missing and the 0 x 0 picture are tried while the display is still active, so it is the
  // picture that stops the copy. The last call has a good picture and an inactive display.
  display->UpdateDisplay(nullptr, material.get());
  display->UpdateDisplay(engine::RenderTarget::Make(0, 0).get(), material.get());
  EXPECT_EQ(display->texture.Get(), nullptr);
  display->Object().SetActive(false);
  display->UpdateDisplay(source.get(), material.get());
  EXPECT_EQ(display->texture.Get(), nullptr);
}

// Walks through the conditions one at a time: a game manager, a copied picture, and a scene other
// than the title. The raw image is enabled when the three hold together, and the alternative image
// is its exact opposite.
TEST_F(GameCameraTextureDisplayTest, ShowsTheCopyOnlyOffTheTitleSceneOnceThereIsOne) {
  Frames(1, 0.02);
  EXPECT_FALSE(raw->Enabled()) << "no game manager";
  EXPECT_TRUE(alt->Enabled());

  MakeManager();
  EnterScene("Town_01");
  Frames(1, 0.02);
  EXPECT_FALSE(raw->Enabled()) << "nothing rendered yet";
  EXPECT_TRUE(alt->Enabled());

  display->UpdateDisplay(source.get(), material.get());
  Frames(1, 0.02);
  EXPECT_TRUE(raw->Enabled());
  EXPECT_EQ(raw->texture.Get(), display->texture.Get());
  EXPECT_FALSE(alt->Enabled());

  // The copied texture is still there, so the scene alone turns the display back to the
  // alternative image.
  EnterScene("Menu_Title");
  Frames(1, 0.02);
  EXPECT_FALSE(raw->Enabled()) << "the title scene never shows the camera image";
  EXPECT_TRUE(alt->Enabled());
}

}  // namespace
