/*
 * Spawns enemy projectiles from templates through the object pool and checks how they turn, burst,
 * paint, time out and go back. Most tests follow one path: script the random draws, spawn a copy,
 * run frames, then either let physics act or call a contact or trigger callback by hand, and read
 * the public fields. The shared fixture supplies the animation clips and a voice template whose
 * spawned copies stand for played sounds. Order matters throughout, because scripted draws must be
 * in place before the spawn and template changes must precede the copy. The last tests cover
 * pushers that keep enemies from sticking together.
 */
#include "combat/EnemyBullet.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "combat/BrokenVesselGlob.h"
#include "combat/EnemyPusher.h"
#include "combat/MegaJellyZap.h"
#include "combat/PaintBullet.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/Destroy.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/fsm/Machine.h"
#include "engine/fsm/VariableTable.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/BoxShape.h"
#include "engine/physics/CircleShape.h"
#include "engine/physics/Contact2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/MeshDraw.h"
#include "engine/render/SpriteDraw.h"
#include "engine/sprites/SpriteCollectionData.h"
#include "engine/sprites/ToolkitSprite.h"
#include "foundation/ObjectPool.h"
#include "foundation/ObjectPoolExtensions.h"
#include "foundation/SpriteAnimation/SpriteAnimation.h"
#include "foundation/SpriteAnimation/SpriteAnimator.h"
#include "presentation/ColorFader.h"
#include "tests/support/SpriteClips.h"
#include "tests/world/PropTestKit.h"

namespace {

using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;

// World z rotation in [0, 360).
float Angle(const engine::Transform& t) {
  // fmod keeps the sign of its first argument, so a z of -90 stays -90 here and the next line
  // lifts it to 270.
  const float a = std::fmod(t.Euler().z, 360.0f);
  return a < 0.0f ? a + 360.0f : a;
}

// The pool, a clip library at 10 frames per second ("Impact" has 4 frames, "Zap End" 2) and
// builders for the pooled projectiles. Frames and physics steps are 0.02 s unless a test
// steps otherwise.
class ProjectileTest : public worldtest::PropTest {
 protected:
  // The base fixture goes first. Zero gravity means that a bullet keeps exactly the velocity a
  // test gives it, so the expected angles and stretches can be worked out by hand.
  void SetUp() override {
    PropTest::SetUp();
    engine::Physics2D::SetGravity(Vec2(0.0f, 0.0f));
    // The pause flag belongs to the class and not to one animator, so it is cleared here rather
    // than left to whatever ran before.
    SpriteAnimator::Set_g_Paused(false);
    collection = &testsupport::MakeSheet(4);
    library = std::make_unique<SpriteAnimation>();
    library->clips.push_back(SpriteClip("Idle", 2, SpriteAnimationClip::WrapMode::Loop));
    library->clips.push_back(SpriteClip("Impact", 4, SpriteAnimationClip::WrapMode::Once));
    library->clips.push_back(SpriteClip("Zap Antic", 3, SpriteAnimationClip::WrapMode::Once));
    library->clips.push_back(SpriteClip("Zap", 2, SpriteAnimationClip::WrapMode::Loop));
    library->clips.push_back(SpriteClip("Zap End", 2, SpriteAnimationClip::WrapMode::Once));
    voice = &VoiceTemplate();
  }
  // The base is torn down while the clips still exist, since animators hold only a bare pointer
  // into the library. Resetting the library first would leave that pointer dangling during the
  // base teardown.
  void TearDown() override {
    PropTest::TearDown();
    library.reset();
  }

  SpriteAnimationClip SpriteClip(const std::string& name, int frameCount, SpriteAnimationClip::WrapMode wrap) {
    return testsupport::MakeClip(name, collection, frameCount, 10.0f, wrap);
  }

  // The animator borrows the library that the fixture owns, so it must not be used after TearDown
  // has reset it.
  SpriteAnimator& AddAnimator(SceneObject& object) {
    object.AddComponent<engine::ToolkitSprite>().SetSprite(collection, 0);
    SpriteAnimator& animator = object.AddComponent<SpriteAnimator>();
    animator.library = library.get();
    return animator;
  }

  // Gives an empty string when no clip is current, so a failed comparison prints a readable
  // mismatch instead of dereferencing null.
  static std::string ClipName(const SpriteAnimator& animator) {
    const SpriteAnimationClip* clip = animator.CurrentClip();
    return clip != nullptr ? clip->name : "";
  }

  // A bullet template: weightless dynamic body, circle collider, animator and impact sound.
  SceneObject& BulletTemplate(bool withAnimator = true) {
    SceneObject& t = Template("Bullet", true);
    t.AddComponent<engine::CircleShape>().SetRadius(0.2f);
    if (withAnimator) AddAnimator(t);
    EnemyBullet& bullet = t.AddComponent<EnemyBullet>();
    // Impact sounds are played through copies of the voice template, which is what lets Sounds()
    // count them.
    bullet.audioSourcePrefab = voice->Get<engine::SoundSource>();
    bullet.impactSound.Clip = Clip("Bullet Impact");
    return t;
  }

