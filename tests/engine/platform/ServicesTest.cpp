/*
 * Tests random identifiers, a table of plugin functions found by name, and store services whose
 * implementation can be swapped. The table and the services are reached through static calls and
 * keep their state from one test to the next, so the tests reset them first or undo what they
 * installed. With no store installed, callers still get objects to call, which report the absence
 * through return values, exceptions or results delivered later.
 */
#include "engine/platform/StoreServices.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "engine/platform/Guid.h"
#include "engine/platform/Plugins.h"

namespace {

// These two have different signatures, so the plugin test covers casting back from the common
// export type both with and without an argument.
int RenderEvent() { return 1234; }
int Twice(int x) { return 2 * x; }

TEST(GuidTest, RandomTextsInTheCanonicalForm) {
  // The fixed 4 and the [89ab] digit are the version and variant marks of a random UUID, and the
  // hex digits must be lower case.
  const std::regex form("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
  std::set<std::string> seen;
  for (int i = 0; i < 100; ++i) {
    const std::string text = engine::Guid::NewText();
    EXPECT_TRUE(std::regex_match(text, form)) << text;
    seen.insert(text);
  }
  EXPECT_EQ(seen.size(), 100u);
}

TEST(PluginsTest, ExportsAreFoundByNameAndCallable) {
  using engine::Plugins;
  Plugins::ResetForTests();
  EXPECT_FALSE(Plugins::Has("vogpu"));
  EXPECT_EQ(Plugins::Find("vogpu", "voGetRenderEventFunc"), nullptr);
  // ToExport brings functions of different types to one type that the table can hold, and FindAs
  // casts back. The type given to FindAs must be the function's real one, since calling through
  // another is undefined behaviour.
  Plugins::Register("vogpu", {{"voGetRenderEventFunc", Plugins::ToExport(&RenderEvent)},
                              {"twice", Plugins::ToExport(&Twice)}});
  EXPECT_TRUE(Plugins::Has("vogpu"));
  auto render = Plugins::FindAs<int (*)()>("vogpu", "voGetRenderEventFunc");
  ASSERT_NE(render, nullptr);
  EXPECT_EQ(render(), 1234);
  EXPECT_EQ(Plugins::FindAs<int (*)(int)>("vogpu", "twice")(21), 42);
  // A known plugin with an unknown export gives null, just as an unknown plugin does above.
  EXPECT_EQ(Plugins::Find("vogpu", "voSetFlip"), nullptr);
  Plugins::Unregister("vogpu");
  EXPECT_FALSE(Plugins::Has("vogpu"));
}

TEST(StoreServicesTest, NothingIsPresentByDefault) {
  using namespace engine;
  StoreServices::Reset();
  EXPECT_FALSE(StoreServices::Client().IsPresent());
  EXPECT_FALSE(StoreServices::Client().Init());
  bool achieved = true;
  EXPECT_FALSE(StoreServices::Client().GetAchievement("ACH_1", achieved));
  EXPECT_FALSE(StoreServices::Sdk().IsPresent());
  // The client reports its absence by returning false, but the SDK throws, so its callers need a
  // handler.
  EXPECT_THROW(StoreServices::Sdk().Init({"id", "secret"}), StoreSdkError);
  EXPECT_THROW(StoreServices::Sdk().Stats(), StoreSdkError);

  IConsoleRuntime& console = StoreServices::Console();
  EXPECT_LT(console.Initialize(), 0);
  std::vector<ConsoleResult> results;
  // Requests are accepted and answered with ConsoleNotPresent, but only from Dispatch, so results
  // stays empty until then. The delete passes no callback, which must be tolerated and adds no
  // entry: three requests give two results. The callbacks hold results by reference, so Dispatch
  // has to run while it is alive.
  console.AddUserAsync(ConsoleAddUserOptions::AddDefaultUserSilently, [&](ConsoleResult r, ConsoleUserHandle user) {
    results.push_back(r);
    EXPECT_EQ(user, 0u);
  });
  console.SubmitUpdateAsync(1, [&](ConsoleResult r) { results.push_back(r); });
  console.DeleteContainerAsync(1, "slot", nullptr);
  EXPECT_TRUE(results.empty());  // never inside the call
  console.Dispatch();
  EXPECT_EQ(results, (std::vector<ConsoleResult>{ConsoleNotPresent, ConsoleNotPresent}));
}

TEST(StoreServicesTest, AFakeCanBeInstalledAndRemoved) {
  using namespace engine;
  // Claims to be present, unlike the default client, so the test can tell which of the two is
  // installed.
  class FakeClient final : public IStoreClient {
   public:
    bool IsPresent() const override { return true; }
    bool Init() override { return true; }
    void Shutdown() override {}
    void RunCallbacks() override {}
    void SetWarningMessageHook(StoreWarningHook) override {}
    StoreCallbackId RegisterOverlayActivated(std::function<void(const StoreOverlayActivated&)>) override { return 1; }
    StoreCallbackId RegisterStatsReceived(std::function<void(const StoreStatsReceived&)>) override { return 2; }
    StoreCallbackId RegisterClientShutdown(std::function<void(const StoreClientShutdown&)>) override { return 3; }
    StoreCallbackId RegisterAchievementStored(std::function<void(const StoreAchievementStored&)>) override { return 4; }
    void UnregisterCallback(StoreCallbackId) override {}
    bool IsOnHandheldDevice() const override { return true; }
    std::string UserDisplayName() const override { return "tester"; }
    bool RequestCurrentStats() override { return true; }
    // The assignment sets the caller's flag and also supplies the true that is returned.
    bool GetAchievement(std::string_view, bool& achieved) override { return achieved = true; }
    bool SetAchievement(std::string_view) override { return true; }
    bool StoreStats() override { return true; }
    bool ResetAllStats(bool) override { return true; }
  };
  StoreServices::SetClient(std::make_unique<FakeClient>());
  EXPECT_TRUE(StoreServices::Client().IsOnHandheldDevice());
  // Null brings back the absent default instead of leaving no client, so Client() can still be
  // called. It also keeps the fake out of later tests.
  StoreServices::SetClient(nullptr);
  EXPECT_FALSE(StoreServices::Client().IsPresent());
}

}  // namespace
