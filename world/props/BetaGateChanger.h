#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class TransitionPoint;

// Turns the room's exits into the way to the end of the beta.
class BetaGateChanger : public engine::Component {
 public:
  std::vector<engine::Ref<TransitionPoint>> gates;

  void SwitchToBetaExit();
};
