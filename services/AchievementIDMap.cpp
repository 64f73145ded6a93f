/*
 * Answers lookups by internal id from two maps, one holding only the service id and the other the
 * whole pair. Each getter fills its own map on the first call through a shared helper, so both
 * resolve repeated ids alike. Element titles read the pairs directly and need neither map.
 */
#include "services/AchievementIDMap.h"

#include <cstddef>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/reflect/Reflect.h"

REFLECT_RECORD(AchievementIDMap::CustomEvent) { REFLECT_FIELD(statName); }

REFLECT_RECORD(AchievementIDMap::AchievementIDPair) {
  REFLECT_FIELD(internalId);
  REFLECT_FIELD(serviceId);
  REFLECT_FIELD(useCustomEvent);
  REFLECT_FIELD(customEvent);
}

REFLECT_TYPE(AchievementIDMap, engine::Object) { REFLECT_FIELD(pairs); }

namespace {

// Fills `table` in pair order; the first pair of a key stays.
template <class Table, class ValueOf>
void Fill(Table& table, const std::vector<AchievementIDMap::AchievementIDPair>& pairs, const std::string& assetName,
          ValueOf valueOf) {
  for (const AchievementIDMap::AchievementIDPair& pair : pairs) {
    // For pairs (A, 3) and (A, 7) the second insertion reports false and leaves 3 in place.
    if (!table.try_emplace(pair.internalId, valueOf(pair)).second) {
      engine::Log::Error(engine::Format("Achievement id map {0} lists the id '{1}' more than once; the first entry is used.",
                                        assetName, pair.internalId));
    }
  }
}

}  // namespace

std::optional<int32_t> AchievementIDMap::GetServiceIdForInternalId(std::string_view internalId) {
  // The optional tells a table not yet built from one built empty, so an asset without pairs is
  // not walked on every call.
  if (!serviceIdsByInternalId) {
    serviceIdsByInternalId.emplace();
    Fill(*serviceIdsByInternalId, pairs, name, [](const AchievementIDPair& pair) { return pair.serviceId; });
  }
  const auto found = serviceIdsByInternalId->find(internalId);
  if (found == serviceIdsByInternalId->end()) return std::nullopt;
  return found->second;
}

bool AchievementIDMap::TryGetAchievementInformation(std::string_view internalId, AchievementIDPair& info) {
  if (!infoById) {
    infoById.emplace();
    // This is a separate walk over the pairs, so a repeated id is logged again here.
    Fill(*infoById, pairs, name, [](const AchievementIDPair& pair) { return pair; });
  }
  const auto found = infoById->find(internalId);
  if (found == infoById->end()) return false;
  // Written only on a hit; a miss leaves the caller's record untouched.
  info = found->second;
  return true;
}

std::string AchievementIDMap::GetElementName(int index) const {
  if (index < 0 || static_cast<size_t>(index) >= pairs.size()) return {};
  const AchievementIDPair& pair = pairs[static_cast<size_t>(index)];
  // Service id 12 with key K gives "12 : K", and with a custom event on statistic S gives "12 : K
  // - S".
  const std::string statistic = pair.useCustomEvent ? " - " + pair.customEvent.statName : std::string();
  return engine::Format("{0} : {1}{2}", pair.serviceId, pair.internalId, statistic);
}
