/*
 * Checks that sprite components come out of scene data and out of copies with their settings
 * intact. One test writes a scene as JSON, loads it additively, runs a frame and reads the
 * components back by object name. The other two build a template in the asset scene, copy it with
 * Instantiate and read the copy. Expected ids and widths rest on squares of different sides, so a
 * wrong definition shows up as a wrong number.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Scenes.h"
#include "engine/sprites/PixelCamera.h"
#include "engine/sprites/SpriteCollectionData.h"
#include "engine/sprites/TileMap.h"
#include "engine/sprites/ToolkitSprite.h"
#include "tests/engine/scene/SceneTestWorld.h"

namespace {

using engine::Color;
using engine::SceneObject;
using engine::SpriteCollectionData;
using engine::ToolkitSprite;
using engine::Vec3;

engine::SpriteDefinition Square(const char* name, float size) {
  engine::SpriteDefinition d;
  d.name = name;
  const float h = size / 2;
  d.positions = {Vec3(-h, -h, 0), Vec3(h, -h, 0), Vec3(-h, h, 0), Vec3(h, h, 0)};
  d.uvs = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
  d.localBounds = engine::Bounds(Vec3(), Vec3(size, size, 0));
  return d;
}

class SpritesRegistrationTest : public scenetest::SceneTest {};

TEST_F(SpritesRegistrationTest, SceneFileSetsCollectionSpriteTileMapAndPixelCamera) {
  Write("scenes/Level.json", R"({"objects": [
    {"name": "Collection", "components": [{"type": "SpriteCollectionData", "fields": {"collectionName": "Hero",
       "definitions": [{"name": "idle", "positions": [[-1, -1, 0], [1, 1, 0]]}, {"name": "run"}]}}]},
    {"name": "Hero", "components": [{"type": "ToolkitSprite", "fields": {"collection": {"ref": "Collection"},
       "spriteId": 1, "color": {"r": 1, "g": 0, "b": 0, "a": 0.5}}}]},
    {"name": "Map", "components": [{"type": "TileMap", "fields": {"width": 4, "height": 3, "tileSize": [0.5, 2]}}]},
    {"name": "View", "components": [{"type": "PixelCamera", "fields": {"zoom": 2, "nativeResolution": [640, 360],
       "viewportRect": {"x": 0, "y": 0.1, "width": 1, "height": 0.8}}}]}]})");
  engine::Scenes::Load("Level", engine::LoadMode::Additive);
  Frames(1);
  SceneObject* hero = engine::World::FindByName("Hero");
  ASSERT_NE(hero, nullptr);
  ToolkitSprite* sprite = hero->Get<ToolkitSprite>();
  ASSERT_NE(sprite, nullptr);
  // The ref in the scene data names an object, while this field leads to the collection component
  // on it; null would mean the link was not resolved.
  ASSERT_NE(sprite->collection.Get(), nullptr);
  EXPECT_EQ(sprite->collection->collectionName, "Hero");
  // Ids are positions in the definitions array, so "run", the second entry, has id 1, which is
  // also the spriteId given to Hero.
  EXPECT_EQ(sprite->collection->SpriteIdByName("run"), 1);
  ASSERT_NE(sprite->CurrentDefinition(), nullptr);
  EXPECT_EQ(sprite->CurrentDefinition()->name, "run");
  EXPECT_EQ(sprite->GetColor(), Color(1, 0, 0, 0.5f));
  engine::TileMap* map = engine::World::FindByName("Map")->Get<engine::TileMap>();
  // 4 tiles of 0.5 across give 2, and 3 tiles of 2 down give 6. With unequal tile sides, swapped
  // axes would show.
  EXPECT_FLOAT_EQ(map->WidthInUnits(), 2.0f);
  EXPECT_FLOAT_EQ(map->HeightInUnits(), 6.0f);
  engine::PixelCamera* view = engine::World::FindByName("View")->Get<engine::PixelCamera>();
  EXPECT_FLOAT_EQ(view->zoom, 2.0f);
  EXPECT_FLOAT_EQ(view->nativeResolution.x, 640.0f);
  EXPECT_FLOAT_EQ(view->viewportRect.height, 0.8f);
}

TEST_F(SpritesRegistrationTest, CopiedSpriteKeepsCollectionIdAndColourAndBuilds) {
  SceneObject& asset = SceneObject::CreateIn(engine::World::AssetScene(), "Collection", true);
  SpriteCollectionData& collection = asset.AddComponent<SpriteCollectionData>();
  collection.AddDefinition(Square("small", 1.0f));
  collection.AddDefinition(Square("big", 3.0f));

  SceneObject& tmpl = SceneObject::CreateIn(engine::World::AssetScene(), "Enemy", true);
  ToolkitSprite& sprite = tmpl.AddComponent<ToolkitSprite>();
  sprite.collection = &collection;
  sprite.spriteId = 1;
  sprite.SetColor(Color(0.2f, 0.4f, 0.6f, 1.0f));

  SceneObject& copy = engine::Instantiate(tmpl);
  ToolkitSprite* c = copy.Get<ToolkitSprite>();
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->collection.Get(), &collection) << "a collection outside the template stays shared";
  EXPECT_EQ(c->spriteId, 1);
  EXPECT_EQ(c->GetColor(), Color(0.2f, 0.4f, 0.6f, 1.0f));
  // Built in its creation step from the copied settings: the big square's box.
  EXPECT_GE(c->BuildCount(), 1);
  // A width of 3 proves that id 1 was in place when the mesh was built; the small square would
  // give 1.
  EXPECT_FLOAT_EQ(c->LocalBounds().Size().x, 3.0f);
}

TEST_F(SpritesRegistrationTest, CopiedCollectionCarriesItsDefinitions) {
  SceneObject& tmpl = SceneObject::CreateIn(engine::World::AssetScene(), "Sheet", true);
  SpriteCollectionData& collection = tmpl.AddComponent<SpriteCollectionData>();
  collection.collectionName = "Sheet";
  collection.AddDefinition(Square("a", 1.0f));
  collection.AddDefinition(Square("b", 2.0f));
  // Here the collection sits on the copied object itself, so the copy gets a component of its own
  // and the definitions have to travel with it.
  SceneObject& copy = engine::Instantiate(tmpl);
  SpriteCollectionData* c = copy.Get<SpriteCollectionData>();
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->collectionName, "Sheet");
  // A wrong count ends the test here, before Definition(1) is dereferenced below.
  ASSERT_EQ(c->Count(), 2);
  EXPECT_EQ(c->SpriteIdByName("b"), 1);
  EXPECT_FLOAT_EQ(c->Definition(1)->localBounds.Size().x, 2.0f);
}

}  // namespace
