#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Destroy.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/fsm/Machine.h"
#include "engine/fsm/OwnerObject.h"
#include "engine/scene/Scenes.h"

#include "persistence/GetPersistentBool.h"
#include "persistence/GetPersistentBoolFromSaveData.h"
#include "persistence/PersistentBoolItem.h"
#include "persistence/PersistentIntItem.h"
#include "flow/GameManager.h"
#include "persistence/SceneData.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::LogLevel;
using engine::Machine;
using engine::Scene;
using engine::SceneObject;
using engine::Scenes;
using engine::VarType;

// A machine with the one variable an item looks for, and a "RESET" transition from its idle
// state so that a reset can be seen.
Machine& AddMachine(SceneObject& object, const char* variable, VarType type) {
  auto& machine = object.AddComponent<Machine>();
  machine.Variables().Add(variable, type);
  machine.AddState("Idle").AddTransition("RESET", "WasReset");
  machine.AddState("WasReset");
  return machine;
}

// The room: a lever (flag item on "Activated"), a counter (int item on "Value"), and a flag
// item whose record names its own key.
void RegisterRoom(const std::string& sceneName) {
  Scenes::Register(sceneName, [](Scene& scene) {
    SceneObject& lever = SceneObject::CreateIn(scene, "Lever");
    AddMachine(lever, "Activated", VarType::Bool);
    lever.AddComponent<PersistentBoolItem>();

    SceneObject& counter = SceneObject::CreateIn(scene, "Counter");
    AddMachine(counter, "Value", VarType::Int);
    auto& item = counter.AddComponent<PersistentIntItem>();
    item.semiPersistent = true;

    SceneObject& wall = SceneObject::CreateIn(scene, "Wall");
    AddMachine(wall, "Activated", VarType::Bool);
    auto& wallItem = wall.AddComponent<PersistentBoolItem>();
    wallItem.persistentBoolData->id = "Breakable Wall";
    wallItem.persistentBoolData->sceneName = "Other_Room";
  });
}

// Built inactive: machines bind their parameters, and items look for machines, when activated.
SceneObject& Inactive(const char* name) { return SceneObject::CreateIn(engine::World::ActiveScene(), name, false); }

Machine& MachineOf(const char* objectName) {
  SceneObject* object = engine::World::FindByName(objectName);
  EXPECT_NE(object, nullptr) << objectName;
  return *object->Get<Machine>();
}

class PersistentItemTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    SceneData::instance(nullptr);
    engine::SceneObject& manager = engine::SceneObject::Create("_GameManager");
    // The rooms here are bare (no tile map, menus or hero): the automatic level start of a
    // plain load would only report what they lack.
    manager.AddComponent<GameManager>().waitForManualLevelStart = true;
    manager.KeepAcrossLoads();
    log.Clear();  // a manager without its input and achievement handlers says so
  }
  void TearDown() override {
    SceneData::instance(nullptr);
    EngineTest::TearDown();
  }

  // Loads (or reloads) the room and runs until its objects have started.
  void LoadRoom(const std::string& sceneName) {
    Scenes::Load(sceneName);
    Frames(2);
  }
  void Save() { GameManager::instance()->SavePersistentObjects.Raise(); }
};

TEST_F(PersistentItemTest, ValuesSurviveASceneReload) {
  RegisterRoom("Crossroads_01_boss");
  LoadRoom("Crossroads_01_boss");

  // Nothing stored yet: the items take their values from their machines.
  EXPECT_FALSE(MachineOf("Lever").Variables().GetBool("Activated"));
  EXPECT_EQ(MachineOf("Counter").Variables().GetInt("Value"), 0);
  EXPECT_TRUE(SceneData::instance().persistentBoolItems.empty());

  MachineOf("Lever").Variables().SetBool("Activated", true);
  MachineOf("Counter").Variables().SetInt("Value", 3);
  MachineOf("Wall").Variables().SetBool("Activated", true);
  Save();

  // The keys: the object's name and the base scene name, unless the record names its own.
  const SceneData& data = SceneData::instance();
  ASSERT_EQ(data.persistentBoolItems.size(), 2u);
  EXPECT_EQ(data.persistentBoolItems[0]->id, "Lever");
  EXPECT_EQ(data.persistentBoolItems[0]->sceneName, "Crossroads_01");
  EXPECT_TRUE(data.persistentBoolItems[0]->activated);
  EXPECT_EQ(data.persistentBoolItems[1]->id, "Breakable Wall");
  EXPECT_EQ(data.persistentBoolItems[1]->sceneName, "Other_Room");
  ASSERT_EQ(data.persistentIntItems.size(), 1u);
  EXPECT_EQ(data.persistentIntItems[0]->id, "Counter");
  EXPECT_EQ(data.persistentIntItems[0]->value, 3);
  EXPECT_TRUE(data.persistentIntItems[0]->semiPersistent);

  LoadRoom("Crossroads_01_boss");
  EXPECT_TRUE(MachineOf("Lever").Variables().GetBool("Activated"));
  EXPECT_EQ(MachineOf("Counter").Variables().GetInt("Value"), 3);
  EXPECT_TRUE(MachineOf("Wall").Variables().GetBool("Activated"));
  EXPECT_EQ(log.Count(LogLevel::Error), 0);

  // Saving again replaces the entries in place: the same keys, no new ones.
  Save();
  EXPECT_EQ(SceneData::instance().persistentBoolItems.size(), 2u);
  EXPECT_EQ(SceneData::instance().persistentIntItems.size(), 1u);
}

