/*
 * Shows the world map or the quick map of an area, and places the compass, shade and dream gate
 * markers on it. One table of areas drives both views and the lookup from zone to area. Opening a
 * view sets the areas and markers, then PositionCompass turns the current room into
 * currentScenePos, from which the frame update places the icon while displayingCompass is set.
 * Door values stand in for the hero's place while inRoom is set. Panning runs while canPan is set,
 * within the bounds WorldMap computes.
 */
#include "ui/screens/GameMap.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string_view>
#include <tuple>
#include <utility>

#include "engine/core/EventNames.h"
#include "engine/core/Log.h"
#include "engine/core/Format.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/reflect/Reflect.h"
#include "engine/reflect/Variant.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteDraw.h"
#include "engine/sprites/TileMap.h"
#include "flow/GameManager.h"
#include "hero/HeroController.h"
#include "input/InputHandler.h"
#include "persistence/PlayerData.h"

namespace {

using AreaField = engine::Ref<engine::SceneObject> GameMap::*;

// One bound the world map widens: a min bound only ever moves down, a max bound only up.
struct Widening {
  // Null marks an unused slot, which WorldMap skips.
  float GameMap::* bound = nullptr;
  float value = 0.0f;
  bool isMin = false;
};

struct AreaRow {
  AreaField area;
  // Null for the area that always shows.
  bool PlayerData::* mapFlag;
  // Up to four zone names; the slots a row does not fill are null.
  std::array<const char*, 4> zones;
  std::array<Widening, 2> widen;
};

constexpr Widening MinX(float v) { return {&GameMap::panMinX, v, true}; }
constexpr Widening MaxX(float v) { return {&GameMap::panMaxX, v, false}; }
constexpr Widening MinY(float v) { return {&GameMap::panMinY, v, true}; }
constexpr Widening MaxY(float v) { return {&GameMap::panMaxY, v, false}; }

// The zones of each area and the bounds the world map widens for it, in the order the world map
// walks them.
const std::array<AreaRow, 14>& AreaTable() {
  // The rows hold pointers to members and no objects, so this one table, built on the first call,
  // serves any GameMap.
  static const std::array<AreaRow, 14> table = {{
      {&GameMap::areaAncientBasin, &PlayerData::mapAbyss, {"ABYSS"}, {MinX(-13.44f), MaxY(15.6913f)}},
      {&GameMap::areaCity, &PlayerData::mapCity, {"CITY", "KINGS_STATION", "SOUL_SOCIETY", "LURIENS_TOWER"},
       {MinX(-14.26f), MaxY(2.27f)}},
      {&GameMap::areaCliffs, &PlayerData::mapCliffs, {"CLIFFS"}, {MaxX(9.07f), MinY(-10.6653f)}},
      {&GameMap::areaCrossroads, &PlayerData::mapCrossroads, {"CROSSROADS", "SHAMAN_TEMPLE"}, {}},
      {&GameMap::areaCrystalPeak, &PlayerData::mapMines, {"MINES"}, {MinX(-13.47f), MinY(-12.58548f)}},
      {&GameMap::areaZodivove, &PlayerData::mapZodivove, {"ZODIVOVE", "BEASTS_DEN"}, {MaxX(17.3f), MaxY(8.29f)}},
      {&GameMap::areaFogCanyon, &PlayerData::mapFogCanyon, {"FOG_CANYON", "MONOMON_ARCHIVE"},
       {MaxX(7.13f), MaxY(-2.49f)}},
      {&GameMap::areaFungalWastes, &PlayerData::mapFungalWastes, {"WASTES", "QUEENS_STATION"}, {MaxY(4.14f)}},
      {&GameMap::areaDuzizuvar, &PlayerData::mapDuzizuvar, {"GREEN_PATH"}, {MaxX(17.26f), MaxY(-6.22f)}},
      {&GameMap::areaKingdomsEdge, &PlayerData::mapOutskirts, {"OUTSKIRTS", "HIVE", "COLOSSEUM"},
       {MinX(-24.16f), MaxY(8.16f)}},
      {&GameMap::areaQueensGardens, &PlayerData::mapRoyalGardens, {"ROYAL_GARDENS"}, {MaxX(17.3f), MaxY(1.53f)}},
      {&GameMap::areaRestingGrounds, &PlayerData::mapRestingGrounds, {"RESTING_GROUNDS"},
       {MinX(-14.59f), MaxY(-5.77f)}},
      {&GameMap::areaRidozevir, nullptr, {"TOWN", "KINGS_PASS"}, {}},
      {&GameMap::areaWaterways, &PlayerData::mapWaterways, {"WATERWAYS", "GODSEEKER_WASTE"},
       {MinX(-11.39f), MaxY(7.06f)}},
  }};
  return table;
}

bool HoldsZone(const AreaRow& row, std::string_view zone) {
  // The null test has to come before the comparison, because a string view cannot be compared with
  // a null C string.
  return std::any_of(row.zones.begin(), row.zones.end(),
                     [zone](const char* z) { return z != nullptr && zone == z; });
}

bool Contains(const std::vector<std::string>& list, std::string_view name) {
  return std::find(list.begin(), list.end(), name) != list.end();
}

void SetActive(const engine::Ref<engine::SceneObject>& object, bool active) {
  if (engine::SceneObject* o = object.Get()) o->SetActive(active);
}

// Only switches when the state differs, so an arrow's own enable steps run once per change.
void Switch(const engine::Ref<engine::SceneObject>& object, bool active) {
  engine::SceneObject* o = object.Get();
  if (o != nullptr && o->OwnActive() != active) o->SetActive(active);
}

// Null when the room has no sprite renderer or the renderer has no sprite; callers then work with
// a size of zero.
const engine::Sprite* RoomSprite(const engine::SceneObject& room) {
  const engine::SpriteDraw* draw = room.Get<engine::SpriteDraw>();
  return draw != nullptr ? draw->sprite.Get() : nullptr;
}

}  // namespace

