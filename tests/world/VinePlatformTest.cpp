/*
 * Tests a platform hanging on a vine through its whole course: the cut, the fall, the landing, the
 * bob under the hero and the state kept between two visits to a room. MakeVine wires platform and
 * vine together, and each test then acts on them by a slash, a message, a contact or a direct
 * call. The cut frees the platform's body, detectors below it react to enemies and terrain, and a
 * landing fixes the body again. Physics results show up after the world has been stepped, so tests
 * step or run it between acting and checking them.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Destroy.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/BoxShape.h"
#include "engine/physics/Contact2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/reflect/Messages.h"
#include "engine/reflect/Variant.h"

#include "combat/HealthManager.h"
#include "flow/GameManager.h"
#include "foundation/ObjectPool.h"
#include "persistence/PersistentBoolItem.h"
#include "tests/world/PlatformsTestKit.h"
#include "world/platforms/VinePlatform.h"
#include "world/platforms/VinePlatformCut.h"
#include "world/triggers/TriggerEnterEvent.h"

namespace {

using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;

constexpr int TerrainLayer = 8;
constexpr int HeroLayer = 9;
constexpr int EnemyLayer = 11;
constexpr int LandingLayer = 20;
constexpr int CrushLayer = 21;

class VinePlatformTest : public worldtest::PlatformsTest {
 protected:
  // Plain pointers to objects and components that live in the world; copying or dropping a Vine
  // neither copies nor destroys them.
  struct Vine {
    VinePlatform* platform = nullptr;
    VinePlatformCut* cut = nullptr;
    engine::BoxShape* box = nullptr;
    SceneObject* sprite = nullptr;
  };

  void SetUp() override {
    PlatformsTest::SetUp();
    // The landing detector meets only terrain, the enemy detector only enemies.
    for (int layer = 0; layer < 32; ++layer) {
      // True switches a pair of layers off. For layer 8 this line passes false and the next one
      // true, so terrain reaches the landing detector but not the enemy detector.
      engine::Physics2D::IgnoreLayerCollision(LandingLayer, layer, layer != TerrainLayer);
      engine::Physics2D::IgnoreLayerCollision(CrushLayer, layer, layer != EnemyLayer);
    }
    EnterScene("Crossroads_07");
    cutEffect = &Template("Vine Cut Effect");
    cutEffect->SetActive(false);
  }

  static SceneObject& Child(SceneObject& parent, const std::string& name, Vec3 local, bool active = true) {
    SceneObject& c = SceneObject::CreateIn(engine::World::ActiveScene(), name, active);
    // With false the child does not keep its world position; the offset set next counts from the
    // parent. Vec3(0, 1.5, 0) under a platform at y 3 puts the vine's centre at 4.5.
    c.Transform().SetParent(&parent.Transform(), false);
    c.Transform().SetLocalPosition(local);
    return c;
  }
  static engine::BoxShape& Trigger(SceneObject& o, Vec2 size, int layer) {
    o.SetLayer(layer);
    auto& box = o.AddComponent<engine::BoxShape>();
    box.SetSize(size);
    box.SetTrigger(true);
    return box;
  }

  // A 2 x 0.5 platform hanging at (x, 3) (top 3.25, bottom 2.75) on a vine reaching from 3.5 to
  // 5.5; built in the active room under the name "Vine Platform".
  Vine MakeVine(float x, bool persistent = false) {
    Vine v;
    SceneObject& o = Platform("Vine Platform", Vec2(x, 3), Vec2(2, 0.5f));
    // A kinematic body ignores gravity, so the platform hangs still until the cut makes it
    // dynamic.
    o.AddComponent<engine::Body2D>().SetType(engine::BodyType2D::Kinematic);
    v.box = o.Get<engine::BoxShape>();
    v.platform = &o.AddComponent<VinePlatform>();
    if (persistent) o.AddComponent<PersistentBoolItem>();
    VinePlatform& p = *v.platform;
    p.collider = engine::Ref<engine::Shape2D>(v.box);
    // The sprite is a child of its own, so a bob can raise it while the collider stays where it
    // is.
    v.sprite = &Child(o, "Sprite", Vec3());
    p.platformSprite = engine::Ref<SceneObject>(v.sprite);
    p.activatedSprite = engine::Ref<SceneObject>(&Child(o, "Landed Sprite", Vec3(), false));
    p.playerLandSound = engine::Ref<engine::SoundClip>(&Clip("Bob", 100));
    p.landSound = engine::Ref<engine::SoundClip>(&Clip("Slam", 100));
    p.acidSplashSound = engine::Ref<engine::SoundClip>(&Clip("Acid Splash", 100));
    // This trigger spans y 2.70 to 2.80, across the platform's bottom at 2.75. Being 1.8 wide
    // under a platform of 2, it ends 0.1 short of each side.
    SceneObject& landing = Child(o, "Landing Detector", Vec3(0, -0.25f, 0));
    Trigger(landing, Vec2(1.8f, 0.1f), LandingLayer);
    p.landingDetector = engine::Ref<TriggerEnterEvent>(&landing.AddComponent<TriggerEnterEvent>());
    // This trigger spans y 2.5 to 2.9 and so reaches 0.25 below the platform, meeting an enemy
    // before the platform's own collider does.
    SceneObject& crush = Child(o, "Enemy Detector", Vec3(0, -0.3f, 0));
    Trigger(crush, Vec2(2, 0.4f), CrushLayer);
    p.enemyDetector = engine::Ref<TriggerEnterEvent>(&crush.AddComponent<TriggerEnterEvent>());
    p.slamEffect = engine::Ref<SceneObject>(&Child(o, "Slam", Vec3(), false));
    SceneObject& dust = Child(o, "Land Dust", Vec3());
    p.landParticles = {engine::Ref<engine::ParticleEmitter>(&dust.AddComponent<engine::ParticleEmitter>())};
    // With autoplay off, an emitter found playing later must have been started by the landing.
    p.landParticles[0]->main.playOnEnable = false;

    SceneObject& vine = Child(o, "Vine", Vec3(0, 1.5f, 0));
    Trigger(vine, Vec2(0.2f, 2), 0);
    v.cut = &vine.AddComponent<VinePlatformCut>();
    v.cut->body = engine::Ref<engine::Body2D>(o.Get<engine::Body2D>());
    v.cut->sprites = engine::Ref<SceneObject>(&Child(vine, "Vine Sprites", Vec3()));
    v.cut->cutParticles = engine::Ref<SceneObject>(&Child(vine, "Cut Particles", Vec3(), false));
    // The offset differs from the vine's centre in x and z, so a test can tell an effect placed at
    // the cut point from one placed at the vine.
    v.cut->cutPointParticles = engine::Ref<SceneObject>(&Child(vine, "Cut Point", Vec3(0.3f, 0, 0.5f), false));
    v.cut->cutEffectPrefab = engine::Ref<SceneObject>(cutEffect);
    v.cut->cutSound = engine::Ref<engine::SoundClip>(&Clip("Vine Cut", 100));
    // Activation comes after all references are set, so code that runs on it finds them filled.
    o.SetActive(true);
    Step1();
    return v;
  }
  // The floor is centred at y -1 and 1 high, so its top is at -0.5; it reaches 5 to each side of
  // x.
  static SceneObject& Terrain(float x) {
    SceneObject& floor = SceneObject::Create("Floor");
    floor.SetLayer(TerrainLayer);
    floor.Transform().SetPosition(Vec3(x, -1, 0));
    floor.AddComponent<engine::BoxShape>().SetSize({10, 1});
    return floor;
  }
  // Sounds of the cut, the landing and the bob are all counted on the platform's own source; the
  // vine has none here.
  static const engine::SoundSource& Source(const Vine& v) { return *v.platform->Object().Get<engine::SoundSource>(); }
  // True between cut and landing: the body is kinematic both while hanging and once landed.
  static bool Falling(const Vine& v) {
    return v.platform->Object().Get<engine::Body2D>()->Type() == engine::BodyType2D::Dynamic;
  }

  SceneObject* cutEffect = nullptr;
};

TEST_F(VinePlatformTest, OnlySidewaysSlashesCutTheVine) {
  struct Row {
    float direction;
    bool cuts;
  };
  // The lower end of a cutting range belongs to it and the upper end does not: 135 cuts, 45 and
  // 225 do not. A turn just short of full, 359.9, misses, while 360 and 400 cut.
  const Row rows[] = {{0, true},       {44.9f, true}, {45, false},    {90, false},  {134.9f, false},
                      {135, true},     {180, true},   {224.9f, true}, {225, false}, {270, false},
                      {359.9f, false}, {360, true},   {400, true}};
  float x = 0.0f;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.direction);
    // Each row builds its vine 10 further on, clear of those built for earlier rows.
    x += 10.0f;
    const Vine v = MakeVine(x);
    Slash(Vec2(x, 4.5f), row.direction);
    Step1(2);
    EXPECT_EQ(v.cut->Activated(), row.cuts);
    EXPECT_EQ(Falling(v), row.cuts);
  }
  // A swing whose machine is missing reads as one to the right.
  x += 10.0f;
  const Vine v = MakeVine(x);
  // The angle given is 90, which cuts nothing in the table above, so a cut here shows that the
  // angle was not read.
  Slash(Vec2(x, 4.5f), 90.0f, false);
  Step1(2);
  EXPECT_TRUE(v.cut->Activated());
}

TEST_F(VinePlatformTest, ASlashMustBeLevelWithTheVine) {
  struct Row {
    float y;
    bool cuts;
  };
  // The vine's collider spans 3.5 to 5.5; the slash boxes reach into it in every row.
  const Row rows[] = {{5.6f, false}, {3.4f, false}, {5.5f, true}, {3.5f, true}};
  float x = 0.0f;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.y);
    x += 10.0f;
    const Vine v = MakeVine(x);
    Slash(Vec2(x, row.y), 0.0f);
    Step1(2);
    EXPECT_EQ(v.cut->Activated(), row.cuts);
  }
}

TEST_F(VinePlatformTest, ACutReleasesThePlatformOnceAndMarksThePoint) {
  const Vine v = MakeVine(0.0f);
  Slash(Vec2(0, 4.0f), 180.0f);
  Step1(2);
  ASSERT_TRUE(v.cut->Activated());
  // This must stop the test on failure, because effects[0] is read below without another check.
  ASSERT_EQ(ObjectPool::CountSpawned(cutEffect), 1);
  std::vector<SceneObject*> effects;
  ObjectPool::GetSpawned(cutEffect, effects, false);
  EXPECT_FLOAT_EQ(effects[0]->Transform().Position().x, 0.3f);
  EXPECT_FLOAT_EQ(effects[0]->Transform().Position().z, 0.5f);
  const SceneObject& point = *v.cut->cutPointParticles;
  EXPECT_TRUE(point.OwnActive());
  EXPECT_FLOAT_EQ(point.Transform().Position().x, 0.3f);
  EXPECT_TRUE(v.cut->cutParticles->OwnActive());
  EXPECT_FALSE(v.cut->sprites->OwnActive());
  EXPECT_TRUE(v.cut->Object().OwnActive()) << "only the sprites go";
  EXPECT_TRUE(v.platform->enemyDetector->Object().OwnActive()) << "armed while it falls";
  EXPECT_FALSE(v.platform->respondOnLand);
  EXPECT_EQ(Played(Source(v), "Vine Cut"), 1);

  // This slash would cut a fresh vine; the unchanged counts show that a cut vine ignores it.
  Slash(Vec2(0, 4.0f), 0.0f);
  Step1(2);
  EXPECT_EQ(ObjectPool::CountSpawned(cutEffect), 1);
  EXPECT_EQ(Played(Source(v), "Vine Cut"), 1);

  // The cut hid just the sprites; Disable with true switches off the vine object itself.
  const engine::Variant all(true);
  EXPECT_EQ(engine::Message(v.cut->Object(), "Disable", &all, true), 1);
  EXPECT_FALSE(v.cut->Object().OwnActive());
}

TEST_F(VinePlatformTest, AFallingPlatformPassesThroughPropsAndEnemiesButNotTerrainOrTheHero) {
  struct Row {
    const char* what;
    int layer;
    bool passes;
  };
  const Row rows[] = {{"a prop", 0, true}, {"the hero", HeroLayer, false}};
  // One shake machine serves both rows, so the landing and crush counts are kept outside the loop
  // as running totals.
  engine::Machine& shake = CameraShake("AverageShake");
  float x = 0.0f;
  int landings = 0;
  int crushed = 0;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    x += 20.0f;
    SceneObject& floor = Terrain(x);
    SceneObject& obstacle = SceneObject::Create("Obstacle");
    obstacle.SetLayer(row.layer);
    obstacle.Transform().SetPosition(Vec3(x, 1.0f, 0));
    // The obstacle's top is at 1.1, between the platform's start and the floor, so a platform that
    // does not pass through it stops well above the terrain.
    obstacle.AddComponent<engine::BoxShape>().SetSize({1.5f, 0.2f});
    SceneObject& enemy = SceneObject::Create("Crawler");
    enemy.SetLayer(EnemyLayer);
    // The enemy covers y 1.75 to 2.25 under the platform's right half, above the obstacle, so it
    // is met first in both rows.
    enemy.Transform().SetPosition(Vec3(x + 0.5f, 2.0f, 0));
    enemy.AddComponent<engine::BoxShape>().SetSize({0.5f, 0.5f});
    // The death destroys the object, so the check after the run goes through this reference, not
    // through the raw enemy.
    const engine::Ref<engine::SceneObject> enemyRef(&enemy);
    enemy.AddComponent<HealthManager>().hp = 10;
    const Vine v = MakeVine(x);

    ASSERT_EQ(engine::Message(v.cut->Object(), "Cut", nullptr, true), 1);
    Run(2.0);
    // A crushing death splatters the enemy: its object is gone by now.
    EXPECT_EQ(enemyRef.Get(), nullptr) << "crushed on the way down";
    if (enemyRef.Get() == nullptr) ++crushed;
    EXPECT_EQ(engine::Physics2D::GetIgnoreCollision(*v.box, *obstacle.Get<engine::BoxShape>()), row.passes);
    EXPECT_FALSE(engine::Physics2D::GetIgnoreCollision(*v.box, *floor.Get<engine::BoxShape>()));
    const float bottom = v.box->Bounds().Min().y;
    if (!row.passes) {
      EXPECT_GT(bottom, 1.0f) << "resting on it";
      EXPECT_FALSE(v.platform->Activated());
      continue;
    }
    ++landings;
    // Terrain's top is at -0.5, so the bottom has come down 3.25 from 2.75.
    EXPECT_NEAR(bottom, -0.5f, 0.1f) << "on the terrain";
    EXPECT_TRUE(v.platform->Activated());
    const auto& body = *v.platform->Object().Get<engine::Body2D>();
    EXPECT_EQ(body.Type(), engine::BodyType2D::Kinematic);
    // A kinematic body still moves by its velocity, so a landing must clear both speeds as well as
    // change the type.
    EXPECT_EQ(body.Velocity(), Vec2(0, 0));
    EXPECT_EQ(body.AngularVelocity(), 0.0f);
    Run(0.5);
    EXPECT_FLOAT_EQ(v.box->Bounds().Min().y, bottom) << "it stays where it landed";
    EXPECT_FALSE(v.platform->enemyDetector->Object().OwnActive());
    EXPECT_TRUE(v.platform->slamEffect->OwnActive());
    EXPECT_TRUE(v.platform->landParticles[0]->IsPlaying());
    EXPECT_GE(Played(Source(v), "Slam"), 1);
    // Each landing shakes the camera once, and so does each splatter death.
    EXPECT_EQ(Heard(shake), landings + crushed);
  }
}

// A spin picked up on the way down must not turn the landed platform for ever.
TEST_F(VinePlatformTest, APlatformSpinningAsItLandsStopsTurning) {
  const Vine v = MakeVine(0.0f);
  ASSERT_EQ(engine::Message(v.cut->Object(), "Cut", nullptr, true), 1);
  Step1();
  auto& body = *v.platform->Object().Get<engine::Body2D>();
  ASSERT_TRUE(Falling(v));
  body.SetAngularVelocity(90.0f);
  Step1();
  ASSERT_NE(body.AngularVelocity(), 0.0f) << "spinning as it lands";
  // There is no floor in this test, so the landing is called by hand while the body is known to be
  // turning.
  v.platform->Land();
  EXPECT_EQ(body.Type(), engine::BodyType2D::Kinematic);
  EXPECT_EQ(body.AngularVelocity(), 0.0f);
  const float turned = v.platform->Transform().Euler().z;
  Run(0.5);
  EXPECT_NEAR(v.platform->Transform().Euler().z, turned, 1e-4f) << "it stays as it landed";
}

TEST_F(VinePlatformTest, TheHeroLandingOnTopBobsTheSprite) {
  struct Row {
    const char* what;
    Vec2 from;
    Vec2 velocity;
    bool bobs;
  };
  // Both heroes start 0.05 away: from above, the bottom is at 3.3 against a top of 3.25; at the
  // side, the left edge is at 1.05 against 1.0.
  const Row rows[] = {{"from above", {0, 3.8f}, {0, -2}, true}, {"at the side", {1.55f, 3}, {-2, 0}, false}};
  float x = 0.0f;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    x += 10.0f;
    const Vine v = MakeVine(x);
    SceneObject& hero = Mover("Hero", Vec2(x + row.from.x, row.from.y), Vec2(1, 1), HeroLayer, row.velocity);
    Run(0.2);
    // Being stopped proves contact, so a missing bob in the side row is not just a miss.
    EXPECT_NEAR(hero.Get<engine::Body2D>()->Velocity().Magnitude(), 0.0f, 1e-3f) << "it touched the platform";
    EXPECT_EQ(Played(Source(v), "Bob"), row.bobs ? 1 : 0);
    EXPECT_EQ(v.sprite->Transform().Position().y > 3.1f, row.bobs) << "raised by the curve";
    Run(0.5);
    EXPECT_FLOAT_EQ(v.sprite->Transform().Position().y, 3.0f);
  }

  // Flush with the top (bottom equal to top) counts; nothing moves the body-less box.
  x += 10.0f;
  const Vine v = MakeVine(x);
  SceneObject& flush = SceneObject::Create("Flush");
  flush.SetLayer(HeroLayer);
  // Centre 3.75 less half the height gives 3.25, the platform's top. These numbers are exact in
  // binary, so the comparison below can ask for equality.
  flush.Transform().SetPosition(Vec3(x, 3.75f, 0));
  auto& box = flush.AddComponent<engine::BoxShape>();
  box.SetSize({1, 1});
  Step1();
  ASSERT_EQ(box.Bounds().Min().y, v.box->Bounds().Max().y);
  // The contact is handed over directly, since no movement brings the two boxes together.
  v.platform->OnContactBegin(ContactBy(*v.box, box, Vec2(0, -1)));
  EXPECT_EQ(Played(Source(v), "Bob"), 1);
}

TEST_F(VinePlatformTest, ACutDuringABobPutsTheSpriteBack) {
  const Vine v = MakeVine(0.0f);
  Mover("Hero", Vec2(0, 3.8f), Vec2(1, 1), HeroLayer, Vec2(0, -2));
  Run(0.2);
  ASSERT_GT(v.sprite->Transform().Position().y, 3.1f);
  v.cut->Cut();
  // No step runs between the cut and this check, so Cut itself must put the sprite back.
  EXPECT_FLOAT_EQ(v.sprite->Transform().Position().y, v.platform->Object().Transform().Position().y);
  // The local offset is compared because the world height changes as the platform falls.
  const float offset = v.sprite->Transform().LocalPosition().y;
  Run(0.5);
  EXPECT_FLOAT_EQ(v.sprite->Transform().LocalPosition().y, offset) << "no bob goes on while it falls";
}

TEST_F(VinePlatformTest, AfterALandingTheRoomShowsTheLandedPlatformWithoutCollider) {
  Terrain(0.0f);
  const Vine first = MakeVine(0.0f, true);
  first.cut->Cut();
  ASSERT_GE(RunUntil([&] { return first.platform->Activated(); }, 2.0), 0.0);
  // The state has to be saved before the room is entered again; the second platform is then built
  // under the same name in a room of the same name.
  gm->SavePersistentObjects.Raise();
  EnterScene("Crossroads_07");
  // Clearing the log here limits the error count below to the second platform.
  log.Clear();

  const Vine again = MakeVine(0.0f, true);
  EXPECT_TRUE(again.platform->Activated());
  EXPECT_FALSE(again.sprite->OwnActive());
  EXPECT_TRUE(again.platform->activatedSprite->OwnActive());
  EXPECT_FALSE(again.platform->landingDetector->Object().OwnActive());
  EXPECT_FALSE(again.box->Enabled());
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0) << "the item never looks for a machine";
  EXPECT_EQ(Played(Source(again), "Slam"), 0) << "nothing replays";
}

TEST_F(VinePlatformTest, AnAcidLanderSettlesExactlyAtTheAcid) {
  engine::Machine& shake = CameraShake("AverageShake");
  SceneObject& splash = Template("Acid Splash");
  splash.SetActive(false);
  const Vine v = [&] {
    Vine made = MakeVine(0.0f);
    return made;
  }();
  // These settings come after activation but before the cut, in time for the fall that uses them.
  v.platform->acidLander = true;
  v.platform->acidTargetY = 1.0f;
  v.platform->acidSplashPrefab = engine::Ref<SceneObject>(&splash);
  v.cut->Cut();
  ASSERT_GE(RunUntil([&] { return v.platform->Activated(); }, 2.0), 0.0);
  // A fall in fixed steps would seldom stop right at 1.0, so equality shows the platform being set
  // to the target by its bottom edge; its centre is then at 1.25.
  EXPECT_FLOAT_EQ(v.box->Bounds().Min().y, 1.0f);
  EXPECT_EQ(v.platform->Object().Get<engine::Body2D>()->Type(), engine::BodyType2D::Kinematic);
  EXPECT_EQ(Played(Source(v), "Acid Splash"), 1);
  EXPECT_EQ(Played(Source(v), "Slam"), 1);
  EXPECT_EQ(Heard(shake), 0) << "acid makes no shake";
  const SceneObject* copy = engine::World::FindByName("Acid Splash(Clone)");
  EXPECT_EQ(copy, nullptr) << "the template was inactive, so is its copy";
  Run(1.0);
  EXPECT_FLOAT_EQ(v.box->Bounds().Min().y, 1.0f) << "it stays";
  EXPECT_EQ(Played(Source(v), "Slam"), 1) << "landed once";
}

}  // namespace
