/*
 * Keeps a list of checks per type name and runs those that fit a component, from its root base
 * type down to its own type, stopping at the first complaint. Several checks for one type add up
 * and run in the order they were registered.
 */
#include "engine/scene/FieldChecks.h"

#include <map>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

namespace {

struct Entry {
  std::string field;
  FieldChecks::Check check;
};

std::map<std::string, std::vector<Entry>, std::less<>>& Table() {
  static std::map<std::string, std::vector<Entry>, std::less<>> table;
  return table;
}

}  // namespace

bool FieldChecks::Register(std::string_view typeName, std::string_view field, Check check) {
  Table()[std::string(typeName)].push_back({std::string(field), std::move(check)});
  return true;
}

bool FieldChecks::Run(const Component& component, std::string& field, std::string& why) {
  const auto& table = Table();
  if (table.empty()) return true;
  // Base types first, as their fields come first in the file's order of setting.
  std::vector<const TypeInfo*> chain;
  // Collects the component's own type first and its bases after, hence the reverse walk below. If
  // OfObject answers null, the chain is empty and the component passes.
  for (const TypeInfo* t = TypeRegistry::Instance().OfObject(component); t != nullptr; t = t->Base()) {
    chain.push_back(t);
  }
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    auto found = table.find((*it)->Name());
    if (found == table.end()) continue;
    for (const Entry& e : found->second) {
      std::string problem = e.check(component);
      if (problem.empty()) continue;
      // Both outputs are written only on failure; on success they keep the caller's values.
      field = e.field;
      why = std::move(problem);
      return false;
    }
  }
  return true;
}

// Only words the message; comparing the value with the limits is up to the check.
std::string FieldChecks::OutOfRange(long long value, long long lo, long long hi) {
  return "must be " + std::to_string(lo) + " to " + std::to_string(hi) + ", got " + std::to_string(value);
}

}  // namespace engine