// Adapts a method with several parameters to a call that carries one variant. Args names the
// parameter types by value, because each converted argument is stored in a tuple before the call.
// SetDoorValues, for example, needs a list of exactly four: two floats and two strings.
template <auto Operation, class... Args>
void GameMap::CallWithArguments(const engine::Variant& args) {
  const std::vector<engine::Variant>* list = args.ListPtr();
  if (list == nullptr || list->size() != sizeof...(Args)) {
    engine::Log::Error(engine::Format("GameMap: a call by name needs a list of {0} arguments", sizeof...(Args)));
    return;
  }
  [&]<size_t... I>(std::index_sequence<I...>) {
    std::tuple<std::optional<Args>...> values{(*list)[I].template As<Args>()...};
    // All arguments are converted before any is used, so one wrong type means the method does not
    // run at all.
    if (!(std::get<I>(values).has_value() && ...)) {
      engine::Log::Error("GameMap: an argument of a call by name has the wrong type");
      return;
    }
    (this->*Operation)(*std::get<I>(values)...);
  }(std::index_sequence_for<Args...>{});
}

void GameMap::SetPanArrowsByName(const engine::Variant& args) {
  using ObjectRef = engine::Ref<engine::SceneObject>;
  const std::vector<engine::Variant>* list = args.ListPtr();
  // These stay empty when the list is missing or has the wrong length, so the single test below
  // rejects a wrong count and a wrong type alike.
  std::array<std::optional<ObjectRef>, 4> arrows;
  if (list != nullptr && list->size() == arrows.size()) {
    for (size_t i = 0; i < arrows.size(); ++i) arrows[i] = (*list)[i].As<ObjectRef>();
  }
  if (!std::all_of(arrows.begin(), arrows.end(), [](const auto& a) { return a.has_value(); })) {
    engine::Log::Error("GameMap: SetPanArrows by name needs a list of four objects");
    return;
  }
  SetPanArrows(arrows[0]->Get(), arrows[1]->Get(), arrows[2]->Get(), arrows[3]->Get());
}

