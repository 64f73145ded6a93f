/*
 * Answers achievement lookups by key from a table filled lazily from the list. AchievementDict and
 * FindAchievement go through InitLookup, which rebuilds the table only while isValid is false;
 * GetElementName reads the list directly and needs no table.
 */
#include "persistence/AchievementsList.h"

#include <cstddef>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/reflect/Reflect.h"
#include "engine/reflect/TypeRegistry.h"

#include "persistence/SettingsAsset.h"

REFLECT_TYPE(AchievementsList, engine::Object) {
  REFLECT_FIELD(achievements);
  // Not saved, because a loaded true would make the still empty table look current.
  REFLECT_FIELD_NOSAVE(isValid);
}

namespace {
// Initialising this constant runs the loader registration; the comma expression only supplies a
// value to store.
const bool achievementsListLoader = (RegisterSettingsAssetLoader<AchievementsList>(), true);
}  // namespace

const AchievementsList::Lookup& AchievementsList::AchievementDict() {
  InitLookup();
  return achievementDict;
}

void AchievementsList::InitLookup() {
  if (isValid) return;
  isValid = true;
  achievementDict.clear();
  for (const Achievement& entry : achievements) achievementDict.try_emplace(entry.key, &entry);
}

const Achievement* AchievementsList::FindAchievement(std::string_view key) {
  InitLookup();
  // The map has no transparent lookup, so the view must become a std::string first.
  auto it = achievementDict.find(std::string(key));
  return it != achievementDict.end() ? it->second : nullptr;
}

bool AchievementsList::AchievementExists(std::string_view key) { return FindAchievement(key) != nullptr; }

std::string AchievementsList::GetElementName(int index) const {
  if (index < 0 || std::size_t(index) >= achievements.size()) {
    engine::Log::Error(engine::Format("Achievement list has no element {0}", index), this);
    return engine::Format("Element {0}", index);
  }
  const Achievement& entry = achievements[std::size_t(index)];
  // The number remains as the label when the enum is not registered.
  std::string typeName = std::to_string(int(entry.type));
  if (const engine::EnumInfo* names = engine::TypeRegistry::Instance().EnumOf<GlobalEnums::AchievementType>()) {
    typeName = names->NameOrNumber(int64_t(entry.type));
  }
  return engine::Format("{0}: {1} : ({2})", index + 1, entry.key, typeName);
}
