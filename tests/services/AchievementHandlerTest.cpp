/*
 * Tests how achievement awards pass from AchievementHandler to the platform and to the listeners
 * of its award event. A key has to be in the list, allowed in the current map zone and not yet
 * unlocked before it is pushed; the event then follows only if the pop-up setting asks for it. The
 * fixture keeps both ends visible: a platform that records pushes over two in-memory stores, and a
 * listener that fills heard. Tests call MakeManager first when they need a game manager, then
 * EnterZone to choose the zone. The last two tests use the event type alone, for changes during a
 * raise and for threads.
 */
#include "services/AchievementHandler.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/platform/App.h"
#include "engine/platform/Files.h"
#include "engine/reflect/Field.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/reflect/TypeRegistry.h"
#include "flow/GameManager.h"
#include "flow/SceneManager.h"
#include "foundation/CoreLoop.h"
#include "input/InputHandler.h"
#include "persistence/AchievementsList.h"
#include "persistence/DesktopPlatform.h"
#include "persistence/GameSettings.h"
#include "persistence/PlayerData.h"
#include "persistence/SceneData.h"
#include "persistence/Stores/CustomSharedData.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::LogLevel;

// A store that only counts its saves.
class CountingStore : public CustomSharedData {
 public:
  int saves = 0;
  void Save() override { ++saves; }
};

// The desktop platform without a store back-end, recording what reaches it.
class RecordingPlatform : public DesktopPlatform {
 public:
  std::vector<std::string> pushed;
  int resets = 0;
  // Records first and then forwards, so the platform's own work still happens, such as writing the
  // unlock into the roaming store.
  void PushAchievementUnlock(const std::string& id) override {
    pushed.push_back(id);
    DesktopPlatform::PushAchievementUnlock(id);
  }
  void ResetAchievements() override {
    ++resets;
    DesktopPlatform::ResetAchievements();
  }
};

void FillList(AchievementsList& list, const std::vector<std::string>& keys) {
  std::vector<Achievement> entries;
  for (const std::string& key : keys) {
    Achievement entry;
    entry.key = key;
    entries.push_back(entry);
  }
  // Writes the entries through the reflected field. The ASSERT lines below leave only this helper,
  // not the test that called it.
  const engine::Field* field = engine::TypeRegistry::Instance().Find("AchievementsList")->FindField("achievements");
  ASSERT_NE(field, nullptr);
  ASSERT_TRUE(field->WriteFrom(&list, &entries));
}

class AchievementHandlerTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The player and scene data are reached through static instances, so they are cleared here and
    // again in TearDown to keep one test's data out of the next.
    PlayerData::instance(nullptr);
    SceneData::instance(nullptr);
    engine::App::SetDataFolder(engine::Files::Combine(PersistentFolder(), "app-data"));
    CoreLoop::Init();
    engine::SceneObject& platformObject = engine::SceneObject::Create("DesktopPlatform");
    platformObject.KeepAcrossLoads();
    platform = &platformObject.AddComponent<RecordingPlatform>();
    // The stores are shared with the platform, so a test can plant an unlock or count saves from
    // outside while the platform uses the same object.
    platform->localSharedData = local;
    platform->roamingSharedData = roaming;
    // Two of these keys are accepted in the CORVESSA zone and three are refused there. The order
    // matters too, since awarding all follows it.
    FillList(list, {"HUNTER_1", "REVEREVU1", "REVEREVU3", "MAP", "ZAVIR"});
  }

  void TearDown() override {
    PlayerData::instance(nullptr);
    SceneData::instance(nullptr);
    EngineTest::TearDown();
  }

  // The title object as the title scene makes it, started, with the pop-up setting given.
  void MakeManager(int popups = 1) {
    engine::SceneObject& object = engine::SceneObject::Create("_GameManager");
    object.AddComponent<InputHandler>();
    handler = &object.AddComponent<AchievementHandler>();
    manager = &object.AddComponent<GameManager>();
    // The list, the setting and the listener are all in place before the first frame runs.
    handler->achievementsList = engine::Ref<AchievementsList>(&list);
    manager->gameSettings->showNativeAchievementPopups = popups;
    handler->AwardAchievementEvent.Add([this](const std::string& key) { heard.push_back(key); });
    Frames(1);
  }

  // Each call adds a new scene manager object and points the game manager at it, so the zone of
  // the last call counts.
  void EnterZone(GlobalEnums::MapZone zone) {
    auto& settings = engine::SceneObject::Create("_SceneManager").AddComponent<SceneManager>();
    settings.mapZone = zone;
    manager->sm = engine::Ref<SceneManager>(&settings);
  }

  std::shared_ptr<CountingStore> local = std::make_shared<CountingStore>();
  std::shared_ptr<CountingStore> roaming = std::make_shared<CountingStore>();
  // The handler refers to this member, which lives until after TearDown, as the fixture is
  // destroyed last.
  AchievementsList list;
  RecordingPlatform* platform = nullptr;
  AchievementHandler* handler = nullptr;
  GameManager* manager = nullptr;
  std::vector<std::string> heard;
};

