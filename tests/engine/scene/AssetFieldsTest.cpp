// Asset fields (sprites, meshes, materials, fonts, textures, render targets, sprite-frame
// lists) set from scene files, and shared by copies.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Destroy.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshDraw.h"
#include "engine/render/MeshSource.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteDraw.h"
#include "engine/render/Texture.h"
#include "engine/scene/Assets.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Scenes.h"
#include "engine/text/FontAsset.h"
#include "engine/text/TextLabel.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "foundation/NestedFadeGroup/NestedFadeGroupSpriteRenderer.h"
#include "tests/engine/scene/Linker.h"
#include "tests/engine/scene/SceneTestWorld.h"

namespace {

using engine::LoadMode;
using engine::SceneObject;
using engine::Scenes;

class AssetFieldsTest : public scenetest::SceneTest {
 protected:
  // Asset files for the tests below. Idle and Run are the left and right halves of the 64 x 32
  // Sheet. They name it by path, so loading a sprite loads its texture too.
  AssetFieldsTest() {
    Write("assets/Sheet.json", R"({"width": 64, "height": 32})");
    Write("assets/Idle.json",
          R"({"texture": "assets/Sheet.json", "rect": {"x": 0, "y": 0, "width": 32, "height": 32}, "pixelsPerUnit": 32})");
    Write("assets/Run.json",
          R"({"texture": "assets/Sheet.json", "rect": {"x": 32, "y": 0, "width": 32, "height": 32}})");
    Write("assets/Quad.json", R"({"vertices": [{"x": 0, "y": 0, "z": 0}, {"x": 1, "y": 0, "z": 0},
        {"x": 0, "y": 1, "z": 0}], "triangles": [0, 1, 2]})");
    Write("assets/Glow.json", R"({"shader": "Sprites/Default", "keywords": ["GLOW"],
        "colors": [{"name": "_Color", "value": {"r": 1, "g": 0, "b": 0, "a": 1}}]})");
    Write("assets/Body.json", R"({"emSize": 2})");
    Write("assets/Minimap.json", R"({"width": 320, "height": 180, "depthBits": 24})");
  }

  // Returns null when the scene was refused, which the tests use as their sign of failure. The
  // scene is added to those already loaded, so a caller that loops has to unload it.
  engine::Scene* LoadFile(const std::string& name, const std::string& text) {
    Write("scenes/" + name + ".json", text);
    Scenes::Load(name, LoadMode::Additive);
    Frames(1);
    return Scenes::ByName(name);
  }

  // One object "A" with the listed components.
  engine::Scene* LoadComponents(const std::string& name, const std::string& components) {
    // The text is pasted into the JSON array as it stands, so a caller may pass several components
    // separated by commas.
    return LoadFile(name, R"({"objects": [{"name": "A", "components": [)" + components + "]}]}");
  }

  // Dereferences without a check: use it only after a load that succeeded. Objects of the same
  // name from another loaded scene would make the lookup ambiguous.
  static SceneObject& A() { return *engine::World::FindByPath("A"); }

  // One error a line, for failure messages and substring checks; empty when nothing was logged.
  std::string Errors() const {
    std::string all;
    for (const std::string& text : log.Texts(engine::LogLevel::Error)) all += text + "\n";
    return all;
  }
};

