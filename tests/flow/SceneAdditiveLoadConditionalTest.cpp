/*
 * Checks which scene a conditional loader picks when it is enabled: its main scene, its
 * alternative or none. A test sets up the world through the game manager, the static last-entered
 * gate and the player data, then enables a configured loader and reads the static queue and the
 * chosen name. Nothing is really loaded, because the loader only queues itself. A small second
 * fixture covers the teleport map when its resource is absent.
 */
#include "flow/SceneAdditiveLoadConditional.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/SceneObject.h"
#include "flow/GameManager.h"
#include "flow/SceneTeleportMap.h"
#include "flow/TransitionPoint.h"
#include "tests/flow/GameManagerFixture.h"

namespace {

// Conditional loads during a transition only queue themselves, so the queue shows the choice.
class SceneAdditiveLoadConditionalTest : public flowtest::GameManagerTest {
 protected:
  void SetUp() override {
    GameManagerTest::SetUp();
    manager = &MakeManager();
    // These values are static and outlive a single test, so each test starts by setting them
    // again.
    SceneAdditiveLoadConditional::loadInSequence = true;
    TransitionPoint::lastEntered = "";
  }

  SceneAdditiveLoadConditional& Enable(const std::function<void(SceneAdditiveLoadConditional&)>& configure) {
    engine::SceneObject& object = engine::SceneObject::Create("Boss Loader");
    // The object stays inactive while the component is added and configured, because the loader
    // makes its choice when it is enabled. On an active object it would choose before the
    // conditions were in place.
    object.SetActive(false);
    auto& load = object.AddComponent<SceneAdditiveLoadConditional>();
    load.sceneNameToLoad = "Room_1_boss";
    load.altSceneNameToLoad = "Room_1_alt";
    configure(load);
    object.SetActive(true);
    return load;
  }

