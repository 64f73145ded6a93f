#pragma once

#include <cstdint>
#include <string_view>

namespace engine {

// FNV-1a 32-bit of the bytes of `name`, seen as a signed int: the id of animator states and
// parameters. Stored data holds these numbers, so the function must never change.
constexpr int AnimNameHash(std::string_view name) {
  std::uint32_t hash = 2166136261u;
  for (char c : name) {
    hash ^= static_cast<std::uint8_t>(c);
    hash *= 16777619u;
  }
  return static_cast<int>(hash);
}

}  // namespace engine
