/*
 * Checks how scuttlers run, turn at walls, wake, die, reach the journal and grant blue masks, by
 * driving ScuttlerControl through a simulated room. The fixture builds the hero, the templates and
 * the listener first; Place then makes a scuttler that is fully set up before it is activated, and
 * the tests advance time with Step1 and strike it with Hit. Results are read back from the body's
 * velocity, the pools' spawn counts, the player data and blueMasks. Hits count only after Settle,
 * so a test that wants a kill places a scuttler, settles it and then strikes.
 */
#include "world/props/ScuttlerControl.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "combat/HitInstance.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/fsm/Machine.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/BoxShape.h"
#include "engine/physics/Contact2D.h"
#include "engine/render/SpriteDraw.h"
#include "flow/GameManager.h"
#include "foundation/EventRegister.h"
#include "foundation/FSMUtility.h"
#include "foundation/ObjectPool.h"
#include "hero/HeroController.h"
#include "persistence/PlayerData.h"
#include "presentation/audio/SpawnableAudioSource.h"
#include "tests/world/PickupsTestKit.h"
#include "world/props/GlobalPrefabDefaults.h"
#include "world/triggers/CollisionEnterEvent.h"
#include "world/triggers/TriggerEnterEvent.h"

namespace {

using engine::SceneObject;
using engine::Vec3;

constexpr int Terrain = 8;

// Scuttlers in a weightless room at 0.02 s a frame, with the hero, the blood defaults, a
// journal message template, pooled effect templates and a counter of granted blue masks.
class ScuttlerTest : public worldtest::PickupsTest {
 protected:
  void SetUp() override {
    PickupsTest::SetUp();
    // The hero stands at x = 5 while scuttlers start at x = 0 by default, so fleeing gives a
    // negative x velocity and running at the hero a positive one.
    MakeHero(Vec3(5.0f, 0.0f, 0.0f));
    blood = &Template("Blood Splat");
    blood->AddComponent<engine::ParticleEmitter>().main.playOnEnable = false;
    SceneObject::Create("Global Defaults").AddComponent<GlobalPrefabDefaults>().bloodSplatterParticle =
        engine::Ref<SceneObject>(blood);
    // The template sits in the asset scene, which is what lets Messages() tell it apart from
    // copies made in the active scene.
    journalMsg = &SceneObject::CreateIn(engine::World::AssetScene(), "Journal Msg", true);
    engine::Machine& msgMachine = journalMsg->AddComponent<engine::Machine>();
    // From data, as the pop-up's copies take it over.
    EXPECT_TRUE(msgMachine.LoadFromJson(
        R"({"name": "Journal Msg", "startState": "Show", "variables": [{"type": "bool", "name": "Full", "value": false}],)"
        R"( "states": [{"name": "Show"}]})"));
    corpseTemplate = &SceneObject::CreateIn(engine::World::AssetScene(), "Scuttler Corpse", true);
    strike = &Template("Strike Nail");
    slash = &Template("Slash Impact");
    fireball = &Template("Fireball Hit");
    flash = &Template("Screen Flash");
    // The pools exist before a scuttler is placed, so the tests can read spawn counts from them
    // and recycle what was spawned.
    for (SceneObject* t : {strike, slash, fireball, flash}) ObjectPool::CreatePool(t, 1, false);
    voice = &SceneObject::CreateIn(engine::World::ActiveScene(), "Voice", false);
    voice->AddComponent<engine::SoundSource>().playOnEnable = false;
    voice->AddComponent<SpawnableAudioSource>();
    SceneObject& listener = SceneObject::Create("Blue Health");
    // Counts the event itself, so a heal granted twice shows up as 2 instead of being hidden in a
    // health value.
    EventRegister::GetRegisterGuaranteed(listener, "ADD BLUE HEALTH").OnReceivedEvent.Add([this] { ++blueMasks; });
    Step1();
  }

