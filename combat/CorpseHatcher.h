#pragma once

#include "combat/Corpse.h"

// A corpse that releases two hatchlings when it smashes.
class CorpseHatcher final : public Corpse {
 public:
  void Smash() override;
};
