/*
 * Checks copying the registered fields of one component into another of the same type. Values are
 * copied as they are, while object references first pass through an optional remap function, which
 * lets a copied tree point at its own members instead of the original's. The tests also cover what
 * is left out, a remap answer that does not fit the field, and types that do not match.
 */
#include "engine/reflect/CopyFields.h"

#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "tests/engine/reflect/TestTypes.h"
#include "tests/support/TestWorld.h"

namespace {

using namespace reflecttest;

// Adds nothing to EngineTest but gives these tests a suite name of their own.
class CopyFieldsTest : public testsupport::EngineTest {};

TEST_F(CopyFieldsTest, CopiesSerialisedFieldsAndRemapsReferences) {
  engine::SceneObject& original = engine::SceneObject::Create("original");
  engine::SceneObject& copy = engine::SceneObject::Create("copy");
  engine::SceneObject& outside = engine::SceneObject::Create("outside");
  FieldProbe& src = original.AddComponent<FieldProbe>();
  BaseProbe& srcBase = original.AddComponent<BaseProbe>();
  FieldProbe& dst = copy.AddComponent<FieldProbe>();
  BaseProbe& dstBase = copy.AddComponent<BaseProbe>();

  // The values set from here on are chosen to differ from what a new probe holds, so that a field
  // the copy skipped would show up below.
  src.i = 40;
  src.s = "copied";
  src.mood = Mood::Sleepy;
  src.ints = {7, 8, 9};
  src.triple = {9.0f, 8.0f, 7.0f};
  src.plain[1] = 90;
  src.inner = {3, "three"};
  src.inners = {{1, "x"}, {2, "y"}};
  src.curve = engine::Curve::Constant(0, 1, 5);
  src.target = &original;         // inside the copied tree: remapped
  src.probe = &srcBase;           // inside: remapped to the copy's component
  src.anyComponent = &outside.Transform();  // outside: kept
  // Mixes a remapped, a kept and an empty reference, to check that list elements are treated one
  // by one and that the empty one keeps its place.
  src.targets = {&original, &outside, nullptr};
  src.notSaved = 1000;
  src.SetSpeed(9.0f);
  // A static is shared by source and copy, so it is no part of either one's fields, and the copy
  // must leave this 0 alone.
  FieldProbe::counter = 0;

  // Knows the two pairs that make up the copied tree and returns anything else unchanged, which is
  // how a reference to an outside object survives.
  const engine::RefRemap remap = [&](engine::Object* o) -> engine::Object* {
    if (o == &original) return &copy;
    if (o == &srcBase) return &dstBase;
    return o;
  };
  ASSERT_TRUE(engine::CopyFields(src, dst, remap));

  EXPECT_EQ(dst.i, 40);
  EXPECT_EQ(dst.s, "copied");
  EXPECT_EQ(dst.mood, Mood::Sleepy);
  EXPECT_EQ(dst.ints, (std::vector<int>{7, 8, 9}));
  EXPECT_EQ(dst.triple, (std::array<float, 3>{9.0f, 8.0f, 7.0f}));
  EXPECT_EQ(dst.plain[1], 90);
  EXPECT_EQ(dst.inner.label, "three");
  ASSERT_EQ(dst.inners.size(), 2u);
  EXPECT_EQ(dst.inners[1].label, "y");
  EXPECT_EQ(dst.curve, src.curve);
  EXPECT_EQ(dst.target.Get(), &copy);
  EXPECT_EQ(dst.probe.Get(), &dstBase);
  EXPECT_EQ(dst.anyComponent.Get(), &outside.Transform());
  ASSERT_EQ(dst.targets.size(), 3u);
  EXPECT_EQ(dst.targets[0].Get(), &copy);
  EXPECT_EQ(dst.targets[1].Get(), &outside);
  EXPECT_TRUE(dst.targets[2].IsEmpty());
  EXPECT_EQ(dst.notSaved, 11);       // not serialised: constructor value
  EXPECT_EQ(dst.Speed(), 1.0f);      // properties are not copied
  EXPECT_EQ(dst.Secret(), 5);        // private but registered: copied (same value here)
  EXPECT_EQ(FieldProbe::counter, 0);
}

TEST_F(CopyFieldsTest, WrongTypeFromRemapKeepsTheSourceReference) {
  engine::SceneObject& o = engine::SceneObject::Create("o");
  FieldProbe& src = o.AddComponent<FieldProbe>();
  FieldProbe& dst = o.AddComponent<FieldProbe>();
  BaseProbe& base = o.AddComponent<BaseProbe>();
  src.probe = &base;
  // The remap answers with a scene object where probe needs a BaseProbe, so the answer cannot be
  // stored. The copy then falls back on the source's own reference instead of leaving the field
  // empty, and still succeeds.
  ASSERT_TRUE(engine::CopyFields(src, dst, [&](engine::Object*) -> engine::Object* { return &o; }));
  EXPECT_EQ(dst.probe.Get(), &base);
}

TEST_F(CopyFieldsTest, RefusesDifferentTypes) {
  engine::SceneObject& o = engine::SceneObject::Create("o");
  LeafProbe& leaf = o.AddComponent<LeafProbe>();
  BaseProbe& base = o.AddComponent<BaseProbe>();
  leaf.baseValue = 1;
  base.baseValue = 2;
  // Sharing baseValue is not enough, as the two types must be the same. A refused copy writes
  // nothing, so base keeps its 2.
  EXPECT_FALSE(engine::CopyFields(leaf, base));
  EXPECT_EQ(base.baseValue, 2);

  LeafProbe& other = o.AddComponent<LeafProbe>();
  leaf.middleValue = 8.0f;
  leaf.leafValue = "changed";
  // Between two LeafProbes all three values arrive, including baseValue, which was set to 1 before
  // the refused copy.
  ASSERT_TRUE(engine::CopyFields(leaf, other));
  EXPECT_EQ(other.baseValue, 1);
  EXPECT_EQ(other.middleValue, 8.0f);
  EXPECT_EQ(other.leafValue, "changed");
}

}  // namespace
