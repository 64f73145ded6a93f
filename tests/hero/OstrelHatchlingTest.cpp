/*
 * Spawns hatchlings from an object pool and checks their states, clips, damage, movement and
 * return to the pool. SetUp builds a template, wires its range, damage and particle children to it
 * and registers it with the pool; Hatch then takes a copy out. Charms, the bench flag and the
 * entry gate are set before Hatch, since they shape how the copy starts. Tests advance time by
 * hand, with Step1 for frames and PhysicsStep for a 0.02 s step, and raise the range events
 * themselves. The table-driven suite prepares, spawns, settles and drives a hatchling before it
 * compares states.
 */
#include "hero/OstrelHatchling.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "combat/DamageEnemies.h"
#include "engine/audio/SoundClip.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/BoxShape.h"
#include "engine/physics/CircleShape.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/MeshDraw.h"
#include "engine/reflect/MethodCalls.h"
#include "engine/sprites/SpriteCollectionData.h"
#include "engine/sprites/ToolkitSprite.h"
#include "foundation/ObjectPool.h"
#include "foundation/SpriteAnimation/SpriteAnimation.h"
#include "foundation/SpriteAnimation/SpriteAnimator.h"
#include "persistence/PlayerData.h"
#include "presentation/audio/SpawnableAudioSource.h"
#include "tests/hero/HeroFixture.h"
#include "tests/support/SpriteClips.h"
#include "world/props/GlobalPrefabDefaults.h"
#include "world/triggers/TriggerEnterEvent.h"

namespace {

using engine::SceneObject;
using engine::Vec3;
using State = OstrelHatchling::State;

// A pooled hatchling template with a body, an animated sprite, a loop source, a hit collider,
// enemy and ground range children and a hit dealer, beside a floating hero, the blood defaults
// and a pooled voice for one-shot sounds. Clips run at 10 frames a second.
class HatchlingTest : public herotest::HeroTest {
 public:
  using HeroTest::body;
  using HeroTest::data;
  using HeroTest::gm;
  using HeroTest::Step1;

  // The template gets its components, children and references before CreatePool hands it to the
  // pool, so anything new on the template belongs above that call. The last frame and log.Clear()
  // let a test start with setup already settled and an empty log.
  void SetUp() override {
    HeroTest::SetUp();
    SceneObject::Create("Pool").AddComponent<ObjectPool>();
    SpriteAnimator::Set_g_Paused(false);
    MakeHero();
    // With the hero at the origin, positions relative to it are plain numbers, such as the blood
    // expected at (0.2, -0.7).
    body->SetPosition({0.0f, 0.0f});

    blood = &SceneObject::CreateIn(engine::World::AssetScene(), "Blood Splat", true);
    blood->AddComponent<engine::ParticleEmitter>().main.playOnEnable = false;
    SceneObject::Create("Global Defaults").AddComponent<GlobalPrefabDefaults>().bloodSplatterParticle =
        engine::Ref<SceneObject>(blood);

    // The voice is also the key for counting birth sounds: tests ask the pool how many copies of
    // this object are spawned.
    SceneObject& voiceObject = SceneObject::CreateIn(engine::World::ActiveScene(), "Voice", false);
    voice = &voiceObject.AddComponent<engine::SoundSource>();
    voice->playOnEnable = false;
    voiceObject.AddComponent<SpawnableAudioSource>();
    birthClip = engine::SoundClip::OfLength("Birth", 0.5, 1000);

    // Has to come before the template, whose sprite takes collection and whose animator takes the
    // library pointer.
    BuildLibrary();
    prefab = &SceneObject::CreateIn(engine::World::AssetScene(), "Hatchling", false);
    prefab->AddComponent<engine::Body2D>().SetGravityScale(0.0f);
    prefab->AddComponent<engine::ToolkitSprite>().SetSprite(collection, 0);
    prefab->AddComponent<SpriteAnimator>().library = library.get();
    prefab->AddComponent<engine::SoundSource>().playOnEnable = false;
    prefab->AddComponent<engine::CircleShape>().SetTrigger(true);
    SceneObject& dungObject = Child("Dung Particles");
    engine::ParticleEmitter& dungEmitter = dungObject.AddComponent<engine::ParticleEmitter>();
    dungEmitter.main.playOnEnable = false;
    dungEmitter.main.startLifetime = engine::RangeCurve(1.0f);
    SceneObject& dealer = Child("Damager");
    OstrelHatchling& h = prefab->AddComponent<OstrelHatchling>();
    // The range children carry the event component but no shape of their own, so enemies and
    // ground are reported only when a test raises the events.
    h.enemyRange = engine::Ref<TriggerEnterEvent>(&Child("Enemy Range").AddComponent<TriggerEnterEvent>());
    h.groundRange = engine::Ref<TriggerEnterEvent>(&Child("Ground Range").AddComponent<TriggerEnterEvent>());
    h.damageEnemies = engine::Ref<DamageEnemies>(&dealer.AddComponent<DamageEnemies>());
    h.dungPt = engine::Ref<engine::ParticleEmitter>(dungObject.Get<engine::ParticleEmitter>());
    h.audioSourcePrefab = engine::Ref<engine::SoundSource>(voice);
    h.normalDetails.birthSound.Clip = engine::Ref<engine::SoundClip>(birthClip.get());
    h.dungDetails.birthSound.Clip = engine::Ref<engine::SoundClip>(birthClip.get());
    dungExplosion = &SceneObject::CreateIn(engine::World::AssetScene(), "Dung Explosion", false);
    h.dungExplosionPrefab = engine::Ref<SceneObject>(dungExplosion);
    ObjectPool::CreatePool(prefab, 1, false);
    Step1();
    log.Clear();
  }
  // A leftover random script would feed the next test's draws, so it is cleared first. The library
  // goes after the base teardown because the animators hold a raw pointer to it.
  void TearDown() override {
    engine::Random::ClearScript();
    HeroTest::TearDown();
    library.reset();
    birthClip.reset();
  }

