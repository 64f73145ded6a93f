/*
 * Interns event names in one process-wide table, so equal names share one string address and ids
 * compare by pointer; Find only looks, while GetOrCreate also adds.
 */
#include "engine/fsm/EventId.h"

#include <memory>
#include <unordered_map>

namespace engine {

namespace {

// Names are interned once and never freed: event ids outlive every machine.
std::unordered_map<std::string_view, std::unique_ptr<std::string>>& Table() {
  static std::unordered_map<std::string_view, std::unique_ptr<std::string>> table;
  return table;
}

}  // namespace

EventId EventId::Find(std::string_view name) {
  auto& table = Table();
  auto it = table.find(name);
  return it != table.end() ? EventId(it->second.get()) : EventId();
}

EventId EventId::GetOrCreate(std::string_view name) {
  if (name.empty()) return EventId();
  auto& table = Table();
  if (auto it = table.find(name); it != table.end()) return EventId(it->second.get());
  auto owned = std::make_unique<std::string>(name);
  const std::string* text = owned.get();
  // The key views the heap string its own entry holds, so it outlives the caller's text and stays
  // valid through a rehash.
  table.emplace(std::string_view(*text), std::move(owned));
  return EventId(text);
}

EventId EventId::Finished() {
  static const EventId finished = GetOrCreate("FINISHED");
  return finished;
}

}  // namespace engine
