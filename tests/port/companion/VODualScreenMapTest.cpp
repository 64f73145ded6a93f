/*
 * Tests the map pane of the companion display: the table that ties zones to areas, the zone names,
 * the private clone of the game's map, the stamps that notice changed player data, and bench
 * travel by tapping pins. The pane tests write to the player data `pd`, the game manager and the
 * game's map, then call the steps of `ds` by hand. `BuildMapClone` makes the copy, `MapTick`
 * decides whether the area's map is owned and sets the copy up, `MapFrameTick` measures the view
 * and `MapPinchTick` takes taps. Set-up often spans several ticks, so the number of `MapTick`
 * calls in a test matters.
 */
#include <cstdint>
#include <functional>
#include <optional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/android/VOAux.h"
#include "engine/core/Destroy.h"
#include "engine/core/Rect.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/fsm/Machine.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteDraw.h"
#include "engine/text/TextLabel.h"
#include "flow/GlobalEnums.h"
#include "persistence/PlayerData.h"
#include "port/companion/VODualScreen.h"
#include "port/mods/VOTweaks.h"
#include "tests/port/companion/CompanionKit.h"
#include "tests/ui/LocalisationFixture.h"
#include "ui/localisation/Localization/Language.h"
#include "ui/screens/GameMap.h"

namespace {

using companiontest::MapPaneTest;
using GlobalEnums::MapZone;
using Tolvane::Localization::Language;
using Tolvane::Localization::LanguageCode;
using Row = VODualScreen::MapZoneRow;
using AreaField = engine::Ref<engine::SceneObject> GameMap::*;

// ---- The zone table ----

struct ZoneCase {
  const char* zone;
  // The zone whose map is shown for this one. Main zones name themselves; a zone inside a larger
  // one names that one, so SOUL_SOCIETY gives CITY. Ownership, set-up and the area object all
  // follow this column, which is why rows with the same area repeat them.
  const char* area;
  const char* owned;  // "" for none
  // The map's own method that shows this area. Rows without an owned flag use `WorldMap` instead
  // of a quick map.
  void (GameMap::*setup)();
  // Member of the map that holds the area's object, null for the rows without an owned flag. Being
  // a pointer to a member, it can be applied to the game's map and to the clone alike.
  AreaField areaObj;
  // English name used when the language sheets yield nothing for the zone or its area. It belongs
  // to the area, so KINGS_STATION answers "City of Tears".
  const char* fallback;
};

// The list is built on the first call and lives until the program ends, so the returned reference
// stays valid. MINES and PEAK share the name "Crystal Peak" but are separate rows: MINES has a
// flag, a quick map and an area object, PEAK has none of these.
const std::vector<ZoneCase>& ZoneCases() {
  static const std::vector<ZoneCase> cases = {
      {"KINGS_PASS", "TOWN", "mapRidozevir", &GameMap::QuickMapRidozevir, &GameMap::areaRidozevir, "King's Pass"},
      {"TOWN", "TOWN", "mapRidozevir", &GameMap::QuickMapRidozevir, &GameMap::areaRidozevir, "Ridozevir"},
      {"CROSSROADS", "CROSSROADS", "mapCrossroads", &GameMap::QuickMapCrossroads, &GameMap::areaCrossroads,
       "Forgotten Crossroads"},
      {"SHAMAN_TEMPLE", "CROSSROADS", "mapCrossroads", &GameMap::QuickMapCrossroads, &GameMap::areaCrossroads,
       "Forgotten Crossroads"},
      {"GREEN_PATH", "GREEN_PATH", "mapDuzizuvar", &GameMap::QuickMapDuzizuvar, &GameMap::areaDuzizuvar, "Duzizuvar"},
      {"FOG_CANYON", "FOG_CANYON", "mapFogCanyon", &GameMap::QuickMapFogCanyon, &GameMap::areaFogCanyon, "Fog Canyon"},
      {"MONOMON_ARCHIVE", "FOG_CANYON", "mapFogCanyon", &GameMap::QuickMapFogCanyon, &GameMap::areaFogCanyon,
       "Fog Canyon"},
      {"ROYAL_GARDENS", "ROYAL_GARDENS", "mapRoyalGardens", &GameMap::QuickMapQueensGardens,
       &GameMap::areaQueensGardens, "Queen's Gardens"},
      {"WASTES", "WASTES", "mapFungalWastes", &GameMap::QuickMapFungalWastes, &GameMap::areaFungalWastes,
       "Fungal Wastes"},
      {"QUEENS_STATION", "WASTES", "mapFungalWastes", &GameMap::QuickMapFungalWastes, &GameMap::areaFungalWastes,
       "Fungal Wastes"},
      {"CITY", "CITY", "mapCity", &GameMap::QuickMapCity, &GameMap::areaCity, "City of Tears"},
      {"SOUL_SOCIETY", "CITY", "mapCity", &GameMap::QuickMapCity, &GameMap::areaCity, "City of Tears"},
      {"KINGS_STATION", "CITY", "mapCity", &GameMap::QuickMapCity, &GameMap::areaCity, "City of Tears"},
      {"LURIENS_TOWER", "CITY", "mapCity", &GameMap::QuickMapCity, &GameMap::areaCity, "City of Tears"},
      {"WATERWAYS", "WATERWAYS", "mapWaterways", &GameMap::QuickMapWaterways, &GameMap::areaWaterways,
       "Royal Waterways"},
      {"GODSEEKER_WASTE", "WATERWAYS", "mapWaterways", &GameMap::QuickMapWaterways, &GameMap::areaWaterways,
       "Royal Waterways"},
      {"MINES", "MINES", "mapMines", &GameMap::QuickMapCrystalPeak, &GameMap::areaCrystalPeak, "Crystal Peak"},
      {"ZODIVOVE", "ZODIVOVE", "mapZodivove", &GameMap::QuickMapZodivove, &GameMap::areaZodivove, "Zodivove"},
      {"BEASTS_DEN", "ZODIVOVE", "mapZodivove", &GameMap::QuickMapZodivove, &GameMap::areaZodivove, "Zodivove"},
      {"CLIFFS", "CLIFFS", "mapCliffs", &GameMap::QuickMapCliffs, &GameMap::areaCliffs, "Howling Cliffs"},
      {"OUTSKIRTS", "OUTSKIRTS", "mapOutskirts", &GameMap::QuickMapKingdomsEdge, &GameMap::areaKingdomsEdge,
       "Kingdom's Edge"},
      {"HIVE", "OUTSKIRTS", "mapOutskirts", &GameMap::QuickMapKingdomsEdge, &GameMap::areaKingdomsEdge,
       "Kingdom's Edge"},
      {"COLOSSEUM", "OUTSKIRTS", "mapOutskirts", &GameMap::QuickMapKingdomsEdge, &GameMap::areaKingdomsEdge,
       "Kingdom's Edge"},
      {"RESTING_GROUNDS", "RESTING_GROUNDS", "mapRestingGrounds", &GameMap::QuickMapRestingGrounds,
       &GameMap::areaRestingGrounds, "Resting Grounds"},
      {"ABYSS", "ABYSS", "mapAbyss", &GameMap::QuickMapAncientBasin, &GameMap::areaAncientBasin, "Ancient Basin"},
      {"PEAK", "PEAK", "", &GameMap::WorldMap, nullptr, "Crystal Peak"},
      {"WHITE_PALACE", "WHITE_PALACE", "", &GameMap::WorldMap, nullptr, "White Palace"},
      {"DREAM_WORLD", "DREAM_WORLD", "", &GameMap::WorldMap, nullptr, "Dream"},
  };
  return cases;
}

TEST(VODualScreenZoneTable, EveryZoneAnswersEachColumn) {
  for (const ZoneCase& c : ZoneCases()) {
    SCOPED_TRACE(c.zone);
    const Row* row = VODualScreen::MapZoneRowFor(c.zone);
    // A missing row ends the whole test here, before the pointer is used below, so zones later in
    // the list are not checked in that run.
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(VODualScreen::ResolveMapArea(c.zone), c.area);
    EXPECT_EQ(row->ownedFlag, c.owned);
    // The flag's name and the pointer to the flag must agree: the pointer is null exactly when the
    // name is empty. A row with only one of them would name a flag that is never read, or read one
    // it does not name.
    EXPECT_EQ(row->owned == nullptr, std::string(c.owned).empty());
    EXPECT_TRUE(row->setup == c.setup);
    EXPECT_TRUE(row->areaObj == c.areaObj);
    EXPECT_EQ(row->fallbackName, c.fallback);
  }
}

TEST(VODualScreenZoneTable, OtherTextsAreTheirOwnAreaWithNothingElse) {
  // Matching is exact: a zone in another letter case or with a blank is not in the table.
  for (const char* zone : {"city", "CITY ", "TRAM_UPPER", ""}) {
    SCOPED_TRACE(zone);
    EXPECT_EQ(VODualScreen::MapZoneRowFor(zone), nullptr);
    // The text comes back unchanged, the empty text included, so a zone outside the table counts
    // as an area of its own and callers need no separate case for it.
    EXPECT_EQ(VODualScreen::ResolveMapArea(zone), zone);
  }
}

// ---- Zone names from the language sheets ----

class VODualScreenZoneNameTest : public localisationtest::LocalisationTest {};

TEST_F(VODualScreenZoneNameTest, SheetTextThenAreaTextThenTheEnglishName) {
  // The files have to exist before the switch to English below, which is what makes their texts
  // available to `ZoneName`. The break in CITY's text is written escaped in the sheet and becomes
  // "<br>" only once the sheet is read.
  WriteSettings({"Map Zones"});
  WriteSheet("EN", "Map Zones",
             {{"CITY", "Tear&lt;br&gt;City"}, {"CLIFFS", "CLIFFS"}, {"WASTES", "Wastes"}, {"QUEENS_STATION", ""}});
  ASSERT_TRUE(Language::SwitchLanguage(LanguageCode::EN));
  struct Case {
    const char* zone;
    const char* name;
  };
  // Three sources are tried in turn: the zone's own text, its area's text, then the English name
  // of the table. QUEENS_STATION has an empty text, so its area WASTES supplies "Wastes". CLIFFS
  // is its own area and its text merely repeats the key, so both lookups fail and "Howling Cliffs"
  // is left.
  const std::vector<Case> cases = {
      {"CITY", "Tear City"},          // "<br>" between two words joins them with one blank
      {"KINGS_STATION", "Tear City"}, // the sheet lacks the zone's key: its area's text
      {"QUEENS_STATION", "Wastes"},   // an empty text counts as none
      {"CLIFFS", "Howling Cliffs"},   // a text equal to the key counts as none
      {"KINGS_PASS", "King's Pass"},  // neither the zone nor its area in the sheet
      {"TRAM_UPPER", ""},             // an unknown zone without a sheet entry
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.zone);
    EXPECT_EQ(VODualScreen::ZoneName(c.zone), c.name);
  }
}

