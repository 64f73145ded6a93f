#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Compositor.h"
#include "engine/render/Render.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteDraw.h"
#include "engine/render/Texture.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiCanvasGroup.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRawImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "tests/engine/ui/UiTestWorld.h"
#include "tests/support/ReferencePicture.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::Color;
using engine::Color32;
using engine::Compositor;
using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;

Color Of(Color32 c) { return Color(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f); }

class UiCompositeTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Compositor::SetEnabled(true);
  }

  // An orthographic camera at the origin, one pixel a unit over a screen `height` pixels high.
  static engine::Camera& MakeCamera(const std::string& name, float depth, int height, Color clear) {
    SceneObject& object = SceneObject::Create(name);
    object.Transform().SetPosition(Vec3(0, 0, -10));
    auto& camera = object.AddComponent<engine::Camera>();
    camera.ortho = true;
    camera.orthoHalfHeight = height / 2.0f;
    camera.depth = depth;
    camera.clearColor = clear;
    return camera;
  }

  static engine::UiImage& Image(SceneObject& parent, const std::string& name, Vec2 position, Vec2 size, Color color) {
    SceneObject& o = uitest::MakeRect(parent, name, position, size);
    auto& image = o.AddComponent<engine::UiImage>();
    image.color = color;
    return image;
  }

  static Color32 Pixel(const engine::Texture& t, int x, int y) { return Color32::FromColor(*t.GetPixel(x, y)); }
};

// Overlay canvases, and camera canvases without a camera, draw over the screen after every
// camera; a camera canvas draws into its own camera's picture only; a world canvas into the
// picture of each camera whose mask holds its layer.
TEST_F(UiCompositeTest, EachRenderModeDrawsIntoThePicturesItBelongsTo) {
  engine::Render::SetScreenSize(8, 4);
  const Color32 blue(0, 0, 255, 255), black(0, 0, 0, 255), red(255, 0, 0, 255);
  MakeCamera("Camera_Screen", 0, 4, Of(blue));
  engine::Camera& second = MakeCamera("Camera_Target", 1, 4, Of(black));
  auto target = engine::RenderTarget::Make(8, 4, 0, engine::TextureFormat::ARGB32, "rt");
  second.target = target;
  second.layerMask = ~(1 << 9);

  struct Case {
    const char* name;
    engine::UiRenderMode mode;
    bool ownCamera;
    int layer;
    Color32 onScreen, inTarget;
  };
  const std::vector<Case> cases = {
      {"overlay", engine::UiRenderMode::Overlay, false, 0, red, black},
      {"camera canvas of the second camera", engine::UiRenderMode::Camera, true, 0, blue, red},
      {"camera canvas without a camera", engine::UiRenderMode::Camera, false, 0, red, black},
      {"world canvas both cameras see", engine::UiRenderMode::World, false, 0, red, red},
      {"world canvas on a layer the second camera masks out", engine::UiRenderMode::World, false, 9, red, black},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SceneObject& root = SceneObject::Create("Canvas_1");
    root.SetLayer(c.layer);
    auto& rect = root.AddComponent<engine::UiRect>();
    rect.sizeDelta = Vec2(2, 2);  // a world canvas's size; screen canvases cover the screen
    auto& canvas = root.AddComponent<engine::UiCanvas>();
    canvas.renderMode = c.mode;
    if (c.ownCamera) canvas.worldCamera = engine::Ref<engine::Camera>(&second);
    // Two units square on the canvas's centre: the screen's middle for every mode.
    Image(root, "Image_1", Vec2(), Vec2(2, 2), Of(red)).Object().SetLayer(c.layer);

    engine::Render::RunCameraPass();
    EXPECT_EQ(Pixel(*Compositor::Screen(), 4, 2), c.onScreen);
    EXPECT_EQ(Pixel(*target, 4, 2), c.inTarget);
    EXPECT_EQ(Pixel(*Compositor::Screen(), 0, 0), blue) << "only the image draws";
    root.SetActive(false);
  }
}

