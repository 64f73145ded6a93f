// Scene data names the event, player-data and game-flow actions and their fields; the table is
// that stored interface, followed by the starting values that Reset gives.

#include <gtest/gtest.h>

#include <vector>

#include "actions/flow/MessageActions.h"
#include "actions/flow/RandomEventActions.h"
#include "actions/flow/SceneFlowActions.h"
#include "tests/actions/NamesKit.h"
#include "tests/support/TestWorld.h"

namespace {

using actionstest::NamedType;

// Each row pairs an action's type name with the names of its fields, and an action without fields
// has an empty list, as DestroyPersonalPools does. Similar fields are not spelled alike across
// types: SendEnemyMessage has "Target" where SendEventToGameObjectOptimized has "target", and the
// getters use storeValue where others use storeResult. Copy a name exactly and do not even them
// out, because the row stands for what scene data already holds.
const std::vector<NamedType>& Types() {
  // A function-local static is built on the first call and lives until the program ends, so the
  // reference returned below stays valid for every caller.
  static const std::vector<NamedType> rows = {
      {"SendRandomEventV3", {"events", "weights", "trackingInts", "eventMax", "trackingIntsMissed", "missedMax"}},
      {"SendRandomEventV2", {"events", "weights", "trackingInts", "eventMax"}},
      {"SendEventByScale", {"gameObject", "eventTarget", "xScale", "positiveEvent", "negativeEvent", "space"}},
      {"SendEventToGameObjectOptimized", {"target", "sendEvent", "everyFrame"}},
      {"SendEnemyMessage", {"Target", "EventString"}},
      {"SendMessageV2", {"gameObject", "delivery", "options", "functionCall", "everyFrame"}},
      {"SendMessageByTag", {"tag", "message"}},
      {"CallMethodProper", {"gameObject", "behaviour", "methodName", "parameters", "storeResult"}},
      {"GetEventSender", {"sentByGameObject"}},
      {"DebugLogDeprecatedEvent", {"logLevel", "sendToLog", "noteText"}},
      {"DebugLogConsole", {"logLevel", "text"}},
      {"GetPlayerDataBool", {"boolName", "storeValue"}},
      {"GetPlayerDataInt", {"gameObject", "intName", "storeValue"}},
      {"GetPlayerDataFloat", {"gameObject", "floatName", "storeValue"}},
      {"GetPlayerDataString", {"gameObject", "stringName", "storeValue"}},
      {"GetPlayerDataVector3", {"gameObject", "vector3Name", "storeValue"}},
      {"SetPlayerDataBool", {"boolName", "value"}},
      {"SetPlayerDataInt", {"intName", "value"}},
      {"SetPlayerDataFloat", {"gameObject", "floatName", "value"}},
      {"SetPlayerDataString", {"gameObject", "stringName", "value"}},
      {"SetPlayerDataVector3", {"gameObject", "vector3Name", "value"}},
      {"IncrementPlayerDataInt", {"gameObject", "intName"}},
      {"DecrementPlayerDataInt", {"gameObject", "intName"}},
      {"PlayerDataIntAdd", {"gameObject", "intName", "amount"}},
      {"PlayerDataBoolTest", {"gameObject", "boolName", "isTrue", "isFalse", "boolCheck"}},
      {"PlayerDataBoolAllTrue", {"gameObject", "stringVariables", "trueEvent", "falseEvent", "storeResult", "everyFrame"}},
      {"PlayerDataBoolTrueAndFalse", {"gameObject", "trueBool", "falseBool", "isTrue", "isFalse"}},
      {"WaitForBossLoad", {"sendEvent"}},
      {"WaitForFinishedEnteringScene", {"sendEvent"}},
      {"WaitForSceneLoadFinish", {"sendEvent"}},
      {"WaitForHeroInPosition", {"sendEvent", "skipIfAlreadyPositioned"}},
      {"GetHero", {"storeResult"}},
      {"GetRespawningHero", {"variable"}},
      {"SetRespawningHero", {"value"}},
      {"CheckCurrentMapZone", {"mapZone", "equalEvent", "notEqualEvent"}},
      {"CheckSceneName", {"sceneName", "equalEvent", "notEqualEvent"}},
      {"DestroyPersonalPools", {}},
      {"ReportGameEnding", {}},
      {"CheckCanDreamWarpInScene", {"trueEvent", "falseEvent"}},
      {"BeginSceneTransition", {"sceneName", "entryGateName", "entryDelay", "visualization", "preventCameraFadeOut"}},
      {"CheckGameState", {"playing", "otherwise", "everyFrame"}},
      {"SwitchOnPlatform", {"Standalone", "Switch", "PS4", "XB1", "Other"}},
      {"TimeLimitSet", {"timeDelay", "storeValue"}},
      {"TimeLimitCheck", {"storedValue", "aboveEvent", "belowEvent"}},
      {"WaitRandom", {"timeMin", "timeMax", "finishEvent", "realTime"}},
      {"RunGarbageCollector", {"finishEvent"}},
  };
  return rows;
}

// Adds nothing to the engine fixture; it exists so that these tests run under their own suite name
// with the engine set up around each one.
class FlowNamesTest : public testsupport::EngineTest {};

// All checking is done by the shared helper, so a new action or field is covered by editing the
// table and not this test.
TEST_F(FlowNamesTest, TypesAndFieldsKeepTheirStoredNames) { actionstest::ExpectStoredNames(Types()); }

// The actions here are plain locals that belong to no state or machine, so Reset has to work
// without an owner. What is read afterwards comes from construction and Reset alone.
TEST_F(FlowNamesTest, ResetGivesTheStartingValues) {
  SendRandomEventV3 v3;
  v3.Reset();
  // The two size checks are ASSERTs because the loop below indexes three entries of both lists;
  // going on with a shorter list would read past its end.
  ASSERT_EQ(v3.events.size(), 3u);
  ASSERT_EQ(v3.weights.Length(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    // Three unset events with a weight of 1 each give every slot the same share until the data
    // says otherwise.
    EXPECT_TRUE(v3.events[i].IsEmpty());
    EXPECT_FLOAT_EQ(v3.weights.Get(i), 1.0f);
  }
  SendMessageV2 message;
  message.Reset();
  // Both fields are compared as raw integers, so renumbering the choices behind them would change
  // what these defaults mean.
  EXPECT_EQ(message.delivery, 0);
  EXPECT_EQ(message.options, 1);
  BeginSceneTransition begin;
  begin.Reset();
  EXPECT_EQ(begin.sceneName.Value(), "");
  // The entry gate starts with a real name, so a transition whose data leaves this field out still
  // carries "left1".
  EXPECT_EQ(begin.entryGateName.Value(), "left1");
  EXPECT_EQ(begin.visualization.Value(), GameManager::SceneLoadVisualizations::Default);
  EXPECT_FALSE(begin.preventCameraFadeOut);
  WaitRandom wait;
  wait.Reset();
  // The default wait is a range from 0 to 1 and not a fixed time, with the real-time switch off.
  EXPECT_FLOAT_EQ(wait.timeMin.Value(), 0.0f);
  EXPECT_FLOAT_EQ(wait.timeMax.Value(), 1.0f);
  EXPECT_FALSE(wait.realTime);
  SendEventByScale scale;
  scale.Reset();
  EXPECT_TRUE(scale.xScale);
  EXPECT_EQ(scale.space, SendEventByScale::Space::World);
}

}  // namespace