using Keys = std::vector<std::string>;

TEST_F(AchievementHandlerTest, TheContentPacksZoneAwardsOnlyItsOwnKeys) {
  MakeManager();
  EnterZone(GlobalEnums::MapZone::CORVESSA);
  handler->AwardAchievementToPlayer("REVEREVU3");
  handler->AwardAchievementToPlayer("HUNTER_1");
  // The refused key is stopped before the platform, so it leaves neither a push nor a stored flag,
  // only the warning.
  EXPECT_EQ(platform->pushed, Keys{"REVEREVU3"});
  EXPECT_EQ(heard, Keys{"REVEREVU3"});
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Achievement <b>HUNTER_1</b> can not be awarded in map zone <b>CORVESSA</b>"));
  EXPECT_FALSE(roaming->HasKey("HUNTER_1"));
  EXPECT_TRUE(roaming->GetBool("REVEREVU3", false)) << "the platform records the unlock in its roaming store";
}

TEST_F(AchievementHandlerTest, OtherZonesAllowEveryKnownKey) {
  MakeManager();
  EnterZone(GlobalEnums::MapZone::CROSSROADS);
  // The same key passes in both zones: the content pack's keys are not confined to their own zone,
  // only the others are kept out of it.
  EXPECT_TRUE(handler->CanAwardAchievement("REVEREVU1"));
  handler->AwardAchievementToPlayer("REVEREVU1");
  handler->AwardAchievementToPlayer("HUNTER_1");
  EXPECT_EQ(platform->pushed, (Keys{"REVEREVU1", "HUNTER_1"}));
  EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

TEST_F(AchievementHandlerTest, WithoutAGameManagerEveryKeyPassesTheZoneCheckButNobodyHears) {
  engine::SceneObject& object = engine::SceneObject::Create("Handler Alone");
  handler = &object.AddComponent<AchievementHandler>();
  handler->achievementsList = engine::Ref<AchievementsList>(&list);
  handler->AwardAchievementEvent.Add([this](const std::string& key) { heard.push_back(key); });
  Frames(1);
  // Even a key missing from the list passes, because this check looks at the zone alone; the list
  // is consulted when awarding.
  for (const char* key : {"HUNTER_1", "REVEREVU3", "NOT_A_KEY"}) EXPECT_TRUE(handler->CanAwardAchievement(key)) << key;
  handler->AwardAchievementToPlayer("HUNTER_1");
  EXPECT_EQ(platform->pushed, Keys{"HUNTER_1"});
  EXPECT_TRUE(heard.empty()) << "no game manager, no settings that ask for the event";
}

TEST_F(AchievementHandlerTest, AKeyThePlatformReportsUnlockedIsNeitherPushedNorAnnounced) {
  MakeManager();
  // The flag is planted straight into the store, so the key counts as unlocked without any push
  // having been recorded.
  roaming->SetBool("MAP", true);
  handler->AwardAchievementToPlayer("MAP");
  EXPECT_TRUE(platform->pushed.empty());
  EXPECT_TRUE(heard.empty());
  EXPECT_TRUE(handler->AchievementWasAwarded("MAP"));
}

TEST_F(AchievementHandlerTest, OnlyPopupSettingOneRaisesTheEvent) {
  const struct {
    int setting;
    Keys heard;
  } cases[] = {{0, {}}, {1, {"ZAVIR"}}, {2, {}}};
  MakeManager();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.setting);
    // Without emptying the store, ZAVIR would still be unlocked from the row before and the second
    // row would push nothing.
    roaming->DeleteAll();
    platform->pushed.clear();
    heard.clear();
    manager->gameSettings->showNativeAchievementPopups = c.setting;
    handler->AwardAchievementToPlayer("ZAVIR");
    EXPECT_EQ(platform->pushed, Keys{"ZAVIR"}) << "the unlock is pushed whatever the setting";
    EXPECT_EQ(heard, c.heard);
  }
}

