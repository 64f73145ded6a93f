#pragma once

#include "engine/core/Component.h"

namespace Tolvane::PS5 {

// Drives the four pads: sets each up when it starts, updates each once per frame, in index order.
class PlaystationGamePadManager : public engine::Component {
 protected:
  void OnStart() override;
  void OnFrame() override;
};

}  // namespace Tolvane::PS5
