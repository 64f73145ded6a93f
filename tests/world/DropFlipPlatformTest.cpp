/*
 * Drives two platforms through their timed cycles: one drops away after the hero lands on it, the
 * other shakes and flips to show spikes. The fixtures build a platform inactive, attach clips,
 * sounds and effects, then switch it on. Tests start a cycle with a moving body or by handing over
 * a contact directly. RunUntil steps the world until a condition holds and returns the seconds it
 * took, so a chain of these calls measures the phases one after another. Clip names, sound counts
 * and active flags tell which phase has been reached.
 */
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Destroy.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/BoxShape.h"
#include "engine/physics/Contact2D.h"

#include "foundation/ObjectPool.h"
#include "tests/world/PlatformsTestKit.h"
#include "world/platforms/DropPlatform.h"
#include "world/platforms/FlipPlatform.h"
#include "world/triggers/TriggerEnterEvent.h"

namespace {

using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;

// Length of one step in seconds. Times are compared with a tolerance of a step or more, because a
// change can only be seen at the end of a step.
constexpr double Frame = 0.02;
constexpr int HeroLayer = 9;

class DropPlatformTest : public worldtest::PlatformsTest {
 protected:
  // A 4 x 0.5 platform centred at (x, 0): its top is at y 0.25.
  DropPlatform& Drop(float x = 0.0f) {
    SceneObject& o = Platform("Drop Platform", Vec2(x, 0), Vec2(4, 0.5f));
    auto& drop = o.AddComponent<DropPlatform>();
    drop.spriteAnimator = engine::Ref<SpriteAnimator>(&Animator(o));
    drop.collider = engine::Ref<engine::Shape2D>(o.Get<engine::BoxShape>());
    drop.landSound = engine::Ref<engine::SoundClip>(&Clip("Land", 100));
    drop.dropSound = engine::Ref<engine::SoundClip>(&Clip("Drop", 100));
    drop.flipUpSound = engine::Ref<engine::SoundClip>(&Clip("Flip Up", 100));
    SceneObject& strike = SceneObject::Create("Strike");
    strike.Transform().SetParent(&o.Transform(), false);
    strike.SetActive(false);
    drop.strikeEffect = engine::Ref<SceneObject>(&strike);
    o.SetActive(true);
    Step1();
    return drop;
  }
  static const engine::SoundSource& Source(const DropPlatform& drop) {
    return *drop.Object().Get<engine::SoundSource>();
  }
  static bool ColliderOn(const DropPlatform& drop) { return drop.collider->Enabled(); }
  static float Z(const DropPlatform& drop) { return drop.Object().Transform().Position().z; }
  static const SpriteAnimator& Anim(const DropPlatform& drop) { return *drop.spriteAnimator; }
};

TEST_F(DropPlatformTest, OnlyTheHeroComingDownOnTheTopStartsADrop) {
  struct Row {
    const char* what;
    Vec2 from;
    Vec2 velocity;
    int layer;
    bool drops;
  };
  const Row rows[] = {
      {"from above", {0, 1.0f}, {0, -2}, HeroLayer, true},
      {"at the side", {2.6f, 0}, {-2, 0}, HeroLayer, false},
      {"from below", {0, -1.0f}, {0, 2}, HeroLayer, false},
      {"another layer from above", {0, 1.0f}, {0, -2}, 0, false},
  };
  float x = 0.0f;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // The 20 units between rows keep a mover from touching the platform of another row.
    x += 20.0f;
    const DropPlatform& drop = Drop(x);
    SceneObject& mover = Mover("Mover", Vec2(x + row.from.x, row.from.y), Vec2(1, 1), row.layer, row.velocity);
    // The movers start 0.25 above or below the platform, or 0.1 beside it. At 2 units a second
    // they arrive within 0.125 s, and the half second ends before the 0.7 s wait of a drop does.
    Run(0.5);
    const Vec2 v = mover.Get<engine::Body2D>()->Velocity();
    // The product measures the speed left along the direction of approach, so one check fits
    // movers from above, below and the side.
    EXPECT_NEAR(v.x * row.velocity.x + v.y * row.velocity.y, 0.0f, 1e-3f) << "the platform stopped it";
    EXPECT_EQ(Played(Source(drop), "Land"), row.drops ? 1 : 0);
    EXPECT_EQ(drop.strikeEffect->OwnActive(), row.drops);
    Run(0.5);
    // One second after the start a drop has begun but not finished, so the collider is off for the
    // hero from above and still on in the other rows.
    EXPECT_EQ(ColliderOn(drop), !row.drops);
  }
}

