#pragma once

#include "combat/IExtraDamageable.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class ExtraDamageable;

// Hands extra damage that lands on a child object to the enemy's receiver.
class ExtraDamageableProxy : public engine::Component, public IExtraDamageable {
 public:
  engine::Ref<ExtraDamageable> passTo;

  void RecieveExtraDamage(ExtraDamageTypes extraDamageType) override;
};
