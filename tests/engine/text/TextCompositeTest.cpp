#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Compositor.h"
#include "engine/render/Render.h"
#include "engine/render/Texture.h"
#include "engine/text/FontAsset.h"
#include "engine/text/GlyphRaster.h"
#include "engine/text/TextBox.h"
#include "engine/text/TextLabel.h"
#include "engine/text/TextSubMesh.h"
#include "engine/text/WorldText.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::Color;
using engine::Compositor;
using engine::TextCharacter;
using engine::TextLayoutResult;
using engine::Vec3;

constexpr int W = 96;
constexpr int H = 64;
const Color Clear(0, 0, 1, 1);
const Color Green(0, 1, 0, 1);

struct PixelBox {
  int x0, y0, x1, y1;  // pixels whose centres lie inside, [x0, x1) x [y0, y1)
};

// One screen of W x H pixels, one a world unit, the origin in the middle, cleared blue.
class TextCompositeTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Compositor::SetEnabled(true);
    engine::Render::SetScreenSize(W, H);
    engine::SceneObject& object = engine::SceneObject::Create("Camera_1");
    object.Transform().SetPosition(Vec3(0, 0, -10));
    camera = &object.AddComponent<engine::Camera>();
    camera->ortho = true;
    camera->orthoHalfHeight = H / 2.0f;
    camera->clearColor = Clear;
  }

  const engine::Texture& Frame() {
    camera->RenderOnce();
    return *Compositor::Screen();
  }

  static bool Ink(const engine::Texture& frame, int x, int y) { return *frame.GetPixel(x, y) != Clear; }

  // The pixel boxes of the drawn characters of a layout whose local origin sits at world
  // (ox, oy) without rotation or scale.
  static std::vector<PixelBox> Boxes(const TextLayoutResult& layout, float ox, float oy) {
    std::vector<PixelBox> boxes;
    for (const TextCharacter& c : layout.characters) {
      if (!c.visible) continue;
      auto px = [](float world, int size) { return int(std::lround(world + size / 2.0f)); };
      boxes.push_back({px(ox + c.bottomLeft.x, W), px(oy + c.bottomLeft.y, H), px(ox + c.topRight.x, W),
                       px(oy + c.topRight.y, H)});
    }
    return boxes;
  }

  // Every drawn character has ink of at least half coverage in its box, the frame has pixels of
  // the full text colour, and no ink lies further than a pixel (anti-aliasing) outside the boxes.
  static void ExpectInkOnlyInBoxes(const engine::Texture& frame, const std::vector<PixelBox>& boxes) {
    ASSERT_FALSE(boxes.empty());
    for (const PixelBox& b : boxes) {
      bool strong = false;
      for (int y = std::max(0, b.y0); y < std::min(H, b.y1); ++y) {
        for (int x = std::max(0, b.x0); x < std::min(W, b.x1); ++x) strong = strong || frame.GetPixel(x, y)->g >= 0.5f;
      }
      EXPECT_TRUE(strong) << "no glyph in the box at x " << b.x0 << ", y " << b.y0;
    }
    bool full = false;
    for (int y = 0; y < H; ++y) {
      for (int x = 0; x < W; ++x) {
        full = full || *frame.GetPixel(x, y) == Green;
        if (!Ink(frame, x, y)) continue;
        bool inside = false;
        for (const PixelBox& b : boxes) {
          inside = inside || (x >= b.x0 - 1 && x < b.x1 + 1 && y >= b.y0 - 1 && y < b.y1 + 1);
        }
        EXPECT_TRUE(inside) << "ink outside every glyph box at x " << x << ", y " << y;
      }
    }
    EXPECT_TRUE(full) << "no pixel of the full text colour";
  }

  static bool AnyInk(const engine::Texture& frame) {
    for (int y = 0; y < H; ++y) {
      for (int x = 0; x < W; ++x) {
        if (Ink(frame, x, y)) return true;
      }
    }
    return false;
  }

  engine::Camera* camera = nullptr;
};