  // The default place is one unit right of and above the hero. The reference is still read after
  // the hatchling has gone back to the pool, where Spawned then reports false.
  OstrelHatchling& Hatch(Vec3 at = {1.0f, 1.0f, 0.0f}) {
    SceneObject* copy = ObjectPool::Spawn(prefab, at);
    EXPECT_NE(copy, nullptr);
    return *copy->Get<OstrelHatchling>();
  }
  // Frames until the hatchling reaches `state`; false when it has not within `frames`.
  bool RunUntil(const OstrelHatchling& h, State state, int frames = 30) {
    // The state is tested before each step, so a hatchling already there costs no frame, and once
    // more at the end, so a state reached on the last frame counts.
    for (int i = 0; i < frames && h.CurrentState() != state; ++i) Step1();
    return h.CurrentState() == state;
  }
  // One physics step of 0.02 s.
  void PhysicsStep() { Frames(1, 0.02); }
  bool Spawned(const OstrelHatchling& h) const { return ObjectPool::IsSpawned(&h.Object()); }
  int BloodBursts() const { return ObjectPool::CountSpawned(blood); }
  // Being drawn and being spawned are separate: after a dream gate exit the hatchling is hidden
  // but still out of the pool.
  bool Shown(const OstrelHatchling& h) const { return h.Object().Get<engine::ToolkitSprite>()->Renderer().Enabled(); }
  static bool Playing(const OstrelHatchling& h, const char* clip) {
    return h.Object().Get<SpriteAnimator>()->IsPlaying(clip);
  }
  static std::string Clip(const OstrelHatchling& h) {
    const SpriteAnimationClip* clip = h.Object().Get<SpriteAnimator>()->CurrentClip();
    return clip != nullptr ? clip->name : std::string();
  }
  // The amount the dealer child is set to deal at this moment, not a running total. It reads 9 in
  // a plain attack, 4 for the dung kind, and goes back to 0 afterwards.
  int DamageDealt(const OstrelHatchling& h) const { return h.damageEnemies->damageDealt; }
  // Looks the method up by name and fails if there is none. The ASSERT returns from this helper
  // only, so the calling test carries on after a failure.
  void Call(OstrelHatchling& h, const char* method) { ASSERT_TRUE(engine::CallMethod(h, method).has_value()) << method; }

  engine::Shape2D& Enemy(const std::string& name, Vec3 at, const std::string& tag = "Untagged") {
    SceneObject& o = SceneObject::Create(name);
    o.tag = tag;
    o.SetLayer(11);
    o.Transform().SetPosition(at);
    return o.AddComponent<engine::BoxShape>();
  }
  // The target is chosen inside the raise itself, so a test may read target and state straight
  // after this call without stepping a frame.
  static void InRange(OstrelHatchling& h, engine::Shape2D& enemy) {
    h.enemyRange->OnTriggerStayed.Raise(enemy, h.enemyRange->Object());
  }
  // Keeps the hero `distance` to the right of the hatchling for `frames` frames.
  void RunAway(const OstrelHatchling& h, float distance, int frames) {
    // The hatchling chases the hero, so its position is read again on each pass; a hero placed
    // once would be caught up with and the gap would close.
    for (int i = 0; i < frames; ++i) {
      const Vec3 p = h.Transform().Position();
      body->SetPosition({p.x + distance, p.y});
      Step1();
    }
  }

  SceneObject* prefab = nullptr;
  SceneObject* blood = nullptr;
  SceneObject* dungExplosion = nullptr;
  engine::SoundSource* voice = nullptr;
  std::unique_ptr<engine::SoundClip> birthClip;
  std::unique_ptr<SpriteAnimation> library;
  engine::SpriteCollectionData* collection = nullptr;

