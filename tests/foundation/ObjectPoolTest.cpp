/*
 * Drives the global object pool through its static calls: templates are made in the asset scene,
 * copies are created, spawned and recycled, and the result is read from counts, parents, active
 * flags and log text. Each test starts from a new manager object with one pool beneath it, built
 * in SetUp, which also resets the static fields of the two helper components. Destruction is
 * deferred, so a test that expects it takes a Ref handle first, runs a frame and then asks the
 * handle. Two parameterised suites reuse the same fixture for a second pool in the scene and for
 * the state machine action that makes pools.
 */
#include "foundation/ObjectPool.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Destroy.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/fsm/Machine.h"
#include "engine/fsm/State.h"
#include "engine/reflect/Reflect.h"
#include "foundation/ActiveRecycler.h"
#include "foundation/Bullet.h"
#include "foundation/CreateGameObjectPool.h"
#include "foundation/ObjectPoolExtensions.h"
#include "foundation/ObjectPoolSetting.h"
#include "tests/support/TestWorld.h"

// Counts its creation steps, so a test can see whether a pool woke a copy.
class WakeCounter final : public engine::Component {
 public:
  // Static because the pool makes the copies, so a test reads one total instead of asking each
  // copy. It outlives a test, which is why SetUp sets it back to zero.
  static inline int creates = 0;

 protected:
  void OnCreate() override { ++creates; }
};

REFLECT_TYPE(WakeCounter, engine::Component) {}

// Sends its object back to the pool as soon as it is enabled, once armed.
class RecycleOnEnable final : public engine::Component {
 public:
  // Stays false while the pool makes its copies and is set just around the spawn under test, so
  // that enabling does not recycle anything earlier.
  static inline bool armed = false;

 protected:
  // Runs inside the activation that Spawn performs, so Recycle is entered before Spawn has
  // returned to its caller.
  void OnEnable() override {
    if (armed) ObjectPool::Recycle(&Object());
  }
};

REFLECT_TYPE(RecycleOnEnable, engine::Component) {}

namespace {

using engine::LogLevel;
using engine::SceneObject;
using engine::Vec3;

// A machine whose state name records the last pool event. The two transitions are global, so they
// apply from any state, and a test can tell "no event yet" (Idle) from a spawn or a recycle.
constexpr const char* PoolEvents = R"({"name": "Pooled", "startState": "Idle",
    "states": [{"name": "Idle"}, {"name": "Spawned"}, {"name": "Recycled"}],
    "globalTransitions": [{"event": "A SPAWN", "to": "Spawned"}, {"event": "A RECYCLE", "to": "Recycled"}]})";

class ObjectPoolTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    WakeCounter::creates = 0;
    RecycleOnEnable::armed = false;
    // The pool object gets its parent before the component is added, because the pool looks at the
    // parent's name as soon as it is created, as SecondPoolTest shows.
    SceneObject& manager = SceneObject::Create("_GameManager");
    SceneObject& poolObject = SceneObject::Create("Global Pool");
    poolObject.Transform().SetParent(&manager.Transform());
    pool = &poolObject.AddComponent<ObjectPool>();
  }

  // Makes a new template on each call and keeps it in the asset scene, apart from the scene
  // objects that the tests create directly.
  SceneObject& Template(const char* name) {
    return SceneObject::CreateIn(engine::World::AssetScene(), name, true);
  }

  // The order counts: the front entry is the one parked longest and the next that Spawn hands out,
  // so tests index into this list to predict the instance they will get.
  std::vector<SceneObject*> Parked(SceneObject& prefab) { return ObjectPoolExtensions::GetPooled(&prefab); }

  ObjectPool* pool = nullptr;
};

