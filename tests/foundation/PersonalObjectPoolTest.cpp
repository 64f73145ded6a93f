/*
 * Checks the component that lets one object list templates and sizes and has the global ObjectPool
 * make the instances, so results are mostly read from that pool's counts. An entry is listed
 * first, its instances are made when the owner starts, and the game manager's event later recycles
 * and destroys them. Entries can be written straight into the list or added at run time through
 * EnsurePooledInScene, and CreateIfRequired treats the two differently. The fixture puts a
 * manager, a global pool and one template in place before any owner exists; the last tests take
 * the manager away again.
 */
#include "foundation/PersonalObjectPool.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Destroy.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/fsm/Machine.h"
#include "engine/fsm/State.h"
#include "flow/GameManager.h"
#include "foundation/AddPersonalObjectPool.h"
#include "foundation/EnsurePersonalPoolCreatedInChildren.h"
#include "foundation/IInitialisable.h"
#include "foundation/ObjectPool.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::SceneObject;

class PersonalObjectPoolTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    SceneObject& managerObject = SceneObject::Create("_GameManager");
    manager = &managerObject.AddComponent<GameManager>();
    SceneObject& poolObject = SceneObject::Create("Global Pool");
    poolObject.Transform().SetParent(&managerObject.Transform());
    poolObject.AddComponent<ObjectPool>();
    prefab = &SceneObject::CreateIn(engine::World::AssetScene(), "Corpse", true);
  }

  // An owner that lists `size` instances of the template, started by the next frame.
  PersonalObjectPool& Owner(const char* name, int size, bool active = true) {
    SceneObject& owner = SceneObject::Create(name);
    // Done before the component is added, so an inactive owner's component is neither created nor
    // started by the next frame.
    owner.SetActive(active);
    auto& personal = owner.AddComponent<PersonalObjectPool>();
    // On an active owner the creation step has already run with an empty list; it is the later
    // start that reads this entry.
    personal.startupPool.emplace_back(size, prefab, false, false);
    return personal;
  }

  GameManager* manager = nullptr;
  SceneObject* prefab = nullptr;
};

TEST_F(PersonalObjectPoolTest, StartMakesTheListedInstances) {
  PersonalObjectPool& personal = Owner("Crawler", 2);
  // Listing alone makes nothing; the instances appear when the owner starts in the next frame.
  EXPECT_EQ(ObjectPool::CountPooled(prefab), 0);
  Frames(1);
  EXPECT_TRUE(personal.StartFinished());
  EXPECT_TRUE(personal.CreatedStartupPools());
  EXPECT_EQ(ObjectPool::CountPooled(prefab), 2);
  // The entry remembers how many instances it has made, so a repeated run works out 2 wanted less
  // 2 made and adds none.
  EXPECT_EQ(personal.startupPool.at(0).SpawnedCount, 2);
  // A second run finds every entry satisfied.
  personal.CreateStartupPools();
  EXPECT_EQ(ObjectPool::CountPooled(prefab), 2);
}

TEST_F(PersonalObjectPoolTest, EntriesWithoutATemplateAreDroppedAtCreation) {
  SceneObject& owner = SceneObject::Create("Owner");
  // Entries without a template are removed in the creation step, so the owner is kept inactive
  // until the list is filled; activating it then runs that step on all three entries.
  owner.SetActive(false);
  auto& personal = owner.AddComponent<PersonalObjectPool>();
  personal.startupPool.emplace_back(1, nullptr, false, false);
  personal.startupPool.emplace_back(2, prefab, false, false);
  personal.startupPool.emplace_back(3, nullptr, false, false);
  owner.SetActive(true);
  ASSERT_EQ(personal.startupPool.size(), 1u);
  EXPECT_EQ(personal.startupPool[0].size, 2);
  // The return value tells whether the step did its work, so a second call answers false.
  EXPECT_FALSE(personal.OnAwake()) << "creation already ran it";
}

