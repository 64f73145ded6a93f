/*
 * Checks how a sprite turns a collection entry into a mesh, bounds, a material and vertex colours,
 * and how these follow later changes. The fixture makes a collection of two entries with a
 * material each, and a sprite that shows the first. Tests then change the entry, scale, colour or
 * keywords and read the result from the renderer, the mesh or the listener notices. The pixel
 * camera and the tile map are tested here too, as they work through the same ToolkitListeners.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Destroy.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshDraw.h"
#include "engine/render/MeshSource.h"
#include "engine/render/Shader.h"
#include "engine/scene/Instantiate.h"
#include "engine/sprites/PixelCamera.h"
#include "engine/sprites/SpriteCollectionData.h"
#include "engine/sprites/TileMap.h"
#include "engine/sprites/ToolkitListeners.h"
#include "engine/sprites/ToolkitSprite.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::Bounds;
using engine::Color;
using engine::LogLevel;
using engine::Material;
using engine::SceneObject;
using engine::SpriteCollectionData;
using engine::ToolkitListeners;
using engine::ToolkitSprite;
using engine::Vec3;

// Each test starts with object Hero showing "idle", entry 0, a 1-unit quad on pageA. Entry 1,
// "run", is a 2-unit quad on pageB. As size and page both differ, the bounds or the material alone
// tell which entry is in use.
class ToolkitSpriteTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    SceneObject& asset = SceneObject::CreateIn(engine::World::AssetScene(), "Collection", true);
    collection = &asset.AddComponent<SpriteCollectionData>();
    collection->collectionName = "Hero";
    pageA = Material::Create(engine::Shader::Find("Sprites/Default"));
    pageA->name = "PageA";
    pageB = Material::Create(engine::Shader::Find("Sprites/Default-ColorFlash"));
    pageB->name = "PageB";
    // The order matters: a definition's materialIndex is an index into this list, so "idle" with 0
    // draws with pageA and "run" with 1 draws with pageB.
    collection->materials = {pageA, pageB};
    collection->AddDefinition(Definition("idle", 0, 1.0f));
    collection->AddDefinition(Definition("run", 1, 2.0f));
    sprite = &SceneObject::Create("Hero").AddComponent<ToolkitSprite>();
    // A fatal failure in SetUp keeps the test body from running, so the tests can use the sprite
    // without checking it again.
    ASSERT_TRUE(sprite->SetSprite(collection, 0));
  }

  // Builds a centred quad whose collider box equals its visual bounds: size 2 gives corners at -1
  // and 1 and two boxes of 2 x 2 without depth. The page is the index into the collection's
  // materials.
  static engine::SpriteDefinition Definition(const char* name, int page, float size) {
    engine::SpriteDefinition d;
    d.name = name;
    d.materialIndex = page;
    const float h = size / 2;
    d.positions = {Vec3(-h, -h, 0), Vec3(h, -h, 0), Vec3(-h, h, 0), Vec3(h, h, 0)};
    d.uvs = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    d.localBounds = Bounds(Vec3(), Vec3(size, size, 0));
    d.colliderKind = engine::SpriteColliderKind::Box;
    d.colliderBox = d.localBounds;
    return d;
  }

  // Plain pointers to components that live on scene objects; the fixture does not delete them.
  SpriteCollectionData* collection = nullptr;
  std::shared_ptr<Material> pageA, pageB;
  ToolkitSprite* sprite = nullptr;
};

// Keywords go onto a copy of the page's material, so the source pages stay as they were for
// whoever else draws with them. The sprite keeps one copy per source, and the test moves through
// idle, run, idle and run to show that two copies are enough.
TEST_F(ToolkitSpriteTest, KeywordCopiesAreMadeOncePerSourceAndCached) {
  EXPECT_EQ(sprite->Renderer().SharedMaterial(), pageA) << "no keywords: the source itself";
  sprite->EnableKeyword("GLOW");
  // Enabling the same keyword again must not make another copy: the count checked below is still
  // 1.
  sprite->EnableKeyword("GLOW");
  auto copyA = sprite->Renderer().SharedMaterial();
  ASSERT_NE(copyA, pageA);
  EXPECT_EQ(copyA->name, "PageA (using keywords)");
  EXPECT_TRUE(copyA->IsKeywordEnabled("GLOW"));
  EXPECT_FALSE(pageA->IsKeywordEnabled("GLOW"));
  EXPECT_TRUE(sprite->HasKeyword("GLOW"));
  EXPECT_TRUE(sprite->HasKeywordsDefined());
  EXPECT_EQ(sprite->KeywordCopyCount(), 1);

  // A different page needs the second copy. Going back to "idle" finds the first one again, so the
  // count ends at 2 and not 3.
  ASSERT_TRUE(sprite->SetSprite("run"));
  auto copyB = sprite->Renderer().SharedMaterial();
  EXPECT_EQ(copyB->name, "PageB (using keywords)");
  ASSERT_TRUE(sprite->SetSprite("idle"));
  EXPECT_EQ(sprite->Renderer().SharedMaterial(), copyA) << "the copy of a source is reused";
  EXPECT_EQ(sprite->KeywordCopyCount(), 2);

  const int flash = engine::Shader::PropertyId("_FlashAmount");
  sprite->SetSprite("run");
  // A property set through the sprite lands on the copy that the renderer is using, which leaves
  // pageB at 0.
  sprite->SetFloat(flash, 0.5f);
  EXPECT_EQ(sprite->Renderer().SharedMaterial(), copyB);
  EXPECT_FLOAT_EQ(copyB->GetFloat(flash), 0.5f);
  EXPECT_FLOAT_EQ(pageB->GetFloat(flash), 0.0f);

  // "run" is showing now, so copyA is not in the renderer, yet it has to lose the keyword too.
  // Otherwise a later return to "idle" would bring GLOW back.
  sprite->DisableKeyword("GLOW");
  EXPECT_FALSE(sprite->HasKeyword("GLOW"));
  EXPECT_FALSE(copyA->IsKeywordEnabled("GLOW"));
  EXPECT_FALSE(copyB->IsKeywordEnabled("GLOW"));
}

// Two keywords are taken away one at a time while the renderer holds on to one copy. DARK must
// survive the removal of GLOW, and removing DARK as well must not swap the copy for pageA.
TEST_F(ToolkitSpriteTest, DisablingAKeywordTurnsItOffOnTheCopyTheRendererKeeps) {
  sprite->EnableKeyword("GLOW");
  sprite->EnableKeyword("DARK");
  const auto copy = sprite->Renderer().SharedMaterial();
  ASSERT_NE(copy, pageA);
  sprite->DisableKeyword("GLOW");
  EXPECT_EQ(sprite->Renderer().SharedMaterial(), copy);
  EXPECT_FALSE(copy->IsKeywordEnabled("GLOW"));
  EXPECT_TRUE(copy->IsKeywordEnabled("DARK"));
  sprite->DisableKeyword("DARK");
  EXPECT_EQ(sprite->Renderer().SharedMaterial(), copy) << "no rebuild: the last keyword gone, the copy stays";
  EXPECT_FALSE(copy->IsKeywordEnabled("DARK"));
  EXPECT_FALSE(sprite->HasKeywordsDefined());
}

TEST_F(ToolkitSpriteTest, MoveKeywordsHandsListAndCopiesOver) {
  sprite->EnableKeyword("DARK");
  auto copy = sprite->Renderer().SharedMaterial();
  auto& other = SceneObject::Create("Other").AddComponent<ToolkitSprite>();
  other.SetSprite(collection, 0);
  // Unlike disabling the last keyword, handing the keywords over puts this sprite back on its
  // source material. Both sprites show entry 0 on pageA, so the copy that moves along fits the
  // receiver once its material is rebuilt.
  sprite->MoveKeywords(other);
  EXPECT_FALSE(sprite->HasKeywordsDefined());
  EXPECT_EQ(sprite->Renderer().SharedMaterial(), pageA) << "rebuilt without keywords";
  EXPECT_TRUE(other.HasKeyword("DARK"));
  other.RebuildMaterial();
  EXPECT_EQ(other.Renderer().SharedMaterial(), copy) << "the handed-over copy is used, not a new one";
}

TEST_F(ToolkitSpriteTest, BuildsRebuildBoundsAndEndWithTheColliderNotice) {
  std::vector<std::string> notices;
  // Installed after SetUp, so the list holds just the builds made in this test: two calls of
  // ForceBuild and one change of sprite. The other two listeners are left null.
  ToolkitListeners::Install({[&](SceneObject& o) { notices.push_back(o.name); }, nullptr, nullptr});
  sprite->ForceBuild();
  EXPECT_EQ(sprite->LocalBounds(), Bounds(Vec3(), Vec3(1, 1, 0)));
  sprite->scale = Vec3(2, 3, 1);
  sprite->ForceBuild();
  EXPECT_EQ(sprite->LocalBounds(), Bounds(Vec3(), Vec3(2, 3, 0)));
  EXPECT_EQ(sprite->Renderer().Bounds(), Bounds(Vec3(), Vec3(2, 3, 0)));
  sprite->SetSprite("run");
  // "run" is 2 x 2 and the scale of 2 by 3 still applies, which gives 4 x 6: changing the sprite
  // does not reset the scale.
  EXPECT_EQ(sprite->LocalBounds(), Bounds(Vec3(), Vec3(4, 6, 0)));
  EXPECT_EQ(notices, std::vector<std::string>({"Hero", "Hero", "Hero"}));
}

TEST_F(ToolkitSpriteTest, ColourIsAVertexColourNotAMaterialProperty) {
  // Goes through the interface to show that code which knows only IVertexColor reaches the same
  // sprite and the same object. The colour ends up in the four mesh vertices, so sprites on one
  // page can differ in colour while the material stays white.
  engine::IVertexColor& tinted = *sprite;
  tinted.SetVertexColor(Color(1, 0.5f, 0.5f, 0.25f));
  EXPECT_EQ(sprite->GetColor(), Color(1, 0.5f, 0.5f, 0.25f));
  const auto& colours = sprite->Object().Get<engine::MeshSource>()->mesh->Colors();
  ASSERT_EQ(colours.size(), 4u);
  for (const Color& c : colours) EXPECT_EQ(c, Color(1, 0.5f, 0.5f, 0.25f));
  EXPECT_EQ(pageA->GetColor(), Color::White());
  EXPECT_EQ(&tinted.Host(), &sprite->Object());
}

// A failed SetSprite returns false, logs an error and leaves the sprite as it was. The valid ids
// are 0 and 1, so 7 is out of range.
TEST_F(ToolkitSpriteTest, MissingSpritesAreLoggedAndKeepTheCurrentOne) {
  EXPECT_FALSE(sprite->SetSprite("jump"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "ToolkitSprite: no sprite named 'jump' in collection 'Hero'"));
  EXPECT_FALSE(sprite->SetSprite(collection, 7));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "ToolkitSprite: sprite id 7 is not in collection 'Hero'"));
  EXPECT_EQ(sprite->spriteId, 0);
  EXPECT_EQ(sprite->CurrentDefinition()->name, "idle");
}

TEST_F(ToolkitSpriteTest, PixelCameraCopiesTheViewportOnlyWhenDifferentAndNotFrozen) {
  SceneObject& object = SceneObject::Create("Cam");
  auto& camera = object.AddComponent<engine::Camera>();
  auto& pixel = object.AddComponent<engine::PixelCamera>();
  bool frozen = false;
  // The flag is captured by reference, so each step can change the answer without installing the
  // listeners again.
  ToolkitListeners::Install({nullptr, nullptr, [&] { return frozen; }});
  struct Step {
    const char* label;
    engine::Rect settings;
    bool frozen;
    engine::Rect expected;
    // The running total after this step, not the number of copies made in it.
    int copies;
  };
  // The steps must run in this order, because each starts from the viewport the last one left. In
  // the frozen step the settings move on while the camera keeps the old rectangle; the thawed step
  // has the same settings and now gets them copied, taking the total from 1 to 2.
  const Step steps[] = {
      {"equal: nothing to copy", {0, 0, 1, 1}, false, {0, 0, 1, 1}, 0},
      {"differs: copied", {0, 0.1f, 1, 0.8f}, false, {0, 0.1f, 1, 0.8f}, 1},
      {"frozen: kept", {0.2f, 0, 0.6f, 1}, true, {0, 0.1f, 1, 0.8f}, 1},
      {"thawed: copied", {0.2f, 0, 0.6f, 1}, false, {0.2f, 0, 0.6f, 1}, 2},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.label);
    pixel.viewportRect = s.settings;
    frozen = s.frozen;
    pixel.UpdateCameraMatrix();
    EXPECT_EQ(camera.viewport, s.expected);
    EXPECT_EQ(pixel.ViewportCopies(), s.copies);
  }
  ToolkitListeners::Clear();
  // With no listener installed there is nobody to report a freeze, and the answer is false.
  EXPECT_FALSE(ToolkitListeners::IsFrozenCameraRendering());
}

TEST_F(ToolkitSpriteTest, TileMapReportsEveryChunkWhenItWakes) {
  std::vector<std::string> chunks;
  ToolkitListeners::Install({nullptr, [&](SceneObject& o) { chunks.push_back(o.name); }, nullptr});
  // Created inactive, so that the size and the tiles are all set before SetActive wakes the map
  // and the chunks are reported.
  SceneObject& object = SceneObject::CreateIn(engine::World::ActiveScene(), "Map", false);
  auto& map = object.AddComponent<engine::TileMap>();
  map.width = 40;
  map.height = 10;
  map.tileSize = engine::Vec2(0.5f, 0.5f);
  map.SetTile(0, 0, 3);
  map.SetTile(39, 9, 1);
  object.SetActive(true);
  // The two tiles lie at opposite corners of the map and fall into different chunks, each reported
  // once and in this order. 40 columns of 0.5 give a width of 20, and 10 rows give a height of 5.
  EXPECT_EQ(chunks, std::vector<std::string>({"Chunk 0 0", "Chunk 1 0"}));
  EXPECT_FLOAT_EQ(map.WidthInUnits(), 20.0f);
  EXPECT_FLOAT_EQ(map.HeightInUnits(), 5.0f);
  SceneObject* data = map.RenderData();
  ASSERT_NE(data, nullptr);
  // The first chunk is a grandchild of the render data object. Empty cells add no vertices, so its
  // single tile makes a mesh of 4.
  auto* first = data->Transform().Child(0)->Child(0)->Object().Get<engine::MeshSource>();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->mesh->VertexCount(), 4) << "one tile in the first chunk";
  EXPECT_EQ(data->Transform().Child(0)->Child(0)->Object().Layer(), engine::TileMap::ColliderLayer);
}

// The renderer a sprite draws with is always its own object's: made again when destroyed, and a
// copy's is the copy's.
TEST_F(ToolkitSpriteTest, RendererIsAlwaysTheObjectsOwn) {
  SceneObject& hero = sprite->Object();
  engine::MeshDraw* first = hero.Get<engine::MeshDraw>();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(&sprite->Renderer(), first);

  // The component is gone at once, so the pointer first must not be used after this. Changing the
  // sprite then triggers the rebuild that has to supply a new renderer.
  engine::DestroyNow(*first);
  ASSERT_TRUE(sprite->SetSprite(collection, 1));
  engine::MeshDraw* second = hero.Get<engine::MeshDraw>();
  ASSERT_NE(second, nullptr) << "the rebuild makes a renderer again";
  EXPECT_EQ(&sprite->Renderer(), second);
  EXPECT_EQ(second->SharedMaterial(), pageB) << "the new renderer draws the new page";

  // Only the mesh source is removed this time, while the renderer stays, to show that either one
  // is replaced on its own.
  engine::DestroyNow(*hero.Get<engine::MeshSource>());
  ASSERT_TRUE(sprite->SetSprite(collection, 0));
  const engine::MeshSource* source = hero.Get<engine::MeshSource>();
  ASSERT_NE(source, nullptr);
  EXPECT_NE(source->mesh, nullptr) << "the new mesh source holds the sprite's mesh";

  SceneObject& copy = engine::Instantiate(hero);
  ToolkitSprite* copied = copy.Get<ToolkitSprite>();
  ASSERT_NE(copied, nullptr);
  // The switch makes the copy look up its renderer. A pointer carried over from the original would
  // lead to Hero's and change the wrong object.
  ASSERT_TRUE(copied->SetSprite(collection, 1));
  EXPECT_EQ(&copied->Renderer().Object(), &copy);
  EXPECT_EQ(&sprite->Renderer(), hero.Get<engine::MeshDraw>()) << "the original keeps its own";
}

}  // namespace

namespace {

// Faults found by probing the toolkit sprite: each case failed before its mend.
class ToolkitSpriteFaultTest : public ToolkitSpriteTest {};

// The original is red and the copy is then made blue. If both wrote their vertex colours into one
// mesh, the last write would win and the original would read blue as well.
TEST_F(ToolkitSpriteFaultTest, RecolouringACopyLeavesTheOriginalsMesh) {
  sprite->SetColor(Color(1, 0, 0, 1));
  SceneObject& copy = engine::Instantiate(sprite->Object());
  auto* copySprite = copy.Get<ToolkitSprite>();
  ASSERT_NE(copySprite, nullptr);
  copySprite->SetColor(Color(0, 0, 1, 1));

  engine::Mesh* original = sprite->Object().Get<engine::MeshSource>()->mesh.Get();
  engine::Mesh* copied = copy.Get<engine::MeshSource>()->mesh.Get();
  ASSERT_NE(original, nullptr);
  ASSERT_NE(copied, nullptr);
  EXPECT_NE(original, copied) << "each sprite draws its own mesh";
  ASSERT_EQ(original->Colors().size(), 4u);
  for (const Color& c : original->Colors()) EXPECT_EQ(c, Color(1, 0, 0, 1)) << "the original keeps its colour";
  ASSERT_EQ(copied->Colors().size(), 4u);
  for (const Color& c : copied->Colors()) EXPECT_EQ(c, Color(0, 0, 1, 1));
  EXPECT_EQ(copy.Get<engine::MeshDraw>()->Bounds(), Bounds(Vec3(), Vec3(1, 1, 0))) << "the copy's mesh is built";
}

TEST_F(ToolkitSpriteFaultTest, ColliderBoundsFollowTheScale) {
  struct Row {
    const char* label;
    Vec3 scale;
    Bounds expected;
  };
  // The definition's collider box is 1 x 1 around the origin.
  const Row rows[] = {
      {"unscaled", Vec3(1, 1, 1), Bounds(Vec3(), Vec3(1, 1, 0))},
      {"stretched", Vec3(2, 3, 1), Bounds(Vec3(), Vec3(2, 3, 0))},
      {"mirrored", Vec3(-2, 1, 1), Bounds(Vec3(), Vec3(2, 1, 0))},
  };
  // A scale of -2 flips the box, but its size has to stay positive, so the mirrored row expects a
  // width of 2 and not -2. ForceBuild applies the new scale before the box is read.
  for (const Row& row : rows) {
    SCOPED_TRACE(row.label);
    sprite->scale = row.scale;
    sprite->ForceBuild();
    EXPECT_EQ(sprite->ColliderBounds(), row.expected);
  }
}

}  // namespace