 private:
  // Needs prefab to be set already, so SetUp creates the template before its first call here.
  SceneObject& Child(const std::string& name) {
    SceneObject& o = SceneObject::CreateIn(engine::World::AssetScene(), name, true);
    o.Transform().SetParent(&prefab->Transform(), false);
    return o;
  }
  // A clip lasts frames / 10 seconds: Hatch with 3 frames takes 0.3 s, Burst with 4 takes 0.4 s.
  // The step counts in the tests are chosen around these lengths, so changing a frame count here
  // shifts what they see.
  void AddClip(const std::string& name, int frames) {
    // The sheet holds one sprite: every frame shows it.
    library->clips.push_back(
        testsupport::MakeClip(name, collection, frames, 10.0f, SpriteAnimationClip::WrapMode::Once, {}, 1));
  }
  void BuildLibrary() {
    library = std::make_unique<SpriteAnimation>();
    // The loop adds 2 × 9 clips and the lines after it 3 more, 21 in all, so the vector never
    // reallocates while it is filled.
    library->clips.reserve(32);
    collection = &testsupport::MakeSheet(1);
    // The nine moves exist a second time under the prefix "D ", which the dung kind plays. Burst
    // and the two dream gate clips have no such twin.
    for (const char* prefix : {"", "D "}) {
      const std::string p = prefix;
      AddClip(p + "Hatch", 3);
      AddClip(p + "Fly", 2);
      AddClip(p + "Attack", 2);
      AddClip(p + "Tele End", 2);
      AddClip(p + "Tele Start", 2);
      AddClip(p + "TurnToAttack", 2);
      AddClip(p + "TurnToFly", 2);
      AddClip(p + "Rest Start", 2);
      AddClip(p + "Rest End", 3);
    }
    AddClip("Burst", 4);
    AddClip("Dreamgate In", 5);
    AddClip("Dreamgate Out", 2);
  }
};

// --- state changes ---------------------------------------------------------------------------

struct StateCase {
  // Becomes the last part of the generated test name, so it has to be unique in the table and made
  // of characters allowed in an identifier.
  const char* name;
  std::function<void(HatchlingTest&)> prepare;                     // before the spawn
  std::function<void(HatchlingTest&, OstrelHatchling&)> drive;  // from the first settled state
  State expected;
  State previous;
  // When this is false the test stops after the pool check, and expected and previous are not
  // compared.
  bool stillSpawned;
};

// The drive steps below are free functions that receive the fixture, which works because
// HatchlingTest makes its helpers public and republishes body, data, gm and Step1 from the base.
class HatchlingStates : public HatchlingTest, public ::testing::WithParamInterface<StateCase> {};

void AtBench(HatchlingTest& t) { t.data->atBench = true; }

void Nothing(HatchlingTest&, OstrelHatchling&) {}

// Holds the hero 20 units away for 41 frames, about 4.1 s, because the teleport comes from staying
// far behind and not from one distant frame.
void LeftBehind(HatchlingTest& t, OstrelHatchling& h) { t.RunAway(h, 20.0f, 41); }

void CaughtUp(HatchlingTest& t, OstrelHatchling& h) {
  LeftBehind(t, h);
  ASSERT_EQ(h.CurrentState(), State::Tele);
  const Vec3 p = h.Transform().Position();
  // Putting the hero right on top of the hatchling makes it arrive in the next physics step,
  // whatever distance was left to fly.
  t.body->SetPosition({p.x, p.y});
  t.PhysicsStep();
  EXPECT_EQ(h.CurrentState(), State::None) << "arrived: waits for its arrival clip";
  // The tele clips have two frames, 0.2 s, so three frames see the arrival through. The state
  // passes through None on the way, which is why the table expects None as the previous state
  // here.
  t.Step1(3);
}

// The raise alone already brings Attack; the physics step then lets the attack run once. No
// terrain stands in this world, so nothing hides the enemy.
void EnemyNear(HatchlingTest& t, OstrelHatchling& h) {
  HatchlingTest::InRange(h, t.Enemy("Enemy", {3.0f, 1.0f, 0.0f}));
  t.PhysicsStep();
}

void AttackRunsOut(HatchlingTest& t, OstrelHatchling& h) {
  EnemyNear(t, h);
  // The physics step and 19 frames make 0.02 + 1.9 = 1.92 s, just inside the 2 s dive; two more
  // frames make 2.12 s, just past it.
  t.Step1(19);
  EXPECT_EQ(h.CurrentState(), State::Attack) << "dives for 2 s";
  t.Step1(2);
}

void LowersToGround(HatchlingTest& t, OstrelHatchling& h) {
  // Hovering has to give way to lowering before the ground event is raised. A failed ASSERT ends
  // only this helper, so callers that go on check for BenchResting again.
  ASSERT_TRUE(t.RunUntil(h, State::BenchRestLower, 60));
  engine::Shape2D& ground = t.Enemy("Bench Floor", {1.0f, -1.0f, 0.0f});
  h.groundRange->OnTriggerEntered.Raise(ground, h.groundRange->Object());
  t.PhysicsStep();
}

void WakesAtBenchEnd(HatchlingTest& t, OstrelHatchling& h) {
  LowersToGround(t, h);
  ASSERT_EQ(h.CurrentState(), State::BenchResting);
  t.Call(h, "FsmBenchRestEnd");
  // Rest End has three frames, 0.3 s: two frames stop inside it and four end beyond it.
  t.Step1(2);
  EXPECT_EQ(h.CurrentState(), State::BenchResting) << "rests until its waking clip ends";
  t.Step1(2);
}

// Builds a drive step from a method name. Both values are captured by copy because the returned
// function is stored in the table and runs long after this call. With 0 frames the outcome is
// checked right after the method returns.
std::function<void(HatchlingTest&, OstrelHatchling&)> Calls(const char* method, int frames) {
  return [method, frames](HatchlingTest& t, OstrelHatchling& h) {
    t.Call(h, method);
    t.Step1(frames);
  };
}

TEST_P(HatchlingStates, ChangesState) {
  const StateCase& c = GetParam();
  if (c.prepare) c.prepare(*this);
  OstrelHatchling& h = Hatch();
  EXPECT_EQ(h.CurrentState(), State::None);
  // Waits for any state but None, since bench cases settle in BenchRestStart and not in Follow.
  // The 40 frames, 4 s, also cover the longest dream gate delay of 2 s and the 0.5 s arrival clip.
  for (int i = 0; i < 40 && (h.CurrentState() == State::None); ++i) Step1();
  ASSERT_NE(h.CurrentState(), State::None) << "hatched";
  c.drive(*this, h);
  EXPECT_EQ(Spawned(h), c.stillSpawned);
  if (!c.stillSpawned) return;
  EXPECT_EQ(h.CurrentState(), c.expected);
  EXPECT_EQ(h.PreviousState, c.previous);
}

// Frame counts follow the clip that plays on the way out: 4 frames outlast the 0.2 s Tele Start
// and 6 the 0.4 s Burst, while a hazard reload plays none and gets 0. The dream gate exit runs for
// 20 frames to show that the hatchling is still spawned long after its clip.
INSTANTIATE_TEST_SUITE_P(
    Hatchling, HatchlingStates,
    ::testing::Values(
        StateCase{"HatchesIntoFollowing", nullptr, Nothing, State::Follow, State::None, true},
        StateCase{"HeroFarTeleports", nullptr, LeftBehind, State::Tele, State::Follow, true},
        StateCase{"TeleportArrivalFollows", nullptr, CaughtUp, State::Follow, State::None, true},
        StateCase{"EnemyInRangeAttacks", nullptr, EnemyNear, State::Attack, State::Follow, true},
        StateCase{"AttackOverFollows", nullptr, AttackRunsOut, State::Follow, State::Attack, true},
        StateCase{"AtBenchHovers", AtBench, Nothing, State::BenchRestStart, State::None, true},
        StateCase{"BenchHoverLowersAndRests", AtBench, LowersToGround, State::BenchResting, State::BenchRestLower,
                  true},
        StateCase{"BenchEndWakes", AtBench, WakesAtBenchEnd, State::Follow, State::BenchResting, true},
        StateCase{"BenchStartByCall", nullptr, Calls("FsmBenchRestStart", 1), State::BenchRestStart, State::Follow,
                  true},
        StateCase{"BenchEndWhileHoveringFollows", AtBench, Calls("FsmBenchRestEnd", 1), State::Follow,
                  State::BenchRestStart, true},
        StateCase{"CharmChangeLeaves", nullptr, Calls("FsmCharmsEnd", 4), State::None, State::Follow, false},
        StateCase{"HitLandedExplodes", nullptr, Calls("FsmHitLanded", 6), State::None, State::Follow, false},
        StateCase{"HazardReloadLeavesAtOnce", nullptr, Calls("FsmHazardReload", 0), State::None, State::Follow,
                  false},
        StateCase{"DreamGateOutStaysHidden", nullptr, Calls("FsmDreamGateOut", 20), State::None, State::Follow, true},
        StateCase{"DreamGateEntryFollows", [](HatchlingTest& t) { t.gm->entryGateName = "dreamGate"; }, Nothing,
                  State::Follow, State::None, true}),
    [](const ::testing::TestParamInfo<StateCase>& info) { return std::string(info.param.name); });

TEST_F(HatchlingTest, TheLeavingClipsRunBeforeThePool) {
  OstrelHatchling& h = Hatch();
  ASSERT_TRUE(RunUntil(h, State::Follow));
  h.FsmCharmsEnd();
  EXPECT_TRUE(Playing(h, "Tele Start"));
  Step1();
  EXPECT_TRUE(Spawned(h)) << "the 0.2 s clip has not ended";
  Step1(2);
  EXPECT_FALSE(Spawned(h));

  OstrelHatchling& again = Hatch();
  ASSERT_TRUE(RunUntil(again, State::Follow));
  again.FsmHitLanded();
  // The burst clip is looked for one frame after the hit, whereas Tele Start above already plays
  // when the call returns.
  Step1();
  EXPECT_TRUE(Playing(again, "Burst"));
  // One frame and these three make 0.4 s, the full length of Burst, and the hatchling is still
  // out; the pool gets it back within the next two.
  Step1(3);
  EXPECT_TRUE(Spawned(again)) << "the 0.4 s burst has not ended";
  Step1(2);
  EXPECT_FALSE(Spawned(again));

  OstrelHatchling& third = Hatch();
  ASSERT_TRUE(RunUntil(third, State::Follow));
  third.FsmDreamGateOut();
  EXPECT_TRUE(Playing(third, "Dreamgate Out"));
  Step1(4);
  EXPECT_FALSE(Shown(third));
  EXPECT_TRUE(Spawned(third)) << "the charm logic recycles it";
}

// FsmBenchRestEnd starts a waking that would end in Follow after 0.3 s. The dream gate exit
// follows in the same frame, and after 10 frames, 1 s, the state has to be None still, so the exit
// must have cancelled the pending waking.
TEST_F(HatchlingTest, LeavingEndsAWakingThatWouldReviveIt) {
  data->atBench = true;
  OstrelHatchling& h = Hatch();
  LowersToGround(*this, h);
  ASSERT_EQ(h.CurrentState(), State::BenchResting);
  h.FsmBenchRestEnd();
  h.FsmDreamGateOut();
  Step1(10);
  EXPECT_EQ(h.CurrentState(), State::None);
  EXPECT_FALSE(Shown(h));
}

// --- spawning --------------------------------------------------------------------------------

TEST_F(HatchlingTest, AHatchingLaunchesBleedsAndChirpsUnlessQuick) {
  for (const bool quick : {false, true}) {
    SCOPED_TRACE(quick ? "quick" : "hatched");
    // Blood and voices from the first pass may still be spawned in the second, so each pass
    // compares against its own starting counts.
    const int burstsBefore = BloodBursts();
    const int voicesBefore = ObjectPool::CountSpawned(&voice->Object());
    OstrelHatchling& h = Hatch();
    // Has to come before the first step after the spawn, while the hatching has not begun yet.
    if (quick) h.FsmQuickSpawn();
    EXPECT_FALSE(Shown(h));
    // The launch happens in the first step and one damping in the second, so the speed read below
    // is at most 45 × 0.8 = 36.
    PhysicsStep();
    PhysicsStep();
    const engine::Vec2 v = h.Object().Get<engine::Body2D>()->Velocity();
    const float speed = std::sqrt(v.x * v.x + v.y * v.y);
    EXPECT_TRUE(Shown(h));
    EXPECT_EQ(Playing(h, "Hatch"), !quick);
    EXPECT_EQ(BloodBursts() - burstsBefore, quick ? 0 : 1);
    EXPECT_EQ(ObjectPool::CountSpawned(&voice->Object()) - voicesBefore, quick ? 0 : 1);
    if (quick) {
      EXPECT_EQ(h.CurrentState(), State::Follow) << "no hatch clip to wait for";
    } else {
      EXPECT_GT(speed, 20.0f) << "launched at 45, damped once by 0.8 per step";
      EXPECT_LE(speed, 45.0f * 0.8f + 1e-3f);
      EXPECT_GT(v.y, 0.0f) << "upwards, between 40 and 140 degrees";
      EXPECT_EQ(h.CurrentState(), State::None);
      std::vector<SceneObject*> bursts;
      // The newest burst is taken from the back of the list.
      ObjectPool::GetSpawned(blood, bursts, false);
      EXPECT_FLOAT_EQ(bursts.back()->Transform().Position().x, 0.2f) << "at the hero's feet";
      EXPECT_FLOAT_EQ(bursts.back()->Transform().Position().y, -0.7f);
      ASSERT_TRUE(RunUntil(h, State::Follow, 5));
    }
    // Returns the hatchling to the pool at once, so the next pass does not share the world with
    // it.
    h.FsmHazardReload();
  }
}

TEST_F(HatchlingTest, ADreamGateEntryWaitsHiddenWithoutBloodThenArrives) {
  gm->entryGateName = "dreamGate";
  OstrelHatchling& h = Hatch();
  EXPECT_TRUE(h.dreamSpawn);
  // 14 frames are 1.4 s, short of the shortest delay of 1.5 s.
  Step1(14);
  EXPECT_EQ(h.CurrentState(), State::None);
  EXPECT_FALSE(Shown(h)) << "still inside the 1.5 to 2 s delay";
  bool sawArrival = false;
  // Up to 15 more frames reach 2.9 s, enough for the longest delay of 2 s plus the 0.5 s of
  // Dreamgate In. The clip is looked for on each frame because it has ended by the time Follow is
  // reached.
  for (int i = 0; i < 15 && h.CurrentState() == State::None; ++i) {
    Step1();
    if (Playing(h, "Dreamgate In")) {
      sawArrival = true;
      EXPECT_TRUE(Shown(h));
    }
  }
  EXPECT_TRUE(sawArrival);
  EXPECT_EQ(h.CurrentState(), State::Follow);
  EXPECT_EQ(BloodBursts(), 0);
  EXPECT_EQ(ObjectPool::CountSpawned(&voice->Object()), 0) << "no birth sound either";
  // Going inactive clears the flag, so a later life of the same pooled object does not start as a
  // dream arrival.
  h.Object().SetActive(false);
  EXPECT_FALSE(h.dreamSpawn);
}

// A dream arrival starts hidden and a quick spawn skips the hatch clip. With both at once,
// something still has to turn the renderer on before Follow.
TEST_F(HatchlingTest, AQuickDreamArrivalStillShowsItself) {
  gm->entryGateName = "dreamGate";
  OstrelHatchling& h = Hatch();
  h.FsmQuickSpawn();
  ASSERT_TRUE(RunUntil(h, State::Follow));
  EXPECT_TRUE(Shown(h));
}

// --- the dung kind and fury --------------------------------------------------------------------

TEST_F(HatchlingTest, TheDungKindHasItsOwnValues) {
  data->equippedCharm_10 = true;
  OstrelHatchling& h = Hatch();
  EXPECT_TRUE(h.details.dung);
  EXPECT_EQ(h.details.damage, 4);
  EXPECT_NEAR(h.details.spatterColor.r, 0.749f, 1e-6f);
  EXPECT_NEAR(h.details.spatterColor.g, 0.522f, 1e-6f);
  EXPECT_NEAR(h.details.spatterColor.b, 0.353f, 1e-6f);
  // The emitter has playOnEnable off, so it runs here only because the hatchling started it.
  EXPECT_TRUE(h.dungPt->IsPlaying());
  Step1();
  EXPECT_TRUE(Playing(h, "D Hatch"));
  ASSERT_TRUE(RunUntil(h, State::Follow));
  Step1();
  // Whether it is turning or already flying straight depends on its random flight, so either clip
  // is accepted as long as it carries the dung prefix.
  EXPECT_TRUE(Clip(h) == "D Fly" || Clip(h) == "D TurnToFly") << Clip(h);
  InRange(h, Enemy("Enemy", {3.0f, 1.0f, 0.0f}));
  PhysicsStep();
  EXPECT_TRUE(Clip(h) == "D Attack" || Clip(h) == "D TurnToAttack") << Clip(h);
  EXPECT_EQ(DamageDealt(h), 4);

  // The hero is moved away from the origin and from the hatchling, so the splash position shows
  // which of the two it follows.
  body->SetPosition({-6.0f, 2.0f});
  const int burstsBefore = BloodBursts();
  h.FsmHitLanded();
  // Damage is gone as soon as the call returns, before any step, so a hatchling that has burst
  // cannot hit again.
  EXPECT_EQ(DamageDealt(h), 0);
  PhysicsStep();
  EXPECT_FALSE(h.dungPt->IsEmitting());
  EXPECT_FALSE(Shown(h));
  EXPECT_EQ(ObjectPool::CountSpawned(dungExplosion), 1);
  ASSERT_EQ(BloodBursts(), burstsBefore + 1);
  std::vector<SceneObject*> bursts;
  ObjectPool::GetSpawned(blood, bursts, false);
  EXPECT_FLOAT_EQ(bursts.back()->Transform().Position().x, -6.0f) << "the splash lands on the hero";
  EXPECT_FLOAT_EQ(bursts.back()->Transform().Position().y, 2.0f);
  const engine::ParticleEmitter& splash = *bursts.back()->Get<engine::ParticleEmitter>();
  EXPECT_EQ(splash.emission.bursts[0].minCount, splash.emission.bursts[0].maxCount) << "always 8 spurts";
  // 0.02 + 1.9 = 1.92 s is just inside the 2 s wait and two more frames pass it.
  Step1(19);
  EXPECT_TRUE(Spawned(h));
  Step1(2);
  EXPECT_FALSE(Spawned(h)) << "gone 2 s after the burst";
}

TEST_F(HatchlingTest, TheDungKindLeavesWhenItsParticlesHaveDied) {
  data->equippedCharm_10 = true;
  OstrelHatchling& h = Hatch();
  ASSERT_TRUE(RunUntil(h, State::Follow));
  h.FsmCharmsEnd();
  // The template gives particles a life of 1 s. At 0.3 s the last ones are still alive and hold
  // the hatchling out of the pool; at 1.5 s they have died.
  Step1(3);
  EXPECT_FALSE(Shown(h));
  EXPECT_TRUE(Spawned(h)) << "its last particles are still alive";
  Step1(12);
  EXPECT_FALSE(Spawned(h));
}

struct FuryCase {
  bool furyCharm;
  int health;
  bool lifebloodCharm;
  int healthBlue;
  bool dung;
  int damage;
};

TEST_F(HatchlingTest, FuryAddsFiveOnlyAtOneMaskWithoutBlueHealth) {
  // The bonus lifts 9 to 14 and, for the dung kind, 4 to 9. Blue health blocks it only together
  // with the lifeblood charm: charm with 1 blue gives 9, while the charm with 0 blue, or 3 blue
  // without the charm, gives 14.
  const FuryCase cases[] = {
      {false, 1, false, 0, false, 9}, {true, 1, false, 0, false, 14}, {true, 1, false, 0, true, 9},
      {true, 2, false, 0, false, 9},  {true, 1, true, 1, false, 9},   {true, 1, true, 0, false, 14},
      {true, 1, false, 3, false, 14},
  };
  for (const FuryCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.furyCharm << c.health << c.lifebloodCharm << c.healthBlue << c.dung);
    data->equippedCharm_6 = c.furyCharm;
    data->health = c.health;
    data->equippedCharm_27 = c.lifebloodCharm;
    data->healthBlue = c.healthBlue;
    data->equippedCharm_10 = c.dung;
    OstrelHatchling& h = Hatch();
    ASSERT_TRUE(RunUntil(h, State::Follow));
    InRange(h, Enemy("Enemy", {3.0f, 1.0f, 0.0f}));
    PhysicsStep();
    EXPECT_EQ(DamageDealt(h), c.damage);
    h.FsmHazardReload();
  }
}