// No sheet is written here, so both lookups come up empty and the table's name is used. ABYSS
// shows that this is the display name and not the key.
TEST_F(VODualScreenZoneNameTest, WithoutSheetsTheEnglishNameStands) {
  EXPECT_EQ(VODualScreen::ZoneName("ABYSS"), "Ancient Basin");
  EXPECT_EQ(VODualScreen::ZoneName("DREAM_WORLD"), "Dream");
}

// ---- Owning the current area's map ----

TEST_F(MapPaneTest, OwningTheMapNeedsHasMapAndTheAreasFlag) {
  struct Case {
    MapZone zone;
    bool hasMap;
    bool areaFlag;
    bool every;  // every area map owned
    bool owned;
  };
  // Two conditions must hold together: `hasMap` and the flag of the zone's area. KINGS_STATION is
  // owned through the city's flag. The third row has each area flag set and still fails, because
  // `hasMap` is false. WHITE_PALACE, DREAM_WORLD and PEAK have no flag in the table and TRAM_UPPER
  // has no row, so no other flag can make them owned.
  const std::vector<Case> cases = {
      {MapZone::CITY, true, true, false, true},          {MapZone::KINGS_STATION, true, true, false, true},
      {MapZone::CITY, false, true, true, false},         {MapZone::CITY, true, false, false, false},
      {MapZone::WHITE_PALACE, true, false, true, false}, {MapZone::DREAM_WORLD, true, false, true, false},
      {MapZone::PEAK, true, false, true, false},         {MapZone::TRAM_UPPER, true, false, true, false},
      {MapZone::WASTES, true, false, true, true},
  };
  // Each row begins with fresh player data, assigned into the existing object so that `pd` keeps
  // pointing at the data under test. Without this, flags set by one row would still be set in the
  // next.
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.zone));
    *pd = PlayerData();
    pd->hasMap = c.hasMap;
    pd->mapCity = c.areaFlag;
    // `mapCity` is absent from this list because the `areaFlag` column sets it. The WASTES row is
    // therefore owned through `mapFungalWastes` while the city's flag is false.
    if (c.every) {
      for (bool PlayerData::* flag :
           {&PlayerData::mapRidozevir, &PlayerData::mapCrossroads, &PlayerData::mapDuzizuvar, &PlayerData::mapFogCanyon,
            &PlayerData::mapRoyalGardens, &PlayerData::mapFungalWastes, &PlayerData::mapWaterways,
            &PlayerData::mapMines, &PlayerData::mapZodivove, &PlayerData::mapCliffs, &PlayerData::mapOutskirts,
            &PlayerData::mapRestingGrounds, &PlayerData::mapAbyss}) {
        (*pd).*flag = true;
      }
    }
    SetZone(c.zone);
    EXPECT_EQ(ds->HasMapForCurrentZone(), c.owned);
  }
}