  // Spawns a bullet at `at` with the smallest size (scale 1.15).
  EnemyBullet& Fire(SceneObject& prefab, Vec3 at, Vec2 velocity) {
    // The script has to be set before the spawn, because the bullet draws its size while spawning.
    // A draw of 0 gives the bottom of the range, 1.15.
    engine::Random::Script({0.0f});
    EnemyBullet* bullet = ObjectPoolExtensions::Spawn(prefab.Get<EnemyBullet>(), at);
    // Velocity is given after the spawn, and the bullet turns and stretches to match it on a later
    // frame. Tests that look at the flight angle therefore run a frame first.
    bullet->body->SetVelocity(velocity);
    return *bullet;
  }

  // Counts the spawned copies of the voice template. The tests read it as a running total: 1 after
  // a first burst, 2 after the second.
  int Sounds() const { return static_cast<int>(Spawned(voice).size()); }

  // A solid contact seen by `receiver` against `other`, with one point of normal `n`.
  static engine::Contact2D ContactWith(engine::Shape2D& receiver, engine::Shape2D& other, Vec2 n) {
    // The receiver goes in first and the other collider second. The point lies at the origin with
    // a separation of 0, as the tests vary only the normal.
    engine::Contact2D c;
    c.SetColliders(&receiver, &other);
    c.AddPoint(engine::ContactPoint2D{Vec2(), n, 0.0f});
    return c;
  }

