/*
 * Drives the Galaxy manager against a fake store SDK: creation on first request, a pump each
 * frame, shutdown with its object, and the duplicate and failed-start cases. The fixture hands the
 * fake to StoreServices before a test body runs and keeps a raw pointer, through which tests set
 * an init error and read back call counts. The fake must be in place before the first Instance()
 * call, because that call starts the SDK.
 */
#include "services/GogGalaxyManager.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Destroy.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/platform/StoreServices.h"
#include "services/StoreBuildSettings.h"
#include "tests/services/FakeStores.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::LogLevel;
using servicestest::FakeStoreSdk;

class GogGalaxyManagerTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    auto owned = std::make_unique<FakeStoreSdk>();
    // Taken before the move, which leaves owned null; StoreServices owns the fake from then on.
    sdk = owned.get();
    engine::StoreServices::SetSdk(std::move(owned));
  }
  void TearDown() override {
    // The base class tears down first, while the fake is still set, so whatever it destroys can
    // still call the SDK.
    EngineTest::TearDown();
    engine::StoreServices::Reset();
  }

  FakeStoreSdk* sdk = nullptr;
};

TEST_F(GogGalaxyManagerTest, TheManagerIsMadeOnDemandAndPumpsTheSdk) {
  EXPECT_FALSE(GogGalaxyManager::IsInitialized());
  GogGalaxyManager* manager = GogGalaxyManager::Instance();
  ASSERT_NE(manager, nullptr);
  EXPECT_EQ(manager->Object().name, "GogGalaxyManager");
  EXPECT_EQ(manager->Object().Scene(), &engine::World::PersistentScene());
  EXPECT_EQ(GogGalaxyManager::Instance(), manager) << "one singleton";
  EXPECT_TRUE(GogGalaxyManager::IsInitialized());
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Galaxy SDK was initialized"));
  EXPECT_EQ(sdk->inits, 1);
  EXPECT_EQ(sdk->initParams.clientId, StoreBuildSettings::SecondStoreClientId());
  EXPECT_EQ(sdk->initParams.clientSecret, StoreBuildSettings::SecondStoreClientSecret());

  Frames(3);
  EXPECT_EQ(sdk->processed, 3);

  engine::DestroyNow(manager->Object());
  EXPECT_FALSE(GogGalaxyManager::IsInitialized());
  EXPECT_EQ(sdk->shutdowns, std::vector<bool>{true});
  EXPECT_EQ(sdk->shutdownsEx, 0) << "outside the editor";
}

TEST_F(GogGalaxyManagerTest, ASecondManagerDestroysItsOwnObject) {
  GogGalaxyManager* first = GogGalaxyManager::Instance();
  engine::SceneObject& other = engine::SceneObject::Create("Second Manager");
  // The Ref turns false when its object is destroyed, so it can be tested after AddComponent, when
  // the plain reference may already dangle.
  const engine::Ref<engine::SceneObject> otherRef(&other);
  other.AddComponent<GogGalaxyManager>();
  EXPECT_FALSE(otherRef) << "the second object is gone at once";
  EXPECT_EQ(GogGalaxyManager::Instance(), first);
  EXPECT_TRUE(GogGalaxyManager::IsInitialized());
  EXPECT_EQ(sdk->inits, 1);
  EXPECT_TRUE(sdk->shutdowns.empty()) << "the second one's going leaves the SDK running";
}

TEST_F(GogGalaxyManagerTest, AnSdkErrorLeavesTheManagerUninitialised) {
  sdk->initError = "client not installed";
  GogGalaxyManager* manager = GogGalaxyManager::Instance();
  ASSERT_NE(manager, nullptr);
  EXPECT_FALSE(GogGalaxyManager::IsInitialized());
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Failed to initialize GOG Galaxy: Error = client not installed"));
  Frames(2);
  // After a failed init the manager object lives on but pumps nothing, and destroying it sends no
  // shutdown.
  EXPECT_EQ(sdk->processed, 0);
  engine::DestroyNow(manager->Object());
  EXPECT_TRUE(sdk->shutdowns.empty());
  EXPECT_EQ(GogGalaxyManager::Instance()->Object().name, "GogGalaxyManager") << "a new one after the first went";
}

}  // namespace