// --- targets -------------------------------------------------------------------------------------

struct TargetCase {
  const char* tag;
  bool behindTerrain;
  bool chosen;
};

TEST_F(HatchlingTest, TerrainHidesEnemiesButNotMagnets) {
  engine::Physics2D::SetLayerName(8, "Terrain");
  engine::Physics2D::SetLayerName(25, "Soft Terrain");
  SceneObject& wall = SceneObject::Create("Wall");
  // The wall uses the soft terrain layer, so this also shows that soft terrain blocks sight. It
  // spans x 2.75 to 3.25 around y 20: from a hatchling at x 0 it covers the enemy at x 6 but not
  // the one at x -3.
  wall.SetLayer(25);
  wall.Transform().SetPosition({3.0f, 20.0f, 0.0f});
  wall.AddComponent<engine::BoxShape>().SetSize({0.5f, 4.0f});
  const TargetCase cases[] = {
      {"Untagged", false, true},         {"Untagged", true, false},        {"Hatchling Magnet", true, true},
      {"Ignore Hatchling", false, false}, {"Hatchling Magnet", false, true},
  };
  for (const TargetCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.tag << (c.behindTerrain ? " behind terrain" : " in sight"));
    OstrelHatchling& h = Hatch();
    ASSERT_TRUE(RunUntil(h, State::Follow));
    // Pin it still so the line to the enemy is known.
    h.Object().Get<engine::Body2D>()->SetType(engine::BodyType2D::Kinematic);
    h.Object().Get<engine::Body2D>()->SetVelocity({0.0f, 0.0f});
    h.Transform().SetPosition({0.0f, 20.0f, 0.0f});
    engine::Shape2D& enemy = Enemy("Enemy", {c.behindTerrain ? 6.0f : -3.0f, 20.0f, 0.0f}, c.tag);
    InRange(h, enemy);
    EXPECT_EQ(h.target.Get() == &enemy.Object(), c.chosen);
    EXPECT_EQ(h.CurrentState(), c.chosen ? State::Attack : State::Follow);
    h.FsmHazardReload();
    // Enemies made in earlier passes stay in the world, so each is switched off before the next
    // one is placed.
    enemy.Object().SetActive(false);
  }
}

