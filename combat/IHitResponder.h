#pragma once

#include "combat/HitInstance.h"

// What a struck object does with a hit: take damage, block, break, react.
class IHitResponder {
 public:
  virtual ~IHitResponder() = default;
  virtual void Hit(HitInstance damageInstance) = 0;
};
