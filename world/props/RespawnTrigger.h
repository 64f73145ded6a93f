#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Machine;
}
class GameManager;
class PlayerData;
class RespawnMarker;

// Records the death respawn point (marker, scene and respawn kind) when the hero passes. A
// single-use trigger keeps its "Activated" flag in its object's machine, so it fires once per
// save when a persistent flag keeps that variable.
class RespawnTrigger : public engine::Component {
 public:
  engine::Ref<RespawnMarker> respawnMarker;
  bool singleUse = false;
  int respawnType = 0;
  engine::Ref<GameManager> gm;
  std::shared_ptr<PlayerData> playerData;
  engine::Ref<engine::Machine> myFsm;

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnTriggerBegin(engine::Shape2D& other) override;
};
