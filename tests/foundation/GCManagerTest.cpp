/*
 * Checks a heap governor against faked memory figures and a stepped clock, so that no test depends
 * on the real heap. StartGovernor fakes the device size, runs Init and then sets a threshold,
 * after which a test moves the heap with Heap and steps frames to see when a collection is forced.
 * Results are read from the collection count and the collector mode kept by engine::Memory. The
 * stutter fixture adds an event counter and a helper that produces spaced collections, which shows
 * how the threshold rises when they come too close together.
 */
#include "foundation/GCManager.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Destroy.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/platform/Memory.h"
#include "tests/support/TestWorld.h"

namespace {

// Kept 64-bit because the sizes below pass the 32-bit range: 3000 MiB is 3,145,728,000 bytes.
constexpr int64_t MiB = 1024 * 1024;

class GCManagerTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    engine::Memory::ResetForTests();
    EngineTest::SetUp();
  }
  void TearDown() override {
    EngineTest::TearDown();
    engine::Memory::ResetForTests();
  }

  // The governor on a 4096 MB device, then the threshold the test chooses.
  GCManager* StartGovernor(double threshold) {
    // Init works the threshold out from the device size, so the size has to be set first. The
    // chosen threshold comes after Init, which would otherwise replace it with about 495.7 for
    // 4096 MB.
    engine::Memory::SetSystemMemoryMbForTests(4096);
    GCManager::Init();
    GCManager::SetHeapUsageThreshold(threshold);
    engine::SceneObject* object = engine::World::FindByName("GCManager");
    // Null means that Init made no governor object, so callers assert on the result before they go
    // on.
    return object == nullptr ? nullptr : object->Get<GCManager>();
  }

  static void Heap(int64_t megabytes) { engine::Memory::SetHeapUsedBytesForTests(megabytes * MiB); }
};

TEST_F(GCManagerTest, ThresholdFollowsSystemMemoryWithinItsBounds) {
  struct Case {
    int64_t systemMb;
    double threshold;
  };
  // 384 MB per 3173 MB of device memory, worked out by hand.
  const Case cases[] = {
      {1024, 384.0}, {2048, 384.0}, {3173, 384.0}, {4096, 4096.0 * 384.0 / 3173.0},
      {8192, 8192.0 * 384.0 / 3173.0}, {8461, 1023.96}, {16384, 1024.0},
  };
  // Init runs again for each row in the same world, so it must recompute the threshold even when
  // an earlier row has already run it. The 16384 row would scale to about 1982.8 and is held at
  // 1024.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.systemMb);
    engine::Memory::SetSystemMemoryMbForTests(c.systemMb);
    GCManager::Init();
    EXPECT_NEAR(GCManager::HeapUsageThreshold(), c.threshold, 0.01);
  }
  // Still the value from the last row. The tighter tolerance shows that the upper bound is met
  // exactly, not just approached.
  EXPECT_NEAR(GCManager::HeapUsageThreshold(), 1024.0, 1e-12);
}

TEST_F(GCManagerTest, InitMakesOneHiddenPersistentGovernorAndDisablesTheCollector) {
  GCManager* governor = StartGovernor(500.0);
  ASSERT_NE(governor, nullptr);
  EXPECT_EQ(governor->Object().Scene(), &engine::World::PersistentScene());
  EXPECT_TRUE(engine::HasFlag(governor->Object().flags, engine::ObjectFlags::SurviveAssetRelease));
  EXPECT_EQ(engine::Memory::Mode(), engine::CollectorMode::Disabled);

  // Destroys at once, so the mode can be checked without stepping a frame. The governor pointer
  // must not be used after this.
  engine::DestroyNow(governor->Object());
  EXPECT_EQ(engine::Memory::Mode(), engine::CollectorMode::Enabled) << "destroying the governor gives collection back";
}

TEST_F(GCManagerTest, IncrementalCollectorGetsNoGovernor) {
  // Has to be set before Init, which decides there whether to make a governor.
  engine::Memory::SetIncrementalForTests(true);
  engine::Memory::SetSystemMemoryMbForTests(2048);
  GCManager::Init();
  EXPECT_EQ(engine::World::FindByName("GCManager"), nullptr);
  EXPECT_EQ(engine::Memory::Mode(), engine::CollectorMode::Enabled);
  EXPECT_DOUBLE_EQ(GCManager::HeapUsageThreshold(), 384.0) << "the threshold is still set";

  GCManager::Collect();
  EXPECT_EQ(engine::Memory::CollectCount(), 1) << "collections on request still happen";
}

