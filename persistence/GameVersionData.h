#pragma once

#include <string>

#include "engine/core/Object.h"

#include "persistence/GameVersion.h"

// The build's version (a settings asset).
class GameVersionData : public engine::Object {
 public:
  GameVersion gameVersion;
  std::string version;

  // "major.minor.revision.package" in decimal, all four even when the last is 0.
  std::string GetGameVersionString() const;
};
