#pragma once

#include <string>
#include <vector>

// A small stand-in for the save-game record: a player part and a scene part, each a nested
// record, as a save slot holds them.
struct SlotTestPlayer {
  int geo = 0;
  std::string version = "1.5.12620";
  std::vector<int> charms;

  bool operator==(const SlotTestPlayer&) const = default;
};

struct SlotTestScene {
  std::vector<std::string> items;

  bool operator==(const SlotTestScene&) const = default;
};

struct SlotTestSave {
  SlotTestPlayer playerData;
  SlotTestScene sceneData;

  bool operator==(const SlotTestSave&) const = default;
};