  engine::SpriteCollectionData* collection = nullptr;
  // Owned here and lent to every animator made by AddAnimator.
  std::unique_ptr<SpriteAnimation> library;
  SceneObject* voice = nullptr;
};

// A moving bullet points along its velocity and is drawn longer and thinner with speed. For (30,
// 40) the speed is 50 and the angle atan2(40, 30) = 53.13 degrees; the factors 1.6 and 0.4 times
// the size 1.15 give 1.84 and 0.46. Straight down is -90 degrees, which Angle reports as 270.
TEST_F(ProjectileTest, BulletFacesAndStretchesAlongItsFlight) {
  SceneObject& prefab = BulletTemplate();
  struct Case {
    Vec2 velocity;
    float angle;
    Vec2 scale;
  };
  // scale 1.15: at rest (1.15, 1.15); at speed 50, sx = 1 + 50 x 1.2 / 100 = 1.6, sy = 0.4.
  const Case cases[] = {
      {{0.0f, 0.0f}, 0.0f, {1.15f, 1.15f}},
      {{30.0f, 40.0f}, 53.130102f, {1.84f, 0.46f}},
      {{0.0f, -50.0f}, 270.0f, {1.84f, 0.46f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "velocity " << c.velocity.x << ", " << c.velocity.y);
    EnemyBullet& bullet = Fire(prefab, Vec3(0.0f, 50.0f, 0.0f), c.velocity);
    EXPECT_FLOAT_EQ(bullet.scale, 1.15f);
    EXPECT_EQ(ClipName(*bullet.anim), "Idle");
    Frames(1);
    EXPECT_NEAR(Angle(bullet.Transform()), c.angle, 1e-3f);
    EXPECT_NEAR(bullet.Transform().LocalScale().x, c.scale.x, 1e-5f);
    EXPECT_NEAR(bullet.Transform().LocalScale().y, c.scale.y, 1e-5f);
    // Returned by hand, since a bullet in flight has not burst and would otherwise stay out while
    // the next case runs.
    ObjectPoolExtensions::Recycle(&bullet.Object());
  }
}

// The burst turns the bullet so that its up direction points along the surface normal: a normal to
// the right needs 270 degrees, one to the left 90. The slanted normal (0.7, 0.7) lies at 315 by
// that rule, so the expected 45 shows that the flight angle was kept instead.
TEST_F(ProjectileTest, BulletBurstTurnsToTheSurfaceItMeets) {
  SceneObject& prefab = BulletTemplate();
  // The wall stands 60 units below the bullets and only lends its collider to the handmade
  // contact; physics never brings the two together in this test.
  SceneObject& wall = Box("Wall", {0, -10}, {1, 1}, 8);
  struct Case {
    Vec2 normal;
    float angle;
  };
  // The bullet flies at 45 degrees; a slanted surface keeps that.
  const Case cases[] = {
      {{0.0f, 1.0f}, 0.0f},   {{0.0f, -1.0f}, 180.0f}, {{1.0f, 0.0f}, 270.0f},
      {{-1.0f, 0.0f}, 90.0f}, {{0.7f, 0.7f}, 45.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "normal " << c.normal.x << ", " << c.normal.y);
    EnemyBullet& bullet = Fire(prefab, Vec3(0.0f, 50.0f, 0.0f), Vec2(10.0f, 10.0f));
    Frames(1);
    // Calling the callback directly gives an exact normal, which a simulated collision would not
    // guarantee.
    bullet.OnContactBegin(ContactWith(*bullet.col, *wall.Get<engine::Shape2D>(), c.normal));
    EXPECT_FALSE(bullet.active);
    EXPECT_NEAR(Angle(bullet.Transform()), c.angle, 1e-3f);
    EXPECT_EQ(bullet.Transform().LocalScale(), Vec3(1.15f, 1.15f, 1.0f)) << "the stretch is undone";
    // A kinematic body with no velocity stays where it hit while the impact clip plays.
    EXPECT_EQ(bullet.body->Type(), engine::BodyType2D::Kinematic);
    EXPECT_EQ(bullet.body->Velocity(), Vec2(0.0f, 0.0f));
    EXPECT_EQ(ClipName(*bullet.anim), "Impact");
    ObjectPoolExtensions::Recycle(&bullet.Object());
  }
}

// The active flag guards the burst. The first hit clears it, later hits in the same use change
// nothing, and the next spawn sets it again.
TEST_F(ProjectileTest, BulletBurstsOncePerUseAndReturnsToThePoolAfterItsImpactClip) {
  SceneObject& prefab = BulletTemplate();
  SceneObject& heroBox = Box("HeroBox", {20, 20}, {1, 2}, 20, true);
  heroBox.tag = "HeroBox";
  SceneObject& floor = Box("Floor", {20, 0}, {10, 1}, 8);
  EnemyBullet& bullet = Fire(prefab, Vec3(0.0f, 50.0f, 0.0f), Vec2(-10.0f, 10.0f));
  Frames(1);
  // The velocity (-10, 10) points up and to the left, at 135 degrees. Checking it here makes sure
  // that the 0 expected after the burst is a real change.
  EXPECT_NEAR(Angle(bullet.Transform()), 135.0f, 1e-3f);

  bullet.OnTriggerBegin(*heroBox.Get<engine::Shape2D>());
  EXPECT_NEAR(Angle(bullet.Transform()), 0.0f, 1e-3f) << "the hurt box bursts it upright whatever its flight";
  // Terrain in the same frame: already burst, so no ceiling turn and no second sound.
  bullet.OnContactBegin(ContactWith(*bullet.col, *floor.Get<engine::Shape2D>(), Vec2(0.0f, -1.0f)));
  // A third kind of hit on the spent bullet. If it were handled, the angle could change and
  // Sounds() would go past 1.
  bullet.OrbitShieldHit(&floor.Transform());
  EXPECT_NEAR(Angle(bullet.Transform()), 0.0f, 1e-3f);
  EXPECT_EQ(Sounds(), 1);
  EXPECT_TRUE(bullet.col->Enabled());

  // Next frame the collider goes; then (4 - 1) / 10 s of the impact clip, then the pool.
  Frames(1);
  EXPECT_FALSE(bullet.col->Enabled());
  // Together with the frame before, this makes 15 frames or 0.30 s since the burst, but only 0.28
  // s since the collider went, so the bullet must still be out. Two further frames bring that to
  // 0.32 s, past the 0.3 s wait.
  Frames(14);
  EXPECT_TRUE(ObjectPool::IsSpawned(&bullet.Object()));
  Frames(2);
  EXPECT_FALSE(ObjectPool::IsSpawned(&bullet.Object()));
  EXPECT_FALSE(bullet.Object().OwnActive());

  // The pool hands out the same bullet again, flying and ready for one more burst.
  EnemyBullet& again = Fire(prefab, Vec3(0.0f, 50.0f, 0.0f), Vec2(5.0f, 0.0f));
  // Getting the same object back is what makes the following checks useful: a fresh copy would
  // pass them even if the last burst had left its state behind.
  EXPECT_EQ(&again, &bullet);
  EXPECT_TRUE(again.active);
  EXPECT_TRUE(again.col->Enabled());
  EXPECT_EQ(again.body->Type(), engine::BodyType2D::Dynamic);
  EXPECT_EQ(ClipName(*again.anim), "Idle");
  // The second burst adds a second sound, so the guard is lifted by the respawn and does not last
  // for the object's lifetime.
  again.OnTriggerBegin(*heroBox.Get<engine::Shape2D>());
  EXPECT_EQ(Sounds(), 2);
}

// Here the contact comes from the simulation and not from a handmade call. It covers the collider,
// the layer and the callback working together.
TEST_F(ProjectileTest, BulletHitsTheFloorThroughThePhysicsStep) {
  SceneObject& prefab = BulletTemplate();
  Box("Floor", {0, 0}, {20, 1}, 8);
  EnemyBullet& bullet = Fire(prefab, Vec3(0.0f, 3.0f, 0.0f), Vec2(0.0f, -20.0f));
  // At speed 20 a step of 0.02 s covers 0.4 units, so the 3 unit drop needs fewer than 8 steps.
  // The limit of 30 only ends the loop if no contact ever comes.
  for (int i = 0; i < 30 && bullet.active; ++i) Frames(1);
  // An assertion, because the angle and the sound count mean nothing unless the bullet has burst.
  ASSERT_FALSE(bullet.active);
  EXPECT_NEAR(Angle(bullet.Transform()), 0.0f, 1e-3f) << "upright on the floor although it flew down at 270";
  EXPECT_EQ(Sounds(), 1);
}

// With no animator there is no clip length to wait for. The bullet still runs the frame in which
// its collider goes, and is back in the pool at the end of it.
TEST_F(ProjectileTest, BulletWithoutAPlayableImpactClipReturnsAfterItsImpactStep) {
  SceneObject& prefab = BulletTemplate(false);
  SceneObject& heroBox = Box("HeroBox", {20, 20}, {1, 2}, 20, true);
  heroBox.tag = "HeroBox";
  EnemyBullet& bullet = Fire(prefab, Vec3(0.0f, 50.0f, 0.0f), Vec2(5.0f, 0.0f));
  Frames(1);
  bullet.OnTriggerBegin(*heroBox.Get<engine::Shape2D>());
  Frames(1);
  EXPECT_FALSE(ObjectPool::IsSpawned(&bullet.Object()));
}

TEST_F(ProjectileTest, ShieldActionBurstsTheBulletAwayFromTheShield) {
  SceneObject& prefab = BulletTemplate();
  SceneObject& shield = SceneObject::Create("Shield");
  shield.Transform().SetPosition(Vec3(10.0f, 10.0f, 0.0f));
  engine::Machine& m = shield.AddComponent<engine::Machine>();
  // Strike runs its action on the object held in the variable "bullet", so one machine can serve
  // all the cases by having that variable changed.
  ASSERT_TRUE(m.LoadFromJson(R"({"name": "Shield", "startState": "Idle",
      "variables": [{"type": "gameObject", "name": "bullet"}],
      "states": [{"name": "Idle", "transitions": [{"event": "STRIKE", "to": "Strike"}]},
                 {"name": "Strike", "actions": [{"type": "DestroyEnemyBullet",
                   "fields": {"target": {"option": 1, "gameObject": {"var": "bullet"}}}}],
                  "transitions": [{"event": "FINISHED", "to": "Idle"}]}]})"))
      << testing::PrintToString(log.Texts());
  struct Case {
    Vec3 at;
    Vec2 velocity;
    float angle;
  };
  // Away from the shield: above it a floor (0), to its right a wall (270); resting on its very
  // point the zero normal counts as a ceiling (180).
  const Case cases[] = {{{10, 13, 0}, {-3, 3}, 0.0f}, {{14, 10, 0}, {-3, 3}, 270.0f}, {{10, 10, 0}, {0, 0}, 180.0f}};
  // Lets the machine enter Idle, the only state that listens for STRIKE, before the first event is
  // sent.
  Frames(1);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "bullet at " << c.at.x << ", " << c.at.y);
    EnemyBullet& bullet = Fire(prefab, c.at, c.velocity);
    // The flight of (-3, 3) would give 135 degrees, so the expected angles can only come from the
    // shield's position. This frame also moves the bullet by up to 0.06 on each axis, about
    // (-0.06, 3.06) from the shield in the first case, and the result is still exactly 0: the
    // offset is matched to an axis.
    Frames(1);
    // The variable must be set before the event, since the action runs inside SendEvent. The
    // checks right after it need no further frame.
    m.Variables().SetGameObject("bullet", &bullet.Object());
    m.SendEvent("STRIKE");
    EXPECT_FALSE(bullet.active);
    EXPECT_NEAR(Angle(bullet.Transform()), c.angle, 1e-3f);
    // Gives Strike time to finish and return to Idle. A STRIKE sent in any other state would be
    // ignored and the next bullet would not burst.
    Frames(1);
    ObjectPoolExtensions::Recycle(&bullet.Object());
  }
}