TEST_F(AssetFieldsTest, SceneFilesSetEveryKindOfAssetField) {
  struct Row {
    const char* label;
    std::string components;
    // A failed ASSERT inside a check leaves only the lambda, so the loop still unloads the scene
    // before the next row.
    std::function<void(SceneObject&)> check;
  };
  const std::vector<Row> rows = {
      {"sprite of a sprite renderer", R"({"type": "SpriteDraw", "fields": {"sprite": {"asset": "assets/Idle.json"}}})",
       [](SceneObject& a) {
         engine::Sprite* s = a.Get<engine::SpriteDraw>()->sprite.Get();
         ASSERT_NE(s, nullptr);
         // Comparing pointers shows that the field and a later Load share one asset and that no
         // second copy is made.
         EXPECT_EQ(s, engine::Assets::Load<engine::Sprite>("assets/Idle.json"));
         EXPECT_EQ(s->PixelRect(), engine::Rect(0, 0, 32, 32));
         EXPECT_EQ(s->PixelsPerUnit(), 32.0f);
         // The sprite's texture is likewise the one that Load returns for the sheet.
         EXPECT_EQ(s->GetTexture().Get(), engine::Assets::Load<engine::Texture>("assets/Sheet.json"));
       }},
      {"mesh of a mesh source", R"({"type": "MeshSource", "fields": {"mesh": {"asset": "Quad"}}})",
       [](SceneObject& a) {
         // The scene names this mesh just "Quad"; the short name finds assets/Quad.json.
         engine::Mesh* m = a.Get<engine::MeshSource>()->mesh.Get();
         ASSERT_NE(m, nullptr);
         EXPECT_EQ(m->VertexCount(), 3);
         EXPECT_EQ(m->Triangles(), (std::vector<int>{0, 1, 2}));
       }},
      {"material of a renderer", R"({"type": "MeshDraw", "fields": {"sharedMaterial": {"asset": "assets/Glow.json"}}})",
       [](SceneObject& a) {
         engine::Material* m = a.Get<engine::MeshDraw>()->SharedMaterial().Get();
         ASSERT_NE(m, nullptr);
         EXPECT_TRUE(m->IsKeywordEnabled("GLOW"));
         EXPECT_EQ(m->GetColor(), engine::Color(1, 0, 0, 1));
       }},
      {"font and alignment of a UI text",
       R"({"type": "UiText", "fields": {"font": {"asset": "assets/Body.json"}, "alignment": 4}})",
       [](SceneObject& a) {
         auto* text = a.Get<engine::UiText>();
         ASSERT_NE(text->font.Get(), nullptr);
         EXPECT_EQ(text->font->emSize, 2.0f);
         // Enum fields are stored as integers, and 4 is MiddleLeft.
         EXPECT_EQ(text->alignment, engine::TextAlignment::MiddleLeft);
       }},
      {"font of a text label", R"({"type": "TextLabel", "fields": {"font": {"asset": "assets/Body.json"}}})",
       [](SceneObject& a) {
         EXPECT_EQ(a.Get<engine::TextLabel>()->font.Get(), engine::Assets::Load<engine::FontAsset>("assets/Body.json"));
       }},
      {"target of a camera", R"({"type": "Camera", "fields": {"target": {"asset": "assets/Minimap.json"}}})",
       [](SceneObject& a) {
         engine::RenderTarget* t = a.Get<engine::Camera>()->target.Get();
         ASSERT_NE(t, nullptr);
         EXPECT_EQ(t->Width(), 320);
         EXPECT_EQ(t->DepthBits(), 24);
         // The camera takes its width from the target once one is set.
         EXPECT_EQ(a.Get<engine::Camera>()->TargetWidth(), 320);
       }},
      {"sprite of a UI image", R"({"type": "UiImage", "fields": {"sprite": {"asset": "assets/Run.json"}}})",
       [](SceneObject& a) {
         auto* image = a.Get<engine::UiImage>();
         ASSERT_NE(image->sprite.Get(), nullptr);
         // Starts at x = 32, so this is the right half of the sheet and can't be confused with
         // Idle.
         EXPECT_EQ(image->sprite->PixelRect(), engine::Rect(32, 0, 32, 32));
       }},
      {"frames of a fade-group sprite renderer", R"({"type": "SpriteDraw"},
          {"type": "Tolvane.NestedFadeGroupSpriteRenderer", "fields": {"displayType": 1,
           "frames": [{"asset": "assets/Idle.json"}, {"asset": "assets/Run.json"}]}})",
       [](SceneObject& a) {
         // This row lists a SpriteDraw as well, because the fade component shows its frames
         // through the one on the same object.
         auto* fade = a.Get<Tolvane::NestedFadeGroupSpriteRenderer>();
         ASSERT_NE(fade, nullptr);
         ASSERT_EQ(fade->frames.size(), 2u);
         EXPECT_EQ(fade->frames[1].Get(), engine::Assets::Load<engine::Sprite>("assets/Run.json"));
         // The alpha picks a frame, and the sprite of the SpriteDraw changes within the call, with
         // no frame run in between.
         fade->SetAlphaSelf(0.4f);
         EXPECT_EQ(a.Get<engine::SpriteDraw>()->sprite, fade->frames[0]) << "0.4 of two frames shows the first";
         fade->SetAlphaSelf(1.0f);
         EXPECT_EQ(a.Get<engine::SpriteDraw>()->sprite, fade->frames[1]) << "full alpha shows the last frame";
       }},
  };
  int n = 0;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.label);
    log.Clear();
    // A number in the name gives each row its own scene file and scene.
    const std::string name = "Assets_" + std::to_string(n++);
    engine::Scene* scene = LoadComponents(name, row.components);
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0) << Errors();
    row.check(A());
    // Removes this row's "A", so the next A() finds the object just loaded.
    Scenes::UnloadNow(name);
  }
}