REFLECT_TYPE(GameMap, engine::Component) {
  REFLECT_FIELD_NOSAVE(gm);
  REFLECT_FIELD_NOSAVE(pd);
  REFLECT_FIELD_NOSAVE(hero);
  REFLECT_FIELD_NOSAVE(inputHandler);
  REFLECT_FIELD(compassIcon);
  REFLECT_FIELD(originOffsetX);
  REFLECT_FIELD(originOffsetY);
  REFLECT_FIELD(sceneWidth);
  REFLECT_FIELD(sceneHeight);
  REFLECT_FIELD(doorX);
  REFLECT_FIELD(doorY);
  REFLECT_FIELD(doorScene);
  REFLECT_FIELD(doorMapZone);
  REFLECT_FIELD(doorOriginOffsetX);
  REFLECT_FIELD(doorOriginOffsetY);
  REFLECT_FIELD(doorSceneWidth);
  REFLECT_FIELD(doorSceneHeight);
  REFLECT_FIELD(inRoom);
  REFLECT_FIELD(areaAncientBasin);
  REFLECT_FIELD(areaCity);
  REFLECT_FIELD(areaCliffs);
  REFLECT_FIELD(areaCrossroads);
  REFLECT_FIELD(areaCrystalPeak);
  REFLECT_FIELD(areaZodivove);
  REFLECT_FIELD(areaFogCanyon);
  REFLECT_FIELD(areaFungalWastes);
  REFLECT_FIELD(areaDuzizuvar);
  REFLECT_FIELD(areaKingdomsEdge);
  REFLECT_FIELD(areaQueensGardens);
  REFLECT_FIELD(areaRestingGrounds);
  REFLECT_FIELD(areaRidozevir);
  REFLECT_FIELD(areaWaterways);
  REFLECT_FIELD(flamePins);
  REFLECT_FIELD(dreamerPins);
  REFLECT_FIELD(shadeMarker);
  REFLECT_FIELD(dreamGateMarker);
  REFLECT_FIELD(posGate);
  REFLECT_FIELD(displayNextArea);
  REFLECT_FIELD(displayingCompass);
  REFLECT_FIELD(currentScenePos);
  REFLECT_FIELD(currentScene);
  REFLECT_FIELD(canPan);
  REFLECT_FIELD(panSpeed);
  REFLECT_FIELD(panMinX);
  REFLECT_FIELD(panMaxX);
  REFLECT_FIELD(panMinY);
  REFLECT_FIELD(panMaxY);
  REFLECT_FIELD(panArrowU);
  REFLECT_FIELD(panArrowD);
  REFLECT_FIELD(panArrowL);
  REFLECT_FIELD(panArrowR);
  REFLECT_FIELD(mapMarkersBlue);
  REFLECT_FIELD(mapMarkersRed);
  REFLECT_FIELD(mapMarkersYellow);
  REFLECT_FIELD(mapMarkersWhite);
  REFLECT_METHOD(LevelReady);
  REFLECT_METHOD(SetupMap);
  REFLECT_METHOD(WorldMap);
  REFLECT_METHOD(QuickMapAncientBasin);
  REFLECT_METHOD(QuickMapCity);
  REFLECT_METHOD(QuickMapCliffs);
  REFLECT_METHOD(QuickMapCrossroads);
  REFLECT_METHOD(QuickMapCrystalPeak);
  REFLECT_METHOD(QuickMapZodivove);
  REFLECT_METHOD(QuickMapFogCanyon);
  REFLECT_METHOD(QuickMapFungalWastes);
  REFLECT_METHOD(QuickMapDuzizuvar);
  REFLECT_METHOD(QuickMapKingdomsEdge);
  REFLECT_METHOD(QuickMapQueensGardens);
  REFLECT_METHOD(QuickMapRestingGrounds);
  REFLECT_METHOD(QuickMapRidozevir);
  REFLECT_METHOD(QuickMapWaterways);
  REFLECT_METHOD(CloseQuickMap);
  REFLECT_METHOD(SetupMapMarkers);
  REFLECT_METHOD(DisableMarkers);
  REFLECT_METHOD(PositionCompass);
  REFLECT_METHOD(PositionDreamGateMarker);
  REFLECT_METHOD(GetTilemapDimensions);
  // The methods registered with a name of their own take several arguments; the name leads to a
  // wrapper that unpacks them from a list.
  REFLECT_METHOD_AS("SetManualTilemap",
                    (&Self::CallWithArguments<&Self::SetManualTilemap, float, float, float, float>));
  REFLECT_METHOD_AS("SetDoorValues",
                    (&Self::CallWithArguments<&Self::SetDoorValues, float, float, std::string, std::string>));
  REFLECT_METHOD_AS("SetCustomCompassPos",
                    (&Self::CallWithArguments<&Self::SetCustomCompassPos, float, float, std::string, std::string,
                                              float, float, float, float>));
  REFLECT_METHOD(SetCompassPoint);
  REFLECT_METHOD(GetDoorValues);
  REFLECT_METHOD(SetInRoom);
  REFLECT_METHOD(GetInRoom);
  REFLECT_METHOD(GetDoorMapZone);
  REFLECT_METHOD(SetCanPan);
  REFLECT_METHOD(StartPan);
  REFLECT_METHOD(StopPan);
  REFLECT_METHOD_AS("SetPanArrows", &Self::SetPanArrowsByName);
  REFLECT_METHOD(KeepWithinBounds);
}

// ---- Lifecycle ----

void GameMap::OnCreate() {
  // The handler captures this, so the token must be kept: OnDestroy needs it to remove the handler
  // before the component is gone.
  activeChangedToken_ = engine::EventNames::Add(engine::World::ActiveChanged(), *this, ActiveSceneHandlerName,
                                                [this](engine::Scene*, engine::Scene*) { LevelReady(); });
}

void GameMap::OnDestroy() {
  if (activeChangedToken_) engine::World::ActiveChanged().Remove(*activeChangedToken_);
  activeChangedToken_.reset();
}

void GameMap::OnEnable() { gm = engine::Ref<GameManager>(GameManager::UnsafeInstance()); }

