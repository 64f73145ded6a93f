#pragma once

#include "engine/core/Component.h"

// A development marker that must not ship: it says so in the log when it starts.
class RegionDebugger final : public engine::Component {
 protected:
  void OnStart() override;
};
