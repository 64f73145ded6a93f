#include "services/AchievementIDMap.h"

#include "engine/reflect/Reflect.h"

REFLECT_RECORD(AchievementIDMap::CustomEvent) { REFLECT_FIELD(statName); }

REFLECT_RECORD(AchievementIDMap::AchievementIDPair) {
  REFLECT_FIELD(internalId);
  REFLECT_FIELD(serviceId);
  REFLECT_FIELD(useCustomEvent);
  REFLECT_FIELD(customEvent);
}

REFLECT_TYPE(AchievementIDMap, engine::Object) { REFLECT_FIELD(pairs); }

bool AchievementIDMap::TryGetAchievementInformation(const std::string& internalId, AchievementIDPair& info) {
  if (!infoById) {
    infoById.emplace();
    for (const AchievementIDPair& pair : pairs) infoById->try_emplace(pair.internalId, pair);
  }
  const auto found = infoById->find(internalId);
  if (found == infoById->end()) return false;
  info = found->second;
  return true;
}
