/*
 * Checks the transform tree from its geometry to its bookkeeping: conversion between local and
 * world space, child order, change notices, handles to destroyed objects and lookups through
 * World. Expected positions are worked out by hand, while the long child-order test replays every
 * step on a plain vector and compares. Destruction comes in two forms, which matter for the order
 * of the checks: Destroy leaves the object present until a frame has run, DestroyNow removes it at
 * once.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Destroy.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::Quat;
using engine::SceneObject;
using engine::Vec3;

class TransformTest : public testsupport::EngineTest {};

// Compares by component with a small tolerance, because rotations in float do not land exactly on
// whole numbers.
void ExpectNear(Vec3 actual, Vec3 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-5f);
  EXPECT_NEAR(actual.y, expected.y, 1e-5f);
  EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

TEST_F(TransformTest, SetParentKeepsWorldOrLocal) {
  SceneObject& parent = SceneObject::Create("parent");
  parent.Transform().SetPosition({10, 0, 0});
  parent.Transform().SetLocalEuler({0, 0, 90});
  parent.Transform().SetLocalScale({2, 2, 1});

  SceneObject& kept = SceneObject::Create("kept");
  kept.Transform().SetPosition({10, 4, 0});
  // With true the world position stays and the local one is recomputed; with false, below, the
  // local values stay and the object moves in the world.
  kept.Transform().SetParent(&parent.Transform(), true);
  ExpectNear(kept.Transform().Position(), {10, 4, 0});
  // Undo the parent by hand: offset (0, 4) rotated by -90 degrees is (4, 0), halved by scale 2.
  ExpectNear(kept.Transform().LocalPosition(), {2, 0, 0});

  SceneObject& local = SceneObject::Create("local");
  local.Transform().SetPosition({1, 0, 0});
  local.Transform().SetParent(&parent.Transform(), false);
  ExpectNear(local.Transform().LocalPosition(), {1, 0, 0});
  // (1, 0) scaled to (2, 0), rotated 90 degrees to (0, 2), moved by (10, 0).
  ExpectNear(local.Transform().Position(), {10, 2, 0});
  // The child has no rotation of its own, so its right axis is the parent's, turned 90 degrees
  // from x to y.
  ExpectNear(local.Transform().Right(), {0, 1, 0});
}

TEST_F(TransformTest, EulerAnglesReadBackInZeroTo360) {
  SceneObject& o = SceneObject::Create("o");
  // -90 reads back as 270; adding 135 gives 405, which wraps to 45.
  o.Transform().SetLocalEuler({0, 0, -90});
  EXPECT_NEAR(o.Transform().LocalEuler().z, 270.0f, 1e-3f);
  o.Transform().RotateZ(135);
  EXPECT_NEAR(o.Transform().LocalEuler().z, 45.0f, 1e-3f);
}

TEST_F(TransformTest, PointsRoundTripAndZeroScaleGivesNoNaN) {
  SceneObject& parent = SceneObject::Create("parent");
  parent.Transform().SetPosition({3, -2, 1});
  parent.Transform().SetLocalEuler({0, 0, 30});
  SceneObject& child = SceneObject::Create("child");
  child.Transform().SetParent(&parent.Transform(), false);
  child.Transform().SetLocalScale({0.5f, 3, 1});
  // The child's scale makes (1, 2) into (0.5, 6) before the parent's 30 degree turn and move.
  // PointToLocal must undo these steps in reverse order.
  const Vec3 world = child.Transform().PointToWorld({1, 2, 0});
  ExpectNear(child.Transform().PointToLocal(world), {1, 2, 0});

  // A scale of 0 has no inverse. The x coordinate is expected to come back as 0, where a plain
  // division would give infinity or NaN.
  child.Transform().SetLocalScale({0, 1, 1});
  const Vec3 local = child.Transform().PointToLocal({5, 5, 0});
  EXPECT_TRUE(std::isfinite(local.x) && std::isfinite(local.y));
  EXPECT_EQ(local.x, 0.0f);
}

TEST_F(TransformTest, NonFiniteValuesAreRefusedWithOneErrorPerObject) {
  SceneObject& o = SceneObject::Create("o");
  o.Transform().SetPosition({1, 2, 3});
  o.Transform().SetPosition({NAN, 0, 0});
  // Refused as well, but without a second log line: the object has already reported its position,
  // so the error count stays 1.
  o.Transform().SetLocalScale({INFINITY, 1, 1});
  ExpectNear(o.Transform().Position(), {1, 2, 3});
  ExpectNear(o.Transform().LocalScale(), {1, 1, 1});
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Transform: refused a non-finite position on 'o'"));
}

TEST_F(TransformTest, ChildrenSiblingsAndPaths) {
  SceneObject& root = SceneObject::Create("root");
  for (const char* name : {"a", "b", "c"}) SceneObject::Create(name).Transform().SetParent(&root.Transform());
  // Places "deep" below "b", so that paths of more than one level can be looked up from the root
  // transform and from the world.
  SceneObject::Create("deep").Transform().SetParent(root.Transform().FindChild("b"));
  engine::Transform& t = root.Transform();
  ASSERT_EQ(t.ChildCount(), 3);
  // Valid indices are 0 to 2; one past the end gives null.
  EXPECT_EQ(t.Child(3), nullptr);
  EXPECT_EQ(t.FindChild("b/deep")->Object().name, "deep");
  EXPECT_EQ(t.FindChild("b/missing"), nullptr);
  t.FindChild("c")->SetAsFirstSibling();
  // The order is now c, a, b, which puts "a" at index 1.
  EXPECT_EQ(t.Child(0)->Object().name, "c");
  EXPECT_EQ(t.FindChild("a")->SiblingIndex(), 1);
  EXPECT_EQ(engine::World::FindByPath("root/b/deep"), &t.FindChild("b/deep")->Object());
  // A cycle is refused.
  t.SetParent(t.FindChild("b/deep"));
  EXPECT_EQ(t.Parent(), nullptr);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
}

// Children taken from the front, the back and the middle of long lists (as a pool hands out and
// takes back its parked objects), mixed with sibling moves, destroys and scene roots: after each
// step the order must be the one a plain list gives.
TEST_F(TransformTest, ChildOrderSurvivesManyTakesFromAnywhere) {
  SceneObject& pool = SceneObject::Create("pool");
  SceneObject& away = SceneObject::Create("away");
  engine::Transform& t = pool.Transform();
  // The expected order. Each change to the pool's children must be repeated here, or the
  // comparison drifts.
  std::vector<SceneObject*> model;
  for (int i = 0; i < 200; ++i) {
    SceneObject& o = SceneObject::Create("o" + std::to_string(i));
    o.Transform().SetParent(&t);
    model.push_back(&o);
  }
  // Checks both directions, index to child and child to index, since a stale sibling index would
  // not show in the first. A failed ASSERT leaves only this lambda, not the test.
  auto expectOrder = [&](const char* step) {
    SCOPED_TRACE(step);
    ASSERT_EQ(t.ChildCount(), int(model.size()));
    for (size_t i = 0; i < model.size(); ++i) {
      ASSERT_EQ(&t.Child(int(i))->Object(), model[i]) << "at " << i;
      ASSERT_EQ(model[i]->Transform().SiblingIndex(), int(i));
    }
  };
  // 150 from the front: more holes than children, so they are closed up on the way.
  for (int i = 0; i < 150; ++i) {
    model.front()->Transform().SetParent(&away.Transform());
    model.erase(model.begin());
  }
  expectOrder("front");
  // Back in, then one from the back and one from the middle in turn.
  for (int i = 0; i < 30; ++i) {
    // Taking child 0 each time brings back o0 to o29 in order, behind the remaining o150 to o199,
    // for 80 children in all.
    SceneObject& o = away.Transform().Child(0)->Object();
    o.Transform().SetParent(&t);
    model.push_back(&o);
  }
  for (int i = 0; i < 20; ++i) {
    SceneObject* last = model.back();
    last->Transform().SetParent(nullptr);
    model.pop_back();
    // Chosen after the last one has left the model: at first 79 remain, so index 39. The size is
    // unchanged until the erase below, which therefore hits the same entry.
    SceneObject* middle = model[model.size() / 2];
    middle->Transform().SetParent(nullptr);
    model.erase(model.begin() + std::ptrdiff_t(model.size() / 2));
  }
  expectOrder("back and middle");
  // A sibling move and a destroy between holes.
  model[5]->Transform().SetParent(&away.Transform());
  // Leaves 39 children; the destroy further down makes it 38.
  model.erase(model.begin() + 5);
  model[10]->Transform().SetAsFirstSibling();
  model.insert(model.begin(), model[10]);
  // The insert at the front pushed the old entry from index 10 to 11.
  model.erase(model.begin() + 11);
  // The object must be reached through the model before its entry is erased, as the next entry
  // then moves into index 3.
  engine::DestroyNow(*model[3]);
  model.erase(model.begin() + 3);
  expectOrder("moved and destroyed");
  // The roots of the scene are such a list too.
  const std::vector<SceneObject*> roots = engine::World::ActiveScene().RootObjects();
  int named = 0;
  // rfind with start 0 can match only at the first character, so this counts names beginning with
  // "o". The roots "pool" and "away" do not count, nor do objects parented under them.
  for (SceneObject* r : roots) named += r->name.rfind('o', 0) == 0 ? 1 : 0;
  EXPECT_EQ(named, 40);  // the 20 taken from the back and the 20 from the middle
  EXPECT_EQ(engine::World::ActiveScene().RootCount(), int(roots.size()));
  for (size_t i = 0; i < roots.size(); ++i) EXPECT_EQ(roots[i]->Transform().SiblingIndex(), int(i));
}

// Counts the notices its object receives, so a test can tell a missing notice from a doubled one.
class ParentWatcher : public engine::Component {
 public:
  int parentChanges = 0;
  int childrenChanges = 0;
  void OnParentChanged() override { ++parentChanges; }
  void OnChildrenChanged() override { ++childrenChanges; }
};

TEST_F(TransformTest, ParentAndChildrenNotices) {
  SceneObject& a = SceneObject::Create("a");
  SceneObject& b = SceneObject::Create("b");
  SceneObject& child = SceneObject::Create("child");
  auto& wa = a.AddComponent<ParentWatcher>();
  auto& wb = b.AddComponent<ParentWatcher>();
  auto& wc = child.AddComponent<ParentWatcher>();
  child.Transform().SetParent(&a.Transform());
  // One move notifies three objects: the child, the old parent and the new one. With the first
  // move, that makes 2 for the child, 2 for a and 1 for b.
  child.Transform().SetParent(&b.Transform());
  EXPECT_EQ(wc.parentChanges, 2);
  EXPECT_EQ(wa.childrenChanges, 2);  // gained, then lost
  EXPECT_EQ(wb.childrenChanges, 1);
}

TEST_F(TransformTest, HandlesReadAbsentAfterDestroyAndServeAsKeys) {
  SceneObject& a = SceneObject::Create("a");
  SceneObject& b = SceneObject::Create("b");
  // Made once from a reference and once from a pointer; both name the same object, so they must be
  // equal and find the same table entry.
  engine::Ref<SceneObject> ra(a), rb(b), ra2(&a);
  std::unordered_map<engine::Ref<SceneObject>, int> table{{ra, 1}, {rb, 2}};
  EXPECT_EQ(table.at(ra2), 1);
  EXPECT_EQ(ra, ra2);
  EXPECT_FALSE(ra == rb);
  engine::Destroy(a);
  EXPECT_TRUE(ra);  // deferred: still present in this frame
  Frames(1);
  EXPECT_FALSE(ra);
  EXPECT_EQ(ra.Get(), nullptr);
  // A handle whose object is gone differs from one that was never set: Get() gives null for both,
  // but only the latter is empty.
  EXPECT_FALSE(ra.IsEmpty());
  // A new object in the freed slot is not the old one.
  SceneObject& c = SceneObject::Create("c");
  EXPECT_FALSE(ra);
  EXPECT_NE(engine::Ref<SceneObject>(c), ra);
  // No frame is run here, so rb must read absent straight away.
  engine::DestroyNow(b);
  EXPECT_FALSE(rb);
  EXPECT_EQ(engine::Ref<SceneObject>().Get(), nullptr);
}

TEST_F(TransformTest, WorldQueriesWalkScenesInOrderAndSkipInactive) {
  SceneObject& first = SceneObject::Create("same");
  first.tag = "Gate";
  SceneObject& second = SceneObject::Create("same");
  second.tag = "Gate";
  SceneObject& kept = SceneObject::Create("kept");
  kept.tag = "Gate";
  // Moves the object to the persistent scene, as the last check shows.
  kept.KeepAcrossLoads();
  EXPECT_EQ(engine::World::FindByName("same"), &first);
  // Hides the first object from both the name and the tag lookup, which is why only two of the
  // three gates are found.
  first.SetActive(false);
  EXPECT_EQ(engine::World::FindByName("same"), &second);
  const auto gates = engine::World::FindAllWithTag("Gate");
  ASSERT_EQ(gates.size(), 2u);
  EXPECT_EQ(gates[0], &second);
  EXPECT_EQ(gates[1], &kept);  // the persistent set comes last
  EXPECT_EQ(kept.Scene(), &engine::World::PersistentScene());
}

}  // namespace