  // A scuttler at `at`, set up by `configure` before it starts.
  template <class F>
  ScuttlerControl& Place(F configure, Vec3 at = Vec3(0.0f, 0.0f, 0.0f)) {
    // Created inactive and switched on only after configure has run. Activating it earlier would
    // let its components start with the prefab references and start mode still unset.
    SceneObject& o = SceneObject::CreateIn(engine::World::ActiveScene(), "Scuttler", false);
    o.Transform().SetPosition(at);
    o.AddComponent<engine::Body2D>().SetGravityScale(0.0f);
    o.AddComponent<engine::BoxShape>().SetSize({0.5f, 0.4f});
    o.AddComponent<engine::SpriteDraw>();
    o.AddComponent<engine::SoundSource>().playOnEnable = false;
    ScuttlerControl& s = o.AddComponent<ScuttlerControl>();
    s.corpsePrefab = engine::Ref<SceneObject>(corpseTemplate);
    s.journalUpdateMsgPrefab = engine::Ref<SceneObject>(journalMsg);
    s.audioSourcePrefab = engine::Ref<engine::SoundSource>(voice->Get<engine::SoundSource>());
    s.bounceSound.Clip = engine::Ref<engine::SoundClip>(&Clip("Bounce", 0.3));
    s.strikeNailPrefab = engine::Ref<SceneObject>(strike);
    s.slashImpactPrefab = engine::Ref<SceneObject>(slash);
    s.fireballHitPrefab = engine::Ref<SceneObject>(fireball);
    s.screenFlash = engine::Ref<SceneObject>(flash);
    configure(s);
    o.SetActive(true);
    // One frame has already passed when the scuttler is returned, so values chosen at its start,
    // such as scale and maxSpeed, can be read at once. At 0.02 s it is still inside the time in
    // which hits are ignored.
    Step1();
    return s;
  }
  ScuttlerControl& Runner(bool health = false) {
    return Place([health](ScuttlerControl& s) {
      s.startRunning = true;
      s.healthScuttler = health;
    });
  }
  // A health scuttler with ten droplets to fling.
  ScuttlerControl& HealthScuttler(Vec3 at = Vec3(0.0f, 0.0f, 0.0f)) {
    // Neither startRunning nor startIdle is set, so with nothing to land on in the weightless room
    // this scuttler stays where it was placed until it is struck.
    return Place(
        [this](ScuttlerControl& s) {
          s.healthScuttler = true;
          SceneObject& droplets = SceneObject::Create("Droplets");
          droplets.Transform().SetParent(&s.Transform(), false);
          for (int i = 0; i < 10; ++i) {
            SceneObject& d = SceneObject::Create("Droplet");
            d.Transform().SetParent(&droplets.Transform(), false);
            d.AddComponent<engine::Body2D>().SetGravityScale(0.0f);
            // Droplets begin switched off, so the ones ActiveDroplets() finds active later are
            // those the kill released.
            d.SetActive(false);
          }
          s.pool = engine::Ref<SceneObject>(&droplets);
          // Points at the newest scuttler's droplets. A test that places several in a loop
          // therefore counts only the latest one's.
          pool = &droplets;
        },
        at);
  }
  // Direction is in degrees: 0 is to the right, 90 up, 180 to the left and 270 down.
  static HitInstance Blow(AttackTypes type, float direction = 0.0f) {
    HitInstance hit;
    hit.AttackType = type;
    hit.Direction = direction;
    return hit;
  }
  static SceneObject& Box(const std::string& name, engine::Vec2 at, engine::Vec2 size, int layer = 0,
                          bool trigger = false) {
    SceneObject& o = SceneObject::Create(name);
    o.SetLayer(layer);
    o.Transform().SetPosition(Vec3(at.x, at.y, 0.0f));
    engine::BoxShape& box = o.AddComponent<engine::BoxShape>();
    box.SetSize(size);
    box.SetTrigger(trigger);
    return o;
  }
  // Past the quarter second in which hits are ignored.
  void Settle() { Step1(15); }
  static float Vx(const ScuttlerControl& s) { return s.Object().Get<engine::Body2D>()->Velocity().x; }
  // Journal messages made so far, with how many of them are marked full.
  std::vector<bool> Messages() const {
    std::vector<bool> fullFlags;
    for (engine::Machine* m : engine::World::FindAll<engine::Machine>(true)) {
      // The name skips machines such as the kill shake hub, and the scene check skips the
      // template. The flags keep the order of the search, which the journal cases compare exactly.
      if (m->Name() == "Journal Msg" && m->Object().Scene() == &engine::World::ActiveScene()) {
        fullFlags.push_back(FSMUtility::GetBool(m, "Full"));
      }
    }
    return fullFlags;
  }
  int ActiveDroplets() const {
    int n = 0;
    // Reads a droplet's own switch and not its state in the hierarchy, so a deactivated scuttler
    // above it does not bring the count to zero by itself.
    for (int i = 0; i < pool->Transform().ChildCount(); ++i) n += pool->Transform().Child(i)->Object().OwnActive() ? 1 : 0;
    return n;
  }

