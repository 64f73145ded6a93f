#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/reflect/ReflectFriend.h"

// Pairs the game's achievement keys with the console service's numeric ids (a data asset,
// loaded from the resource "XB1AchievementMap"). The lookup table is built from the pairs on
// first use and never rebuilt: the asset does not change at run time.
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
    const AchievementIDMap::CustomEvent& GetCustomEvent() const { return customEvent; }
  };

  int Count() const { return static_cast<int>(pairs.size()); }
  // True, with the pair, when the key is listed (exact comparison); the first pair of a
  // repeated key wins.
  bool TryGetAchievementInformation(const std::string& internalId, AchievementIDPair& info);

  std::vector<AchievementIDPair> pairs;

 private:
  REFLECT_FRIEND;

  std::optional<std::map<std::string, AchievementIDPair, std::less<>>> infoById;
};
