/*
 * Finds the background row for an area, either by zone value or by the zone's name as text. Both
 * lookups first ask HasBackgrounds, which logs an error for an empty list, then scan in order and
 * return the first match or null.
 */
#include "ui/widgets/SaveSlotBackgrounds.h"

#include "engine/core/Log.h"
#include "engine/reflect/EnumInfo.h"
#include "engine/reflect/Reflect.h"
#include "engine/reflect/TypeRegistry.h"

REFLECT_RECORD(AreaBackground) {
  REFLECT_FIELD(areaName);
  REFLECT_FIELD(backgroundImage);
}

REFLECT_TYPE(SaveSlotBackgrounds, engine::Component) { REFLECT_FIELD(areaBackgrounds); }

bool SaveSlotBackgrounds::HasBackgrounds() const {
  if (!areaBackgrounds.empty()) return true;
  engine::Log::Error("No background images have been set up for the save slots.", this);
  return false;
}

const AreaBackground* SaveSlotBackgrounds::GetBackground(GlobalEnums::MapZone mapZone) const {
  if (!HasBackgrounds()) return nullptr;
  for (const AreaBackground& each : areaBackgrounds) {
    // The result points into areaBackgrounds, so it is valid only until that list is changed.
    if (each.areaName == mapZone) return &each;
  }
  return nullptr;
}

const AreaBackground* SaveSlotBackgrounds::GetBackground(std::string_view areaName) const {
  if (!HasBackgrounds()) return nullptr;
  // Names come from the reflected enum; without its registration nothing can match and the result
  // is null.
  const engine::EnumInfo* zones = engine::TypeRegistry::Instance().EnumOf<GlobalEnums::MapZone>();
  for (const AreaBackground& each : areaBackgrounds) {
    if (zones != nullptr && zones->NameOrNumber(static_cast<int64_t>(each.areaName)) == areaName) return &each;
  }
  return nullptr;
}