TEST_F(HatchlingTest, ALostTargetEndsTheAttackAtTheNextStep) {
  OstrelHatchling& h = Hatch();
  ASSERT_TRUE(RunUntil(h, State::Follow));
  engine::Shape2D& enemy = Enemy("Enemy", {3.0f, 1.0f, 0.0f});
  InRange(h, enemy);
  PhysicsStep();
  ASSERT_EQ(h.CurrentState(), State::Attack);
  EXPECT_EQ(DamageDealt(h), 9);
  h.enemyRange->OnTriggerExited.Raise(enemy, h.enemyRange->Object());
  EXPECT_EQ(h.target.Get(), &enemy.Object()) << "an attack keeps its target when it leaves the range";
  // Deactivating the enemy is what loses it: leaving the range did not, but an inactive target
  // ends the attack at the following physics step.
  enemy.Object().SetActive(false);
  PhysicsStep();
  EXPECT_EQ(h.CurrentState(), State::Follow);
  EXPECT_EQ(h.target.Get(), nullptr);
  // The state returns to Follow one step before the check on damage, so the dealer gets this
  // further step to drop to 0.
  PhysicsStep();
  EXPECT_EQ(DamageDealt(h), 0);
}

TEST_F(HatchlingTest, AnEnemyLeavingTheRangeIsForgottenOutsideAnAttack) {
  OstrelHatchling& h = Hatch();
  ASSERT_TRUE(RunUntil(h, State::Follow));
  // Leaves Follow first, so that an enemy can be chosen without starting an attack and the exit
  // event can be tested on its own.
  h.FsmBenchRestStart();
  engine::Shape2D& enemy = Enemy("Enemy", {3.0f, 1.0f, 0.0f});
  InRange(h, enemy);
  EXPECT_EQ(h.target.Get(), &enemy.Object()) << "chosen, but only a follower attacks";
  EXPECT_EQ(h.CurrentState(), State::BenchRestStart);
  h.enemyRange->OnTriggerExited.Raise(enemy, h.enemyRange->Object());
  EXPECT_EQ(h.target.Get(), nullptr);
}