  GameManager* manager = nullptr;
};

struct ChoiceCase {
  const char* name;
  // Runs after the per-row reset and before the loader is enabled, so it decides the state that
  // the conditions see.
  std::function<void(GameManager&)> world;
  std::function<void(SceneAdditiveLoadConditional&)> configure;
  const char* queued;  // "" when nothing queues
};

TEST_F(SceneAdditiveLoadConditionalTest, ChoosesTheMainTheAlternativeOrNothing) {
  const ChoiceCase cases[] = {
      {"no conditions: main", [](GameManager&) {}, [](SceneAdditiveLoadConditional&) {}, "Room_1_boss"},
      {"empty scene name: inert", [](GameManager&) {},
       [](SceneAdditiveLoadConditional& c) { c.sceneNameToLoad.clear(); }, ""},
      {"failed bool, no alternative: nothing", [](GameManager&) {},
       [](SceneAdditiveLoadConditional& c) {
         // The untouched player data does not meet this condition, and with the alternative
         // cleared there is nothing left to queue.
         c.needsPlayerDataBool = "hasDash";
         c.playerDataBoolValue = true;
         c.altSceneNameToLoad.clear();
       },
       ""},
      {"failed bool: alternative", [](GameManager&) {},
       [](SceneAdditiveLoadConditional& c) {
         c.needsPlayerDataBool = "hasDash";
         c.playerDataBoolValue = true;
       },
       "Room_1_alt"},
      {"int must differ and does", [](GameManager& m) { m.SetPlayerDataInt("geo", 3); },
       [](SceneAdditiveLoadConditional& c) {
         // With isIntValue false the comparison is turned round: geo is 3, the value is 5, they
         // differ, and the main scene is taken.
         c.needsPlayerDataInt = "geo";
         c.playerDataIntValue = 5;
         c.isIntValue = false;
       },
       "Room_1_boss"},
      {"one failing extra bool test is evaluated", [](GameManager&) {},
       [](SceneAdditiveLoadConditional& c) { c.extraBoolTests = {{"hasWalljump", true}}; }, "Room_1_alt"},
      {"one failing extra int test is skipped", [](GameManager&) {},
       [](SceneAdditiveLoadConditional& c) {
         // Geo is 3 here, so 3 >= 100 would fail and lead to the alternative. The main scene shows
         // that a list with a single int test is not evaluated.
         c.extraIntTests = {{"geo", "", 100, SceneAdditiveLoadConditional::IntTest::TestType::MoreOrEqual}};
       },
       "Room_1_boss"},
      {"two int tests compare player data with player data", [](GameManager& m) {
         m.SetPlayerDataInt("geo", 7);
         m.SetPlayerDataInt("health", 5);
       },
       [](SceneAdditiveLoadConditional& c) {
         // Where a second name is given, its value is used and the number is ignored: 7 > 5
         // passes, although 7 > 1000 would not. The second test names no other field, so it
         // compares health with the number: 5 == 5.
         c.extraIntTests = {{"geo", "health", 1000, SceneAdditiveLoadConditional::IntTest::TestType::More},
                            {"health", "", 5, SceneAdditiveLoadConditional::IntTest::TestType::Equal}};
       },
       "Room_1_boss"},
      {"door trigger not the last gate: alternative", [](GameManager&) { TransitionPoint::lastEntered = "left1"; },
       [](SceneAdditiveLoadConditional& c) { c.doorTrigger = "door1"; }, "Room_1_alt"},
      {"door trigger ignored through the dream gate", [](GameManager& m) {
         // The last gate does not match the door and would lead to the alternative, but an entry
         // through the dream gate sets that condition aside.
         TransitionPoint::lastEntered = "left1";
         m.entryGateName = "dreamGate";
       },
       [](SceneAdditiveLoadConditional& c) { c.doorTrigger = "door1"; }, "Room_1_boss"},
  };
  for (const ChoiceCase& row : cases) {
    SCOPED_TRACE(row.name);
    // The queue and the gate names are reset for each row, but the player data is not. A geo value
    // set by one row is still there in later ones, so the order of the rows matters.
    SceneAdditiveLoadConditional::additiveSceneLoads.clear();
    manager->entryGateName.clear();
    TransitionPoint::lastEntered.clear();
    row.world(*manager);
    SceneAdditiveLoadConditional& load = Enable(row.configure);
    if (std::string(row.queued).empty()) {
      EXPECT_TRUE(SceneAdditiveLoadConditional::additiveSceneLoads.empty());
    } else {
      ASSERT_EQ(SceneAdditiveLoadConditional::additiveSceneLoads.size(), 1u);
      EXPECT_EQ(load.SceneNameToLoad(), row.queued);
    }
    // Being queued does not count as loaded.
    EXPECT_FALSE(load.sceneLoaded);
  }
}

TEST_F(SceneAdditiveLoadConditionalTest, StoredSaveStateSkipsTheExtraTestsOnLaterVisits) {
  PersistentBoolData state{"Boss Loader", "Room_1", false, false};
  auto configure = [&state](SceneAdditiveLoadConditional& c) {
    c.saveStateData = state;
    // The first visit passes because hasWalljump is still false. Setting it to true afterwards
    // would make the same test fail, so the second loader can choose the main scene only by
    // skipping it. It recognises the earlier visit by the stored state, which has the same id and
    // scene.
    c.extraBoolTests = {{"hasWalljump", false}};
  };
  Enable(configure);
  ASSERT_EQ(SceneAdditiveLoadConditional::additiveSceneLoads.size(), 1u) << "first visit passes its tests";
  manager->SetPlayerDataBool("hasWalljump", true);
  SceneAdditiveLoadConditional& second = Enable(configure);
  EXPECT_TRUE(second.skipExtraTests);
  EXPECT_EQ(second.SceneNameToLoad(), "Room_1_boss") << "the failing extra test is not asked again";
}

class SceneTeleportMapTest : public testsupport::EngineTest {};

TEST_F(SceneTeleportMapTest, WithoutTheResourceEveryOperationDoesNothing) {
  SceneTeleportMap::AddTransitionGate("Room_1", "left1");
  // Without the resource the version is not kept: the getter below answers -1 and not 4.
  SceneTeleportMap::LintVer(4);
  EXPECT_EQ(SceneTeleportMap::LintVer(), -1);
  EXPECT_EQ(SceneTeleportMap::GetTeleportMap(), nullptr);
}

}  // namespace
