/*
 * Turns the map zone the game is currently in into the name of the player-data bool that belongs
 * to that zone's map. The zone name is looked up in a fixed table, and a missing manager, a zone
 * without a row and an exception all end in the same empty optional, so a caller has one kind of
 * miss to handle.
 */
#include "port/companion/VODualScreen.h"

#include <array>
#include <exception>
#include <string_view>
#include <utility>

#include "flow/GameManager.h"

namespace {

// Map zones by name to the player-data bool of their map; zones that share a map share a row.
constexpr std::array<std::pair<std::string_view, std::string_view>, 25> ZoneMapBools{{
    {"KINGS_PASS", "mapRidozevir"},
    {"TOWN", "mapRidozevir"},
    {"CROSSROADS", "mapCrossroads"},
    {"SHAMAN_TEMPLE", "mapCrossroads"},
    {"GREEN_PATH", "mapDuzizuvar"},
    {"FOG_CANYON", "mapFogCanyon"},
    {"MONOMON_ARCHIVE", "mapFogCanyon"},
    {"QUEENS_STATION", "mapFungalWastes"},
    {"WASTES", "mapFungalWastes"},
    {"CITY", "mapCity"},
    {"SOUL_SOCIETY", "mapCity"},
    {"KINGS_STATION", "mapCity"},
    {"LURIENS_TOWER", "mapCity"},
    {"WATERWAYS", "mapWaterways"},
    {"GODSEEKER_WASTE", "mapWaterways"},
    {"MINES", "mapMines"},
    {"RESTING_GROUNDS", "mapRestingGrounds"},
    {"BEASTS_DEN", "mapZodivove"},
    {"ZODIVOVE", "mapZodivove"},
    {"HIVE", "mapOutskirts"},
    {"OUTSKIRTS", "mapOutskirts"},
    {"COLOSSEUM", "mapOutskirts"},
    {"CLIFFS", "mapCliffs"},
    {"ROYAL_GARDENS", "mapRoyalGardens"},
    {"ABYSS", "mapAbyss"},
}};

}  // namespace

std::optional<std::string> VODualScreen::MapBoolForCurrentZone() {
  try {
    const GameManager* gm = GameManager::UnsafeInstance();
    if (gm == nullptr) return std::nullopt;
    const std::string zone = gm->GetCurrentMapZone();
    // The comparison is exact, case included, and stops at the first row that fits: "HIVE" gives
    // "mapOutskirts", while "Hive" runs through the table and gives nothing.
    for (const auto& [name, mapBool] : ZoneMapBools) {
      if (name == zone) return std::string(mapBool);
    }
  } catch (const std::exception&) {
  }
  return std::nullopt;
}
