/*
 * Keeps a second copy of the game map in step with the player's zone, save record and room, and
 * turns taps on its bench pins into travel. BuildMapClone makes the copy and raises mapNeedsSetup;
 * MapTick then does the heavy set-up through SetupQuickMap, and on later ticks compares cheap
 * stamps and zone names to decide whether to raise that flag again. The zone table links a zone
 * name to its area, the save flag that unlocks it and the map operation that shows it. GateMarkers
 * decides which pins are visible, and BenchPinTap relies on that result when it looks for a drawn
 * pin. Most steps catch their own exceptions, so one failing marker or renderer does not stop the
 * others.
 */
#include "port/companion/VODualScreen.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <exception>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/EventNames.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/MathUtil.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Text.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/fsm/Machine.h"
#include "engine/fsm/VarType.h"
#include "engine/fsm/VariableTable.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteDraw.h"
#include "engine/scene/Instantiate.h"
#include "engine/sprites/TileMap.h"
#include "flow/GameManager.h"
#include "flow/GlobalEnums.h"
#include "persistence/PlayerData.h"
#include "port/mods/VOTweaks.h"
#include "ui/localisation/Localization/Language.h"
#include "ui/screens/GameMap.h"

namespace {

using VoMapRow = VODualScreen::MapZoneRow;
using Tolvane::Localization::Language;

constexpr std::string_view VoMapZonesSheet = "Map Zones";
// ZoneName treats a text containing this marker as no translation and moves on to its next choice.
constexpr std::string_view VoMapMissingKey = "#!#";

// Every zone with an area map, then the zones the pane never shows content for.
constexpr std::array<VoMapRow, 28> VoMapZoneTable{{
    {"KINGS_PASS", "TOWN", "mapRidozevir", &PlayerData::mapRidozevir, &GameMap::QuickMapRidozevir,
     &GameMap::areaRidozevir, "King's Pass"},
    {"TOWN", "TOWN", "mapRidozevir", &PlayerData::mapRidozevir, &GameMap::QuickMapRidozevir, &GameMap::areaRidozevir,
     "Ridozevir"},
    {"CROSSROADS", "CROSSROADS", "mapCrossroads", &PlayerData::mapCrossroads, &GameMap::QuickMapCrossroads,
     &GameMap::areaCrossroads, "Forgotten Crossroads"},
    {"SHAMAN_TEMPLE", "CROSSROADS", "mapCrossroads", &PlayerData::mapCrossroads, &GameMap::QuickMapCrossroads,
     &GameMap::areaCrossroads, "Forgotten Crossroads"},
    {"GREEN_PATH", "GREEN_PATH", "mapDuzizuvar", &PlayerData::mapDuzizuvar, &GameMap::QuickMapDuzizuvar,
     &GameMap::areaDuzizuvar, "Duzizuvar"},
    {"FOG_CANYON", "FOG_CANYON", "mapFogCanyon", &PlayerData::mapFogCanyon, &GameMap::QuickMapFogCanyon,
     &GameMap::areaFogCanyon, "Fog Canyon"},
    {"MONOMON_ARCHIVE", "FOG_CANYON", "mapFogCanyon", &PlayerData::mapFogCanyon, &GameMap::QuickMapFogCanyon,
     &GameMap::areaFogCanyon, "Fog Canyon"},
    {"ROYAL_GARDENS", "ROYAL_GARDENS", "mapRoyalGardens", &PlayerData::mapRoyalGardens,
     &GameMap::QuickMapQueensGardens, &GameMap::areaQueensGardens, "Queen's Gardens"},
    {"WASTES", "WASTES", "mapFungalWastes", &PlayerData::mapFungalWastes, &GameMap::QuickMapFungalWastes,
     &GameMap::areaFungalWastes, "Fungal Wastes"},
    {"QUEENS_STATION", "WASTES", "mapFungalWastes", &PlayerData::mapFungalWastes, &GameMap::QuickMapFungalWastes,
     &GameMap::areaFungalWastes, "Fungal Wastes"},
    {"CITY", "CITY", "mapCity", &PlayerData::mapCity, &GameMap::QuickMapCity, &GameMap::areaCity, "City of Tears"},
    {"SOUL_SOCIETY", "CITY", "mapCity", &PlayerData::mapCity, &GameMap::QuickMapCity, &GameMap::areaCity,
     "City of Tears"},
    {"KINGS_STATION", "CITY", "mapCity", &PlayerData::mapCity, &GameMap::QuickMapCity, &GameMap::areaCity,
     "City of Tears"},
    {"LURIENS_TOWER", "CITY", "mapCity", &PlayerData::mapCity, &GameMap::QuickMapCity, &GameMap::areaCity,
     "City of Tears"},
    {"WATERWAYS", "WATERWAYS", "mapWaterways", &PlayerData::mapWaterways, &GameMap::QuickMapWaterways,
     &GameMap::areaWaterways, "Royal Waterways"},
    {"GODSEEKER_WASTE", "WATERWAYS", "mapWaterways", &PlayerData::mapWaterways, &GameMap::QuickMapWaterways,
     &GameMap::areaWaterways, "Royal Waterways"},
    {"MINES", "MINES", "mapMines", &PlayerData::mapMines, &GameMap::QuickMapCrystalPeak, &GameMap::areaCrystalPeak,
     "Crystal Peak"},
    {"ZODIVOVE", "ZODIVOVE", "mapZodivove", &PlayerData::mapZodivove, &GameMap::QuickMapZodivove,
     &GameMap::areaZodivove, "Zodivove"},
    {"BEASTS_DEN", "ZODIVOVE", "mapZodivove", &PlayerData::mapZodivove, &GameMap::QuickMapZodivove,
     &GameMap::areaZodivove, "Zodivove"},
    {"CLIFFS", "CLIFFS", "mapCliffs", &PlayerData::mapCliffs, &GameMap::QuickMapCliffs, &GameMap::areaCliffs,
     "Howling Cliffs"},
    {"OUTSKIRTS", "OUTSKIRTS", "mapOutskirts", &PlayerData::mapOutskirts, &GameMap::QuickMapKingdomsEdge,
     &GameMap::areaKingdomsEdge, "Kingdom's Edge"},
    {"HIVE", "OUTSKIRTS", "mapOutskirts", &PlayerData::mapOutskirts, &GameMap::QuickMapKingdomsEdge,
     &GameMap::areaKingdomsEdge, "Kingdom's Edge"},
    {"COLOSSEUM", "OUTSKIRTS", "mapOutskirts", &PlayerData::mapOutskirts, &GameMap::QuickMapKingdomsEdge,
     &GameMap::areaKingdomsEdge, "Kingdom's Edge"},
    {"RESTING_GROUNDS", "RESTING_GROUNDS", "mapRestingGrounds", &PlayerData::mapRestingGrounds,
     &GameMap::QuickMapRestingGrounds, &GameMap::areaRestingGrounds, "Resting Grounds"},
    {"ABYSS", "ABYSS", "mapAbyss", &PlayerData::mapAbyss, &GameMap::QuickMapAncientBasin, &GameMap::areaAncientBasin,
     "Ancient Basin"},
    {"PEAK", "PEAK", "", nullptr, &GameMap::WorldMap, nullptr, "Crystal Peak"},
    {"WHITE_PALACE", "WHITE_PALACE", "", nullptr, &GameMap::WorldMap, nullptr, "White Palace"},
    {"DREAM_WORLD", "DREAM_WORLD", "", nullptr, &GameMap::WorldMap, nullptr, "Dream"},
}};

// A text hash that is the same for the whole run (FNV-1a); the stamps only compare for equality.
uint32_t VoMapTextHash(std::string_view text) {
  // The empty text hashes to this starting value rather than to 0. The cast to an unsigned byte
  // below matters for non-ASCII text: a signed char would be sign-extended and would change the
  // upper bits too.
  uint32_t h = 2166136261u;
  for (const char c : text) {
    h ^= static_cast<uint8_t>(c);
    h *= 16777619u;
  }
  return h;
}

// Counts go into 32-bit stamps, so a larger size would simply wrap; the stamps need no exact
// value.
uint32_t VoMapCount(size_t n) { return static_cast<uint32_t>(n); }

// A float truncated to an int; values that are not finite count 0 and larger ones are clamped.
int32_t VoMapTruncate(float v) {
  // Converting NaN, an infinity or an out-of-range value to an integer is undefined, so both cases
  // are dealt with before the cast. For example 12.9 gives 12, -12.9 gives -12 and 3e9 gives
  // 2147483647. The clamp works in double because a float cannot hold that upper limit exactly.
  if (!std::isfinite(v)) return 0;
  const double t = std::trunc(static_cast<double>(v));
  return static_cast<int32_t>(std::clamp(t, static_cast<double>(std::numeric_limits<int32_t>::min()),
                                         static_cast<double>(std::numeric_limits<int32_t>::max())));
}

// Runs one step that may fail alone: a failure is dropped and the caller goes on.
template <class F>
void VoMapQuietly(F&& step) {
  // Only exceptions derived from std::exception are dropped; anything else still reaches the
  // caller. Work the step did before it threw stays done.
  try {
    step();
  } catch (const std::exception&) {
  }
}

// A missing manager and a failing call both give the empty string, which matches no row of the
// zone table, so callers see a zone without a map.
std::string VoMapCurrentZone(const GameManager* gm) {
  try {
    return gm != nullptr ? gm->GetCurrentMapZone() : std::string();
  } catch (const std::exception&) {
    return std::string();
  }
}

// The save can name no shade in two ways, an empty scene or the word "None", and both count as
// off.
bool VoMapShadeOn(const PlayerData& pd) { return !pd.shadeScene.empty() && pd.shadeScene != "None"; }
bool VoMapGateOn(const PlayerData& pd) { return pd.hasDreamGate && !pd.dreamGateScene.empty(); }

// Compares the object's own flag, not its state in the tree, so an object under an inactive parent
// is not switched again on every tick. An empty reference is ignored.
void VoMapSwitch(const engine::Ref<engine::SceneObject>& object, bool active) {
  engine::SceneObject* o = object.Get();
  if (o != nullptr && o->OwnActive() != active) o->SetActive(active);
}

// A text variable's value; none when the machine has no text variable of that name.
std::optional<std::string> VoMapTextVar(const engine::Machine& machine, std::string_view name) {
  // Checking name and type first keeps an absent variable apart from one that exists but is empty.
  // GateMarkers tests for both.
  const engine::VariableTable& vars = machine.Variables();
  if (!vars.Exists(name, engine::VarType::String)) return std::nullopt;
  return vars.GetString(name);
}

// The world position with one decimal, or "?" without the object.
std::string VoMapWorldF1(const engine::Ref<engine::SceneObject>& object) {
  const engine::SceneObject* o = object.Get();
  return o != nullptr ? engine::Format("{0:F1}", o->Transform().Position()) : std::string("?");
}

// The object's name and those of its ancestors, each marked "+" (active) or "-" and ended by "/".
std::string VoMapActiveChain(const engine::SceneObject* object) {
  std::string chain;
  // The walk goes from the object up to the root, so the object itself comes first, as in
  // "Pin+/Area-/Root+/". The length is tested before each addition, so the text may pass 119
  // characters by one last entry.
  for (const engine::Transform* t = object != nullptr ? &object->Transform() : nullptr; t != nullptr && chain.size() <= 119;
       t = t->Parent()) {
    chain += t->Object().name;
    chain += t->Object().OwnActive() ? "+" : "-";
    chain += "/";
  }
  return chain;
}

}  // namespace