TEST_F(MapPaneTest, WithoutGameManagerNoMapIsOwned) {
  pd->hasMap = true;
  pd->mapCity = true;
  // Confirms that the map is owned while the manager exists, so the false answer below can only
  // come from its loss. The stamp then reports -1 instead of reading a zone that cannot be known.
  ASSERT_TRUE(ds->HasMapForCurrentZone());
  engine::DestroyNow(manager->Object());
  EXPECT_FALSE(ds->HasMapForCurrentZone());
  EXPECT_EQ(ds->MapContentStamp(), -1);
}

// ---- The clone ----

TEST_F(MapPaneTest, CloneIsAQuietCopyUnderTheCompanionRoot) {
  // The machine is looked up on the game's map before the clone is built, so that it can be
  // checked afterwards: the copies must stop running while the original goes on. A copy left
  // enabled would run its logic a second time beside the game's.
  engine::Machine* original = world.root->Transform().FindChild("areaCrossroads/Bench_Room_A/Bench Pin")->Object().Get<engine::Machine>();
  ASSERT_NE(original, nullptr);
  ds->BuildMapClone(*world.root);
  engine::SceneObject* clone = ds->mapClone.Get();
  ASSERT_NE(clone, nullptr);
  EXPECT_EQ(clone->name, "VOMapClone");
  EXPECT_EQ(clone->Transform().Parent(), ds->compRoot.Get());
  EXPECT_EQ(clone->Transform().LocalPosition(), engine::Vec3(0.0f, 0.0f, 0.0f));
  EXPECT_TRUE(clone->OwnActive());
  EXPECT_EQ(ds->mapGm.Get(), clone->Get<GameMap>());
  for (const engine::Machine* m : clone->GetAllInChildren<engine::Machine>(true)) EXPECT_FALSE(m->Enabled());
  EXPECT_TRUE(original->Enabled());
  for (const engine::Transform* t : clone->GetAllInChildren<engine::Transform>(true)) {
    // The whole tree has to be on the companion's layer, since layers are set per object and a
    // child does not take over its parent's.
    EXPECT_EQ(t->Object().Layer(), VODualScreen::ATTR_LAYER) << t->Object().name;
  }
  EXPECT_TRUE(ds->mapNeedsSetup);
  EXPECT_FALSE(ds->mapContentVisible);
  // -1 marks a stamp and a room count not yet recorded for this clone. Building the clone again
  // must put both back, otherwise the new copy would be compared with what the old one had shown.
  EXPECT_EQ(ds->lastPinStamp, -1);
  EXPECT_EQ(ds->lastScenesMapped, -1);
}

TEST_F(MapPaneTest, SceneChangesReachOnlyTheGamesOwnMap) {
  ds->BuildMapClone(*world.root);
  GameMap* clone = ds->mapGm.Get();
  ASSERT_NE(clone, nullptr);
  // Both maps are put in room mode first, so that the raised event leaves a visible difference:
  // the subscribed map leaves the mode and the clone, copied from it but taken off the event,
  // stays in it.
  world.map->inRoom = true;
  clone->inRoom = true;
  manager->waitForManualLevelStart = true;  // the manager's own level start stays out of it
  engine::World::ActiveChanged().Raise(nullptr, nullptr);
  EXPECT_FALSE(world.map->inRoom);  // the game's map left room mode (LevelReady)
  EXPECT_TRUE(clone->inRoom);
  // This line would appear if the clone's handler could not be removed from the event. Its absence
  // shows that the clone kept its state because it was unsubscribed.
  EXPECT_FALSE(log.Contains("VODS map clone scene-unsub: OnActiveSceneChanged not found (stripped?) — clone handler "
                            "stays subscribed"));
}

TEST_F(MapPaneTest, NoContentWithoutTheAreasMapAndBackWhenGained) {
  pd->hasMap = true;
  ds->BuildMapClone(*world.root);
  // The clone exists and `hasMap` is true, but the city's flag is still missing, so the tick
  // leaves the content hidden. The fixture's player stands in CITY unless a test calls `SetZone`.
  ds->MapTick();
  EXPECT_FALSE(ds->mapAvailable);
  EXPECT_FALSE(ds->mapContentVisible);
  // Gaining the area's flag while standing there sets the content up on the next tick.
  pd->mapCity = true;
  ds->MapTick();
  EXPECT_TRUE(ds->mapAvailable);
  EXPECT_TRUE(ds->mapContentVisible);
  EXPECT_FALSE(ds->mapNeedsSetup);
  EXPECT_EQ(ds->lastMapZone, "CITY");
  // A set-up grants three measurements of the area's bounds. `MapFrameTick` uses them up one by
  // one.
  EXPECT_EQ(ds->mapAreaBTries, 3);
  EXPECT_TRUE(InClone("areaCity")->OwnActive());
  EXPECT_FALSE(InClone("areaCrossroads")->OwnActive());

  // Losing it again switches every shown renderer off and remembers it; the next set-up
  // switches them back on.
  pd->mapCity = false;
  ds->MapTick();
  EXPECT_FALSE(ds->mapContentVisible);
  ASSERT_FALSE(ds->mapHiddenRs.empty());
  for (const auto& r : ds->mapHiddenRs) EXPECT_FALSE(r->Enabled());
  // The list is copied because the next set-up empties it. The copy is what lets the last loop
  // check that the very renderers switched off are on again.
  const std::vector<engine::Ref<engine::Renderer>> hidden = ds->mapHiddenRs;
  pd->mapCity = true;
  ds->MapTick();
  EXPECT_TRUE(ds->mapContentVisible);
  EXPECT_TRUE(ds->mapHiddenRs.empty());
  for (const auto& r : hidden) EXPECT_TRUE(r->Enabled());
}

TEST_F(MapPaneTest, OnlyAChangeOfAreaSetsTheContentUpAgain) {
  pd->hasMap = true;
  pd->mapCity = true;
  pd->mapFungalWastes = true;
  BuildAndSetUp();
  ds->MapTick();  // the first rooms watch records the mapped rooms
  ds->MapTick();
  ASSERT_FALSE(ds->mapNeedsSetup);
  // KINGS_STATION resolves to the area CITY, which is already shown, so the pane compares areas
  // and not zones. Setting up again here would needlessly reset the user's zoom and pan.
  SetZone(MapZone::KINGS_STATION);
  ds->MapTick();
  EXPECT_FALSE(ds->mapNeedsSetup);
  SetZone(MapZone::WASTES);
  ds->MapTick();
  // The tick that notices the new area only asks for the set-up; the next one carries it out and
  // swaps the area objects. A test that looked at the objects after a single tick would still find
  // the city.
  EXPECT_TRUE(ds->mapNeedsSetup);
  ds->MapTick();
  EXPECT_TRUE(InClone("areaFungalWastes")->OwnActive());
  EXPECT_FALSE(InClone("areaCity")->OwnActive());
}