TEST_F(AssetFieldsTest, BadAssetFilesRefuseTheSceneWithOneErrorNamingTheMember) {
  // Each file breaks one rule. Here 9000 passes the limit of 8192 a side.
  Write("assets/Wide.json", R"({"width": 9000, "height": 4})");
  // 40 + 32 = 72 passes the sheet's width of 64, although the sprite's own numbers are valid.
  Write("assets/Outside.json", R"({"texture": "assets/Sheet.json", "rect": {"x": 40, "y": 0, "width": 32, "height": 8}})");
  // Indices 0 and 1 fit the two vertices; the 5 at position 2 doesn't, so the error names
  // triangles[2].
  Write("assets/Torn.json", R"({"vertices": [{"x": 0}, {"x": 1}], "triangles": [0, 1, 5]})");
  Write("assets/Unknown.json", R"({"shader": "No/Such"})");
  Write("assets/Deep.json", R"({"width": 8, "height": 8, "depthBits": 7})");
  struct Row {
    const char* label;
    std::string components;
    std::string error;
  };
  const std::vector<Row> rows = {
      {"texture too wide", R"({"type": "UiRawImage", "fields": {"texture": {"asset": "assets/Wide.json"}}})",
       "Texture asset \"assets/Wide.json\": \"width\" must be 1 to 8192, got 9000"},
      {"sprite rect outside its texture",
       R"({"type": "SpriteDraw", "fields": {"sprite": {"asset": "assets/Outside.json"}}})",
       "Sprite asset \"assets/Outside.json\": \"rect\" lies outside texture \"assets/Sheet.json\" of 64x32"},
      {"triangle index past the vertices", R"({"type": "MeshSource", "fields": {"mesh": {"asset": "assets/Torn.json"}}})",
       "Mesh asset \"assets/Torn.json\": \"triangles[2]\" is 5, outside the 2 vertices"},
      {"unknown shader", R"({"type": "MeshDraw", "fields": {"sharedMaterial": {"asset": "assets/Unknown.json"}}})",
       "Material asset \"assets/Unknown.json\": \"shader\" names no shader: \"No/Such\""},
      {"depth bits", R"({"type": "Camera", "fields": {"target": {"asset": "assets/Deep.json"}}})",
       "Render target asset \"assets/Deep.json\": \"depthBits\" must be 0, 16, 24 or 32, got 7"},
  };
  int n = 0;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.label);
    log.Clear();
    const std::string name = "Bad_" + std::to_string(n++);
    EXPECT_EQ(LoadComponents(name, row.components), nullptr) << "the scene is refused whole";
    // One bad asset gives one error: neither the field nor the scene may add a second for the same
    // cause.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1) << Errors();
    // The text has to name the asset file and the member at fault; what surrounds it is left open.
    EXPECT_THAT(Errors(), ::testing::HasSubstr(row.error));
  }
}

// Follows ownership through a copy: the sprite made in code has no asset file to be loaded from
// again, so it lives only as long as some field holds it.
TEST_F(AssetFieldsTest, CopiesShareTheAssetAndKeepOneMadeInCodeAlive) {
  SceneObject& original = SceneObject::Create("Original");
  auto& draw = original.AddComponent<engine::SpriteDraw>();
  // Watches the sprite without keeping it alive, so IsAlive tells whether a real owner is left.
  engine::Ref<engine::Sprite> made;
  {
    std::shared_ptr<engine::Texture> texture = engine::Texture::Create(8, 8);
    std::shared_ptr<engine::Sprite> sprite = engine::Sprite::Create(texture, engine::Rect(0, 0, 8, 8));
    made = sprite.get();
    // After this block the local pointers are gone, and the field alone keeps the sprite, and
    // through it the texture.
    draw.sprite = sprite;
  }
  auto& image = original.AddComponent<engine::UiImage>();
  // The second case: a sprite from an asset file, set from the plain pointer that Load returns.
  image.sprite = engine::Assets::Load<engine::Sprite>("assets/Idle.json");

  SceneObject& copy = engine::Instantiate(original);
  // Destroying the original at once leaves the copy as the only possible owner when the checks
  // run.
  engine::DestroyNow(original);
  ASSERT_TRUE(made.IsAlive()) << "the copy shares the owner of a sprite made in code";
  EXPECT_EQ(copy.Get<engine::SpriteDraw>()->sprite.Get(), made.Get());
  EXPECT_EQ(copy.Get<engine::SpriteDraw>()->sprite->GetTexture()->Width(), 8) << "and the sprite keeps its texture";
  EXPECT_EQ(copy.Get<engine::UiImage>()->sprite.Get(), engine::Assets::Load<engine::Sprite>("assets/Idle.json"));
}