// ---- Zones ----

const VODualScreen::MapZoneRow* VODualScreen::MapZoneRowFor(std::string_view zone) {
  // The returned pointer leads into the constant table and stays valid for the whole run. Names
  // must match exactly, and a zone outside the table gives null, which each caller has to handle.
  for (const VoMapRow& row : VoMapZoneTable) {
    if (row.zone == zone) return &row;
  }
  return nullptr;
}

// Several zones share one area map: "HIVE" gives "OUTSKIRTS" and "KINGS_PASS" gives "TOWN". A zone
// without a row stands for itself, so two unknown zones still compare as different areas.
std::string VODualScreen::ResolveMapArea(std::string_view zone) {
  const VoMapRow* row = MapZoneRowFor(zone);
  return std::string(row != nullptr ? row->area : zone);
}

bool VODualScreen::HasMapForCurrentZone() {
  try {
    const VoMapRow* row = MapZoneRowFor(VoMapCurrentZone(GameManager::UnsafeInstance()));
    // The last three rows of the table have no save flag, so those zones count as having no map
    // whatever the player owns.
    if (row == nullptr || row->owned == nullptr) return false;
    const PlayerData& pd = PlayerData::instance();
    // Both are required: the general map flag and the flag of this area, read through the row's
    // member pointer.
    return pd.hasMap && pd.*(row->owned);
  } catch (const std::exception&) {
    return false;
  }
}

