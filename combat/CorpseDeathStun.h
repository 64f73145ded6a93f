#pragma once

#include "combat/Corpse.h"

// A corpse that twitches, stunned, before it falls.
class CorpseDeathStun final : public Corpse {
 public:
 protected:
  void Begin() override;
};