TEST_F(PersonalObjectPoolTest, TheGameManagersEventRecyclesThenDestroysTheListedInstances) {
  ObjectPool::CreatePool(prefab, 1, false);  // parked before the room: not this owner's
  PersonalObjectPool& personal = Owner("Crawler", 2);
  Frames(1);
  ASSERT_EQ(ObjectPool::CountPooled(prefab), 3);
  // Handed out by anyone: they go back first.
  ObjectPool::Spawn(prefab);
  ObjectPool::Spawn(prefab);
  // The two spawned copies go back, which makes 3 parked; then as many as this owner made, 2, are
  // destroyed, leaving 1.
  manager->DoDestroyPersonalPools();
  EXPECT_EQ(ObjectPool::CountSpawned(prefab), 0);
  EXPECT_EQ(ObjectPool::CountPooled(prefab), 1);
  EXPECT_FALSE(personal.CreatedStartupPools());
  // The registration ended with it.
  manager->DoDestroyPersonalPools();
  EXPECT_EQ(ObjectPool::CountPooled(prefab), 1);
  // The listener count shows that the owner took itself off the event, not merely that the second
  // call found nothing to do.
  EXPECT_EQ(manager->DestroyPersonalPools.Count(), 0u);
  // Enabling again registers again; the instances are not made again.
  personal.SetEnabled(false);
  personal.SetEnabled(true);
  EXPECT_EQ(manager->DestroyPersonalPools.Count(), 1u);
  personal.CreateStartupPools();
  EXPECT_EQ(ObjectPool::CountPooled(prefab), 1);
}

// Destroying the owner does not take its instances along: both stay in the global pool, and the
// event raised afterwards no longer reaches the owner to remove them.
TEST_F(PersonalObjectPoolTest, ADestroyedOwnerIsNotCalled) {
  PersonalObjectPool& personal = Owner("Crawler", 2);
  Frames(1);
  engine::DestroyNow(personal.Object());
  manager->DoDestroyPersonalPools();
  EXPECT_EQ(ObjectPool::CountPooled(prefab), 2);
}

// The listed size is the amount asked for less what is already parked, and never below zero: 2
// asked with 1 parked lists 1, with 3 parked lists 0. An entry is added even when its size is 0.
TEST_F(PersonalObjectPoolTest, EnsurePooledInSceneListsWhatTheGlobalPoolLacks) {
  struct Row {
    int parked;
    int asked;
    int listedSize;
  };
  for (const Row row : {Row{0, 2, 2}, Row{1, 2, 1}, Row{2, 2, 0}, Row{3, 2, 0}}) {
    SCOPED_TRACE(testing::Message() << "parked " << row.parked << ", asked " << row.asked);
    // A new template for each row. They share a name, but pools are kept per object, so each row's
    // count starts from zero.
    SceneObject& t = SceneObject::CreateIn(engine::World::AssetScene(), "T", true);
    if (row.parked > 0) ObjectPool::CreatePool(&t, row.parked, false);
    SceneObject& owner = SceneObject::Create("Owner");
    PersonalObjectPool::EnsurePooledInScene(owner, &t, row.asked, false, false, false);
    auto* personal = owner.Get<PersonalObjectPool>();
    ASSERT_NE(personal, nullptr);
    ASSERT_EQ(personal->startupPool.size(), 1u);
    EXPECT_EQ(personal->startupPool[0].size, row.listedSize);
    EXPECT_TRUE(personal->PoolsAdded());
    Frames(1);
    EXPECT_EQ(ObjectPool::CountPooled(&t), row.parked + row.listedSize);
  }
}

TEST_F(PersonalObjectPoolTest, EnsurePooledInSceneKeepsTheFirstEntryAndCanFinishAtOnce) {
  SceneObject& owner = SceneObject::Create("Owner");
  PersonalObjectPool::EnsurePooledInScene(owner, prefab, 2, false, false, false);
  // The template is listed already, so this call changes nothing: the larger amount does not raise
  // the size from 2 to 5.
  PersonalObjectPool::EnsurePooledInScene(owner, prefab, 5, false, false, false);
  auto& personal = *owner.Get<PersonalObjectPool>();
  ASSERT_EQ(personal.startupPool.size(), 1u);
  EXPECT_EQ(personal.startupPool[0].size, 2);
  Frames(1);
  EXPECT_EQ(ObjectPool::CountPooled(prefab), 2);
  // After start, a finished call makes the new entry's instances at once.
  SceneObject& other = SceneObject::CreateIn(engine::World::AssetScene(), "Other", true);
  // The owner started in the frame above and will not start again, so the finished flag is what
  // gets these 3 made, without another frame.
  PersonalObjectPool::EnsurePooledInScene(owner, &other, 3, true, false, false);
  EXPECT_EQ(ObjectPool::CountPooled(&other), 3);
}