// What shows where graphics overlap: canvases by sort order, then creation; graphics in
// hierarchy order; colour alpha times every enclosing group's alpha; nothing from a hidden
// object, a disabled graphic or canvas, or a group at alpha 0.
TEST_F(UiCompositeTest, SortingAndFadesDecideWhatShows) {
  engine::Render::SetScreenSize(4, 4);
  const Color32 blue(0, 0, 255, 255), red(255, 0, 0, 255), green(0, 255, 0, 255);
  MakeCamera("Camera_1", 0, 4, Of(blue));

  struct Case {
    const char* name;
    std::function<void()> build;
    Color32 shown;
  };
  const std::vector<Case> cases = {
      {"a higher sort order draws on top of a later canvas",
       [&] {
         Image(uitest::MakeCanvas("Canvas_A", 1), "Image_A", Vec2(), Vec2(4, 4), Of(red));
         Image(uitest::MakeCanvas("Canvas_B", 0), "Image_B", Vec2(), Vec2(4, 4), Of(green));
       },
       red},
      {"equal sort orders: the later canvas on top",
       [&] {
         Image(uitest::MakeCanvas("Canvas_A", 0), "Image_A", Vec2(), Vec2(4, 4), Of(red));
         Image(uitest::MakeCanvas("Canvas_B", 0), "Image_B", Vec2(), Vec2(4, 4), Of(green));
       },
       green},
      {"hierarchy order: a later sibling over an earlier one and its children",
       [&] {
         SceneObject& canvas = uitest::MakeCanvas("Canvas_A", 0);
         engine::UiImage& parent = Image(canvas, "Image_A", Vec2(), Vec2(4, 4), Of(green));
         Image(parent.Object(), "Image_B", Vec2(), Vec2(4, 4), Of(blue));
         Image(canvas, "Image_C", Vec2(), Vec2(4, 4), Of(red));
       },
       red},
      {"half alpha in a half-alpha group",
       [&] {
         SceneObject& canvas = uitest::MakeCanvas("Canvas_A", 0);
         canvas.AddComponent<engine::UiCanvasGroup>().alpha = 0.5f;
         Image(canvas, "Image_A", Vec2(), Vec2(4, 4), Color(1, 1, 1, 0.5f));
       },
       Color32(64, 64, 255, 255)},
      {"a group that ignores its parents keeps only its own alpha",
       [&] {
         SceneObject& canvas = uitest::MakeCanvas("Canvas_A", 0);
         canvas.AddComponent<engine::UiCanvasGroup>().alpha = 0.0f;
         SceneObject& panel = uitest::MakeRect(canvas, "Panel_A", Vec2(), Vec2(4, 4));
         auto& group = panel.AddComponent<engine::UiCanvasGroup>();
         group.alpha = 0.5f;
         group.ignoreParentGroups = true;
         Image(panel, "Image_A", Vec2(), Vec2(4, 4), Of(red));
       },
       Color32(128, 0, 128, 255)},
      {"a group at alpha 0, a hidden object, a disabled image and a disabled canvas",
       [&] {
         SceneObject& faded = uitest::MakeCanvas("Canvas_A", 0);
         faded.AddComponent<engine::UiCanvasGroup>().alpha = 0.0f;
         Image(faded, "Image_A", Vec2(), Vec2(4, 4), Of(red));
         SceneObject& canvas = uitest::MakeCanvas("Canvas_B", 0);
         Image(canvas, "Image_B", Vec2(), Vec2(4, 4), Of(red)).Object().SetActive(false);
         Image(canvas, "Image_C", Vec2(), Vec2(4, 4), Of(red)).SetEnabled(false);
         SceneObject& off = uitest::MakeCanvas("Canvas_C", 0);
         Image(off, "Image_D", Vec2(), Vec2(4, 4), Of(red));
         off.Get<engine::UiCanvas>()->SetEnabled(false);
       },
       blue},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.build();
    engine::Render::RunCameraPass();
    EXPECT_EQ(Pixel(*Compositor::Screen(), 1, 1), c.shown);
    for (engine::UiCanvas* canvas : engine::World::FindAll<engine::UiCanvas>(true)) canvas->Object().SetActive(false);
  }
}