// Tries the zone's own text, then the text of its area, then the table's built-in name. A failure
// in the lookup also ends at the built-in name, and a zone without a row or a text gives an empty
// string.
std::string VODualScreen::ZoneName(std::string_view zone) {
  try {
    const auto sheetText = [](std::string_view key) -> std::optional<std::string> {
      std::string t = Language::Get(key, VoMapZonesSheet);
      // A lookup can fail without throwing, so an empty result, the key handed back and the
      // missing-text marker all count as no text.
      if (t.empty() || t == key || t.find(VoMapMissingKey) != std::string::npos) return std::nullopt;
      // Each line break becomes one space, and the search resumes just after it. "A<br>B" becomes
      // "A B".
      for (size_t at = t.find("<br>"); at != std::string::npos; at = t.find("<br>", at + 1)) t.replace(at, 4, " ");
      return t;
    };
    if (std::optional<std::string> t = sheetText(zone)) return *t;
    const std::string area = ResolveMapArea(zone);
    if (area != zone) {
      if (std::optional<std::string> t = sheetText(area)) return *t;
    }
  } catch (const std::exception&) {
  }
  const VoMapRow* row = MapZoneRowFor(zone);
  return std::string(row != nullptr ? row->fallbackName : std::string_view());
}

// ---- The clone ----

void VODualScreen::BuildMapClone(engine::SceneObject& srcMap) {
  // 1.
  engine::SceneObject& copy = engine::Instantiate(srcMap, compRoot.Get());
  copy.name = std::string(MapCloneName);
  // If the copy has no GameMap component, mapGm stays empty here and MapTick looks for it again
  // later.
  mapClone = engine::Ref<engine::SceneObject>(&copy);
  mapGm = engine::Ref<GameMap>(copy.Get<GameMap>());
  // 3. The copy never runs the game's map logic by itself; its machines are off before it is
  //    active, so none of them starts.
  copy.Transform().SetLocalPosition({0.0f, 0.0f, 0.0f});
  // Done while the machines are still to be switched off and before activation, so the copy is
  // already on its own layer when it becomes active.
  SetLayerRecursive(copy.Transform(), ATTR_LAYER);
  for (engine::Machine* machine : copy.GetAllInChildren<engine::Machine>(true)) {
    if (machine->Enabled()) machine->SetEnabled(false);
  }
  copy.SetActive(true);
  // 2. The copy's map subscribed to the active-scene notice when it became active, as the
  //    game's map did; scene changes reach only the game's own map.
  try {
    const GameMap* cloneMap = mapGm.Get();
    // Removal has to follow SetActive, since the subscription is made on activation. When the
    // handler cannot be found, this is only logged and the copy stays in use.
    if (cloneMap == nullptr || !engine::EventNames::Remove(engine::World::ActiveChanged(), *cloneMap, GameMap::ActiveSceneHandlerName)) {
      engine::Log::Info(
          "VODS map clone scene-unsub: OnActiveSceneChanged not found (stripped?) — clone handler stays "
          "subscribed");
    }
  } catch (const std::exception& e) {
    WarnOnce("map clone scene-unsub", e);
  }
  // 4.
  mapNeedsSetup = true;
  // All remembered state belongs to the previous copy and is dropped here, so nothing from it is
  // compared with the new one. mapNeedsSetup makes the next tick with a map available do the full
  // set-up.
  mapContentVisible = false;
  mapAreaBValid = false;
  mapFitIsArea = false;
  compassPending = false;
  mapAreaBFor.clear();
  // MirrorRoomState finds the game's own map again when this reference is empty.
  realMapGm.Reset();
  lastMapZone.clear();
  lastMapScene.clear();
  // No real room count is negative, so the rooms watch in MapTick finds a difference the first
  // time it runs, records the count and asks for one more set-up.
  lastScenesMapped = -1;
  lastPinStamp = -1;
  // 5.
  Dbg("VODS companion: map clone built");
}

void VODualScreen::ResetMapView() {
  // MapTick calls this after every successful set-up, so a set-up requested by one of its watches
  // also returns the user's zoom to 1 and the pan to the centre.
  mapUserZoom = 1.0f;
  mapUserPan = engine::Vec2{0.0f, 0.0f};
  pinchLastDist = -1.0f;
  dragLastValid = false;
  resetAnimT = 1.0f;
}