TEST_F(DropPlatformTest, AHeroFlushWithTheTopIsNotAboveIt) {
  DropPlatform& drop = Drop();
  auto& own = *drop.Object().Get<engine::BoxShape>();
  // Bottoms exactly on the top (0.25) and just above it; no bodies, so nothing moves them.
  SceneObject& flush = SceneObject::Create("Flush");
  flush.SetLayer(HeroLayer);
  flush.Transform().SetPosition(Vec3(-1, 0.75f, 0));
  flush.AddComponent<engine::BoxShape>().SetSize({1, 1});
  SceneObject& above = SceneObject::Create("Above");
  above.SetLayer(HeroLayer);
  above.Transform().SetPosition(Vec3(1, 0.76f, 0));
  above.AddComponent<engine::BoxShape>().SetSize({1, 1});
  Step1();
  // The bottom is 0.75 - 0.5 = 0.25, exactly the platform's top. The two must be equal to the last
  // bit, or the test would not meet the border case.
  ASSERT_EQ(flush.Get<engine::BoxShape>()->Bounds().Min().y, own.Bounds().Max().y);

  drop.OnContactBegin(ContactBy(own, *flush.Get<engine::BoxShape>(), Vec2(0, -1)));
  // Longer than the 0.7 s wait, so a drop started by mistake would have switched the collider off.
  Run(1.0);
  EXPECT_EQ(Played(Source(drop), "Land"), 0);
  EXPECT_TRUE(ColliderOn(drop));
  // This bottom is at 0.26, and that 0.01 is enough to count as coming from above.
  drop.OnContactBegin(ContactBy(own, *above.Get<engine::BoxShape>(), Vec2(0, -1)));
  EXPECT_EQ(Played(Source(drop), "Land"), 1);
}

TEST_F(DropPlatformTest, ADropWaitsThenFallsStaysDownAndRises) {
  DropPlatform& drop = Drop();
  EXPECT_FLOAT_EQ(Z(drop), 0.003f);
  EXPECT_EQ(ClipOf(Anim(drop)), "Idle Small");
  Mover("Hero", Vec2(0, 1.0f), Vec2(1, 1), HeroLayer, Vec2(0, -2));
  // A negative result means the condition was never met, so this stops the test if the hero does
  // not land.
  ASSERT_GE(RunUntil([&] { return Played(Source(drop), "Land") == 1; }), 0.0);
  EXPECT_TRUE(drop.strikeEffect->OwnActive());

  // The collider goes off as the drop clip starts, 0.7 s after the landing.
  EXPECT_NEAR(RunUntil([&] { return !ColliderOn(drop); }), 0.7, Frame + 1e-3);
  EXPECT_EQ(Played(Source(drop), "Drop"), 1);
  EXPECT_EQ(ClipOf(Anim(drop)), "Drop Small");
  // The platform keeps its front depth while the drop clip plays, and moves back to 0.007 when the
  // clip is over.
  EXPECT_FLOAT_EQ(Z(drop), 0.003f);

  // The clip's 0.3 s and the end of that frame.
  EXPECT_NEAR(RunUntil([&] { return Z(drop) > 0.005f; }), 0.3, Frame + 1e-3);
  EXPECT_FLOAT_EQ(Z(drop), 0.007f);
  EXPECT_NEAR(RunUntil([&] { return Played(Source(drop), "Flip Up") == 1; }), 1.5, Frame + 1e-3);
  EXPECT_EQ(ClipOf(Anim(drop)), "Raise Small");
  // Rising does not make it solid yet; the collider returns with the idle clip, 0.2 s later.
  EXPECT_FALSE(ColliderOn(drop));

  EXPECT_NEAR(RunUntil([&] { return ColliderOn(drop); }), 0.2, Frame + 1e-3);
  EXPECT_EQ(ClipOf(Anim(drop)), "Idle Small");
  EXPECT_FLOAT_EQ(Z(drop), 0.003f);
  EXPECT_EQ(Played(Source(drop), "Land"), 1);
  EXPECT_EQ(Played(Source(drop), "Drop"), 1);
}