// A title screen as the menus build one: a logo sprite in the world under an overlay menu of a
// panel, a highlight, three button texts and a faded-out page, with a version box on a canvas
// made earlier but sorted above. The frame is held against a picture kept with the tests.
TEST_F(UiCompositeTest, ATitleFrameMatchesItsReferencePicture) {
  constexpr int W = 240, H = 135;
  engine::Render::SetScreenSize(W, H);
  const Color32 background(20, 24, 40, 255), logo(230, 160, 40, 255), panel(50, 56, 80, 255),
      white(255, 255, 255, 255), version(90, 30, 30, 255), gold(255, 220, 120, 255);
  engine::Camera& camera = MakeCamera("Camera_1", 0, H, Of(background));
  camera.orthoHalfHeight = H / 20.0f;  // ten pixels a unit

  auto texture = engine::Texture::Create(1, 1);
  texture->SetPixel(0, 0, Color(1, 1, 1, 1));
  SceneObject& logoObject = SceneObject::Create("Logo");
  logoObject.Transform().SetPosition(Vec3(0, 4.2f, 0));
  logoObject.Transform().SetLocalScale(Vec3(16, 1.6f, 1));
  auto& logoDraw = logoObject.AddComponent<engine::SpriteDraw>();
  logoDraw.sprite = engine::Sprite::Create(texture, engine::Rect(0, 0, 1, 1), {0.5f, 0.5f}, 1.0f);
  logoDraw.color = Of(logo);

  // Made first, drawn last: its sort order is the higher.
  SceneObject& corner = uitest::MakeCanvas("Version_Canvas", 5);
  engine::UiImage& versionBox = Image(corner, "Version_Box", Vec2(70, -44), Vec2(60, 20), Of(version));
  SceneObject& versionText = uitest::MakeRect(versionBox.Object(), "Version_Text", Vec2(), Vec2(60, 20));
  auto& versionLabel = versionText.AddComponent<engine::UiText>();
  versionLabel.text = "v1.0";
  versionLabel.fontSize = 12;
  versionLabel.alignment = engine::TextAlignment::Middle;
  versionLabel.color = Of(gold);

  SceneObject& menu = uitest::MakeCanvas("Menu_Canvas", 0);
  Image(menu, "Panel", Vec2(0, -18), Vec2(130, 64), Of(panel));
  SceneObject& buttons = uitest::MakeRect(menu, "Buttons", Vec2(0, -18), Vec2(130, 64));
  buttons.AddComponent<engine::UiCanvasGroup>();
  Image(buttons, "Highlight", Vec2(0, 18), Vec2(120, 16), Color(1, 1, 1, 0.25f));
  const char* labels[] = {"START GAME", "OPTIONS", "QUIT GAME"};
  for (int i = 0; i < 3; ++i) {
    SceneObject& button = uitest::MakeRect(buttons, labels[i], Vec2(0, 18.0f - 18.0f * float(i)), Vec2(120, 16));
    auto& text = button.AddComponent<engine::UiText>();
    text.text = labels[i];
    text.fontSize = 12;
    text.alignment = engine::TextAlignment::Middle;
    text.color = Of(white);
  }
  // A page faded out by its group draws nothing, though it lies over the buttons.
  SceneObject& page = uitest::MakeRect(menu, "Options_Page", Vec2(0, -18), Vec2(130, 64));
  page.AddComponent<engine::UiCanvasGroup>().alpha = 0.0f;
  Image(page, "Page_Back", Vec2(), Vec2(130, 64), Of(white));

  Frames(1);
  const engine::Texture* frame = Compositor::Screen();
  ASSERT_NE(frame, nullptr);
  // The highlight: a quarter of white over the panel.
  const Color32 highlight(101, 106, 124, 255);
  EXPECT_TRUE(testsupport::MatchesReference(*frame, std::string(EMBERWAKE_TEST_REFERENCES) + "/title.png",
                                            {background, logo, panel, white, version, gold, highlight}));
}

}  // namespace
