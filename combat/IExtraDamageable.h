#pragma once

#include "combat/ExtraDamageTypes.h"

// The receiving side of periodic extra damage.
class IExtraDamageable {
 public:
  virtual void RecieveExtraDamage(ExtraDamageTypes extraDamageType) = 0;

 protected:
  ~IExtraDamageable() = default;
};
