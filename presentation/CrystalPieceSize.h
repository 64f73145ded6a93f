#pragma once

#include "engine/core/Component.h"

// Gives each spawned crystal shard a random size, mostly small, and a tiny random depth.
class CrystalPieceSize : public engine::Component {
 protected:
  void OnEnable() override;
};
