#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Machine;
class Shape2D;
}  // namespace engine

// Forwards every entry into its trigger to one state machine.
class SendFSMEventOnEntry final : public engine::Component {
 public:
  engine::Ref<engine::Machine> fsm;
  std::string fsmEvent;

  void OnTriggerBegin(engine::Shape2D& other) override;
};