// Each renderer of text draws real glyphs where the layout puts its characters: a space
// draws nothing, and a glyph the label's font lacks is drawn by its fallback part.
TEST_F(TextCompositeTest, EveryKindOfTextDrawsItsGlyphsInTheBoxesOfItsLayout) {
  struct Case {
    const char* name;
    std::function<TextLayoutResult(engine::SceneObject&)> make;
  };
  const std::vector<Case> cases = {
      {"plain 3D text",
       [](engine::SceneObject& o) {
         auto& t = o.AddComponent<engine::WorldText>();
         t.text = "A B";
         t.characterSize = 1.6f;
         t.fontSize = 100;  // a 16-unit em
         t.color = Green;
         return t.Layout();
       }},
      {"text mesh",
       [](engine::SceneObject& o) {
         auto& t = o.AddComponent<engine::TextLabel>();
         t.text = "A B";
         t.fontSize = 16;
         t.color = Green;
         return t.TextInfo();
       }},
      {"text mesh whose A comes from a fallback font",
       [](engine::SceneObject& o) {
         auto primary = engine::FontAsset::Create("Font_B");
         primary->characters = U"B ";
         auto fallback = engine::FontAsset::Create("Font_A");
         fallback->characters = U"A";
         primary->SetFallbacks({fallback});
         auto& t = o.AddComponent<engine::TextLabel>();
         t.font = primary;
         t.text = "A B";
         t.fontSize = 16;
         t.color = Green;
         t.RebuildMesh();
         EXPECT_TRUE(t.DrawnByFallback(0));
         return t.TextInfo();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::SceneObject& object = engine::SceneObject::Create("Text_1");
    const float ox = -W / 2.0f + 4, oy = H / 2.0f - 4;
    object.Transform().SetPosition(Vec3(ox, oy, 0));
    const TextLayoutResult layout = c.make(object);
    ASSERT_EQ(layout.characters.size(), 3u);
    EXPECT_FALSE(layout.characters[1].visible);
    ExpectInkOnlyInBoxes(Frame(), Boxes(layout, ox, oy));
    object.SetActive(false);
  }
}

// A long line in a text box breaks at the layout's word boundary, and each alignment moves the
// glyphs with the layout's boxes.
TEST_F(TextCompositeTest, ALongLineWrapsWhereTheLayoutBreaksItInEveryAlignment) {
  for (const engine::TextAlignment alignment :
       {engine::TextAlignment::TopLeft, engine::TextAlignment::Middle, engine::TextAlignment::BottomRight}) {
    SCOPED_TRACE(int(alignment));
    engine::SceneObject& object = engine::SceneObject::Create("Label_1");
    object.AddComponent<engine::TextBox>().size = engine::Vec2(60, 40);
    auto& label = object.AddComponent<engine::TextLabel>();
    label.text = "ABCD EFGH IJKL";
    label.fontSize = 12;  // 6-unit cells: ten to the box's width
    label.alignment = alignment;
    label.color = Green;
    const TextLayoutResult& layout = label.TextInfo();
    ASSERT_EQ(layout.lines.size(), 2u);
    EXPECT_EQ(layout.characters[9].line, 0) << "the space stays on the first line";
    EXPECT_EQ(layout.characters[10].line, 1) << "the third word starts the second";

    ExpectInkOnlyInBoxes(Frame(), Boxes(layout, 0, 0));
    object.SetActive(false);
  }
}

// A face file that is missing or not a font: one warning naming it, no text, no crash; the
// default face draws again once it is set back.
TEST_F(TextCompositeTest, AFaceThatCannotLoadWarnsOnceAndDrawsNoText) {
  const std::string notAFont = PersistentFolder() + "/not-a-font.ttf";
  std::ofstream(notAFont) << "these bytes are no font";
  struct Case {
    std::string path, reason;
  };
  const std::vector<Case> cases = {
      {"/no/such/folder/face.ttf", "no such file"},
      {notAFont, "not a font face the rasteriser reads (error 2)"},  // an unknown file format
  };
  for (const auto& [path, reason] : cases) {
    SCOPED_TRACE(path);
    log.Clear();
    engine::SceneObject& object = engine::SceneObject::Create("Text_1");
    auto& text = object.AddComponent<engine::WorldText>();
    text.text = "AB";
    text.characterSize = 1.6f;
    text.fontSize = 100;
    text.color = Green;

    engine::GlyphRaster::SetFacePath(path);
    EXPECT_FALSE(engine::GlyphRaster::Ready());
    for (int frame = 0; frame < 2; ++frame) EXPECT_FALSE(AnyInk(Frame())) << "frame " << frame;
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                             "Text: cannot load the font face '" + path + "': " + reason + "; text is not drawn"))
        << ::testing::PrintToString(log.Texts(engine::LogLevel::Warning));

    engine::GlyphRaster::SetFacePath(engine::GlyphRaster::DefaultFacePath());
    EXPECT_TRUE(engine::GlyphRaster::Ready());
    EXPECT_TRUE(AnyInk(Frame())) << "the default face draws again";
    object.SetActive(false);
  }
}

}  // namespace