// Paint bullets: three splat sprites in reach, a red bullet, two splat clips.
class PaintBulletTest : public ProjectileTest {
 protected:
  // The base setup must run first, as the template below uses the voice it creates. The emitters
  // and the splat object are children of the template, so each spawned bullet comes with its own.
  void SetUp() override {
    ProjectileTest::SetUp();
    SceneObject& t = Template("Paint Bullet", true);
    t.AddComponent<engine::CircleShape>().SetRadius(0.2f);
    t.AddComponent<engine::SpriteDraw>();
    SceneObject& trail = SceneObject::CreateIn(engine::World::AssetScene(), "Trail", true);
    trail.Transform().SetParent(&t.Transform());
    // With automatic play off, an emitter that is playing later was started by the bullet itself.
    // The impact emitter is set up the same way.
    trail.AddComponent<engine::ParticleEmitter>().main.playOnEnable = false;
    SceneObject& impact = SceneObject::CreateIn(engine::World::AssetScene(), "Impact", true);
    impact.Transform().SetParent(&t.Transform());
    impact.AddComponent<engine::ParticleEmitter>().main.playOnEnable = false;
    // Built inactive, so that finding it active after a burst proves the burst switched it on.
    SceneObject& splat = SceneObject::CreateIn(engine::World::AssetScene(), "Splat", false);
    splat.Transform().SetParent(&t.Transform());
    PaintBullet& bullet = t.AddComponent<PaintBullet>();
    bullet.audioSourcePrefab = voice->Get<engine::SoundSource>();
    first = Clip("Splat 1");
    bullet.splatClips = {first, Clip("Splat 2")};
    bullet.trailParticle = trail.Get<engine::ParticleEmitter>();
    bullet.impactParticle = impact.Get<engine::ParticleEmitter>();
    bullet.splatEffect = &splat;
    bullet.colourBlue = engine::Color(0.0f, 0.0f, 1.0f, 1.0f);
    bullet.colourRed = engine::Color(1.0f, 0.0f, 0.0f, 1.0f);
    bullet.colourPink = engine::Color(1.0f, 0.5f, 0.8f, 1.0f);
    // The value 1 selects red when the bullet is enabled, and Painted depends on that.
    bullet.colour = 1;
    prefab = &t;
    heroBox = &Box("HeroBox", {20, 20}, {1, 2}, 20, true);
    heroBox->tag = "HeroBox";
    // The splats stand at x = 40, 43 and 46, far from the bullets at (0, 50). They come into reach
    // only when a test calls OnTriggerBegin with them.
    for (int i = 0; i < 3; ++i) {
      SceneObject& s = Box("Splat_" + std::to_string(i), {40.0f + 3.0f * float(i), 0}, {1, 1}, 0, true);
      s.tag = "Extra Tag";
      s.AddComponent<engine::SpriteDraw>().color = engine::Color::White();
      splats.push_back(&s);
    }
  }