TEST_F(DropPlatformTest, ALandingDuringTheWaitChangesNothing) {
  DropPlatform& drop = Drop();
  Mover("Hero", Vec2(-1, 1.0f), Vec2(1, 1), HeroLayer, Vec2(0, -2));
  ASSERT_GE(RunUntil([&] { return Played(Source(drop), "Land") == 1; }), 0.0);
  Run(0.2);
  // The two movers are 1 wide at x -1 and 1, so they do not touch. The second has 0.15 to fall,
  // about 0.075 s, and lands well within the 0.5 s left of the wait.
  SceneObject& second = Mover("Second", Vec2(1, 0.9f), Vec2(1, 1), HeroLayer, Vec2(0, -2));
  // The wait still counts from the first landing.
  EXPECT_NEAR(RunUntil([&] { return !ColliderOn(drop); }), 0.5, Frame + 1e-3);
  EXPECT_NEAR(second.Get<engine::Body2D>()->Velocity().y, 0.0f, 1e-3f) << "the second one did land";
  EXPECT_EQ(Played(Source(drop), "Land"), 1);
  // Falling, staying down and rising take 0.3 + 1.5 + 0.2 = 2.0 s, so after 2.2 s the platform is
  // solid again. Even a new landing could not have reached its own drop yet.
  Run(2.2);
  EXPECT_TRUE(ColliderOn(drop));
  EXPECT_EQ(Played(Source(drop), "Drop"), 1);
}

// Switching the object off cuts the drop short but leaves its handle set: the next landing
// must still start a new drop.
TEST_F(DropPlatformTest, ADropCutShortBySwitchingOffLetsTheNextLandingDropAgain) {
  DropPlatform& drop = Drop();
  auto& own = *drop.Object().Get<engine::BoxShape>();
  SceneObject& above = SceneObject::Create("Above");
  above.SetLayer(HeroLayer);
  // The bottom is at 0.26, just above the top. Without a body the shape stays there, and contacts
  // come from the calls below.
  above.Transform().SetPosition(Vec3(0, 0.76f, 0));
  above.AddComponent<engine::BoxShape>().SetSize({1, 1});
  Step1();
  drop.OnContactBegin(ContactBy(own, *above.Get<engine::BoxShape>(), Vec2(0, -1)));
  // Stops 0.2 s into the 0.7 s wait, before the collider is switched off.
  Run(0.2);
  drop.Object().SetActive(false);
  Step1();
  drop.Object().SetActive(true);
  // Switched off by hand, so that finding it on again proves the second landing was taken.
  drop.strikeEffect->SetActive(false);
  Step1();
  ASSERT_TRUE(ColliderOn(drop)) << "cut short during the wait";

  drop.OnContactBegin(ContactBy(own, *above.Get<engine::BoxShape>(), Vec2(0, -1)));
  EXPECT_TRUE(drop.strikeEffect->OwnActive());
  EXPECT_NEAR(RunUntil([&] { return !ColliderOn(drop); }), 0.7, Frame + 1e-3) << "a new drop";
}

