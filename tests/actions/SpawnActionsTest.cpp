#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actions/presentation/PoolActions.h"
#include "actions/presentation/SpawnActions.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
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
  void SetUp() override {
    ArmedMachineTest::SetUp();
    SceneObject::Create("_Pool").AddComponent<ObjectPool>();
    debris = &SceneObject::Create("Debris");
    debris->tag = "Debris";
    debris->AddComponent<engine::Body2D>().SetGravityScale(0.0f);
    debris->SetActive(false);
    point = &SceneObject::Create("Spawn_1");
    point->Transform().SetPosition(Vec3(3, 4, 0));
  }
  void TearDown() override {
    engine::Random::ClearScript();
    ArmedMachineTest::TearDown();
  }

  template <class A>
  A& Spawner(const std::string& owner = "Enemy_1") {
    A& a = Arm<A>(Inactive(owner));
    a.Reset();
    a.gameObject = ObjectParam(Ref<SceneObject>(debris));
    a.spawnPoint = ObjectParam(Ref<SceneObject>(point));
    return a;
  }
  template <class A>
  static void Counts(A& a, int lo, int hi) {
    a.spawnMin = engine::IntParam(lo);
    a.spawnMax = engine::IntParam(hi);
  }
  template <class A>
  static void SpeedAngle(A& a, float speed, float angle) {
    a.speedMin = engine::FloatParam(speed);
    a.speedMax = engine::FloatParam(speed);
    a.angleMin = engine::FloatParam(angle);
    a.angleMax = engine::FloatParam(angle);
  }
  std::vector<SceneObject*> Pooled() const {
    std::vector<SceneObject*> list;
    ObjectPool::GetSpawned(debris, list, false);
    return list;
  }
  // Copies (not the template itself); they take the template's own active flag.
  static std::vector<SceneObject*> Copies() {
    std::vector<SceneObject*> out;
    for (SceneObject* o : engine::World::ActiveScene().RootObjects()) {
      if (o->tag == "Debris" && o->name != "Debris") out.push_back(o);
    }
    return out;
  }

  SceneObject* debris = nullptr;
  SceneObject* point = nullptr;
};

TEST_F(SpawnActionsTest, BatchCountsIncludeBothEnds) {
  struct Row {
    int lo, hi;
    size_t expected;
  };
  for (const Row row : {Row{2, 2, 2u}, Row{0, 0, 0u}}) {
    SCOPED_TRACE(row.lo);
    auto& pooled = Spawner<FlingObjectsFromGlobalPool>("Pooler_" + std::to_string(row.lo));
    Counts(pooled, row.lo, row.hi);
    SpeedAngle(pooled, 1.0f, 0.0f);
    const size_t before = Pooled().size();
    Go();
    EXPECT_EQ(Pooled().size() - before, row.expected);
    EXPECT_TRUE(pooled.finished);
  }
}

TEST_F(SpawnActionsTest, CopyingSpawnerMakesTheDrawnCountWhenBothEndsAreEqual) {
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
  engine::Random::Script({0.0f, 1.0f, 0.0f});  // count, then x and y
  Go();
  ASSERT_EQ(Copies().size(), 1u);
  EXPECT_EQ(Copies()[0]->Transform().Position(), Vec3(4, 3, 0));
}

TEST_F(SpawnActionsTest, AStreamLeftAndEnteredAgainKeepsItsTimer) {
  auto& a = Spawner<FlingObjectsFromGlobalPoolTime>();
  Counts(a, 1, 1);
  SpeedAngle(a, 1.0f, 0.0f);
  a.frequency = engine::FloatParam(0.09f);
  Go();
  Frames(3);  // 0.06 s
  EXPECT_TRUE(Pooled().empty());
  M().SendEvent("LEAVE");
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
  a.frequency = engine::FloatParam(0.01f);
  Go();
  Frames(3);
  EXPECT_TRUE(Pooled().empty());
  EXPECT_EQ(StateName(), "Act");
}