TEST_F(MapPaneTest, ZonesWithoutAnOwnedFlagStayEmpty) {
  // Owning the map and the city's flag must not help these zones. The first three have a row
  // without a flag, the last has no row at all.
  pd->hasMap = true;
  pd->mapCity = true;
  for (MapZone zone : {MapZone::WHITE_PALACE, MapZone::DREAM_WORLD, MapZone::PEAK, MapZone::TRAM_UPPER}) {
    SCOPED_TRACE(static_cast<int>(zone));
    SetZone(zone);
    BuildAndSetUp();
    EXPECT_FALSE(ds->mapAvailable);
    EXPECT_FALSE(ds->mapContentVisible);
  }
  // The map tab not current: never available.
  SetZone(MapZone::CITY);
  ds->tab.cur = VODualScreen::COMP_INV;
  ds->MapTick();
  EXPECT_FALSE(ds->mapAvailable);
}

TEST_F(MapPaneTest, SetUpPlacesMarkersDreamersAndFlames) {
  pd->hasMap = true;
  pd->mapCity = true;
  // What each value decides on the clone: `hasPinGuardian` shows the group of dreamer pins,
  // `lurienDefeated` hides Pin_Lurien, and `hegemolDefeated` hides Pin_Herrah although the names
  // differ. Pin_Monomon stays because its flag is unset, and Pin_Other because none of these flags
  // concerns it. `equippedCharm_40` shows the flame pins.
  pd->hasPinGuardian = true;
  pd->lurienDefeated = true;
  pd->hegemolDefeated = true;
  pd->equippedCharm_40 = true;
  pd->shadeScene = "Room_B";
  pd->shadeMapPos = {1.5f, -2.0f, 0.0f};
  pd->hasDreamGate = true;
  pd->dreamGateScene = "Room_C";
  pd->dreamgateMapPos = {3.0f, 4.0f, 0.0f};
  BuildAndSetUp();
  ASSERT_TRUE(ds->mapContentVisible);
  EXPECT_TRUE(InClone("Dreamer Pins")->OwnActive());
  EXPECT_FALSE(InClone("Dreamer Pins/Pin_Lurien")->OwnActive());
  EXPECT_TRUE(InClone("Dreamer Pins/Pin_Monomon")->OwnActive());
  EXPECT_FALSE(InClone("Dreamer Pins/Pin_Herrah")->OwnActive());
  EXPECT_TRUE(InClone("Dreamer Pins/Pin_Other")->OwnActive());
  EXPECT_TRUE(InClone("Flame Pins")->OwnActive());
  engine::SceneObject* shade = InClone("Shade Marker");
  EXPECT_TRUE(shade->OwnActive());
  // The marker's position is local to the map, as the player data stores it, so it is compared
  // without converting it to world space.
  EXPECT_EQ(shade->Transform().LocalPosition(), pd->shadeMapPos);
  // Every piece shows; only the fading piece keeps its own alpha.
  EXPECT_TRUE(InClone("Shade Marker/Shade Fader")->OwnActive());
  EXPECT_FLOAT_EQ(InClone("Shade Marker/Shade Body")->Get<engine::SpriteDraw>()->color.a, 1.0f);
  EXPECT_FLOAT_EQ(InClone("Shade Marker/Shade Fader")->Get<engine::SpriteDraw>()->color.a, 0.3f);
  EXPECT_TRUE(InClone("Dream Gate Marker")->OwnActive());
  EXPECT_EQ(InClone("Dream Gate Marker")->Transform().LocalPosition(), pd->dreamgateMapPos);
  // The game's own map is not touched.
  EXPECT_FALSE(world.root->Transform().FindChild("Shade Marker/Shade Fader")->Object().OwnActive());
}

TEST_F(MapPaneTest, ShadeInTheSceneNoneHidesItsMarker) {
  pd->hasMap = true;
  pd->mapCity = true;
  // The text "None" stands for no shade, so a scene name being present is not enough to show the
  // marker. The gate marker stays hidden because `hasDreamGate` is not set here.
  pd->shadeScene = "None";
  BuildAndSetUp();
  EXPECT_FALSE(InClone("Shade Marker")->OwnActive());
  EXPECT_FALSE(InClone("Dream Gate Marker")->OwnActive());
  // Later shown as soon as the shade has a scene.
  pd->shadeScene = "Room_B";
  // One plain tick is enough: the marker follows the player data without the clone being built
  // again.
  ds->MapTick();
  EXPECT_TRUE(InClone("Shade Marker")->OwnActive());
}

TEST_F(MapPaneTest, FirstShadeAndGateStampOfTheRunNeverSetsUp) {
  pd->hasMap = true;
  pd->mapCity = true;
  BuildAndSetUp();
  ds->MapTick();  // the rooms watch's first record asks for one set-up
  ds->MapTick();
  ASSERT_FALSE(ds->mapNeedsSetup);
  // The lowest 32-bit value means that no shade and gate stamp was ever taken. The first stamp
  // only replaces it; asking for a set-up on that occasion would repeat the one just done.
  EXPECT_NE(ds->lastSgStamp, std::numeric_limits<int32_t>::min());
  // The stamp survives a rebuild of the clone; a new gate then sets up again.
  ds->BuildMapClone(*world.root);
  ds->MapTick();
  // A rebuilt clone needs three ticks to settle: the first sets it up, the second records the
  // mapped rooms, which were put back to -1, and asks again, the third carries that out. Only then
  // can a new request be put down to the gate.
  ds->MapTick();
  ds->MapTick();
  ASSERT_FALSE(ds->mapNeedsSetup);
  // Changing the gate's position is enough to change the stamp, even though `hasDreamGate` is not
  // set. This time an earlier stamp exists to compare with, so a set-up is asked for.
  pd->dreamGateX = 12.7f;
  ds->MapTick();
  EXPECT_TRUE(ds->mapNeedsSetup);
}

TEST_F(MapPaneTest, SetUpResetsTheUsersView) {
  pd->hasMap = true;
  pd->mapCity = true;
  // Each value is moved away from its resting state first, so that the checks below prove a reset.
  // A zoom or pan kept from another area would show the new one off centre. The pinch distance
  // goes back to -1, which no real distance can be, so an unfinished gesture is not continued.
  ds->mapUserZoom = 3.0f;
  ds->mapUserPan = {1.0f, 2.0f};
  ds->pinchLastDist = 0.4f;
  ds->dragLastValid = true;
  ds->resetAnimT = 0.5f;
  BuildAndSetUp();
  EXPECT_EQ(ds->mapUserZoom, 1.0f);
  EXPECT_EQ(ds->mapUserPan, engine::Vec2(0.0f, 0.0f));
  EXPECT_EQ(ds->pinchLastDist, -1.0f);
  EXPECT_FALSE(ds->dragLastValid);
  EXPECT_EQ(ds->resetAnimT, 1.0f);
}

