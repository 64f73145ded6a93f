#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace MyGame::Editor::TrophyExport {

// One trophy of a trophy configuration.
struct TrophyEntry {
  TrophyEntry() = default;
  // `Id` is `id` in decimal with at least three digits (7 gives "007").
  TrophyEntry(int32_t id, std::string name, std::string detail);

  std::string Id;
  std::string Name;
  std::string Detail;
};

// A trophy configuration as the export tools write it.
struct TrophyConfig {
  std::string Version = "1.1";
  std::string Platform = "ps4";
  std::string Policy = "large";
  std::string TitleName;
  std::string TitleDetail;
  std::vector<TrophyEntry> Trophies;
};

}  // namespace MyGame::Editor::TrophyExport