class FlipPlatformTest : public worldtest::PlatformsTest {
 protected:
  // A 3 x 0.5 platform at the origin with its top spikes above it; they start hidden unless
  // `spikesUp`.
  FlipPlatform& Flip(bool spikesUp = false) {
    SceneObject& o = Platform("Crystal Platform", Vec2(0, 0), Vec2(3, 0.5f));
    auto& flip = o.AddComponent<FlipPlatform>();
    flip.spriteAnimator = engine::Ref<SpriteAnimator>(&Animator(o));
    flip.flipSound = engine::Ref<engine::SoundClip>(&Clip("Flip", 100));
    flip.flipBackSound = engine::Ref<engine::SoundClip>(&Clip("Flip Back", 100));
    flip.hitSound = engine::Ref<engine::SoundClip>(&Clip("Hit", 100));
    const auto child = [&](const std::string& name, Vec3 at, bool active) -> SceneObject& {
      SceneObject& c = SceneObject::Create(name);
      c.Transform().SetParent(&o.Transform(), false);
      c.Transform().SetLocalPosition(at);
      c.SetActive(active);
      return c;
    };
    SceneObject& top = child("Top Spikes", Vec3(0, 0.5f, 0), spikesUp);
    auto& trigger = top.AddComponent<engine::BoxShape>();
    trigger.SetSize({3, 0.5f});
    trigger.SetTrigger(true);
    top.AddComponent<TriggerEnterEvent>();
    flip.topSpikes = engine::Ref<SceneObject>(&top);
    flip.bottomSpikes = engine::Ref<SceneObject>(&child("Bottom Spikes", Vec3(0, -0.5f, 0), true));
    flip.strikeEffect = engine::Ref<SceneObject>(&child("Strike", Vec3(), false));
    SceneObject& sparkle = child("Crystal Particles", Vec3(), true);
    flip.crystalParticles = engine::Ref<engine::ParticleEmitter>(&sparkle.AddComponent<engine::ParticleEmitter>());
    // Neither emitter may start on its own, or the checks on emitting and playing would pass
    // without the platform doing anything.
    flip.crystalParticles->main.playOnEnable = false;
    SceneObject& shards = child("Crystal Hit Particles", Vec3(), true);
    flip.crystalHitParticles = engine::Ref<engine::ParticleEmitter>(&shards.AddComponent<engine::ParticleEmitter>());
    flip.crystalHitParticles->main.playOnEnable = false;
    // Kept in the fixture so that tests can count the strikes spawned from it.
    strikePrefab = &Template("Nail Strike");
    strikePrefab->SetActive(false);
    flip.nailStrikePrefab = engine::Ref<SceneObject>(strikePrefab);
    o.SetActive(true);
    Step1();
    return flip;
  }
  // Drops a hero tagged "Player" onto the platform. It has 0.25 to fall at 2 units a second, so
  // the touch comes about 0.125 s later, and the caller has to step the world until then.
  void Touch() {
    SceneObject& hero = Mover("Hero", Vec2(0, 1.0f), Vec2(1, 1), HeroLayer, Vec2(0, -2));
    hero.tag = "Player";
  }
  static const engine::SoundSource& Source(const FlipPlatform& flip) {
    return *flip.Object().Get<engine::SoundSource>();
  }
  // This overload would hide the inherited Clip that makes sounds, which Flip needs, so the using
  // line brings that one back into scope.
  static std::string Clip(const FlipPlatform& flip) { return ClipOf(*flip.spriteAnimator); }
  using PlatformsTest::Clip;

  SceneObject* strikePrefab = nullptr;
};

TEST_F(FlipPlatformTest, AtRestItGlimmersAfterTwoToFiveSeconds) {
  // The longest wait first, then the shortest.
  engine::Random::Script({1.0f, 0.0f});
  FlipPlatform& flip = Flip();
  EXPECT_EQ(Clip(flip), "Idle Up");
  // Two frames of tolerance, because the step inside Flip has already used up part of this wait.
  EXPECT_NEAR(RunUntil([&] { return Clip(flip) == "Glimmer Up"; }), 5.0, 2 * Frame);
  EXPECT_NEAR(RunUntil([&] { return Clip(flip) == "Idle Up"; }), 0.2, Frame + 1e-3);
  EXPECT_NEAR(RunUntil([&] { return Clip(flip) == "Glimmer Up"; }), 2.0, Frame + 1e-3);
}

