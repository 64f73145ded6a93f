/*
 * Keeps the Xbox achievement list and links its entries to localisation data. Entries are found by
 * stable guid through a lookup of list positions, which is rebuilt when marked invalid and
 * extended when an entry is added. The export goes the other way: it derives keys from each
 * entry's internal id and writes them into the linked localisation asset.
 */
#include "services/XboxAchievementDatabase.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/reflect/Reflect.h"

REFLECT_RECORD_NAMED(AssetLinker<Tolvane::Localization::Platform::XboxLocalizationData>,
                     "AssetLinker<XboxLocalizationData>") {
  REFLECT_FIELD(guid);
  REFLECT_FIELD(asset);
}

REFLECT_RECORD_NAMED(AssetLinker<AchievementIDMap>, "AssetLinker<AchievementIDMap>") {
  REFLECT_FIELD(guid);
  REFLECT_FIELD(asset);
}

REFLECT_RECORD(Tolvane::Localization::Platform::AchievementEntry) {
  REFLECT_FIELD(internalAchievementID);
  REFLECT_FIELD(achievementId);
  REFLECT_FIELD(stableGuid);
  REFLECT_FIELD(achievementNameId);
  REFLECT_FIELD(lockedDescriptionId);
  REFLECT_FIELD(unlockedDescriptionId);
  REFLECT_FIELD(isHidden);
  REFLECT_FIELD(displayOrder);
  REFLECT_FIELD(gamerscore);
  REFLECT_FIELD(baseAchievement);
  REFLECT_FIELD(iconImageId);
}

REFLECT_TYPE(Tolvane::Localization::Platform::XboxAchievementDatabase, engine::Object) {
  REFLECT_FIELD(achievements);
  REFLECT_FIELD(xboxLocalizationData);
  REFLECT_FIELD(xboxAchievementIDMap);
}

namespace Tolvane::Localization::Platform {

namespace {

// An empty source means "not given" and leaves the target alone, so a merge can't clear a text
// field.
void CopyIfSet(std::string& to, const std::string& from) {
  if (!from.empty()) to = from;
}

}  // namespace

// The stable guid is left out on purpose of identity: the entry stays reachable under the guid by
// which it was found.
void AchievementEntry::MergeFrom(const AchievementEntry& other) {
  CopyIfSet(internalAchievementID, other.internalAchievementID);
  CopyIfSet(achievementId, other.achievementId);
  CopyIfSet(achievementNameId, other.achievementNameId);
  CopyIfSet(lockedDescriptionId, other.lockedDescriptionId);
  CopyIfSet(unlockedDescriptionId, other.unlockedDescriptionId);
  CopyIfSet(iconImageId, other.iconImageId);
  // Numbers and flags have no "not given" value and are always overwritten. Merging an entry with
  // gamerscore 0 into one with 50 gives 0.
  displayOrder = other.displayOrder;
  gamerscore = other.gamerscore;
  isHidden = other.isHidden;
  baseAchievement = other.baseAchievement;
}

// Does nothing while the lookup is marked valid, so code that reorders or removes entries must
// clear isValid.
void XboxAchievementDatabase::UpdateLookup() {
  if (isValid) return;
  achievementLookup.clear();
  // Stores positions and not pointers, because the vector may move its elements as it grows. With
  // duplicate guids the last entry wins.
  for (size_t i = 0; i < achievements.size(); ++i) achievementLookup[achievements[i].stableGuid] = i;
  isValid = true;
}

// The returned reference points into the vector, so a later call that adds an entry may invalidate
// it. Finish using it before asking for another guid.
AchievementEntry& XboxAchievementDatabase::GetOrCreateEntryByGuid(const std::string& guid) {
  UpdateLookup();
  auto found = achievementLookup.find(guid);
  // The list was changed without an edit notice: the positions are rebuilt first.
  if (found != achievementLookup.end() &&
      (found->second >= achievements.size() || achievements[found->second].stableGuid != guid)) {
    // Needed because UpdateLookup returns at once while the flag is set.
    isValid = false;
    UpdateLookup();
    found = achievementLookup.find(guid);
  }
  if (found != achievementLookup.end()) return achievements[found->second];
  AchievementEntry added;
  added.stableGuid = guid;
  achievements.push_back(std::move(added));
  // The new position is recorded directly, so the lookup stays valid without a rebuild.
  achievementLookup[guid] = achievements.size() - 1;
  return achievements.back();
}

std::string XboxAchievementDatabase::GetElementName(int index) const {
  // The negative test comes first, so the cast to size_t only sees values from 0 up.
  if (index < 0 || static_cast<size_t>(index) >= achievements.size()) {
    engine::Log::Error(engine::Format("Xbox achievement database {0} has no achievement {1}", name, index), this);
    return engine::Format("Element {0}", index);
  }
  const AchievementEntry& entry = achievements[static_cast<size_t>(index)];
  // Shown counting from 1: index 0 gives a label starting with "1: ".
  return engine::Format("{0}: {1} : {2}", index + 1, entry.internalAchievementID, entry.stableGuid);
}

std::string XboxAchievementDatabase::PrintLocalisedString(std::string_view sheet, std::string_view key) {
  return "!!" + std::string(sheet) + "/" + std::string(key) + "!!";
}

// For an internal id "ACH_A" the name gets key "ACH_A_TITLE", and both descriptions get
// "ACH_A_TEXT". Without a linked asset nothing happens.
void XboxAchievementDatabase::ExportInternalIDToLocalisation() {
  XboxLocalizationData* data = xboxLocalizationData.Asset();
  if (data == nullptr) return;
  for (const AchievementEntry& entry : achievements) {
    // An empty id would produce bare suffixes as keys, shared by all such entries.
    if (entry.internalAchievementID.empty()) continue;
    ExportLocalisation(*data, entry, entry.achievementNameId, "_TITLE");
    ExportLocalisation(*data, entry, entry.unlockedDescriptionId, "_TEXT");
    ExportLocalisation(*data, entry, entry.lockedDescriptionId, "_TEXT");
  }
}

void XboxAchievementDatabase::ExportLocalisation(XboxLocalizationData& data, const AchievementEntry& entry,
                                                 const std::string& stringId, std::string_view suffix) const {
  const std::string key = entry.internalAchievementID + std::string(suffix);
  const LocalisedString wanted(std::string(SHEET), key);
  LocalizedStringEntry* existing = nullptr;
  // On success, existing points at the entry inside the asset, so the assignment at the end edits
  // the asset itself.
  if (!data.TryGetLocalizedStringEntry(stringId, existing)) {
    engine::Log::Error(engine::Format("#{0} : {1} : Did not find {2} for {3} in {4}", entry.achievementId,
                                      entry.internalAchievementID, stringId, key, data.name),
                       this);
    return;
  }
  // Unchanged entries return early, so repeating an export neither logs nor writes them again.
  if (existing->localisedString.ToString() == wanted.ToString()) return;
  // Logged before the assignment, while the old sheet and key can still be read.
  engine::Log::Info(stringId + " localised string changed from " +
                        PrintLocalisedString(existing->localisedString.Sheet, existing->localisedString.Key) + " to " +
                        PrintLocalisedString(wanted.Sheet, wanted.Key),
                    &data);
  existing->localisedString = wanted;
}

void XboxAchievementDatabase::ImportInternalID() {
  // Only reports a missing map; no entry is changed here.
  if (xboxAchievementIDMap.Asset() == nullptr) engine::Log::Info("Xbox id map not assigned", this);
}

}  // namespace Tolvane::Localization::Platform