  SceneObject* blood = nullptr;
  SceneObject* journalMsg = nullptr;
  SceneObject* corpseTemplate = nullptr;
  SceneObject* strike = nullptr;
  SceneObject* slash = nullptr;
  SceneObject* fireball = nullptr;
  SceneObject* flash = nullptr;
  SceneObject* voice = nullptr;
  // Null until HealthScuttler() has run, so ActiveDroplets() may be called only after it.
  SceneObject* pool = nullptr;
  int blueMasks = 0;
};

// --- running ----------------------------------------------------------------------------------

TEST_F(ScuttlerTest, ItStartsBiggerAndFleesAtAFixedPushPerFrameUpToItsTopSpeed) {
  ScuttlerControl& s = Runner();
  // The scale is read from y because the sign of x shows which way the scuttler faces.
  const float scale = s.Transform().LocalScale().y;
  EXPECT_GE(scale, 1.35f);
  EXPECT_LE(scale, 1.5f);
  EXPECT_FLOAT_EQ(s.Transform().LocalScale().z, scale);
  EXPECT_GE(s.maxSpeed, 6.0f);
  EXPECT_LE(s.maxSpeed, 9.0f);
  // 0.25 is half the box's width of 0.5. A scale of 1.4, for example, gives 0.35 + 0.1 = 0.45.
  EXPECT_NEAR(s.rayLength, 0.25f * scale + 0.1f, 1e-4f);
  Step1(3);
  // Only a few frames in, at 0.3 a frame, the speed is far below the lowest top speed of 6, so the
  // step measured next is not cut short by the limit.
  const float before = Vx(s);
  Step1();
  EXPECT_NEAR(Vx(s) - before, -0.3f, 1e-4f) << "away from the hero on its right";
  EXPECT_GT(s.Transform().LocalScale().x, 0.0f);
  // Even the highest top speed of 9 takes 9 / 0.3 = 30 frames to reach, so 60 leave room to show
  // that the speed then holds.
  Step1(60);
  EXPECT_NEAR(Vx(s), -s.maxSpeed, 1e-4f);
}

TEST_F(ScuttlerTest, OnlyTheHealthKindWithTheLifebloodCharmRunsTowardsTheHero) {
  struct Case {
    bool health;
    bool charm;
    bool towards;
  };
  // All four combinations of kind and charm, so neither one alone can pass for the cause.
  for (const Case& c : {Case{false, false, false}, Case{false, true, false}, Case{true, false, false},
                        Case{true, true, true}}) {
    SCOPED_TRACE(::testing::Message() << "health " << c.health << " charm " << c.charm);
    data->equippedCharm_27 = c.charm;
    ScuttlerControl& s = Runner(c.health);
    Step1(10);
    EXPECT_EQ(s.reverseRun, c.towards);
    EXPECT_EQ(Vx(s) > 0.0f, c.towards) << "the hero stands to the right";
    // Takes this scuttler out of the room before the next one is placed on the same spot.
    s.Object().SetActive(false);
  }
}

TEST_F(ScuttlerTest, AWallTurnsTheRunIntoAHopBackAndTheRunResumes) {
  // The wall's centre is at -1 and its half width 0.25, so its near face is at x = -0.75, in the
  // path of a scuttler fleeing left from 0.
  Box("Wall", {-1.0f, 0.0f}, {0.5f, 4.0f}, Terrain);
  ScuttlerControl& s = Runner();
  engine::Body2D& b = *s.Object().Get<engine::Body2D>();
  // Stops on the first frame of the hop, so the velocity read below is still the launch velocity.
  // The limit of 60 frames keeps a missing hop from looping forever.
  for (int i = 0; i < 60 && !s.bounceRoutine.IsRunning(); ++i) Step1();
  ASSERT_TRUE(s.bounceRoutine.IsRunning()) << "ran into the wall on its left";
  const engine::Vec2 v = b.Velocity();
  EXPECT_NEAR(std::hypot(v.x, v.y), 5.0f, 1e-3f);
  // Turns the launch velocity into an angle from the x axis. At 60 degrees, for instance, a speed
  // of 5 splits into 2.5 to the right and about 4.33 up; an angle above 90 would mean a hop
  // towards the wall.
  const float angle = std::atan2(v.y, v.x) * 180.0f / 3.14159265f;
  EXPECT_GE(angle, 50.0f - 1e-3f) << "up and away to the right";
  EXPECT_LE(angle, 70.0f + 1e-3f);
  EXPECT_FALSE(s.runRoutine.IsRunning());
  EXPECT_FALSE(s.Object().Get<engine::SoundSource>()->Enabled()) << "quiet while hopping";
  EXPECT_EQ(ObjectPool::CountSpawned(voice), 1) << "one bounce sound";
  // 26 frames are 0.52 s, by which time the hop must have ended and handed over to the run again.
  Step1(26);
  EXPECT_FALSE(s.bounceRoutine.IsRunning());
  EXPECT_TRUE(s.runRoutine.IsRunning());
  EXPECT_TRUE(s.Object().Get<engine::SoundSource>()->Enabled());
}

TEST_F(ScuttlerTest, StartModes) {
  // Idle with an alert: the hero's arrival starts it.
  SceneObject& alertObject = SceneObject::Create("Alert");
  TriggerEnterEvent& alert = alertObject.AddComponent<TriggerEnterEvent>();
  ScuttlerControl& idle = Place([&](ScuttlerControl& s) {
    s.startIdle = true;
    s.heroAlert = engine::Ref<TriggerEnterEvent>(&alert);
  });
  SceneObject& stranger = Box("Stranger", {0.0f, 10.0f}, {1.0f, 1.0f}, 0, true);
  // The event is raised by hand, so the test does not depend on real overlaps. The stranger's box
  // stands at y = 10, away from the scuttler.
  alert.OnTriggerEntered.Raise(*stranger.Get<engine::Shape2D>(), alertObject);
  Step1(2);
  EXPECT_FALSE(idle.landed) << "only the player wakes it";
  EXPECT_FLOAT_EQ(Vx(idle), 0.0f);
  // The tag is the only thing that changes between the two raises, so it alone must decide whether
  // the scuttler wakes.
  stranger.tag = "Player";
  alert.OnTriggerEntered.Raise(*stranger.Get<engine::Shape2D>(), alertObject);
  Step1(4);
  EXPECT_TRUE(idle.landed);
  EXPECT_LT(Vx(idle), 0.0f);

  // Idle without an alert stays put.
  ScuttlerControl& still = Place([](ScuttlerControl& s) { s.startIdle = true; });
  Step1(10);
  EXPECT_FLOAT_EQ(Vx(still), 0.0f);
  EXPECT_FALSE(still.runRoutine.IsRunning());

  // Falling: only a landing on its bottom side starts it.
  CollisionEnterEvent* feet = nullptr;
  ScuttlerControl& falling = Place([&](ScuttlerControl& s) {
    SceneObject& f = SceneObject::Create("Feet");
    f.Transform().SetParent(&s.Transform(), false);
    // Added while the scuttler is still inactive, so the feet are already among its children when
    // it starts. The pointer is kept to raise landings by hand.
    feet = &f.AddComponent<CollisionEnterEvent>();
  });
  ASSERT_NE(feet, nullptr);
  // An empty contact is enough here, since the two raises differ only in the direction they pass.
  const engine::Contact2D contact;
  feet->OnCollisionEnteredDirectional.Raise(CollisionEnterEvent::Direction::Left, contact);
  Step1(3);
  EXPECT_FALSE(falling.landed);
  feet->OnCollisionEnteredDirectional.Raise(CollisionEnterEvent::Direction::Bottom, contact);
  Step1(4);
  EXPECT_TRUE(falling.landed);
  EXPECT_TRUE(falling.runRoutine.IsRunning());
}

// --- death and the journal -----------------------------------------------------------------------

TEST_F(ScuttlerTest, HitsInItsFirstQuarterSecondAreIgnoredAndTwoHitsInOneFrameKillOnce) {
  data->hasJournal = true;
  data->SetInt("killsOrangeScuttler", 5);
  ScuttlerControl& s = Runner();
  // Only the single frame from Place has passed, 0.02 s of the 0.25 s.
  s.Hit(Blow(AttackTypes::Nail));
  EXPECT_TRUE(s.alive) << "too early";
  Settle();
  s.Hit(Blow(AttackTypes::Nail));
  // No frame passes between the two hits. If the second counted too, the kills left would drop
  // from 5 to 3 and a second corpse or message could follow.
  s.Hit(Blow(AttackTypes::Nail));
  EXPECT_FALSE(s.alive);
  EXPECT_FALSE(s.Object().OwnActive());
  EXPECT_EQ(data->GetInt("killsOrangeScuttler"), 4);
  EXPECT_EQ(Messages().size(), 1u);
  ASSERT_NE(s.corpse.Get(), nullptr);
  EXPECT_TRUE(s.corpse->OwnActive());
  EXPECT_EQ(s.corpse->Transform().Position(), s.Transform().Position());
}

// One row of the journal table. The name becomes part of the test's name, so it must be unique and
// made of letters and digits.
struct JournalCase {
  const char* name;
  bool hasJournal;
  bool killedBefore;
  int killsBefore;
  int killsAfter;
  std::vector<bool> messages;  // one entry per message: marked full
};

class ScuttlerJournal : public ScuttlerTest, public ::testing::WithParamInterface<JournalCase> {};

TEST_P(ScuttlerJournal, RecordsTheKill) {
  const JournalCase& c = GetParam();
  data->hasJournal = c.hasJournal;
  data->SetBool("killedOrangeScuttler", c.killedBefore);
  data->SetInt("killsOrangeScuttler", c.killsBefore);
  ScuttlerControl& s = Runner();
  // Settle adds 15 frames to the one from Place: 16 x 0.02 = 0.32 s, just past the 0.25 s limit.
  Settle();
  s.Hit(Blow(AttackTypes::Nail));
  EXPECT_EQ(Messages(), c.messages);
  EXPECT_EQ(data->GetInt("killsOrangeScuttler"), c.killsAfter);
  // Without a journal the kill leaves the flag as it was; with one it ends up set, whether or not
  // it was before.
  EXPECT_EQ(data->GetBool("killedOrangeScuttler"), c.killedBefore || c.hasJournal);
  EXPECT_EQ(data->GetBool("newDataOrangeScuttler"), c.hasJournal);
}

// The count runs down to zero. Going from 1 to 0 brings the full message, and a first kill brings
// a plain one before it, hence {false, true}. A count already at 0 stays there and brings no full
// message, and going from 3 to 2 on a known entry brings none at all.
INSTANTIATE_TEST_SUITE_P(
    Journal, ScuttlerJournal,
    ::testing::Values(JournalCase{"FirstAndLastKill", true, false, 1, 0, {false, true}},
                      JournalCase{"LastKill", true, true, 1, 0, {true}},
                      JournalCase{"FirstKillOfACompleteEntry", true, false, 0, 0, {false}},
                      JournalCase{"OneMoreKill", true, true, 3, 2, {}},
                      JournalCase{"NoJournal", false, false, 1, 1, {}}),
    [](const ::testing::TestParamInfo<JournalCase>& info) { return std::string(info.param.name); });

// --- the health kind --------------------------------------------------------------------------------

TEST_F(ScuttlerTest, AnUpwardNailKillBurstsShakesAndHealsOnce) {
  // The hub is set up before the blow, so that its machine is there to receive the shake.
  engine::Machine& shake = KillShakeHub();
  ScuttlerControl& s = HealthScuttler();
  Settle();
  s.Hit(Blow(AttackTypes::Nail, 90.0f));
  EXPECT_EQ(ObjectPool::CountSpawned(strike), 1);
  std::vector<SceneObject*> impacts;
  ObjectPool::GetSpawned(slash, impacts, false);
  ASSERT_EQ(impacts.size(), 1u);
  // An upward blow turns the impact to 90 degrees, give or take 20.
  const float z = impacts[0]->Transform().Euler().z;
  EXPECT_GE(z, 70.0f - 1e-3f);
  EXPECT_LE(z, 110.0f + 1e-3f);
  EXPECT_EQ(impacts[0]->Transform().LocalScale(), Vec3(0.9f, 0.9f, 1.0f));
  EXPECT_EQ(shake.ActiveStateName(), "Kill Shake");
  EXPECT_EQ(ObjectPool::CountSpawned(blood), 1);
  // The scuttler is hidden but stays active, since the delayed heal still has to run on it.
  EXPECT_FALSE(s.Object().Get<engine::SpriteDraw>()->Enabled());
  EXPECT_GE(ActiveDroplets(), 8);
  EXPECT_LE(ActiveDroplets(), 9);
  EXPECT_FLOAT_EQ(pool->Transform().Position().z, -0.2f);
  EXPECT_TRUE(s.Object().OwnActive()) << "waits for the heal";
  // 55 frames are 1.1 s and the 10 after them make 1.3 s, so the heal has to arrive between those
  // two times after the kill.
  Step1(55);
  EXPECT_EQ(blueMasks, 0);
  Step1(10);
  EXPECT_EQ(blueMasks, 1);
  EXPECT_EQ(ObjectPool::CountSpawned(flash), 1);
  EXPECT_FALSE(s.Object().OwnActive());
  // Unloading the room is the other way to receive the heal, as in the far kill test. Raising it
  // after the timed heal shows that the two do not add up.
  gm->UnloadingLevel.Raise();
  EXPECT_EQ(blueMasks, 1) << "granted once";
}

TEST_F(ScuttlerTest, TheSlashImpactFollowsTheBlowsDirection) {
  struct Case {
    float direction;
    float centre;  // of the 40° rotation range
    float xScale;
  };
  // A blow to the left is shown by a negative x scale with the rotation still around 0, not by a
  // turn of 180 degrees. A downward blow does turn the impact, to around 270.
  for (const Case& c : {Case{0.0f, 0.0f, 0.9f}, Case{180.0f, 0.0f, -0.9f}, Case{270.0f, 270.0f, 0.9f}}) {
    SCOPED_TRACE(c.direction);
    ScuttlerControl& s = HealthScuttler();
    Settle();
    s.Hit(Blow(AttackTypes::Nail, c.direction));
    std::vector<SceneObject*> impacts;
    ObjectPool::GetSpawned(slash, impacts, false);
    ASSERT_FALSE(impacts.empty());
    const float z = impacts.back()->Transform().Euler().z;
    // Brings the difference into -180 to 180, so angles on both sides of zero compare properly:
    // 350 against a centre of 0 gives -10, where plain subtraction would give 350.
    const float off = std::remainder(z - c.centre, 360.0f);
    EXPECT_LE(std::fabs(off), 20.0f + 1e-3f) << z;
    EXPECT_FLOAT_EQ(impacts.back()->Transform().LocalScale().x, c.xScale);
    s.Object().SetActive(false);
    // Clears this round's impact so that the next round does not find it in the spawned list.
    ObjectPool::RecycleAll(slash);
  }
}

TEST_F(ScuttlerTest, AttackTypesDecideTheEffectsAndTheHeal) {
  struct Case {
    AttackTypes type;
    bool fireball;
    bool heals;
  };
  // Pairs the two outcomes: a generic blow heals without a fireball effect, spells and beams do
  // both, and acid and the shadow do neither.
  for (const Case& c : {Case{AttackTypes::Generic, false, true}, Case{AttackTypes::Spell, true, true},
                        Case{AttackTypes::NailBeam, true, true}, Case{AttackTypes::Acid, false, false},
                        Case{AttackTypes::SharpShadow, false, false}}) {
    SCOPED_TRACE(int(c.type));
    // The fixture lives through the whole loop, so the counter has to be reset by hand for each
    // case.
    blueMasks = 0;
    // Blood is not recycled between rounds, so its count is compared with the one before the kill
    // and not with a fixed number.
    const int bloodBefore = ObjectPool::CountSpawned(blood);
    ScuttlerControl& s = HealthScuttler();
    Settle();
    s.Hit(Blow(c.type));
    EXPECT_EQ(ObjectPool::CountSpawned(blood), bloodBefore + 1) << "it bleeds whatever struck it";
    EXPECT_EQ(ObjectPool::CountSpawned(strike), 0);
    std::vector<SceneObject*> fires;
    ObjectPool::GetSpawned(fireball, fires, false);
    ASSERT_EQ(fires.size(), c.fireball ? 1u : 0u);
    if (c.fireball) {
      EXPECT_EQ(fires[0]->Transform().LocalScale(), Vec3(0.5f, 0.5f, 1.0f));
      EXPECT_FLOAT_EQ(fires[0]->Transform().Position().z, 0.0031f);
    }
    EXPECT_EQ(ActiveDroplets() > 0, c.heals);
    EXPECT_EQ(s.Object().OwnActive(), c.heals) << "without a heal it is gone at once";
    // 70 frames are 1.4 s, past the 1.3 s by which the timed heal has arrived in the nail kill
    // test.
    Step1(70);
    EXPECT_EQ(blueMasks, c.heals ? 1 : 0);
    // Covers both outcomes at once: a heal already given is not repeated, and a kill that earns
    // none has not left one waiting for the unload.
    gm->UnloadingLevel.Raise();
    EXPECT_EQ(blueMasks, c.heals ? 1 : 0);
    // The next round expects exactly one fireball effect or none, so this round's must go back to
    // the pool.
    ObjectPool::RecycleAll(fireball);
    ObjectPool::RecycleAll(flash);
  }
}

TEST_F(ScuttlerTest, AKillFarFromTheHeroHealsOnlyWhenTheRoomUnloads) {
  // The hero is at x = 5, so x = -40 puts 45 units between them.
  ScuttlerControl& s = HealthScuttler(Vec3(-40.0f, 0.0f, 0.0f));
  Settle();
  s.Hit(Blow(AttackTypes::Nail, 0.0f));
  EXPECT_FALSE(s.Object().OwnActive()) << "45 units away";
  // 100 frames are 2 s, well past the delay of a nearby kill, so no timed heal is on its way.
  Step1(100);
  EXPECT_EQ(blueMasks, 0);
  EXPECT_EQ(ObjectPool::CountSpawned(flash), 0);
  gm->UnloadingLevel.Raise();
  EXPECT_EQ(blueMasks, 1);
  // A second unload finds nothing left to grant, so the waiting heal is used up by the first.
  gm->UnloadingLevel.Raise();
  EXPECT_EQ(blueMasks, 1);
}

}  // namespace
