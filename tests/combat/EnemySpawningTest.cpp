/*
 * Runs small worlds frame by frame to pin down how enemies enter play: a spawner that moves and
 * fades before it switches on a prepared copy of its template, a tracker that counts what was
 * released, groups that push out their oldest member, and a trigger zone that wakes a state
 * machine. Random draws are scripted before the object that consumes them is built, and actions
 * run through machines loaded from JSON. The group lists and the player data are static, so the
 * fixture resets them around each test.
 */
#include "combat/EnemySpawner.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat/EnemyWakeRegion.h"
#include "combat/HealthManager.h"
#include "combat/LimitBehaviour.h"
#include "combat/TrackSpawnedEnemies.h"
#include "engine/core/Destroy.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/fsm/Machine.h"
#include "engine/fsm/VariableTable.h"
#include "engine/physics/Body2D.h"
#include "engine/sprites/ToolkitSprite.h"
#include "foundation/EventRegister.h"
#include "persistence/PlayerData.h"
#include "tests/world/PropTestKit.h"

namespace {

using engine::Color;
using engine::SceneObject;
using engine::Vec3;

// Frames of an eighth of a second: the spawner's times land exactly on frame ends.
constexpr double Eighth = 0.125;

class EnemySpawningTest : public worldtest::PropTest {
 protected:
  void SetUp() override {
    PropTest::SetUp();
    PlayerData::instance(nullptr);
    // The lists are static and outlive a test's objects; a member left over would count towards
    // the next test's groups.
    LimitBehaviour::behaviourLists.clear();
  }
  void TearDown() override {
    LimitBehaviour::behaviourLists.clear();
    PlayerData::instance(nullptr);
    PropTest::TearDown();
  }

  // An enemy template with ten hit points.
  SceneObject& EnemyTemplate() {
    SceneObject& t = Template("Mosquito");
    t.AddComponent<HealthManager>().hp = 10;
    return t;
  }

  // A spawner at (3, 20) with a toolkit sprite, built inactive so the fields are in place
  // before its creation step.
  EnemySpawner& Spawner(SceneObject* prefab, EventRegister* killEvent = nullptr) {
    SceneObject& o = SceneObject::CreateIn(engine::World::ActiveScene(), "Spawner", false);
    o.Transform().SetPosition(Vec3(3.0f, 20.0f, 0.0f));
    // The mirrored x scale is there to be recognised later: the released enemy must take over its
    // spawner's scale as well as its position.
    o.Transform().SetLocalScale(Vec3(-1.0f, 1.0f, 1.0f));
    o.AddComponent<engine::ToolkitSprite>();
    EnemySpawner& spawner = o.AddComponent<EnemySpawner>();
    spawner.enemyPrefab = prefab;
    spawner.killEvent = killEvent;
    o.SetActive(true);
    return spawner;
  }

  static Color SpriteColor(const EnemySpawner& spawner) {
    return spawner.Object().Get<engine::ToolkitSprite>()->GetColor();
  }

  // One state holding `action` with `fields`, on a "Brain" object (or `owner`), with int
  // variables "tracked" and "alive" and an object variable "enemy".
  engine::Machine& Run(const std::string& type, const std::string& fields, SceneObject* owner = nullptr,
                       SceneObject* enemy = nullptr) {
    SceneObject& o = owner != nullptr ? *owner : SceneObject::Create("Brain");
    engine::Machine& m = o.AddComponent<engine::Machine>();
    // Type and fields are spliced in as raw text, so fields holds JSON members without their outer
    // braces. Both ints start at -1, which no count can be, so an action that stored nothing is
    // told apart from one that stored 0. EXPECT is used because ASSERT needs a function returning
    // void.
    EXPECT_TRUE(m.LoadFromJson(R"({"name": "Spawns", "startState": "Go", "variables": [
        {"type": "gameObject", "name": "enemy"},
        {"type": "int", "name": "tracked", "value": -1}, {"type": "int", "name": "alive", "value": -1}],
        "states": [{"name": "Go", "actions": [{"type": ")" + type + R"(", "fields": {)" + fields + "}}]}]}"))
        << testing::PrintToString(log.Texts());
    m.Variables().SetGameObject("enemy", enemy);
    Frames(1);
    return m;
  }