// Each call either hides the content, sets it up, or watches for changes, and the first two return
// early. The watches mostly raise mapNeedsSetup rather than act, so the rebuild happens on the
// next tick and several changes noticed in one tick cost a single set-up.
void VODualScreen::MapTick() {
  // 1.
  if (tab.cur != COMP_MAP) {
    // On another tab only the flag is cleared; the copy's content stays as it was, so coming back
    // needs no new set-up by itself.
    mapAvailable = false;
    return;
  }
  // 2.
  mapAvailable = HasMapForCurrentZone();
  engine::SceneObject* clone = mapClone.Get();
  if (clone == nullptr) return;

  // 3. No map for this area: the content goes dark, its renderers remembered.
  if (!mapAvailable) {
    if (mapContentVisible) {
      // Only renderers that are on at this moment are remembered. Those that GateMarkers had
      // switched off are left out, so SetupQuickMap does not bring them back by accident. The
      // visible flag keeps this from running again on later ticks, when the list would come out
      // empty.
      mapHiddenRs.clear();
      for (engine::Renderer* r : clone->GetAllInChildren<engine::Renderer>(true)) {
        if (!r->Enabled()) continue;
        r->SetEnabled(false);
        mapHiddenRs.emplace_back(r);
      }
    }
    // Clearing this flag is what makes step 4 ask for a full set-up once a map is available again.
    mapContentVisible = false;
    fit.valid = false;
    return;
  }

  // 4.
  if (!mapContentVisible) mapNeedsSetup = true;
  GameMap* map = mapGm.Get();
  if (map == nullptr) {
    // Covers a copy whose component was not found, or was lost, after it was built.
    map = clone->Get<GameMap>();
    mapGm = engine::Ref<GameMap>(map);
  }
  GameManager* gm = GameManager::UnsafeInstance();
  // Holding shared ownership keeps the record alive for the whole tick, even if the game replaces
  // its current one meanwhile. The same pointer is handed to the copy's map during set-up.
  std::shared_ptr<PlayerData> shared = PlayerData::sharedInstance();
  if (map == nullptr || gm == nullptr || shared == nullptr) return;
  PlayerData& pd = *shared;

  // 5. Set-up.
  if (mapNeedsSetup) {
    VoMapQuietly([&] {
      // The copied map must have its record and manager before SetupMap is called below, hence the
      // assignment ahead of it on each set-up.
      map->pd = shared;
      map->gm = engine::Ref<GameManager>(gm);
    });
    try {
      // The order counts: general set-up first, then the current area and its pins, then the
      // layers, since both earlier steps may activate objects. The flags below change only when
      // all three have returned.
      map->SetupMap(false);
      SetupQuickMap(*map);
      // The map's operations may have activated objects on other layers.
      SetLayerRecursive(clone->Transform(), ATTR_LAYER);
      mapNeedsSetup = false;
      mapContentVisible = true;
      mapSetupFails = 0;
      mapAreaBTries = 3;
      ResetMapView();
      // Recording the charm and the pin stamp now keeps the watches further down from reacting to
      // a state this set-up has already shown.
      lastCompassEquipped = pd.equippedCharm_2;
      lastPinStamp = PinStamp();
    } catch (const std::exception& e) {
      // mapNeedsSetup is still true, so the set-up is tried again on every following tick. The
      // test for equality gives one warning per run of failures, and a success sets the counter
      // back to 0.
      ++mapSetupFails;
      if (mapSetupFails == MapSetupWarnAfter) WarnOnce("map SetupMap (still failing after 300 retries)", e);
    }
    return;
  }

  // 6.1 Zone watch: only a change of area sets the content up again.
  const std::string zone = VoMapCurrentZone(gm);
  // Areas are compared, not zones: walking from "CITY" to "SOUL_SOCIETY" changes nothing here,
  // because both resolve to "CITY", while "CITY" to "WATERWAYS" asks for a set-up.
  if (ResolveMapArea(zone) != ResolveMapArea(lastMapZone)) {
    lastMapZone = zone;
    mapNeedsSetup = true;
  }

  // Unscaled time keeps the fade moving while the game's own time is slowed or stopped.
  const float dt = engine::Time::UnscaledDelta();
  if (gm->IsInSceneTransition || gm->gameState != GlobalEnums::GameState::PLAYING) {
    // 6.2 Not in play: the compass fades out and waits.
    VoMapQuietly([&] { map->displayingCompass = false; });
    // At 14 per second a full fade-out takes about 0.07 s; the fade-in below runs at 6 per second
    // and takes about 0.17 s.
    compassFade = engine::Math::MoveTowards(compassFade, 0.0f, 14.0f * dt);
    VoMapQuietly([&] { VoMapSwitch(map->compassIcon, false); });
    // Makes the compass re-anchor when play resumes, even if the scene name is still the same.
    compassPending = true;
  } else {
    // 6.3.1 Re-anchor once the room is loaded.
    if (gm->sceneName != lastMapScene || compassPending) {
      // Until the tile map exists nothing is recorded, so the test above succeeds again on the
      // next tick and the re-anchor waits for the room.
      if (gm->tilemap) {
        // The copy no longer hears scene changes, so the room fields are taken from the game's map
        // before the compass is placed with them.
        MirrorRoomState(map);
        try {
          map->LevelReady();
          map->PositionCompass(false);
        } catch (const std::exception& e) {
          WarnOnce("map compass re-anchor", e);
        }
        // Recorded after a failure as well, so a room whose re-anchor throws is not tried again on
        // every tick.
        lastMapScene = gm->sceneName;
        compassPending = false;
      }
    }
    // 6.3.2
    if (pd.equippedCharm_2 && !map->inRoom) {
      // The icon was switched off while the game was out of play; this turns it back on, provided
      // the charm is worn and the map is not in its inRoom state.
      map->displayingCompass = true;
      VoMapSwitch(map->compassIcon, true);
    }
    // 6.3.3
    if (cfg.debug == 1 && engine::Time::FrameCount() % 60 == 0) {
      std::string tail = "?";
      VoMapQuietly([&] {
        const auto sceneOf = [](const GameMap* m) {
          const engine::SceneObject* s = m != nullptr ? m->currentScene.Get() : nullptr;
          return s != nullptr ? s->name : std::string("null");
        };
        tail = engine::Format("cloneScene='{0}' realScene='{1}' pos={2:F1} disp={3}", sceneOf(map),
                              sceneOf(realMapGm.Get()), map->currentScenePos, map->displayingCompass);
      });
      Dbg(engine::Format("VODS compass sc='{0}' last='{1}' pend={2} inRoom={3} door='{4}' ", gm->sceneName,
                         lastMapScene, compassPending, map->inRoom, map->doorScene) +
          tail);
    }
    // 6.3.4
    compassFade = engine::Math::MoveTowards(compassFade, 1.0f, 6.0f * dt);
  }
  // 6.4
  SetCompassAlpha(map, compassFade);

  // 6.5 The compass charm put on or taken off.
  if (pd.equippedCharm_2 != lastCompassEquipped) {
    // Recorded before the attempt, so a failure is not repeated each tick.
    lastCompassEquipped = pd.equippedCharm_2;
    MirrorRoomState(map);
    try {
      map->PositionCompass(false);
    } catch (const std::exception& e) {
      WarnOnce("map compass re-latch", e);
    }
  }

  // 6.6 Shade and dream-gate markers.
  VoMapQuietly([&] {
    GameMap* current = clone->Get<GameMap>();
    if (current == nullptr) return;
    // Follows the save record on every tick, without waiting for the set-up that the next watch
    // may request.
    VoMapSwitch(current->shadeMarker, VoMapShadeOn(pd));
    VoMapSwitch(current->dreamGateMarker, VoMapGateOn(pd));
  });

  // 6.7 Shade and gate watch; the first stamp of the run only records.
  int32_t sg = StampSeed;
  try {
    // Multiplying one hash by 31 makes the order count, so swapping the two scene names changes
    // the stamp. The gate's x lets a gate moved within one scene be noticed, but only across a
    // whole unit: 10.2 to 10.9 looks the same, 10.9 to 11.1 does not. Unsigned arithmetic lets the
    // sum wrap without undefined behaviour.
    const uint32_t h = 31u * VoMapTextHash(pd.shadeScene) + VoMapTextHash(pd.dreamGateScene) +
                       static_cast<uint32_t>(VoMapTruncate(pd.dreamGateX));
    sg = static_cast<int32_t>(h);
  } catch (const std::exception&) {
    sg = StampSeed;
  }
  // The smallest integer stands for no stamp taken yet, so the first comparison is skipped.
  if (lastSgStamp != std::numeric_limits<int32_t>::min() && lastSgStamp != sg) {
    mapNeedsSetup = true;
    Dbg("VODS map shade/gate watch -> re-setup");
  }
  lastSgStamp = sg;

  // 6.8 Rooms watch.
  const int64_t rooms = static_cast<int64_t>(pd.scenesMapped.size()) + (pd.mapAllRooms ? 1000000 : 0);
  // Owning all rooms adds 1000000, so gaining that flag shows even when the list does not grow: 40
  // scenes give 40 without it and 1000040 with it. The sum is made in 64 bits and cut to the
  // 32-bit range afterwards.
  const int32_t roomsValue = static_cast<int32_t>(std::min<int64_t>(rooms, std::numeric_limits<int32_t>::max()));
  if (roomsValue >= 0 && roomsValue != lastScenesMapped) {
    lastScenesMapped = roomsValue;
    mapNeedsSetup = true;
    Dbg(engine::Format("VODS map rooms watch -> re-setup (scenesMapped={0})", roomsValue));
    // The coming set-up takes a fresh pin stamp itself, so the pin watch can be skipped.
    return;
  }

  // 6.9 Pin watch, every 20th frame.
  if (engine::Time::FrameCount() % 20 != 0) return;
  const int32_t p = PinStamp();
  if (p == lastPinStamp) return;
  lastPinStamp = p;
  const bool avail = HasMapForCurrentZone();
  // With unchanged availability the pins are refreshed in place, which keeps the user's zoom and
  // pan; otherwise the full set-up runs. The three calls are guarded separately, so a failure in
  // one does not stop the next, and GateMarkers comes last so that its visibility choices stand.
  if (avail == lastMapAvail) {
    try {
      map->SetupMap(true);
    } catch (const std::exception& e) {
      WarnOnce("map SetupMap pins", e);
    }
    try {
      map->SetupMapMarkers();
    } catch (const std::exception& e) {
      WarnOnce("map SetupMapMarkers", e);
    }
    try {
      GateMarkers(clone);
    } catch (const std::exception& e) {
      WarnOnce("map GateMarkers", e);
    }
    Dbg("VODS map pin/marker watch -> markers re-placed + re-gated");
  } else {
    lastMapAvail = avail;
    mapNeedsSetup = true;
    Dbg(engine::Format("VODS map availability -> {0}, full re-setup", avail));
  }
}