  // Any scripted draws must be set before this call, because the first one is used for the size
  // during the spawn. The bullet gets no velocity and stays in place.
  PaintBullet& Shoot() {
    PaintBullet* bullet = ObjectPoolExtensions::Spawn(prefab->Get<PaintBullet>(), Vec3(0.0f, 50.0f, 0.0f));
    Frames(1);
    return *bullet;
  }

  // Compares with exact red, so it suits only bullets that still have their starting colour.
  bool Painted(int i) const {
    return splats[static_cast<size_t>(i)]->Get<engine::SpriteDraw>()->color == engine::Color(1.0f, 0.0f, 0.0f, 1.0f);
  }

  SceneObject* prefab = nullptr;
  SceneObject* heroBox = nullptr;
  std::vector<SceneObject*> splats;
  engine::SoundClip* first = nullptr;
};

// A unit value that Int(1, 100) turns into `draw`.
float Draw(int draw) { return (static_cast<float>(draw) - 0.5f) / 99.0f; }

// The chance starts at 100 and halves with each splat, so the limits are 100, 50 and 25. The first
// draw that is above its limit ends the painting for the remaining splats too.
TEST_F(PaintBulletTest, BurstPaintsTheFirstSplatAndEachLaterOneAtHalfTheChance) {
  struct Case {
    const char* what;
    std::vector<float> draws;  // size, splat clip, then the painting draws
    bool painted[3];
    int drawsLeft;
  };
  // The draws sit on both sides of the limits: 50 and 25 still paint, 51 and 26 do not. In the
  // second case the 51 leaves the third draw unused, hence one left over; in the third case the 26
  // has been drawn, so none are left.
  const Case cases[] = {
      {"all within their chances", {0.0f, 0.9f, Draw(99), Draw(50), Draw(25)}, {true, true, true}, 0},
      {"second above 50 stops the painting", {0.0f, 0.9f, Draw(1), Draw(51), Draw(1)}, {true, false, false}, 1},
      {"third above 25", {0.0f, 0.9f, Draw(60), Draw(2), Draw(26)}, {true, true, false}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The cases share the same three splats, so paint from an earlier case has to be removed.
    for (SceneObject* s : splats) s->Get<engine::SpriteDraw>()->color = engine::Color::White();
    engine::Random::Script(c.draws);
    PaintBullet& bullet = Shoot();
    EXPECT_EQ(bullet.sprite->color, engine::Color(1.0f, 0.0f, 0.0f, 1.0f)) << "red on enabling";
    EXPECT_TRUE(bullet.trailParticle->IsPlaying());
    // The order of these calls is the order in which the splats are painted. The hero box then
    // sets off the burst, which picks the sound first and draws for the painting afterwards.
    for (SceneObject* s : splats) bullet.OnTriggerBegin(*s->Get<engine::Shape2D>());
    bullet.OnTriggerBegin(*heroBox->Get<engine::Shape2D>());
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Painted(i), c.painted[i]) << "splat " << i;
    // Tells a painting that stopped from one that went on and merely failed its later draws; the
    // colours alone could not show this.
    EXPECT_EQ(engine::Random::ScriptRemaining(), c.drawsLeft);
    // Done after the count is read, and before more frames run, so that a leftover draw does not
    // reach the next case.
    engine::Random::ClearScript();
    EXPECT_FALSE(bullet.sprite->Enabled());
    EXPECT_TRUE(bullet.impactParticle->IsPlaying());
    EXPECT_FALSE(bullet.trailParticle->IsPlaying());
    EXPECT_TRUE(bullet.splatEffect->OwnActive());
    // Voices from earlier cases may still be out, so the newest one is taken. Its single shot must
    // be the first clip even though the draw was 0.9.
    const std::vector<SceneObject*> voices = Spawned(voice);
    ASSERT_FALSE(voices.empty());
    const auto& shots = voices.back()->Get<engine::SoundSource>()->OneShots();
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_EQ(shots[0].clip.Get(), first) << "of two clips the last is never chosen";
    Frames(1);
    EXPECT_FALSE(bullet.col->Enabled());
    // The collider goes in the first frame after the burst. These 51 frames add 1.02 s, just past
    // the one second wait.
    Frames(51);
    EXPECT_FALSE(ObjectPool::IsSpawned(&bullet.Object())) << "recycled a second after the collider went";
  }
}

