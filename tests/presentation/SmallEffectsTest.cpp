/*
 * Checks three small visual components: a painter that tints the splats it touched after a delay,
 * a crystal that picks its size on activation, and a dash effect that shows a different child for
 * each kind of ground. Timed behaviour is driven by frames of a fixed length and random choices by
 * scripted unit draws, which the fixture clears afterwards. The dash tests also go through the
 * object pool, since the effect picks its children when spawned and hands itself back after a
 * while.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BoxShape.h"
#include "engine/render/SpriteDraw.h"
#include "foundation/ObjectPool.h"
#include "hero/HeroController.h"
#include "persistence/PlayerData.h"
#include "presentation/ColourPainter.h"
#include "presentation/CrystalPieceSize.h"
#include "presentation/DashEffect.h"
#include "tests/flow/SceneEntryFixture.h"

namespace {

class SmallEffectsTest : public flowtest::SceneEntryTest {
 protected:
  // Draws left in the global script would otherwise reach the next test.
  void TearDown() override {
    engine::Random::ClearScript();
    SceneEntryTest::TearDown();
  }
};

// ---- Colour painter ----

TEST_F(SmallEffectsTest, ColourPainterPaintsTaggedSplatsAfterItsDelay) {
  struct Row {
    float delay;
    int framesBeforePaint;
  };
  // framesBeforePaint counts the 0.05 s frames that pass unpainted. A delay of 0 paints in the
  // first frame; a delay of 0.1 leaves two frames untouched and paints in the third.
  for (const Row& row : {Row{0.0f, 0}, Row{0.1f, 2}}) {
    SCOPED_TRACE(row.delay);
    engine::SceneObject& object = MakeRoot("Painter");
    engine::BoxShape& box = object.AddComponent<engine::BoxShape>();
    ColourPainter& painter = object.AddComponent<ColourPainter>();
    painter.colour = engine::Color(1.0f, 0.0f, 0.0f, 1.0f);
    painter.delay = row.delay;
    // Switched off first, so that finding it on proves that DoPaint() opened the collider for
    // collecting splats.
    box.SetEnabled(false);
    painter.DoPaint();
    EXPECT_TRUE(box.Enabled());

    engine::SceneObject& splat = MakeRoot("Splat");
    splat.tag = "Extra Tag";
    engine::SpriteDraw& tinted = splat.AddComponent<engine::SpriteDraw>();
    engine::Shape2D& splatShape = splat.AddComponent<engine::BoxShape>();
    engine::SceneObject& other = MakeRoot("Other");
    engine::SpriteDraw& untouched = other.AddComponent<engine::SpriteDraw>();
    engine::Shape2D& otherShape = other.AddComponent<engine::BoxShape>();
    engine::Component& notices = painter;
    // Both shapes are reported in the same way and differ only in their object's tag, so a list of
    // one entry shows that the tag is what admits a splat.
    notices.OnTriggerBegin(splatShape);
    notices.OnTriggerBegin(otherShape);
    ASSERT_EQ(painter.splatList.size(), 1u);

    Frames(row.framesBeforePaint, 0.05);
    // With a delay of 0 no frame has run yet, so there is no waiting period to check.
    if (row.framesBeforePaint > 0) {
      EXPECT_EQ(tinted.color, engine::Color::White());
    }
    Frames(1, 0.05);
    EXPECT_EQ(tinted.color, painter.colour);
    EXPECT_EQ(untouched.color, engine::Color::White());
    // After painting, the painter closes itself: its collider is off again and it is no longer
    // active, so later contacts find it shut until the next DoPaint().
    EXPECT_FALSE(box.Enabled());
    EXPECT_FALSE(painter.active);
  }
}

// ---- Crystal pieces ----

TEST_F(SmallEffectsTest, CrystalPiecesAreMostlySmall) {
  struct Row {
    const char* name;
    float sizeDraw;   // the unit behind the 0..100 draw
    float scaleDraw;  // the unit behind the scale
    float scale;
  };
  // The draw is cut to a whole number: 0.745 gives 74 and is small, 0.75 gives 75 and is large.
  // Small scales run from 0.65 to 0.85 and large ones from 0.9 to 1.2, and the second draw picks
  // the place in that range.
  const std::vector<Row> rows = {
      {"74 is small, at its least", 0.745f, 0.0f, 0.65f},
      {"0 is small, at its most", 0.0f, 1.0f, 0.85f},
      {"75 is large, at its least", 0.75f, 0.0f, 0.9f},
      {"99 is large, at its most", 0.999f, 1.0f, 1.2f},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    engine::SceneObject& object = engine::SceneObject::CreateIn(engine::World::ActiveScene(), "Crystal", false);
    object.Transform().SetPosition({2.0f, 3.0f, 5.0f});
    object.AddComponent<CrystalPieceSize>();
    // The order matters: the draw that is 1 in all rows is read first, then the size, then the
    // scale. Another draw added before these would shift the rest.
    engine::Random::Script({1.0f, row.sizeDraw, row.scaleDraw});
    // Position and scale are checked with no frame in between, so they have to be set during
    // activation.
    object.SetActive(true);
    EXPECT_NEAR(object.Transform().Position().z, 0.01f, 1e-6f);
    EXPECT_EQ(object.Transform().Position().x, 2.0f);
    EXPECT_NEAR(object.Transform().LocalScale().x, row.scale, 1e-5f);
    // One draw serves both axes, which keeps the piece's proportions.
    EXPECT_EQ(object.Transform().LocalScale().y, object.Transform().LocalScale().x);
  }
}

// ---- Dash puff ----

class DashEffectTest : public SmallEffectsTest {
 protected:
  void SetUp() override {
    SmallEffectsTest::SetUp();
    engine::SceneObject& poolObject = MakeRoot("Global Pool");
    poolObject.Transform().SetParent(&manager->Object().Transform());
    poolObject.AddComponent<ObjectPool>();
    prefab = &engine::SceneObject::CreateIn(engine::World::AssetScene(), "Dash Effect", true);
    // The order of these names fixes the child indexes used below and the columns of Shown(). The
    // children are active in the prefab, so a false in the tables means that the effect hid them.
    for (const char* name : {"Puff", "Dust", "Bone", "Grass", "Water"}) {
      engine::SceneObject& child = engine::SceneObject::CreateIn(engine::World::AssetScene(), name, true);
      child.Transform().SetParent(&prefab->Transform());
    }
    DashEffect& effect = prefab->AddComponent<DashEffect>();
    effect.heroDashPuff = Child(*prefab, 0);
    effect.dashDust = Child(*prefab, 1);
    effect.dashBone = Child(*prefab, 2);
    effect.dashGrass = Child(*prefab, 3);
    effect.waterCut = Child(*prefab, 4);
  }

  // The index must be below the child count, as the child is dereferenced directly.
  static engine::Ref<engine::SceneObject> Child(engine::SceneObject& parent, int index) {
    return engine::Ref<engine::SceneObject>(&parent.Transform().Child(index)->Object());
  }

  // Puff, dust, bone, grass, water.
  static std::vector<bool> Shown(engine::SceneObject& made) {
    std::vector<bool> shown;
    const engine::Transform& t = made.Transform();
    for (int i = 0; i < t.ChildCount(); ++i) shown.push_back(t.Child(i)->Object().OwnActive());
    return shown;
  }

  engine::SceneObject* prefab = nullptr;
};

TEST_F(DashEffectTest, ShowsTheBurstOfTheGround) {
  HeroController& hero = MakeHero();
  // The ground is looked at only once the hero is in position; with this false, nothing would
  // show, as the last test checks.
  hero.isHeroInPosition = true;
  struct Row {
    int ground;
    std::vector<bool> shown;
  };
  // Ground 0 adds dust to the puff, 1 grass and 2 bone. Ground 3 shows the water alone, 6 shows
  // nothing, and 4 comes out the same as 0.
  const std::vector<Row> rows = {
      {0, {true, true, false, false, false}}, {1, {true, false, false, true, false}},
      {2, {true, false, true, false, false}}, {3, {false, false, false, false, true}},
      {6, {false, false, false, false, false}}, {4, {true, true, false, false, false}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.ground);
    // Must be set before the spawn, because the effect picks its children while it is being
    // spawned.
    data->environmentType = row.ground;
    engine::SceneObject* made = ObjectPool::Spawn(prefab);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(Shown(*made), row.shown);
    // Going back to the pool lets the next row reuse this copy, so the effect also has to hide
    // what the previous ground had shown.
    ObjectPool::Recycle(made);
  }
}

TEST_F(DashEffectTest, BeforeTheHeroIsInPositionShowsNothingButStillReturns) {
  HeroController& hero = MakeHero();
  hero.isHeroInPosition = false;
  engine::SceneObject* made = ObjectPool::Spawn(prefab);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(Shown(*made), std::vector<bool>(5, false));
  // Still out after 10 * 0.05 = 0.5 s and back after 25 * 0.05 = 1.25 s, so even an effect that
  // shows nothing does not stay out of the pool.
  Frames(10, 0.05);
  EXPECT_TRUE(ObjectPool::IsSpawned(made));
  Frames(15, 0.05);
  EXPECT_FALSE(ObjectPool::IsSpawned(made));
}

}  // namespace