TEST_F(SpawnActionsTest, FlashingGeoStartsEachInstancesGeoFlash) {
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
  a.spawnPoint = ObjectParam();
  a.position = engine::Vec3Param(Vec3(5, 6, 0));
  Go();
  ASSERT_EQ(Pooled().size(), 1u);
  EXPECT_EQ(a.storeObject.Get(), Pooled()[0]);
  EXPECT_EQ(Pooled()[0]->Transform().Position(), Vec3(5, 6, 0));
  EXPECT_NEAR(Pooled()[0]->Transform().Euler().y, 1.0f, 1e-3f);
}

// A pool object of three waiting children, each with a body.
TEST_F(SpawnActionsTest, SpawnFromPoolHandsOutWhatThePoolHasAndFinishes) {
  SceneObject& pool = SceneObject::Create("Pool_Object");
  for (int i = 0; i < 3; ++i) {
    SceneObject& child = SceneObject::Create("Rock_" + std::to_string(i));
    child.AddComponent<engine::Body2D>().SetGravityScale(0.0f);
    child.Transform().SetParent(&pool.Transform());
    child.SetActive(false);
  }
  auto& a = Arm<SpawnFromPool>(Inactive("Enemy_1"));
  a.Reset();
  a.pool = ObjectParam(Ref<SceneObject>(&pool));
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
    EXPECT_EQ(rock->Transform().Position(), Vec3(0, 2, 0));
    EXPECT_NEAR(rock->Get<engine::Body2D>()->Velocity().y, 10.0f, 1e-5f);
  }
}

TEST_F(SpawnActionsTest, PreInstantiatedCopyIsHandedOutFirstThenANewOneIsMade) {
  auto& a = Arm<CreateObjectPreInst>(Inactive("Enemy_1"));
  a.Reset();
  a.gameObject = ObjectParam(Ref<SceneObject>(debris));
  a.spawnPoint = ObjectParam(Ref<SceneObject>(point));
  a.storeObject = engine::ObjectParam::FromVariable("Made");
  Vars().Add("Made", engine::VarType::GameObject);
  Go();  // wakes the machine: the copy is made now
  SceneObject* first = Vars().GetGameObject("Made");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->Transform().Position(), Vec3(3, 4, 0));
  M().SendEvent("LEAVE");
  const size_t rootsBefore = engine::World::ActiveScene().RootObjects().size();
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
  auto item = engine::Sprite::Create(engine::Texture::Create(4, 4), engine::Rect(0, 0, 4, 4), Vec2(0.5f, 0.5f), 4);
  SceneObject& owner = Inactive("Shiny Item");
  auto& a = Arm<CreateUIMsgGetItem>(owner);
  a.Reset();
  a.gameObject = ObjectParam(Ref<SceneObject>(&msg));
  a.sprite = engine::AssetParam<engine::Sprite>(Ref<engine::Sprite>(item.get()));
  owner.SetActive(true);
  SceneObject* copy = a.storeObject.Get();
  ASSERT_NE(copy, nullptr);
  EXPECT_FALSE(copy->OwnActive());
  EXPECT_EQ(copy->Transform().FindChild("Icon")->Object().Get<engine::SpriteDraw>()->sprite.Get(), item.get());
  Frames(1);
  M().SendEvent("GO");
  EXPECT_TRUE(copy->OwnActive());
  int registers = 0;
  for (EventRegister* r : owner.GetAll<EventRegister>()) registers += r->subscribedEvent == "GET ITEM MSG END";
  EXPECT_EQ(registers, 1);
}

TEST_F(SpawnActionsTest, RecycleSelfHandsAPooledOwnerBack) {
  SceneObject& enemy = SceneObject::Create("Shot");
  enemy.SetActive(false);
  SceneObject* shot = ObjectPool::Spawn(&enemy, Vec3(1, 1, 0));
  ASSERT_NE(shot, nullptr);
  Frames(1);
  auto& machine = shot->AddComponent<engine::Machine>();
  machine.AddState("Act").Add<RecycleSelf>();
  Frames(2);
  EXPECT_FALSE(shot->OwnActive());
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

}  // namespace