TEST_F(PaintBulletTest, SplatsLeftBeforeTheBurstAreNotPainted) {
  // Size, clip, then a draw of 1 for each splat, which is within every limit. An unpainted splat
  // can therefore only mean that it was no longer in reach.
  engine::Random::Script({0.0f, 0.0f, Draw(1), Draw(1), Draw(1)});
  PaintBullet& bullet = Shoot();
  for (SceneObject* s : splats) bullet.OnTriggerBegin(*s->Get<engine::Shape2D>());
  bullet.OnTriggerEnd(*splats[0]->Get<engine::Shape2D>());
  // The colour changes after the splats were touched but before the burst, so the paint must use
  // the colour at the time of the burst.
  bullet.SetColourBlue();
  EXPECT_EQ(bullet.sprite->color, engine::Color(0.0f, 0.0f, 1.0f, 1.0f));
  bullet.OnTriggerBegin(*heroBox->Get<engine::Shape2D>());
  EXPECT_EQ(splats[0]->Get<engine::SpriteDraw>()->color, engine::Color::White());
  EXPECT_EQ(splats[1]->Get<engine::SpriteDraw>()->color, engine::Color(0.0f, 0.0f, 1.0f, 1.0f));
  EXPECT_EQ(splats[2]->Get<engine::SpriteDraw>()->color, engine::Color(0.0f, 0.0f, 1.0f, 1.0f));
}

TEST_F(PaintBulletTest, BulletWithoutSplatClipsBurstsSilently) {
  // Changed on the template before the spawn, so that the copy starts without clips.
  prefab->Get<PaintBullet>()->splatClips.clear();
  PaintBullet& bullet = Shoot();
  bullet.OnTriggerBegin(*heroBox->Get<engine::Shape2D>());
  EXPECT_FALSE(bullet.active);
  EXPECT_TRUE(Spawned(voice).empty());
  // The same 1 + 51 frames as after a burst with sound: a missing clip must not keep the bullet
  // out of the pool.
  Frames(52);
  EXPECT_FALSE(ObjectPool::IsSpawned(&bullet.Object()));
}