// Release has to follow references between assets: the scene holds the Idle sprite, and only that
// sprite holds the sheet.
TEST_F(AssetFieldsTest, ReleaseKeepsTheTextureOfASpriteInUse) {
  ASSERT_NE(LoadComponents("Held", R"({"type": "SpriteDraw", "fields": {"sprite": {"asset": "assets/Idle.json"}}})"),
            nullptr);
  engine::Ref<engine::Texture> sheet(engine::Assets::Load<engine::Texture>("assets/Sheet.json"));
  // Loaded but given to no field. The Ref doesn't count as a use, so this mesh is the one that
  // must go.
  engine::Ref<engine::Mesh> loose(engine::Assets::Load<engine::Mesh>("assets/Quad.json"));
  engine::Assets::ReleaseUnused();
  // Liveness is checked only after further frames have run, once the release has had time to take
  // effect.
  Frames(2);
  EXPECT_FALSE(loose.IsAlive()) << "an asset no field holds is released";
  EXPECT_TRUE(sheet.IsAlive()) << "the texture of a held sprite stays";
  EXPECT_EQ(A().Get<engine::SpriteDraw>()->sprite->GetTexture().Get(), sheet.Get());
}

TEST_F(AssetFieldsTest, ExplicitNavigationComesFromSceneData) {
  // Start refers to Quit, which comes later in the file, and Quit refers back. References can
  // therefore be resolved only once both objects exist. Mode 4 is Explicit.
  ASSERT_NE(LoadFile("Menu", R"({"objects": [{"name": "Menu", "children": [
      {"name": "Start", "components": [{"type": "UiButton", "fields": {"navigation": {"mode": 4, "wrapAround": true,
          "selectOnDown": {"ref": "Menu/Quit"}}}}]},
      {"name": "Quit", "components": [{"type": "UiButton", "fields": {"navigation": {"mode": 4,
          "selectOnUp": {"ref": "Menu/Start"}}}}]}]}]})"),
            nullptr)
      << Errors();
  auto* start = engine::World::FindByPath("Menu/Start")->Get<engine::UiButton>();
  auto* quit = engine::World::FindByPath("Menu/Quit")->Get<engine::UiButton>();
  EXPECT_EQ(start->navigation.mode, engine::UiNavigationMode::Explicit);
  EXPECT_TRUE(start->navigation.wrapAround);
  // The file names an object by path, and the field ends up pointing at the UiButton on that
  // object.
  EXPECT_EQ(start->navigation.selectOnDown.Get(), quit);
  // A direction missing from the file stays null.
  EXPECT_EQ(start->navigation.selectOnUp.Get(), nullptr);
  EXPECT_EQ(quit->navigation.selectOnUp.Get(), start);

  // A copy of the menu points at its own buttons.
  SceneObject& copy = engine::Instantiate(*engine::World::FindByPath("Menu"));
  // Found through the copy's own transform, since the path "Menu/Start" would lead to the
  // original.
  auto* copyStart = copy.Transform().FindChild("Start")->Object().Get<engine::UiButton>();
  auto* copyQuit = copy.Transform().FindChild("Quit")->Object().Get<engine::UiButton>();
  // References inside the copied tree are redirected to the matching objects of the copy;
  // otherwise moving down in the copy would select a button of the original menu.
  EXPECT_EQ(copyStart->navigation.selectOnDown.Get(), copyQuit);
  EXPECT_EQ(copyQuit->navigation.selectOnUp.Get(), copyStart);
}

}  // namespace

namespace {

// Separate from the fixture above because these tests write their own files and need none of its
// shared ones.
class PictureAssetTest : public scenetest::SceneTest {};

TEST_F(PictureAssetTest, TextureFilesMayNameAPngPicture) {
  auto source = engine::Texture::Create(3, 2);
  // A single red pixel in the corner of a 3 x 2 picture: if loading turned the rows or columns
  // over, the comparison of the pixel data would fail.
  ASSERT_TRUE(source->SetPixel(2, 1, engine::Color(1, 0, 0, 1)));
  const std::vector<uint8_t> png = *source->EncodePng();
  // Built from iterators so that zero bytes in the PNG are kept; a string made from a plain char
  // pointer would end at the first one.
  Write("assets/Pic.png", std::string(png.begin(), png.end()));
  Write("assets/Pic.json", R"({"picture": "assets/Pic.png"})");
  // The signature and header chunk need 33 bytes, so 30 end inside the header's checksum.
  Write("assets/TornPic.png", std::string(png.begin(), png.begin() + 30));
  Write("assets/TornPic.json", R"({"picture": "assets/TornPic.png"})");

  engine::Texture* texture = engine::Assets::Load<engine::Texture>("assets/Pic.json");
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(texture->Width(), 3);
  EXPECT_EQ(texture->Height(), 2);
  EXPECT_EQ(texture->PixelData(), source->PixelData());

  log.Clear();
  // Load returns null, and the one error names both the asset file and the picture, so either can
  // be found from the log.
  EXPECT_EQ(engine::Assets::Load<engine::Texture>("assets/TornPic.json"), nullptr);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
  ASSERT_FALSE(log.Entries().empty());
  EXPECT_THAT(log.Entries().back().text,
              ::testing::HasSubstr("Texture asset \"assets/TornPic.json\": picture \"assets/TornPic.png\": truncated or corrupt PNG"));
}

}  // namespace