// Shows the current zone's area by calling the operation its table row points to, or WorldMap when
// the zone has no row, and then corrects the markers from the save record. A failure in the area
// operation skips the corrections but still records the zone and scene at the end.
void VODualScreen::SetupQuickMap(GameMap& map) {
  // 1.
  const GameManager* gm = GameManager::UnsafeInstance();
  // Read once, so the area shown and the zone recorded for MapTick's watch are the same.
  const std::string zone = VoMapCurrentZone(gm);
  bool shown = false;
  try {
    // 2.
    for (const engine::Ref<engine::Renderer>& r : mapHiddenRs) {
      // Renderers come back before the area and the pins are set, so the later steps can still
      // switch some of them off. References to renderers that no longer exist are skipped.
      if (engine::Renderer* renderer = r.Get()) renderer->SetEnabled(true);
    }
    mapHiddenRs.clear();
    // 3.
    const VoMapRow* row = MapZoneRowFor(zone);
    (map.*(row != nullptr ? row->setup : &GameMap::WorldMap))();
    map.StopPan();
    shown = true;
  } catch (const std::exception& e) {
    Dbg(std::string("VODS quickmap err ") + e.what());
  }

  if (shown) {
    const PlayerData& pd = PlayerData::instance();
    // 4. Dreamer pins: a defeated dreamer's pin goes.
    VoMapQuietly([&] {
      engine::SceneObject* pins = map.dreamerPins.Get();
      if (pins == nullptr) return;
      // Without the guardian pins the whole group is off, and the children need no decision.
      pins->SetActive(pd.hasPinGuardian);
      if (!pd.hasPinGuardian) return;
      const engine::Transform& t = pins->Transform();
      for (int i = 0; i < t.ChildCount(); ++i) {
        engine::SceneObject& child = t.Child(i)->Object();
        const std::string name = engine::ToLowerInvariant(child.name);
        // Children are matched by a part of their lower-case name. Both "herrah" and "hegemol"
        // answer to the one flag hegemolDefeated, and a child that matches none of the names stays
        // shown.
        const bool defeated = (name.find("lurien") != std::string::npos && pd.lurienDefeated) ||
                              (name.find("monomon") != std::string::npos && pd.monomonDefeated) ||
                              ((name.find("herrah") != std::string::npos || name.find("hegemol") != std::string::npos) &&
                               pd.hegemolDefeated);
        child.SetActive(!defeated);
      }
    });
    // 5.
    const bool shadeOn = VoMapShadeOn(pd);
    const bool gateOn = VoMapGateOn(pd);
    VoMapQuietly([&] {
      // This pass sets the flag outright in both directions; the position and sprites are handled
      // further down, and only for a marker that is on.
      if (engine::SceneObject* shade = map.shadeMarker.Get()) shade->SetActive(shadeOn);
      if (engine::SceneObject* gate = map.dreamGateMarker.Get()) gate->SetActive(gateOn);
    });
    // 6.
    if (cfg.debug == 1) {
      VoMapQuietly([&] {
        const engine::SceneObject* shade = map.shadeMarker.Get();
        const std::string smActive = shade != nullptr ? engine::Format("{0}", shade->ActiveInTree()) : "null";
        Dbg("VODS map markers scene='" + (gm != nullptr ? gm->sceneName : std::string()) +
            "' compassW=" + VoMapWorldF1(map.compassIcon) + " shadeW=" + VoMapWorldF1(map.shadeMarker) + " " +
            engine::Format("shade={0} '{1}' pos={2:F1} ", shadeOn, pd.shadeScene, pd.shadeMapPos) +
            engine::Format("smActive={0} chain={1} | gate={2} has={3} '{4}'", smActive, VoMapActiveChain(shade), gateOn,
                           pd.hasDreamGate, pd.dreamGateScene));
      });
    }
    // 7. The shade shows whole, but for its fading pieces.
    VoMapQuietly([&] {
      engine::SceneObject* shade = map.shadeMarker.Get();
      if (!shadeOn || shade == nullptr) return;
      // The marker is placed from the position stored in the save, not from wherever the original
      // stood when it was copied.
      shade->Transform().SetLocalPosition(pd.shadeMapPos);
      for (engine::SpriteDraw* sr : shade->GetAllInChildren<engine::SpriteDraw>(true)) {
        sr->Object().SetActive(true);
        sr->SetEnabled(true);
        // Pieces with "fader" in their name keep their own transparency, since they are meant to
        // be partly faded. Others below 0.99 are made opaque, and nearly opaque ones are left
        // alone.
        if (engine::ToLowerInvariant(sr->Object().name).find("fader") == std::string::npos && sr->color.a < 0.99f) {
          sr->color.a = 1.0f;
        }
      }
    });
    // 8.
    VoMapQuietly([&] {
      engine::SceneObject* gate = map.dreamGateMarker.Get();
      if (gateOn && gate != nullptr) gate->Transform().SetLocalPosition(pd.dreamgateMapPos);
    });
    // 9.
    VoMapQuietly([&] {
      // The copied room fields must be current before the compass is positioned from them.
      MirrorRoomState(&map);
      map.PositionCompass(false);
    });
    // 10. The flame pins follow the flame charm.
    VoMapQuietly([&] {
      if (engine::SceneObject* flames = map.flamePins.Get()) flames->SetActive(pd.equippedCharm_40);
    });
    // 11.
    VoMapQuietly([&] {
      // Placed after the steps that switch whole groups on, so the rules for single pins have the
      // last word.
      if (engine::SceneObject* clone = mapClone.Get()) GateMarkers(clone);
    });
  }

  // 13.
  lastMapZone = zone;
  // The scene is recorded as already seen on the next line, so this flag is what still makes
  // MapTick re-anchor the compass after a set-up.
  compassPending = true;
  lastMapScene = gm != nullptr ? gm->sceneName : std::string();
}