TEST_F(ProjectileTest, GlobLivesFiveSecondsAndReturnsOnTheFrameAfterItsTimerRunsOut) {
  SceneObject& t = Template("Glob", true);
  BrokenVesselGlob& glob = t.AddComponent<BrokenVesselGlob>();
  glob.rb = t.Get<engine::Body2D>();
  SceneObject& spawned = *ObjectPoolExtensions::Spawn(&t, Vec3(0.0f, 0.0f, 0.0f));
  // Everything below is read from the spawned copy. The template's own component never runs down
  // its timer.
  BrokenVesselGlob& g = *spawned.Get<BrokenVesselGlob>();
  // No frame has run yet, so the speed and the scale must be set during the spawn itself.
  EXPECT_EQ(g.rb->Velocity(), Vec2(0.0f, -17.5f));
  EXPECT_EQ(spawned.Transform().LocalScale(), Vec3(2.0f, 2.0f, 2.0f));
  // Quarter-second frames: the timer reads 0 after 20 frames, goes below on the 21st and the
  // glob leaves on the 22nd.
  Frames(21, 0.25);
  EXPECT_TRUE(ObjectPool::IsSpawned(&spawned));
  EXPECT_LT(g.timer, 0.0f);
  // Gravity is zero in these tests, so only the glob's own force can have reversed the fall. The
  // angle of 90 on the next line shows it facing its new direction.
  EXPECT_GT(g.rb->Velocity().y, 0.0f) << "the steady force has turned it upward";
  EXPECT_NEAR(Angle(spawned.Transform()), 90.0f, 1e-3f);
  Frames(1, 0.25);
  EXPECT_FALSE(ObjectPool::IsSpawned(&spawned));
}

TEST_F(ProjectileTest, SingleZapFadesUpStrikesForASecondAndReturnsAfterTwoAndAHalf) {
  SceneObject& t = Template("Zap");
  t.AddComponent<engine::CircleShape>().SetRadius(1.0f);
  SceneObject& glow = SceneObject::CreateIn(engine::World::AssetScene(), "Glow", true);
  glow.Transform().SetParent(&t.Transform());
  glow.AddComponent<engine::SpriteDraw>();
  glow.AddComponent<ColorFader>();
  t.AddComponent<MegaJellyZap>().type = MegaJellyZap::Type::Zap;
  SceneObject& zap = *ObjectPoolExtensions::Spawn(&t, Vec3(0.0f, 0.0f, 0.0f));
  std::vector<bool> fades;
  // Subscribed on the copy, since the template's fader is a different object. The list records the
  // direction of each fade as it ends: up first, then down.
  zap.GetInChildren<ColorFader>()->OnFadeEnd.Add([&](bool up) { fades.push_back(up); });
  const engine::CircleShape& col = *zap.Get<engine::CircleShape>();
  constexpr double Eighth = 0.125;
  // Eighths of a second add up exactly in binary, so each check can sit on a boundary. The checks
  // fall at 0.375 s (off), 0.5 (on), 1.375 (on), 1.5 (off), 2.375 (still out) and 2.5 (returned).
  Frames(3, Eighth);
  EXPECT_FALSE(col.Enabled());
  Frames(1, Eighth);
  EXPECT_TRUE(col.Enabled()) << "strikes from 0.5 s";
  EXPECT_EQ(fades, std::vector<bool>{true});
  Frames(7, Eighth);
  EXPECT_TRUE(col.Enabled());
  Frames(1, Eighth);
  EXPECT_FALSE(col.Enabled()) << "for one second";
  Frames(7, Eighth);
  EXPECT_TRUE(ObjectPool::IsSpawned(&zap));
  EXPECT_EQ(fades, (std::vector<bool>{true, false}));
  Frames(1, Eighth);
  EXPECT_FALSE(ObjectPool::IsSpawned(&zap)) << "back in the pool at 2.5 s";
}

TEST_F(ProjectileTest, MultiZapTurnsAtRandomPlaysItsClipsAndDeactivatesWithoutThePool) {
  SceneObject& t = Template("Multi Zap");
  t.AddComponent<engine::CircleShape>().SetRadius(1.0f);
  SceneObject& art = SceneObject::CreateIn(engine::World::AssetScene(), "Art", true);
  art.Transform().SetParent(&t.Transform());
  SpriteAnimator& animator = AddAnimator(art);
  MegaJellyZap& proto = t.AddComponent<MegaJellyZap>();
  proto.type = MegaJellyZap::Type::MultiZap;
  // The animator sits on a child object, so it is wired to the zap by hand before the spawn.
  proto.anim = &animator;
  // Left-facing, turned by 90 degrees, a quarter-second wait.
  engine::Random::Script({0.0f, 0.25f, 0.5f});
  SceneObject& zap = *ObjectPoolExtensions::Spawn(&t, Vec3(0.0f, 0.0f, 0.0f));
  const MegaJellyZap& z = *zap.Get<MegaJellyZap>();
  // The mesh is dereferenced below, so a missing one must end the test here. It stays hidden until
  // the random wait is over.
  ASSERT_NE(z.animMesh.Get(), nullptr);
  EXPECT_FLOAT_EQ(zap.Transform().LocalScale().x, -1.0f);
  EXPECT_NEAR(Angle(zap.Transform()), 90.0f, 1e-3f);
  EXPECT_FALSE(z.animMesh->Enabled());
  const engine::CircleShape& col = *zap.Get<engine::CircleShape>();
  constexpr double Eighth = 0.125;
  // Two eighths cover the quarter-second wait, after which the art appears but does not strike
  // yet.
  Frames(2, Eighth);
  EXPECT_EQ(ClipName(*z.anim), "Zap Antic");
  EXPECT_TRUE(z.animMesh->Enabled());
  EXPECT_FALSE(col.Enabled());
  // Six frames would be 0.75 s and too short, seven are 0.875 s. The wind-up clip lasts only 3
  // frames at 10 per second, so the 0.8 s is a wait of its own and not the clip's length.
  Frames(7, Eighth);  // 0.8 s of wind-up, to the next frame end
  EXPECT_TRUE(col.Enabled());
  EXPECT_EQ(ClipName(*z.anim), "Zap");
  // Eight frames keep the collider on for one second before the end clip starts.
  Frames(8, Eighth);
  EXPECT_FALSE(col.Enabled());
  EXPECT_EQ(ClipName(*z.anim), "Zap End");
  // 1.25 s is ample for the two frames of the end clip.
  Frames(10, Eighth);
  EXPECT_FALSE(zap.OwnActive());
  EXPECT_TRUE(ObjectPool::IsSpawned(&zap)) << "deactivated, not recycled";
}

