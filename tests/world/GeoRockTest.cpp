/*
 * Checks that a rock's remaining hits survive leaving a room and coming back. A test loads a room,
 * adds rocks whose machines hold a Hits variable, and activates the room, after which a stored
 * value has replaced the machine's own. Leaving raises the save event and then removes the room.
 * Between visits the number lives in SceneData, in a record that carries the object's name and the
 * room's name.
 */
#include "world/pickups/GeoRock.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/fsm/Machine.h"
#include "flow/GameManager.h"
#include "persistence/SceneData.h"
#include "tests/world/PickupsTestKit.h"

namespace {

using engine::Machine;
using engine::Scene;
using engine::SceneObject;

class GeoRockTest : public worldtest::PickupsTest {
 protected:
  // A loaded room that is not yet the active scene.
  Scene& Load(const std::string& name) { return engine::World::AddScene(name, 3); }
  // A rock whose machine starts with `hits`.
  Machine& Rock(Scene& room, const std::string& name, int hits) {
    // The object is built inactive, so the machine already has its Hits variable when the rock
    // component wakes.
    SceneObject& o = SceneObject::CreateIn(room, name, false);
    Machine& m = o.AddComponent<Machine>();
    m.Variables().Add("Hits", engine::VarType::Int);
    m.Variables().SetInt("Hits", hits);
    o.AddComponent<GeoRock>();
    o.SetActive(true);
    return m;
  }
  // Makes `room` the active scene and lets its objects start; the fixture's empty first room
  // goes once another is active.
  void Activate(Scene& room) {
    Scene* previous = &engine::World::ActiveScene();
    engine::World::SetActiveScene(room);
    if (previous != &room && previous->Name() == "Room_A") engine::World::RemoveScene(*previous);
    Step1();
  }
  // The game saves the room's objects, then the room goes.
  void Leave(Scene& room) {
    // The event comes first, since the rocks answer it by storing their hits, and a removed room
    // has none left to answer.
    gm->SavePersistentObjects.Raise();
    engine::World::RemoveScene(room);
  }
};

TEST_F(GeoRockTest, AFirstVisitKeepsTheMachinesHitsAndStoresThemAtTheNextSave) {
  Scene& room = Load("Crossroads_01");
  Machine& rock = Rock(room, "Geo Rock 1", 5);
  Activate(room);
  EXPECT_EQ(rock.Variables().GetInt("Hits"), 5);
  EXPECT_TRUE(SceneData::instance().geoRocks.empty()) << "nothing is stored before a save";
  gm->SavePersistentObjects.Raise();
  ASSERT_EQ(SceneData::instance().geoRocks.size(), 1u);
  const GeoRockData& stored = *SceneData::instance().geoRocks[0];
  EXPECT_EQ(stored.id, "Geo Rock 1");
  EXPECT_EQ(stored.sceneName, "Crossroads_01");
  EXPECT_EQ(stored.hitsLeft, 5);
}

TEST_F(GeoRockTest, ARockHitTwiceShowsTwoHitsFewerWhenTheRoomIsEnteredAgain) {
  Scene& first = Load("Crossroads_01");
  Machine& rock = Rock(first, "Geo Rock 1", 5);
  Activate(first);
  rock.Variables().SetInt("Hits", 3);
  Leave(first);

  Scene& again = Load("Crossroads_01");
  Machine& same = Rock(again, "Geo Rock 1", 5);
  Machine& other = Rock(again, "Geo Rock 2", 5);
  Activate(again);
  EXPECT_EQ(same.Variables().GetInt("Hits"), 3);
  EXPECT_EQ(other.Variables().GetInt("Hits"), 5) << "a rock of another name has its own record";
}

TEST_F(GeoRockTest, TheBossVersionOfARoomSharesTheBaseRoomsRecord) {
  Scene& first = Load("Crossroads_04");
  Machine& rock = Rock(first, "Geo Rock", 4);
  Activate(first);
  rock.Variables().SetInt("Hits", 0);
  Leave(first);

  Scene& boss = Load("Crossroads_04_boss");
  // The new machine starts with 4, so reading 0 shows that the "_boss" room found the base room's
  // record, and that a stored 0 counts as a record and not as a missing one.
  Machine& same = Rock(boss, "Geo Rock", 4);
  Activate(boss);
  EXPECT_EQ(same.Variables().GetInt("Hits"), 0) << "a spent rock is restored spent";
}

TEST_F(GeoRockTest, TwoRocksOfOneNameInOneRoomShareOneRecord) {
  Scene& first = Load("Crossroads_01");
  Machine& a = Rock(first, "Geo Rock", 4);
  Machine& b = Rock(first, "Geo Rock", 4);
  Activate(first);
  a.Variables().SetInt("Hits", 3);
  b.Variables().SetInt("Hits", 1);
  Leave(first);
  ASSERT_EQ(SceneData::instance().geoRocks.size(), 1u);
  // Both rocks write to the same record, so one value replaces the other. Which one stays is left
  // open: 3 or 1 may be stored, but both rocks of the next visit must then show that same number.
  const int stored = SceneData::instance().geoRocks[0]->hitsLeft;
  EXPECT_TRUE(stored == 3 || stored == 1);

  Scene& again = Load("Crossroads_01");
  Machine& c = Rock(again, "Geo Rock", 4);
  Machine& d = Rock(again, "Geo Rock", 4);
  Activate(again);
  EXPECT_EQ(c.Variables().GetInt("Hits"), stored);
  EXPECT_EQ(d.Variables().GetInt("Hits"), stored);
}

}  // namespace
