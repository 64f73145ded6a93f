/*
 * Follows items through a pool by logging its create, get, release and destroy callbacks and
 * comparing that log and the pool's counters with what each step should cause. The fixture owns
 * the items, so a pointer stays readable after the pool has let go of it. A separate test uses
 * shared pointers to check what happens when the pool itself goes out of scope.
 */
#include "engine/core/Pool.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"

namespace engine {
namespace {

struct Item {
  int id;
  bool active = false;
};

// Records every callback so each step can be checked against the expected sequence.
class PoolTest : public ::testing::Test {
 protected:
  std::vector<std::string> calls;
  // Holding each item through unique_ptr keeps its address fixed while the vector grows, so the
  // raw pointers given to the pool stay valid.
  std::vector<std::unique_ptr<Item>> storage;
  int nextId = 1;

  // The callbacks capture this, so the pool must not outlive the fixture; the tests keep it as a
  // local variable. Destroying merely logs the id and frees nothing.
  Pool<Item*> MakePool(int maxKept) {
    return Pool<Item*>(
        [this] {
          storage.push_back(std::make_unique<Item>(Item{nextId++}));
          calls.push_back("create " + std::to_string(storage.back()->id));
          return storage.back().get();
        },
        [this](Item*& i) { i->active = true; calls.push_back("get " + std::to_string(i->id)); },
        [this](Item*& i) { i->active = false; calls.push_back("release " + std::to_string(i->id)); },
        [this](Item*& i) { calls.push_back("destroy " + std::to_string(i->id)); }, maxKept);
  }
};

TEST_F(PoolTest, ReusesReleasedItems) {
  Pool<Item*> pool = MakePool(10);
  Item* a = pool.Get();
  Item* b = pool.Get();
  EXPECT_EQ(pool.CountActive(), 2);
  EXPECT_EQ(pool.CountInactive(), 0);
  pool.Release(a);
  EXPECT_FALSE(a->active);
  EXPECT_EQ(pool.CountInactive(), 1);
  Item* c = pool.Get();
  EXPECT_EQ(c, a);  // the kept item comes back
  EXPECT_TRUE(c->active);
  pool.Release(b);
  pool.Release(c);
  EXPECT_EQ(pool.CountAll(), 2);
  EXPECT_EQ(pool.CountActive(), 0);
  // A new item gets its get callback right after create. The third Get adds just "get 1", which
  // shows that no third item was made.
  const std::vector<std::string> expected = {"create 1", "get 1", "create 2", "get 2", "release 1",
                                             "get 1",    "release 2", "release 1"};
  EXPECT_EQ(calls, expected);
}

TEST_F(PoolTest, KeepsAtMostMaximumAndDestroysTheRest) {
  Pool<Item*> pool = MakePool(1);
  Item* a = pool.Get();
  Item* b = pool.Get();
  pool.Release(a);
  pool.Release(b);  // over the maximum: destroyed at once
  EXPECT_EQ(pool.CountInactive(), 1);
  // A destroyed item leaves the total as well: two were created, one is kept and none is out.
  EXPECT_EQ(pool.CountAll(), 1);
  EXPECT_EQ(calls.back(), "destroy 2");
}

TEST_F(PoolTest, ClearDestroysKeptItemsOnly) {
  Pool<Item*> pool = MakePool(10);
  Item* a = pool.Get();
  Item* b = pool.Get();
  Item* c = pool.Get();
  pool.Release(a);
  pool.Release(b);
  // Emptying the log here leaves just the callbacks caused by Clear to compare.
  calls.clear();
  pool.Clear();
  EXPECT_EQ(calls, (std::vector<std::string>{"destroy 1", "destroy 2"}));
  EXPECT_EQ(pool.CountInactive(), 0);
  EXPECT_EQ(pool.CountActive(), 1);  // c is still out
  // An item that was out during Clear can still be returned; it is kept, and Dispose then destroys
  // it.
  pool.Release(c);
  EXPECT_EQ(pool.CountActive(), 0);
  calls.clear();
  pool.Dispose();
  EXPECT_EQ(calls, (std::vector<std::string>{"destroy 3"}));
}

TEST_F(PoolTest, DoubleReleaseIsRefused) {
  std::vector<LogEntry> log;
  const int sink = Log::AddSink([&](const LogEntry& e) { log.push_back(e); });
  Pool<Item*> pool = MakePool(10);
  Item* a = pool.Get();
  pool.Release(a);
  pool.Release(a);
  // The sink refers to the local log vector, so it is removed before an assertion can end the test
  // early.
  Log::RemoveSink(sink);
  EXPECT_EQ(pool.CountInactive(), 1);
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].level, LogLevel::Error);
  EXPECT_EQ(log[0].text, "Pool: an item was released that is already in the pool.");
  // Handed out once, not twice.
  EXPECT_EQ(pool.Get(), a);
  // Had the second release stored the item again, this call would return a once more and two users
  // would share it.
  EXPECT_NE(pool.Get(), a);
}

TEST(PoolValueTest, DestroysKeptItemsWhenThePoolEnds) {
  // Declared outside the block because the pool's destructor still increments it through the
  // destroy callback.
  int destroyed = 0;
  {
    // The get and release callbacks are left empty, and the pool must work without them.
    Pool<std::shared_ptr<int>> pool([] { return std::make_shared<int>(5); }, {}, {},
                                    [&](std::shared_ptr<int>&) { ++destroyed; });
    auto a = pool.Get();
    pool.Release(a);
  }
  EXPECT_EQ(destroyed, 1);
}

}  // namespace
}  // namespace engine
