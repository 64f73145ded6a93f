#pragma once

#include "combat/ExtraDamageTypes.h"
#include "engine/fsm/Action.h"
#include "engine/fsm/OwnerObject.h"
#include "engine/fsm/Param.h"

// Lands one extra-damage tick on the target's ExtraDamageable on entry, then finishes.
class SendExtraDamage final : public engine::Action {
 public:
  engine::OwnerObject target;
  engine::EnumParam<ExtraDamageTypes> extraDamageType;

  void Reset() override;
  void OnEnter() override;
};
