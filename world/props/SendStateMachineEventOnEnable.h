#pragma once

#include <string>

#include "engine/core/Component.h"

// Tells every state machine of the game an event whenever its object is enabled.
class SendStateMachineEventOnEnable : public engine::Component {
 public:
  std::string eventName;

  void OnEnable() override;
};
