/*
 * Checks the pooled landing and jump effects and the component that pins world axes. Most tests
 * follow one path: build an inactive template with named children, set the ground through the
 * player data's environmentType, spawn a copy at the hero's position, then see which children are
 * shown and how many copies are out. Lifetimes are measured by stepping to just before and just
 * after the expected end and watching the spawned count fall to zero. The ground has to be set
 * before the spawn, because the choice is checked with no frame in between.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/audio/SoundClip.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/physics/Body2D.h"
#include "foundation/ObjectPool.h"
#include "hero/HardLandEffect.h"
#include "hero/JumpEffects.h"
#include "hero/KeepWorldPosition.h"
#include "hero/SoftLandEffect.h"
#include "persistence/PlayerData.h"
#include "tests/hero/HeroFixture.h"

namespace {

using engine::SceneObject;
using engine::Vec3;

// A pooled effect template with named children, spawned from the pool like the hero does.
class HeroLandEffectsTest : public herotest::HeroTest {
 protected:
  void SetUp() override {
    HeroTest::SetUp();
    SceneObject& pool = SceneObject::Create("Pool");
    pool.AddComponent<ObjectPool>();
    MakeHero();
    // The soft landing shows and plays nothing while this is false, so it is set for all tests and
    // one of them turns it off again.
    hero->isHeroInPosition = true;
    // The same point that Spawn uses, so effects placed at the hero and at the copy can be checked
    // against one position.
    heroObject->Transform().SetPosition({3.0f, 2.0f, 0.0f});
  }
  void TearDown() override {
    // Scripted draws are static state and would otherwise carry over into the next test.
    engine::Random::ClearScript();
    HeroTest::TearDown();
  }

  static SceneObject& Template(const char* name) {
    return SceneObject::CreateIn(engine::World::AssetScene(), name, false);
  }
  // A child of `parent` that itself has one child, all switched off as the effect leaves them.
  static SceneObject& Child(SceneObject& parent, const char* name) {
    SceneObject& c = SceneObject::CreateIn(engine::World::AssetScene(), name, false);
    c.Transform().SetParent(&parent.Transform(), false);
    SceneObject& leaf = SceneObject::CreateIn(engine::World::AssetScene(), "Leaf", false);
    leaf.Transform().SetParent(&c.Transform(), false);
    return c;
  }
  // Looks the child up by name under the given root, so checks on a spawned copy read the copy's
  // own child and not the template's.
  static SceneObject* Named(SceneObject& root, const char* name) {
    engine::Transform* t = root.Transform().FindChild(name);
    return t != nullptr ? &t->Object() : nullptr;
  }
  // Reads the child's own flag, whatever its parents' state. A child that does not exist counts as
  // not shown.
  static bool Shown(SceneObject& root, const char* name) {
    SceneObject* c = Named(root, name);
    return c != nullptr && c->OwnActive();
  }
  static SceneObject& Spawn(SceneObject& prefab) {
    SceneObject* copy = ObjectPool::Spawn(&prefab, Vec3(3.0f, 2.0f, 0.0f));
    EXPECT_NE(copy, nullptr);
    return *copy;
  }
  // The vector holds pointers, so a returned clip stays valid when a later call makes the vector
  // grow.
  engine::SoundClip& Clip(const char* name) {
    clips_.push_back(engine::SoundClip::OfLength(name, 0.5, 1000));
    return *clips_.back();
  }

  std::vector<std::unique_ptr<engine::SoundClip>> clips_;
};

// ---- Hard landing ----

struct HardCase {
  // The value given to environmentType. The rock count is a range because it varies from landing
  // to landing, while the spatter count is exact.
  int ground;
  const char* shown;  // null: none of the six
  int rocksMin, rocksMax, spatters;
};

class HardLandGround : public HeroLandEffectsTest, public ::testing::WithParamInterface<HardCase> {};

TEST_P(HardLandGround, ShowsTheGroundsChildAndFlingsItsDebris) {
  const HardCase c = GetParam();
  SceneObject& prefab = Template("HardLand");
  HardLandEffect& effect = prefab.AddComponent<HardLandEffect>();
  // Names and fields are paired by index in the loop below, so both lists must keep the same
  // order.
  const char* names[] = {"Dust", "Grass", "Bone", "Spa", "Metal", "Wet"};
  engine::Ref<SceneObject>* fields[] = {&effect.dustObj, &effect.grassObj, &effect.boneObj,
                                         &effect.spaObj,  &effect.metalObj, &effect.wetObj};
  for (int i = 0; i < 6; ++i) *fields[i] = engine::Ref<SceneObject>(&Child(prefab, names[i]));
  SceneObject& rock = Template("Rock");
  rock.AddComponent<engine::Body2D>().SetGravityScale(0.0f);
  SceneObject& spatter = Template("Spatter");
  effect.particleRockPrefab = engine::Ref<SceneObject>(&rock);
  effect.spatterWhitePrefab = engine::Ref<SceneObject>(&spatter);
  data->environmentType = c.ground;

  SceneObject& copy = Spawn(prefab);
  // Checks all six children, so a ground that shows its own child and also a wrong one fails. With
  // a null expected name, every child must be hidden.
  for (const char* name : names) {
    const bool expected = c.shown != nullptr && std::string(name) == c.shown;
    EXPECT_EQ(Shown(copy, name), expected) << name;
    // Grandchildren are switched on for the next use whatever the ground.
    EXPECT_TRUE(Named(copy, name)->Transform().Child(0)->Object().OwnActive()) << name;
  }
  EXPECT_GE(ObjectPool::CountSpawned(&rock), c.rocksMin);
  EXPECT_LE(ObjectPool::CountSpawned(&rock), c.rocksMax);
  EXPECT_EQ(ObjectPool::CountSpawned(&spatter), c.spatters);
}

// Ground 3 swaps the 4 to 6 rocks for 50 spatters, 4 and 6 show a child without debris, and 5 and
// 9 show nothing at all.
INSTANTIATE_TEST_SUITE_P(Grounds, HardLandGround,
                         ::testing::Values(HardCase{0, "Dust", 4, 6, 0}, HardCase{1, "Grass", 4, 6, 0},
                                           HardCase{2, "Bone", 4, 6, 0}, HardCase{3, "Spa", 0, 0, 50},
                                           HardCase{4, "Metal", 0, 0, 0}, HardCase{5, nullptr, 0, 0, 0},
                                           HardCase{6, "Wet", 0, 0, 0}, HardCase{9, nullptr, 0, 0, 0}));

TEST_F(HeroLandEffectsTest, HardLandingRecyclesAfterOneAndAHalfSecondsOfGameTime) {
  SceneObject& prefab = Template("HardLand");
  prefab.AddComponent<HardLandEffect>();
  ObjectPool::CreatePool(&prefab, 1, false);
  SceneObject& copy = Spawn(prefab);
  // Fourteen frames of 0.1 s make 1.4 s, when the copy must still be out, and two more make 1.6 s,
  // when it must be gone. Stepping around 1.5 s avoids depending on rounding at the exact moment.
  Step1(14);
  EXPECT_TRUE(copy.OwnActive());
  EXPECT_EQ(ObjectPool::CountSpawned(&prefab), 1);
  Step1(2);
  EXPECT_EQ(ObjectPool::CountSpawned(&prefab), 0) << "handed back to the pool";
}

// ---- Soft landing ----

struct SoftCase {
  // The ground, the one child expected to show (null for none), and the clip expected to play.
  int ground;
  const char* shown;
  const char* clip;  // null: silent
  int framesAlive;   // still out after these 0.1 s frames, gone two frames later
};

class SoftLandGround : public HeroLandEffectsTest, public ::testing::WithParamInterface<SoftCase> {};

TEST_P(SoftLandGround, ShowsAndPlaysForTheGroundAndRecyclesInTime) {
  const SoftCase c = GetParam();
  SceneObject& prefab = Template("SoftLand");
  // Keeps the source from starting by itself when the copy is switched on, which leaves the effect
  // as the one that plays.
  prefab.AddComponent<engine::SoundSource>().playOnEnable = false;
  SoftLandEffect& effect = prefab.AddComponent<SoftLandEffect>();
  effect.dustEffects = engine::Ref<SceneObject>(&Child(prefab, "Dust"));
  effect.grassEffects = engine::Ref<SceneObject>(&Child(prefab, "Grass"));
  effect.boneEffects = engine::Ref<SceneObject>(&Child(prefab, "Bone"));
  effect.splash = engine::Ref<SceneObject>(&Child(prefab, "Splash"));
  effect.softLandClip = engine::Ref<engine::SoundClip>(&Clip("soft"));
  effect.wetLandClip = engine::Ref<engine::SoundClip>(&Clip("wet"));
  ObjectPool::CreatePool(&prefab, 1, false);
  data->environmentType = c.ground;

  SceneObject& copy = Spawn(prefab);
  for (const char* name : {"Dust", "Grass", "Bone", "Splash"}) {
    EXPECT_EQ(Shown(copy, name), c.shown != nullptr && std::string(name) == c.shown) << name;
  }
  const auto& shots = copy.Get<engine::SoundSource>()->OneShots();
  if (c.clip == nullptr) {
    EXPECT_TRUE(shots.empty());
  } else {
    // Fatal, because the next line reads the first shot and needs it to exist.
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_EQ(shots[0].clip->name, c.clip);
  }
  // For 9 frames the copy must be out at 0.9 s and gone at 1.1 s. Grass uses 13, so it must be out
  // at 1.3 s and gone at 1.5 s.
  Step1(c.framesAlive);
  EXPECT_EQ(ObjectPool::CountSpawned(&prefab), 1);
  Step1(2);
  EXPECT_EQ(ObjectPool::CountSpawned(&prefab), 0);
}

// Grass is the only ground with a longer life. Ground 3 plays the wet clip without showing a
// child, 5 is silent and shows nothing, and 8 behaves like 0.
INSTANTIATE_TEST_SUITE_P(Grounds, SoftLandGround,
                         ::testing::Values(SoftCase{0, "Dust", "soft", 9}, SoftCase{1, "Grass", "soft", 13},
                                           SoftCase{2, "Bone", "soft", 9}, SoftCase{3, nullptr, "wet", 9},
                                           SoftCase{4, "Dust", "soft", 9}, SoftCase{5, nullptr, nullptr, 9},
                                           SoftCase{6, "Splash", "wet", 9}, SoftCase{8, "Dust", "soft", 9}));

TEST_F(HeroLandEffectsTest, SoftLandingBeforeTheHeroIsInPositionIsSilentAndRecyclesAfterOneSecond) {
  hero->isHeroInPosition = false;
  SceneObject& prefab = Template("SoftLand");
  prefab.AddComponent<engine::SoundSource>().playOnEnable = false;
  SoftLandEffect& effect = prefab.AddComponent<SoftLandEffect>();
  effect.grassEffects = engine::Ref<SceneObject>(&Child(prefab, "Grass"));
  effect.softLandClip = engine::Ref<engine::SoundClip>(&Clip("soft"));
  ObjectPool::CreatePool(&prefab, 1, false);
  // Grass is chosen because its shown landing is still out at 1.3 s. Being gone after 12 frames,
  // or 1.2 s, therefore proves that the longer time was not used.
  data->environmentType = 1;
  SceneObject& copy = Spawn(prefab);
  EXPECT_FALSE(Shown(copy, "Grass"));
  EXPECT_TRUE(copy.Get<engine::SoundSource>()->OneShots().empty());
  Step1(12);
  EXPECT_EQ(ObjectPool::CountSpawned(&prefab), 0) << "the grass time applies only to a shown landing";
}

TEST_F(HeroLandEffectsTest, WaterSplashMirrorFlipsTheOrientationLeftByTheLastUse) {
  SceneObject& prefab = Template("SoftLand");
  SoftLandEffect& effect = prefab.AddComponent<SoftLandEffect>();
  effect.splash = engine::Ref<SceneObject>(&Child(prefab, "Splash"));
  // With one copy in the pool, each spawn gets the same object back, so a scale left by one use is
  // still there in the next.
  ObjectPool::CreatePool(&prefab, 1, false);
  data->environmentType = 6;
  // Draws of 1..99: above 50 mirrors.
  engine::Random::Script({0.99f});
  SceneObject& first = Spawn(prefab);
  EXPECT_FLOAT_EQ(Named(first, "Splash")->Transform().LocalScale().x, -1.0f);
  // Steps past the one second life so that the copy is back in the pool before the next spawn.
  Step1(12);
  ASSERT_EQ(ObjectPool::CountSpawned(&prefab), 0);
  // A low draw leaves the scale as it is and does not reset it to +1. Over the three uses x goes
  // from 1 to -1, stays at -1, then returns to 1.
  engine::Random::Script({0.0f});
  SceneObject& second = Spawn(prefab);
  ASSERT_EQ(&second, &first) << "the same pooled copy";
  EXPECT_FLOAT_EQ(Named(second, "Splash")->Transform().LocalScale().x, -1.0f) << "a low draw keeps the flip";
  Step1(12);
  engine::Random::Script({0.99f});
  SceneObject& third = Spawn(prefab);
  EXPECT_FLOAT_EQ(Named(third, "Splash")->Transform().LocalScale().x, 1.0f) << "a high draw negates it again";
}

// ---- Jump ----

struct JumpEffectsParts {
  // Plain pointers to the template's parts. The effect here belongs to the template, so tests read
  // running state from the spawned copy's own JumpEffects.
  SceneObject* prefab;
  JumpEffects* effect;
  SceneObject* spatter;
};

class HeroJumpEffectsTest : public HeroLandEffectsTest {
 protected:
  JumpEffectsParts Make() {
    SceneObject& prefab = Template("Jump");
    JumpEffects& effect = prefab.AddComponent<JumpEffects>();
    effect.dustEffects = engine::Ref<SceneObject>(&Child(prefab, "Dust"));
    effect.grassEffects = engine::Ref<SceneObject>(&Child(prefab, "Grass"));
    effect.boneEffects = engine::Ref<SceneObject>(&Child(prefab, "Bone"));
    effect.splash = engine::Ref<SceneObject>(&Child(prefab, "Splash"));
    effect.jumpPuff = engine::Ref<SceneObject>(&Child(prefab, "Puff"));
    SceneObject& trail = Child(prefab, "Trail");
    // The emitter sits on a named child, so the trail can be checked both as a shown object and as
    // a playing emitter.
    effect.dustTrail = engine::Ref<engine::ParticleEmitter>(&trail.AddComponent<engine::ParticleEmitter>());
    SceneObject& spatter = Template("Spatter");
    // Without gravity, the spray velocities read back later are the ones the spatters were
    // launched with.
    spatter.AddComponent<engine::Body2D>().SetGravityScale(0.0f);
    effect.spatterWhitePrefab = engine::Ref<SceneObject>(&spatter);
    ObjectPool::CreatePool(&prefab, 1, false);
    return {&prefab, &effect, &spatter};
  }
};

struct JumpCase {
  int ground;
  const char* shown;
  // Stands for three results that go together: the puff is shown, the trail is shown and
  // trailAttached is set.
  bool puff;
  int framesAlive;
};

class JumpGround : public HeroJumpEffectsTest, public ::testing::WithParamInterface<JumpCase> {};

TEST_P(JumpGround, ShowsTheGroundsPuffAndRecyclesInTime) {
  const JumpCase c = GetParam();
  const JumpEffectsParts parts = Make();
  data->environmentType = c.ground;
  SceneObject& copy = Spawn(*parts.prefab);
  for (const char* name : {"Dust", "Grass", "Bone", "Splash"}) {
    EXPECT_EQ(Shown(copy, name), c.shown != nullptr && std::string(name) == c.shown) << name;
  }
  EXPECT_EQ(Shown(copy, "Puff"), c.puff);
  EXPECT_EQ(Shown(copy, "Trail"), c.puff);
  EXPECT_EQ(copy.Get<JumpEffects>()->trailAttached, c.puff);
  Step1(c.framesAlive);
  EXPECT_EQ(ObjectPool::CountSpawned(parts.prefab), 1);
  Step1(2);
  EXPECT_EQ(ObjectPool::CountSpawned(parts.prefab), 0);
}

// Grounds 3 and 6 have no puff or trail. Grounds 5 and 7 fall back to dust, unlike the soft
// landing, where 5 shows nothing. Grass again lives longer than the rest.
INSTANTIATE_TEST_SUITE_P(Grounds, JumpGround,
                         ::testing::Values(JumpCase{0, "Dust", true, 9}, JumpCase{1, "Grass", true, 13},
                                           JumpCase{2, "Bone", true, 9}, JumpCase{3, nullptr, false, 9},
                                           JumpCase{4, "Dust", true, 9}, JumpCase{5, "Dust", true, 9},
                                           JumpCase{6, "Splash", false, 9}, JumpCase{7, "Dust", true, 9}));

TEST_F(HeroJumpEffectsTest, PuffLeansAgainstTravelAndGoesWhenTheHeroFalls) {
  const JumpEffectsParts parts = Make();
  data->environmentType = 0;
  // The hero's own steering would set its velocity; here the test flies it.
  hero->SetEnabled(false);
  // Set before the spawn, because the puff's angle is worked out from the hero's velocity at that
  // moment.
  body->SetVelocity({8.0f, 5.0f});
  SceneObject& copy = Spawn(*parts.prefab);
  // 8 × −3 + 2.6 = −21.4, read back in [0, 360).
  EXPECT_NEAR(Named(copy, "Puff")->Transform().LocalEuler().z, 360.0f - 21.4f, 1e-3f);
  Step1(3);
  EXPECT_TRUE(Shown(copy, "Puff")) << "still rising";
  // At 8 units a second for 0.3 s the hero has moved about 2.4 units from the spawn point, so a
  // match shows that the trail follows the hero instead of staying with the copy.
  const Vec3 trailAt = Named(copy, "Trail")->Transform().Position();
  EXPECT_NEAR(trailAt.x, heroObject->Transform().Position().x, 1e-4f);
  EXPECT_NEAR(trailAt.y, heroObject->Transform().Position().y - 1.5f, 1e-4f);
  // A downward speed counts as falling. One frame of it is enough to hide the puff, end the fall
  // check and stop the trail.
  body->SetVelocity({8.0f, -1.0f});
  Step1();
  EXPECT_FALSE(Shown(copy, "Puff"));
  EXPECT_FALSE(copy.Get<JumpEffects>()->checkForFall);
  EXPECT_FALSE(copy.Get<JumpEffects>()->dustTrail->IsPlaying());
}

TEST_F(HeroJumpEffectsTest, SpaJumpSpraysElevenSpattersThenDripsAtTheHeroForPointFourSeconds) {
  const JumpEffectsParts parts = Make();
  data->environmentType = 3;
  SceneObject& copy = Spawn(*parts.prefab);
  EXPECT_FALSE(Shown(copy, "Puff"));
  EXPECT_FALSE(Shown(copy, "Trail"));
  std::vector<SceneObject*> sprayed;
  ObjectPool::GetSpawned(parts.spatter, sprayed, false);
  // Counted before any frame has run, so these are the spray alone, without drips. Later checks
  // use 11 as the index of the first drip.
  ASSERT_EQ(sprayed.size(), 11u);
  for (SceneObject* s : sprayed) {
    const engine::Vec2 v = s->Get<engine::Body2D>()->Velocity();
    const float speed = std::hypot(v.x, v.y);
    // Converted to degrees, where 90 is straight up; the allowed fan runs from 80 to 110. The
    // small margins here and on the speed absorb float rounding.
    const float angle = std::atan2(v.y, v.x) * 180.0f / 3.14159265f;
    EXPECT_GE(speed, 5.0f - 1e-3f);
    EXPECT_LE(speed, 12.0f + 1e-3f);
    EXPECT_GE(angle, 80.0f - 1e-3f);
    EXPECT_LE(angle, 110.0f + 1e-3f);
  }
  // Frames of 0.025 s: one drip every other frame until the 0.4 s run out.
  Frames(20, 0.025);
  const int afterDrips = ObjectPool::CountSpawned(parts.spatter);
  // In 0.4 s there are 16 frames of 0.025 s, so a drip every other frame gives about 8. The range
  // of 7 to 10 allows for the frames at either end.
  EXPECT_GE(afterDrips, 11 + 7);
  EXPECT_LE(afterDrips, 11 + 10);
  EXPECT_FALSE(copy.Get<JumpEffects>()->dripping);
  std::vector<SceneObject*> all;
  ObjectPool::GetSpawned(parts.spatter, all, false);
  // The pool lists copies in spawn order, so the entries after the first 11 are drips. Each must
  // lie within 0.25 across and 0.5 up or down of the hero at (3, 2).
  for (size_t i = 11; i < all.size(); ++i) {
    const Vec3 p = all[i]->Transform().Position();
    EXPECT_LE(std::fabs(p.x - 3.0f), 0.25f + 1e-4f);
    EXPECT_LE(std::fabs(p.y - 2.0f), 0.5f + 1e-4f);
  }
  Frames(10, 0.025);
  EXPECT_EQ(ObjectPool::CountSpawned(parts.spatter), afterDrips) << "no drips after the end";
}

// ---- KeepWorldPosition ----

TEST_F(HeroLandEffectsTest, KeepWorldPositionPinsOnlyTheChosenAxes) {
  // With the parent at (10, 10, 0) and a local offset of (1, 2, 3), an unpinned child ends at (11,
  // 12, 3). Pinning replaces x with 4 or y with -2, and z always follows the parent.
  struct Case {
    bool keepX, keepY;
    Vec3 expected;
  };
  for (const Case& c : {Case{true, false, {4.0f, 12.0f, 3.0f}}, Case{false, true, {11.0f, -2.0f, 3.0f}},
                        Case{true, true, {4.0f, -2.0f, 3.0f}}, Case{false, false, {11.0f, 12.0f, 3.0f}}}) {
    SceneObject& parent = SceneObject::Create("Parent");
    SceneObject& pinned = SceneObject::Create("Pinned");
    pinned.Transform().SetParent(&parent.Transform(), false);
    pinned.Transform().SetLocalPosition({1.0f, 2.0f, 3.0f});
    KeepWorldPosition& keep = pinned.AddComponent<KeepWorldPosition>();
    keep.keepX = c.keepX;
    keep.xPosition = 4.0f;
    keep.keepY = c.keepY;
    keep.yPosition = -2.0f;
    // The parent moves after the pin is configured and before the frame, so the component has to
    // override a position that has really changed.
    parent.Transform().SetPosition({10.0f, 10.0f, 0.0f});
    Step1();
    const Vec3 p = pinned.Transform().Position();
    EXPECT_NEAR(p.x, c.expected.x, 1e-4f) << c.keepX << c.keepY;
    EXPECT_NEAR(p.y, c.expected.y, 1e-4f) << c.keepX << c.keepY;
    EXPECT_NEAR(p.z, c.expected.z, 1e-4f) << c.keepX << c.keepY;
  }
}

}  // namespace