  // Reads the owner's tracker through the info action.
  std::pair<int, int> Info(SceneObject& owner) {
    // Each call adds another machine to the owner and costs one frame, so reading moves time on.
    // Option 0 makes the action work on the object that carries the machine.
    engine::Machine& m = Run("TrackSpawnedEnemiesGetInfo",
                             R"("Target": {"option": 0}, "TotalTracked": {"var": "tracked"},
                                "TotalAlive": {"var": "alive"})",
                             &owner);
    return {m.Variables().GetInt("tracked"), m.Variables().GetInt("alive")};
  }

  // A spawner of `prefab` whose chance draw comes out as `draw`, handed to `brain`'s tracker
  // through the add action.
  EnemySpawner& TrackedSpawner(SceneObject& prefab, SceneObject& brain, float draw) {
    // The draw decides whether the spawner runs, so it is scripted first. UsesEnemySpawner tells
    // the action that the object is a spawner whose enemy is to be tracked once released, not an
    // enemy itself.
    engine::Random::Script({draw});
    EnemySpawner& spawner = Spawner(&prefab);
    Run("TrackSpawnedEnemiesAdd",
        R"("Target": {"option": 0}, "SpawnedEnemy": {"var": "enemy"}, "UsesEnemySpawner": true)", &brain,
        &spawner.Object());
    return spawner;
  }
};

// The ease time is one second, or eight frames, and release needs more than that: after eight
// frames the elapsed time is exactly 1.0 and nothing is released, after the ninth it is 1.125 and
// the enemy is switched on.
TEST_F(EnemySpawningTest, SpawnerFadesWhileMovingAndReleasesItsEnemyAfterItsEaseTime) {
  SceneObject& prefab = EnemyTemplate();
  engine::Random::Script({0.75f});  // exactly the chance: the spawner runs
  EnemySpawner& spawner = Spawner(&prefab);
  SceneObject* enemy = spawner.spawnedEnemy.Get();
  ASSERT_NE(enemy, nullptr);
  EXPECT_NE(enemy, &prefab) << "a copy of the template is prepared";
  EXPECT_FALSE(enemy->OwnActive());
  EXPECT_EQ(SpriteColor(spawner), Color(0, 0, 0, 1));
  // The bool is added but not set, so reading true later shows that the release wrote it.
  engine::Machine& chaser = enemy->AddComponent<engine::Machine>();
  chaser.SetName("chaser");
  chaser.Variables().Add("Start Alert", engine::VarType::Bool);
  std::vector<SceneObject*> released;
  spawner.OnEnemySpawned.Add([&](SceneObject* e) { released.push_back(e); });

  Frames(4, Eighth);
  EXPECT_EQ(SpriteColor(spawner), Color(0.5f, 0.5f, 0.5f, 1.0f)) << "mid-grey at half the ease time";
  Frames(4, Eighth);
  EXPECT_TRUE(released.empty()) << "exactly the ease time is not past it";
  EXPECT_TRUE(spawner.Object().OwnActive());
  // From (3, 20, 0) the spawner has come down 8 units to y 12 and gone to z -16.98; x is kept.
  EXPECT_EQ(spawner.Transform().Position(), Vec3(3.0f, 12.0f, -16.98f)) << "the move has landed";

  Frames(1, Eighth);
  ASSERT_EQ(released.size(), 1u);
  EXPECT_EQ(released[0], enemy);
  EXPECT_TRUE(enemy->OwnActive());
  EXPECT_EQ(enemy->Transform().Position(), Vec3(3.0f, 12.0f, -16.98f));
  EXPECT_EQ(enemy->Transform().LocalScale(), Vec3(-1.0f, 1.0f, 1.0f));
  EXPECT_TRUE(chaser.Variables().GetBool("Start Alert"));
  EXPECT_EQ(SpriteColor(spawner), Color(1, 1, 1, 1));
  EXPECT_FALSE(spawner.Object().OwnActive());
  EXPECT_TRUE(spawner.isComplete);
}