TEST_F(FlipPlatformTest, ATouchShakesFlipsDownAndShowsTheSpikes) {
  FlipPlatform& flip = Flip();
  EXPECT_EQ(Clip(flip), "Idle Up");
  Touch();
  ASSERT_GE(RunUntil([&] { return Played(Source(flip), "Flip") == 1; }), 0.0);
  EXPECT_EQ(Clip(flip), "Shake Up");
  EXPECT_TRUE(flip.strikeEffect->OwnActive());
  const engine::Transform& sprite = flip.spriteAnimator->Transform();
  // A single step may leave the sprite in the middle, so movement is collected over all 20 steps
  // while the limit of 0.1 is checked on each.
  bool moved = false;
  for (int i = 0; i < 20; ++i) {
    Step1();
    const Vec3 p = sprite.Position();
    EXPECT_LE(std::fabs(p.x), 0.1f + 1e-5f);
    EXPECT_FLOAT_EQ(p.y, 0.0f);
    moved = moved || p.x != 0.0f;
  }
  EXPECT_TRUE(moved) << "the sprite jitters sideways";

  ASSERT_GE(RunUntil([&] { return Clip(flip) == "Flip Down 1"; }), 0.0);
  EXPECT_EQ(sprite.Position(), Vec3(0, 0, 0)) << "back in place after the shake";
  EXPECT_TRUE(flip.crystalParticles->IsEmitting());
  EXPECT_NEAR(RunUntil([&] { return Clip(flip) == "Flip Down 2"; }), 0.2, Frame + 1e-3);
  EXPECT_FALSE(flip.crystalParticles->IsEmitting());
  // The top spikes stay hidden through both halves of the flip and appear when it ends, as the
  // bottom ones disappear.
  EXPECT_FALSE(flip.topSpikes->OwnActive());
  EXPECT_NEAR(RunUntil([&] { return Clip(flip) == "Idle Down"; }), 0.2, Frame + 1e-3);
  EXPECT_TRUE(flip.topSpikes->OwnActive());
  EXPECT_FALSE(flip.bottomSpikes->OwnActive());

  // Left alone, the spikes stay up 4 s.
  EXPECT_NEAR(RunUntil([&] { return Clip(flip) == "Flip Up 1"; }), 4.0, 2 * Frame);
  EXPECT_EQ(Played(Source(flip), "Flip Back"), 1);
  // Going back after the wait has the flip sound but no hit sound and no strike, which is how it
  // differs from a return caused by a slash.
  EXPECT_EQ(Played(Source(flip), "Hit"), 0);
  EXPECT_NEAR(RunUntil([&] { return Clip(flip) == "Flip Up 2"; }), 0.2, Frame + 1e-3);
  EXPECT_NEAR(RunUntil([&] { return Clip(flip) == "Idle Up"; }), 0.2, Frame + 1e-3);
  EXPECT_FALSE(flip.topSpikes->OwnActive());
  EXPECT_TRUE(flip.bottomSpikes->OwnActive());
  EXPECT_EQ(ObjectPool::CountSpawned(strikePrefab), 0);
}

TEST_F(FlipPlatformTest, ASlashIntoTheRaisedSpikesSendsItBackAtOnceWithOrWithoutACameraHub) {
  for (const bool hub : {true, false}) {
    SCOPED_TRACE(hub ? "with a camera hub" : "without a camera hub");
    // Without a hub the platform has no camera machine to tell about the hit, and the rest of the
    // return must still work.
    engine::Machine* shake = hub ? &CameraShake("EnemyKillShake") : nullptr;
    FlipPlatform& flip = Flip();
    Touch();
    ASSERT_GE(RunUntil([&] { return Clip(flip) == "Idle Down"; }), 0.0);
    // One second into the 4 s wait, so a return within three frames can only come from the slash.
    Run(1.0);
    SceneObject& slash = Slash(Vec2(0, 0.5f), 0.0f);
    // A slash plays "Flip Up 1N", which lasts 0.3 s, in place of the 0.2 s "Flip Up 1"; the second
    // half is the same for both.
    EXPECT_LE(RunUntil([&] { return Clip(flip) == "Flip Up 1N"; }), 3 * Frame) << "the wait ends at once";
    ASSERT_EQ(ObjectPool::CountSpawned(strikePrefab), 1);
    std::vector<SceneObject*> strikes;
    ObjectPool::GetSpawned(strikePrefab, strikes, false);
    EXPECT_EQ(strikes[0]->Transform().Position(), flip.Object().Transform().Position());
    EXPECT_TRUE(flip.crystalHitParticles->IsPlaying());
    EXPECT_EQ(Played(Source(flip), "Hit"), 1);
    EXPECT_EQ(Played(Source(flip), "Flip Back"), 1);
    if (shake != nullptr) {
      EXPECT_EQ(Heard(*shake), 1);
    }
    EXPECT_NEAR(RunUntil([&] { return Clip(flip) == "Flip Up 2"; }), 0.3, Frame + 1e-3);
    ASSERT_GE(RunUntil([&] { return Clip(flip) == "Idle Up"; }), 0.0);
    EXPECT_FALSE(flip.topSpikes->OwnActive());
    EXPECT_TRUE(flip.bottomSpikes->OwnActive());
    // The slash and platform are removed so that two platforms do not overlap at the origin, and
    // the camera machine so that the second pass really runs without one.
    engine::DestroyNow(slash);
    engine::DestroyNow(flip.Object());
    if (shake != nullptr) engine::DestroyNow(shake->Object());
    for (SceneObject* s : strikes) ObjectPool::Recycle(s);
    Step1();
  }
}

