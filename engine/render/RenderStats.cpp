/*
 * Serves named counters from one map in a function-local static, which Reset empties.
 */
#include "engine/render/RenderStats.h"

#include <map>

namespace engine {

namespace {
std::map<std::string, int64_t, std::less<>>& Values() {
  static std::map<std::string, int64_t, std::less<>> values;
  return values;
}
}  // namespace

RenderCounter RenderStats::Counter(std::string_view counterName) {
  RenderCounter out;
  out.name = std::string(counterName);
  // Only an empty name reads as not valid; a name nobody has set is valid with value 0.
  out.valid = !counterName.empty();
  // find, unlike [], adds no entry for an unknown name.
  auto it = Values().find(counterName);
  if (it != Values().end()) out.value = it->second;
  return out;
}

void RenderStats::SetCounterForTests(std::string_view counterName, int64_t value) {
  Values()[std::string(counterName)] = value;
}

void RenderStats::Reset() { Values().clear(); }

}  // namespace engine