// Copies the room and door fields of the game's own map into the copy, which does not follow scene
// changes itself. A failure part-way leaves the fields copied so far in place.
void VODualScreen::MirrorRoomState(GameMap* map) {
  if (map == nullptr) return;
  try {
    // 1.
    GameMap* real = realMapGm.Get();
    // The reference is kept between calls and looked up again only when it is empty. If the
    // manager has no map object yet, it stays empty and the next call tries again.
    if (real == nullptr) {
      const GameManager* gm = GameManager::UnsafeInstance();
      const engine::SceneObject* source = gm != nullptr ? gm->gameMap.Get() : nullptr;
      real = source != nullptr ? source->Get<GameMap>() : nullptr;
      realMapGm = engine::Ref<GameMap>(real);
    }
    // 2.
    if (real != nullptr) {
      // Scene and position are taken together, and only when the game's map has a scene; otherwise
      // the copy keeps its last pair instead of losing its place.
      if (real->currentScene) {
        map->currentScene = real->currentScene;
        map->currentScenePos = real->currentScenePos;
      }
      map->doorX = real->doorX;
      map->doorY = real->doorY;
      map->doorScene = real->doorScene;
      map->doorMapZone = real->doorMapZone;
      map->doorOriginOffsetX = real->doorOriginOffsetX;
      map->doorOriginOffsetY = real->doorOriginOffsetY;
      map->doorSceneWidth = real->doorSceneWidth;
      map->doorSceneHeight = real->doorSceneHeight;
      map->inRoom = real->inRoom;
      map->originOffsetX = real->originOffsetX;
      map->originOffsetY = real->originOffsetY;
      map->sceneWidth = real->sceneWidth;
      map->sceneHeight = real->sceneHeight;
      return;
    }
    // 3.
    const PlayerData& pd = PlayerData::instance();
    // Reached only without a map of the game to copy from. The save supplies just the door's scene
    // and zone, and the other fields keep their values.
    if (!pd.gMap_doorScene.empty()) {
      map->doorScene = pd.gMap_doorScene;
      map->doorMapZone = pd.gMap_doorMapZone;
    }
  } catch (const std::exception&) {
  }
}

// Applies one alpha to everything the compass icon draws. Called on every watching tick, so it
// remembers the icon's renderers and the last alpha and does nothing while both still hold.
void VODualScreen::SetCompassAlpha(GameMap* map, float alpha) {
  try {
    engine::SceneObject* icon = map != nullptr ? map->compassIcon.Get() : nullptr;
    if (icon == nullptr) return;
    // A new icon forces a fresh list of renderers and a new pass, even at the same alpha, because
    // its renderers have not received that value yet.
    const bool sameIcon = _compassRsFor.Get() == icon;
    if (sameIcon && alpha == _compassAlphaApplied) return;
    _compassAlphaApplied = alpha;
    if (!sameIcon) {
      _compassRs.clear();
      for (engine::Renderer* r : icon->GetAllInChildren<engine::Renderer>(true)) _compassRs.emplace_back(r);
      _compassRsFor = engine::Ref<engine::SceneObject>(icon);
    }
    for (const engine::Ref<engine::Renderer>& ref : _compassRs) {
      engine::Renderer* r = ref.Get();
      if (r == nullptr) continue;
      VoMapQuietly([&] {
        // Sprites carry their own colour, so no material is touched. The return leaves only this
        // renderer's step, and the loop goes on with the next one.
        if (auto* sprite = dynamic_cast<engine::SpriteDraw*>(r)) {
          if (sprite->color.a != alpha) sprite->color.a = alpha;
          return;
        }
        // A renderer without a material has nothing to fade (and no copy to make).
        if (r->SharedMaterial().Get() == nullptr) return;
        // The renderer's own material is changed, not the shared one, so other objects drawn with
        // the shared material do not fade along.
        engine::Material* material = r->OwnMaterial().Get();
        if (material == nullptr) return;
        for (const std::string_view prop : _compassColorProps) {
          if (!material->HasProperty(prop)) continue;
          engine::Color c = material->GetColor(prop);
          // Only the alpha is replaced, the other channels stay, and a value already in place is
          // not written again.
          if (c.a == alpha) continue;
          c.a = alpha;
          material->SetColor(prop, c);
        }
      });
    }
  } catch (const std::exception&) {
  }
}

