/*
 * Tests the map's pins, labels and room drawings, which decide on their state when their object is
 * activated. The tests therefore create an object inactive, add components, set up the player or
 * scene data, and then switch it on; after a change to the data, Reshow switches it off and on to
 * make it decide again. Pins and rooms recognise their scene by the name of their object, so names
 * such as "Room_A" must match the entries in the data lists. Both data singletons are replaced for
 * each test, which lets a test write to them freely.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteDraw.h"
#include "engine/render/Texture.h"
#include "engine/text/TextLabel.h"
#include "flow/GameManager.h"
#include "persistence/PersistentBoolData.h"
#include "persistence/PlayerData.h"
#include "persistence/SceneData.h"
#include "tests/support/TestWorld.h"
#include "ui/screens/DisplayOnWorldMapOnly.h"
#include "ui/screens/DovudFlamePin.h"
#include "ui/screens/FlamePin.h"
#include "ui/screens/GameMap.h"
#include "ui/screens/GrubPin.h"
#include "ui/screens/MapNextAreaDisplay.h"
#include "ui/screens/PositionShadeMarkerPerDoor.h"
#include "ui/screens/RoughMapRoom.h"

namespace {

using engine::SceneObject;

class MapPinsTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    PlayerData::instance(std::make_shared<PlayerData>());
    // Holds the saved state of scene objects, which the bottle pin reads; it is replaced together
    // with the player data so that stored bottles do not leak into other tests.
    SceneData::instance(std::make_shared<SceneData>());
  }
  void TearDown() override {
    PlayerData::instance(nullptr);
    SceneData::instance(nullptr);
    EngineTest::TearDown();
  }
  static PlayerData& Pd() { return PlayerData::instance(); }

  // Inactive, so that its components first decide when it is shown.
  static SceneObject& Hidden(const std::string& name) {
    // Activation has to come last: a component added to an active object could make its decision
    // before its fields and the player data are set.
    SceneObject& object = SceneObject::Create(name);
    object.SetActive(false);
    return object;
  }
  // The map pane opening again.
  static void Reshow(SceneObject& object) {
    object.SetActive(false);
    object.SetActive(true);
  }
};

TEST_F(MapPinsTest, AFlamePinShowsOnlyForItsOwnRitualLevelWhileTheCharmIsWorn) {
  // The first row meets every condition and each later row breaks one of them, so a failure points
  // to the condition that was lost.
  struct Row {
    const char* label;
    float level;
    int childLevel;
    bool collectedHere;
    int collected;
    bool charm;
    bool shown;
  };
  const Row rows[] = {
      {"its level, flame missing", 2.0f, 2, false, 1, true, true},
      {"another level", 2.0f, 3, false, 0, true, false},
      {"collected here", 2.0f, 2, true, 1, true, false},
      {"all flames in", 2.0f, 2, false, 3, true, false},
      {"charm off", 2.0f, 2, false, 0, false, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.label);
    // The object's name is the scene name that is looked up in scenesFlameCollected.
    SceneObject& pin = Hidden("Room_A");
    auto& sprite = pin.AddComponent<engine::SpriteDraw>();
    pin.AddComponent<FlamePin>().level = row.level;
    Pd().zavirChildLevel = row.childLevel;
    Pd().scenesFlameCollected = row.collectedHere ? std::vector<std::string>{"Room_A"} : std::vector<std::string>{};
    Pd().flamesCollected = row.collected;
    // Fixed at 3, so the row with three flames collected is the one where none is missing.
    Pd().flamesRequired = 3;
    Pd().equippedCharm_40 = row.charm;
    pin.SetActive(true);
    // A pin that should not show switches its own object off while it is being activated, so
    // OwnActive tells the outcome straight after SetActive(true).
    EXPECT_EQ(pin.OwnActive(), row.shown);
    if (row.shown) {
      EXPECT_TRUE(sprite.Enabled());
    }
  }
}

TEST_F(MapPinsTest, TheSpecialFlamePinNeedsLevelThreeTheCharmAMissingFlameAndItsFlameNotTaken) {
  // There is no level field here: the pin asks for child level 3 by itself, and gotBrummsFlame
  // takes the place of the list of scenes. Again a single condition is broken in each row after
  // the first.
  struct Row {
    const char* label;
    int childLevel;
    bool charm;
    int collected;
    bool taken;
    bool shown;
  };
  const Row rows[] = {
      {"all conditions", 3, true, 2, false, true},
      {"level two", 2, true, 2, false, false},
      {"charm off", 3, false, 2, false, false},
      {"flames complete", 3, true, 3, false, false},
      {"its flame taken", 3, true, 2, true, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.label);
    SceneObject& pin = Hidden("Flame Pin");
    auto& sprite = pin.AddComponent<engine::SpriteDraw>();
    pin.AddComponent<DovudFlamePin>();
    Pd().zavirChildLevel = row.childLevel;
    Pd().equippedCharm_40 = row.charm;
    Pd().flamesCollected = row.collected;
    Pd().flamesRequired = 3;
    Pd().gotBrummsFlame = row.taken;
    pin.SetActive(true);
    EXPECT_EQ(pin.OwnActive(), row.shown);
    // Checked for hidden pins too, since hiding goes through the object and not through the
    // renderer.
    EXPECT_TRUE(sprite.Enabled()) << "the renderer comes back on either way";
  }
}

TEST_F(MapPinsTest, AGrubPinGoesWithItsRescueAndTheBottleRoomOnlyWithAllThreeBottles) {
  SceneObject& plain = Hidden("Room_A");
  plain.AddComponent<GrubPin>();
  plain.SetActive(true);
  EXPECT_TRUE(plain.OwnActive());
  // The entry equals the object's name. The pin does not watch the list, so it has to be shown
  // again before it reacts.
  Pd().scenesGrubRescued = {"Room_A"};
  Reshow(plain);
  EXPECT_FALSE(plain.OwnActive());

  SceneObject& bottles = Hidden("Ruins2_11");
  bottles.AddComponent<GrubPin>().customHandling = GrubPin::CustomHandling::Ruins2_11;
  // The scene is marked as rescued on purpose, to show that custom handling ignores this list and
  // looks at the stored bottles instead.
  Pd().scenesGrubRescued = {"Ruins2_11"};
  bottles.SetActive(true);
  EXPECT_TRUE(bottles.OwnActive()) << "no bottle stored: the rescue list is not what counts here";
  // Stores one bottle's state under its id and scene, the pair by which the pin finds it.
  // activated stands for a broken bottle.
  auto store = [](const char* id, bool broken) {
    auto record = std::make_shared<PersistentBoolData>();
    record->id = id;
    record->sceneName = "Ruins2_11";
    record->activated = broken;
    SceneData::instance().SaveMyState(record);
  };
  store("Grub Bottle", true);
  store("Grub Bottle 2", true);
  // Two broken bottles and a third without a record: a missing record counts as not broken, so the
  // pin stays.
  Reshow(bottles);
  EXPECT_TRUE(bottles.OwnActive()) << "the third bottle has no state";
  store("Grub Bottle 3", false);
  Reshow(bottles);
  EXPECT_TRUE(bottles.OwnActive()) << "the third bottle is whole";
  // Saved under an id that is already stored; the new state has to replace the old one for the pin
  // to go.
  store("Grub Bottle 3", true);
  Reshow(bottles);
  EXPECT_FALSE(bottles.OwnActive());

  SceneObject& odd = Hidden("Room_B");
  // A value outside the enum, as bad scene data could hold. The pin logs an error and stays
  // visible, even though its scene is in the rescue list.
  odd.AddComponent<GrubPin>().customHandling = static_cast<GrubPin::CustomHandling>(7);
  Pd().scenesGrubRescued = {"Room_B"};
  odd.SetActive(true);
  EXPECT_TRUE(odd.OwnActive());
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "GrubPin: customHandling 7 is out of range"));
}

// The steps run in order on the same two labels, because what a label has once seen carries over
// to the later steps.
TEST_F(MapPinsTest, NextAreaLabelsShowOnQuickMapsOnceTheAreaWasVisited) {
  SceneObject& mapObject = Hidden("Game_Map");
  GameMap& map = mapObject.AddComponent<GameMap>();
  auto label = [&](const char* visited) -> SceneObject& {
    SceneObject& object = Hidden("Next Area");
    SceneObject& text = SceneObject::Create("Text");
    // The component shows and hides this child and leaves its own object alone, so it can be
    // activated again the next time the map opens.
    text.Transform().SetParent(&object.Transform(), false);
    auto& display = object.AddComponent<MapNextAreaDisplay>();
    // The map object is never activated; the labels read nothing from it but the displayNextArea
    // flag, which the test sets by hand.
    display.gameMap = engine::Ref<GameMap>(&map);
    display.visitedString = visited;
    return object;
  };
  SceneObject& always = label("");
  SceneObject& crossroads = label("visitedCrossroads");
  auto childShown = [](const SceneObject& object) { return object.Transform().Child(0)->Object().OwnActive(); };

  const struct {
    const char* label;
    bool quickMap;
    bool visited;
    bool alwaysShown;
    bool crossroadsShown;
  } steps[] = {
      {"world map", false, false, false, false},
      {"quick map, not visited", true, false, true, false},
      {"quick map, visited", true, true, true, true},
      {"world map again", false, true, false, false},
      // Once visited, a cleared flag no longer hides it.
      {"quick map, flag cleared", true, false, true, true},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.label);
    // displayNextArea is true on a quick map and false on the world map. Both values are set
    // before Reshow, as the labels read them on activation.
    map.displayNextArea = step.quickMap;
    Pd().visitedCrossroads = step.visited;
    Reshow(always);
    Reshow(crossroads);
    EXPECT_EQ(childShown(always), step.alwaysShown);
    EXPECT_EQ(childShown(crossroads), step.crossroadsShown);
  }
}

TEST_F(MapPinsTest, WorldMapOnlyLabelsHideOnQuickMaps) {
  SceneObject& mapObject = Hidden("Game_Map");
  GameMap& map = mapObject.AddComponent<GameMap>();
  SceneObject& object = Hidden("Area Name");
  auto& text = object.AddComponent<engine::TextLabel>();
  object.AddComponent<DisplayOnWorldMapOnly>().gameMap = engine::Ref<GameMap>(&map);
  map.displayNextArea = true;
  object.SetActive(true);
  // The label is hidden through its text component, so the object itself stays active.
  EXPECT_FALSE(text.Enabled());
  map.displayNextArea = false;
  Reshow(object);
  EXPECT_TRUE(text.Enabled());
}

TEST_F(MapPinsTest, ARoughRoomTakesItsFullDrawingForGoodOnceMapped) {
  auto texture = engine::Texture::Create(8, 8);
  const engine::Asset<engine::Sprite> rough = engine::Sprite::Create(texture, {0.0f, 0.0f, 4.0f, 4.0f});
  const engine::Asset<engine::Sprite> full = engine::Sprite::Create(texture, {0.0f, 0.0f, 8.0f, 8.0f});
  SceneObject& object = Hidden("Room_A");
  auto& sprite = object.AddComponent<engine::SpriteDraw>();
  sprite.sprite = rough;
  object.AddComponent<RoughMapRoom>().fullSprite = full;
  object.SetActive(true);
  // "Room_A" is not in scenesMapped yet, so activating the object leaves the rough sprite in
  // place.
  EXPECT_EQ(sprite.sprite, rough);
  Pd().scenesMapped.push_back("Room_A");
  Reshow(object);
  // The object's name is now in the list, and showing the room again swaps in the full sprite.
  EXPECT_EQ(sprite.sprite, full);
  Pd().scenesMapped.pop_back();
  sprite.sprite = rough;
  Reshow(object);
  EXPECT_EQ(sprite.sprite, rough) << "decided once: nothing more happens";
}

TEST_F(MapPinsTest, TheShadeStandsAtTheDoorTheHeroCameIn) {
  SceneObject& managerObject = SceneObject::Create("_GameManager");
  GameManager& gm = managerObject.AddComponent<GameManager>();
  gm.playerData = PlayerData::sharedInstance();
  // The door is found by comparing the name of each door object with this gate name.
  gm.entryGateName = "right1";
  SceneObject& shade = SceneObject::Create("Shade");
  // The z of 4 is there to be kept: the stored positions have x and y alone.
  shade.Transform().SetPosition({0.0f, 0.0f, 4.0f});
  SceneObject& left = SceneObject::Create("left1");
  SceneObject& right = SceneObject::Create("right1");
  SceneObject& object = Hidden("Room Doors");
  auto& doors = object.AddComponent<PositionShadeMarkerPerDoor>();
  doors.shadeMarker = engine::Ref<SceneObject>(&shade);
  // Two entries name the right door, to settle which of them counts. The first match wins, so the
  // shade goes to (3, 4) and not to (9, 9).
  doors.shadePositions = {{engine::Ref<SceneObject>(&left), {1.0f, 2.0f}},
                          {engine::Ref<SceneObject>(&right), {3.0f, 4.0f}},
                          {engine::Ref<SceneObject>(&right), {9.0f, 9.0f}}};
  object.SetActive(true);
  Frames(1);
  const engine::Vec3 at = shade.Transform().Position();
  EXPECT_FLOAT_EQ(at.x, 3.0f);
  EXPECT_FLOAT_EQ(at.y, 4.0f);
  EXPECT_FLOAT_EQ(at.z, 4.0f);
}

}  // namespace