// Both fields are changed after activation and still count, so they are read while frames run.
// With a time of zero there is no fraction of the fade to work out: the first frame is already
// past it and must show the end colour itself.
TEST_F(EnemySpawningTest, AZeroEaseTimeShowsTheEndColourAndReleasesOnTheFirstFrame) {
  SceneObject& prefab = EnemyTemplate();
  engine::Random::Script({0.0f});
  EnemySpawner& spawner = Spawner(&prefab);
  spawner.easeTime = 0.0f;
  spawner.endColor = Color(0.25f, 0.5f, 0.75f, 1.0f);
  std::vector<SceneObject*> released;
  spawner.OnEnemySpawned.Add([&](SceneObject* e) { released.push_back(e); });
  Frames(1);
  EXPECT_EQ(SpriteColor(spawner), Color(0.25f, 0.5f, 0.75f, 1.0f));
  ASSERT_EQ(released.size(), 1u);
  EXPECT_TRUE(released[0]->OwnActive());
  EXPECT_TRUE(spawner.isComplete);
}

// 0.76 is just above the chance of 0.75, which itself still passes. The twenty frames add 2.5 s,
// so a spawner that was merely late would be caught too.
TEST_F(EnemySpawningTest, SpawnerThatFailsItsChanceRetiresAtOnceAndTracksNothing) {
  SceneObject& prefab = EnemyTemplate();
  SceneObject& brain = SceneObject::Create("Brain");
  EnemySpawner& spawner = TrackedSpawner(prefab, brain, 0.76f);
  EXPECT_FALSE(spawner.Object().OwnActive()) << "a draw above the chance retires the spawner before its first frame";
  EXPECT_EQ(spawner.Transform().Position(), Vec3(3.0f, 20.0f, 0.0f)) << "and it never moves";
  Frames(20, Eighth);
  // The copy is prepared even when the chance fails; it is simply left inactive.
  EXPECT_FALSE(spawner.spawnedEnemy->OwnActive());
  EXPECT_EQ(Info(brain), std::make_pair(0, 0));
}

// The first count is taken after a few short frames, long before the one-second ease time; ten
// eighths then add 1.25 s and carry the spawner past its release.
TEST_F(EnemySpawningTest, TrackerThroughASpawnerCountsTheReleasedEnemy) {
  SceneObject& prefab = EnemyTemplate();
  SceneObject& brain = SceneObject::Create("Brain");
  EnemySpawner& spawner = TrackedSpawner(prefab, brain, 0.1f);
  ASSERT_NE(brain.Get<TrackSpawnedEnemies>(), nullptr) << "the action adds the tracker";
  EXPECT_EQ(Info(brain), std::make_pair(0, 0)) << "nothing is tracked before the release";
  Frames(10, Eighth);
  ASSERT_EQ(Info(brain), std::make_pair(1, 1));
  // The tracker stores the copy's HealthManager, not its object; the ASSERT above guards the
  // index.
  EXPECT_EQ(brain.Get<TrackSpawnedEnemies>()->trackedEnemies[0].Get(), spawner.spawnedEnemy->Get<HealthManager>());
}

