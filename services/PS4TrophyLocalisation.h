#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "foundation/AssetLinker.h"
#include "services/AchievementIDMap.h"
#include "ui/localisation/Localization/LocalisedString.h"

namespace MyGame::Editor::TrophyExport {

// The trophy list with its localised names (a data asset of the authoring tools).
class PS4TrophyLocalisation : public engine::Object {
 public:
  struct TrophyEntrySource {
    int32_t id = 0;
    Tolvane::Localization::LocalisedString name;
    Tolvane::Localization::LocalisedString description;
  };

  std::string sheet = "Achievements";
  Tolvane::Localization::LocalisedString title;
  Tolvane::Localization::LocalisedString description;
  std::vector<TrophyEntrySource> trophyEntries;
  AssetLinker<AchievementIDMap> achievementIdMap;

  void LinkInternalID() {}
  // "#<index> - ID:<id> - <name text>"; "Element <index>" (after an error) outside the list.
  std::string GetElementName(int index) const;
};

}  // namespace MyGame::Editor::TrophyExport
