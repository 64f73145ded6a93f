/*
 * Checks the map screen by setting flags in PlayerData, calling the map or its menu, and reading
 * back which objects are on and where they stand. GameMapTest builds a game manager, a map with
 * hidden areas and one room drawing; GameMapPanTest adds a gamepad and pan arrows, and
 * MapMarkerMenuTest adds the marker menu with its cursors. The player record is one object shared
 * by the static instance and the manager, so a change made through pd reaches both. Some results
 * appear at once and others only after a frame, and the tests depend on that difference.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/fsm/Machine.h"
#include "engine/fsm/OwnerObject.h"
#include "engine/fsm/State.h"
#include "engine/physics/CircleShape.h"
#include "engine/input/DeviceManager.h"
#include "engine/input/InputDevice.h"
#include "engine/reflect/MethodCalls.h"
#include "engine/reflect/Variant.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteDraw.h"
#include "engine/render/Texture.h"
#include "engine/sprites/TileMap.h"
#include "flow/SceneManager.h"
#include "tests/flow/GameManagerFixture.h"
#include "engine/text/TextLabel.h"
#include "ui/screens/GameMap.h"
#include "ui/screens/CloseMarkerMenu.h"
#include "ui/screens/InvMarker.h"
#include "ui/screens/InvMarkerCollide.h"
#include "ui/screens/MapMarkerButton.h"
#include "ui/screens/MapMarkerMenu.h"
#include "ui/screens/MapStartPan.h"
#include "ui/screens/MapStopPan.h"
#include "ui/screens/OpenMarkerMenu.h"

namespace {

using engine::SceneObject;
using engine::Vec3;
using engine::Variant;

// Reports only whether the method was found by name. A call with a bad argument list still returns
// true, so such a failure has to be looked for in the log.
bool Call(GameMap& map, std::string_view method, const Variant& arg) {
  return engine::CallMethod(map, method, &arg).has_value();
}

void ExpectVec(Vec3 actual, Vec3 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
  EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

// A game manager in room "Room_A" of a zone the test sets, and a map whose areas are all hidden.
// The crossroads area stands at (1, 1) and holds "Room_A" at (3, 1), drawn 200 x 100 pixels
// (2 x 1 map units).
class GameMapTest : public flowtest::GameManagerTest {
 protected:
  // The order matters: player data, manager, current scene and scene settings come first, then the
  // map is filled in while inactive, and only then is it switched on and given a frame.
  void SetUp() override {
    GameManagerTest::SetUp();
    pd = std::make_shared<PlayerData>();
    // The same pointer also goes to the manager below, so code reading either one sees the same
    // flags.
    PlayerData::instance(pd);
    manager = &MakeManager();
    manager->playerData = pd;
    EnterScene("Room_A");
    settings = &SceneObject::Create("_SceneManager").AddComponent<SceneManager>();
    manager->sm = engine::Ref<SceneManager>(settings);
    texture = engine::Texture::Create(256, 256);

    mapObject = &SceneObject::Create("Game_Map");
    mapObject->SetActive(false);
    map = &mapObject->AddComponent<GameMap>();
    // Pairs each area field with an object name through member pointers, so the loop can create,
    // hide and assign the areas alike.
    const std::pair<engine::Ref<SceneObject> GameMap::*, const char*> areas[] = {
        {&GameMap::areaAncientBasin, "Ancient Basin"}, {&GameMap::areaCity, "City"},
        {&GameMap::areaCliffs, "Cliffs"},              {&GameMap::areaCrossroads, "Crossroads"},
        {&GameMap::areaCrystalPeak, "Crystal Peak"},   {&GameMap::areaZodivove, "Zodivove"},
        {&GameMap::areaFogCanyon, "Fog Canyon"},       {&GameMap::areaFungalWastes, "Fungal Wastes"},
        {&GameMap::areaDuzizuvar, "Duzizuvar"},        {&GameMap::areaKingdomsEdge, "Kingdoms Edge"},
        {&GameMap::areaQueensGardens, "Queens Gardens"}, {&GameMap::areaRestingGrounds, "Resting Grounds"},
        {&GameMap::areaRidozevir, "Ridozevir"},        {&GameMap::areaWaterways, "Waterways"},
    };
    for (const auto& [field, name] : areas) {
      SceneObject& area = Child(*mapObject, name);
      area.SetActive(false);
      map->*field = engine::Ref<SceneObject>(&area);
    }
    SceneObject& crossroads = *map->areaCrossroads.Get();
    // The area's offset and the room's add up: (1, 1) + (3, 1) = (4, 2), the room centre that the
    // marker tests expect. The room spans x 3 to 5 and y 1.5 to 2.5.
    crossroads.Transform().SetLocalPosition({1.0f, 1.0f, 0.0f});
    room = &Child(crossroads, "Room_A");
    room->SetActive(false);
    room->Transform().SetLocalPosition({3.0f, 1.0f, 0.0f});
    room->AddComponent<engine::SpriteDraw>().sprite = engine::Sprite::Create(texture, {0.0f, 0.0f, 200.0f, 100.0f});
    compass = &Marker("Compass");
    shade = &Marker("Shade");
    gate = &Marker("Dream Gate");
    map->compassIcon = engine::Ref<SceneObject>(compass);
    map->shadeMarker = engine::Ref<SceneObject>(shade);
    map->dreamGateMarker = engine::Ref<SceneObject>(gate);
    heroObject = &SceneObject::Create("Hero");
    // No tile map exists at this point, so starting the map logs a warning and an error that a
    // later test checks. Clearing the log here would break that test.
    mapObject->SetActive(true);
    Frames(1, 0.1);
    // Set after the map's first frame, so the test's object is the one in place whatever startup
    // stored there.
    map->hero = engine::Ref<SceneObject>(heroObject);
  }

  SceneObject& Child(SceneObject& parent, const std::string& name) {
    SceneObject& child = SceneObject::Create(name);
    child.Transform().SetParent(&parent.Transform(), false);
    return child;
  }
  // Markers are direct children of the map object, so their local positions are in the map's own
  // units and can be compared with room positions.
  SceneObject& Marker(const char* name) {
    SceneObject& marker = Child(*mapObject, name);
    marker.SetActive(false);
    return marker;
  }
  // Changes the scene's settings only; the map picks up the zone at its next call.
  void Zone(GlobalEnums::MapZone zone) { settings->mapZone = zone; }
  // Reads the object's own switch, not whether its parents are on. A room or pin can therefore
  // count as shown while the area above it is hidden.
  static bool Shown(const engine::Ref<SceneObject>& object) { return object.Get()->OwnActive(); }

  std::shared_ptr<PlayerData> pd;
  GameManager* manager = nullptr;
  SceneManager* settings = nullptr;
  std::shared_ptr<engine::Texture> texture;
  SceneObject* mapObject = nullptr;
  GameMap* map = nullptr;
  SceneObject* room = nullptr;
  SceneObject* compass = nullptr;
  SceneObject* shade = nullptr;
  SceneObject* gate = nullptr;
  SceneObject* heroObject = nullptr;
};

// The bounds start at x -1.44 to 4.55 and y -8.642 to -5.58, and each mapped area may push some of
// them outwards. The compass charm does the same for the zone the player is in, even when that
// area has no map and stays hidden.
TEST_F(GameMapTest, WorldMapWidensTheBoundsOfEveryMappedAreaAndTheCompassArea) {
  using Z = GlobalEnums::MapZone;
  // maps lists the flags to set, and shown lists the areas expected to be on apart from
  // areaRidozevir, which is on in every case.
  struct Row {
    const char* label;
    std::vector<bool PlayerData::*> maps;
    Z zone;
    bool compassCharm;
    float minX, maxX, minY, maxY;
    std::vector<engine::Ref<SceneObject> GameMap::*> shown;
  };
  // In the row with the basin and the fog canyon, the basin sets min x to -13.44 and max y to
  // 15.6913, while the canyon adds only max x 7.13. Bounds must combine by minimum and maximum;
  // plain assignment would let the later area undo the earlier one.
  const std::vector<Row> rows = {
      {"nothing mapped", {}, Z::TOWN, true, -1.44f, 4.55f, -8.642f, -5.58f, {}},
      {"basin", {&PlayerData::mapAbyss}, Z::TOWN, false, -13.44f, 4.55f, -8.642f, 15.6913f, {&GameMap::areaAncientBasin}},
      {"city and cliffs",
       {&PlayerData::mapCity, &PlayerData::mapCliffs},
       Z::TOWN,
       false,
       -14.26f,
       9.07f,
       -10.6653f,
       2.27f,
       {&GameMap::areaCity, &GameMap::areaCliffs}},
      {"the compass in the mines without their map", {}, Z::MINES, true, -13.47f, 4.55f, -12.58548f, -5.58f, {}},
      {"the mines without the compass", {}, Z::MINES, false, -1.44f, 4.55f, -8.642f, -5.58f, {}},
      {"crossroads opens nothing", {&PlayerData::mapCrossroads}, Z::TOWN, false, -1.44f, 4.55f, -8.642f, -5.58f,
       {&GameMap::areaCrossroads}},
      {"a smaller bound never narrows a wider one",
       {&PlayerData::mapAbyss, &PlayerData::mapFogCanyon},
       Z::TOWN,
       false,
       -13.44f,
       7.13f,
       -8.642f,
       15.6913f,
       {&GameMap::areaAncientBasin, &GameMap::areaFogCanyon}},
      {"edge and waterways", {&PlayerData::mapOutskirts, &PlayerData::mapWaterways}, Z::TOWN, false, -24.16f, 4.55f,
       -8.642f, 8.16f, {&GameMap::areaKingdomsEdge, &GameMap::areaWaterways}},
  };
  // Leaves out areaRidozevir, which WorldMap shows regardless of the flags and which is checked by
  // itself below.
  const std::vector<engine::Ref<SceneObject> GameMap::*> allAreas = {
      &GameMap::areaAncientBasin, &GameMap::areaCity,         &GameMap::areaCliffs,       &GameMap::areaCrossroads,
      &GameMap::areaCrystalPeak,  &GameMap::areaZodivove,     &GameMap::areaFogCanyon,    &GameMap::areaFungalWastes,
      &GameMap::areaDuzizuvar,    &GameMap::areaKingdomsEdge, &GameMap::areaQueensGardens, &GameMap::areaRestingGrounds,
      &GameMap::areaWaterways};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.label);
    *pd = PlayerData();
    // The record was just reset in place, not replaced, so the pointers held by the manager and
    // the static instance still refer to it.
    for (bool PlayerData::* flag : row.maps) (*pd).*flag = true;
    pd->equippedCharm_2 = row.compassCharm;
    Zone(row.zone);
    // Hides the areas the previous case opened, so what is on afterwards comes from this WorldMap
    // call.
    map->CloseQuickMap();
    map->WorldMap();
    // The row without the compass follows one with wider bounds and expects the starting values
    // again, so widening must not pile up from call to call.
    EXPECT_FLOAT_EQ(map->panMinX, row.minX);
    EXPECT_FLOAT_EQ(map->panMaxX, row.maxX);
    EXPECT_FLOAT_EQ(map->panMinY, row.minY);
    EXPECT_FLOAT_EQ(map->panMaxY, row.maxY);
    EXPECT_TRUE(Shown(map->areaRidozevir));
    for (auto field : allAreas) {
      const bool expected = std::find(row.shown.begin(), row.shown.end(), field) != row.shown.end();
      EXPECT_EQ(Shown(map->*field), expected) << (map->*field).Get()->name;
    }
    EXPECT_FALSE(map->displayNextArea);
  }
}

// A mapped room's drawing needs the quill, but its pins need only the pin item and a recorded
// encounter. Room_B has an encounter and is not in scenesMapped, so it shows neither until
// mapAllRooms is set.
TEST_F(GameMapTest, MappedRoomsNeedTheQuillWhileTheirPinsShowRegardless) {
  SceneObject& cocoon = Child(*room, "pin_blue_health");
  SceneObject& tree = Child(*room, "pin_dream_tree");
  cocoon.SetActive(false);
  tree.SetActive(false);
  SceneObject& unmapped = Child(*map->areaCrossroads.Get(), "Room_B");
  unmapped.SetActive(false);
  SceneObject& unmappedPin = Child(unmapped, "pin_blue_health");
  unmappedPin.SetActive(false);
  pd->scenesMapped.push_back("Room_A");
  pd->scenesEncounteredCocoon = {"Room_A", "Room_B"};
  pd->hasPinCocoon = true;
  pd->scenesEncounteredDreamPlant = {"Room_A"};
  pd->hasPinDreamPlant = true;

  // The argument selects pins only: with true the drawings stay hidden even when the quill is
  // owned, as the second call below shows.
  map->SetupMap(false);
  EXPECT_FALSE(room->OwnActive()) << "no quill";
  EXPECT_TRUE(cocoon.OwnActive());
  EXPECT_TRUE(tree.OwnActive());
  EXPECT_FALSE(unmappedPin.OwnActive()) << "a room not yet mapped shows no pins";

  pd->hasQuill = true;
  map->SetupMap(true);
  EXPECT_FALSE(room->OwnActive()) << "pins only";
  map->SetupMap(false);
  EXPECT_TRUE(room->OwnActive());
  EXPECT_FALSE(unmapped.OwnActive());

  // The room is now in both dream plant lists, and the completed one wins.
  pd->scenesEncounteredDreamPlantC = {"Room_A"};
  map->SetupMap(false);
  EXPECT_FALSE(tree.OwnActive()) << "a completed dream tree's pin goes";

  // Stands in for an entry in scenesMapped. The quill is still held from above, so Room_B's
  // drawing appears along with its pin.
  pd->mapAllRooms = true;
  map->SetupMap(false);
  EXPECT_TRUE(unmapped.OwnActive());
  EXPECT_TRUE(unmappedPin.OwnActive());
}

TEST_F(GameMapTest, QuickMapsShowOneAreaAndTheRestingGroundsTheGardensToo) {
  // Switched on beforehand to prove that a quick map hides what was showing, not merely that it
  // leaves hidden areas hidden.
  map->areaCity.Get()->SetActive(true);
  map->QuickMapRestingGrounds();
  EXPECT_TRUE(Shown(map->areaRestingGrounds));
  EXPECT_TRUE(Shown(map->areaQueensGardens));
  EXPECT_FALSE(Shown(map->areaCity));
  // The world map always shows this area, but a quick map of another area must not.
  EXPECT_FALSE(Shown(map->areaRidozevir));
  EXPECT_TRUE(map->displayNextArea);
  EXPECT_TRUE(shade->OwnActive());
  EXPECT_TRUE(gate->OwnActive());

  // Called by name with a null argument, since the method takes none. Both areas opened by the
  // previous quick map have to go.
  ASSERT_TRUE(engine::CallMethod(*map, "QuickMapCity", nullptr).has_value());
  EXPECT_TRUE(Shown(map->areaCity));
  EXPECT_FALSE(Shown(map->areaRestingGrounds));
  EXPECT_FALSE(Shown(map->areaQueensGardens));

  map->CloseQuickMap();
  EXPECT_FALSE(Shown(map->areaCity));
  EXPECT_FALSE(shade->OwnActive());
  // The compass charm is not equipped in this test, so the compass should be off throughout;
  // closing must keep it that way.
  EXPECT_FALSE(compass->OwnActive());
  EXPECT_FALSE(map->displayNextArea);
  EXPECT_FALSE(map->displayingCompass);
}

// Placing the compass takes two steps: PositionCompass finds the room and sets displayingCompass,
// then the frame update scales the hero's scene position into the room drawing.
TEST_F(GameMapTest, TheCompassFollowsTheHeroAcrossTheRoomDrawing) {
  pd->equippedCharm_2 = true;
  Zone(GlobalEnums::MapZone::CROSSROADS);
  // The arguments are the origin offsets x and y, then the scene's width and height. The offsets
  // are added to the hero's position before dividing by the size.
  map->SetManualTilemap(2.0f, -1.0f, 40.0f, 20.0f);
  heroObject->Transform().SetPosition({8.0f, 16.0f, 0.0f});
  map->PositionCompass(false);
  ExpectVec(map->currentScenePos, {4.0f, 2.0f, 0.0f});
  EXPECT_TRUE(map->displayingCompass);
  Frames(1, 0.1);
  // 4 - 1 + (8 + 2) / 40 * 2, 2 - 0.5 + (16 - 1) / 20 * 1
  ExpectVec(compass->Transform().LocalPosition(), {3.5f, 2.25f, -1.0f});
  EXPECT_TRUE(compass->OwnActive());

  // An extreme corner of the scene: (38 + 2) / 40 = 1 and (1 - 1) / 20 = 0, so the compass lands
  // on the drawing's right and bottom edges, x = 3 + 2 = 5 and y = 1.5. PositionCompass is not
  // called again, so the frame alone follows the hero.
  heroObject->Transform().SetPosition({38.0f, 1.0f, 0.0f});
  Frames(1, 0.1);
  ExpectVec(compass->Transform().LocalPosition(), {5.0f, 1.5f, -1.0f});

  // Without the charm the compass goes off during the call itself, with no frame needed.
  pd->equippedCharm_2 = false;
  map->PositionCompass(false);
  EXPECT_FALSE(compass->OwnActive());
  EXPECT_FALSE(map->displayingCompass);
}

TEST_F(GameMapTest, NoCompassInZonesWithoutAnArea) {
  pd->equippedCharm_2 = true;
  Zone(GlobalEnums::MapZone::CROSSROADS);
  map->PositionCompass(false);
  // Shows first that the compass does work in a zone with an area, so the hidden compass below is
  // due to the zone.
  ASSERT_TRUE(map->displayingCompass);
  for (GlobalEnums::MapZone zone :
       {GlobalEnums::MapZone::WHITE_PALACE, GlobalEnums::MapZone::DREAM_WORLD, GlobalEnums::MapZone::CORVESSA}) {
    SCOPED_TRACE(static_cast<int>(zone));
    // Forces both the object and the flag on in each round; otherwise the first zone would leave
    // them off and the others would pass without doing anything.
    compass->SetActive(true);
    map->displayingCompass = true;
    Zone(zone);
    map->PositionCompass(false);
    EXPECT_FALSE(compass->OwnActive());
    EXPECT_FALSE(map->displayingCompass);
  }
}

// SetCustomCompassPos gives the door's position, room, zone, origin offsets and scene size. While
// it is in force the door's zone is searched, not the current one: the scene is in TOWN, yet
// Room_A is found under the crossroads.
TEST_F(GameMapTest, TheShadeInARoomStandsAtTheDoorButRecordsTheRoomCentre) {
  Zone(GlobalEnums::MapZone::TOWN);
  ASSERT_TRUE(Call(*map, "SetCustomCompassPos",
                                 Variant::List({2.5f, 2.5f, "Room_A", "CROSSROADS", 0.0f, 0.0f, 10.0f, 5.0f})));
  EXPECT_TRUE(map->GetInRoom());
  EXPECT_EQ(map->GetDoorMapZone(), "CROSSROADS");
  map->PositionCompass(true);
  // 4 - 200/200 + 2.5/10 * 200/100, 2 - 100/200 + 2.5/5 * 100/100
  ExpectVec(shade->Transform().LocalPosition(), {3.5f, 2.0f, 0.0f});
  // The record keeps the room's centre even though the marker itself stands at the door, at x 3.5.
  ExpectVec(pd->shadeMapPos, {4.0f, 2.0f, 0.0f});

  // Without a door size the marker stays on the room's centre.
  map->SetCustomCompassPos(2.5f, 2.5f, "Room_A", "CROSSROADS", 0.0f, 0.0f, 0.0f, 0.0f);
  // A zero width or height cannot be divided by, so the door offset is left out and the marker
  // takes the centre (4, 2).
  map->PositionCompass(true);
  ExpectVec(shade->Transform().LocalPosition(), {4.0f, 2.0f, 0.0f});

  // A new room clears the door values' hold.
  EnterScene("Room_C");
  EXPECT_FALSE(map->GetInRoom());
}

// The last room found stays in force. With no room found yet the position is -10000 on both axes,
// far outside the pan bounds; after one success, a later failed lookup keeps (4, 2).
TEST_F(GameMapTest, WithoutARoomTheShadeGoesOffTheMapAndALaterMissKeepsTheLastRoom) {
  Zone(GlobalEnums::MapZone::NONE);
  // Clears the messages from setup, so the one expected next must come from this call.
  log.Clear();
  map->PositionCompass(true);
  EXPECT_TRUE(log.Contains("Couldn't find current scene object!"));
  ExpectVec(pd->shadeMapPos, {-10000.0f, -10000.0f, 0.0f});
  ExpectVec(shade->Transform().LocalPosition(), {-10000.0f, -10000.0f, 0.0f});

  Zone(GlobalEnums::MapZone::CROSSROADS);
  map->PositionCompass(true);
  ExpectVec(pd->shadeMapPos, {4.0f, 2.0f, 0.0f});
  // A room its area does not hold: the room found last still places the markers.
  EnterScene("Room_Unknown");
  // The dream gate marker uses the same remembered room position as the shade, and records it in
  // its own PlayerData field.
  map->PositionDreamGateMarker();
  EXPECT_FALSE(map->posGate);
  ExpectVec(gate->Transform().LocalPosition(), {4.0f, 2.0f, 0.0f});
  ExpectVec(pd->dreamgateMapPos, {4.0f, 2.0f, 0.0f});
}

// With a scene width of 0 the hero's position cannot be scaled into the room, so the compass is
// left alone. The log lines checked first come from the fixture's own setup.
TEST_F(GameMapTest, ASceneWithoutATileMapKeepsTheCompassWhereItWas) {
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "No Tilemap, refreshing GameManager"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "No Tilemap found!"));
  EXPECT_FLOAT_EQ(map->sceneWidth, 0.0f);
  pd->equippedCharm_2 = true;
  Zone(GlobalEnums::MapZone::CROSSROADS);
  // (7, 7) lies outside the room drawing, so a position computed from the room would differ from
  // it.
  compass->Transform().SetLocalPosition({7.0f, 7.0f, 0.0f});
  map->PositionCompass(false);
  Frames(2, 0.1);
  ExpectVec(compass->Transform().LocalPosition(), {7.0f, 7.0f, 0.0f});

  SceneObject& tiles = SceneObject::Create("TileMap");
  // The map finds the tile map in the scene without being given a reference, so the tag must be in
  // place before GetTilemapDimensions runs.
  tiles.tag = "TileMap";
  auto& grid = tiles.AddComponent<engine::TileMap>();
  grid.width = 30;
  grid.height = 10;
  // Fills all four values with something else first, which shows that reading the tile map also
  // resets the offsets to 0 and does not just take the size.
  map->SetManualTilemap(5.0f, 5.0f, 1.0f, 1.0f);
  map->GetTilemapDimensions();
  EXPECT_FLOAT_EQ(map->originOffsetX, 0.0f);
  EXPECT_FLOAT_EQ(map->originOffsetY, 0.0f);
  EXPECT_FLOAT_EQ(map->sceneWidth, 30.0f);
  EXPECT_FLOAT_EQ(map->sceneHeight, 10.0f);
}

// SetDoorValues copies the current tile map size and offsets along with the door's own values.
// SetCompassPoint then saves them to the player data and GetDoorValues loads them back.
TEST_F(GameMapTest, DoorValuesGoThroughThePlayerData) {
  map->SetManualTilemap(1.0f, 2.0f, 30.0f, 12.0f);
  ASSERT_TRUE(Call(*map, "SetDoorValues", Variant::List({4.0f, 5.0f, "Room_A", "CROSSROADS"})));
  // This sets the door without entering a room, unlike SetCustomCompassPos, after which GetInRoom
  // is true.
  EXPECT_FALSE(map->inRoom);
  EXPECT_FLOAT_EQ(map->doorSceneWidth, 30.0f);
  EXPECT_FLOAT_EQ(map->doorOriginOffsetY, 2.0f);
  map->SetCompassPoint();
  EXPECT_EQ(pd->gMap_doorScene, "Room_A");
  EXPECT_FLOAT_EQ(pd->gMap_doorSceneHeight, 12.0f);
  // Blanks the map's copy, so the position and zone read back below can come only from the player
  // data.
  map->SetDoorValues(0.0f, 0.0f, "", "");
  map->GetDoorValues();
  EXPECT_FLOAT_EQ(map->doorX, 4.0f);
  EXPECT_EQ(map->doorMapZone, "CROSSROADS");
  EXPECT_FLOAT_EQ(map->doorSceneWidth, 30.0f);

  log.Clear();
  // The method is found, so Call returns true, but two items are given where four are needed; the
  // sign of the failure is the logged error.
  ASSERT_TRUE(Call(*map, "SetDoorValues", Variant::List({4.0f, "Room_A"})));
  EXPECT_FLOAT_EQ(map->doorX, 4.0f);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "GameMap: a call by name needs a list of 4 arguments"));
}

// The placed position at index i goes to the marker object at index i. Three positions with two
// objects must stop at the second object instead of reading past the list.
TEST_F(GameMapTest, MarkersShowUpToTheObjectsOfEachColour) {
  std::vector<SceneObject*> red;
  for (int i = 0; i < 2; ++i) {
    red.push_back(&Marker("Red"));
    map->mapMarkersRed.emplace_back(red.back());
  }
  SceneObject& blue = Marker("Blue");
  map->mapMarkersBlue.emplace_back(&blue);
  // Starts switched on with no blue position placed, so SetupMapMarkers has to turn off unused
  // objects and not only turn on the used ones.
  blue.SetActive(true);
  pd->placedMarkers_r = {{1.0f, 1.0f, 0.0f}, {2.0f, 2.0f, 0.0f}, {3.0f, 3.0f, 0.0f}};
  map->SetupMapMarkers();
  EXPECT_FALSE(blue.OwnActive());
  ASSERT_TRUE(red[0]->OwnActive());
  ASSERT_TRUE(red[1]->OwnActive());
  ExpectVec(red[1]->Transform().LocalPosition(), {2.0f, 2.0f, 0.0f});
  // Removes the first and last positions and leaves only (2, 2), which now has index 0. The first
  // object therefore moves there and the second goes off.
  pd->placedMarkers_r.erase(pd->placedMarkers_r.begin());
  pd->placedMarkers_r.pop_back();
  map->SetupMapMarkers();
  ExpectVec(red[0]->Transform().LocalPosition(), {2.0f, 2.0f, 0.0f});
  EXPECT_FALSE(red[1]->OwnActive());
}

class GameMapPanTest : public GameMapTest {
 protected:
  // Sets bounds and speed directly instead of through WorldMap, so the pan tests do not depend on
  // which areas are mapped. The arrows must be passed in the order up, down, left, right.
  void SetUp() override {
    GameMapTest::SetUp();
    pad = &engine::DeviceManager::AttachTestDevice("Pad_A", engine::DeviceStyle::Xbox360);
    engine::DeviceManager::Activate(*pad);
    for (SceneObject** arrow : {&arrowU, &arrowD, &arrowL, &arrowR}) *arrow = &Marker("Arrow");
    ASSERT_TRUE(Call(*map, "SetPanArrows", Variant::List({engine::Ref<SceneObject>(arrowU),
                                                                         engine::Ref<SceneObject>(arrowD),
                                                                         engine::Ref<SceneObject>(arrowL),
                                                                         engine::Ref<SceneObject>(arrowR)})));
    map->panMinX = -10.0f;
    map->panMaxX = 10.0f;
    map->panMinY = -10.0f;
    map->panMaxY = 10.0f;
    map->panSpeed = 2.0f;
  }
  engine::InputDevice* pad = nullptr;
  SceneObject* arrowU = nullptr;
  SceneObject* arrowD = nullptr;
  SceneObject* arrowL = nullptr;
  SceneObject* arrowR = nullptr;
};

TEST_F(GameMapPanTest, TheRightStickPansTwiceAsFast) {
  // The stick as the input handler reports it (after its dead zone).
  auto stick = [this](bool expectRight) {
    // isRight is an output of GetSticksInput. Starting it at the opposite of the expected value
    // makes the check fail if the call never writes it.
    bool isRight = !expectRight;
    const engine::Vec2 v = map->inputHandler.Get()->GetSticksInput(isRight);
    EXPECT_EQ(isRight, expectRight);
    return v;
  };
  map->StartPan();
  pad->SetLeftStick({0.5f, 0.0f});
  Frames(1, 0.1);
  // Against the stick at 2 units a second for 0.1 s.
  const float x = -stick(false).x * 2.0f * 0.1f;
  // Guards against an empty check: if the dead zone swallowed the push, x would be 0 and the
  // comparison below would pass without any movement.
  ASSERT_LT(x, -0.05f);
  ExpectVec(mapObject->Transform().Position(), {x, 0.0f, 0.0f});
  // Both sticks are pushed now. The right one takes over entirely, so x must stay as it was
  // although the left stick still points sideways.
  pad->SetLeftStick({0.3f, 0.0f});
  pad->SetRightStick({0.0f, 0.5f});
  Frames(1, 0.1);
  // The right stick doubles the speed.
  const float y = -stick(true).y * 4.0f * 0.1f;
  ExpectVec(mapObject->Transform().Position(), {x, y, 0.0f});

  pad->SetRightStick({0.0f, 0.0f});
  pad->SetLeftStick({1.0f, 0.0f});
  // 100 frames of 0.1 s at 2 units a second would cover 20 units, so the map must be stopped by
  // the bound at -10.
  Frames(100, 0.1);
  ExpectVec(mapObject->Transform().Position(), {-10.0f, y, 0.0f});

  map->StopPan();
  // Pushes back towards the middle, where there is room to move, so a map that stays put shows
  // that panning is off and not merely blocked by a bound.
  pad->SetLeftStick({-1.0f, 0.0f});
  Frames(1, 0.1);
  ExpectVec(mapObject->Transform().Position(), {-10.0f, y, 0.0f});
  for (SceneObject* arrow : {arrowU, arrowD, arrowL, arrowR}) EXPECT_FALSE(arrow->OwnActive());
}

// The map moves against the view. At its minimum x it cannot go further left, so the right arrow
// goes off, and at its maximum y the down arrow goes off.
TEST_F(GameMapPanTest, ArrowsHideExactlyAtTheBounds) {
  struct Row {
    const char* label;
    Vec3 at;
    bool up, down, left, right;
  };
  const Row rows[] = {
      {"inside", {0.0f, 0.0f, 0.0f}, true, true, true, true},
      {"at min x and max y", {-10.0f, 10.0f, 0.0f}, true, false, true, false},
      {"at max x and min y", {10.0f, -10.0f, 0.0f}, false, true, false, true},
      {"beyond the bounds is clamped", {30.0f, 30.0f, 0.0f}, true, false, false, true},
  };
  map->StartPan();
  for (const Row& row : rows) {
    SCOPED_TRACE(row.label);
    // The map is moved by hand, and the next frame both pulls it back within the bounds and
    // updates the arrows. (30, 30) becomes (10, 10), which hides down and left.
    mapObject->Transform().SetPosition(row.at);
    Frames(1, 0.1);
    EXPECT_EQ(arrowU->OwnActive(), row.up);
    EXPECT_EQ(arrowD->OwnActive(), row.down);
    EXPECT_EQ(arrowL->OwnActive(), row.left);
    EXPECT_EQ(arrowR->OwnActive(), row.right);
  }
}

// The actions run inside SendEvent, so canPan is checked straight after each event with no frame
// in between.
TEST_F(GameMapPanTest, ThePanActionsReachTheMap) {
  SceneObject& owner = SceneObject::Create("Map Control");
  owner.SetActive(false);
  auto& machine = owner.AddComponent<engine::Machine>();
  engine::State& idle = machine.AddState("Idle");
  idle.AddTransition("START", "Start");
  auto& start = machine.AddState("Start").Add<MapStartPan>();
  start.target = engine::OwnerObject::Given(mapObject);
  machine.FindState("Start")->AddTransition("STOP", "Stop");
  auto& stop = machine.AddState("Stop").Add<MapStopPan>();
  stop.target = engine::OwnerObject::Given(mapObject);
  owner.SetActive(true);
  Frames(1, 0.1);
  // Switched on by hand, so that the stop action has something visible to hide.
  arrowU->SetActive(true);

  machine.SendEvent("START");
  EXPECT_TRUE(map->canPan);
  EXPECT_TRUE(start.finished);
  EXPECT_TRUE(arrowU->OwnActive());
  machine.SendEvent("STOP");
  EXPECT_FALSE(map->canPan);
  EXPECT_FALSE(arrowU->OwnActive());
}

}  // namespace

namespace {

// The marker menu over the fixture's map: four colour icons, a cursor and a placement cursor
// holding the placement box, with three red marker objects on the map.
class MapMarkerMenuTest : public GameMapTest {
 protected:
  // The menu is given no reference to the map; the manager's gameMap is the link supplied here,
  // and it is set before the menu is switched on.
  void SetUp() override {
    GameMapTest::SetUp();
    manager->gameMap = engine::Ref<SceneObject>(mapObject);
    SceneObject& object = SceneObject::Create("Marker Menu");
    object.SetActive(false);
    menu = &object.AddComponent<MapMarkerMenu>();
    for (auto [field, name] : {std::pair{&MapMarkerMenu::marker_b, "Blue"}, std::pair{&MapMarkerMenu::marker_r, "Red"},
                               std::pair{&MapMarkerMenu::marker_y, "Yellow"},
                               std::pair{&MapMarkerMenu::marker_w, "White"}}) {
      SceneObject& icon = Child(object, name);
      icon.AddComponent<engine::SpriteDraw>();
      icon.SetActive(false);
      menu->*field = engine::Ref<SceneObject>(&icon);
    }
    placement = &Child(object, "Placement Cursor");
    box = &Child(*placement, "Placement Box");
    menu->placementCursor = engine::Ref<SceneObject>(placement);
    menu->placementBox = engine::Ref<SceneObject>(box);
    menu->cursor = engine::Ref<SceneObject>(&Child(object, "Cursor"));
    text = &SceneObject::Create("Action Text").AddComponent<engine::TextLabel>();
    menu->actionText = engine::Ref<engine::TextLabel>(text);
    for (int i = 0; i < 3; ++i) {
      SceneObject& marker = Marker("Red Marker");
      auto& inv = marker.AddComponent<InvMarker>();
      // Colour counts from 0 while the menu's selection counts from 1, so red is colour 1 here but
      // markerSelected 2. The id is the marker's index in placedMarkers_r.
      inv.colour = 1;
      inv.id = i;
      red.push_back(&marker);
      map->mapMarkersRed.emplace_back(&marker);
    }
    object.SetActive(true);
    Frames(1, 0.1);
  }
  // Sets the four ownership flags together, but the spare counts only for blue and red; those of
  // yellow and white keep their earlier values.
  void Own(bool b, int spareB, bool r, int spareR, bool y = false, bool w = false) {
    pd->hasMarker_b = b;
    pd->spareMarkers_b = spareB;
    pd->hasMarker_r = r;
    pd->spareMarkers_r = spareR;
    pd->hasMarker_y = y;
    pd->hasMarker_w = w;
  }

  MapMarkerMenu* menu = nullptr;
  SceneObject* placement = nullptr;
  SceneObject* box = nullptr;
  engine::TextLabel* text = nullptr;
  std::vector<SceneObject*> red;
};

// Selection numbers are 1 for blue and 2 for red, with 0 for none. Spares are preferred, then the
// first owned colour; spares of a colour that is not owned do not count.
TEST_F(MapMarkerMenuTest, OpeningSelectsTheFirstOwnedColourWithSpareMarkers) {
  struct Row {
    const char* label;
    bool b;
    int spareB;
    bool r;
    int spareR;
    int selected;
  };
  const Row rows[] = {
      {"blue empty, red with spares", true, 0, true, 2, 2},
      {"no spares anywhere", true, 0, true, 0, 1},
      {"red only", false, 3, true, 1, 2},
      {"nothing owned", false, 3, false, 3, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.label);
    Own(row.b, row.spareB, row.r, row.spareR);
    menu->Open();
    EXPECT_EQ(menu->markerSelected, row.selected);
    // An open menu is in state 2 and a closed one in state 0. Opening also starts confirmTimer at
    // uiPause.
    EXPECT_EQ(menu->state, 2);
    EXPECT_FLOAT_EQ(menu->confirmTimer, menu->uiPause);
    menu->Close();
    EXPECT_EQ(menu->state, 0);
  }
  // With no spare of the selected colour a placement changes nothing.
  Own(true, 0, true, 0);
  menu->Open();
  // Blue is selected with no spares, so the spare count must stay at 0 and not go negative.
  menu->PlaceMarker();
  EXPECT_TRUE(pd->placedMarkers_b.empty());
  EXPECT_EQ(pd->spareMarkers_b, 0);
}

// With a single owned type there is nothing to switch between, so the button turns itself off on
// activation and both selection calls leave the number unchanged.
TEST_F(MapMarkerMenuTest, OneOwnedTypeHidesTheMarkerButtonAndLeavesTheSelectionAlone) {
  Own(false, 0, true, 4);
  SceneObject& buttonObject = SceneObject::Create("Marker Button");
  buttonObject.SetActive(false);
  auto& button = buttonObject.AddComponent<MapMarkerButton>();
  buttonObject.SetActive(true);
  EXPECT_FALSE(buttonObject.OwnActive());
  EXPECT_TRUE(button.shouldDisable);

  menu->Open();
  ASSERT_EQ(menu->markerSelected, 2);
  menu->MarkerSelectRight();
  EXPECT_EQ(menu->markerSelected, 2);
  menu->MarkerSelectLeft();
  EXPECT_EQ(menu->markerSelected, 2);

  pd->hasMarker_w = true;
  pd->hasMarker_b = true;
  menu->Open();
  // Sets the start of the walk by hand, so it does not depend on what Open selects. With yellow
  // not owned, right goes 2, 4, 1 and left goes from 1 back to 4.
  menu->markerSelected = 2;
  menu->MarkerSelectRight();
  EXPECT_EQ(menu->markerSelected, 4) << "yellow is skipped";
  menu->MarkerSelectRight();
  EXPECT_EQ(menu->markerSelected, 1) << "round to blue";
  menu->MarkerSelectLeft();
  EXPECT_EQ(menu->markerSelected, 4);
}

// Removing index 1 from x = 1, 2, 3 leaves 1, 3. The marker objects are laid out again at once:
// the second object moves to 3, the third goes off, and the spare count rises from 3 to 4.
TEST_F(MapMarkerMenuTest, RemovingTheMiddleOfThreeMovesTheThirdIntoItsPlace) {
  Own(false, 0, true, 3);
  pd->placedMarkers_r = {{1.0f, 0.0f, 0.0f}, {2.0f, 0.0f, 0.0f}, {3.0f, 0.0f, 0.0f}};
  menu->Open();
  map->SetupMapMarkers();
  // RemoveMarker works on the touched markers, so one has to be reported first. The flag is clear
  // again afterwards because the list is then empty.
  menu->AddToCollidingList(red[1]);
  EXPECT_TRUE(menu->collidingWithMarker);
  menu->RemoveMarker();
  ASSERT_EQ(pd->placedMarkers_r.size(), 2u);
  ExpectVec(pd->placedMarkers_r[1], {3.0f, 0.0f, 0.0f});
  EXPECT_EQ(pd->spareMarkers_r, 4);
  ExpectVec(red[1]->Transform().LocalPosition(), {3.0f, 0.0f, 0.0f});
  EXPECT_FALSE(red[2]->OwnActive());
  EXPECT_FALSE(menu->collidingWithMarker);

  // A marker object past the list draws nothing and removes nothing.
  red[2]->Get<InvMarker>()->id = 5;
  menu->AddToCollidingList(red[2]);
  // Two positions remain, so index 5 does not exist. The spare count must stay at 4, or a stale
  // marker would hand out a spare for nothing.
  menu->RemoveMarker();
  EXPECT_EQ(pd->placedMarkers_r.size(), 2u);
  EXPECT_EQ(pd->spareMarkers_r, 4);
}

// The text depends on whether the list is empty: it stays "Remove" while one marker is still
// touched and returns to "Place" with the last one gone.
TEST_F(MapMarkerMenuTest, TheSecondTouchedMarkerGoesFirstAndThePlaceTextComesBackLast) {
  menu->placeString = "Place";
  menu->removeString = "Remove";
  menu->AddToCollidingList(red[0]);
  menu->AddToCollidingList(red[1]);
  // A marker already in the list is not added again and does not move to the end, so the size
  // stays 2 and the last entry is still the second marker.
  menu->AddToCollidingList(red[0]);
  ASSERT_EQ(menu->collidingMarkers.size(), 2u);
  EXPECT_EQ(menu->collidingMarkers.back().Get(), red[1]);
  EXPECT_EQ(text->text, "Remove");
  menu->RemoveFromCollidingList(red[1]);
  EXPECT_EQ(text->text, "Remove");
  EXPECT_TRUE(menu->collidingWithMarker);
  menu->RemoveFromCollidingList(red[0]);
  EXPECT_EQ(text->text, "Place");
  EXPECT_FALSE(menu->collidingWithMarker);
}

TEST_F(MapMarkerMenuTest, TheCursorScrollsTheMapAtItsBoundsExceptJustAfterAPlacement) {
  engine::InputDevice& pad = engine::DeviceManager::AttachTestDevice("Pad_A", engine::DeviceStyle::Xbox360);
  engine::DeviceManager::Activate(pad);
  menu->Open();
  // Sets the menu back to the state a closed one has, so the PanMap calls made here are what moves
  // the cursor and the map.
  menu->state = 0;
  // Wide enough that the map's own bounds do not cut the movement short.
  map->panMinX = map->panMinY = -100.0f;
  map->panMaxX = map->panMaxY = 100.0f;
  menu->panSpeed = 10.0f;
  menu->placementCursorMinX = -1.0f;
  menu->placementCursorMaxX = 1.0f;
  menu->placementCursorMinY = -1.0f;
  menu->placementCursorMaxY = 1.0f;
  placement->Transform().SetLocalPosition({0.5f, 0.0f, 0.0f});
  mapObject->Transform().SetLocalPosition({0.0f, 0.0f, 0.0f});
  EXPECT_FALSE(menu->PanMap()) << "no stick";
  pad.SetLeftStick({1.0f, 0.0f});
  // One frame lets the stick position be read and makes the time step 0.1 s for the PanMap calls
  // that follow.
  Frames(1, 0.1);
  ASSERT_TRUE(menu->PanMap());
  // The step is 10 * 0.1 = 1 unit, so the cursor would go from 0.5 to 1.5 and is held at its bound
  // of 1. The map then moves the full step the other way, to -1, and not just the 0.5 left over.
  ExpectVec(placement->Transform().LocalPosition(), {1.0f, 0.0f, 0.0f});
  ExpectVec(mapObject->Transform().LocalPosition(), {-1.0f, 0.0f, 0.0f});

  // While this timer is above zero the cursor still handles the stick, so PanMap returns true, but
  // reaching the bound no longer scrolls the map.
  menu->placementTimer = 0.3f;
  ASSERT_TRUE(menu->PanMap());
  ExpectVec(placement->Transform().LocalPosition(), {1.0f, 0.0f, 0.0f});
  ExpectVec(mapObject->Transform().LocalPosition(), {-1.0f, 0.0f, 0.0f});
}

// The pane's machine opens and closes the menu on another object; on the menu's own object the
// actions default to it.
TEST_F(MapMarkerMenuTest, TheMenuActionsOpenAndCloseTheMenuTheyReach) {
  Own(false, 0, true, 2);
  SceneObject& menuObject = menu->Object();
  // The first round sets both targets explicitly; the second puts the machine on the menu's own
  // object and leaves the targets at their default.
  for (const bool onMenu : {false, true}) {
    SCOPED_TRACE(onMenu ? "on the menu's object" : "from the pane");
    SceneObject& owner = onMenu ? menuObject : SceneObject::Create("Map Pane");
    engine::Machine& m = owner.AddComponent<engine::Machine>();
    m.AddState("Idle").AddTransition("OPEN", "Opened");
    engine::State& opened = m.AddState("Opened");
    opened.AddTransition("CLOSE", "Closed");
    auto& open = opened.Add<OpenMarkerMenu>();
    auto& close = m.AddState("Closed").Add<CloseMarkerMenu>();
    if (!onMenu) {
      open.target = engine::OwnerObject::Given(&menuObject);
      close.target = engine::OwnerObject::Given(&menuObject);
    }
    m.SetStartState("Idle");
    Frames(1, 0.1);
    // The machine waits in Idle, so the menu is still closed and the change to state 2 comes from
    // the OPEN event.
    ASSERT_EQ(menu->state, 0);
    m.SendEvent("OPEN");
    EXPECT_EQ(menu->state, 2);
    // Only red is owned, and it has spares, so opening through the action must make the same
    // choice as calling Open directly.
    EXPECT_EQ(menu->markerSelected, 2);
    EXPECT_TRUE(placement->OwnActive());
    EXPECT_TRUE(open.finished);
    m.SendEvent("CLOSE");
    EXPECT_EQ(menu->state, 0);
    EXPECT_FALSE(placement->OwnActive());
    EXPECT_TRUE(close.finished);
  }
  // A target without a menu: the actions only finish.
  SceneObject& elsewhere = SceneObject::Create("Elsewhere");
  engine::Machine& m = elsewhere.AddComponent<engine::Machine>();
  auto& stray = m.AddState("Idle").Add<OpenMarkerMenu>();
  m.SetStartState("Idle");
  Frames(1, 0.1);
  // The default target is the owner, which has no menu here. The action must still finish, or a
  // machine waiting for it would stay stuck, and the real menu must not be touched.
  EXPECT_TRUE(stray.finished);
  EXPECT_EQ(menu->state, 0);
}

// The placement cursor tells the menu which enabled markers its circle touches, every frame.
TEST_F(MapMarkerMenuTest, ThePlacementCursorReportsTheMarkersItTouches) {
  // Position and radius are set before the marker is switched on, so it starts out at its final
  // place and size.
  auto makeMarker = [&](const char* name, Vec3 at) -> SceneObject& {
    SceneObject& marker = SceneObject::Create(name);
    marker.SetActive(false);
    marker.Transform().SetPosition(at);
    marker.AddComponent<engine::CircleShape>().SetRadius(0.5f);
    marker.AddComponent<InvMarker>().colour = 1;
    marker.SetActive(true);
    return marker;
  };
  SceneObject& a = makeMarker("Marker_A", Vec3(0, 0, 0));
  SceneObject& b = makeMarker("Marker_B", Vec3(5, 0, 0));
  SceneObject& cursorObject = SceneObject::Create("Cursor Probe");
  cursorObject.SetActive(false);
  // Two circles of radius 0.5 touch when their centres are less than 1 apart. The cursor is 0.8
  // from the first marker here and 0.9 from the second after its first move, while (2.5, 0) is 2.5
  // from both.
  cursorObject.Transform().SetPosition(Vec3(0.8f, 0, 0));
  cursorObject.AddComponent<engine::CircleShape>().SetRadius(0.5f);
  auto& collide = cursorObject.AddComponent<InvMarkerCollide>();
  collide.markerMenu = engine::Ref<MapMarkerMenu>(menu);
  cursorObject.SetActive(true);
  // Copies the list as plain pointers, so it can be compared with an expected vector, order
  // included.
  auto touched = [&] {
    std::vector<SceneObject*> out;
    for (const engine::Ref<SceneObject>& r : menu->collidingMarkers) out.push_back(r.Get());
    return out;
  };

  Frames(1, 0.1);
  EXPECT_EQ(touched(), std::vector<SceneObject*>{&a}) << "0.8 apart, radii 0.5 and 0.5";
  EXPECT_TRUE(menu->collidingWithMarker);
  cursorObject.Transform().SetPosition(Vec3(5, 0.9f, 0));
  Frames(1, 0.1);
  EXPECT_EQ(touched(), std::vector<SceneObject*>{&b});
  cursorObject.Transform().SetPosition(Vec3(2.5f, 0, 0));
  Frames(1, 0.1);
  EXPECT_TRUE(touched().empty());
  EXPECT_FALSE(menu->collidingWithMarker);

  // A touched marker switched off leaves the list at the next check.
  cursorObject.Transform().SetPosition(Vec3(5, 0, 0));
  Frames(1, 0.1);
  ASSERT_EQ(touched(), std::vector<SceneObject*>{&b});
  // The cursor does not move, so only the marker's being switched off can take it out of the list.
  b.SetActive(false);
  Frames(1, 0.1);
  EXPECT_TRUE(touched().empty());
  EXPECT_FALSE(menu->collidingWithMarker);

  // Switching the cursor off drops the touched markers that are gone at once.
  cursorObject.Transform().SetPosition(Vec3(0, 0, 0));
  Frames(1, 0.1);
  ASSERT_EQ(touched(), std::vector<SceneObject*>{&a});
  // No frame runs between here and the check, so the list has to be emptied while the cursor is
  // being switched off, not by its next update.
  a.SetActive(false);
  cursorObject.SetActive(false);
  EXPECT_TRUE(touched().empty());
}

}  // namespace