void GameMap::OnStart() {
  GameManager* manager = GameManager::UnsafeInstance();
  gm = engine::Ref<GameManager>(manager);
  // The manager's player data is preferred. Methods that may run before this one fetch the shared
  // instance themselves when pd is null.
  pd = manager != nullptr && manager->playerData != nullptr ? manager->playerData : PlayerData::sharedInstance();
  // The hero may not exist yet; PositionCompassEachFrame looks again when the reference is empty.
  if (HeroController* controller = HeroController::SilentInstance()) {
    hero = engine::Ref<engine::SceneObject>(&controller->Object());
  }
  if (manager != nullptr) {
    // A handler on the manager's own object wins over the one the manager refers to.
    InputHandler* handler = manager->Object().Get<InputHandler>();
    inputHandler = engine::Ref<InputHandler>(handler != nullptr ? handler : manager->inputHandler.Get());
  }
  // Covers the scene that is already active when the map starts; later ones arrive through
  // LevelReady.
  if (InGameplayScene()) GetTilemapDimensions();
}

void GameMap::OnFrame() {
  if (displayingCompass) PositionCompassEachFrame();
  if (canPan) PanEachFrame();
}

// ---- Scene geometry ----

bool GameMap::InGameplayScene() const {
  GameManager* manager = gm.Get();
  return manager != nullptr && manager->IsGameplayScene();
}

std::string GameMap::CurrentMapZone() const {
  const GameManager* manager = gm.Get();
  return manager != nullptr ? manager->GetCurrentMapZone() : std::string();
}

void GameMap::LevelReady() {
  // A scene change ends the use of door values. SetCustomCompassPos or SetInRoom therefore has to
  // come after this call, or the flag is lost again.
  inRoom = false;
  if (!gm) gm = engine::Ref<GameManager>(GameManager::UnsafeInstance());
  if (InGameplayScene()) GetTilemapDimensions();
}

void GameMap::GetTilemapDimensions() {
  // The offsets are reset even when no tile map is found, while width and height keep their old
  // values in that case. SetManualTilemap must run after this method, since a later call here
  // overwrites what it set.
  originOffsetX = 0.0f;
  originOffsetY = 0.0f;
  if (!gm) gm = engine::Ref<GameManager>(GameManager::UnsafeInstance());
  GameManager* manager = gm.Get();
  if (manager == nullptr) {
    engine::Log::Error("No GameManager!");
    return;
  }
  if (!manager->tilemap) {
    engine::Log::Warning("No Tilemap, refreshing GameManager");
    // One refresh is tried; if the tile map is still missing, the error is logged and the old size
    // stays.
    manager->RefreshTilemapInfo(std::string());
    if (!manager->tilemap) {
      engine::Log::Error("No Tilemap found!");
      return;
    }
  }
  const engine::TileMap* map = manager->tilemap.Get();
  sceneWidth = static_cast<float>(map->width);
  sceneHeight = static_cast<float>(map->height);
}

void GameMap::SetManualTilemap(float offsetX, float offsetY, float width, float height) {
  originOffsetX = offsetX;
  originOffsetY = offsetY;
  sceneWidth = width;
  sceneHeight = height;
}

void GameMap::SetDoorValues(float x, float y, const std::string& scene, const std::string& mapZone) {
  doorX = x;
  doorY = y;
  doorScene = scene;
  doorMapZone = mapZone;
  // Takes a copy of the current scene's geometry with the door point. Call it while the scene that
  // holds the door is still the measured one, because the next scene replaces these values and the
  // point would then be scaled by the wrong size.
  doorOriginOffsetX = originOffsetX;
  doorOriginOffsetY = originOffsetY;
  doorSceneWidth = sceneWidth;
  doorSceneHeight = sceneHeight;
}

void GameMap::SetCustomCompassPos(float x, float y, const std::string& scene, const std::string& mapZone,
                                  float offsetX, float offsetY, float width, float height) {
  doorX = x;
  doorY = y;
  doorScene = scene;
  doorMapZone = mapZone;
  // Unlike SetDoorValues, the geometry comes from the caller, so the point may lie in a scene that
  // was not measured here.
  doorOriginOffsetX = offsetX;
  doorOriginOffsetY = offsetY;
  doorSceneWidth = width;
  doorSceneHeight = height;
  inRoom = true;
}

void GameMap::SetCompassPoint() {
  if (pd == nullptr) pd = PlayerData::sharedInstance();
  // Stores the eight door values in player data, and GetDoorValues reads the same eight back. A
  // value added to one side must be added to the other. The inRoom flag is not part of the set.
  pd->gMap_doorX = doorX;
  pd->gMap_doorY = doorY;
  pd->gMap_doorScene = doorScene;
  pd->gMap_doorMapZone = doorMapZone;
  pd->gMap_doorOriginOffsetX = doorOriginOffsetX;
  pd->gMap_doorOriginOffsetY = doorOriginOffsetY;
  pd->gMap_doorSceneWidth = doorSceneWidth;
  pd->gMap_doorSceneHeight = doorSceneHeight;
}

