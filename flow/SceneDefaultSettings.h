#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Object.h"
#include "flow/SceneManager.h"

namespace Tolvane {

// Authoring asset: the lighting defaults of each zone, copied into and out of rooms' settings
// while rooms are made. The running game never loads it.
class SceneDefaultSettings : public engine::Object {
 public:
  // A map-zone value: the zone being edited.
  int32_t selection = 0;
  std::vector<SceneManagerSettings> settingsList;

  // The first entry of that zone, or null.
  SceneManagerSettings* GetMapZoneSettings(GlobalEnums::MapZone mapZone);
  SceneManagerSettings* GetCurrentMapZoneSettings() {
    return GetMapZoneSettings(static_cast<GlobalEnums::MapZone>(selection));
  }
  int32_t GetCurrentSelection() const { return selection; }
  // Overwrites the zone's entry with copies of the curves, or appends one with alpha 1.
  void SaveSettings(const SceneManagerSettings& sms);
};

}  // namespace Tolvane
