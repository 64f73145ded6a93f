/*
 * Keeps a process-wide table from plug-in name to its exported functions; registering replaces a
 * whole export set, and lookups answer null at either missing level.
 */
#include "engine/platform/Plugins.h"

#include <utility>

namespace engine {

namespace {

// Built on first use, so a registration made during static initialization in another source file
// finds a ready table.
std::unordered_map<std::string, Plugins::Exports>& Registry() {
  static std::unordered_map<std::string, Plugins::Exports> registry;
  return registry;
}

}  // namespace

void Plugins::Register(std::string name, Exports exports) { Registry()[std::move(name)] = std::move(exports); }

void Plugins::Unregister(std::string_view name) {
  if (const auto it = Registry().find(std::string(name)); it != Registry().end()) Registry().erase(it);
}

bool Plugins::Has(std::string_view name) { return Registry().contains(std::string(name)); }

Plugins::Export Plugins::Find(std::string_view name, std::string_view exportName) {
  const auto plugin = Registry().find(std::string(name));
  if (plugin == Registry().end()) return nullptr;
  const auto found = plugin->second.find(std::string(exportName));
  return found == plugin->second.end() ? nullptr : found->second;
}

void Plugins::ResetForTests() { Registry().clear(); }

}  // namespace engine
