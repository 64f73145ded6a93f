#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"
#include "engine/reflect/ReflectFriend.h"
#include "foundation/AssetLinker.h"
#include "services/AchievementIDMap.h"
#include "services/XboxLocalizationData.h"

namespace Tolvane::Localization::Platform {

// One console achievement: the game's key, the service's ids and the ids of its service strings.
struct AchievementEntry {
  std::string internalAchievementID;
  std::string achievementId;
  std::string stableGuid;
  std::string achievementNameId;
  std::string lockedDescriptionId;
  std::string unlockedDescriptionId;
  bool isHidden = false;
  int32_t displayOrder = 0;
  int32_t gamerscore = 0;
  bool baseAchievement = false;
  std::string iconImageId;

  // Texts of `other` that are not empty, and its numbers and flags always; never the guid.
  void MergeFrom(const AchievementEntry& other);
};

// The console achievements of the authoring tools (a data asset), by stable guid.
class XboxAchievementDatabase : public engine::Object {
 public:
  static constexpr std::string_view SHEET = "Achievements";

  std::vector<AchievementEntry> achievements;
  AssetLinker<XboxLocalizationData> xboxLocalizationData;
  AssetLinker<AchievementIDMap> xboxAchievementIDMap;

  // Called when the asset is enabled or edited: the lookup is rebuilt on next use.
  void OnEnable() { isValid = false; }
  void OnValidate() { isValid = false; }

  // Rebuilds the guid lookup from the list when stale; of a repeated guid the last entry wins.
  void UpdateLookup();
  // The entry of `guid`, appended with only its guid when there is none.
  AchievementEntry& GetOrCreateEntryByGuid(const std::string& guid);
  // "<index + 1>: <key> : <guid>"; "Element <index>" (after an error) outside the list.
  std::string GetElementName(int index) const;
  static std::string PrintLocalisedString(std::string_view sheet, std::string_view key);
  // Points each entry's title and description strings in the linked localisation data at the
  // game's keys "<key>_TITLE" and "<key>_TEXT" of the sheet SHEET. The locked and the unlocked
  // description share the "_TEXT" key: the game has one text per achievement.
  void ExportInternalIDToLocalisation();
  void ImportInternalID();

 private:
  REFLECT_FRIEND;

  void ExportLocalisation(XboxLocalizationData& data, const AchievementEntry& entry, const std::string& stringId,
                          std::string_view suffix) const;

  // Positions in achievements.
  std::unordered_map<std::string, size_t> achievementLookup;
  bool isValid = false;
};

}  // namespace Tolvane::Localization::Platform