// ---- Pins and stamps ----

bool VODualScreen::ScenesGrubRescued(const PlayerData* pd, std::string_view scene) {
  try {
    // Without a record, or after a failure, the scene counts as not rescued, so its pin stays
    // visible.
    if (pd == nullptr) return false;
    const std::vector<std::string>& list = pd->scenesGrubRescued;
    return std::find(list.begin(), list.end(), scene) != list.end();
  } catch (const std::exception&) {
    return false;
  }
}

void VODualScreen::SetPinRenderers(engine::SceneObject& object, bool show) {
  // Visibility is carried by the sprites while the object itself stays active. BenchPinTap depends
  // on this: it searches active objects and then skips a pin whose sprite is off.
  if (!object.OwnActive()) object.SetActive(true);
  for (engine::SpriteDraw* sr : object.GetAllInChildren<engine::SpriteDraw>(true)) sr->SetEnabled(show);
}

// Reads the copied machines as plain data: they are disabled, so this method does the showing and
// hiding, based on the flag names stored in their variables. Each machine has its own guard, so
// one that fails leaves the rest unaffected.
void VODualScreen::GateMarkers(engine::SceneObject* clone) {
  if (clone == nullptr) return;
  PlayerData& pd = PlayerData::instance();
  for (engine::Machine* machine : clone->GetAllInChildren<engine::Machine>(true)) {
    try {
      // A copied machine on an inactive object is built at its first activation; its variables
      // are read from its data now.
      machine->EnsureBuilt();
      const std::optional<std::string> pinType = VoMapTextVar(*machine, "Pin Type Bool");
      // An empty name counts as no name, here and in the tests below.
      if (pinType && !pinType->empty()) {
        // A pin group.
        bool show = pd.GetBool(*pinType);
        // Up to three flags decide: the pin type must be owned, the specific flag, if named, must
        // be set, and the completed flag, if named, must not be. Type and specific true with
        // completed true therefore hides the pin.
        if (show) {
          const std::optional<std::string> specific = VoMapTextVar(*machine, "Specific Bool");
          if (specific && !specific->empty()) show = pd.GetBool(*specific);
        }
        if (show) {
          const std::optional<std::string> completed = VoMapTextVar(*machine, "Completed Bool");
          if (completed && !completed->empty()) show = !pd.GetBool(*completed);
        }
        SetPinRenderers(machine->Object(), show);
        continue;
      }
      const std::optional<std::string> boolName = VoMapTextVar(*machine, "PD Bool Name");
      // A machine with neither kind of name is not a marker and keeps its state.
      if (!boolName || boolName->empty()) continue;
      // A marker group.
      const bool value = pd.GetBool(*boolName);
      const engine::VariableTable& vars = machine->Variables();
      // Some groups are meant for a flag that is not yet set. With the wanted value false, a false
      // flag matches and the group shows; without the variable, true is wanted.
      const bool wanted =
          vars.Exists("Active If Bool True", engine::VarType::Bool) ? vars.GetBool("Active If Bool True") : true;
      const bool match = value == wanted;
      const engine::Transform& group = machine->Transform();
      for (int i = 0; i < group.ChildCount(); ++i) {
        engine::SceneObject& child = group.Child(i)->Object();
        bool shown = match;
        // A grub pin goes once its scene's grubs are rescued.
        if (match && *boolName == "hasPinGrub") shown = !ScenesGrubRescued(&pd, child.name);
        child.SetActive(shown);
        // A hidden child needs no further work. A shown one gets its sprites enabled as well,
        // since an active object with disabled sprites would still be invisible.
        if (!shown) continue;
        for (engine::SpriteDraw* sr : child.GetAllInChildren<engine::SpriteDraw>(true)) sr->SetEnabled(true);
      }
    } catch (const std::exception&) {
    }
  }
}

// Folds everything the pins depend on into one number that MapTick compares with the last one. If
// reading the record fails, the part gathered so far is returned.
int32_t VODualScreen::PinStamp() {
  uint32_t h = 0;
  try {
    PlayerData& pd = PlayerData::instance();
    // 1.
    for (size_t i = 0; i < PIN_BOOLS.size(); ++i) {
      VoMapQuietly([&] {
        // Each flag has its own bit: index 3 adds 8. The shift requires the index to stay below
        // 32, so the list must not grow past that. A flag that cannot be read leaves its bit
        // clear.
        if (pd.GetBool(PIN_BOOLS[i])) h |= 1u << i;
      });
    }
    // 2. The record holds no absent lists: an empty rescued-grub list counts as the absent one.
    if (!pd.scenesGrubRescued.empty()) h = 31u * h + VoMapCount(pd.scenesGrubRescued.size());
    // 3.
    if (pd.equippedCharm_40) h ^= 0x40000000u;
    // 4.
    for (const std::vector<engine::Vec3>* list :
         {&pd.placedMarkers_r, &pd.placedMarkers_b, &pd.placedMarkers_y, &pd.placedMarkers_w}) {
      // Multiplying before each addition keeps the lists apart: from a stamp of 0, one marker in
      // the first list ends at 29791 and one in the second at 961. Only counts enter, so a marker
      // replaced by another in the same list goes unnoticed.
      h = 31u * h + VoMapCount(list->size());
    }
    // 5.
    if (pd.lurienDefeated) h ^= 0x100000u;
    // Flipping a separate bit for each dreamer makes a single defeat change the stamp, so the pins
    // are refreshed.
    if (pd.monomonDefeated) h ^= 0x200000u;
    if (pd.hegemolDefeated) h ^= 0x400000u;
    // 6.
    for (const std::vector<std::string>* list :
         {&pd.scenesEncounteredCocoon, &pd.scenesEncounteredDreamPlant, &pd.scenesEncounteredDreamPlantC}) {
      h = 31u * h + VoMapCount(list->size());
    }
  } catch (const std::exception&) {
  }
  return static_cast<int32_t>(h);
}

