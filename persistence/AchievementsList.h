#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"
#include "engine/reflect/ReflectFriend.h"

#include "persistence/Achievement.h"

// The build's achievements (a settings asset). Lookups by key go through a table built on
// first use from the list: the first entry of a key wins, later duplicates are skipped. The
// table points into the list, so the list only changes with the asset's data, after which
// OnValidate marks the table stale.
class AchievementsList : public engine::Object {
 public:
  using Lookup = std::unordered_map<std::string, const Achievement*>;

  const std::vector<Achievement>& Achievements() const noexcept { return achievements; }
  // Brings the lookup up to date, then returns it.
  const Lookup& AchievementDict();

  void InitLookup();
  void OnValidate() { isValid = false; }

  // An empty key finds the entry with the empty key. Null when none has the key.
  const Achievement* FindAchievement(std::string_view key);
  bool AchievementExists(std::string_view key);

  // The editor's label of list element `index`: "<index + 1>: <key> : (<type name>)"; for an
  // index outside the list an error is logged and "Element <index>" returned.
  std::string GetElementName(int index) const;

 private:
  REFLECT_FRIEND;

  std::vector<Achievement> achievements;
  Lookup achievementDict;
  bool isValid = false;
};