void GameMap::GetDoorValues() {
  if (pd == nullptr) pd = PlayerData::sharedInstance();
  doorX = pd->gMap_doorX;
  doorY = pd->gMap_doorY;
  doorScene = pd->gMap_doorScene;
  doorMapZone = pd->gMap_doorMapZone;
  doorOriginOffsetX = pd->gMap_doorOriginOffsetX;
  doorOriginOffsetY = pd->gMap_doorOriginOffsetY;
  doorSceneWidth = pd->gMap_doorSceneWidth;
  doorSceneHeight = pd->gMap_doorSceneHeight;
}

// ---- Views ----

void GameMap::SetupMap(bool pinsOnly) {
  if (pd == nullptr) pd = PlayerData::sharedInstance();
  const engine::Transform& map = Transform();
  // The hierarchy is read as area, room, pin. Rooms are matched by object name against the scene
  // lists in player data, so renaming a room object breaks its link to the scene.
  for (int a = 0; a < map.ChildCount(); ++a) {
    const engine::Transform* area = map.Child(a);
    for (int r = 0; r < area->ChildCount(); ++r) {
      engine::SceneObject& room = area->Child(r)->Object();
      // An unmapped room is skipped together with its pins.
      if (!Contains(pd->scenesMapped, room.name) && !pd->mapAllRooms) continue;
      // Without the quill, or with pinsOnly, the room's own state is left alone but its pins are
      // still updated below.
      if (pd->hasQuill && !pinsOnly) room.SetActive(true);
      const engine::Transform& roomTransform = room.Transform();
      for (int p = 0; p < roomTransform.ChildCount(); ++p) {
        engine::SceneObject& pin = roomTransform.Child(p)->Object();
        if (pin.name == "pin_blue_health") {
          if (!pin.OwnActive() && Contains(pd->scenesEncounteredCocoon, room.name) && pd->hasPinCocoon) {
            pin.SetActive(true);
          }
        } else if (pin.name == "pin_dream_tree") {
          if (!pin.OwnActive() && Contains(pd->scenesEncounteredDreamPlant, room.name) && pd->hasPinDreamPlant) {
            pin.SetActive(true);
          }
          // Runs after the step that shows the pin, so a room in both lists ends with the pin
          // hidden.
          if (pin.OwnActive() && Contains(pd->scenesEncounteredDreamPlantC, room.name)) pin.SetActive(false);
        }
      }
    }
  }
}

void GameMap::DisableMarkers() {
  for (auto* colour : {&mapMarkersBlue, &mapMarkersRed, &mapMarkersYellow, &mapMarkersWhite}) {
    for (const engine::Ref<engine::SceneObject>& marker : *colour) SetActive(marker, false);
  }
}

void GameMap::SetupMapMarkers() {
  if (pd == nullptr) pd = PlayerData::sharedInstance();
  // Everything is hidden first. If three markers were placed last time and two now, the third
  // object would otherwise stay on the map.
  DisableMarkers();
  const std::pair<const std::vector<engine::Ref<engine::SceneObject>>*, const std::vector<engine::Vec3>*> colours[] = {
      {&mapMarkersBlue, &pd->placedMarkers_b},
      {&mapMarkersRed, &pd->placedMarkers_r},
      {&mapMarkersYellow, &pd->placedMarkers_y},
      {&mapMarkersWhite, &pd->placedMarkers_w},
  };
  for (const auto& [objects, placed] : colours) {
    // More placed than the colour has objects (an edited save): the rest are not drawn.
    const size_t count = std::min(objects->size(), placed->size());
    // Marker objects and saved positions are paired by index within a colour; the position is
    // local to the marker's parent.
    for (size_t i = 0; i < count; ++i) {
      engine::SceneObject* marker = (*objects)[i].Get();
      if (marker == nullptr) continue;
      marker->SetActive(true);
      marker->Transform().SetLocalPosition((*placed)[i]);
    }
  }
}

