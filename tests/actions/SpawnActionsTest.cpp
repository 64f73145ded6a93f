/*
 * Tests the actions that make, hand out, launch and take back scene objects, by arming one in a
 * state machine and then reading the scene. A typical test gets its action from Spawner, fills in
 * ranges, may script the random draws, enters the state with Go, and steps frames where a timer is
 * involved. Pooled and Copies then list the results, split by whether the pool handed them out.
 * Parameters and scripts have to be in place before Go, since one-shot actions do their work on
 * entry. Template and spawn point are shared within a test, so results of several armed actions
 * add up.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actions/presentation/PoolActions.h"
#include "actions/presentation/SpawnActions.h"
#include "engine/core/Log.h"
#include "engine/core/Quat.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/fsm/OwnerObject.h"
#include "engine/physics/Body2D.h"
#include "foundation/EventRegister.h"
#include "foundation/ObjectPool.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteDraw.h"
#include "engine/render/Texture.h"
#include "presentation/SpriteFlash.h"
#include "tests/actions/ArmedMachine.h"

namespace {

using engine::ObjectParam;
using engine::Ref;
using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;

// A global pool, an inactive debris template with a weightless body, and a spawn point at
// (3, 4). Copies are told apart from pooled instances by the tag "Debris".
class SpawnActionsTest : public actionstest::ArmedMachineTest {
 protected:
  // The base is set up first here and torn down last in TearDown, so the fixture's own objects and
  // script live inside its span.
  void SetUp() override {
    ArmedMachineTest::SetUp();
    SceneObject::Create("_Pool").AddComponent<ObjectPool>();
    debris = &SceneObject::Create("Debris");
    debris->tag = "Debris";
    // With no gravity, a velocity read some frames after the launch is still the launch velocity,
    // so the stream tests can compare it with the configured speed. The body sits on the template
    // so that the instances made from it have one too.
    debris->AddComponent<engine::Body2D>().SetGravityScale(0.0f);
    debris->SetActive(false);
    point = &SceneObject::Create("Spawn_1");
    point->Transform().SetPosition(Vec3(3, 4, 0));
  }
  void TearDown() override {
    // The script is set through a static call, not on the fixture. Clearing it keeps values one
    // test left unread from feeding the draws of the next.
    engine::Random::ClearScript();
    ArmedMachineTest::TearDown();
  }

  // Arms an action on a new inactive owner, with the shared template and spawn point. Reset runs
  // before the parameters are assigned, so nothing set here or later by the caller is put back to
  // a starting value. The owner stays asleep until Go, which leaves the caller time to finish the
  // setup.
  template <class A>
  A& Spawner(const std::string& owner = "Enemy_1") {
    A& a = Arm<A>(Inactive(owner));
    a.Reset();
    a.gameObject = ObjectParam(Ref<SceneObject>(debris));
    a.spawnPoint = ObjectParam(Ref<SceneObject>(point));
    return a;
  }
  // Sets the range of the batch size. With equal ends the size is fixed, but the count still takes
  // one random draw, so a script has to begin with a value for it.
  template <class A>
  static void Counts(A& a, int lo, int hi) {
    a.spawnMin = engine::IntParam(lo);
    a.spawnMax = engine::IntParam(hi);
  }
  // Fixes speed and angle by giving both ends of each range the same value, which makes the drawn
  // numbers irrelevant. The draws still happen, so scripts that go on past them need a filler for
  // each. Angles are in degrees: 0 points along +x, 90 along +y.
  template <class A>
  static void SpeedAngle(A& a, float speed, float angle) {
    a.speedMin = engine::FloatParam(speed);
    a.speedMax = engine::FloatParam(speed);
    a.angleMin = engine::FloatParam(angle);
    a.angleMax = engine::FloatParam(angle);
  }
  // Lists the instances of the shared template that the pool has out, in a new list at each call.
  // Earlier instances stay in it, and the tests rely on the newest being last.
  std::vector<SceneObject*> Pooled() const {
    std::vector<SceneObject*> list;
    ObjectPool::GetSpawned(debris, list, false);
    return list;
  }
  // Copies (not the template itself); they take the template's own active flag.
  static std::vector<SceneObject*> Copies() {
    // Looks through root objects alone, so copies parented to a pool object are not counted. The
    // tag lets in the copies of each template tagged "Debris", the name ending keeps out the
    // templates themselves, and IsSpawned keeps out what the pool handed out.
    std::vector<SceneObject*> out;
    for (SceneObject* o : engine::World::ActiveScene().RootObjects()) {
      if (o->tag == "Debris" && o->name.ends_with("(Clone)") && !ObjectPool::IsSpawned(o)) out.push_back(o);
    }
    return out;
  }

  // A per-axis spawner with x in [-4, 4] and y in [0, 10]; x is drawn before y.
  template <class A>
  void CheckAxisLaunch(bool pooled) {
    auto& a = Spawner<A>(pooled ? "Pooler" : "Copier");
    Counts(a, 1, 1);
    a.speedMinX = engine::FloatParam(-4.0f);
    a.speedMaxX = engine::FloatParam(4.0f);
    a.speedMinY = engine::FloatParam(0.0f);
    a.speedMaxY = engine::FloatParam(10.0f);
    // Each draw is a fraction of its range: x = -4 + 0.25 * 8 = -2 and y = 0 + 0.5 * 10 = 5.
    // Unequal fractions on unequal ranges make swapped axes show up.
    engine::Random::Script({0.0f, 0.25f, 0.5f});  // count, x, y
    // Both variants run in one scene, so the second call starts with the first call's instance
    // present. Sizes are therefore compared with the ones taken here, not with zero.
    const size_t pooledBefore = Pooled().size();
    const size_t copiesBefore = Copies().size();
    Go();
    EXPECT_TRUE(a.finished);
    const std::vector<SceneObject*> made = pooled ? Pooled() : Copies();
    ASSERT_EQ(made.size(), (pooled ? pooledBefore : copiesBefore) + 1);
    EXPECT_EQ(made.back()->Transform().Position(), Vec3(3, 4, 0));
    EXPECT_EQ(made.back()->Get<engine::Body2D>()->Velocity(), Vec2(-2, 5));
    // The action keeps the vector of its latest launch in its own fields, and that has to agree
    // with what the body was given.
    EXPECT_EQ(Vec2(a.vectorX, a.vectorY), Vec2(-2, 5));
    EXPECT_EQ(pooled ? Copies().size() : Pooled().size(), pooled ? copiesBefore : pooledBefore)
        << "only the variant's own source is used";
  }

  SceneObject* debris = nullptr;
  SceneObject* point = nullptr;
};

TEST_F(SpawnActionsTest, BatchCountsIncludeBothEnds) {
  struct Row {
    int lo, hi;
    size_t expected;
  };
  // The second row is the empty batch: nothing may be made, yet the action still has to finish, or
  // a machine waiting on it would stay in the state.
  for (const Row row : {Row{2, 2, 2u}, Row{0, 0, 0u}}) {
    SCOPED_TRACE(row.lo);
    auto& pooled = Spawner<FlingObjectsFromGlobalPool>("Pooler_" + std::to_string(row.lo));
    Counts(pooled, row.lo, row.hi);
    SpeedAngle(pooled, 1.0f, 0.0f);
    // The first row's two instances are still out when the second row runs, so the size before is
    // 0 and then 2, and the difference is what gets checked.
    const size_t before = Pooled().size();
    Go();
    EXPECT_EQ(Pooled().size() - before, row.expected);
    EXPECT_TRUE(pooled.finished);
  }
}

TEST_F(SpawnActionsTest, CopyingSpawnerMakesTheDrawnCountWhenBothEndsAreEqual) {
  // Zero is run as well as two, as an empty range must give no copy at all. Two copies from the
  // first pass remain, hence the difference below.
  for (const int n : {2, 0}) {
    auto& copies = Spawner<SpawnRandomObjectsV2>("Copier_" + std::to_string(n));
    Counts(copies, n, n);
    SpeedAngle(copies, 1.0f, 0.0f);
    const size_t before = Copies().size();
    Go();
    EXPECT_EQ(Copies().size() - before, size_t(n));
  }
}

TEST_F(SpawnActionsTest, TheUpperCountIsReachable) {
  auto& a = Spawner<FlingObjectsFromGlobalPool>();
  Counts(a, 1, 3);
  SpeedAngle(a, 1.0f, 0.0f);
  // With ends 1 and 3, the highest draw has to give 3. An exclusive upper end would stop at 2.
  engine::Random::Script({1.0f});  // the top of the count draw
  Go();
  EXPECT_EQ(Pooled().size(), 3u);
}

TEST_F(SpawnActionsTest, AngleNinetyAtSpeedTenLaunchesStraightUp) {
  auto& a = Spawner<FlingObjectsFromGlobalPool>();
  Counts(a, 1, 1);
  SpeedAngle(a, 10.0f, 90.0f);
  Go();
  ASSERT_EQ(Pooled().size(), 1u);
  // The components come from the cosine and sine of 90 degrees in floating point, so x is close to
  // zero but not exactly zero. That is why velocities from an angle are compared with a tolerance,
  // while the position, which no frame has moved yet, is compared exactly.
  const Vec2 v = Pooled()[0]->Get<engine::Body2D>()->Velocity();
  EXPECT_NEAR(v.x, 0.0f, 1e-5f);
  EXPECT_NEAR(v.y, 10.0f, 1e-5f);
  EXPECT_NEAR(a.vectorY, 10.0f, 1e-5f);
  EXPECT_EQ(Pooled()[0]->Transform().Position(), Vec3(3, 4, 0));
}

TEST_F(SpawnActionsTest, OnlyTheXSpreadPresentSpreadsXAndWritesEveryInstance) {
  auto& a = Spawner<SpawnRandomObjectsV2>();
  Counts(a, 2, 2);
  SpeedAngle(a, 0.0f, 0.0f);
  a.originVariationX = engine::FloatParam(2.0f);
  a.position = engine::Vec3Param(Vec3(1, 0, 0));
  // Count draw (2..3), then per copy: x spread, speed, angle.
  engine::Random::Script({0.0f, 1.0f, 0.5f, 0.5f, 0.0f, 0.5f, 0.5f});
  Go();
  const std::vector<SceneObject*> made = Copies();
  ASSERT_EQ(made.size(), 2u);
  EXPECT_FLOAT_EQ(made[0]->Transform().Position().x, 6.0f);  // 3 + 1 + 2
  EXPECT_FLOAT_EQ(made[1]->Transform().Position().x, 2.0f);  // 3 + 1 - 2
  EXPECT_FLOAT_EQ(made[1]->Transform().Position().y, 4.0f);
  EXPECT_TRUE(a.originAdjusted);
}

TEST_F(SpawnActionsTest, OneSpreadValueMovesXAndYEachByItsOwnDraw) {
  auto& a = Spawner<SpawnRandomObjects>();
  Counts(a, 1, 1);
  SpeedAngle(a, 0.0f, 0.0f);
  a.originVariation = engine::FloatParam(1.0f);
  // With a spread of 1 around (3, 4), x moves by +1 to 4 and y by -1 to 3. A single draw shared by
  // both axes would have put y at 5.
  engine::Random::Script({0.0f, 1.0f, 0.0f});  // count, then x and y
  Go();
  ASSERT_EQ(Copies().size(), 1u);
  EXPECT_EQ(Copies()[0]->Transform().Position(), Vec3(4, 3, 0));
}

TEST_F(SpawnActionsTest, AStreamLeftAndEnteredAgainKeepsItsTimer) {
  auto& a = Spawner<FlingObjectsFromGlobalPoolTime>();
  Counts(a, 1, 1);
  SpeedAngle(a, 1.0f, 0.0f);
  // The period falls between the fourth frame (0.08 s) and the fifth (0.10 s), so rounding in the
  // summed frame times cannot tip either check.
  a.frequency = engine::FloatParam(0.09f);
  Go();
  Frames(3);  // 0.06 s
  EXPECT_TRUE(Pooled().empty());
  M().SendEvent("LEAVE");
  // These five frames last 0.10 s, longer than the period. A timer that ran outside the state
  // would fire on the first frame back, where the pool is still expected to be empty.
  Frames(5);  // the timer only runs in the state
  M().SendEvent("GO");
  Frames(1);  // 0.08 s
  EXPECT_TRUE(Pooled().empty());
  Frames(1);  // 0.10 s: a fresh timer would stand at 0.04
  EXPECT_EQ(Pooled().size(), 1u);
  EXPECT_EQ(StateName(), "Act");  // streams never finish
}

TEST_F(SpawnActionsTest, StreamWithoutTemplateMakesNothing) {
  auto& a = Spawner<SpawnObjectFromGlobalPoolOverTime>();
  a.gameObject = ObjectParam();
  // The period is shorter than a frame, so a spawn falls due on each of the three frames and the
  // absent template is met repeatedly, not just once.
  a.frequency = engine::FloatParam(0.01f);
  Go();
  Frames(3);
  EXPECT_TRUE(Pooled().empty());
  EXPECT_EQ(StateName(), "Act");
}

TEST_F(SpawnActionsTest, FlashingGeoStartsEachInstancesGeoFlash) {
  // Added to the template before anything is spawned, so that the instances have the component the
  // loop at the end reads.
  debris->AddComponent<SpriteFlash>();
  auto& a = Spawner<FlingFlashingGeo>();
  Counts(a, 2, 2);
  SpeedAngle(a, 1.0f, 0.0f);
  Go();
  ASSERT_EQ(Pooled().size(), 2u);
  for (SceneObject* o : Pooled()) EXPECT_TRUE(o->Get<SpriteFlash>()->geoFlash);
}

TEST_F(SpawnActionsTest, SingleSpawnerStoresItsInstanceAndUsesTheFallbackRotation) {
  auto& a = Spawner<SpawnObjectFromGlobalPool>();
  // Without a spawn point the position is used as the place itself. With one, it is an offset
  // added to it, as in the x spread test.
  a.spawnPoint = ObjectParam();
  a.position = engine::Vec3Param(Vec3(5, 6, 0));
  Go();
  ASSERT_EQ(Pooled().size(), 1u);
  EXPECT_EQ(a.storeObject.Get(), Pooled()[0]);
  EXPECT_EQ(Pooled()[0]->Transform().Position(), Vec3(5, 6, 0));
  // No rotation was set and there is no spawn point to take one from. The 1 degree around y is the
  // fallback value itself; the tolerance of 0.001 would not let an unrotated instance pass.
  EXPECT_NEAR(Pooled()[0]->Transform().Euler().y, 1.0f, 1e-3f);
}

// A pool object of three waiting children, each with a body.
TEST_F(SpawnActionsTest, SpawnFromPoolHandsOutWhatThePoolHasAndFinishes) {
  SceneObject& pool = SceneObject::Create("Pool_Object");
  for (int i = 0; i < 3; ++i) {
    SceneObject& child = SceneObject::Create("Rock_" + std::to_string(i));
    // The children stay at the origin and have no gravity, so the position and velocity checked
    // later come from the action alone.
    child.AddComponent<engine::Body2D>().SetGravityScale(0.0f);
    child.Transform().SetParent(&pool.Transform());
    child.SetActive(false);
  }
  // Armed directly and not through Spawner, because this action takes its objects from a pool
  // object and has no template or spawn point to fill in.
  auto& a = Arm<SpawnFromPool>(Inactive("Enemy_1"));
  a.Reset();
  a.pool = ObjectParam(Ref<SceneObject>(&pool));
  // Five are asked for and three are there. The action has to stop when the children run out and
  // still finish.
  Counts(a, 5, 5);
  SpeedAngle(a, 10.0f, 90.0f);
  a.adjustPosition = engine::Vec3Param(Vec3(0, 2, 0));
  Go();
  EXPECT_EQ(pool.Transform().ChildCount(), 0);
  EXPECT_TRUE(a.finished);
  for (int i = 0; i < 3; ++i) {
    SceneObject* rock = engine::World::FindByName("Rock_" + std::to_string(i));
    ASSERT_NE(rock, nullptr);
    EXPECT_TRUE(rock->OwnActive());
    EXPECT_EQ(rock->Transform().Parent(), nullptr);
    // The adjustment is added to where the child stood: (0, 0, 0) + (0, 2, 0).
    EXPECT_EQ(rock->Transform().Position(), Vec3(0, 2, 0));
    EXPECT_NEAR(rock->Get<engine::Body2D>()->Velocity().y, 10.0f, 1e-5f);
  }
}

TEST_F(SpawnActionsTest, PreInstantiatedCopyIsHandedOutFirstThenANewOneIsMade) {
  auto& a = Arm<CreateObjectPreInst>(Inactive("Enemy_1"));
  a.Reset();
  a.gameObject = ObjectParam(Ref<SceneObject>(debris));
  a.spawnPoint = ObjectParam(Ref<SceneObject>(point));
  // The result goes to a machine variable by name, so both handouts can be read back the same way.
  // The variable is added before Go wakes the machine, as the action writes to it from then on.
  a.storeObject = engine::ObjectParam::FromVariable("Made");
  Vars().Add("Made", engine::VarType::GameObject);
  Go();  // wakes the machine: the copy is made now
  SceneObject* first = Vars().GetGameObject("Made");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->Transform().Position(), Vec3(3, 4, 0));
  M().SendEvent("LEAVE");
  // Counted after the first handout, when the copy made at wake is already among the roots. The
  // second entry must then add exactly one object.
  const size_t rootsBefore = engine::World::ActiveScene().RootObjects().size();
  // Moving the spawn point between the entries shows that the second object is placed by the
  // point's position at that moment, not by one remembered from waking.
  point->Transform().SetPosition(Vec3(7, 1, 0));
  M().SendEvent("GO");
  SceneObject* second = Vars().GetGameObject("Made");
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second, first);
  EXPECT_EQ(second->Transform().Position(), Vec3(7, 1, 0));
  EXPECT_EQ(engine::World::ActiveScene().RootObjects().size(), rootsBefore + 1);
}

TEST_F(SpawnActionsTest, ItemMessageIsMadeAtWakeWithItsIconAndRegistersForItsEnd) {
  SceneObject& msg = SceneObject::Create("Get Item Msg");
  SceneObject& icon = SceneObject::Create("Icon");
  icon.AddComponent<engine::SpriteDraw>();
  icon.Transform().SetParent(&msg.Transform());
  msg.SetActive(false);
  // The local keeps the sprite alive to the end of the test, since both the parameter and the
  // comparison below go through its raw pointer.
  auto item = engine::Sprite::Create(engine::Texture::Create(4, 4), engine::Rect(0, 0, 4, 4), Vec2(0.5f, 0.5f), 4);
  SceneObject& owner = Inactive("Shiny Item");
  auto& a = Arm<CreateUIMsgGetItem>(owner);
  a.Reset();
  a.gameObject = ObjectParam(Ref<SceneObject>(&msg));
  a.sprite = engine::AssetParam<engine::Sprite>(Ref<engine::Sprite>(item.get()));
  // The owner is woken by hand instead of through Go, so that the copy can be inspected while its
  // state has not been entered: it exists and has its icon, but is inactive until the event
  // arrives.
  owner.SetActive(true);
  SceneObject* copy = a.storeObject.Get();
  ASSERT_NE(copy, nullptr);
  EXPECT_FALSE(copy->OwnActive());
  EXPECT_EQ(copy->Transform().FindChild("Icon")->Object().Get<engine::SpriteDraw>()->sprite.Get(), item.get());
  Frames(1);
  M().SendEvent("GO");
  EXPECT_TRUE(copy->OwnActive());
  int registers = 0;
  // Each comparison adds 1 or 0, so the sum is the number of registers listening for this event.
  // It must be one: a second would report the message's end twice.
  for (EventRegister* r : owner.GetAll<EventRegister>()) registers += r->subscribedEvent == "GET ITEM MSG END";
  EXPECT_EQ(registers, 1);
}

TEST_F(SpawnActionsTest, RecycleSelfHandsAPooledOwnerBack) {
  SceneObject& enemy = SceneObject::Create("Shot");
  enemy.SetActive(false);
  // The machine is put on the spawned instance and not on a separate owner, because the action
  // hands back the object it runs on.
  SceneObject* shot = ObjectPool::Spawn(&enemy, Vec3(1, 1, 0));
  ASSERT_NE(shot, nullptr);
  Frames(1);
  auto& machine = shot->AddComponent<engine::Machine>();
  // No event is sent: the machine has a single state and enters it when it starts, so two frames
  // are enough for the action to run.
  machine.AddState("Act").Add<RecycleSelf>();
  Frames(2);
  EXPECT_FALSE(shot->OwnActive());
  // One object waiting in the pool shows that the instance was returned for reuse and not
  // destroyed.
  EXPECT_EQ(ObjectPool::CountPooled(&enemy), 1);
}

TEST_F(SpawnActionsTest, FlingObjectsLaunchesAndNudgesEveryChildWhichStaysAChild) {
  SceneObject& box = SceneObject::Create("Box");
  std::vector<SceneObject*> kids;
  for (int i = 0; i < 2; ++i) {
    SceneObject& child = SceneObject::Create("Shard_" + std::to_string(i));
    child.AddComponent<engine::Body2D>().SetGravityScale(0.0f);
    child.Transform().SetParent(&box.Transform());
    kids.push_back(&child);
  }
  auto& a = Arm<FlingObjects>(Inactive("Enemy_1"));
  a.Reset();
  a.containerObject = ObjectParam(Ref<SceneObject>(&box));
  SpeedAngle(a, 10.0f, 90.0f);
  // With randomising on, these are half-widths and not an offset: x is drawn from -2 to 2 and y
  // from -1 to 1. The 5 is there to show that z is left alone.
  a.adjustPosition = engine::Vec3Param(Vec3(2, 1, 5));
  a.randomisePosition = engine::BoolParam(true);
  // Per child: speed, angle, then x and y of the nudge.
  engine::Random::Script({0.5f, 0.5f, 1.0f, 0.0f, 0.5f, 0.5f, 0.0f, 1.0f});
  Go();
  EXPECT_EQ(kids[0]->Transform().Position(), Vec3(2, -1, 0));
  EXPECT_EQ(kids[1]->Transform().Position(), Vec3(-2, 1, 0));
  for (SceneObject* k : kids) {
    EXPECT_EQ(k->Transform().Parent(), &box.Transform());
    EXPECT_NEAR(k->Get<engine::Body2D>()->Velocity().y, 10.0f, 1e-5f);
  }
}

TEST_F(SpawnActionsTest, CreatePoolObjectsFillsThePoolObjectWithSpreadInactiveCopies) {
  SceneObject& pool = SceneObject::Create("Pool_Object");
  pool.Transform().SetPosition(Vec3(10, 0, 0));
  auto& a = Arm<CreatePoolObjects>(Inactive("Enemy_1"));
  a.Reset();
  a.gameObject = ObjectParam(Ref<SceneObject>(debris));
  a.pool = ObjectParam(Ref<SceneObject>(&pool));
  a.position = engine::Vec3Param(Vec3(0, 2, 0));
  a.amount = engine::IntParam(3);
  a.originVariationY = engine::FloatParam(1.0f);
  a.deactivate = true;
  // One draw per copy, as only y has a spread. Around the base height 0 + 2, the draws 1.0, 0.0
  // and 0.5 give 3, 1 and 2, while x stays at the pool object's 10.
  engine::Random::Script({1.0f, 0.0f, 0.5f});
  Go();
  ASSERT_EQ(pool.Transform().ChildCount(), 3);
  const float ys[] = {3.0f, 1.0f, 2.0f};
  for (int i = 0; i < 3; ++i) {
    SceneObject& copy = pool.Transform().Child(i)->Object();
    EXPECT_FALSE(copy.OwnActive());
    EXPECT_FLOAT_EQ(copy.Transform().Position().x, 10.0f);
    EXPECT_FLOAT_EQ(copy.Transform().Position().y, ys[i]);
  }
}

TEST_F(SpawnActionsTest, PerAxisVariantsLaunchWithTheirXAndYDraws) {
  {
    SCOPED_TRACE("from the pool");
    CheckAxisLaunch<FlingObjectsFromGlobalPoolVel>(true);
  }
  {
    SCOPED_TRACE("copies");
    CheckAxisLaunch<SpawnRandomObjectsVelocity>(false);
  }
}

TEST_F(SpawnActionsTest, ThePooledFlingerTellsEachInstancesMachine) {
  // Loaded into the template, so the spawned instances come with the machine. It can leave "Idle"
  // through this one event alone, which makes the state name proof that the event arrived.
  ASSERT_TRUE(debris->AddComponent<engine::Machine>().LoadFromJson(R"({"name": "Debris Control", "startState": "Idle",
      "states": [{"name": "Idle", "transitions": [{"event": "LAUNCHED", "to": "Flying"}]}, {"name": "Flying"}]})"));
  auto& a = Spawner<FlingObjectsFromGlobalPool>();
  Counts(a, 2, 2);
  SpeedAngle(a, 1.0f, 0.0f);
  a.FSM = engine::StringParam("Debris Control");
  a.FSMEvent = engine::StringParam("LAUNCHED");
  Go();
  Frames(1);  // the new instances' machines start and take the event they were sent
  ASSERT_EQ(Pooled().size(), 2u);
  for (SceneObject* o : Pooled()) EXPECT_EQ(o->Get<engine::Machine>()->ActiveStateName(), "Flying");

  // A machine of another name hears nothing.
  auto& other = Spawner<FlingObjectsFromGlobalPool>("Enemy_2");
  Counts(other, 1, 1);
  SpeedAngle(other, 1.0f, 0.0f);
  other.FSM = engine::StringParam("Other Control");
  other.FSMEvent = engine::StringParam("LAUNCHED");
  Go();
  Frames(1);
  // The two instances from above are still out and already "Flying", so the total is three and the
  // last one is the instance to look at.
  ASSERT_EQ(Pooled().size(), 3u);
  EXPECT_EQ(Pooled().back()->Get<engine::Machine>()->ActiveStateName(), "Idle");
}

// The copying streams make a batch each time their timer reaches the frequency (0.05 s: every
// third frame of 0.02 s). The V2 stream scales its copies and launches only those with a body.
TEST_F(SpawnActionsTest, CopyingStreamsMakeABatchEachPeriod) {
  SceneObject& smoke = SceneObject::Create("Smoke");
  // Copies filters by tag, so this second template needs the same one for its copies to be found.
  smoke.tag = "Debris";
  smoke.Transform().SetLocalScale(Vec3(3, 3, 1));
  smoke.SetActive(false);
  debris->Transform().SetLocalScale(Vec3(3, 3, 1));
  struct Row {
    const char* name;
    bool v2;
    SceneObject* prefab;
    float scale;  // scaleMin = scaleMax
    Vec3 expectedScale;
    int warnings;  // launching a copy without a body warns, once per stay
  };
  const Row rows[] = {
      {"plain", false, debris, 1, Vec3(3, 3, 1), 0},
      {"plain, no body", false, &smoke, 1, Vec3(3, 3, 1), 1},
      {"V2 scaled", true, debris, 2, Vec3(2, 2, 2), 0},
      {"V2 at scale 1 keeps the template's", true, debris, 1, Vec3(3, 3, 1), 0},
      {"V2, no body", true, &smoke, 0.5f, Vec3(0.5f, 0.5f, 0.5f), 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const std::string owner = std::string("Stream ") + row.name;
    // A generic lambda, so that one setup serves both stream types.
    auto arm = [&](auto& a) {
      a.gameObject = ObjectParam(Ref<SceneObject>(row.prefab));
      a.frequency = engine::FloatParam(0.05f);
      Counts(a, 1, 1);
      SpeedAngle(a, 10.0f, 90.0f);
    };
    if (row.v2) {
      auto& a = Spawner<SpawnRandomObjectsOverTimeV2>(owner);
      arm(a);
      a.scaleMin = engine::FloatParam(row.scale);
      a.scaleMax = engine::FloatParam(row.scale);
    } else {
      arm(Spawner<SpawnRandomObjectsOverTime>(owner));
    }
    const size_t before = Copies().size();
    // Cleared for each row, so that the count below holds this stream's warnings and none from
    // earlier rows.
    log.Clear();
    Go();
    // Two frames reach 0.04 s, short of the period; the third reaches 0.06 s and makes the first
    // batch. Three more make the second.
    Frames(2);
    EXPECT_EQ(Copies().size(), before);
    Frames(1);
    EXPECT_EQ(Copies().size(), before + 1);
    Frames(3);
    const std::vector<SceneObject*> made = Copies();
    ASSERT_EQ(made.size(), before + 2);
    for (size_t i = before; i < made.size(); ++i) {
      // The older copy was launched upwards three frames ago and yet has not moved, because copies
      // share the template's inactive state.
      EXPECT_EQ(made[i]->Transform().Position(), Vec3(3, 4, 0));
      EXPECT_EQ(made[i]->Transform().LocalScale(), row.expectedScale);
      if (auto* body = made[i]->Get<engine::Body2D>()) {
        EXPECT_NEAR(body->Velocity().y, 10.0f, 1e-5f);
      }
    }
    // The plain stream without a body makes two copies but warns once, in line with one warning
    // per stay in the state.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), row.warnings);
    EXPECT_EQ(StateName(), "Act");
    // A stream does not finish by itself. Left in its state, it would go on adding copies to the
    // counts of the following rows.
    M().SendEvent("STOP");
  }
}

TEST_F(SpawnActionsTest, SinglePooledStreamsTurnAndScaleEachInstance) {
  point->Transform().SetRotation(engine::Quat::Euler(Vec3(0, 0, 30)));
  {
    SCOPED_TRACE("turned like the spawn point");
    auto& a = Spawner<SpawnObjectFromGlobalPoolOverTimeV2>("Stream_1");
    a.frequency = engine::FloatParam(0.05f);
    a.scaleMin = engine::FloatParam(0.5f);
    a.scaleMax = engine::FloatParam(1.5f);
    // One draw sets the scale for all three axes: 0.5 + 0.25 * (1.5 - 0.5) = 0.75.
    engine::Random::Script({0.25f});
    Go();
    Frames(3);
    ASSERT_EQ(Pooled().size(), 1u);
    SceneObject& o = *Pooled()[0];
    EXPECT_EQ(o.Transform().Position(), Vec3(3, 4, 0));
    EXPECT_NEAR(o.Transform().Euler().z, 30.0f, 1e-3f);
    EXPECT_EQ(o.Transform().LocalScale(), Vec3(0.75f, 0.75f, 0.75f));
    M().SendEvent("STOP");
  }
  {
    SCOPED_TRACE("turned by its own rotation");
    auto& a = Spawner<SpawnObjectFromGlobalPoolOverTime>("Stream_2");
    a.frequency = engine::FloatParam(0.05f);
    // The spawn point is still turned by 30 degrees, so reading 90 shows that the action's own
    // rotation wins over the point's.
    a.rotation = engine::Vec3Param(Vec3(0, 0, 90));
    Go();
    Frames(6);
    // Six frames make two instances, and the one from the first block is still out. It comes first
    // in the list with its 30 degrees, so the loop starts at index 1.
    ASSERT_EQ(Pooled().size(), 3u);
    for (size_t i = 1; i < 3; ++i) EXPECT_NEAR(Pooled()[i]->Transform().Euler().z, 90.0f, 1e-3f);
  }
}

TEST_F(SpawnActionsTest, FlingObjectLaunchesTheObjectItIsGiven) {
  SceneObject& rock = SceneObject::Create("Rock_1");
  rock.AddComponent<engine::Body2D>().SetGravityScale(0.0f);
  auto& a = Arm<FlingObject>(Inactive("Enemy_1"));
  a.Reset();
  // Names an object other than the action's owner, so the launch must reach the rock and not
  // "Enemy_1", which has no body here.
  a.flungObject = engine::OwnerObject::Given(&rock);
  SpeedAngle(a, 4.0f, 180.0f);
  Go();
  EXPECT_TRUE(a.finished);
  const Vec2 v = rock.Get<engine::Body2D>()->Velocity();
  EXPECT_NEAR(v.x, -4.0f, 1e-5f);
  EXPECT_NEAR(v.y, 0.0f, 1e-5f);
}

// The V2 pool spawner tells each picked child's machine and then puts it at `setPosition`.
TEST_F(SpawnActionsTest, SpawnFromPoolV2TellsAndPlacesEachPick) {
  SceneObject& pool = SceneObject::Create("Pool_Object");
  // The pool object stands away from the origin, while the picks are later expected at exactly (1,
  // 2, 0): this variant sets the position outright.
  pool.Transform().SetPosition(Vec3(-5, 0, 0));
  std::vector<SceneObject*> rocks;
  for (int i = 0; i < 3; ++i) {
    SceneObject& child = SceneObject::Create("Rock_" + std::to_string(i));
    rocks.push_back(&child);
    child.AddComponent<engine::Body2D>().SetGravityScale(0.0f);
    ASSERT_TRUE(child.AddComponent<engine::Machine>().LoadFromJson(R"({"name": "Rock Control", "startState": "Idle",
        "states": [{"name": "Idle", "transitions": [{"event": "THROWN", "to": "Thrown"}]}, {"name": "Thrown"}]})"));
    child.Transform().SetParent(&pool.Transform(), false);
    child.SetActive(false);
  }
  auto& a = Arm<SpawnFromPoolV2>(Inactive("Enemy_1"));
  a.Reset();
  a.pool = ObjectParam(Ref<SceneObject>(&pool));
  Counts(a, 2, 2);
  SpeedAngle(a, 10.0f, 0.0f);
  a.FSM = engine::StringParam("Rock Control");
  a.FSMEvent = engine::StringParam("THROWN");
  a.setPosition = engine::Vec3Param(Vec3(1, 2, 0));
  Go();
  EXPECT_TRUE(a.finished);
  ASSERT_EQ(pool.Transform().ChildCount(), 1);
  int thrown = 0;
  // Which two children get picked is left open. A pick is recognised by having lost its parent;
  // the one still parented must have stayed inactive.
  for (SceneObject* r : rocks) {
    SceneObject& rock = *r;
    if (rock.Transform().Parent() != nullptr) {
      EXPECT_FALSE(rock.OwnActive()) << "left in the pool";
      continue;
    }
    ++thrown;
    EXPECT_TRUE(rock.OwnActive());
    EXPECT_EQ(rock.Transform().Position(), Vec3(1, 2, 0));
    EXPECT_NEAR(rock.Get<engine::Body2D>()->Velocity().x, 10.0f, 1e-5f);
  }
  EXPECT_EQ(thrown, 2);
  Frames(1);  // the woken machines start and take the event they were sent
  // A second pass is needed because the states can be read only after the frame above, while
  // positions have to be read before it, as the launched rocks then start to move.
  for (SceneObject* r : rocks) {
    SceneObject& rock = *r;
    if (rock.Transform().Parent() == nullptr) {
      EXPECT_EQ(rock.Get<engine::Machine>()->ActiveStateName(), "Thrown");
    }
  }
}

TEST_F(SpawnActionsTest, CreatePoolHandsAPooledOwnerBack) {
  SceneObject& shotTemplate = SceneObject::Create("Shot");
  shotTemplate.SetActive(false);
  SceneObject* shot = ObjectPool::Spawn(&shotTemplate, Vec3(1, 1, 0));
  ASSERT_NE(shot, nullptr);
  Frames(1);
  // Like RecycleSelf, this action is run from a machine on the pooled instance itself, and its
  // effect is the same: the instance is inactive and back in the pool.
  shot->AddComponent<engine::Machine>().AddState("Act").Add<CreatePool>();
  Frames(2);
  EXPECT_FALSE(shot->OwnActive());
  EXPECT_EQ(ObjectPool::CountPooled(&shotTemplate), 1);
}

}  // namespace
