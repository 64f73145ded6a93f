#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Component.h"
#include "engine/render/Sprite.h"
#include "flow/GlobalEnums.h"

// The picture behind a save slot for one map zone.
struct AreaBackground {
  GlobalEnums::MapZone areaName = GlobalEnums::MapZone::NONE;
  engine::Asset<engine::Sprite> backgroundImage;
};

// The area pictures of the save slots.
class SaveSlotBackgrounds : public engine::Component {
 public:
  std::vector<AreaBackground> areaBackgrounds;

  // The first record of that zone; null when none matches (logged when the list is empty).
  const AreaBackground* GetBackground(GlobalEnums::MapZone mapZone) const;
  // The same by the zone's name.
  const AreaBackground* GetBackground(std::string_view areaName) const;

 private:
  bool HasBackgrounds() const;
};
