/*
 * Maps type names to readers in a table built on first use, so registration during static
 * initialisation is possible.
 */
#include "engine/scene/ComponentReaders.h"

#include <map>

#include <nlohmann/json.hpp>

namespace engine {

namespace {

std::map<std::string, ComponentReaders::Reader, std::less<>>& Table() {
  static std::map<std::string, ComponentReaders::Reader, std::less<>> table;
  return table;
}

}  // namespace

bool ComponentReaders::Register(std::string_view typeName, Reader reader) {
  // A later registration for the same name replaces the earlier one.
  Table()[std::string(typeName)] = std::move(reader);
  return true;
}

const ComponentReaders::Reader* ComponentReaders::Find(std::string_view typeName) {
  auto& table = Table();
  auto it = table.find(typeName);
  return it != table.end() ? &it->second : nullptr;
}

}  // namespace engine