TEST_F(MapPaneTest, CompassFadesOutOfPlayAndItsAlphaIsWrittenOnce) {
  pd->hasMap = true;
  pd->mapCity = true;
  BuildAndSetUp();
  manager->gameState = GlobalEnums::GameState::PAUSED;
  ds->MapTick();
  // Outside of play the icon is hidden and the compass is marked as pending, so the wish to show
  // it is kept and not dropped.
  EXPECT_TRUE(ds->compassPending);
  EXPECT_FALSE(InClone("Compass Icon")->OwnActive());
  // An explicit fade writes the sprite's alpha; the same value again changes nothing.
  GameMap* map = ds->mapGm.Get();
  engine::SpriteDraw* sprite = InClone("Compass Icon")->Get<engine::SpriteDraw>();
  ds->SetCompassAlpha(map, 0.25f);
  EXPECT_FLOAT_EQ(sprite->color.a, 0.25f);
  sprite->color.a = 0.9f;
  // `SetCompassAlpha` remembers the last value it wrote and skips an equal one. The sprite,
  // changed to 0.9 behind its back, therefore stays at 0.9 here, and only the different value 0.5
  // reaches it again. Code that writes this sprite's alpha elsewhere must expect that.
  ds->SetCompassAlpha(map, 0.25f);
  EXPECT_FLOAT_EQ(sprite->color.a, 0.9f);
  ds->SetCompassAlpha(map, 0.5f);
  EXPECT_FLOAT_EQ(sprite->color.a, 0.5f);
}

TEST_F(MapPaneTest, RoomStateComesFromTheGamesMapOrThePlayersDoor) {
  ds->BuildMapClone(*world.root);
  GameMap* clone = ds->mapGm.Get();
  // The player data and the game's map name different doors, Room_D and Room_E, so the result
  // shows which source was used. While the game's map can be reached it wins.
  pd->gMap_doorScene = "Room_D";
  pd->gMap_doorMapZone = "CITY";
  world.map->doorScene = "Room_E";
  world.map->doorX = 3.0f;
  world.map->inRoom = true;
  world.map->sceneWidth = 40.0f;
  ds->MirrorRoomState(clone);
  EXPECT_EQ(clone->doorScene, "Room_E");
  EXPECT_EQ(clone->doorX, 3.0f);
  EXPECT_TRUE(clone->inRoom);
  EXPECT_EQ(clone->sceneWidth, 40.0f);
  // Without the game's map, the door the player data recorded.
  ds->realMapGm.Reset();
  // Both ways to the game's map must be cut, the reference kept by the pane and the one in the
  // manager, or the map would simply be found again. The clone's door is then cleared so that
  // Room_D can only come from the second call.
  manager->gameMap.Reset();
  clone->doorScene.clear();
  ds->MirrorRoomState(clone);
  EXPECT_EQ(clone->doorScene, "Room_D");
  EXPECT_EQ(clone->doorMapZone, "CITY");
  // Without a clone the call must return quietly.
  ds->MirrorRoomState(nullptr);
}

// ---- Pins and stamps ----

TEST_F(MapPaneTest, PinStampWrapsIn32Bits) {
  pd->hasPinBench = true;  // bit 0
  pd->hasPinGrub = true;   // bit 4
  pd->equippedCharm_40 = true;
  // No rescued grubs adds no step: 0x40000011 x 31^7, wrapped.
  EXPECT_EQ(VODualScreen::PinStamp(), -1510737201);
}

