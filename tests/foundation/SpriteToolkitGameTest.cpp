/*
 * Checks the static listener registry for sprite events, then the component that switches shader
 * keywords on for the sprite on its own object. Both fixtures build small worlds on EngineTest.
 * Events start in the toolkit side, through ToolkitSprite or ToolkitListeners, and arrive in
 * recording listeners whose contents the tests compare. The keyword tests depend on order: the
 * sprite must be set before the keyword component runs its creation step.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/render/MeshDraw.h"
#include "engine/render/Shader.h"
#include "engine/sprites/SpriteCollectionData.h"
#include "engine/sprites/ToolkitListeners.h"
#include "engine/sprites/ToolkitSprite.h"
#include "foundation/SpriteAnimation/SpriteGlobalEvents.h"
#include "foundation/SpriteAnimation/SpriteSetKeywords.h"
#include "tests/support/TestWorld.h"

namespace {

// Counts questions and keeps the names it was handed, so a test can tell a listener that answered
// false from one that was not asked.
struct Listener final : SpriteGlobalEvents::IListener {
  explicit Listener(bool frozen) : frozen(frozen) {}
  void ColliderUpdated(engine::SceneObject& gameObject) override { colliders.push_back(gameObject.name); }
  void TilemapChunkCreated(engine::SceneObject& grandChild) override { chunks.push_back(grandChild.name); }
  bool IsFrozenCameraRendering() override {
    ++asked;
    return frozen;
  }
  bool frozen;
  int asked = 0;
  std::vector<std::string> colliders;
  std::vector<std::string> chunks;
};

class SpriteGlobalEventsTest : public testsupport::EngineTest {
 protected:
  void TearDown() override {
    for (Listener* l : added) SpriteGlobalEvents::RemoveListener(l);
    EngineTest::TearDown();
  }
  void Add(Listener& l) {
    SpriteGlobalEvents::AddListener(&l);
    added.push_back(&l);
  }
  std::vector<Listener*> added;
};

TEST_F(SpriteGlobalEventsTest, FrozenRenderingIsFalseWithoutListeners) {
  EXPECT_FALSE(SpriteGlobalEvents::IsFrozenCameraRendering());
  EXPECT_FALSE(engine::ToolkitListeners::IsFrozenCameraRendering());
}

TEST_F(SpriteGlobalEventsTest, TheFirstTrueAnswerWinsAndLaterListenersAreNotAsked) {
  // All three are registered in this order, and `never` would also answer true, so only its count
  // of 0 shows that asking stopped at `yes`.
  Listener no(false), yes(true), never(true);
  Add(no);
  Add(yes);
  Add(never);
  EXPECT_TRUE(engine::ToolkitListeners::IsFrozenCameraRendering()) << "the toolkit asks through the registry";
  EXPECT_EQ(no.asked, 1);
  EXPECT_EQ(yes.asked, 1);
  EXPECT_EQ(never.asked, 0);
  // With both true answers gone only `no` is left, so the result has to fall back to false.
  SpriteGlobalEvents::RemoveListener(&yes);
  SpriteGlobalEvents::RemoveListener(&never);
  EXPECT_FALSE(SpriteGlobalEvents::IsFrozenCameraRendering());
}

TEST_F(SpriteGlobalEventsTest, ASpriteRebuildReachesEachListenerOnce) {
  Listener a(false), b(false);
  Add(a);
  // The second registration of `a` must have no effect: the sprite rebuild below may put "Hero" in
  // its list once, not twice.
  Add(a);
  Add(b);
  engine::SceneObject& sheet = engine::SceneObject::CreateIn(engine::World::AssetScene(), "Sheet", true);
  auto& collection = sheet.AddComponent<engine::SpriteCollectionData>();
  collection.AddDefinition(engine::SpriteDefinition{});
  engine::SceneObject& hero = engine::SceneObject::Create("Hero");
  auto& sprite = hero.AddComponent<engine::ToolkitSprite>();
  // Index 0 is the definition added just above. Setting it rebuilds the sprite, and that raises
  // the collider event without a direct call from the test.
  ASSERT_TRUE(sprite.SetSprite(&collection, 0));
  EXPECT_EQ(a.colliders, std::vector<std::string>{"Hero"});
  EXPECT_EQ(b.colliders, std::vector<std::string>{"Hero"});
  engine::SceneObject& chunk = engine::SceneObject::Create("Chunk 0");
  SpriteGlobalEvents::TilemapChunkCreated(chunk);
  EXPECT_EQ(a.chunks, std::vector<std::string>{"Chunk 0"});
}

class SpriteSetKeywordsTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::SceneObject& sheet = engine::SceneObject::CreateIn(engine::World::AssetScene(), "Sheet", true);
    collection = &sheet.AddComponent<engine::SpriteCollectionData>();
    page = engine::Material::Create(engine::Shader::Find("Sprites/Default"));
    page->name = "Page";
    collection->materials = {page};
    collection->AddDefinition(engine::SpriteDefinition{});
  }
  engine::SpriteCollectionData* collection = nullptr;
  std::shared_ptr<engine::Material> page;
};

TEST_F(SpriteSetKeywordsTest, TurnsItsKeywordsOnForTheOwnSpriteAtCreation) {
  engine::SceneObject& object = engine::SceneObject::Create("Glow");
  // Kept inactive so that the keyword list can be filled before the setter's creation step runs.
  // That step runs at SetActive(true) and needs both the sprite and the keywords in place.
  object.SetActive(false);
  auto& sprite = object.AddComponent<engine::ToolkitSprite>();
  ASSERT_TRUE(sprite.SetSprite(collection, 0));
  auto& setter = object.AddComponent<SpriteSetKeywords>();
  // GLOW is listed twice to show that a repeated keyword does no harm.
  setter.keywords = {"GLOW", "CANVAS", "GLOW"};
  object.SetActive(true);
  EXPECT_TRUE(sprite.HasKeyword("GLOW"));
  EXPECT_TRUE(sprite.HasKeyword("CANVAS"));
  EXPECT_EQ(sprite.Renderer().SharedMaterial()->name, "Page (using keywords)");
  EXPECT_TRUE(sprite.Renderer().SharedMaterial()->IsKeywordEnabled("CANVAS"));
  // The keywords went to a separate material, named after the page with a suffix. The page itself
  // stays unchanged for other sprites that draw with it.
  EXPECT_FALSE(page->IsKeywordEnabled("GLOW"));
  EXPECT_TRUE(setter.Enabled());
}

TEST_F(SpriteSetKeywordsTest, DisablesItselfWithoutASprite) {
  engine::SceneObject& object = engine::SceneObject::Create("Bare");
  auto& setter = object.AddComponent<SpriteSetKeywords>();
  // This object is active, so the creation step already ran inside AddComponent, found no sprite
  // and turned the component off.
  EXPECT_FALSE(setter.Enabled());
}

}  // namespace
