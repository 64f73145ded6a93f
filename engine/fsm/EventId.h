#pragma once

#include <string>
#include <string_view>

namespace engine {

// One entry of the global event table: a machine event known by its case-sensitive name.
// Entries live for the whole run, so an EventId stays valid and compares by identity.
// The empty EventId names no event; sending it sends nothing.
class EventId {
 public:
  EventId() = default;

  // The event of that name, or the empty EventId when no machine or code has made it.
  static EventId Find(std::string_view name);
  // The event of that name, made on first use; the empty name gives the empty EventId.
  static EventId GetOrCreate(std::string_view name);
  // "FINISHED": raised by a state when all its actions have finished.
  static EventId Finished();

  bool IsEmpty() const noexcept { return name_ == nullptr; }
  explicit operator bool() const noexcept { return name_ != nullptr; }
  // Empty text for the empty EventId.
  std::string_view Name() const noexcept { return name_ != nullptr ? std::string_view(*name_) : std::string_view(); }

  friend bool operator==(EventId a, EventId b) noexcept { return a.name_ == b.name_; }

 private:
  explicit EventId(const std::string* name) : name_(name) {}
  const std::string* name_ = nullptr;
};

}  // namespace engine