// --- movement ----------------------------------------------------------------------------------

TEST_F(HatchlingTest, ItFollowsTheHeroAndFacesItsFlight) {
  OstrelHatchling& h = Hatch({-6.0f, 0.0f, 0.0f});
  // Skips the launch, so the hatchling starts still and its first movement comes from the pull
  // toward the hero on its right.
  h.FsmQuickSpawn();
  ASSERT_TRUE(RunUntil(h, State::Follow));
  // A local x scale of 1 means facing left and -1 facing right.
  EXPECT_FLOAT_EQ(h.Transform().LocalScale().x, 1.0f) << "still, it keeps facing left";
  PhysicsStep();
  PhysicsStep();
  EXPECT_GT(h.Object().Get<engine::Body2D>()->Velocity().x, 0.0f) << "pulled toward the hero";
  EXPECT_FLOAT_EQ(h.Transform().LocalScale().x, -1.0f) << "turned to face right";
  EXPECT_TRUE(Playing(h, "TurnToFly"));
  Step1(30);
  const Vec3 p = h.Transform().Position();
  EXPECT_LT(std::hypot(p.x, p.y), 8.0f) << "stays about the hero";
  EXPECT_NEAR(p.z, h.startZ, 1e-6f);
  EXPECT_GE(h.startZ, 0.0041f);
  EXPECT_LE(h.startZ, 0.0049f);
  // After 3 s of random flight it may face either way, so only the size of the scale is checked.
  EXPECT_FLOAT_EQ(std::fabs(h.Transform().LocalScale().x), 1.0f);
}