// Adds a helper for enemies with pushers. Their bodies are kinematic, so the solver does not move
// them and any shift comes from the pusher.
class EnemyPusherTest : public ProjectileTest {
 protected:
  // A root named `rootName` at `at` with a weightless body, a box and a pusher.
  static SceneObject& Enemy(const std::string& rootName, Vec2 at) {
    SceneObject& o = Box(rootName, at, {1, 1}, 11, false, true, engine::BodyType2D::Kinematic);
    o.AddComponent<EnemyPusher>();
    return o;
  }
};

// Two one-unit boxes 0.9 apart overlap by 0.1. With the normal (-1, 0), the receiver moves 0.01 to
// the left and the pair stops colliding. Roots with equal names are left alone: neither the
// position nor the collision changes.
TEST_F(EnemyPusherTest, PushersOfDifferentEnemiesStepApartAndStopColliding) {
  struct Case {
    const char* what;
    const char* otherName;
    bool separate;
  };
  const Case cases[] = {{"different roots", "Fly", true}, {"roots of the same name", "Crawler", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SceneObject& a = Enemy("Crawler", {0, 0});
    SceneObject& b = Enemy(c.otherName, {0.9f, 0});
    Frames(1);
    engine::Shape2D& own = *a.Get<engine::Shape2D>();
    engine::Shape2D& other = *b.Get<engine::Shape2D>();
    a.Get<EnemyPusher>()->OnContactBegin(ContactWith(own, other, Vec2(-1.0f, 0.0f)));
    EXPECT_EQ(engine::Physics2D::GetIgnoreCollision(own, other), c.separate);
    EXPECT_NEAR(a.Get<engine::Body2D>()->Position().x, c.separate ? -0.01f : 0.0f, 1e-6f);
    // Both enemies go before the next case puts new ones in the same places; the frame lets the
    // destruction take effect.
    engine::Destroy(a);
    engine::Destroy(b);
    Frames(1);
  }
}

TEST_F(EnemyPusherTest, IgnoreActionLetsTheTargetPassThroughAChildPusher) {
  // The boss and the pusher stand apart and do not touch, so an ignored pair can only be the work
  // of the action.
  SceneObject& boss = Box("Boss", {0, 0}, {2, 2}, 11);
  SceneObject& enemy = SceneObject::Create("Enemy");
  SceneObject& pusherChild = Box("Pusher", {5, 0}, {1, 1}, 11);
  pusherChild.Transform().SetParent(&enemy.Transform());
  // Only the child has a pusher, while the variable holds its parent. The action has to search
  // below the object it is given.
  pusherChild.AddComponent<EnemyPusher>();
  engine::Machine& m = boss.AddComponent<engine::Machine>();
  ASSERT_TRUE(m.LoadFromJson(R"({"name": "Pass", "startState": "Go",
      "variables": [{"type": "gameObject", "name": "other"}],
      "states": [{"name": "Wait", "transitions": [{"event": "GO", "to": "Go"}]},
                 {"name": "Go", "actions": [{"type": "EnemyPusherIgnore",
                   "fields": {"target": {"option": 0}, "other": {"var": "other"}}}]}]})"))
      << testing::PrintToString(log.Texts());
  // The action belongs to the start state, so the variable must be filled before the first frame
  // runs it.
  m.Variables().SetGameObject("other", &enemy);
  Frames(1);
  EXPECT_TRUE(engine::Physics2D::GetIgnoreCollision(*boss.Get<engine::Shape2D>(), *pusherChild.Get<engine::Shape2D>()));
}

}  // namespace