void GameMap::WorldMap() {
  if (pd == nullptr) pd = PlayerData::sharedInstance();
  const std::string zone = CurrentMapZone();
  // Must be cleared before the areas are activated below, because DisplayOnWorldMapOnly reads it
  // as it is enabled.
  displayNextArea = false;
  SetActive(shadeMarker, true);
  SetActive(dreamGateMarker, true);
  SetActive(dreamerPins, true);
  SetupMapMarkers();

  // The bounds restart from this base box on every opening, so widening from an earlier opening
  // does not carry over.
  panMinX = -1.44f;
  panMaxX = 4.55f;
  panMinY = -8.642f;
  panMaxY = -5.58f;
  for (const AreaRow& row : AreaTable()) {
    if (row.mapFlag == nullptr) {
      SetActive(this->*row.area, true);
      continue;
    }
    const bool mapped = (*pd).*row.mapFlag;
    // With the compass charm the current area's bounds open before its map is bought.
    if (!mapped && !(HoldsZone(row, zone) && pd->equippedCharm_2)) continue;
    // The compass case reaches this line with mapped false: the bounds widen, but the area itself
    // is not switched on.
    if (mapped) SetActive(this->*row.area, true);
    for (const Widening& w : row.widen) {
      if (w.bound == nullptr) continue;
      float& bound = this->*w.bound;
      // The result does not depend on the order of the rows. With basin, city and peak mapped,
      // panMinX goes from -1.44 to -13.44, then to -14.26, and the peak's -13.47 leaves it there.
      bound = w.isMin ? std::min(bound, w.value) : std::max(bound, w.value);
    }
  }

  SetActive(flamePins, true);
  PositionCompass(false);
}

// Shared body of the quick maps; shown lists the areas to display. The panning bounds are not
// touched.
void GameMap::ShowQuickMap(std::initializer_list<AreaField> shown) {
  SetActive(shadeMarker, true);
  SetActive(flamePins, true);
  SetActive(dreamGateMarker, true);
  SetActive(dreamerPins, true);
  // Set before any area is activated, so that labels reading the flag on enable hide themselves.
  displayNextArea = true;
  SetupMapMarkers();
  for (const AreaRow& row : AreaTable()) {
    const bool show = std::find(shown.begin(), shown.end(), row.area) != shown.end();
    // Each area is set either way, which also hides those left over from an earlier view.
    SetActive(this->*row.area, show);
  }
  PositionCompass(false);
}

void GameMap::QuickMapAncientBasin() { ShowQuickMap({&GameMap::areaAncientBasin}); }
void GameMap::QuickMapCity() { ShowQuickMap({&GameMap::areaCity}); }
void GameMap::QuickMapCliffs() { ShowQuickMap({&GameMap::areaCliffs}); }
void GameMap::QuickMapCrossroads() { ShowQuickMap({&GameMap::areaCrossroads}); }
void GameMap::QuickMapCrystalPeak() { ShowQuickMap({&GameMap::areaCrystalPeak}); }
void GameMap::QuickMapZodivove() { ShowQuickMap({&GameMap::areaZodivove}); }
void GameMap::QuickMapFogCanyon() { ShowQuickMap({&GameMap::areaFogCanyon}); }
void GameMap::QuickMapFungalWastes() { ShowQuickMap({&GameMap::areaFungalWastes}); }
void GameMap::QuickMapDuzizuvar() { ShowQuickMap({&GameMap::areaDuzizuvar}); }
void GameMap::QuickMapKingdomsEdge() { ShowQuickMap({&GameMap::areaKingdomsEdge}); }
void GameMap::QuickMapQueensGardens() { ShowQuickMap({&GameMap::areaQueensGardens}); }
// The resting grounds' drawing runs into the gardens: both show.
void GameMap::QuickMapRestingGrounds() { ShowQuickMap({&GameMap::areaQueensGardens, &GameMap::areaRestingGrounds}); }
void GameMap::QuickMapRidozevir() { ShowQuickMap({&GameMap::areaRidozevir}); }
void GameMap::QuickMapWaterways() { ShowQuickMap({&GameMap::areaWaterways}); }

void GameMap::CloseQuickMap() {
  SetActive(shadeMarker, false);
  SetActive(dreamGateMarker, false);
  SetActive(dreamerPins, false);
  DisableMarkers();
  for (const AreaRow& row : AreaTable()) SetActive(this->*row.area, false);
  SetActive(flamePins, false);
  SetActive(compassIcon, false);
  displayNextArea = false;
  // Without this the next frame would place the compass and switch its icon on again.
  displayingCompass = false;
}

// ---- Compass and markers ----

engine::SceneObject* GameMap::AreaForZone(const std::string& zone) const {
  // Returns the area of the first row that lists the zone, or null when no row does or the area's
  // reference is empty.
  for (const AreaRow& row : AreaTable()) {
    if (HoldsZone(row, zone)) return (this->*row.area).Get();
  }
  return nullptr;
}

