#pragma once

#include "engine/fsm/Param.h"
#include "world/props/SpawnBlood.h"

// A blood burst every `delay` seconds of game time while its state is active, the first in the
// state's first frame unless the previous visit's next time still lies ahead.
class SpawnBloodTime final : public SpawnBlood {
 public:
  engine::FloatParam delay{0.1f};

  void Reset() override;
  void OnEnter() override;
  void OnFrame() override;

 private:
  float nextSpawnTime = 0.0f;
};