// Three enemies and the repeat of the first make 4 tracked. With the second at 0 hit points and
// the third destroyed, what is still alive is the first, counted twice, which gives (4, 2).
TEST_F(EnemySpawningTest, TrackerCountsDeadAndDestroyedEnemiesAsTrackedButNotAlive) {
  SceneObject& brain = SceneObject::Create("Brain");
  std::vector<SceneObject*> enemies;
  for (int i = 0; i < 3; ++i) {
    SceneObject& e = SceneObject::Create("Enemy_" + std::to_string(i));
    e.AddComponent<HealthManager>().hp = 5;
    enemies.push_back(&e);
  }
  SceneObject& plain = SceneObject::Create("Rock");
  const std::string add = R"("Target": {"option": 0}, "SpawnedEnemy": {"var": "enemy"}, "UsesEnemySpawner": false)";
  for (SceneObject* e : enemies) Run("TrackSpawnedEnemiesAdd", add, &brain, e);
  Run("TrackSpawnedEnemiesAdd", add, &brain, &plain);
  Run("TrackSpawnedEnemiesAdd", add, &brain, enemies[0]);
  EXPECT_EQ(Info(brain), std::make_pair(4, 4)) << "an object without health is ignored; a repeat counts twice";

  enemies[1]->Get<HealthManager>()->hp = 0;
  engine::Destroy(*enemies[2]);
  Frames(1);
  EXPECT_EQ(Info(brain), std::make_pair(4, 2));
}

// The event comes after 0.375 s, in the middle of the ease time, and acts inside SendEvent: the
// spawner is off with no frame between. The 1.25 s that follow would have been enough for a
// release.
TEST_F(EnemySpawningTest, KillEventRetiresTheSpawnerAndTheEnemyStaysInactive) {
  SceneObject& prefab = EnemyTemplate();
  SceneObject& registerObject = SceneObject::CreateIn(engine::World::ActiveScene(), "Kill Register", false);
  EventRegister& reg = registerObject.AddComponent<EventRegister>();
  reg.subscribedEvent = "SPAWNERS OFF";
  registerObject.SetActive(true);
  engine::Random::Script({0.0f});
  EnemySpawner& spawner = Spawner(&prefab, &reg);
  int released = 0;
  spawner.OnEnemySpawned.Add([&](SceneObject*) { ++released; });
  Frames(3, Eighth);
  EventRegister::SendEvent("SPAWNERS OFF");
  EXPECT_FALSE(spawner.Object().OwnActive());
  Frames(10, Eighth);
  EXPECT_EQ(released, 0);
  EXPECT_FALSE(spawner.spawnedEnemy->OwnActive());
}

// Nine frames make 1.125 s, when a spawner with a template releases. Without one it still finishes
// and switches off, but calls no listener, which would have no enemy to receive.
TEST_F(EnemySpawningTest, SpawnerWithoutATemplateCompletesSilently) {
  engine::Random::Script({0.0f});
  EnemySpawner& spawner = Spawner(nullptr);
  int released = 0;
  spawner.OnEnemySpawned.Add([&](SceneObject*) { ++released; });
  Frames(9, Eighth);
  EXPECT_EQ(released, 0);
  EXPECT_TRUE(spawner.isComplete);
  EXPECT_FALSE(spawner.Object().OwnActive());
}

// A member built here belongs to no group yet; it joins through Add or the BehaviourListAdd
// action.
class LimitBehaviourTest : public EnemySpawningTest {
 protected:
  // An active member of `group` whose machine counts "REMOVE".
  LimitBehaviour& Member(const std::string& name, const std::string& group) {
    SceneObject& o = SceneObject::Create(name);
    Listener(o, "REMOVE");
    LimitBehaviour& limit = o.AddComponent<LimitBehaviour>();
    limit.id = group;
    return limit;
  }
  static std::vector<std::string> Names(const std::string& group) {
    std::vector<std::string> names;
    for (const auto& member : LimitBehaviour::behaviourLists[group]) names.push_back(member->name);
    return names;
  }
  static int Removes(const LimitBehaviour& limit) { return Heard(*limit.Object().Get<engine::Machine>()); }
};