TEST_F(PersonalObjectPoolTest, CreateIfRequiredActsOnlyOnRunTimeEntries) {
  // Inactive, so its own start cannot make the instances and the count shows what CreateIfRequired
  // does. An entry written into the list directly is left alone even when forced.
  PersonalObjectPool& listedInData = Owner("Sleeper", 2, false);
  PersonalObjectPool::CreateIfRequired(listedInData.Object(), true);
  EXPECT_EQ(ObjectPool::CountPooled(prefab), 0);

  SceneObject& sleeper = SceneObject::Create("Late Sleeper");
  sleeper.SetActive(false);
  PersonalObjectPool::EnsurePooledInScene(sleeper, prefab, 3, false, false, false);
  // A run-time entry on an owner that has not started is still held back; the forced call below is
  // what makes its 3 instances.
  PersonalObjectPool::CreateIfRequired(sleeper, false);
  EXPECT_EQ(ObjectPool::CountPooled(prefab), 0) << "not started and not forced";
  PersonalObjectPool::CreateIfRequired(sleeper, true);
  EXPECT_EQ(ObjectPool::CountPooled(prefab), 3);
}

// No frame runs here and the object is inactive, so both the instances and the finished start come
// from the full initialisation alone.
TEST_F(PersonalObjectPoolTest, FullInitOfAnInactiveObjectForcesItsRunTimeEntries) {
  SceneObject& root = SceneObject::Create("Boss");
  root.SetActive(false);
  PersonalObjectPool::EnsurePooledInScene(root, prefab, 2, false, false, false);
  IInitialisable::DoFullInit(root);
  EXPECT_EQ(ObjectPool::CountPooled(prefab), 2);
  EXPECT_TRUE(root.Get<PersonalObjectPool>()->StartFinished());
}

TEST_F(PersonalObjectPoolTest, TheActionsListAndCreateInChildren) {
  SceneObject& target = SceneObject::Create("Spawner");
  SceneObject& child = SceneObject::Create("Nest");
  child.Transform().SetParent(&target.Transform());
  child.SetActive(false);
  auto& childPool = child.AddComponent<PersonalObjectPool>();
  childPool.startupPool.emplace_back(1, prefab, false, false);

  auto& machine = target.AddComponent<engine::Machine>();
  engine::State& add = machine.AddState("Add");
  // Both actions belong to one state, so the second one runs when the first has already put a pool
  // on the target itself.
  auto& adding = add.Add<AddPersonalObjectPool>();
  adding.Prefab = engine::ObjectParam(engine::Ref<SceneObject>(prefab));
  adding.Amount = 4;
  adding.SharePooledInScene = false;
  adding.FinalCall = false;
  auto& ensure = add.Add<EnsurePersonalPoolCreatedInChildren>();
  (void)ensure;
  Frames(1);
  auto* own = target.Get<PersonalObjectPool>();
  ASSERT_NE(own, nullptr);
  ASSERT_EQ(own->startupPool.size(), 1u);
  EXPECT_EQ(own->startupPool[0].size, 4);
  EXPECT_FALSE(own->PoolsAdded());
  // The inactive child's pool never started, so the action made its instance; the target's own
  // pool was added this frame and had not started either.
  EXPECT_TRUE(childPool.CreatedStartupPools());
  // The child's 1 and the target's own 4, all made within the single frame.
  EXPECT_EQ(ObjectPool::CountPooled(prefab), 5);
}

TEST_F(PersonalObjectPoolTest, WithoutAGameManagerTheRegistrationHoldsAndAsksOnlyOnce) {
  // Destroys the manager component and leaves its object in place, so the global pool beneath it
  // survives and can still make instances.
  engine::DestroyNow(*manager);
  // Starts the error count from zero, so the numbers below belong to the owner alone.
  log.Clear();
  PersonalObjectPool& personal = Owner("Crawler", 2);
  Frames(1);
  EXPECT_EQ(ObjectPool::CountPooled(prefab), 2) << "the instances are made all the same";
  // Three rounds of disabling and enabling, yet the total stays at the one error from the first
  // registration, because the owner considers itself registered.
  for (int i = 0; i < 3; ++i) {
    personal.SetEnabled(false);
    personal.SetEnabled(true);
  }
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1) << "enabling again does not look for a manager again";
  // Ending the registration with no manager only clears the flag: the next enable asks again.
  personal.DestroyMyPooledObjects();
  EXPECT_EQ(ObjectPool::CountPooled(prefab), 0);
  personal.SetEnabled(false);
  personal.SetEnabled(true);
  // The count runs on from above: 1 from the first registration and 1 from this one.
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 2);
}

TEST_F(PersonalObjectPoolTest, AManagerGoneAfterTheRegistrationIsNotCalled) {
  PersonalObjectPool& personal = Owner("Crawler", 2);
  Frames(1);
  // The owner registered while the manager was alive, so it now has a registration with something
  // destroyed. It has to notice that and still carry out the rest of its cleanup.
  engine::DestroyNow(*manager);
  personal.DestroyMyPooledObjects();
  EXPECT_EQ(ObjectPool::CountPooled(prefab), 0);
  EXPECT_FALSE(personal.CreatedStartupPools());
}

}  // namespace