TEST_F(FlipPlatformTest, ASlashBeforeTheSpikesAreUpCountsForNothing) {
  // The spikes are shown from the start, so their trigger is there to be hit while the platform is
  // still flipping.
  FlipPlatform& flip = Flip(true);
  engine::Machine& shake = CameraShake("EnemyKillShake");
  Touch();
  ASSERT_GE(RunUntil([&] { return Clip(flip) == "Flip Down 1"; }), 0.0);
  Slash(Vec2(0, 0.5f), 0.0f);
  ASSERT_GE(RunUntil([&] { return Clip(flip) == "Idle Down"; }), 0.0);
  bool sawHitClip = false;
  const double down = RunUntil([&] {
    // Watched on each step, since a wrong return would play the hit clip for only 0.3 s and could
    // be over by the time the test looks.
    sawHitClip = sawHitClip || Clip(flip) == "Flip Up 1N";
    return Clip(flip) == "Flip Up 1";
  });
  // The full 4 s show that the early slash was not remembered and used once the spikes were up.
  EXPECT_NEAR(down, 4.0, 2 * Frame);
  EXPECT_FALSE(sawHitClip);
  EXPECT_EQ(Played(Source(flip), "Hit"), 0);
  EXPECT_EQ(Heard(shake), 0);
  EXPECT_EQ(ObjectPool::CountSpawned(strikePrefab), 0);
}

// Switching the object off cuts the flip short but leaves its handle set: the next touch must
// still start a new flip.
TEST_F(FlipPlatformTest, AFlipCutShortBySwitchingOffLetsTheNextTouchFlipAgain) {
  FlipPlatform& flip = Flip();
  auto& own = *flip.Object().Get<engine::BoxShape>();
  SceneObject& hero = SceneObject::Create("Hero");
  hero.tag = "Player";
  // The hero's bottom is at 0.5, clear of the platform's top at 0.25, so the touches come from the
  // direct calls alone.
  hero.Transform().SetPosition(Vec3(0, 1.0f, 0));
  hero.AddComponent<engine::BoxShape>().SetSize({1, 1});
  Step1();
  flip.OnContactBegin(ContactBy(own, *hero.Get<engine::BoxShape>(), Vec2(0, -1)));
  ASSERT_EQ(Clip(flip), "Shake Up");
  // Ends during the shake, before the flip has changed any spikes.
  Run(0.1);
  flip.Object().SetActive(false);
  Step1();
  flip.Object().SetActive(true);
  Step1();
  ASSERT_FALSE(flip.topSpikes->OwnActive()) << "cut short during the shake";

  flip.OnContactBegin(ContactBy(own, *hero.Get<engine::BoxShape>(), Vec2(0, -1)));
  // Reaching "Idle Down" takes a whole flip, so an old handle that still blocked new ones would
  // leave this waiting in vain.
  EXPECT_GE(RunUntil([&] { return Clip(flip) == "Idle Down"; }), 0.0) << "a new flip";
  EXPECT_TRUE(flip.topSpikes->OwnActive());
}

}  // namespace
