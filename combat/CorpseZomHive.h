#pragma once

#include "combat/CorpseChunker.h"

// A hive corpse: chunks on landing, then three small enemies flung out of it.
class CorpseZomHive final : public CorpseChunker {
 public:
  void LandEffects() override;
};