// The pool works as a queue. With copies p0 and p1 parked, two spawns give p0 then p1; recycling
// p1 before p0 leaves the queue as p1, p0, so the third spawn gives p1.
TEST_F(ObjectPoolTest, SpawnHandsOutTheLongestParkedInstanceFirst) {
  SceneObject& prefab = Template("Spark");
  ObjectPool::CreatePool(&prefab, 2, false);
  const std::vector<SceneObject*> parked = Parked(prefab);
  ASSERT_EQ(parked.size(), 2u);
  for (SceneObject* p : parked) {
    EXPECT_FALSE(p->OwnActive());
    EXPECT_EQ(p->Transform().Parent(), &pool->Transform());
    EXPECT_EQ(p->name, "Spark(Clone)");
  }
  EXPECT_TRUE(prefab.OwnActive()) << "the template's own flag is restored";

  SceneObject* first = ObjectPool::Spawn(&prefab, Vec3(1, 2, 0), engine::Quat());
  SceneObject* second = ObjectPool::Spawn(&prefab);
  EXPECT_EQ(first, parked[0]);
  EXPECT_EQ(second, parked[1]);
  EXPECT_TRUE(first->OwnActive());
  // Without a parent argument the instance leaves the pool object and becomes a root, so its local
  // position is also its world position.
  EXPECT_EQ(first->Transform().Parent(), nullptr);
  EXPECT_FLOAT_EQ(first->Transform().LocalPosition().x, 1.0f);
  EXPECT_FLOAT_EQ(first->Transform().LocalPosition().y, 2.0f);
  EXPECT_EQ(ObjectPool::CountPooled(&prefab), 0);
  EXPECT_EQ(ObjectPool::CountSpawned(&prefab), 2);
  EXPECT_TRUE(ObjectPool::IsSpawned(first));

  // Recycled second first: it is the one parked longest now.
  ObjectPool::Recycle(second);
  ObjectPool::Recycle(first);
  EXPECT_FALSE(first->OwnActive());
  EXPECT_EQ(first->Transform().Parent(), &pool->Transform());
  EXPECT_FALSE(ObjectPool::IsSpawned(first));
  EXPECT_EQ(ObjectPool::CountPooled(&prefab), 2);
  EXPECT_EQ(ObjectPool::CountSpawned(&prefab), 0);
  EXPECT_EQ(ObjectPool::Spawn(&prefab), second);
  // All three spawns were served by the two parked copies, so the pool never had to grow.
  EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

// A pool made without a size starts empty, so both spawns have to instantiate. The additional
// copies belong to the pool like any other: once recycled they are parked, which gives 2.
TEST_F(ObjectPoolTest, AnEmptyPoolGrowsWithAWarningPerSpawn) {
  SceneObject& prefab = Template("Shard");
  ObjectPoolExtensions::CreatePool(&prefab);
  SceneObject* a = ObjectPool::Spawn(&prefab);
  SceneObject* b = ObjectPool::Spawn(&prefab);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_NE(a, b);
  EXPECT_TRUE(a->OwnActive());
  const std::string warning = "Object Pool attached to Global Pool has run out of Shard prefabs, Instantiating an additional one.";
  // Comparing the whole list proves there were exactly two warnings, one for each spawn, and no
  // other.
  EXPECT_EQ(log.Texts(LogLevel::Warning), (std::vector<std::string>{warning, warning}));
  ObjectPool::Recycle(a);
  ObjectPool::Recycle(b);
  EXPECT_EQ(ObjectPool::CountPooled(&prefab), 2);
  EXPECT_EQ(ObjectPool::CountAllPooled(), 2);
}

// A copy takes over the template's inactive flag, so Spawn has to switch the copy on itself, and
// must do so without changing the template.
TEST_F(ObjectPoolTest, AnExtraCopyOfAnInactiveTemplateIsHandedOutActive) {
  SceneObject& prefab = Template("Shard");
  prefab.SetActive(false);
  ObjectPoolExtensions::CreatePool(&prefab);
  SceneObject* extra = ObjectPool::Spawn(&prefab);
  ASSERT_NE(extra, nullptr);
  EXPECT_TRUE(extra->OwnActive());
  EXPECT_FALSE(prefab.OwnActive());
  ObjectPool::Recycle(extra);
  // This time the copy comes from the parked list instead of being instantiated, so activation is
  // checked on that path too.
  SceneObject* again = ObjectPool::Spawn(&prefab);
  EXPECT_EQ(again, extra);
  EXPECT_TRUE(again->OwnActive());
}

TEST_F(ObjectPoolTest, AnExtraCopyOfAnInactiveActiveRecyclerIsActivatedThenHearsItsSpawn) {
  SceneObject& prefab = Template("Spinner");
  prefab.AddComponent<ActiveRecycler>();
  ASSERT_TRUE(prefab.AddComponent<engine::Machine>().LoadFromJson(PoolEvents));
  prefab.SetActive(false);
  ObjectPoolExtensions::CreatePool(&prefab);
  SceneObject* extra = ObjectPool::Spawn(&prefab, Vec3(3, 5, 0));
  ASSERT_NE(extra, nullptr);
  EXPECT_TRUE(extra->OwnActive());
  EXPECT_FALSE(prefab.OwnActive());
  engine::Machine* machine = extra->Get<engine::Machine>();
  ASSERT_NE(machine, nullptr);
  // The machine starts during this frame with Idle as its start state, so ending in Spawned shows
  // that the event sent inside Spawn was kept until then.
  Frames(1);
  EXPECT_EQ(machine->ActiveStateName(), "Spawned") << "a new machine takes events sent before its start";
}

// Spawn activates the copy, its OnEnable calls Recycle, and Recycle runs while Spawn is still in
// progress. The copy must already be recorded as handed out at that point, since Recycle destroys
// objects it does not know as spawned.
TEST_F(ObjectPoolTest, AnInstanceThatRecyclesItselfWhileItIsActivatedIsParkedAgain) {
  SceneObject& prefab = Template("Boomerang");
  prefab.AddComponent<RecycleOnEnable>();
  ObjectPool::CreatePool(&prefab, 1, false);
  SceneObject* parked = Parked(prefab).at(0);
  const engine::Ref<SceneObject> handle(parked);
  RecycleOnEnable::armed = true;
  // The caller still gets the pointer, although the object is parked again by the time it arrives.
  EXPECT_EQ(ObjectPool::Spawn(&prefab), parked);
  RecycleOnEnable::armed = false;
  // Gives a deferred destruction time to take effect, so the handle below would reveal it.
  Frames(1);
  ASSERT_TRUE(handle.IsAlive()) << "a pool instance is never destroyed as a stranger";
  EXPECT_FALSE(parked->OwnActive());
  EXPECT_EQ(parked->Transform().Parent(), &pool->Transform());
  EXPECT_FALSE(ObjectPool::IsSpawned(parked));
  // The copy must be listed exactly once; a duplicate entry would let two later spawns hand out
  // the same object.
  EXPECT_EQ(Parked(prefab), (std::vector<SceneObject*>{parked}));
}

TEST_F(ObjectPoolTest, ATemplateWithoutAPoolGetsAPoolOfOne) {
  SceneObject& prefab = Template("Orb");
  SceneObject& holder = SceneObject::Create("Holder");
  holder.Transform().SetPosition(Vec3(10, 0, 0));
  const engine::Quat turn = engine::Quat::Euler(0, 0, 90);
  SceneObject* orb = ObjectPool::Spawn(&prefab, &holder.Transform(), Vec3(1, 1, 0), turn);
  ASSERT_NE(orb, nullptr);
  EXPECT_EQ(log.Texts(LogLevel::Warning),
            (std::vector<std::string>{"Object Pool attached to Global Pool could not find a copy of Orb, Instantiating a new one."}));
  EXPECT_EQ(orb->Transform().Parent(), &holder.Transform());
  // The position given to Spawn is relative to the parent: the holder's x of 10 plus the local 1
  // gives 11, and its y of 0 plus 1 gives 1.
  EXPECT_FLOAT_EQ(orb->Transform().Position().x, 11.0f);
  EXPECT_FLOAT_EQ(orb->Transform().Position().y, 1.0f);
  // The angle has been through a quaternion and back, hence a tolerance instead of an exact match.
  EXPECT_NEAR(orb->Transform().LocalEuler().z, 90.0f, 1e-3f);
  EXPECT_TRUE(orb->OwnActive());
  // The single copy made for the new pool is the one handed out, so nothing is parked, yet it is
  // tracked as spawned.
  EXPECT_EQ(ObjectPool::CountPooled(&prefab), 0);
  EXPECT_EQ(ObjectPool::CountSpawned(&prefab), 1);
}

// A null template is an error in the log and a null result, not an exception, so callers of Spawn
// have to check what they get.
TEST_F(ObjectPoolTest, AMissingTemplateGivesNone) {
  EXPECT_EQ(ObjectPool::Spawn(nullptr), nullptr);
  EXPECT_EQ(log.Texts(LogLevel::Error),
            (std::vector<std::string>{"Object Pool attached to Global Pool was asked for a NULL prefab."}));
  ObjectPool::CreatePool(nullptr, 3, false);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Trying to create an Object Pool for a prefab that is null."));
  // A rejected call must not leave the pool marked as busy creating.
  EXPECT_FALSE(ObjectPool::IsCreatingPool());
}

TEST_F(ObjectPoolTest, RecyclingAnObjectThePoolDidNotHandOutDestroysIt) {
  SceneObject& prefab = Template("Rock");
  ObjectPool::CreatePool(&prefab, 1, false);
  SceneObject& stranger = SceneObject::Create("Stranger");
  // The handle can be asked after the object is gone, when the reference itself may no longer be
  // used.
  const engine::Ref<SceneObject> handle(stranger);
  ObjectPool::Recycle(&stranger);
  Frames(1);
  EXPECT_FALSE(handle.IsAlive());
  // Still just the Rock copy made above: the stranger was not parked under any template.
  EXPECT_EQ(ObjectPool::CountAllPooled(), 1);
}

TEST_F(ObjectPoolTest, ADestroyedParkedInstanceIsNeverHandedOut) {
  SceneObject& prefab = Template("Dust");
  ObjectPool::CreatePool(&prefab, 2, false);
  const std::vector<SceneObject*> parked = Parked(prefab);
  engine::Destroy(*parked[0]);
  // Still this frame: it is on its way out, and the next one is handed out instead.
  EXPECT_EQ(ObjectPool::Spawn(&prefab), parked[1]);
  // The copy being destroyed is neither counted nor put back, so after one spawn from two copies
  // the pool is empty.
  EXPECT_EQ(ObjectPool::CountPooled(&prefab), 0);
}

// Templates with an ActiveRecycler are parked by moving them away instead of switching them off,
// so their machines keep running and can receive the spawn and recycle events.
TEST_F(ObjectPoolTest, ActiveRecyclersStayActiveAndHearTheirEvents) {
  SceneObject& prefab = Template("Spinner");
  prefab.Transform().SetPosition(Vec3(0, 0, 4));
  prefab.AddComponent<ActiveRecycler>();
  ASSERT_TRUE(prefab.AddComponent<engine::Machine>().LoadFromJson(PoolEvents));
  ObjectPool::CreatePool(&prefab, 1, false);
  SceneObject* spinner = Parked(prefab).at(0);
  EXPECT_TRUE(spinner->OwnActive());
  // x and y are the parking place, while z is kept from the template, here 4.
  EXPECT_EQ(spinner->Transform().Position(), Vec3(-20, -20, 4));
  // The parked copy is active, so its machine starts while it waits and settles in Idle before the
  // spawn.
  Frames(1);
  engine::Machine* machine = spinner->Get<engine::Machine>();
  ASSERT_NE(machine, nullptr);
  EXPECT_EQ(machine->ActiveStateName(), "Idle");

  EXPECT_EQ(ObjectPool::Spawn(&prefab, Vec3(3, 5, 0)), spinner);
  EXPECT_TRUE(spinner->OwnActive());
  EXPECT_EQ(spinner->Transform().Position(), Vec3(3, 5, 0));
  // No frame has run since the spawn: a machine that has already started changes state within the
  // call itself.
  EXPECT_EQ(machine->ActiveStateName(), "Spawned");

  ObjectPool::Recycle(spinner);
  EXPECT_TRUE(spinner->OwnActive());
  EXPECT_EQ(spinner->Transform().Parent(), &pool->Transform());
  // Back at the parking place in x and y; z is now 0, as in the spawn position, not the template's
  // 4.
  EXPECT_EQ(spinner->Transform().Position(), Vec3(-20, -20, 0));
  EXPECT_EQ(machine->ActiveStateName(), "Recycled");
}

// Making a pool of 2 runs the creation step of both copies, so the counter reads 2. Adding 3 to
// the same pool raises the parked count to 5 and leaves the counter at 2.
TEST_F(ObjectPoolTest, CreatePoolAddsToAnExistingPoolAndWakesOnlyANewOne) {
  SceneObject& prefab = Template("Bug");
  prefab.AddComponent<ObjectPoolSetting>();
  prefab.AddComponent<WakeCounter>();
  ObjectPool::CreatePool(&prefab, 2, false);
  EXPECT_EQ(WakeCounter::creates, 2);
  ObjectPool::CreatePool(&prefab, 3, false);
  EXPECT_EQ(ObjectPool::CountPooled(&prefab), 5);
  EXPECT_EQ(WakeCounter::creates, 2) << "copies added to an existing pool are not woken";
  // Woken or not, every copy ends up inactive while parked.
  for (SceneObject* p : Parked(prefab)) EXPECT_FALSE(p->OwnActive());
}

TEST_F(ObjectPoolTest, DestroyPooledWithAnAmountRecyclesFirstThenDestroysTheLongestParked) {
  SceneObject& prefab = Template("Coin");
  ObjectPool::CreatePool(&prefab, 4, false);
  std::vector<SceneObject*> out;
  for (int i = 0; i < 3; ++i) out.push_back(ObjectPool::Spawn(&prefab));
  // Taken while the copies are still alive. With three of four spawned, this is the one left in
  // the pool.
  const engine::Ref<SceneObject> parkedBefore(Parked(prefab).at(0));
  const engine::Ref<SceneObject> firstOut(out[0]), secondOut(out[1]), thirdOut(out[2]);
  // The amount is the number to destroy. The three spawned copies go back behind the parked one,
  // and then the first two of the four are destroyed, leaving 2.
  ObjectPool::DestroyPooled(&prefab, 2);
  EXPECT_EQ(ObjectPool::CountSpawned(&prefab), 0);
  EXPECT_EQ(ObjectPool::CountPooled(&prefab), 2);
  Frames(1);
  // Parked order after the recycle: the one parked before, then the three in spawn order.
  EXPECT_FALSE(parkedBefore.IsAlive());
  EXPECT_FALSE(firstOut.IsAlive());
  EXPECT_TRUE(secondOut.IsAlive());
  EXPECT_TRUE(thirdOut.IsAlive());
}

// Without an amount, DestroyPooled takes the parked copies and leaves spawned ones alone: of two
// copies one is out, so the counts become 0 parked and 1 spawned.
TEST_F(ObjectPoolTest, DestroyPooledKeepsAnEmptyPoolAndDestroyAllTakesEverything) {
  SceneObject& prefab = Template("Leaf");
  ObjectPool::CreatePool(&prefab, 2, false);
  SceneObject* out = ObjectPool::Spawn(&prefab);
  ObjectPoolExtensions::DestroyPooled(&prefab);
  EXPECT_EQ(ObjectPool::CountPooled(&prefab), 0);
  EXPECT_EQ(ObjectPool::CountSpawned(&prefab), 1);
  // The pool is still there: a spawn runs out instead of creating a pool.
  ObjectPool::Recycle(ObjectPool::Spawn(&prefab));
  EXPECT_TRUE(log.Contains(LogLevel::Warning,
                           "Object Pool attached to Global Pool has run out of Leaf prefabs, Instantiating an additional one."));
  const engine::Ref<SceneObject> handle(out);
  // At this point one copy is parked and one is still out, so the call has one of each kind to
  // remove; the handle follows the spawned one.
  ObjectPoolExtensions::DestroyAll(&prefab);
  Frames(1);
  EXPECT_FALSE(handle.IsAlive());
  EXPECT_EQ(ObjectPool::CountPooled(&prefab), 0);
  EXPECT_EQ(ObjectPool::CountSpawned(&prefab), 0);
}

TEST_F(ObjectPoolTest, StartupPoolsAreMadeOnceWhenTheFirstPoolStarts) {
  SceneObject& prefab = Template("Drop");
  // Listed before the first frame, because the pool reads this list when it starts.
  pool->startupPools.push_back(ObjectPool::StartupPool{3, engine::Ref<SceneObject>(prefab)});
  Frames(1);
  EXPECT_TRUE(pool->startupPoolsCreated);
  EXPECT_EQ(ObjectPool::CountPooled(&prefab), 3);
  // CreatePool adds to an existing pool, so without the startupPoolsCreated guard this second call
  // would raise the count to 6.
  ObjectPool::CreateStartupPools();
  EXPECT_EQ(ObjectPool::CountPooled(&prefab), 3);
}

// Kept has a startup size of 2, grows to 5 and has one copy out; the revert takes that copy back
// and trims the pool to 2. Extra has no startup entry, so its pool is removed altogether,
// including the spawned copy.
TEST_F(ObjectPoolTest, RevertToStartStateTrimsAndRefillsToTheStartupSizes) {
  SceneObject& kept = Template("Kept");
  SceneObject& extra = Template("Extra");
  pool->startupPools.push_back(ObjectPool::StartupPool{2, engine::Ref<SceneObject>(kept)});
  // Creates the startup pool of 2 first, so that the next call adds to it.
  Frames(1);
  ObjectPool::CreatePool(&kept, 3, false);
  ObjectPool::Spawn(&kept);
  ObjectPool::CreatePool(&extra, 2, false);
  ObjectPool::Spawn(&extra);
  pool->RevertToStartState();
  EXPECT_EQ(ObjectPool::CountPooled(&kept), 2);
  EXPECT_EQ(ObjectPool::CountSpawned(&kept), 0);
  EXPECT_EQ(ObjectPool::CountPooled(&extra), 0);
  EXPECT_EQ(ObjectPool::CountAllPooled(), 2);
  // The extra template's pool is gone: spawning it starts a new one.
  ObjectPool::Spawn(&extra);
  EXPECT_TRUE(log.Contains(LogLevel::Warning,
                           "Object Pool attached to Global Pool could not find a copy of Extra, Instantiating a new one."));
}

TEST_F(ObjectPoolTest, ADisabledBulletStopsAndFliesAtItsSpeedOnceEnabledAgain) {
  SceneObject& object = SceneObject::Create("Bullet");
  Bullet& bullet = object.AddComponent<Bullet>();
  bullet.shootSpeed = 2.0f;
  bullet.shootDistance = 100.0f;
  Frames(2, 0.5);
  bullet.SetEnabled(false);
  const float stoppedAt = object.Transform().Position().z;
  EXPECT_GT(stoppedAt, 0.0f);
  Frames(3, 0.5);
  EXPECT_FLOAT_EQ(object.Transform().Position().z, stoppedAt);

  bullet.SetEnabled(true);
  // Lets one frame pass after enabling, so the distance below covers one full step of normal
  // flight.
  Frames(1, 0.5);
  const float before = object.Transform().Position().z;
  Frames(1, 0.5);
  // If enabling had started a second movement beside an earlier one, the bullet would cover 2
  // units here instead of 1.
  EXPECT_FLOAT_EQ(object.Transform().Position().z - before, 1.0f) << "one flight: 2 units a second for half a second";
}

struct SecondPoolCase {
  const char* parentName;
  // Also decides the rest of the outcome: a pool that takes over logs a second error and survives,
  // one that does not is destroyed with its object.
  bool becomesMaster;
};

// The inherited SetUp has already made the Global Pool, so the pool added in the test body is the
// second one.
class SecondPoolTest : public ObjectPoolTest, public ::testing::WithParamInterface<SecondPoolCase> {};

TEST_P(SecondPoolTest, ASecondPoolIsReported) {
  const SecondPoolCase c = GetParam();
  SceneObject& parent = SceneObject::Create(c.parentName);
  SceneObject& extraObject = SceneObject::Create("Extra Pool");
  extraObject.Transform().SetParent(&parent.Transform());
  const engine::Ref<SceneObject> extraHandle(extraObject);
  ObjectPool& extra = extraObject.AddComponent<ObjectPool>();
  // Read without running a frame: the errors are logged while the component is being added.
  const std::vector<std::string> errors = log.Texts(LogLevel::Error);
  ASSERT_GE(errors.size(), 1u);
  const std::string prefix = std::string("An extra Global Object Pool has been created by ") + c.parentName +
                             " please remove this script. Master Object Pool: Global Pool (Scene: " +
                             engine::World::ActiveScene().Name() + " at time: ";
  // Just the beginning is compared, since the text ends with a time that differs between runs.
  EXPECT_EQ(errors[0].substr(0, prefix.size()), prefix);
  if (c.becomesMaster) {
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[1],
              "Object Pool instance is no longer set to master object pool, another Object Pool exists in this scene. Instance currently set to : Global Pool");
    EXPECT_EQ(ObjectPool::instance(), &extra);
  } else {
    EXPECT_EQ(errors.size(), 1u);
    Frames(1);
    // The handle is to the scene object, so this shows that the whole object goes, not just its
    // pool component.
    EXPECT_FALSE(extraHandle.IsAlive());
    EXPECT_EQ(ObjectPool::instance(), pool);
  }
}

