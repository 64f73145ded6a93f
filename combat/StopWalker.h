#pragma once

#include "combat/WalkerAction.h"

// Stops the walker under outside control: go messages no longer move it.
class StopWalker final : public WalkerAction {
 protected:
  void Apply(Walker& walker) override;
};
