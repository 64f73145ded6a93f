#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Machine;
}

// Wakes an enemy's machine as anything enters the zone and sends it to sleep as anything
// leaves; every collider counts, so overlapping visitors send one event each.
class EnemyWakeRegion final : public engine::Component {
 public:
  engine::Ref<engine::Machine> fsm;
  std::string enterEvent = "WAKE";
  std::string exitEvent = "SLEEP";

  void OnTriggerBegin(engine::Shape2D& other) override;
  void OnTriggerEnd(engine::Shape2D& other) override;
};
