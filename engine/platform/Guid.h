#pragma once

#include <string>

namespace engine {

// Random identifiers from the system's generator (never the game's random numbers, whose
// sequence tests script).
class Guid final {
 public:
  Guid() = delete;

  // A random (version 4) identifier as 36 lower-case characters, 8-4-4-4-12.
  static std::string NewText();
};

}  // namespace engine
