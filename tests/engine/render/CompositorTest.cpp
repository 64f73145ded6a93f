/*
 * Renders small scenes through the software compositor and compares the resulting pixels with
 * hand-worked pictures. The fixture sets up a camera at one pixel per world unit and sprites at
 * one texture pixel per unit, so positions in a scene translate directly into columns and rows.
 * Tests that need pixels must enable the compositor before rendering, since it starts switched
 * off. The last one sends a frame through a PNG file and back.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Compositor.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshDraw.h"
#include "engine/render/MeshSource.h"
#include "engine/render/Render.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Shader.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteDraw.h"
#include "engine/render/Texture.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::Color;
using engine::Color32;
using engine::Compositor;
using engine::Vec3;

class CompositorTest : public testsupport::EngineTest {
 protected:
  // An orthographic camera one pixel per unit over an 8 x 4 target, centred on the origin.
  engine::Camera& MakeCamera(std::shared_ptr<engine::RenderTarget> target) {
    engine::SceneObject& object = engine::SceneObject::Create("Camera_1");
    object.Transform().SetPosition(Vec3(0, 0, -10));
    auto& camera = object.AddComponent<engine::Camera>();
    camera.ortho = true;
    // Twice 2 units over 4 rows gives one unit per pixel. The width follows from the target's 2:1
    // aspect: 8 units over 8 columns, x from -4 to 4.
    camera.orthoHalfHeight = 2.0f;
    camera.clearColor = Color(0, 0, 1, 1);
    camera.target = std::move(target);
    return camera;
  }

  std::shared_ptr<engine::Sprite> WhiteSprite(int size) {
    auto texture = engine::Texture::Create(size, size);
    std::vector<Color32> white(size_t(size * size), Color32(255, 255, 255, 255));
    EXPECT_TRUE(texture->WriteBlock(0, 0, size, size, white));
    // The centred pivot puts the sprite's middle on its object, and one pixel per unit makes a
    // size of 2 cover 2 x 2 target pixels.
    return engine::Sprite::Create(texture, engine::Rect(0, 0, float(size), float(size)), {0.5f, 0.5f}, 1.0f);
  }

  // Rows top to bottom, one character a pixel, through `legend`.
  static void ExpectPixels(const engine::Texture& buffer, const std::vector<std::string>& rows,
                           const std::vector<std::pair<char, Color32>>& legend) {
    // A failed ASSERT returns from this helper only; the calling test carries on. Each row must
    // also hold at least as many characters as the buffer is wide, because the loop indexes it by
    // x.
    ASSERT_EQ(int(rows.size()), buffer.Height());
    for (int row = 0; row < buffer.Height(); ++row) {
      for (int x = 0; x < buffer.Width(); ++x) {
        // Pixel data starts with the bottom row while the picture starts with the top one: in a
        // 4-row buffer, row 0 reads y 3. Each pixel takes four bytes in red, green, blue, alpha
        // order.
        const int y = buffer.Height() - 1 - row;
        const uint8_t* p = &buffer.PixelData()[(size_t(y) * size_t(buffer.Width()) + size_t(x)) * 4u];
        const Color32 got(p[0], p[1], p[2], p[3]);
        // A character absent from the legend leaves the default Color32 as the expected value, so
        // every character used in a picture needs an entry.
        Color32 want;
        for (const auto& [key, colour] : legend) {
          if (key == rows[size_t(row)][size_t(x)]) want = colour;
        }
        EXPECT_EQ(got, want) << "x " << x << " row " << row;
      }
    }
  }
};

TEST_F(CompositorTest, OffByDefault) {
  auto target = engine::RenderTarget::Make(8, 4, 0, engine::TextureFormat::ARGB32, "rt");
  engine::Camera& camera = MakeCamera(target);
  camera.RenderOnce();
  EXPECT_FALSE(Compositor::Enabled());
  EXPECT_EQ(Compositor::Screen(), nullptr);
  EXPECT_FALSE(target->HasPixels()) << "headless targets hold no pixels";
}

TEST_F(CompositorTest, ClearsThenDrawsMeshesAndTintedSpritesInOrder) {
  Compositor::SetEnabled(true);
  auto target = engine::RenderTarget::Make(8, 4, 0, engine::TextureFormat::ARGB32, "rt");
  engine::Camera& camera = MakeCamera(target);

  // A 2 x 2 sprite, half-transparent red, over the middle.
  engine::SceneObject& hero = engine::SceneObject::Create("Sprite_1");
  auto& sprite = hero.AddComponent<engine::SpriteDraw>();
  sprite.sprite = WhiteSprite(2);
  sprite.color = Color(1, 0, 0, 0.5f);
  sprite.sortOrder = 5;

  // A 4 x 1 strip on the bottom left, black to white by vertex colour, drawn first.
  engine::SceneObject& strip = engine::SceneObject::Create("Mesh_1");
  auto mesh = engine::Mesh::Create("Strip");
  mesh->SetVertices({{-4, -2, 0}, {0, -2, 0}, {0, -1, 0}, {-4, -1, 0}});
  mesh->SetColors({Color(0, 0, 0, 1), Color(1, 1, 1, 1), Color(1, 1, 1, 1), Color(0, 0, 0, 1)});
  ASSERT_TRUE(mesh->SetTriangles({0, 1, 2, 0, 2, 3}));
  strip.AddComponent<engine::MeshSource>().mesh = mesh;
  strip.AddComponent<engine::MeshDraw>();

  // A sprite under the camera's layer mask is not drawn.
  engine::SceneObject& hidden = engine::SceneObject::Create("Sprite_2");
  hidden.SetLayer(9);
  // At 8 x 8 this sprite would cover the whole target, so a mask that failed would spoil the
  // entire picture as well as the drawn count.
  hidden.AddComponent<engine::SpriteDraw>().sprite = WhiteSprite(8);
  camera.layerMask = ~(1 << 9);

  camera.RenderOnce();
  EXPECT_EQ(Compositor::LastDrawnCount(), 2);
  // Half-transparent red over blue gives 255 * 0.5 = 127.5 in both channels, stored as 128. Strip
  // colours are taken at pixel centres: 0.5 / 4 * 255 = 31.9 gives 32, then 95.6, 159.4 and 223.1
  // give 96, 159 and 223.
  ExpectPixels(*target,
               {"........",
                "...rr...",
                "...rr...",
                "0123...."},
               {{'.', Color32(0, 0, 255, 255)},
                {'r', Color32(128, 0, 128, 255)},
                {'0', Color32(32, 32, 32, 255)},
                {'1', Color32(96, 96, 96, 255)},
                {'2', Color32(159, 159, 159, 255)},
                {'3', Color32(223, 223, 223, 255)}});

  // A flipped sprite with its pivot on the left edge mirrors about the pivot.
  sprite.sprite = engine::Sprite::Create(sprite.sprite->GetTexture(), engine::Rect(0, 0, 2, 2), {0.0f, 0.0f}, 1.0f);
  sprite.color = Color(1, 1, 1, 1);
  // With the pivot in the bottom left corner the sprite would cover x 0 to 2, columns 4 and 5.
  // Mirroring about x 0 moves it to -2 to 0, columns 2 and 3; y from 0 to 2 is the top two rows.
  sprite.flipX = true;
  camera.RenderOnce();
  ExpectPixels(*target,
               {"..ww....",
                "..ww....",
                "........",
                "0123...."},
               {{'.', Color32(0, 0, 255, 255)},
                {'w', Color32(255, 255, 255, 255)},
                {'0', Color32(32, 32, 32, 255)},
                {'1', Color32(96, 96, 96, 255)},
                {'2', Color32(159, 159, 159, 255)},
                {'3', Color32(223, 223, 223, 255)}});
}

// Text draws real glyphs now: tests/engine/text/TextCompositeTest.cpp.
// A perspective camera (the engine's default, which the set-up screen's dark camera keeps)
// clears its viewport but draws no renderer.
TEST_F(CompositorTest, PerspectiveCamerasClearButDrawNothing) {
  Compositor::SetEnabled(true);
  // A camera without a target draws to the screen, so the screen takes the 8 x 4 size that keeps
  // one pixel per unit.
  engine::Render::SetScreenSize(8, 4);
  engine::Camera& camera = MakeCamera(nullptr);
  engine::SceneObject& hero = engine::SceneObject::Create("Sprite_1");
  hero.AddComponent<engine::SpriteDraw>().sprite = WhiteSprite(2);
  camera.RenderOnce();
  const engine::Texture* screen = Compositor::Screen();
  ASSERT_NE(screen, nullptr);
  // Pixel (4, 2) lies just right of and above the centre, inside the 2 x 2 sprite; (7, 0) is a
  // corner that shows only the clear colour.
  EXPECT_EQ(*screen->GetPixel(4, 2), Color(1, 1, 1, 1));
  EXPECT_EQ(*screen->GetPixel(7, 0), Color(0, 0, 1, 1));

  camera.ortho = false;
  camera.clearColor = Color(1, 0, 0, 1);
  camera.RenderOnce();
  // The same pointer is read again after the second render, so the check relies on the screen
  // texture being kept between renders.
  EXPECT_EQ(*screen->GetPixel(7, 0), Color(1, 0, 0, 1)) << "the clear covers the viewport";
  EXPECT_EQ(*screen->GetPixel(4, 2), Color(1, 0, 0, 1)) << "only orthographic cameras draw renderers";
}

TEST_F(CompositorTest, AFrameWritesAsAPngFile) {
  Compositor::SetEnabled(true);
  auto target = engine::RenderTarget::Make(8, 4, 0, engine::TextureFormat::ARGB32, "vods_rt");
  engine::Camera& camera = MakeCamera(target);
  engine::SceneObject& hero = engine::SceneObject::Create("Sprite_1");
  hero.AddComponent<engine::SpriteDraw>().sprite = WhiteSprite(2);
  camera.RenderOnce();

  const std::string path = PersistentFolder() + "/vods_rt.png";
  ASSERT_TRUE(Compositor::WritePng(*target, path));
  std::ifstream in(path, std::ios::binary);
  // The extra parentheses around the first argument stop the line from being parsed as a function
  // declaration.
  const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The texture starts at 1 x 1, so decoding has to resize it before the pixel data can match the
  // 8 x 4 target.
  auto back = engine::Texture::Create(1, 1);
  ASSERT_TRUE(back->DecodePng(bytes));
  EXPECT_EQ(back->PixelData(), target->PixelData());
  // The folders do not exist: WritePng must report failure rather than create them.
  EXPECT_FALSE(Compositor::WritePng(*target, PersistentFolder() + "/no/such/folder/x.png"));
}

}  // namespace
