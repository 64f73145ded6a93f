#pragma once

#include "engine/fsm/Action.h"
#include "engine/fsm/OwnerObject.h"
#include "engine/fsm/Param.h"

// Lists `Prefab` on the target's personal pool: appended as it is, or, with
// `SharePooledInScene`, only for what the global pool still lacks (EnsurePooledInScene, with
// `FinalCall` making the instances at once). Finishes on entry.
class AddPersonalObjectPool final : public engine::Action {
 public:
  engine::OwnerObject Target;
  engine::ObjectParam Prefab;
  engine::IntParam Amount;
  engine::BoolParam SharePooledInScene;
  engine::BoolParam FinalCall;

  void Reset() override;
  void OnEnter() override;
};
