#pragma once

#include <string>

// The remaining hits of one breakable geo rock, kept in the scene data.
struct GeoRockData {
  std::string id;
  std::string sceneName;
  int hitsLeft = 0;
};