// Finds the current room on the map, then does one of three things: places the shade marker when
// posShade is set, otherwise the dream gate marker when posGate is set, otherwise turns the
// compass on or off. Since posShade is tested first, posGate has no effect in a call that sets
// both.
void GameMap::PositionCompass(bool posShade) {
  if (pd == nullptr) pd = PlayerData::sharedInstance();
  const std::string currentZone = CurrentMapZone();
  // The test uses the actual zone even while inRoom is set. The return also comes before the shade
  // and gate steps, so their positions stay as they were.
  if (std::find_if(std::begin(NoAreaZones), std::end(NoAreaZones),
                   [&](const char* z) { return currentZone == z; }) != std::end(NoAreaZones)) {
    SetActive(compassIcon, false);
    displayingCompass = false;
    return;
  }
  const GameManager* manager = gm.Get();
  // Inside a room the door's scene and zone replace the current ones, so the map points at the
  // place the room was entered from.
  const std::string roomName = inRoom ? doorScene : (manager != nullptr ? manager->sceneName : std::string());
  const std::string zone = inRoom ? doorMapZone : currentZone;

  engine::SceneObject* area = AreaForZone(zone);
  if (area != nullptr) {
    const engine::Transform& areaTransform = area->Transform();
    for (int i = 0; i < areaTransform.ChildCount(); ++i) {
      engine::SceneObject& room = areaTransform.Child(i)->Object();
      if (room.name == roomName) {
        currentScene = engine::Ref<engine::SceneObject>(&room);
        break;
      }
    }
  }

  engine::SceneObject* room = currentScene.Get();
  // Both are needed, because the map position is the sum of the room's and the area's.
  if (room == nullptr || area == nullptr) {
    engine::Log::Info("Couldn't find current scene object!");
    if (posShade) {
      // A shade that cannot be placed is moved far outside the panning range, and the same point
      // is stored in player data.
      if (pd != nullptr) pd->shadeMapPos = engine::Vec3(-10000.0f, -10000.0f, 0.0f);
      if (engine::SceneObject* shade = shadeMarker.Get()) {
        shade->Transform().SetLocalPosition({-10000.0f, -10000.0f, 0.0f});
      }
    }
    return;
  }

  const engine::Vec3 roomPos = room->Transform().LocalPosition();
  const engine::Vec3 areaPos = area->Transform().LocalPosition();
  // Adds two local positions: a room at (1.5, -2) in an area at (-4, 3) lies at (-2.5, 1). This
  // holds only while areas are neither scaled nor rotated.
  currentScenePos = engine::Vec3(roomPos.x + areaPos.x, roomPos.y + areaPos.y, 0.0f);
  if (posShade) {
    engine::Vec3 place(currentScenePos.x, currentScenePos.y, 0.0f);
    // Without a door size the door point cannot be placed; the marker stays on the room's centre.
    if (inRoom && doorSceneWidth != 0.0f && doorSceneHeight != 0.0f) {
      const engine::Sprite* sprite = RoomSprite(*room);
      const float w = sprite != nullptr ? sprite->PixelRect().width : 0.0f;
      const float h = sprite != nullptr ? sprite->PixelRect().height : 0.0f;
      // Maps the door's place in its scene to the same fraction of the room's drawing, at 100
      // pixels to the unit. With w = 400 the drawing is 4 units wide; a door at 30 of 120 with no
      // offset gives centre - 2 + 0.25 * 4, one unit left of the centre.
      place.x = currentScenePos.x - w / 200.0f + (doorX + doorOriginOffsetX) / doorSceneWidth * w / 100.0f;
      place.y = currentScenePos.y - h / 200.0f + (doorY + doorOriginOffsetY) / doorSceneHeight * h / 100.0f;
    }
    if (engine::SceneObject* shade = shadeMarker.Get()) shade->Transform().SetLocalPosition(place);
    pd->shadeMapPos = engine::Vec3(currentScenePos.x, currentScenePos.y, 0.0f);
  } else if (!posGate) {
    if (pd->equippedCharm_2) {
      // Only turns the compass on; its position is set by PositionCompassEachFrame on the
      // following frames.
      displayingCompass = true;
      SetActive(compassIcon, true);
    } else {
      SetActive(compassIcon, false);
      displayingCompass = false;
    }
  } else {
    const engine::Vec3 gate(currentScenePos.x, currentScenePos.y, 0.0f);
    if (engine::SceneObject* marker = dreamGateMarker.Get()) marker->Transform().SetLocalPosition(gate);
    pd->dreamgateMapPos = gate;
  }
}

void GameMap::PositionDreamGateMarker() {
  // Raised for this one call and lowered again, so that later calls reach the compass branch.
  posGate = true;
  PositionCompass(false);
  posGate = false;
}