TEST_F(GCManagerTest, OneForcedCollectionPerCrossing) {
  ASSERT_NE(StartGovernor(500.0), nullptr);
  Heap(600);
  Frames(49);  // 0.98 s: within the first second nothing is measured
  EXPECT_EQ(engine::Memory::CollectCount(), 0);
  // Takes the total to 51 frames of 0.02 s, or 1.02 s, just past the quiet first second.
  Frames(2);
  EXPECT_EQ(engine::Memory::CollectCount(), 1);
  EXPECT_EQ(engine::Memory::Mode(), engine::CollectorMode::Disabled) << "the mode is restored after the collection";

  Frames(200);
  EXPECT_EQ(engine::Memory::CollectCount(), 1) << "the heap never went below the threshold";

  Heap(450);
  Frames(1);
  Heap(600);
  Frames(1);
  EXPECT_EQ(engine::Memory::CollectCount(), 2) << "a frame below the threshold re-arms the governor";
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(GCManagerTest, ManualCollectionHoldsTheGovernorOffForASecond) {
  ASSERT_NE(StartGovernor(500.0), nullptr);
  // These 1.2 s use up the quiet first second, so the delay seen below can come only from the
  // manual collection. The 50th frame after it completes 1.00 s and the governor acts again.
  Frames(60);
  GCManager::Collect();
  EXPECT_EQ(engine::Memory::CollectCount(), 1);
  Heap(600);
  Frames(49);
  EXPECT_EQ(engine::Memory::CollectCount(), 1);
  Frames(1);
  EXPECT_EQ(engine::Memory::CollectCount(), 2);
}

TEST_F(GCManagerTest, DisabledManualCollectStopsCollectButNotForceCollect) {
  GCManager::SetDisabledManualCollect(true);
  GCManager::Collect();
  EXPECT_EQ(engine::Memory::CollectCount(), 0);
  GCManager::ForceCollect(true, false);
  EXPECT_EQ(engine::Memory::CollectCount(), 1);
}

// Threshold-driven collections `gap` seconds apart, each after a frame below the threshold.
class GCManagerStutterTest : public GCManagerTest {
 protected:
  int stutters = 0;

  void SetUp() override {
    GCManagerTest::SetUp();
    GCManager::OnGCStutter().Add([this] { ++stutters; });
  }

  // Each pass yields one collection as long as the threshold lies between 400 and 600: the 400 MB
  // frame re-arms the governor and the 600 MB frame crosses. The gap is added to the real clock
  // without stepping frames, and it also carries the first pass beyond the governor's quiet first
  // second.
  void CollectTimes(int count, double gap) {
    for (int i = 0; i < count; ++i) {
      Clock().AdvanceReal(gap);
      Heap(400);
      Frames(1);
      Heap(600);
      Frames(1);
    }
  }
};

TEST_F(GCManagerStutterTest, FiveCollectionsAMinuteApartRaiseTheThreshold) {
  ASSERT_NE(StartGovernor(500.0), nullptr);
  CollectTimes(5, 60.0);
  EXPECT_EQ(engine::Memory::CollectCount(), 5);
  EXPECT_EQ(stutters, 1);
  // The factor is the float 1.1 widened to double, and the digits in the logged text come from the
  // same widening. At 550 the threshold is still below 600, so the later passes go on crossing it.
  EXPECT_DOUBLE_EQ(GCManager::HeapUsageThreshold(), 500.0 * 1.100000023841858);
  EXPECT_EQ(log.Texts(engine::LogLevel::Error),
            std::vector<std::string>{"GC stutter was detected! Heap size was increased by 10.000000149011612%. "
                                     "Current heap threshold is: 550.000011920929MB"});

  // The history was emptied: four more collections are no stutter, the fifth is.
  log.Clear();
  CollectTimes(4, 60.0);
  EXPECT_EQ(engine::Memory::CollectCount(), 9);
  EXPECT_EQ(stutters, 1);
  EXPECT_TRUE(log.Texts(engine::LogLevel::Error).empty());
  CollectTimes(1, 60.0);
  EXPECT_EQ(stutters, 2);
  EXPECT_DOUBLE_EQ(GCManager::HeapUsageThreshold(), 500.0 * 1.100000023841858 * 1.100000023841858);
}

TEST_F(GCManagerStutterTest, FiveCollectionsFarApartAreNoStutter) {
  ASSERT_NE(StartGovernor(500.0), nullptr);
  // Five collections span four gaps: 800 s here, against 240 s in the test above that does count
  // as a stutter.
  CollectTimes(5, 200.0);
  EXPECT_EQ(engine::Memory::CollectCount(), 5);
  EXPECT_EQ(stutters, 0);
  EXPECT_DOUBLE_EQ(GCManager::HeapUsageThreshold(), 500.0);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(GCManagerStutterTest, RaisedThresholdAboveTheHeapLiftsThePause) {
  // 590 is close enough to 600 for a single raise to pass the heap. From 500 the raise would stop
  // at 550 and the heap would still be above it.
  GCManager* governor = StartGovernor(590.0);
  ASSERT_NE(governor, nullptr);
  CollectTimes(5, 10.0);
  ASSERT_EQ(stutters, 1);
  // 590 × 1.1 = 649: the 600 MB measured before the fifth collection is now below it.
  EXPECT_FALSE(governor->pauseGCAttempts);
}

TEST_F(GCManagerTest, MemoryUsageIsReservedMinusUnusedReserved) {
  // All four inputs differ, so a getter reading the wrong figure would show up. Usage is 3000 -
  // 400 = 2600 MiB.
  engine::Memory::SetReservedBytesForTests(int64_t{3000} * MiB);
  engine::Memory::SetUnusedReservedBytesForTests(int64_t{400} * MiB);
  engine::Memory::SetHeapUsedBytesForTests(int64_t{120} * MiB);
  engine::Memory::SetHeapTotalBytesForTests(int64_t{200} * MiB);
  EXPECT_EQ(GCManager::GetMemoryUsage(), int64_t{2600} * MiB);
  EXPECT_EQ(GCManager::GetMemoryTotal(), int64_t{3000} * MiB);
  EXPECT_EQ(GCManager::GetManagedHeapUsage(), int64_t{120} * MiB);
  EXPECT_EQ(GCManager::GetManagedHeapTotal(), int64_t{200} * MiB);
}

}  // namespace