TEST_F(AchievementHandlerTest, QueuedKeysAreAwardedOnceEachAndRefusedOnesAreDropped) {
  MakeManager();
  EnterZone(GlobalEnums::MapZone::CORVESSA);
  handler->AwardQueuedAchievements();
  EXPECT_TRUE(platform->pushed.empty()) << "an empty queue awards nothing";

  for (const char* key : {"REVEREVU3", "HUNTER_1", "REVEREVU3", "NOT_A_KEY", "REVEREVU1"}) handler->QueueAchievement(key);
  // Five calls leave four entries: the repeated key is dropped on queueing and keeps its first
  // place. Neither the zone nor the list is checked yet, so the refused and the unknown key are
  // still queued.
  EXPECT_EQ(handler->queuedAchievements, (Keys{"REVEREVU3", "HUNTER_1", "NOT_A_KEY", "REVEREVU1"}));
  handler->AwardQueuedAchievements();
  // HUNTER_1 falls to the zone and NOT_A_KEY to the list, yet the whole queue is emptied.
  EXPECT_EQ(platform->pushed, (Keys{"REVEREVU3", "REVEREVU1"}));
  EXPECT_TRUE(handler->queuedAchievements.empty());

  // This zone would accept HUNTER_1, so a third push would show that the refused key had been
  // kept.
  EnterZone(GlobalEnums::MapZone::CROSSROADS);
  handler->AwardQueuedAchievements();
  EXPECT_EQ(platform->pushed, (Keys{"REVEREVU3", "REVEREVU1"})) << "the zone's refusal is not retried later";
}

TEST_F(AchievementHandlerTest, AwardAllFollowsTheListAndSkipsUnlockedKeys) {
  MakeManager();
  roaming->SetBool("REVEREVU3", true);
  handler->AwardAllAchievements();
  EXPECT_EQ(platform->pushed, (Keys{"HUNTER_1", "REVEREVU1", "MAP", "ZAVIR"}));
  // The listener hears the same keys in the same order as the platform, one event for each push.
  EXPECT_EQ(heard, platform->pushed);
}

TEST_F(AchievementHandlerTest, AwardAllInTheContentPacksZoneKeepsToItsWhiteList) {
  MakeManager();
  EnterZone(GlobalEnums::MapZone::CORVESSA);
  handler->AwardAllAchievements();
  EXPECT_EQ(platform->pushed, (Keys{"REVEREVU1", "REVEREVU3"}));
  // Five keys in the list less two allowed make three refusals, one warning for each.
  EXPECT_EQ(log.Count(LogLevel::Warning), 3);
}

TEST_F(AchievementHandlerTest, AKeyMissingFromTheListWasNeverAwardedWhateverThePlatformHolds) {
  MakeManager();
  log.Clear();  // the manager's report of the camera hub these tests have not
  // The platform holds the flag, but the list is asked first, so the key still counts as not
  // awarded.
  roaming->SetBool("NOT_A_KEY", true);
  EXPECT_FALSE(handler->AchievementWasAwarded("NOT_A_KEY"));
  handler->AwardAchievementToPlayer("NOT_A_KEY");
  EXPECT_TRUE(platform->pushed.empty());
  EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0) << "an unknown key is ignored quietly";
}

TEST_F(AchievementHandlerTest, ANullKeyIsLookedUpAsTheEmptyKey) {
  MakeManager();
  // A default string_view has a null data pointer and length 0; the handler must take it by its
  // length and not read through the pointer.
  handler->AwardAchievementToPlayer(std::string_view());
  EXPECT_TRUE(platform->pushed.empty()) << "the list has no empty key";
  FillList(list, {"", "MAP"});
  // FillList changes the field behind the list's back, and the list has been searched already, so
  // it is told to take up its new entries.
  list.OnValidate();
  handler->AwardAchievementToPlayer(std::string_view());
  EXPECT_EQ(platform->pushed, Keys{""});
  EXPECT_TRUE(handler->AchievementWasAwarded(std::string_view()));
}

