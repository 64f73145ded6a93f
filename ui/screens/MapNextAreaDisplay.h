#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class GameMap;
class PlayerData;

// A label on a quick map pointing to a neighbouring area: its children show on quick maps once
// that area was visited (always, with no visit flag named), and never on the world map.
class MapNextAreaDisplay final : public engine::Component {
 public:
  engine::Ref<GameMap> gameMap;
  // The player-data bool that tells the area was visited; empty counts as visited.
  std::string visitedString;
  std::shared_ptr<PlayerData> pd;
  bool activated = true;
  bool areaVisited = false;

 protected:
  void OnEnable() override;
  void OnStart() override;

 private:
  void SetChildrenActive(bool active);
};