TEST_F(MapPaneTest, EachInputChangesTheStamps) {
  pd->hasMap = true;
  pd->mapCity = true;
  struct Case {
    const char* what;
    std::function<void(PlayerData&)> change;
    bool pin;  // the pin stamp changes too
  };
  // The content stamp has to react to each entry, the pin stamp only to those that concern pins or
  // markers. The quill is toggled instead of set, so the entry is a real change whatever value the
  // fixture starts with.
  const std::vector<Case> cases = {
      {"pin bool", [](PlayerData& p) { p.hasPinSpa = true; }, true},
      {"rescued grub", [](PlayerData& p) { p.scenesGrubRescued.push_back("Room_A"); }, true},
      {"flame charm", [](PlayerData& p) { p.equippedCharm_40 = true; }, true},
      {"red marker", [](PlayerData& p) { p.placedMarkers_r.push_back({}); }, true},
      {"white marker", [](PlayerData& p) { p.placedMarkers_w.push_back({}); }, true},
      {"dreamer", [](PlayerData& p) { p.monomonDefeated = true; }, true},
      {"cocoon", [](PlayerData& p) { p.scenesEncounteredCocoon.push_back("Room_A"); }, true},
      {"dream plant", [](PlayerData& p) { p.scenesEncounteredDreamPlantC.push_back("Room_A"); }, true},
      {"mapped room", [](PlayerData& p) { p.scenesMapped.push_back("Room_Z"); }, false},
      {"all rooms", [](PlayerData& p) { p.mapAllRooms = true; }, false},
      {"quill", [](PlayerData& p) { p.hasQuill = !p.hasQuill; }, false},
      {"compass", [](PlayerData& p) { p.equippedCharm_2 = true; }, false},
      {"owned map", [](PlayerData& p) { p.mapCity = false; }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The data is saved before each change and put back at the end of the round, so every entry is
    // measured alone against the same start.
    const PlayerData before = *pd;
    const int32_t pin = VODualScreen::PinStamp();
    const int32_t content = ds->MapContentStamp();
    c.change(*pd);
    EXPECT_NE(ds->MapContentStamp(), content);
    EXPECT_EQ(VODualScreen::PinStamp() != pin, c.pin);
    *pd = before;
  }
  const int32_t content = ds->MapContentStamp();
  SetZone(MapZone::WASTES);
  EXPECT_NE(ds->MapContentStamp(), content);  // another area
  // KINGS_STATION belongs to CITY, so the stamp returns to the exact value taken there. It depends
  // on the area and the data, not on the zone's own key or on how often it was computed.
  SetZone(MapZone::KINGS_STATION);
  EXPECT_EQ(ds->MapContentStamp(), content);  // the same area
}

TEST_F(MapPaneTest, GateMarkersFollowTheirBools) {
  ds->BuildMapClone(*world.root);
  engine::SceneObject* stags = InClone("areaCrossroads/Stag Pins");
  struct Case {
    bool stag, gate, lurien, shown;
  };
  // The stag pin needs `hasPinStag` and `hasDreamGate` and disappears once `lurienDefeated` is
  // set. The rows drop one condition at a time, and the third is the only one that shows it.
  for (const Case& c : std::vector<Case>{{false, true, false, false},
                                         {true, false, false, false},
                                         {true, true, false, true},
                                         {true, true, true, false}}) {
    SCOPED_TRACE(testing::Message() << c.stag << c.gate << c.lurien);
    pd->hasPinStag = c.stag;
    pd->hasDreamGate = c.gate;
    pd->lurienDefeated = c.lurien;
    VODualScreen::GateMarkers(ds->mapClone.Get());
    // The group object stays active in each row; the pin is hidden through its renderer. Grub pins
    // below are hidden by switching their object off instead, so the two kinds need different
    // checks.
    EXPECT_TRUE(stags->OwnActive());
    EXPECT_EQ(InClone("areaCrossroads/Stag Pins/Stag Pin")->Get<engine::SpriteDraw>()->Enabled(), c.shown);
  }
  // A rescued grub's pin stays hidden although the grub pins are owned.
  pd->hasPinGrub = true;
  // Rescued grubs are matched by scene name against the pin's object name, so only Grub_Room_B
  // goes. Without `hasPinGrub` the other pin is switched off too.
  pd->scenesGrubRescued = {"Grub_Room_B"};
  VODualScreen::GateMarkers(ds->mapClone.Get());
  EXPECT_TRUE(InClone("areaCrossroads/Grub Pins/Grub_Room_A")->OwnActive());
  EXPECT_TRUE(InClone("areaCrossroads/Grub Pins/Grub_Room_A")->Get<engine::SpriteDraw>()->Enabled());
  EXPECT_FALSE(InClone("areaCrossroads/Grub Pins/Grub_Room_B")->OwnActive());
  pd->hasPinGrub = false;
  VODualScreen::GateMarkers(ds->mapClone.Get());
  EXPECT_FALSE(InClone("areaCrossroads/Grub Pins/Grub_Room_A")->OwnActive());
  // Missing player data counts as no grub rescued.
  EXPECT_FALSE(VODualScreen::ScenesGrubRescued(nullptr, "Grub_Room_B"));
  EXPECT_TRUE(VODualScreen::ScenesGrubRescued(pd.get(), "Grub_Room_B"));
}

// ---- Bench travel ----

class MapBenchTest : public MapPaneTest {
 protected:
  // Owning the city's map lets the set-up run, and the bench pins are owned so that `GateMarkers`
  // shows them. The crossroads are switched on last because a set-up leaves only the current
  // area's object active and would hide them again.
  void SetUp() override {
    MapPaneTest::SetUp();
    pd->hasMap = true;
    pd->mapCity = true;
    pd->hasPinBench = true;
    BuildAndSetUp();
    VODualScreen::GateMarkers(ds->mapClone.Get());
    // Only Bench_Room_A is recorded as a bench. Bench_Room_B has a pin on the map but no entry,
    // which is the case the sitting message is tested with.
    VOTweaks::S().benches.push_back({"Bench_Room_A", "RestBench", 1, true});
    // The crossroads hold the bench pins; the city is shown, so show their area for the taps.
    InClone("areaCrossroads")->SetActive(true);
  }
  // World position of a pin on the clone, the space in which `BenchPinTap` takes its taps. It is
  // read afresh on each call, so it also holds after the clone has been rebuilt.
  engine::Vec3 PinAt(const char* scene) const {
    return InClone(std::string("areaCrossroads/") + scene + "/Bench Pin")->Transform().Position();
  }
};

TEST_F(MapBenchTest, SecondTapWithinFourSecondsTravels) {
  struct Case {
    double apart;
    bool travels;
  };
  for (const Case& c : std::vector<Case>{{4.1, false}, {3.9, true}}) {
    SCOPED_TRACE(c.apart);
    ds->benchSelScene.reset();
    pd->respawnScene = "";
    // The tap lies 0.7 off on both axes, about 0.99 from the pin, and still hits, while a tap 0.8
    // off on one axis misses in the next test. The reach is therefore not a circle around the pin.
    ds->BenchPinTap(PinAt("Bench_Room_A") + engine::Vec3(0.7f, -0.7f, 0.0f));  // within the pin's reach
    ASSERT_EQ(ds->benchSelScene, std::optional<std::string>("Bench_Room_A"));
    EXPECT_EQ(ds->benchToastText, std::optional<std::string>("TRAVEL TO BENCH_ROOM_A?  TAP THE PIN AGAIN"));
    EXPECT_NEAR(ds->benchToastUntil - engine::Time::UnscaledNowDouble(), 4.0, 1e-6);
    // One frame that lasts 4.1 or 3.9 seconds, to either side of the four-second limit.
    Frames(1, c.apart);
    ds->BenchPinTap(PinAt("Bench_Room_A"));
    if (c.travels) {
      EXPECT_FALSE(ds->benchSelScene.has_value());
      EXPECT_EQ(ds->benchToastText, std::optional<std::string>("TRAVELING..."));
      EXPECT_EQ(pd->respawnScene, "Bench_Room_A");
      EXPECT_TRUE(log.Contains("VOTWEAKS bench warp -> Bench_Room_A/RestBench"));
    } else {
      // After 4.1 seconds the earlier choice has lapsed, so the second tap counts as a first one:
      // the pin is chosen again and the respawn scene stays untouched.
      EXPECT_EQ(ds->benchSelScene, std::optional<std::string>("Bench_Room_A"));
      EXPECT_EQ(pd->respawnScene, "");
    }
  }
}

TEST_F(MapBenchTest, UnrecordedBenchAsksToSitAndMissesDoNothing) {
  ds->BenchPinTap(PinAt("Bench_Room_B"));
  // A bench without an entry is never chosen, so a second tap on it cannot travel either. Its
  // message stays for 3.5 seconds, half a second less than the question about travelling.
  EXPECT_EQ(ds->benchToastText, std::optional<std::string>("SIT ON THAT BENCH ONCE TO ENABLE TRAVEL"));
  EXPECT_NEAR(ds->benchToastUntil - engine::Time::UnscaledNowDouble(), 3.5, 1e-6);
  EXPECT_FALSE(ds->benchSelScene.has_value());
  // Beyond the pin's reach, and on another tab, a tap does nothing.
  ds->benchToastText.reset();
  ds->BenchPinTap(PinAt("Bench_Room_A") + engine::Vec3(0.8f, 0.0f, 0.0f));
  ds->tab.cur = VODualScreen::COMP_INV;
  ds->BenchPinTap(PinAt("Bench_Room_A"));
  EXPECT_FALSE(ds->benchToastText.has_value());
  EXPECT_FALSE(ds->benchSelScene.has_value());
}

// ---- The view's fit to the area ----

class MapFitTest : public MapPaneTest {
 protected:
  void SetUp() override {
    MapPaneTest::SetUp();
    pd->hasMap = true;
    pd->mapCity = true;
    ds->cfg.debug = 1;
  }
  // Info lines beginning with `prefix`.
  int LinesStarting(const std::string& prefix) const {
    int n = 0;
    for (const std::string& line : log.Texts(engine::LogLevel::Info)) n += line.starts_with(prefix) ? 1 : 0;
    return n;
  }
  // The city's area object on the game's map and the room the kit draws in it.
  engine::SceneObject& SourceArea() const { return *world.map->areaCity.Get(); }
  engine::SceneObject& SourceRoom() const { return SourceArea().Transform().FindChild("Room_areaCity")->Object(); }
  // Takes a point from the clone's local space to world space. The measured bounds `mapAreaB` are
  // local to the clone and the fit's centre is in the world, so the tests need this step to
  // compare the two.
  engine::Vec3 CloneAt(engine::Vec3 local) const { return ds->mapClone->Transform().PointToWorld(local); }
};

TEST_F(MapFitTest, TheAreaOfTheZoneIsMeasuredOnceTheCloneIsSetUp) {
  // Around the room (x and y -0.5 to 0.5): a pin far right, which never widens the fit; a room
  // switched off at x -3, which counts; a label above, on an active object only.
  Drawn(Make("Pin_Far", &SourceArea())).Transform().SetLocalPosition({5.0f, 0.0f, 0.0f});
  engine::SceneObject& hidden = Make("Room_Hidden", &SourceArea());
  Drawn(hidden);
  hidden.Transform().SetLocalPosition({-3.0f, 0.0f, 0.0f});
  hidden.SetActive(false);
  for (const auto& [name, active] : {std::pair<const char*, bool>{"Label_Area", true}, {"Label_Off", false}}) {
    engine::SceneObject& label = Make(name, &SourceArea());
    label.Transform().SetLocalPosition({0.0f, active ? 2.0f : -6.0f, 0.0f});
    auto& text = label.AddComponent<engine::TextLabel>();
    text.text = "AB";
    text.fontSize = 1.0f;
    text.alignment = engine::TextAlignment::Middle;
    label.SetActive(active);
  }
  // A zone of the city: the fit belongs to its area.
  SetZone(MapZone::KINGS_STATION);
  // The extra objects were added to the game's map before this line because the clone copies what
  // is there at that moment; anything added later would be missing from the measurement.
  ds->BuildMapClone(*world.root);
  ds->fit = VODualScreen::FitResult{};
  // As the map tab shown again asks, while the new clone still waits for its set-up.
  ds->mapAreaBTries = 1;
  engine::Vec3 centre{1.0f, 2.0f, 3.0f};
  // A measurement is due, but the new clone still shows no particular area, so measuring now would
  // give bounds of the wrong content. With no valid fit, the centre passed in is left as it was.
  ds->MapFrameTick(centre);
  EXPECT_TRUE(ds->mapAreaBFor.empty()) << "nothing is measured before the set-up";
  EXPECT_FALSE(ds->fit.valid);
  EXPECT_EQ(centre, engine::Vec3(1.0f, 2.0f, 3.0f));

  ds->MapTick();
  ASSERT_FALSE(ds->mapNeedsSetup);
  // The zone is kept as given, KINGS_STATION, while `mapAreaBFor` below holds the area CITY.
  // Moving between zones of one area thus keeps the measured bounds.
  ASSERT_EQ(ds->lastMapZone, "KINGS_STATION");
  // The clone's map component is fetched again when it is lost.
  ds->mapGm.Reset();
  ds->MapFrameTick(centre);
  EXPECT_EQ(ds->mapGm.Get(), ds->mapClone->Get<GameMap>());
  ASSERT_TRUE(ds->mapAreaBValid);
  EXPECT_EQ(ds->mapAreaBFor, "CITY");
  EXPECT_TRUE(ds->mapFitIsArea);
  // x -3.5 to 0.5; y -0.5 to the label's top at 2.6.
  EXPECT_NEAR(ds->mapAreaB.center.x, -1.5f, 1e-3f);
  // In y the bounds run from -0.5 to 2.6, so the centre is 2.1 / 2 = 1.05 and the extent 3.1 / 2 =
  // 1.55. In x they run from -3.5, the left edge of the room switched off, to 0.5, which gives
  // -1.5 and 2.0. Had the far pin counted, the right edge would lie at 5.5.
  EXPECT_NEAR(ds->mapAreaB.center.y, 1.05f, 1e-3f);
  EXPECT_NEAR(ds->mapAreaB.extents.x, 2.0f, 1e-3f);
  EXPECT_NEAR(ds->mapAreaB.extents.y, 1.55f, 1e-3f);
  ASSERT_TRUE(ds->fit.valid);
  EXPECT_NEAR(ds->fit.center.x, CloneAt({-1.5f, 1.05f, 0.0f}).x, 1e-3f);
  EXPECT_NEAR(ds->fit.center.y, CloneAt({-1.5f, 1.05f, 0.0f}).y, 1e-3f);
  // Once a fit is valid, its centre is written back through the argument, so the caller's view
  // follows it.
  EXPECT_EQ(centre, ds->fit.center);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "VODS mapfit area=CITY ext=(2.00,1.55) c=(-1.50,1.05)"));
  // The remaining measurements find the same bounds and say nothing more.
  EXPECT_EQ(ds->mapAreaBTries, 2);
  ds->MapFrameTick(centre);
  ds->MapFrameTick(centre);
  EXPECT_EQ(ds->mapAreaBTries, 0);
  EXPECT_EQ(LinesStarting("VODS mapfit "), 1);
}

