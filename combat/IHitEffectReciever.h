#pragma once

// Plays the hit effects of a damaging hit; `attackDirection` in degrees.
class IHitEffectReciever {
 public:
  virtual ~IHitEffectReciever() = default;
  virtual void RecieveHitEffect(float attackDirection) = 0;
};