TEST_F(PersistentItemTest, TheSameRoomUnderAnotherSuffixSharesItsRecords) {
  RegisterRoom("Crossroads_01");
  RegisterRoom("Crossroads_01_preload");
  LoadRoom("Crossroads_01");
  MachineOf("Lever").Variables().SetBool("Activated", true);
  Save();
  LoadRoom("Crossroads_01_preload");
  EXPECT_TRUE(MachineOf("Lever").Variables().GetBool("Activated"));
}

TEST_F(PersistentItemTest, DeathResetsSemiPersistentItemsOnly) {
  RegisterRoom("Room");
  LoadRoom("Room");
  MachineOf("Lever").Variables().SetBool("Activated", true);
  MachineOf("Counter").Variables().SetInt("Value", 5);
  Save();

  GameManager::instance()->ResetSemiPersistentObjects.Raise();
  // The counter item is semi-persistent: its record (the stored object itself) reads -1 and
  // its machine heard "RESET"; the lever is untouched.
  EXPECT_EQ(SceneData::instance().persistentIntItems[0]->value, -1);
  EXPECT_EQ(MachineOf("Counter").ActiveStateName(), "WasReset");
  EXPECT_EQ(MachineOf("Lever").ActiveStateName(), "Idle");
  EXPECT_TRUE(SceneData::instance().persistentBoolItems[0]->activated);
}

TEST_F(PersistentItemTest, DisabledItemsNoLongerSave) {
  RegisterRoom("Room");
  LoadRoom("Room");
  engine::World::FindByName("Lever")->SetActive(false);
  Save();
  EXPECT_EQ(SceneData::instance().FindPersistentBoolItemInList(PersistentBoolData{"Lever", "Room", false, false}), -1);
  EXPECT_EQ(SceneData::instance().persistentIntItems.size(), 1u);
}