// A group holds five here. The repeated Add of Fly_3 changes neither length nor order, so Fly_1 is
// still the oldest when Fly_6 arrives and is the one to hear REMOVE.
TEST_F(LimitBehaviourTest, SixthMemberPushesOutTheOldestWithItsEvent) {
  std::vector<LimitBehaviour*> members;
  for (int i = 1; i <= 5; ++i) members.push_back(&Member("Fly_" + std::to_string(i), "flies"));
  Frames(1);
  for (LimitBehaviour* m : members) m->Add();
  members[2]->Add();
  EXPECT_EQ(Names("flies"), (std::vector<std::string>{"Fly_1", "Fly_2", "Fly_3", "Fly_4", "Fly_5"}))
      << "a member already in the group is not added again";

  LimitBehaviour& sixth = Member("Fly_6", "flies");
  Frames(1);
  Run("BehaviourListAdd", R"("owner": {"option": 0})", &sixth.Object());
  EXPECT_EQ(Names("flies"), (std::vector<std::string>{"Fly_2", "Fly_3", "Fly_4", "Fly_5", "Fly_6"}));
  EXPECT_EQ(Removes(*members[0]), 1);
  for (size_t i = 1; i < members.size(); ++i) EXPECT_EQ(Removes(*members[i]), 0) << members[i]->Object().name;
  EXPECT_EQ(Removes(sixth), 0);

  // members[3] is Fly_4, since the names count from 1; the rest keep their order.
  Run("BehaviourListRemove", R"("owner": {"option": 0})", &members[3]->Object());
  EXPECT_EQ(Names("flies"), (std::vector<std::string>{"Fly_2", "Fly_3", "Fly_5", "Fly_6"}));
}

// Covers two ways of leaving: deactivating the object and disabling the component. An emptied list
// stays in the table while another group has a member; once the last member goes, the whole table
// is cleared.
TEST_F(LimitBehaviourTest, DisablingTheLastMemberOfTheLastGroupClearsTheTable) {
  LimitBehaviour& fly = Member("Fly_1", "flies");
  LimitBehaviour& bug = Member("Bug_1", "bugs");
  LimitBehaviour& loner = Member("Loner", "");
  Frames(1);
  fly.Add();
  bug.Add();
  loner.Add();
  EXPECT_EQ(LimitBehaviour::behaviourLists.size(), 2u) << "an empty id joins no group";
  fly.Object().SetActive(false);
  EXPECT_EQ(LimitBehaviour::behaviourLists.size(), 2u) << "the flies' list stays while the bugs' has a member";
  EXPECT_TRUE(LimitBehaviour::behaviourLists["flies"].empty());
  bug.SetEnabled(false);
  EXPECT_TRUE(LimitBehaviour::behaviourLists.empty());
}

// The visitor starts at x 10, outside the zone around the origin, and is moved in and out once.
// Each move gets two frames, so that physics can notice it and the machine can change state.
TEST_F(EnemySpawningTest, WakeRegionWakesOnEveryEntryAndSleepsOnEveryExit) {
  SceneObject& enemy = SceneObject::Create("Enemy");
  engine::Machine& brain = enemy.AddComponent<engine::Machine>();
  brain.AddState("Asleep").AddTransition("WAKE", "Awake");
  brain.AddState("Awake").AddTransition("SLEEP", "Asleep");
  brain.SetStartState("Asleep");
  SceneObject& zone = Box("Wake Zone", {0, 0}, {4, 4}, 0, true);
  zone.AddComponent<EnemyWakeRegion>().fsm = &brain;
  SceneObject& visitor = Box("Visitor", {10, 0}, {1, 1}, 0, false, true, engine::BodyType2D::Kinematic);
  Frames(2);
  EXPECT_EQ(brain.ActiveStateName(), "Asleep");
  visitor.Get<engine::Body2D>()->SetPosition({0.5f, 0});
  Frames(2);
  EXPECT_EQ(brain.ActiveStateName(), "Awake");
  visitor.Get<engine::Body2D>()->SetPosition({10, 0});
  Frames(2);
  EXPECT_EQ(brain.ActiveStateName(), "Asleep");
}

}  // namespace
