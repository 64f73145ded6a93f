/*
 * A walker action whose single step is supplied by overriding Apply.
 */
#pragma once

#include "combat/WalkerAction.h"

class CancelWalkerTurn final : public WalkerAction {
 protected:
  void Apply(Walker& walker) override;
};