// Sums up what the map currently shows in one number, for comparing with an earlier one. It takes
// in more than PinStamp does: the area, the mapped rooms, the quill, both charms and whether a map
// is available. Without a game manager, or after a failure, it gives -1.
int32_t VODualScreen::MapContentStamp() {
  try {
    const GameManager* gm = GameManager::UnsafeInstance();
    if (gm == nullptr) return -1;
    const PlayerData& pd = PlayerData::instance();
    // Each part is added after multiplying by 31, so its position counts. The four yes-or-no
    // values share one step as 1, 2, 4 and 8: a quill with an available map adds 9. The area name
    // is used rather than the zone, so moving between zones of one area leaves the stamp alone.
    uint32_t h = static_cast<uint32_t>(StampSeed);
    // 1.
    h = 31u * h + VoMapTextHash(ResolveMapArea(VoMapCurrentZone(gm)));
    // 2.
    h = 31u * h + VoMapCount(pd.scenesMapped.size()) + (pd.mapAllRooms ? 1000000u : 0u);
    // 3.
    h = 31u * h + (pd.hasQuill ? 1u : 0u) + (pd.equippedCharm_2 ? 2u : 0u) + (pd.equippedCharm_40 ? 4u : 0u) +
        (HasMapForCurrentZone() ? 8u : 0u);
    // 4.
    h = 31u * h + static_cast<uint32_t>(PinStamp());
    // 5.
    h = 31u * h + VoMapCount(pd.placedMarkers_r.size() + pd.placedMarkers_b.size() + pd.placedMarkers_y.size() +
                             pd.placedMarkers_w.size());
    return static_cast<int32_t>(h);
  } catch (const std::exception&) {
    return -1;
  }
}

// ---- Bench travel ----

void VODualScreen::BenchToast(std::string text, float seconds) {
  // A new message replaces the one still showing, along with its end time. At time 100, a length
  // of 3.5 ends it at 103.5, in unscaled seconds, so a paused game does not hold it on screen.
  benchToastText = std::move(text);
  benchToastUntil = engine::Time::UnscaledNowDouble() + static_cast<double>(seconds);
}

// Finds the bench pin under the tapped point and asks for a second tap before travelling. The
// first tap arms the pin for a limited time, and the second one on the same pin starts the
// journey.
void VODualScreen::BenchPinTap(engine::Vec3 worldPoint) {
  try {
    engine::SceneObject* clone = mapClone.Get();
    if (clone == nullptr || tab.cur != COMP_MAP || !mapContentVisible) return;
    // 1. The first bench pin, on an active object, whose drawn pin is within reach.
    const engine::Machine* hit = nullptr;
    for (engine::Machine* machine : clone->GetAllInChildren<engine::Machine>(false)) {
      // The variables can be read only once the machine is built, so this precedes the test of the
      // pin type.
      machine->EnsureBuilt();
      const std::optional<std::string> pinType = VoMapTextVar(*machine, "Pin Type Bool");
      if (!pinType || *pinType != "hasPinBench") continue;
      const engine::SpriteDraw* sr = machine->Object().GetInChildren<engine::SpriteDraw>(false);
      // A pin hidden by GateMarkers has its sprite off and cannot be tapped.
      if (sr == nullptr || !sr->Enabled()) continue;
      const engine::Bounds b = sr->Bounds();
      // The sprite's box is widened by the reach on every side, and depth is ignored. For a pin at
      // x 5 with a half-width of 0.4, a tap counts up to 5.4 plus the reach. Where two boxes
      // overlap, the first pin found wins.
      if (std::abs(worldPoint.x - b.center.x) <= b.extents.x + BenchPinReach &&
          std::abs(worldPoint.y - b.center.y) <= b.extents.y + BenchPinReach) {
        hit = machine;
        break;
      }
    }
    if (hit == nullptr) return;
    // 2. Bench pins stand under an object named after the bench's scene.
    const engine::Transform* parent = hit->Transform().Parent();
    if (parent == nullptr) return;
    const std::string scene = parent->Object().name;
    if (scene.empty()) return;
    // 3.
    const std::optional<VOTweaks::BenchRec> rec = VOTweaks::BenchFor(scene);
    // A bench without a record cannot be a destination, so the player is told how to get one. A
    // pin armed earlier stays armed.
    if (!rec) {
      BenchToast("SIT ON THAT BENCH ONCE TO ENABLE TRAVEL", 3.5f);
      Dbg("VODS bench pin " + scene + ": not recorded");
      return;
    }
    // 4. The second tap on the armed pin travels.
    const double now = engine::Time::UnscaledNowDouble();
    // All three must hold: a pin is armed, it is this one, and its time has not run out. A late
    // second tap falls through and arms the pin again.
    if (benchSelScene && *benchSelScene == scene && now < benchSelUntil) {
      // Disarmed before the journey starts, so a further tap, or one after a failed start, has to
      // arm the pin first.
      benchSelScene.reset();
      BenchToast("TRAVELING...", 2.0f);
      VOTweaks::BenchWarp(rec);
      return;
    }
    // 5. Arming another bench replaces the earlier one.
    benchSelScene = scene;
    // The prompt is shown for the same length of time, so it disappears about when the second tap
    // stops counting.
    benchSelUntil = now + static_cast<double>(BenchArmSeconds);
    BenchToast("TRAVEL TO " + engine::ToUpperInvariant(scene) + "?  TAP THE PIN AGAIN", BenchArmSeconds);
    Dbg("VODS bench pin armed " + scene);
  } catch (const std::exception& e) {
    WarnOnce("bench pin tap", e);
  }
}