TEST_F(HatchlingTest, ABuzzWaitDrawnInAStepCountsDownInThatStep) {
  OstrelHatchling& h = Hatch();
  h.FsmQuickSpawn();
  ASSERT_TRUE(RunUntil(h, State::Follow));
  PhysicsStep();
  // An expired wait forces new draws in the next step.
  h.waitTime = 0.0f;
  // Every draw at the top of its range: inside the band both pushes are 110 / 2000, the wait 1 s.
  engine::Random::Script(std::vector<float>(16, 1.0f));
  PhysicsStep();
  EXPECT_NEAR(h.accelX, 110.0f / 2000.0f, 1e-6f);
  EXPECT_NEAR(h.accelY, 110.0f / 2000.0f, 1e-6f);
  EXPECT_NEAR(h.waitTime, 1.0f - 0.02f, 1e-5f) << "the new wait already counts the step that drew it";
}

TEST_F(HatchlingTest, RestingSettlesItsGroundPointOnTheTerrain) {
  data->atBench = true;
  SceneObject& floor = SceneObject::Create("Floor");
  floor.SetLayer(8);
  floor.Transform().SetPosition({1.0f, -2.0f, 0.0f});
  floor.AddComponent<engine::BoxShape>().SetSize({10.0f, 1.0f});
  OstrelHatchling& h = Hatch();
  SceneObject& point = SceneObject::Create("Ground Point");
  point.Transform().SetParent(&h.Transform(), false);
  // The point hangs 0.3 below the hatchling, at y -0.8 once that is placed at -0.5. The floor's
  // top is -2 + 0.5 = -1.5, so settling has to move the hatchling down by 0.7.
  point.Transform().SetLocalPosition({0.0f, -0.3f, 0.0f});
  h.details.groundPoint = engine::Ref<SceneObject>(&point);
  ASSERT_TRUE(RunUntil(h, State::BenchRestLower, 60));
  h.Transform().SetPosition({1.0f, -0.5f, h.Transform().Position().z});
  h.groundRange->OnTriggerEntered.Raise(*floor.Get<engine::BoxShape>(), h.groundRange->Object());
  PhysicsStep();
  ASSERT_EQ(h.CurrentState(), State::BenchResting);
  EXPECT_NEAR(point.Transform().Position().y, -1.5f, 1e-3f) << "the floor's top";
  // At rest the depth changes from startZ to sleepZ, and the kinematic body keeps forces from
  // moving it off the floor.
  EXPECT_NEAR(h.Transform().Position().z, h.sleepZ, 1e-6f);
  EXPECT_EQ(h.Object().Get<engine::Body2D>()->Type(), engine::BodyType2D::Kinematic);
  EXPECT_TRUE(Playing(h, "Rest Start"));
}

}  // namespace