TEST_F(MapFitTest, AnAreaOfOnlyPinsFallsBackToTheMapArtAndWithNothingThePreviousFitStays) {
  // A name that starts with "Pin" takes the room out of the measurement. As it was the only thing
  // drawn in the city, the area has no bounds of its own left.
  SourceRoom().name = "Pin_Room";
  engine::SceneObject& backdrop = Make("Backdrop", world.root);
  Drawn(backdrop);
  backdrop.Transform().SetLocalPosition({10.0f, 0.0f, 0.0f});
  BuildAndSetUp();
  engine::Vec3 centre{};
  ds->MapFrameTick(centre);
  ASSERT_TRUE(ds->fit.valid);
  EXPECT_FALSE(ds->mapAreaBValid);
  EXPECT_FALSE(ds->mapFitIsArea);
  // The area is noted even though no bounds were found for it. `mapAreaBValid` tells whether the
  // bounds can be used, so the two must be read together.
  EXPECT_EQ(ds->mapAreaBFor, "CITY");
  EXPECT_NEAR(ds->fit.center.x, CloneAt({10.0f, 0.0f, 0.0f}).x, 1e-3f);
  EXPECT_NEAR(ds->fit.center.y, CloneAt({10.0f, 0.0f, 0.0f}).y, 1e-3f);
  // The backdrop is one unit high, so its half height is 0.5, and five percent of margin makes it
  // 0.525.
  EXPECT_NEAR(ds->fit.ortho, 0.5f * 1.05f, 1e-4f);
  EXPECT_EQ(centre, ds->fit.center);
  EXPECT_EQ(LinesStarting("VODS mapfit FALLBACK zone=CITY ortho="), 1);

  // Nothing measurable at all: the previous fit stays.
  engine::DestroyNow(*InClone("Backdrop"));
  const VODualScreen::FitResult before{engine::Vec3(1.0f, 2.0f, 3.0f), 4.0f, true};
  ds->fit = before;
  log.Clear();
  // At least one measurement must be left, otherwise the next call would not measure and the
  // unchanged fit would prove nothing.
  ASSERT_GE(ds->mapAreaBTries, 1);
  ds->MapFrameTick(centre);
  EXPECT_TRUE(ds->fit.valid);
  EXPECT_EQ(ds->fit.center, before.center);
  EXPECT_EQ(ds->fit.ortho, before.ortho);
  EXPECT_FALSE(ds->mapFitIsArea);
  EXPECT_EQ(centre, before.center);
  EXPECT_EQ(LinesStarting("VODS mapfit "), 0);
}

