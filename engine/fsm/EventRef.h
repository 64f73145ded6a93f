#pragma once

#include <string>
#include <string_view>

#include "engine/fsm/EventId.h"

namespace engine {

// An event an action sends, known by its name (in data: the name text, or null for none).
// The empty reference sends nothing.
struct EventRef {
  std::string name;

  EventRef() = default;
  EventRef(std::string eventName) : name(std::move(eventName)) {}  // NOLINT

  bool IsEmpty() const noexcept { return name.empty(); }
  // The event of the global table; made on first use so that sends to machines that declare
  // it later still match.
  EventId Id() const { return EventId::GetOrCreate(name); }
};

}  // namespace engine
