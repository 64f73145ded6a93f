/*
 * Checks three containers: a named list that is a map while running and a list of records when
 * saved, a list without duplicates that can be walked while it changes, and a typed link to an
 * asset. The named list moves data from savedData to RuntimeData in OnAfterDeserialize and back in
 * OnBeforeSerialize. UniqueList puts off emptying its list between ReserveListUsage and
 * ReleaseListUsage, so a walk stays valid. The linker tests need the engine fixture because they
 * create and destroy components.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Destroy.h"
#include "engine/core/SceneObject.h"
#include "foundation/AssetLinker.h"
#include "foundation/SerializableNamedList.h"
#include "foundation/UniqueList.h"
#include "tests/support/TestWorld.h"

namespace {

struct IntRecord : SerializableNamedData<int> {};
using IntList = SerializableNamedList<int, IntRecord>;

// Keeps the order of the records, so a comparison checks their order as well as their content.
std::vector<std::pair<std::string, int>> Records(const IntList& list) {
  std::vector<std::pair<std::string, int>> out;
  for (const IntRecord& r : list.savedData) out.emplace_back(r.Name, r.Data);
  return out;
}

// The input is a vector because it must be able to hold repeated names, which the map of expected
// results cannot.
struct LoadCase {
  const char* name;
  std::vector<std::pair<std::string, int>> stored;
  std::map<std::string, int> loaded;
};

class NamedListLoadTest : public ::testing::TestWithParam<LoadCase> {};

// Of a=1, b=2, a=3 the later a is dropped, and an empty name with value 0 is added. If an empty
// name is stored as well, its own value stays: a=1, a=2, ""=5 loads as a=1, ""=5, although the
// repeat comes first.
TEST_P(NamedListLoadTest, FirstRecordOfANameWinsAndRepeatsAddTheEmptyName) {
  const LoadCase& c = GetParam();
  IntList list;
  for (const auto& [name, data] : c.stored) {
    IntRecord r;
    r.Name = name;
    r.Data = data;
    list.savedData.push_back(r);
  }
  list.OnAfterDeserialize();
  EXPECT_EQ(list.RuntimeData, c.loaded);
  // Saving replaces the records that were loaded. Appending would leave 2 + 2 = 4 records in the
  // Plain case instead of 2.
  list.OnBeforeSerialize();
  EXPECT_EQ(list.savedData.size(), c.loaded.size());
}

// The last argument turns each case's name into part of the test name, so the names must be unique
// and made of letters and digits only.
INSTANTIATE_TEST_SUITE_P(
    Cases, NamedListLoadTest,
    ::testing::Values(LoadCase{"Plain", {{"a", 1}, {"b", 2}}, {{"a", 1}, {"b", 2}}},
                      LoadCase{"RepeatAddsEmptyName", {{"a", 1}, {"b", 2}, {"a", 3}}, {{"a", 1}, {"b", 2}, {"", 0}}},
                      LoadCase{"EmptyNameAlreadyThere", {{"a", 1}, {"a", 2}, {"", 5}}, {{"a", 1}, {"", 5}}},
                      LoadCase{"Nothing", {}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Setting b twice leaves one record with the later value 7, and records come out by name, not in
// the order they were set. Asking for a missing name gives the default value.
TEST(NamedListTest, StoreWritesOneRecordPerEntry) {
  IntList list;
  list.SetData("b", 2);
  list.SetData("a", 1);
  list.SetData("b", 7);
  list.OnBeforeSerialize();
  EXPECT_EQ(Records(list), (std::vector<std::pair<std::string, int>>{{"a", 1}, {"b", 7}}));
  EXPECT_EQ(list.GetData("b"), 7);
  EXPECT_EQ(list.GetData("missing"), 0);
}

struct Flag final : ISerializableNamedDataRedundancy {
  bool set = false;
  // Lets the data itself say when it is not worth keeping; here an unset flag equals the default.
  bool IsDataRedundant() const override { return !set; }
};
struct FlagRecord : SerializableNamedData<Flag> {};

// Setting a redundant value erases the entry. GetData still answers with a default Flag, so a
// reader sees no difference, while the saved data gets smaller.
TEST(NamedListTest, RedundantDataRemovesTheName) {
  SerializableNamedList<Flag, FlagRecord> list;
  Flag set;
  set.set = true;
  list.SetData("door", set);
  EXPECT_TRUE(list.GetData("door").set);
  list.SetData("door", Flag{});
  EXPECT_FALSE(list.RuntimeData.contains("door"));
  EXPECT_FALSE(list.GetData("door").set);
}

// A missing predicate means different things: GetValidNames without one returns every name, but
// IsAnyMatching with an empty one returns false.
TEST(NamedListTest, QueriesByPredicate) {
  IntList list;
  list.SetData("a", 1);
  list.SetData("b", 2);
  list.SetData("c", 3);
  auto odd = [](const int& v) { return v % 2 == 1; };
  EXPECT_EQ(list.GetValidNames(odd), (std::vector<std::string>{"a", "c"}));
  EXPECT_EQ(list.GetValidNames(), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(list.GetValidDatas(odd), (std::vector<int>{1, 3}));
  EXPECT_TRUE(list.IsAnyMatching([](const int& v) { return v == 2; }));
  EXPECT_FALSE(list.IsAnyMatching([](const int& v) { return v > 3; }));
  EXPECT_FALSE(list.IsAnyMatching({})) << "no predicate, no match";
  std::vector<std::string> seen;
  for (const auto& [name, data] : list.Enumerate()) seen.push_back(name + std::to_string(data));
  EXPECT_EQ(seen, (std::vector<std::string>{"a1", "b2", "c3"}));
}

// The list keeps the order of insertion, and the results of Add and Remove tell whether the
// membership changed.
TEST(UniqueListTest, AddRefusesMembersAndListFollowsTheSet) {
  UniqueList<int> list;
  EXPECT_TRUE(list.Add(3));
  EXPECT_TRUE(list.Add(1));
  EXPECT_FALSE(list.Add(3));
  EXPECT_EQ(list.List(), (std::vector<int>{3, 1}));
  EXPECT_TRUE(list.Remove(3));
  EXPECT_FALSE(list.Remove(3));
  EXPECT_EQ(list.List(), std::vector<int>{1});
  EXPECT_EQ(list.Count(), 1);
}

// The set changes at once, so Count is 0 after the loop, while the vector keeps its three elements
// until the release. Erasing from it during the loop would invalidate the iterators of the
// range-for.
TEST(UniqueListTest, RemovingDuringAReservedWalkLeavesTheWalkedListAlone) {
  UniqueList<int> list;
  for (int i : {1, 2, 3}) list.Add(i);
  list.ReserveListUsage();
  const std::vector<int>& walked = list.List();
  std::vector<int> visited;
  for (int item : walked) {
    visited.push_back(item);
    list.Remove(item);  // each walked object removes itself
  }
  EXPECT_EQ(visited, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(walked, (std::vector<int>{1, 2, 3})) << "the emptying waits for the release";
  EXPECT_EQ(list.Count(), 0);
  list.ReleaseListUsage();
  EXPECT_TRUE(list.List().empty());
}

// Reservations are counted: after two, the first release changes nothing and the second empties
// the vector. The surplus release must leave the count at 0, so that the next Reserve and Release
// form a proper pair again.
TEST(UniqueListTest, OnlyTheLastReleasePerformsAPendingClear) {
  UniqueList<int> list;
  list.Add(1);
  list.Add(2);
  const std::vector<int>& view = list.List();
  list.ReserveListUsage();
  list.ReserveListUsage();
  list.Clear();
  list.ReleaseListUsage();
  EXPECT_EQ(view, (std::vector<int>{1, 2}));
  list.ReleaseListUsage();
  EXPECT_TRUE(view.empty());
  list.ReleaseListUsage();  // one too many
  list.ReserveListUsage();
  list.Clear();
  EXPECT_EQ(view.size(), 0u);
  list.Add(5);
  list.ReleaseListUsage();
  EXPECT_EQ(list.List(), std::vector<int>{5}) << "a release never drove the count below 0";
}

TEST(UniqueListTest, MembersAddedWhileAClearWaitsAreListedAfterTheRelease) {
  UniqueList<int> list;
  list.Add(1);
  list.ReserveListUsage();
  (void)list.List();
  // The set now drops 1 and gains 9 while the list is reserved. After the release the list must
  // hold neither the stale 1 nor lack the new 9.
  list.Remove(1);
  list.Add(9);
  list.ReleaseListUsage();
  EXPECT_EQ(list.List(), std::vector<int>{9});
}

class Texture final : public engine::Component {};
class Sound final : public engine::Component {};

using AssetLinkerTest = testsupport::EngineTest;

TEST_F(AssetLinkerTest, HoldsOnlyItsTypeAndReadsNoneWhenGone) {
  engine::SceneObject& object = engine::SceneObject::Create("Assets");
  Texture& texture = object.AddComponent<Texture>();
  Sound& sound = object.AddComponent<Sound>();

  AssetLinker<Texture> linker = &texture;
  EXPECT_TRUE(linker.guid.empty());
  EXPECT_EQ(static_cast<Texture*>(linker), &texture);
  EXPECT_EQ(linker.GetAsset(), &texture);
  EXPECT_EQ(linker.GetAssetType(), typeid(Texture));
  // An asset of another type leaves the link empty; the earlier texture is not kept.
  linker.SetAsset(&sound);
  EXPECT_EQ(linker.Asset(), nullptr);
  linker.SetAsset(&texture);
  EXPECT_EQ(AssetLinker<Texture>::AssetOf(&linker), &texture);
  EXPECT_EQ(AssetLinker<Texture>::AssetOf(nullptr), nullptr);
  // Nobody tells the linker about the destruction, so Asset has to notice by itself that its
  // target is gone.
  engine::DestroyNow(texture);
  EXPECT_EQ(linker.Asset(), nullptr);
}

}  // namespace