TEST_F(MapFitTest, TheCompanionUpdateRunsTheMapViewOnlyWhileTheAreasMapIsOwned) {
  pd->mapCity = false;
  // The whole update is driven here instead of its single steps, and it builds the clone by
  // itself. Without the city's flag the clone exists, but nothing is measured and no fit belongs
  // to the area.
  for (int i = 0; i < 3; ++i) ds->UpdateCompanion(nullptr);
  ASSERT_TRUE(ds->mapClone);
  EXPECT_FALSE(ds->mapAvailable);
  EXPECT_TRUE(ds->mapAreaBFor.empty());
  EXPECT_FALSE(ds->mapFitIsArea);

  pd->mapCity = true;
  // With the flag gained, two updates are enough for the set-up and the first measurement that
  // follows it.
  for (int i = 0; i < 2; ++i) ds->UpdateCompanion(nullptr);
  EXPECT_TRUE(ds->mapAvailable);
  EXPECT_EQ(ds->mapAreaBFor, "CITY");
  EXPECT_TRUE(ds->mapFitIsArea);
}

// ---- A clean tap on the map through the helper ----

class MapBenchTapTest : public MapBenchTest {
 protected:
  void SetUp() override {
    MapBenchTest::SetUp();
    UseAndroid();
    ds->aux.emplace(VODualScreen::AuxClassName);
    // The companion camera looks at the bench pin of Bench_Room_A from the display's centre.
    engine::SceneObject& camObject = Make("Companion Camera");
    auto& cam = camObject.AddComponent<engine::Camera>();
    cam.ortho = true;
    cam.orthoHalfHeight = 5.0f;
    cam.SetAspect(1.0f);
    cam.viewport = engine::Rect(0.0f, 0.0f, 1.0f, 1.0f);
    // The base set-up has already built the clone, which `PinAt` needs. With a half height of 5
    // and an aspect of 1 the display covers 10 by 10 world units, so the pin lies at (0.5, 0.5)
    // and a tenth of the display equals one unit.
    cam.Transform().SetPosition(PinAt("Bench_Room_A") + engine::Vec3(0.0f, 0.0f, -10.0f));
    ds->attrCam = engine::Ref<engine::Camera>(&cam);
  }
  // The tweak switches live in state shared by the tests, so they are put back to 0 here. Left on,
  // they would let taps reach the pins in whichever test runs next.
  void TearDown() override {
    VOTweaks::S().menuVisible = 0;
    VOTweaks::S().master = 0;
    VOTweaks::S().benchTeleport = 0;
    MapBenchTest::TearDown();
  }
  // Press and release at the same spot, with a frame run after each so that the helper sees two
  // separate events. The position is a fraction of the display. The tap is only recorded here;
  // `MapPinchTick` has to be called to act on it.
  void CleanTap(float nx, float ny) {
    engine::android::Aux().Down(0, nx, ny);
    Frames(1);
    engine::android::Aux().Up(0, nx, ny);
    Frames(1);
  }
};

TEST_F(MapBenchTapTest, ACleanTapReachesTheBenchPinsOnlyWithTheThreeTweakSwitchesOn) {
  struct Case {
    int menu, master, bench;
  };
  // All switches on, then each one off in turn, so every switch is shown to block the tap by
  // itself.
  const std::vector<Case> cases = {{1, 1, 1}, {0, 1, 1}, {1, 0, 1}, {1, 1, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.menu << c.master << c.bench);
    VOTweaks::S().menuVisible = c.menu;
    VOTweaks::S().master = c.master;
    VOTweaks::S().benchTeleport = c.bench;
    ds->benchSelScene.reset();
    ds->benchToastText.reset();
    const int32_t seqBefore = ds->lastCleanTapSeq;
    CleanTap(0.5f, 0.5f);
    ds->MapPinchTick();
    const bool reaches = c.menu == 1 && c.master == 1 && c.bench == 1;
    // The number of the last handled tap moves on even when a switch is off. If it did not, the
    // old tap would take effect later, as soon as the switches were turned on.
    EXPECT_NE(ds->lastCleanTapSeq, seqBefore) << "the tap is consumed either way";
    EXPECT_EQ(ds->benchSelScene, reaches ? std::optional<std::string>("Bench_Room_A") : std::nullopt);
    EXPECT_EQ(ds->benchToastText.has_value(), reaches);
    // The same tap is not handled twice.
    ds->benchSelScene.reset();
    // No new tap came in, so the number is unchanged and the cleared choice must stay empty.
    // Handled again, one tap could act as the confirming second one and travel.
    ds->MapPinchTick();
    EXPECT_FALSE(ds->benchSelScene.has_value());
  }
}

TEST_F(MapBenchTapTest, TapsInTheTabBandAreNeverPinTaps) {
  VOTweaks::S().menuVisible = 1;
  VOTweaks::S().master = 1;
  VOTweaks::S().benchTeleport = 1;
  // The view moved so that the pin lies under the tab labels, at 0.9 of the display's height.
  engine::Camera* cam = ds->attrCam.Get();
  cam->Transform().SetPosition(PinAt("Bench_Room_A") + engine::Vec3(0.0f, 4.0f, -10.0f));
  // The camera stands 4 units above the pin and the display is 10 units high, so the pin lies at
  // 0.5 + 4 / 10 = 0.9, counted downwards. This check makes sure that the taps would hit it, so
  // that only the tab band can be what stops them.
  ASSERT_LT((ds->TouchToWorld(0.5f, 0.9f) - PinAt("Bench_Room_A")).Magnitude(), 0.01f);
  // Two taps, because the second on a chosen bench would travel. The log check after the loop
  // covers that.
  for (int tap = 0; tap < 2; ++tap) {
    CleanTap(0.5f, 0.9f);
    ds->MapPinchTick();
  }
  EXPECT_FALSE(ds->benchSelScene.has_value());
  EXPECT_FALSE(ds->benchToastText.has_value());
  EXPECT_TRUE(log.TextsStartingWith(engine::LogLevel::Info, "VOTWEAKS bench warp").empty());

  // Just above the band the same pin is a pin.
  cam->Transform().SetPosition(PinAt("Bench_Room_A") + engine::Vec3(0.0f, 3.0f, -10.0f));
  // With the camera 3 units above, the pin lies at 0.5 + 3 / 10 = 0.8 and the tap chooses it. The
  // band therefore begins somewhere between 0.8 and 0.9.
  CleanTap(0.5f, 0.8f);
  ds->MapPinchTick();
  EXPECT_EQ(ds->benchSelScene, std::optional<std::string>("Bench_Room_A"));
}

}  // namespace
