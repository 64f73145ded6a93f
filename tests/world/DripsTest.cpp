/*
 * Spawns falling droplets, the dripper that flings them and two kinds of hanging drip in a stepped
 * world, and checks when they end, how they are drawn and where they go. A droplet test builds a
 * template, makes a pool for it, launches a copy and lets time pass through Frames at 0.02 s a
 * frame, so frame counts stand for durations. The pool then tells whether the copy is still out or
 * has been returned. The hanging drips are created inactive, given their fields and switched on
 * last.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/CircleShape.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteDraw.h"
#include "engine/render/Texture.h"
#include "engine/sprites/SpriteCollectionData.h"
#include "engine/sprites/ToolkitSprite.h"
#include "foundation/SpriteAnimation/SpriteAnimation.h"
#include "foundation/SpriteAnimation/SpriteAnimator.h"
#include "foundation/ObjectPool.h"
#include "hero/HeroController.h"
#include "tests/support/LogCapture.h"
#include "tests/support/SpriteClips.h"
#include "tests/world/PropTestKit.h"
#include "world/props/Drip.h"
#include "world/props/Dripper.h"
#include "world/props/SpatterHoney.h"
#include "world/props/SpatterOrange.h"
#include "world/props/WaterDrip.h"

namespace {

using engine::Body2D;
using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;

// Layer of the solid surfaces in these tests; the water trigger is put on layer 4 instead.
constexpr int Terrain = 8;

class DripsTest : public worldtest::PropTest {
 protected:
  // Wires the three references of S by hand, so S must have rb2d, circleCollider and
  // spriteRenderer. The body is fetched rather than added, because passing true to Template
  // already provides one. No pool is made here: the orange droplet still has to get its sprites
  // first.
  template <class S>
  SceneObject& DropletTemplate(const char* name) {
    SceneObject& t = Template(name, true);
    t.SetLayer(12);
    auto& circle = t.AddComponent<engine::CircleShape>();
    circle.SetRadius(0.1f);
    auto& draw = t.AddComponent<engine::SpriteDraw>();
    S& s = t.AddComponent<S>();
    s.rb2d = engine::Ref<Body2D>(t.Get<Body2D>());
    s.circleCollider = engine::Ref<engine::CircleShape>(&circle);
    s.spriteRenderer = engine::Ref<engine::SpriteDraw>(&draw);
    return t;
  }
  SceneObject& HoneyTemplate() {
    SceneObject& t = DropletTemplate<SpatterHoney>("Spatter Honey");
    ObjectPool::CreatePool(&t, 20, false);
    return t;
  }
  // A spriteCount below SpatterOrange::SpriteCount gives a template whose list is too short for
  // the whole splash. The pool is created after the sprites are added, so its copies come from a
  // finished template.
  SceneObject& OrangeTemplate(int spriteCount = SpatterOrange::SpriteCount, const char* name = "Spatter Orange") {
    SceneObject& t = DropletTemplate<SpatterOrange>(name);
    if (!texture) texture = engine::Texture::Create(8, 8);
    for (int i = 0; i < spriteCount; ++i) {
      sprites.emplace_back(engine::Sprite::Create(texture, {0.0f, 0.0f, 8.0f, 8.0f}));
      t.Get<SpatterOrange>()->sprites.emplace_back(sprites.back());
    }
    ObjectPool::CreatePool(&t, 20, false);
    return t;
  }
  // A copy launched from `at` at `velocity`, after its first frame.
  SceneObject& Launch(SceneObject& prefab, Vec2 at, Vec2 velocity) {
    // Launch steps no frame itself, so the droplet starts moving in the caller's next Frames call.
    SceneObject* copy = ObjectPool::Spawn(&prefab, Vec3(at.x, at.y, 0.0f));
    EXPECT_NE(copy, nullptr);
    copy->Get<Body2D>()->SetVelocity(velocity);
    return *copy;
  }
  // Finds the shown sprite by address and returns its place in `sprites`, or -1 if it is not in
  // there. The result equals the index in the template's own list as long as a test builds one
  // orange template; a second one would append its sprites behind the first.
  int SpriteIndex(const SceneObject& droplet) const {
    const engine::Sprite* shown = droplet.Get<engine::SpriteDraw>()->sprite.Get();
    for (size_t i = 0; i < sprites.size(); ++i) {
      if (sprites[i].get() == shown) return static_cast<int>(i);
    }
    return -1;
  }

  std::shared_ptr<engine::Texture> texture;
  // Owns the sprites that the orange templates refer to, and keeps them in creation order for
  // SpriteIndex.
  std::vector<std::shared_ptr<engine::Sprite>> sprites;
};

TEST_F(DripsTest, HoneyIgnoresAnImpactInItsFirstTenthOfASecond) {
  SceneObject& prefab = HoneyTemplate();
  // The floor's top is at -0.5 + 0.3 = -0.2. The first droplet has radius 0.1 and starts at height
  // 0, so it has a gap of 0.1 to cross and moves 0.2 a step.
  Box("Floor", {0.0f, -0.5f}, {4.0f, 0.6f}, Terrain);
  // Lands on the floor in its first or second step, well inside the grace time.
  SceneObject& early = Launch(prefab, {0.0f, 0.0f}, {0.0f, -10.0f});
  Frames(4);
  EXPECT_TRUE(early.ActiveInTree()) << "an impact inside 0.1 s is ignored";
  EXPECT_TRUE(ObjectPool::IsSpawned(&early));
  // A later impact ends it: a droplet that reaches the floor after 0.1 s of flight.
  SceneObject& late = Launch(prefab, {1.5f, 1.2f}, {0.0f, -5.0f});
  Frames(5);
  EXPECT_TRUE(late.ActiveInTree()) << "still in the air";
  Frames(10);
  EXPECT_FALSE(ObjectPool::IsSpawned(&late));
  // The ignored one is still lying there until its 3 s run out.
  EXPECT_TRUE(ObjectPool::IsSpawned(&early));
  // The early droplet has been out for 19 frames by now; 150 more make 3.38 s, past its lifetime.
  Frames(150);
  EXPECT_FALSE(ObjectPool::IsSpawned(&early));
}

TEST_F(DripsTest, DropletsThatNeverHitEndAfterThreeSeconds) {
  SceneObject& honeyPrefab = HoneyTemplate();
  SceneObject& orangePrefab = OrangeTemplate();
  SceneObject& honey = Launch(honeyPrefab, {0.0f, 0.0f}, {1.0f, 0.0f});
  // Starting five units higher with the same velocity keeps the orange droplet clear of the honey
  // one, so neither can end the other early.
  SceneObject& orange = Launch(orangePrefab, {0.0f, 5.0f}, {1.0f, 0.0f});
  Frames(149);  // 2.98 s
  EXPECT_TRUE(ObjectPool::IsSpawned(&honey));
  EXPECT_EQ(orange.Get<SpatterOrange>()->State(), 0);
  // Two more frames bring the time to 3.02 s. The honey droplet goes straight back to its pool,
  // while the orange one first changes from state 0, in flight, to state 1, the splash.
  Frames(2);
  EXPECT_FALSE(ObjectPool::IsSpawned(&honey));
  auto* splash = orange.Get<SpatterOrange>();
  ASSERT_EQ(splash->State(), 1) << "splashes in mid-air";
  EXPECT_EQ(SpriteIndex(orange), 1);
  // A splash must stay where it is and hit nothing more, so the body turns kinematic and the
  // circle is switched off.
  EXPECT_EQ(orange.Get<Body2D>()->Type(), engine::BodyType2D::Kinematic);
  EXPECT_FALSE(orange.Get<engine::CircleShape>()->Enabled());
  EXPECT_EQ(orange.Transform().LocalScale().z, 0.0f);
  // Sprites 1 to 6 one after another, then back to the pool.
  std::vector<int> shown{SpriteIndex(orange)};
  // Notes a sprite only when it differs from the last one, so the result does not depend on how
  // many frames a sprite is held. The limit of 40 frames, 0.8 s, ends the loop if the droplet
  // never returns.
  for (int i = 0; i < 40 && ObjectPool::IsSpawned(&orange); ++i) {
    Frames(1);
    // The droplet may have gone back to the pool during this very frame, so it is checked again
    // before its sprite is read.
    if (ObjectPool::IsSpawned(&orange) && SpriteIndex(orange) != shown.back()) shown.push_back(SpriteIndex(orange));
  }
  EXPECT_FALSE(ObjectPool::IsSpawned(&orange));
  EXPECT_EQ(shown, (std::vector<int>{1, 2, 3, 4, 5, 6}));
}

TEST_F(DripsTest, OrangeSplashTurnsToTheSurfaceItHit) {
  SceneObject& prefab = OrangeTemplate();
  struct Row {
    const char* surface;
    Vec2 boxAt;
    Vec2 boxSize;
    Vec2 velocity;
    float rotation;
  };
  const Row rows[] = {
      {"floor", {0.0f, -1.0f}, {3.0f, 0.5f}, {0.0f, -10.0f}, 0.0f},
      {"ceiling", {0.0f, 1.0f}, {3.0f, 0.5f}, {0.0f, 10.0f}, 180.0f},
      {"wall on the right", {1.0f, 0.0f}, {0.5f, 3.0f}, {10.0f, 0.0f}, 90.0f},
      {"wall on the left", {-1.0f, 0.0f}, {0.5f, 3.0f}, {-10.0f, 0.0f}, 270.0f},
  };
  float x = 0.0f;
  for (const Row& row : rows) {
    // Moving 20 units along for each row keeps the droplets away from the surfaces of the earlier
    // rows.
    x += 20.0f;
    Box(row.surface, {x + row.boxAt.x, row.boxAt.y}, row.boxSize, Terrain);
    SceneObject& droplet = Launch(prefab, {x, 0.0f}, row.velocity);
    // The floor's top is at -0.75 and the droplet's underside at -0.1, so at 0.2 a step the hit
    // comes in about the fourth frame. Ten frames are enough to splash, but too few for the splash
    // to finish.
    Frames(10);
    ASSERT_TRUE(ObjectPool::IsSpawned(&droplet)) << row.surface;
    EXPECT_EQ(droplet.Get<SpatterOrange>()->State(), 1) << row.surface;
    EXPECT_NEAR(droplet.Transform().LocalEuler().z, row.rotation, 0.01f) << row.surface;
    // Gives the splash time to end before the next row starts.
    Frames(20);
  }
}

TEST_F(DripsTest, OrangeSplashOnATriggerSitsUprightAndHigher) {
  SceneObject& prefab = OrangeTemplate();
  // A trigger on layer 4 with its top at -1. The droplet passes into it instead of being stopped,
  // so the splash has no solid surface to turn to.
  Box("Water", {0.0f, -2.0f}, {4.0f, 2.0f}, 4, true);
  // The sideways speed tilts the flight, so an angle of 0 afterwards shows that the splash did not
  // keep the flight direction.
  SceneObject& droplet = Launch(prefab, {0.0f, 0.0f}, {-2.0f, -10.0f});
  float y = 0.0f;
  for (int i = 0; i < 20 && droplet.Get<SpatterOrange>()->State() == 0; ++i) {
    // Read before the frame is stepped, so that y ends up as the height just before the frame in
    // which the splash began.
    y = droplet.Transform().Position().y;
    Frames(1);
  }
  ASSERT_EQ(droplet.Get<SpatterOrange>()->State(), 1);
  EXPECT_NEAR(droplet.Transform().LocalEuler().z, 0.0f, 0.01f);
  // One step of flight (-0.2) and the lift of 0.65.
  EXPECT_NEAR(droplet.Transform().Position().y, y - 0.2f + 0.65f, 0.05f);
}

TEST_F(DripsTest, DropletsStretchAlongTheirFlight) {
  SceneObject& honeyPrefab = HoneyTemplate();
  SceneObject& orangePrefab = OrangeTemplate();
  // One droplet flies straight up and the other to the left, so the expected angles are 90 and 180
  // degrees.
  SceneObject& honey = Launch(honeyPrefab, {0.0f, 0.0f}, {0.0f, 20.0f});
  SceneObject& orange = Launch(orangePrefab, {0.0f, -10.0f}, {-20.0f, 0.0f});
  Frames(1);
  // The modifier is a random size for each droplet, so it is read back and checked against its
  // range of 0.7 to 1.3. The stretch is then tested relative to it: with a modifier of 1 the scale
  // would be 1.28 along the flight and 0.72 across.
  const float m = honey.Get<SpatterHoney>()->ScaleModifier();
  EXPECT_GE(m, 0.7f);
  EXPECT_LE(m, 1.3f);
  EXPECT_NEAR(honey.Transform().LocalScale().x, 1.28f * m, 1e-4f);
  EXPECT_NEAR(honey.Transform().LocalScale().y, 0.72f * m, 1e-4f);
  EXPECT_NEAR(honey.Transform().LocalEuler().z, 90.0f, 0.01f);
  const float n = orange.Get<SpatterOrange>()->ScaleModifier();
  EXPECT_NEAR(orange.Transform().LocalScale().x, 1.28f * n, 1e-4f);
  EXPECT_NEAR(orange.Transform().LocalScale().y, 0.72f * n, 1e-4f);
  EXPECT_NEAR(orange.Transform().LocalEuler().z, 180.0f, 0.01f);
}

TEST_F(DripsTest, OrangeTemplateWithTooFewSpritesLogsOnceAndNeverReadsPastTheList) {
  testsupport::LogCapture log;
  // Three sprites cover the flight and the first two splash pictures, so the later splash steps
  // have no sprite of their own.
  SceneObject& prefab = OrangeTemplate(3, "Spatter Orange Short");
  SceneObject& droplet = Launch(prefab, {0.0f, 0.0f}, {0.0f, 0.0f});
  Frames(1);
  EXPECT_EQ(log.Texts(engine::LogLevel::Error).size(), 1u) << "one line for the template, not one per copy";
  EXPECT_EQ(SpriteIndex(droplet), 0);
  // With the frame above this makes 151 frames, 3.02 s, enough for a droplet that hits nothing to
  // start its splash.
  Frames(150);
  ASSERT_EQ(droplet.Get<SpatterOrange>()->State(), 1);
  Frames(30);
  EXPECT_FALSE(ObjectPool::IsSpawned(&droplet)) << "the splash still ends";
}

TEST_F(DripsTest, DripperWithoutAHeroDoesNothing) {
  SceneObject& spatter = HoneyTemplate();
  SceneObject& prefab = Template("Dripper");
  prefab.AddComponent<Dripper>().spatterPrefab = engine::Ref<SceneObject>(&spatter);
  ObjectPool::CreatePool(&prefab, 1, false);
  SceneObject* dripper = ObjectPool::Spawn(&prefab, Vec3(0.0f, 0.0f, 0.0f));
  ASSERT_NE(dripper, nullptr);
  // Forty frames, 0.8 s, give a burst time to show if one were started without a hero.
  Frames(40);
  EXPECT_FALSE(dripper->Get<Dripper>()->Running());
  EXPECT_TRUE(Spawned(&spatter).empty());
  EXPECT_TRUE(ObjectPool::IsSpawned(dripper)) << "stays out, nothing to return from";
}

TEST_F(DripsTest, DripperFlingsSixteenDropletsFromUnderTheHeroAndGoesBack) {
  HeroController& h = WaitingHero();
  h.Transform().SetPosition(Vec3(5.0f, 3.0f, 0.0f));
  // Bare droplets that stay out, so that every one of the burst can be counted.
  SceneObject& spatter = Template("Spatter", true);
  // Twenty copies leave room above the expected 16, so a burst that is too large would show in the
  // count instead of being cut off by the pool size.
  ObjectPool::CreatePool(&spatter, 20, false);
  SceneObject& prefab = Template("Dripper");
  prefab.AddComponent<Dripper>().spatterPrefab = engine::Ref<SceneObject>(&spatter);
  ObjectPool::CreatePool(&prefab, 1, false);
  SceneObject* dripper = ObjectPool::Spawn(&prefab, Vec3(0.0f, 0.0f, 0.0f));
  ASSERT_NE(dripper, nullptr);
  // The dripper was spawned at the origin, so a height of 2.5 means it has moved itself to 0.5
  // below the hero at height 3.
  EXPECT_EQ(dripper->Transform().Parent(), &h.Transform());
  EXPECT_NEAR(dripper->Transform().Position().y, 2.5f, 1e-4f);
  int most = 0;
  for (int i = 0; i < 60 && ObjectPool::IsSpawned(dripper); ++i) {
    Frames(1);
    // Counted after the step, so droplets flung in the dripper's last frame are included. None of
    // them is returned, so the latest count is also the highest.
    most = static_cast<int>(Spawned(&spatter).size());
  }
  EXPECT_FALSE(ObjectPool::IsSpawned(dripper));
  EXPECT_EQ(most, 16);
  for (SceneObject* d : Spawned(&spatter)) {
    // The droplets start up to 0.5 to either side of the hero.
    EXPECT_NEAR(d->Transform().Position().x, 5.0f, 0.5f + 1e-4f);
    EXPECT_GE(d->Get<Body2D>()->Velocity().y, 0.0f) << "straight up";
  }
}

TEST_F(DripsTest, CeilingDripDropsFromItsSpawnPointNowAndThen) {
  SceneObject& drop = Template("Drop");
  ObjectPool::CreatePool(&drop, 4, false);
  // Created inactive, so the drip sees its wait times and references when it is first enabled.
  SceneObject& o = SceneObject::CreateIn(engine::World::ActiveScene(), "Drip", false);
  SceneObject& idle = SceneObject::Create("Idle");
  SceneObject& dripping = SceneObject::Create("Dripping");
  dripping.SetActive(false);
  SceneObject& point = SceneObject::Create("Spawn Point");
  point.Transform().SetPosition(Vec3(2.0f, 3.0f, 5.0f));
  auto& drip = o.AddComponent<Drip>();
  // Equal limits take the chance out of the wait: it lasts 1 s, or 50 frames.
  drip.minWaitTime = 1.0f;
  drip.maxWaitTime = 1.0f;
  drip.idleSprite = engine::Ref<SceneObject>(&idle);
  drip.dripSprite = engine::Ref<SceneObject>(&dripping);
  drip.dripSpawnPoint = engine::Ref<engine::Transform>(&point.Transform());
  drip.dripPrefab = engine::Ref<SceneObject>(&drop);
  o.SetActive(true);
  // 45 frames are 0.9 s, just short of the wait. The loop below allows 20 more, so it does not
  // rely on the exact frame of the change.
  Frames(45);
  EXPECT_TRUE(idle.ActiveInTree());
  EXPECT_TRUE(Spawned(&drop).empty());
  int frames = 0;
  while (!dripping.ActiveInTree() && frames < 20) {
    Frames(1);
    ++frames;
  }
  ASSERT_TRUE(dripping.ActiveInTree()) << "drips after its wait";
  EXPECT_FALSE(idle.ActiveInTree());
  // No drop after 25 frames and one after 35 puts the delay between 0.5 and 0.7 s from the start
  // of the drip.
  Frames(25);
  EXPECT_TRUE(Spawned(&drop).empty()) << "the drop waits its delay";
  Frames(10);
  ASSERT_EQ(Spawned(&drop).size(), 1u);
  const Vec3 at = Spawned(&drop)[0]->Transform().Position();
  EXPECT_NEAR(at.x, 2.0f, 1e-4f);
  EXPECT_NEAR(at.y, 3.0f, 1e-4f);
  // The drop takes x and y from the spawn point but not its depth, which was set to 5 to tell the
  // two apart.
  EXPECT_NEAR(at.z, 0.003f, 1e-6f);
  EXPECT_TRUE(idle.ActiveInTree()) << "back to idle with no drip clip to wait for";
  Frames(60);
  EXPECT_EQ(Spawned(&drop).size(), 2u) << "and again";
}

// A falling drip with short clips: "Drip" and "Impact" last 0.2 s each.
class WaterDripTest : public worldtest::PropTest {
 protected:
  void SetUp() override {
    PropTest::SetUp();
    // The pause flag is static and shared by all animators, so it is cleared in case an earlier
    // test left it set.
    SpriteAnimator::Set_g_Paused(false);
    library = std::make_unique<SpriteAnimation>();
    library->clips.reserve(8);
    collection = &testsupport::MakeSheet(2);
    // At 10 frames a second a clip of two frames lasts 0.2 s and a clip of one frame 0.1 s.
    const std::pair<const char*, int> clips[] = {{"Idle", 1}, {"Drip", 2}, {"Fall", 1}, {"Impact", 2}};
    for (const auto& [name, frames] : clips) {
      library->clips.push_back(
          testsupport::MakeClip(name, collection, frames, 10.0f, SpriteAnimationClip::WrapMode::Once));
    }
  }
  void TearDown() override {
    PropTest::TearDown();
    // Animators hold a raw pointer to the library, so it is released after the base class has torn
    // the world down.
    library.reset();
  }

  std::unique_ptr<SpriteAnimation> library;
  engine::SpriteCollectionData* collection = nullptr;
};

TEST_F(WaterDripTest, GathersFallsSplashesAndStartsOverFromItsPlace) {
  // The top of the floor is at height 0, three units below the drip.
  Box("Floor", {0.0f, -0.25f}, {4.0f, 0.5f}, Terrain);
  SceneObject& o = SceneObject::CreateIn(engine::World::ActiveScene(), "Water Drip", false);
  o.Transform().SetPosition(Vec3(0.0f, 3.0f, 0.5f));
  auto& body = o.AddComponent<Body2D>();
  auto& circle = o.AddComponent<engine::CircleShape>();
  circle.SetRadius(0.1f);
  o.AddComponent<engine::ToolkitSprite>().SetSprite(collection, 0);
  auto& anim = o.AddComponent<SpriteAnimator>();
  anim.library = library.get();
  auto& drip = o.AddComponent<WaterDrip>();
  drip.idleTimeMin = 0.5f;
  drip.idleTimeMax = 0.5f;
  o.SetActive(true);
  Frames(1);
  EXPECT_TRUE(anim.IsPlaying("Idle"));
  EXPECT_FALSE(circle.Enabled());
  EXPECT_EQ(body.GravityScale(), 0.0f);
  // 21 frames are 0.42 s, still within the 0.5 s of idling, so the drip must not have moved.
  Frames(20);
  EXPECT_NEAR(o.Transform().Position().y, 3.0f, 1e-4f) << "hangs while it gathers";
  int frames = 0;
  // About 0.08 s of idling and the 0.2 s of the "Drip" clip are left, well under the limit of 40
  // frames.
  while (!anim.IsPlaying("Fall") && frames < 40) {
    Frames(1);
    ++frames;
  }
  ASSERT_TRUE(anim.IsPlaying("Fall"));
  EXPECT_TRUE(circle.Enabled());
  EXPECT_EQ(body.GravityScale(), 1.0f);
  float y = o.Transform().Position().y;
  frames = 0;
  while (!anim.IsPlaying("Impact") && frames < 60) {
    // Taken before the step, so y is the last height before the frame of the impact, and the jump
    // of more than 0.3 down to the splash can be measured from it.
    y = o.Transform().Position().y;
    Frames(1);
    ++frames;
  }
  ASSERT_TRUE(drip.Impacted());
  ASSERT_TRUE(anim.IsPlaying("Impact"));
  EXPECT_LT(o.Transform().Position().y, y - 0.3f) << "moved down onto the splash";
  EXPECT_EQ(body.Velocity().y, 0.0f);
  EXPECT_FALSE(circle.Enabled());
  // 0.3 s covers the 0.2 s of "Impact" but not the next 0.5 s of idling, so the drip is caught
  // hanging again.
  Frames(15);
  const Vec3 back = o.Transform().Position();
  EXPECT_NEAR(back.x, 0.0f, 1e-4f);
  EXPECT_NEAR(back.y, 3.0f, 1e-4f);
  // The drip was placed at depth 0.5 but starts over at exactly 0; x and y are the ones it had.
  EXPECT_EQ(back.z, 0.0f);
  EXPECT_TRUE(anim.IsPlaying("Idle")) << "starts over";
}

}  // namespace