void GameMap::PositionCompassEachFrame() {
  engine::SceneObject* compass = compassIcon.Get();
  const engine::SceneObject* room = currentScene.Get();
  if (compass == nullptr || room == nullptr) return;
  const engine::Sprite* sprite = RoomSprite(*room);
  // Extents are half sizes, hence the doubling. With no sprite the size is zero and the compass
  // lands on the room's centre.
  const engine::Vec3 size = sprite != nullptr ? sprite->LocalBounds().extents * 2.0f : engine::Vec3();
  const float w = size.x;
  const float h = size.y;
  if (inRoom) {
    // Placed once: the door point does not move.
    if (doorSceneWidth == 0.0f || doorSceneHeight == 0.0f) return;
    compass->Transform().SetLocalPosition(
        {currentScenePos.x - w / 2.0f + (doorX + doorOriginOffsetX) / doorSceneWidth * w,
         currentScenePos.y - h / 2.0f + (doorY + doorOriginOffsetY) / doorSceneHeight * h, -1.0f});
    // Stops the updates after this one placement; the next PositionCompass with the compass charm
    // worn starts them again.
    displayingCompass = false;
  } else {
    // A scene with no tile map has no size: the compass waits where it was.
    if (sceneWidth == 0.0f || sceneHeight == 0.0f) return;
    const engine::SceneObject* heroObject = hero.Get();
    if (heroObject == nullptr) {
      // The hero can appear after OnStart has run, so a missing reference is looked up again and
      // kept.
      if (HeroController* controller = HeroController::SilentInstance()) {
        hero = engine::Ref<engine::SceneObject>(&controller->Object());
        heroObject = &controller->Object();
      }
    }
    if (heroObject == nullptr) return;
    const engine::Vec3 heroPos = heroObject->Transform().Position();
    // Scales the hero's place in the scene to the drawing. With w = 4, a scene 200 wide, the hero
    // at 75 and an offset of 25, the fraction is 0.5 and the compass sits on the room's centre.
    compass->Transform().SetLocalPosition({currentScenePos.x - w / 2.0f + (heroPos.x + originOffsetX) / sceneWidth * w,
                                           currentScenePos.y - h / 2.0f + (heroPos.y + originOffsetY) / sceneHeight * h,
                                           -1.0f});
  }
  if (!compass->OwnActive()) compass->SetActive(true);
}

// ---- Panning ----

void GameMap::StopPan() {
  // Cleared along with the arrows, because PanEachFrame would otherwise switch them on again in
  // the next frame.
  canPan = false;
  SetActive(panArrowU, false);
  SetActive(panArrowD, false);
  SetActive(panArrowL, false);
  SetActive(panArrowR, false);
}

void GameMap::SetPanArrows(engine::SceneObject* arrowU, engine::SceneObject* arrowD, engine::SceneObject* arrowL,
                           engine::SceneObject* arrowR) {
  // Arrows held before are dropped in the state they are in; call StopPan first if they should be
  // hidden.
  panArrowU = engine::Ref<engine::SceneObject>(arrowU);
  panArrowD = engine::Ref<engine::SceneObject>(arrowD);
  panArrowL = engine::Ref<engine::SceneObject>(arrowL);
  panArrowR = engine::Ref<engine::SceneObject>(arrowR);
}

void GameMap::KeepWithinBounds() {
  // Works on the world position, the same space the arrow tests use, although panning itself moves
  // the local one. With panMaxX at 17.3, an x of 18 becomes 17.3.
  engine::Vec3 pos = Transform().Position();
  if (pos.x < panMinX) pos.x = panMinX;
  if (pos.x > panMaxX) pos.x = panMaxX;
  if (pos.y < panMinY) pos.y = panMinY;
  if (pos.y > panMaxY) pos.y = panMaxY;
  Transform().SetPosition(pos);
}

void GameMap::PanEachFrame() {
  if (const InputHandler* handler = inputHandler.Get(); handler != nullptr && handler->inputActions != nullptr) {
    bool isRightStick = false;
    const engine::Vec2 stick = handler->GetSticksInput(isRightStick);
    // Unscaled time lets the map pan while game time stands still. At panSpeed 10 and a frame of
    // 0.02 s, full deflection moves 0.2 units, or 0.4 with the right stick.
    const float speed = panSpeed * (isRightStick ? 2.0f : 1.0f) * static_cast<float>(engine::Time::UnscaledDelta());
    engine::Vec3 local = Transform().LocalPosition();
    // Subtracted because the map moves under a fixed view: pushing right slides the map left and
    // brings its right side into view.
    local.x -= stick.x * speed;
    local.y -= stick.y * speed;
    Transform().SetLocalPosition(local);
    KeepWithinBounds();
  }
  const engine::Vec3 pos = Transform().Position();
  // Panning right lowers x, so the right arrow shows while x is still above its minimum; the other
  // three follow the same reversal. The arrows are updated even without an input handler.
  Switch(panArrowR, pos.x > panMinX);
  Switch(panArrowL, pos.x < panMaxX);
  Switch(panArrowU, pos.y > panMinY);
  Switch(panArrowD, pos.y < panMaxY);
}
