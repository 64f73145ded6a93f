#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class HazardRespawnMarker;
class PlayerData;

// Records where the hero comes back after touching a hazard, without leaving the room. Only the
// hero's layer reaches it; a fire-once trigger goes quiet after its first record.
class HazardRespawnTrigger : public engine::Component {
 public:
  engine::Ref<HazardRespawnMarker> respawnMarker;
  bool fireOnce = false;
  bool inactive = false;
  std::shared_ptr<PlayerData> playerData;

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnTriggerBegin(engine::Shape2D& other) override;
};