// gtest puts the returned text into the test name, so the two cases must give different names.
INSTANTIATE_TEST_SUITE_P(Parents, SecondPoolTest,
                         ::testing::Values(SecondPoolCase{"Spawner", false}, SecondPoolCase{"_GameManager", true}),
                         [](const auto& info) { return info.param.becomesMaster ? "UnderGameManager" : "Elsewhere"; });

TEST_F(ObjectPoolTest, WithoutAPoolInstanceLogsAndRecycleDestroys) {
  // Destroys the pool at once instead of at the end of the frame, so the Recycle below finds none.
  engine::DestroyNow(pool->Object());
  SceneObject& loose = SceneObject::Create("Loose");
  const engine::Ref<SceneObject> handle(loose);
  ObjectPool::Recycle(&loose);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Couldn't find an Object Pool, make sure a Game Manager exists in the scene."));
  Frames(1);
  EXPECT_FALSE(handle.IsAlive());
}

struct CreateActionCase {
  int amount;
  bool useExisting;
  // Zero means that no pool is made beforehand, rather than an empty one.
  int parkedBefore;
  int parkedAfter;
};

class CreateGameObjectPoolTest : public ObjectPoolTest, public ::testing::WithParamInterface<CreateActionCase> {};

TEST_P(CreateGameObjectPoolTest, TopsUpOrAdds) {
  const CreateActionCase c = GetParam();
  SceneObject& prefab = Template("Fly");
  if (c.parkedBefore > 0) ObjectPool::CreatePool(&prefab, c.parkedBefore, false);
  SceneObject& host = SceneObject::Create("Host");
  auto& machine = host.AddComponent<engine::Machine>();
  // The action runs when the machine enters its state in the next frame, so its fields have to be
  // filled in before that.
  auto& action = machine.AddState("Make").Add<CreateGameObjectPool>();
  action.prefab = engine::ObjectParam(engine::Ref<SceneObject>(prefab));
  action.amount = c.amount;
  action.useExisting = c.useExisting;
  Frames(1);
  EXPECT_TRUE(action.finished);
  EXPECT_EQ(ObjectPool::CountPooled(&prefab), c.parkedAfter);
}

// With useExisting the amount is a target: 5 with 3 parked makes 2 more, and 2 with 3 parked makes
// none and removes none. Without it the amount is added, so 3 becomes 8. An amount of 0 still lets
// the action finish.
INSTANTIATE_TEST_SUITE_P(Amounts, CreateGameObjectPoolTest,
                         ::testing::Values(CreateActionCase{5, true, 3, 5}, CreateActionCase{5, false, 3, 8},
                                           CreateActionCase{2, true, 3, 3}, CreateActionCase{0, false, 0, 0}));

}  // namespace