TEST_F(PersistentItemTest, DontSaveReportsButStoresNothing) {
  SceneObject& object = Inactive("Chest");
  auto& item = object.AddComponent<PersistentBoolItem>();
  item.dontSave = true;
  int asked = 0;
  item.OnGetSaveState.Add([&](bool& value) {
    ++asked;
    value = true;
  });
  object.SetActive(true);
  Frames(1);
  const int askedAtStart = asked;
  EXPECT_EQ(askedAtStart, 1);  // nothing stored: the object reported its value
  Save();
  EXPECT_EQ(asked, 2);
  EXPECT_TRUE(item.persistentBoolData->activated);
  EXPECT_TRUE(SceneData::instance().persistentBoolItems.empty());
  // With handlers attached the item never looks for a machine.
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(PersistentItemTest, StoredValueGoesToTheObjectsOwnHandlers) {
  auto stored = std::make_shared<PersistentBoolData>();
  stored->id = "Gate";
  stored->sceneName = engine::World::ActiveScene().Name();
  stored->activated = true;
  SceneData::instance().SaveMyState(stored);

  SceneObject& object = Inactive("Gate");
  auto& item = object.AddComponent<PersistentBoolItem>();
  bool applied = false;
  int calls = 0;
  item.OnSetSaveState.Add([&](bool value) {
    applied = value;
    ++calls;
  });
  item.OnGetSaveState.Add([](bool&) {});
  object.SetActive(true);
  Frames(1);
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(applied);
  EXPECT_TRUE(item.persistentBoolData->activated);
}

TEST_F(PersistentItemTest, MissingMachineIsLoggedAndResetWarns) {
  SceneObject& object = SceneObject::Create("Bare");
  auto& item = object.AddComponent<PersistentBoolItem>();
  item.semiPersistent = true;
  object.SetActive(false);
  object.SetActive(true);  // subscribes the reset step now that semiPersistent is set
  EXPECT_GE(log.Count(LogLevel::Error), 1);
  GameManager::instance()->ResetSemiPersistentObjects.Raise();
  EXPECT_TRUE(
      log.Contains(LogLevel::Warning, "Persistent Bool Item - Couldn't reset value on FSM because it's missing."));

  SceneObject& counterObject = SceneObject::Create("BareCounter");
  auto& counter = counterObject.AddComponent<PersistentIntItem>();
  counter.semiPersistent = true;
  counterObject.SetActive(false);
  counterObject.SetActive(true);
  GameManager::instance()->ResetSemiPersistentObjects.Raise();
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Persistent Int Item - Couldn't reset value on FSM because it's missing."));
}

TEST_F(PersistentItemTest, ItemNamesItsValueType) {
  SceneObject& object = SceneObject::Create("Both");
  auto& flag = object.AddComponent<PersistentBoolItem>();
  auto& counter = object.AddComponent<PersistentIntItem>();
  IPersistentItem& a = flag;
  IPersistentItem& b = counter;
  EXPECT_EQ(a.GetValueTypeName(), "Boolean");
  EXPECT_EQ(b.GetValueTypeName(), "Int32");
}

// ---- the two actions ------------------------------------------------------------------------

class PersistentBoolActionTest : public PersistentItemTest {};

TEST_F(PersistentBoolActionTest, GetPersistentBoolReadsTheLiveRecord) {
  SceneObject& object = Inactive("Switch");
  auto& item = object.AddComponent<PersistentBoolItem>();
  item.OnGetSaveState.Add([](bool&) {});
  item.persistentBoolData->activated = true;  // live, never stored
  auto& machine = object.AddComponent<Machine>();
  machine.Variables().Add("Result", VarType::Bool);
  auto& action = machine.AddState("Read").Add<GetPersistentBool>();
  action.target = engine::OwnerObject::Owner();
  action.storeValue = engine::BoolParam::FromVariable("Result");
  object.SetActive(true);
  Frames(2);
  EXPECT_TRUE(machine.Variables().GetBool("Result"));
  EXPECT_TRUE(SceneData::instance().persistentBoolItems.empty());
}

TEST_F(PersistentBoolActionTest, FromSaveDataLooksUpTheStoredKey) {
  auto stored = std::make_shared<PersistentBoolData>();
  stored->id = "Lever";
  stored->sceneName = "Crossroads_01";
  stored->activated = true;
  SceneData::instance().SaveMyState(stored);

  struct Case {
    const char* sceneName;
    const char* id;
    bool expected;
  };
  const Case cases[] = {
      {"crossroads_01", "Lever", true},   // scene names ignore letter case
      {"Crossroads_01", "lever", false},  // ids do not
      {"Crossroads_02", "Lever", false},  // never stored
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.sceneName) + "/" + c.id);
    SceneObject& object = Inactive("Reader");
    auto& machine = object.AddComponent<Machine>();
    // Starts true, so that a false result shows the action wrote it.
    (void)machine.Variables().Add("Result", VarType::Bool)->Set(engine::Variant(true));
    auto& action = machine.AddState("Read").Add<GetPersistentBoolFromSaveData>();
    action.SceneName = engine::StringParam(std::string(c.sceneName));
    action.ID = engine::StringParam(std::string(c.id));
    action.StoreValue = engine::BoolParam::FromVariable("Result");
    EXPECT_FALSE(action.ShouldHideDirect());
    object.SetActive(true);
    Frames(2);
    EXPECT_EQ(machine.Variables().GetBool("Result"), c.expected);
    engine::DestroyNow(object);
  }
}

TEST_F(PersistentBoolActionTest, FromSaveDataTakesTheKeyOfATargetItem) {
  auto stored = std::make_shared<PersistentBoolData>();
  stored->id = "Door";
  stored->sceneName = "Town";
  stored->activated = true;
  SceneData::instance().SaveMyState(stored);

  SceneObject& door = Inactive("Door");
  auto& item = door.AddComponent<PersistentBoolItem>();
  item.persistentBoolData->sceneName = "Town";
  item.OnGetSaveState.Add([](bool&) {});

  SceneObject& reader = Inactive("Reader");
  auto& machine = reader.AddComponent<Machine>();
  machine.Variables().Add("Result", VarType::Bool);
  auto& action = machine.AddState("Read").Add<GetPersistentBoolFromSaveData>();
  action.Target = engine::OwnerObject::Given(&door);
  action.SceneName = engine::StringParam(std::string("Elsewhere"));
  action.ID = engine::StringParam(std::string("Nothing"));
  action.StoreValue = engine::BoolParam::FromVariable("Result");
  EXPECT_TRUE(action.ShouldHideDirect());
  door.SetActive(true);
  reader.SetActive(true);
  Frames(2);
  EXPECT_TRUE(machine.Variables().GetBool("Result"));
}

}  // namespace
