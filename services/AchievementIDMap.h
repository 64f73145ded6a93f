#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/reflect/ReflectFriend.h"

// Pairs the game's achievement keys with the console service's numeric ids (a data asset,
// loaded from the resource "XB1AchievementMap"). Each lookup table is built from the pairs on
// its first use and never rebuilt: the asset does not change at run time. Keys compare exactly.
class AchievementIDMap : public engine::Object {
 public:
  struct CustomEvent {
    std::string statName;
  };

  struct AchievementIDPair {
    std::string internalId;
    int32_t serviceId = 0;
    // Counted through the statistic `customEvent` rather than unlocked directly.
    bool useCustomEvent = false;
    AchievementIDMap::CustomEvent customEvent;

    const std::string& InternalId() const { return internalId; }
    int32_t ServiceId() const { return serviceId; }
    bool UseCustomEvent() const { return useCustomEvent; }
    // Named apart from the record type it returns.
    const AchievementIDMap::CustomEvent& GetCustomEvent() const { return customEvent; }
  };

  int Count() const { return static_cast<int>(pairs.size()); }
  // No value when the key is not listed.
  std::optional<int32_t> GetServiceIdForInternalId(std::string_view internalId);
  // True, with the pair, when the key is listed.
  bool TryGetAchievementInformation(std::string_view internalId, AchievementIDPair& info);
  // The list title of pair `index`: "<service id> : <key>", then " - <statistic>" for a pair
  // counted through a statistic; empty for an index outside the pairs.
  std::string GetElementName(int index) const;

  // Authored in the asset; an asset without the array has none. Keys are meant to be unique: of
  // a repeated key the first pair counts, and building a table logs an error naming it.
  std::vector<AchievementIDPair> pairs;

 private:
  REFLECT_FRIEND;

  std::optional<std::map<std::string, int32_t, std::less<>>> serviceIdsByInternalId;
  std::optional<std::map<std::string, AchievementIDPair, std::less<>>> infoById;
};
