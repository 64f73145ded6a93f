#pragma once

#include "engine/fsm/Action.h"
#include "engine/fsm/Param.h"

namespace engine {

// Instantiates `gameObject` (a template or an object) at `spawnPoint` plus `position` (or at
// `position` in world space without a spawn point) with Euler `rotation` when not none, and
// stores the copy into `storeObject`.
class CreateObject final : public Action {
 public:
  ObjectParam gameObject;
  ObjectParam spawnPoint;
  Vec3Param position;
  Vec3Param rotation;
  ObjectParam storeObject;

  void OnEnter() override;
};

}  // namespace engine