TEST_F(AchievementHandlerTest, FlushingSavesTheLocalStoreOnly) {
  MakeManager();
  // Compared as differences, since starting the manager may have saved before.
  const int localBefore = local->saves;
  const int roamingBefore = roaming->saves;
  handler->FlushRecordsToDisk();
  EXPECT_EQ(local->saves, localBefore + 1);
  EXPECT_EQ(roaming->saves, roamingBefore);
}

TEST_F(AchievementHandlerTest, ResettingWithoutAStoreBackEndKeepsThePlatformsFlags) {
  MakeManager();
  handler->AwardAchievementToPlayer("MAP");
  handler->AwardAchievementToPlayer("ZAVIR");
  handler->ResetAllAchievements();
  // The reset does reach the platform, but with no back-end to carry it out the roaming flags
  // stay, so both keys still count as awarded.
  EXPECT_EQ(platform->resets, 1);
  EXPECT_TRUE(handler->AchievementWasAwarded("MAP"));
  EXPECT_TRUE(handler->AchievementWasAwarded("ZAVIR"));
  EXPECT_FALSE(handler->AchievementWasAwarded("HUNTER_1"));
}

TEST_F(AchievementHandlerTest, AThrowingListenerIsLoggedAndTheOthersAndTheQueueGoOn) {
  MakeManager();
  // This listener stands between the one from MakeManager and the one below, so the check on later
  // shows that a raise goes on past a throw.
  handler->AwardAchievementEvent.Add([](const std::string& key) { throw std::runtime_error("popup broke on " + key); });
  Keys later;
  handler->AwardAchievementEvent.Add([&later](const std::string& key) { later.push_back(key); });
  handler->QueueAchievement("MAP");
  handler->QueueAchievement("ZAVIR");
  handler->AwardQueuedAchievements();
  EXPECT_EQ(platform->pushed, (Keys{"MAP", "ZAVIR"}));
  // The second key shows that the queue also goes on after the first key's listener threw.
  EXPECT_EQ(heard, (Keys{"MAP", "ZAVIR"}));
  EXPECT_EQ(later, (Keys{"MAP", "ZAVIR"}));
  EXPECT_TRUE(log.Contains(LogLevel::Exception, "popup broke on MAP"));
  EXPECT_TRUE(log.Contains(LogLevel::Exception, "popup broke on ZAVIR"));
}

TEST(AchievementAwardEventTest, ListenersRemovedDuringARaiseAreSkippedAndNewOnesWait) {
  AchievementAwardEvent event;
  Keys calls;
  // Declared before the first listener, which captures it by reference and so sees the token
  // assigned further down.
  AchievementAwardEvent::Token second = 0;
  event.Add([&](const std::string& key) {
    calls.push_back("first " + key);
    // In raise A this removes a listener that was due next, and it must not be called any more. In
    // raise B the token is already gone and removing it again must do nothing.
    event.Remove(second);
    event.Add([&](const std::string& k) { calls.push_back("added " + k); });
  });
  second = event.Add([&](const std::string& key) { calls.push_back("second " + key); });
  event.Raise("A");
  event.Raise("B");
  // The listener added during A is first heard in B, and the one added during B is not heard at
  // all.
  EXPECT_EQ(calls, (Keys{"first A", "first B", "added B"}));
}

TEST(AchievementAwardEventTest, SubscriptionsFromManyThreadsAreAllKept) {
  constexpr int Threads = 8;
  constexpr int PerThread = 100;
  AchievementAwardEvent event;
  std::atomic<int> calls{0};
  std::vector<std::thread> workers;
  for (int t = 0; t < Threads; ++t) {
    workers.emplace_back([&] {
      for (int i = 0; i < PerThread; ++i) {
        // Every second one is taken away again, interleaved with the other threads' adds.
        const AchievementAwardEvent::Token token = event.Add([&calls](const std::string&) { ++calls; });
        // Each thread keeps the 50 subscriptions with even i. A lost add, or a token given to two
        // threads, would move the total away from 8 x 100 / 2 = 400.
        if (i % 2 == 1) event.Remove(token);
      }
    });
  }
  // All threads must have ended before the count is taken, or it would still be changing.
  for (std::thread& worker : workers) worker.join();
  EXPECT_EQ(event.Count(), static_cast<size_t>(Threads * PerThread / 2));
  event.Raise("MAP");
  EXPECT_EQ(calls.load(), Threads * PerThread / 2);
}

}  // namespace
